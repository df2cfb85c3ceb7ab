#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The classic edit page of a page in a project that is not "PHP", and the script its form posts to.
// Both work on the page's edit field rows as the edit-page command leaves them (MARCADO1 "S", in
// tab, group, line and number order) and on the table's key field, found among all its rows.
namespace pelmora::generation::asp {

// The number of field rows of the current field row's table on line `linha`, edited or not.
int NumCamposLinha(GenerationContext &context, int linha);

// <NOMEARQUIVO>_tela.asp: one record of the page's table in Bootstrap rows, columns and group panels,
// every field drawn by the site's CampoPuro; then criarArquivos. A design that cannot give a valid page
// (no key field, a key of several columns, a name that is no identifier, a field without a line) is
// shown to the user and neither file is written.
void GeraTelaASP(GenerationContext &context);

// <NOMEARQUIVO>_dados.asp: inserts (OPCAO "0") or updates the posted record, every value bound, and
// stamps the audit columns the table has.
void criarArquivos(GenerationContext &context);

} // namespace pelmora::generation::asp
