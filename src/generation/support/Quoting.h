#pragma once

#include <QString>

// How a repository value is written into one kind of place in generated source, so that a quote,
// a line break or markup in a caption or a name cannot end the string or the markup around it.
// Every target language has its own; a writer takes the ones of the places it writes into.
namespace pelmora::generation {

class Quoting
{
public:
    virtual ~Quoting() = default;
    // The text as it must stand in that place: for a string literal, with its quotes.
    virtual QString quoted(const QString &text) const = 0;
};

enum class QuotedAs {
    PhpSingleQuoted,  // '...': \ and ' escaped
    PhpDoubleQuoted,  // "...": \ " and $ escaped, so nothing is interpolated
    JavaScriptInHtml, // '...' that may stand in a script element: \ ' line breaks and < escaped
    Html,             // HTML text or a quoted attribute value: & < > " ' as references
    VbString,         // VBScript and VB.NET: "..." with " doubled, line breaks joined with vbCrLf
    PascalString,     // '...' with ' doubled, line breaks and other control characters as #<code>
    XmlText,          // XML and WML text: XML's entities, numeric references past ASCII, $ doubled
    SqlIdentifier,    // an unquoted identifier as it is; any other name delimited, " doubled
};

const Quoting &quoting(QuotedAs place);

} // namespace pelmora::generation
