#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The save scripts of the data command in projects that are not "PHP". Both learn the key column as
// the first column of the page's table in the application database (Destino); a table that cannot be
// read there stops the command with the database's message, and nothing is written.
namespace pelmora::generation::asp {

// <Tabelas.NOME>_dados.asp of an "ASP" project: inserts (OPCAO "0") or updates A_NOME and ATIVO of
// the posted record through openrs, every value bound.
void GeraDadosASP(GenerationContext &context);

// <NOMEARQUIVO>_dados.php of the other project types: inserts (OPCAO "0") or updates the page's
// edited, writable fields with ibase_query, every value bound, then returns to <NOMEARQUIVO>.php.
void GeraDadosPHPClassico(GenerationContext &context);

} // namespace pelmora::generation::asp
