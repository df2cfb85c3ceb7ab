#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>

namespace pelmora::db {

// The text of a statement kept as numbered lines (from 0), as other code replaces single lines by
// number. Any change is reported to the owner, which closes its dataset.
//
// A line may also have a form the statement runs in place of its text: the same condition with its
// constants as parameters of its own, so that lines that differ only in those constants run one
// prepared statement. The text stays as set and is all that is shown; changing the line, or all
// lines, drops its run form.
class SqlLines
{
public:
    using Values = QList<std::pair<QString, QVariant>>;
    struct RunForm
    {
        QString text;
        Values values; // the parameters the run form adds, by name
    };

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

    // Gives line `index` a run form (its text stays).
    void setRunForm(int index, const RunForm &form);
    const RunForm *runForm(int index) const;
    bool hasRunForms() const { return !m_runForms.empty(); }
    // The text with every line in its run form, and the values those forms add.
    QString runText() const;
    Values runValues() const;

private:
    void notify();

    QStringList m_lines;
    std::map<int, RunForm> m_runForms;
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
