#pragma once

#include <QString>

// Repository values written into generated source: each helper makes a value safe for the place it
// lands in, so that a quote in a caption or a name cannot end the string or the markup around it.
namespace pelmora::generation {

// Text for HTML content or a quoted attribute value: & < > " ' as character references.
QString htmlEscaped(const QString &text);

// A PHP string literal in single quotes.
QString phpSingleQuoted(const QString &text);
// A PHP string literal in double quotes: nothing in it is interpolated.
QString phpDoubleQuoted(const QString &text);

// A JavaScript string literal in single quotes that may stand inside an HTML script element (and
// inside a PHP file's inline HTML): "<" is escaped, so neither "</script>" nor "<?" can appear.
QString jsSingleQuoted(const QString &text);

// A Pascal string literal, as both the units and the form files read it: the text between single
// quotes with each apostrophe doubled; a control character (a line break) stands outside the quotes
// as #<code>.
QString pascalQuoted(const QString &text);

// Whether the name can go into SQL as an unquoted identifier and into PHP as part of a variable
// name: a letter, then letters, digits and underscores.
bool isSqlIdentifier(const QString &name);

} // namespace pelmora::generation
