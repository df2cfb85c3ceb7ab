/*
 * Turns text into a Pascal literal in one pass, with quoted telling whether a quote is open.
 */
#include "generation/delphi/PascalText.h"

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

QString pascalQuoted(const QString &text)
{
    QString literal;
    bool quoted = false;
    for (const QChar c : text) {
        // An open quote is closed before the code: It's, a line feed and ok become 'It''s'#10'ok'.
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

} // namespace pelmora::generation::delphi
