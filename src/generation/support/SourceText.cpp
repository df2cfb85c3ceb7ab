/*
 * Turns repository values into literals or escaped text for HTML, PHP, JavaScript and Pascal, and
 * tests whether a name can stand unquoted in SQL. The functions are independent and keep no state.
 * Those that give a literal add its quotes themselves, so a caller must not add its own or quote a
 * value twice.
 */
#include "generation/support/SourceText.h"

#include <QRegularExpression>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

QString htmlEscaped(const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone. It is replaced afterwards so that the & of its
    // reference is not escaped again.
    return escaped.replace(u'\'', u"&#039;"_s);
}

QString phpSingleQuoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s);
    return u'\'' + escaped + u'\'';
}

QString phpDoubleQuoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s).replace(u'$', u"\\$"_s);
    return u'"' + escaped + u'"';
}

QString jsSingleQuoted(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'\'';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += u"\\\\"_s; break;
        case '\'': escaped += u"\\'"_s; break;
        case '\n': escaped += u"\\n"_s; break;
        case '\r': escaped += u"\\r"_s; break;
        case '<': escaped += u"\\x3C"_s; break;
        // The line and paragraph separators end a line in older JavaScript, which would break the
        // literal.
        case 0x2028: escaped += u"\\u2028"_s; break;
        case 0x2029: escaped += u"\\u2029"_s; break;
        default: escaped += c;
        }
    }
    escaped += u'\'';
    return escaped;
}

QString pascalQuoted(const QString &text)
{
    QString literal;
    // Tells whether a quoted run is open. Control characters close it and the next ordinary one
    // opens it again: a, LF, b'c gives 'a'#10'b''c'.
    bool quoted = false;
    for (const QChar c : text) {
        if (c.unicode() < 32) {
            if (quoted)
                literal += u'\'';
            quoted = false;
            literal += u'#' + QString::number(c.unicode());
            continue;
        }
        if (!quoted)
            literal += u'\'';
        quoted = true;
        literal += c == u'\'' ? u"''"_s : QString(c);
    }
    if (quoted)
        literal += u'\'';
    return literal.isEmpty() ? u"''"_s : literal;
}

bool isSqlIdentifier(const QString &name)
{
    // Allows 1 to 63 ASCII characters. \z matches only at the very end, where $ would also accept
    // a name followed by a line feed.
    static const QRegularExpression identifier(u"\\A[A-Za-z][A-Za-z0-9_]{0,62}\\z"_s);
    return identifier.match(name).hasMatch();
}

} // namespace pelmora::generation
