/*
 * Turns generated text into lines and lines into file bytes. Text entering a LineBuffer is split
 * at its breaks, whatever their style, so the stored lines hold none; saveLines has encodedLines
 * put a uniform CR LF after each line and writes the result in one go.
 */
#include "generation/support/LineBuffer.h"

#include "generation/support/GenerationError.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

LineBuffer LineBuffer::fromText(const QString &text)
{
    LineBuffer buffer;
    if (text.isEmpty())
        return buffer;
    buffer.add(text);
    // A final break makes add leave an empty last line, and just that one is dropped: "a\n" gives
    // one line, "a\n\n" gives "a" and an empty line.
    if (buffer.m_lines.size() > 1 && buffer.m_lines.last().isEmpty())
        buffer.m_lines.removeLast();
    return buffer;
}

// An empty text adds one empty line, which is how writers get blank lines. A text ending in a
// break also adds an empty line after it; fromText relies on this.
void LineBuffer::add(const QString &text)
{
    // A line ends at "\r\n", "\r" or "\n".
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines += text.mid(start, i - start);
        // CR LF counts as one break: in "a\r\nb" the CR at 1 stores "a", the LF at 2 is skipped
        // and the next line starts at 3.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    m_lines += start == 0 ? text : text.mid(start);
}

QString LineBuffer::text() const
{
    return m_lines.join(u"\r\n"_s);
}

QByteArray encodedLines(const QStringList &lines, FileEncoding encoding)
{
    // Two extra characters per line leave room for its CR LF, so the text is built without
    // reallocating.
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &line : lines)
        text.append(line).append(u"\r\n");
    if (encoding == FileEncoding::Ansi)
        return platform::toWindows1252(text);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void saveLines(const QString &path, const QStringList &lines, FileEncoding encoding)
{
    QFile file(path);
    const QByteArray bytes = encodedLines(lines, encoding);
    // QFile buffers its writes, so a full disk may show only at the flush; it is part of the test
    // for that reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw GenerationError(u"Não foi possível gravar o arquivo %1: %2"_s.arg(QDir::toNativeSeparators(path),
                                                                                  file.errorString()));
}

} // namespace pelmora::generation
