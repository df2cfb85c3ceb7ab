/*
 * Holds a statement as editable lines and turns named parameters into positional ones. SqlLines
 * keeps the shown text and, beside it, run forms by line number; runText() and runValues() combine
 * the two for execution. Its changing methods call the owner's callback before they touch the
 * lines. parseParameters() is independent of that class: it scans a text once from left to right
 * and returns the rewritten statement with the names needed to bind it.
 */
#include "SqlText.h"

#include "Error.h"

#include <QRegularExpression>

namespace pelmora::db {

SqlLines::SqlLines(std::function<void()> changed)
    : m_changed(std::move(changed))
{
}

QString SqlLines::line(int index) const
{
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    return m_lines.at(index);
}

void SqlLines::setLine(int index, const QString &text)
{
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    // The callback runs while the old text is still in place, and if it throws, the line and its
    // run form stay unchanged.
    notify();
    m_lines[index] = text;
    m_runForms.erase(index);
}

void SqlLines::setLines(const QStringList &lines)
{
    notify();
    m_lines = lines;
    m_runForms.clear();
}

void SqlLines::add(const QString &text)
{
    notify();
    m_lines.append(text);
}

void SqlLines::clear()
{
    notify();
    m_lines.clear();
    m_runForms.clear();
}

QString SqlLines::text() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void SqlLines::setText(const QString &text)
{
    // "\r\n" comes first in the pattern so that it counts as one line end rather than two.
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped, leaving two lines;
    // an empty text leaves none.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    setLines(lines);
}

void SqlLines::setRunForm(int index, const RunForm &form)
{
    if (index < 0 || index >= count())
        throw Error(QStringLiteral("Índice de lista fora dos limites (%1)").arg(index));
    notify();
    m_runForms[index] = form;
}

const SqlLines::RunForm *SqlLines::runForm(int index) const
{
    const auto found = m_runForms.find(index);
    return found == m_runForms.end() ? nullptr : &found->second;
}

QString SqlLines::runText() const
{
    // Indexing needs no check: setRunForm() accepts existing lines only, add() only appends, and
    // setLines() and clear() drop the run forms with the lines.
    QStringList lines = m_lines;
    for (const auto &[index, form] : m_runForms)
        lines[index] = form.text;
    return lines.join(QLatin1Char('\n'));
}

SqlLines::Values SqlLines::runValues() const
{
    Values values;
    // The map is ordered by line number, so the values come in the order of their lines in
    // runText().
    for (const auto &entry : m_runForms)
        values += entry.second.values;
    return values;
}

void SqlLines::notify()
{
    if (m_changed)
        m_changed();
}

ParsedSql parseParameters(const QString &sql)
{
    ParsedSql parsed;
    parsed.sql.reserve(sql.size());
    const qsizetype length = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    qsizetype i = 0;
    while (i < length) {
        const QChar c = sql.at(i);
        // Quoted text is copied whole, so the colon in 'a:b' starts no parameter. A doubled quote
        // stays inside the literal, and an unclosed one runs to the end of the text.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < length) {
                if (sql.at(end) == c) {
                    if (end + 1 < length && sql.at(end + 1) == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = std::min(end + 1, length);
            parsed.sql.append(QStringView(sql).mid(i, end - i));
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < length && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? length : end;
            parsed.sql.append(QStringView(sql).mid(i, end - i));
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < length && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? length : end + 2;
            parsed.sql.append(QStringView(sql).mid(i, end - i));
            i = end;
        } else if (c == QLatin1Char(':') && i + 1 < length && isNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < length && isNameChar(sql.at(end)))
                ++end;
            // Upper case makes :cod and :COD one name. "A = :cod OR B = :COD" gives "A = ? OR B =
            // ?", names [COD] and positions [0, 0].
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            qsizetype index = parsed.names.indexOf(name);
            if (index < 0) {
                parsed.names.append(name);
                index = parsed.names.size() - 1;
            }
            parsed.positions.append(static_cast<int>(index));
            parsed.sql.append(QLatin1Char('?'));
            i = end;
        } else {
            parsed.sql.append(c);
            ++i;
        }
    }
    return parsed;
}

} // namespace pelmora::db
