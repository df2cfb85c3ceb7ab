#pragma once

#include <QString>

namespace pelmora::generation {
struct GenerationContext;
}

namespace pelmora::generation::asp {

// The AJAX validation pair of the current field: vld<NOMEARQUIVO><CAMPO>.asp answers the shown
// column of the CID row whose key column equals the typed code ("Null" for no code, "Falso" for no
// row), and vld<NOMEARQUIVO><CAMPO>.js asks it and fills the field. Both texts are built before
// either is saved; a name that cannot be SQL or script refuses the pair.
void GeraValidacaoAjax(GenerationContext &context, const QString &keyColumn, const QString &shownColumn,
                       const QString &naoUsado = QString());

} // namespace pelmora::generation::asp
