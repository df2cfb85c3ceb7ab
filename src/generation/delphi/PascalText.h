#pragma once

#include <QString>

namespace pelmora::generation::delphi {

// A Pascal string literal, as both the units and the form files read it: the text between single
// quotes with each apostrophe doubled; a control character (a line break) stands outside the quotes
// as #<code>.
QString pascalQuoted(const QString &text);

} // namespace pelmora::generation::delphi
