#pragma once

#include "repository/Vocabulario.h"

#include <QString>

// The small text routines that every writer of generated files shares. Comparisons are
// case-sensitive.
namespace pelmora::generation {

// The text with the first occurrence of `antigo` replaced by `novo`; unchanged when there is none
// (or `antigo` is empty).
QString SubstituiPrimeira(const QString &texto, const QString &antigo, const QString &novo);

// Replaces, one round at a time, the first character of the first occurrence of `antigo` by
// `novo`, searching again from the start each round, for at most the text's length plus one
// rounds. Meant for a one-character `antigo`, as in removing every double quote.
QString SubstituiTodas(const QString &texto, const QString &antigo, const QString &novo);

// The first `largura` characters of the text, padded on the right with blanks to exactly that
// width.
QString CompletaEspacos(const QString &texto, int largura);

// The HTML alignment word of an alignment letter: "Left" for "E", "Right" for "D", "Center" for any
// other text.
inline QString (&ObtemAlinhamento)(const QString &alinhamento) = vocabulario::alinhamentoHtml;

} // namespace pelmora::generation
