#include "platform/Windows1252.h"

#include <QList>

#include <array>

namespace pelmora::platform {

namespace {

// The range 0x80..0x9F, where the code page differs from Latin-1. Every other byte is its own code point.
constexpr std::array<char16_t, 32> highControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr uint firstHighControl = 0x80;
constexpr uint lastHighControl = 0x9F;

char encode(uint codePoint)
{
    if (codePoint < firstHighControl || (codePoint > lastHighControl && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (std::size_t i = 0; i < highControlRange.size(); ++i) {
        if (highControlRange[i] == codePoint)
            return static_cast<char>(firstHighControl + i);
    }
    return '?';
}

} // namespace

QByteArray toWindows1252(const QString &text)
{
    QByteArray result;
    result.reserve(text.size());
    // Code points, not UTF-16 units: a character outside the BMP is one '?', not two.
    for (const uint codePoint : text.toUcs4())
        result.append(encode(codePoint));
    return result;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= firstHighControl && value <= lastHighControl)
            result.append(QChar(highControlRange[value - firstHighControl]));
        else
            result.append(QChar(value));
    }
    return result;
}

} // namespace pelmora::platform
