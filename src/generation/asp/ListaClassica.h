#pragma once

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// The classic list page of the current page: the template <NOMEARQUIVO>List.html, the style sheet
// css\<NOMEARQUIVO>List.css and the script <NOMEARQUIVO>List.asp for a list page ("Banco de Dados",
// "Ficha (Banco de Dado"), the same names without "List" for any other page type. The records of
// the master table with a search bar, order buttons, up to three group levels, totals and paging,
// and below them one list per detail table of the selected record. All three texts are built
// before any is saved; a design they cannot be built from writes none.
void GeraArquivosRelatorio(GenerationContext &context);

} // namespace pelmora::generation::asp
