#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pelmora::db {

// The text of a statement kept as numbered lines (from 0), as other code replaces single lines by
// number. Any change is reported to the owner, which closes its dataset.
class SqlLines
{
public:
    explicit SqlLines(std::function<void()> changed = {});

    int count() const { return static_cast<int>(m_lines.size()); }
    QString line(int index) const;
    const QStringList &lines() const { return m_lines; }
    void setLine(int index, const QString &text);
    void setLines(const QStringList &lines);
    void add(const QString &text);
    void clear();

    // The whole text, lines joined by line ends; setting it splits at line ends, and a final line
    // end does not make an empty last line.
    QString text() const;
    void setText(const QString &text);

private:
    void notify();

    QStringList m_lines;
    std::function<void()> m_changed;
};

// A statement whose ":NAME" parameters have been replaced by positional markers. Names are found
// outside quotes and comments; a name may be repeated, and each use is one position.
struct ParsedSql
{
    QString sql;                 // the text with a "?" for every parameter use
    QStringList names;           // distinct names, upper case, in order of first use
    QList<int> positions;        // for every "?" in order, the index of its name in names
};

ParsedSql parseParameters(const QString &sql);

} // namespace pelmora::db
