/*
 * Writes the column grids to fixed-width text and reads them back. Writing goes through line and
 * encoded, reading through decoded, titled and cut, and both directions share the width tables, so
 * changing a width makes files written earlier fail the title check. The writers end with a blank
 * line, which the readers leave out by position without looking at it.
 */
#include "MappingFiles.h"

#include "platform/Windows1252.h"
#include "tools/Mapping.h"

namespace pelmora::tools {

using namespace Qt::StringLiterals;

namespace {

const int SourceWidths[] = {10, 25, 20, 10};
const int DestinationWidths[] = {10, 25, 20, 10, 20, 20};
const QStringList SourceTitles {u"Ordem"_s, u"Campo"_s, u"Tipo"_s, u"Tamanho"_s};
const QStringList DestinationTitles {u"Ordem"_s, u"Campo"_s, u"Tipo"_s, u"Tamanho"_s, u"Padrão p/ null"_s, u"Casas Decimais"_s};

// N comes from the width table, and cells missing from `cells` become blanks. An empty list
// therefore gives a full-width blank line, 65 characters for the source grid.
template<size_t N>
QString line(const QStringList &cells, const int (&widths)[N])
{
    QString text;
    for (size_t i = 0; i < N; ++i)
        text += LeftClip(cells.value(static_cast<qsizetype>(i)), widths[i]);
    return text;
}

// The inverse of line: source fields start at 0, 10, 35 and 55. A line that is too short still
// gives N cells, the missing ones empty, so callers can index them directly.
template<size_t N>
QStringList cut(const QString &text, const int (&widths)[N])
{
    QStringList cells;
    int position = 0;
    for (const int width : widths) {
        cells << text.mid(position, width);
        position += width;
    }
    return cells;
}

QByteArray encoded(const QStringList &lines)
{
    return platform::toWindows1252(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

QStringList decoded(const QByteArray &bytes)
{
    // The CR LF after the last line makes split return one extra empty entry, which is dropped.
    // The closing blank line survives because it consists of blanks.
    QStringList lines = platform::fromWindows1252(bytes).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

template<size_t N>
bool titled(const QString &text, const QStringList &titles, const int (&widths)[N], QString *erro)
{
    if (text == line(titles, widths))
        return true;
    if (erro)
        *erro = u"O arquivo não é um esquema desta planilha: a linha de títulos não confere"_s;
    return false;
}

} // namespace

QString nomeEsquemaOrigem(const QString &arquivo)
{
    // "PEDIDOS.DBF" gives "PEDIDOS.CXL" here and "PEDIDOS2.CXL" for the destination; a name of
    // four characters or fewer leaves just the suffix.
    return arquivo.left(std::max<qsizetype>(0, arquivo.size() - 4)) + u".CXL"_s;
}

QString nomeEsquemaDestino(const QString &arquivo)
{
    return arquivo.left(std::max<qsizetype>(0, arquivo.size() - 4)) + u"2.CXL"_s;
}

QByteArray esquemaOrigem(const QList<SourceColumn> &origem)
{
    QStringList lines {line(SourceTitles, SourceWidths)};
    for (const SourceColumn &row : origem)
        lines << line({row.ordem, row.campo, row.tipo, row.tamanho}, SourceWidths);
    lines << line({}, SourceWidths);
    return encoded(lines);
}

QByteArray esquemaDestino(const QString &chave, const QString &trigger, const QList<DestinationColumn> &destino)
{
    // The key and trigger take the first two lines unpadded, so the titles are the third line,
    // where lerEsquemaDestino looks for them.
    QStringList lines {chave, trigger, line(DestinationTitles, DestinationWidths)};
    for (const DestinationColumn &row : destino)
        lines << line({row.ordem, row.campo, row.tipo, row.tamanho, row.padrao, row.casasDecimais}, DestinationWidths);
    lines << line({}, DestinationWidths);
    return encoded(lines);
}

std::optional<QList<SourceColumn>> lerEsquemaOrigem(const QByteArray &bytes, QString *erro)
{
    const QStringList lines = decoded(bytes);
    if (lines.isEmpty() || !titled(lines.first(), SourceTitles, SourceWidths, erro))
        return std::nullopt;
    QList<SourceColumn> rows;
    // Stops before the last line: with titles, two rows and the blank line, i takes 1 and 2.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QStringList cells = cut(lines[i], SourceWidths);
        rows << SourceColumn {cells[0], cells[1], cells[2], cells[3]};
    }
    return rows;
}

std::optional<EsquemaDestino> lerEsquemaDestino(const QByteArray &bytes, QString *erro)
{
    const QStringList lines = decoded(bytes);
    if (lines.size() < 3 || !titled(lines[2], DestinationTitles, DestinationWidths, erro)) {
        // With fewer than three lines the condition above skips titled, so the message has to be
        // set here.
        if (erro && lines.size() < 3)
            *erro = u"O arquivo não é um esquema desta planilha: a linha de títulos não confere"_s;
        return std::nullopt;
    }
    EsquemaDestino esquema {lines[0], lines[1], {}};
    for (qsizetype i = 3; i + 1 < lines.size(); ++i) {
        const QStringList cells = cut(lines[i], DestinationWidths);
        esquema.linhas << DestinationColumn {cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]};
    }
    return esquema;
}

} // namespace pelmora::tools
