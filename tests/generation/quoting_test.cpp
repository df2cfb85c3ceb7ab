/*
 * Checks how a text is quoted for several targets, from PHP and JavaScript to SQL. One table pairs
 * a place and a raw text with the exact literal expected, and a single loop runs
 * quoting(place).quoted(text) over it, so a new case is just a new row.
 */
#include "generation/support/Quoting.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

struct QuotingCase
{
    QuotedAs place;
    QString text;
    QString quoted;
};

TEST(GenerationQuoting, EachPlaceHasItsOwnForm)
{
    // VbString turns CR LF, a lone LF and a lone CR alike into vbCrLf and adds no empty literal
    // beside a break at either end. PascalString keeps the character codes apart, #13#10 against
    // #10.
    const QList<QuotingCase> cases = {
        {QuotedAs::PhpSingleQuoted, u"d'Ouro \\ $x"_s, u"'d\\'Ouro \\\\ $x'"_s},
        {QuotedAs::PhpDoubleQuoted, u"\"$x\" \\"_s, u"\"\\\"\\$x\\\" \\\\\""_s},
        {QuotedAs::JavaScriptInHtml, u"d'Ouro</script>\r\n"_s, u"'d\\'Ouro\\x3C/script>\\r\\n'"_s},
        {QuotedAs::Html, u"<b a=\"1\">d'Ouro & cia</b>"_s,
         u"&lt;b a=&quot;1&quot;&gt;d&#039;Ouro &amp; cia&lt;/b&gt;"_s},
        {QuotedAs::VbString, u""_s, u"\"\""_s},
        {QuotedAs::VbString, u"Diga \"sim\""_s, u"\"Diga \"\"sim\"\"\""_s},
        {QuotedAs::VbString, u"um\r\ndois\ntrês\r"_s, u"\"um\" & vbCrLf & \"dois\" & vbCrLf & \"três\" & vbCrLf"_s},
        {QuotedAs::VbString, u"\r\n\r\nfim"_s, u"vbCrLf & vbCrLf & \"fim\""_s},
        {QuotedAs::PascalString, u""_s, u"''"_s},
        {QuotedAs::PascalString, u"d'Ouro"_s, u"'d''Ouro'"_s},
        {QuotedAs::PascalString, u"um\r\ndois\n"_s, u"'um'#13#10'dois'#10"_s},
        {QuotedAs::XmlText, u"<a href=\"x\">R$ 5 & 'já'</a>"_s,
         u"&lt;a href=&quot;x&quot;&gt;R$$ 5 &amp; &apos;j&#225;&apos;&lt;/a&gt;"_s},
        {QuotedAs::XmlText, u"€ \U0001F600"_s, u"&#8364; &#128512;"_s},
        {QuotedAs::SqlIdentifier, u"CLIENTE_2"_s, u"CLIENTE_2"_s},
        {QuotedAs::SqlIdentifier, u"Nome \"x\"; DROP"_s, u"\"Nome \"\"x\"\"; DROP\""_s},
        {QuotedAs::SqlIdentifier, u"2A"_s, u"\"2A\""_s},
    };
    for (const QuotingCase &c : cases)
        EXPECT_EQ(quoting(c.place).quoted(c.text), c.quoted) << c.text.toStdString();
}

} // namespace
