#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// Whether the project has a page of type "Login" in any of its systems: its classic pages then
// ask for the chosen company (the session value EMPRESAID).
bool TemSenha(GenerationContext &context);

// The printable report <NOMEARQUIVO>.asp of the current table's STRINGSQL, headed by the company
// record of the application's EMPRESAS, and its print style sheet rel.css. With the table's
// VINCULOEMPRESA not "N" both statements are restricted to the session's company (bound); with a
// login page in the project a visitor without a chosen company is sent to acessonegado.asp. The
// company name and the web address of its foot are config.ini's [main] empresarelatorio (by default
// the author) and enderecoweb.
void GeraArquivoReport(GenerationContext &context);

} // namespace pelmora::generation::asp
