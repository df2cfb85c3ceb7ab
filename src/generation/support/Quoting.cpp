/*
 * Gives writers one Quoting object for each kind of place a value can land in. Each object wraps a
 * plain function, taken from SourceText or defined here for VB strings, XML text and SQL names, so
 * a writer can hold a Quoting without knowing the target language. The objects hold no state
 * besides that function pointer and are shared by every caller.
 */
#include "generation/support/Quoting.h"

#include "generation/support/SourceText.h"

#include <QStringList>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

namespace {

// A quoting that one function gives.
class QuotingBy final : public Quoting
{
public:
    explicit QuotingBy(QString (*quote)(const QString &))
        : m_quote(quote)
    {
    }
    QString quoted(const QString &text) const override { return m_quote(text); }

private:
    QString (*m_quote)(const QString &);
};

// "..." with " doubled; each line break (CR LF, LF or CR) becomes vbCrLf outside the quotes, and
// empty lines between breaks are left out.
QString vbString(const QString &text)
{
    QString unified = text;
    // CR LF is reduced before the lone CR, or one break would count as two. "a", CR LF, CR LF, "b"
    // splits into "a", "" and "b", and gives "a" & vbCrLf & vbCrLf & "b".
    const QStringList lines = unified.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').split(u'\n');
    QStringList parts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A single empty line means the whole text is empty; it still has to give "" so that the
        // result is an expression.
        if (!lines.at(i).isEmpty() || lines.size() == 1)
            parts += u'"' + QString(lines.at(i)).replace(u'"', u"\"\""_s) + u'"';
        if (i + 1 < lines.size())
            parts += u"vbCrLf"_s;
    }
    return parts.join(u" & "_s);
}

QString xmlText(const QString &text)
{
    QString quoted;
    // Walks code points, not UTF-16 units, so a surrogate pair becomes one reference: U+1F600
    // gives &#128512;, and é gives &#233;.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case '&': quoted += u"&amp;"_s; break;
        case '<': quoted += u"&lt;"_s; break;
        case '>': quoted += u"&gt;"_s; break;
        case '"': quoted += u"&quot;"_s; break;
        case '\'': quoted += u"&apos;"_s; break;
        case '$': quoted += u"$$"_s; break;
        default:
            if (c < 0x80)
                quoted += QChar(static_cast<char16_t>(c));
            else
                quoted += u"&#%1;"_s.arg(static_cast<uint>(c));
        }
    }
    return quoted;
}

QString sqlIdentifier(const QString &name)
{
    return isSqlIdentifier(name) ? name : u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

} // namespace

const Quoting &quoting(QuotedAs place)
{
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const QuotingBy phpSingle(phpSingleQuoted), phpDouble(phpDoubleQuoted), javaScript(jsSingleQuoted),
        html(htmlEscaped), vb(vbString), pascal(pascalQuoted), xml(xmlText), sql(sqlIdentifier);
    switch (place) {
    case QuotedAs::PhpSingleQuoted: return phpSingle;
    case QuotedAs::PhpDoubleQuoted: return phpDouble;
    case QuotedAs::JavaScriptInHtml: return javaScript;
    case QuotedAs::Html: return html;
    case QuotedAs::VbString: return vb;
    case QuotedAs::PascalString: return pascal;
    case QuotedAs::XmlText: return xml;
    case QuotedAs::SqlIdentifier: return sql;
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return sql;
}

} // namespace pelmora::generation
