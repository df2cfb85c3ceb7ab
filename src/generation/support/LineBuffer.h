#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pelmora::generation {

// A generated file built line by line. A line break inside an added text starts a new line, as it
// does when the text passes through a memo.
class LineBuffer
{
public:
    // The lines of a whole text, as a memo holds them: an empty text has none, and a break at the
    // very end does not start another line.
    static LineBuffer fromText(const QString &text);

    void add(const QString &text);
    LineBuffer &operator<<(const QString &text)
    {
        add(text);
        return *this;
    }

    const QStringList &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // The lines joined by CR LF.
    QString text() const;

private:
    QStringList m_lines;
};

// PHP files are UTF-8 with a byte-order mark; the classic ASP, ASP.NET, WML and Delphi files are in
// the ANSI code page (Windows-1252), where a character it cannot hold becomes "?".
enum class FileEncoding { Utf8WithBom, Ansi };

// The bytes of a generated file: every line ended by CR LF.
QByteArray encodedLines(const QStringList &lines, FileEncoding encoding);

// Writes the lines as a generated file, replacing a file of that name. A file that cannot be
// written (read-only, missing folder) throws GenerationError naming it.
void saveLines(const QString &path, const QStringList &lines, FileEncoding encoding);

} // namespace pelmora::generation
