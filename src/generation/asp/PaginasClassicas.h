#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

// The chart and login pages of classic pages in a PHP project. Both keep BitBtn16 disabled while
// they run and enable it again however they end, and pass their texts through the output memos.
namespace pelmora::generation::asp {

// <NOMEARQUIVO>.asp: a bar chart of the rows of the page's statement (FIMDEPAGINA), names from
// the first field row's column and values from the last one's, as many rows as the table's
// STRINGSQL had when the page was written. A STRINGSQL that does not run saves nothing.
void GeraArquivosGrafico(GenerationContext &context);

// <NOMEARQUIVO>.asp and <NOMEARQUIVO>.html: the login page over the page's table, the first field
// row's column the login and the last one's the password, both bound.
void GeraArquivosSenha(GenerationContext &context);

} // namespace pelmora::generation::asp
