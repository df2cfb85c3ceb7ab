/*
 * Checks conversion between QString and single-byte Windows-1252 text in both directions. Single
 * pairs of byte and character come first, then whole strings, characters that have no byte, and
 * all 256 bytes in a row. Together they require that decoding loses nothing, while encoding puts a
 * question mark for what it can't hold.
 */
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

using namespace pelmora::platform;

namespace {

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no printable character in the code page, so they are
// paired with the control character of the same number.
struct CodePoint
{
    unsigned char byte;
    const char *utf8;
};

// The characters of the range where the code page differs from Latin-1, and Latin-1 letters around it.
const CodePoint codePoints[] = {
    {0x80, "€"}, {0x82, "‚"}, {0x83, "ƒ"}, {0x84, "„"}, {0x85, "…"}, {0x86, "†"}, {0x87, "‡"},
    {0x88, "ˆ"}, {0x89, "‰"}, {0x8A, "Š"}, {0x8B, "‹"}, {0x8C, "Œ"}, {0x8E, "Ž"}, {0x91, "‘"},
    {0x92, "’"}, {0x93, "“"}, {0x94, "”"}, {0x95, "•"}, {0x96, "–"}, {0x97, "—"}, {0x98, "˜"},
    {0x99, "™"}, {0x9A, "š"}, {0x9B, "›"}, {0x9C, "œ"}, {0x9E, "ž"}, {0x9F, "Ÿ"},
    {0x81, "\u0081"}, {0x8D, "\u008D"}, {0x8F, "\u008F"}, {0x90, "\u0090"}, {0x9D, "\u009D"},
    {0xE7, "ç"}, {0xE3, "ã"}, {0xE9, "é"}, {0xC7, "Ç"}, {0xA0, "\u00A0"}, {0xFF, "ÿ"}, {0x41, "A"},
    {0x5C, "\\"}, {0x00, ""},
};

TEST(Windows1252, MapsEachByteToItsCharacterBothWays)
{
    for (const CodePoint &point : codePoints) {
        SCOPED_TRACE(point.byte);
        // A C string ends at its first zero, so the table can't hold the character for byte 0 and
        // it is built here.
        const QString character = point.byte == 0 ? QString(QChar(0)) : QString::fromUtf8(point.utf8);
        const QByteArray byte(1, static_cast<char>(point.byte));
        EXPECT_EQ(fromWindows1252(byte), character);
        EXPECT_EQ(toWindows1252(character), byte);
    }
}

TEST(Windows1252, EncodesWholeText)
{
    // In the expected bytes a hex escape is followed by a character that is not a hex digit, or it
    // would take that in as well.
    EXPECT_EQ(toWindows1252(QStringLiteral("Configuração — “ok” 10€")),
              QByteArray("Configura\xE7\xE3o \x97 \x93ok\x94 10\x80"));
    EXPECT_EQ(fromWindows1252(QByteArray("N\xE3o Existe mais")), QStringLiteral("Não Existe mais"));
}

TEST(Windows1252, CharacterOutsideTheCodePageBecomesQuestionMark)
{
    // Each text counts as one character: U+1F600 takes two QChars but must give one question mark.
    // U+0080 is refused because byte 0x80 already means the euro sign.
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"Latin Extended", QStringLiteral("ā")},
        {"CJK", QStringLiteral("中")},
        {"outside the BMP is one character", QStringLiteral("\U0001F600")},
        {"C1 control the code page replaced", QString(QChar(0x80))},
        {"another C1 control", QString(QChar(0x9E))},
        {"lone surrogate", QString(QChar(0xD800))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWindows1252(QStringLiteral("a") + c.text + QStringLiteral("b")), QByteArray("a?b"));
    }
}

TEST(Windows1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString decoded = fromWindows1252(all);
    // One character for each byte, the zero byte included, so decoding must go by length and not
    // stop at a terminator.
    EXPECT_EQ(decoded.size(), 256);
    EXPECT_EQ(toWindows1252(decoded), all);
}

} // namespace
