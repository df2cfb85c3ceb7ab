/*
 * Builds the text of a VCL form line by line and packs button pictures into the bytes such a file
 * holds. begin() and end() move m_depth, from which every line but those of literal() takes its
 * indentation, so the calls have to nest as the objects do. Lines are appended at once, so the
 * order of the calls is the order in the file. glifoDuplo() makes the bytes that binary() prints.
 */
#include "generation/delphi/FormText.h"

#include "generation/support/SourceText.h"

namespace pelmora::generation::delphi {

using namespace Qt::StringLiterals;

void FormText::begin(const QString &name, const QString &className)
{
    m_buffer << indent() + u"object "_s + name + u": "_s + className;
    ++m_depth;
}

void FormText::end()
{
    // The depth drops first so that "end" lines up with the "object" line it closes.
    --m_depth;
    m_buffer << indent() + u"end"_s;
}

void FormText::property(const QString &name, const QString &value)
{
    m_buffer << indent() + name + u" = "_s + value;
}

void FormText::property(const QString &name, int value)
{
    property(name, QString::number(value));
}

void FormText::text(const QString &name, const QString &value)
{
    property(name, pascalQuoted(value));
}

void FormText::strings(const QString &name, const QStringList &values)
{
    if (values.isEmpty())
        return;
    // The closing parenthesis shares the line of the last value: for a and b the lines end in 'a'
    // and 'b').
    m_buffer << indent() + name + u" = ("_s;
    for (qsizetype i = 0; i < values.size(); ++i)
        m_buffer << indent() + u"  "_s + pascalQuoted(values.at(i)) + (i + 1 == values.size() ? u")"_s : QString());
}

void FormText::binary(const QString &name, const QByteArray &bytes)
{
    m_buffer << indent() + name + u" = {"_s;
    // Two digits per byte, cut into lines of 64 digits or 32 bytes. The 378 bytes of glifoDuplo()
    // fill eleven lines and part of a twelfth.
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    for (qsizetype at = 0; at < hex.size(); at += 64)
        m_buffer << indent() + u"  "_s + hex.mid(at, 64) + (at + 64 >= hex.size() ? u"}"_s : QString());
}

void FormText::bounds(int left, int top, int width, int height)
{
    property(u"Left"_s, left);
    property(u"Top"_s, top);
    property(u"Width"_s, width);
    property(u"Height"_s, height);
}

void FormText::font(const QString &color, int height, const QString &name, const QString &style)
{
    property(u"Font.Charset"_s, u"DEFAULT_CHARSET"_s);
    property(u"Font.Color"_s, color);
    property(u"Font.Height"_s, height);
    text(u"Font.Name"_s, name);
    property(u"Font.Style"_s, style);
}

void FormText::literal(const QString &line)
{
    m_buffer << line;
}

namespace {

// Lowest byte first, as bitmap headers need it: 374 in four bytes becomes 76 01 00 00.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// The 16 colours of the standard VGA palette, as blue, green, red, reserved.
constexpr quint32 Paleta[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int Fundo = 13; // the magenta of the transparent background
constexpr int Cinza = 8;

} // namespace

// `cor` is an index into Paleta, 0 to 15; a larger one would spill into the neighbouring pixel's
// half of the byte.
QByteArray glifoDuplo(const QStringList &desenho, int cor)
{
    constexpr int largura = 32, altura = 16, porLinha = largura / 2;
    // 14 + 40 + 64 gives a header of 118 bytes, and 16 rows of 16 bytes bring the file to 374. A
    // row of 16 bytes is a multiple of four, so it needs no padding.
    constexpr int cabecalho = 14 + 40 + 16 * 4;
    constexpr int tamanho = cabecalho + porLinha * altura;
    QByteArray bitmap;
    bitmap.append("BM");
    appendLe(bitmap, tamanho, 4);
    appendLe(bitmap, 0, 4);
    appendLe(bitmap, cabecalho, 4);
    appendLe(bitmap, 40, 4);
    appendLe(bitmap, largura, 4);
    appendLe(bitmap, altura, 4);
    appendLe(bitmap, 1, 2);
    appendLe(bitmap, 4, 2);
    appendLe(bitmap, 0, 4);
    appendLe(bitmap, porLinha * altura, 4);
    appendLe(bitmap, 0, 4);
    appendLe(bitmap, 0, 4);
    appendLe(bitmap, 16, 4);
    appendLe(bitmap, 16, 4);
    for (const quint32 rgb : Paleta)
        appendLe(bitmap, rgb, 4);
    // Rows are stored bottom up.
    for (int y = altura - 1; y >= 0; --y) {
        // A missing or short row is filled up with background, so linha.at() below stays in range.
        const QString linha = desenho.value(y).leftJustified(16, u'.');
        for (int x = 0; x < largura; x += 2) {
            const auto pixel = [&](int px) {
                const bool pintado = linha.at(px % 16) == u'#';
                return pintado ? (px < 16 ? cor : Cinza) : Fundo;
            };
            // The left pixel goes into the high half: two background pixels give 0xDD.
            bitmap.append(char((pixel(x) << 4) | pixel(x + 1)));
        }
    }
    QByteArray dados;
    appendLe(dados, quint32(bitmap.size()), 4);
    return dados + bitmap;
}

} // namespace pelmora::generation::delphi
