#pragma once

#include <QString>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// The HTML5 list page of the current page: it hands Paginas.STRINGSQL and the listed fields' titles
// and alignments to the site's grid (DBGridx). `keyName` is the name under which the edit page
// <NOMEARQUIVO>_tela.asp receives the record key, `keyColumn` the key column the delete page is
// given; `sqlText` has no effect. An empty CONTROLEACESSO is shown as a message and the text is
// built all the same.
QString MontaPaginaLista(GenerationContext &context, const QString &keyName, const QString &keyColumn,
                         const QString &sqlText);

// The list-page command's step for projects that are not "PHP": the key column of the source query
// goes to w_chaveprimaria, the list SELECT over the field rows is stored in PAGINAS.STRINGSQL and the
// page of MontaPaginaLista is saved as <CAMINHO>\<nomearquivo>.asp (lower case).
void PaginaListaASP(GenerationContext &context);

} // namespace pelmora::generation::asp
