/*
 * Checks folders of generated Delphi files and reports the problems as text, where an empty string
 * means none were found. An external parse checker turns the Pascal sources into a map of classes,
 * and a line-based reader turns each form file into a flat list of objects. The folder check then
 * joins the two by upper-case class name and compares fields and event handlers. Statement
 * preparation reads the form files again and uses just their decoded string lists. Problems are
 * collected rather than thrown, so one run shows as many as it can reach.
 */
#include "delphi_checks.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/PreparedStatement.h"
#include "db/SqlText.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;

// Drops a single closing CR LF before splitting, so "a\r\nb\r\n" gives two lines and not a third
// empty one. A file that cannot be opened gives an empty list, while an empty file gives one empty
// line. A lone LF does not split and stays inside its line.
QStringList ansiLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = platform::fromWindows1252(file.readAll());
    if (text.endsWith(u"\r\n"_s))
        text.chop(2);
    return text.split(u"\r\n"_s);
}

// Runs the checker as a process and reads its line protocol: "class X" opens a class, and "field N
// T" and "method N" add to it. The map is filled even when an error text is returned, so callers
// can go on with the classes that were listed.
QString parsePascal(const QStringList &files, QMap<QString, PascalClass> *classes)
{
    QProcess checker;
    checker.start(QStringLiteral(PELMORA_PASCHECK), files);
    // Also false when the program could not be started, so both cases end in the same message.
    if (!checker.waitForFinished(60000))
        return u"the parse checker did not finish"_s;
    // The class that following field and method lines belong to. It is null until a class line
    // comes and again after each "file" line, so members are not added to a class of the previous
    // file.
    PascalClass *current = nullptr;
    for (const QString &line : QString::fromUtf8(checker.readAllStandardOutput()).split(u'\n')) {
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words.at(0) == u"class"_s)
            current = &(*classes)[words.at(1).toUpper()];
        else if (current && words.size() == 3 && words.at(0) == u"field"_s)
            current->fields.insert(words.at(1).toUpper(), words.at(2).toUpper());
        else if (current && words.size() == 2 && words.at(0) == u"method"_s)
            current->methods.insert(words.at(1).toUpper());
        else if (words.value(0) == u"file"_s)
            current = nullptr;
    }
    const QString errors = QString::fromUtf8(checker.readAllStandardError()).trimmed();
    // The exit status is tested as well as the code, because the code means nothing after a crash.
    // The fixed text keeps a silent failure from looking like success.
    if (checker.exitStatus() != QProcess::NormalExit || checker.exitCode() != 0)
        return errors.isEmpty() ? u"the parse checker failed"_s : errors;
    return QString();
}

namespace {

// Decodes a Pascal string expression: quoted parts with doubled apostrophes and #<code> characters.
// False when a quote is left open or something else stands in it.
bool decodeString(const QString &value, QString *decoded)
{
    qsizetype i = 0;
    decoded->clear();
    if (value.isEmpty())
        return false;
    while (i < value.size()) {
        if (value.at(i) == u'\'') {
            ++i;
            for (;;) {
                if (i >= value.size())
                    return false;
                if (value.at(i) == u'\'') {
                    // Two apostrophes inside quotes stand for one, so the pair is consumed
                    // together before a single one may close the part. 'a''b'#13#10'c' decodes to
                    // a'b, CR, LF, c, while 'a'b' fails at the b outside the quotes.
                    if (i + 1 < value.size() && value.at(i + 1) == u'\'') {
                        *decoded += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                *decoded += value.at(i++);
            }
        } else if (value.at(i) == u'#') {
            qsizetype end = ++i;
            while (end < value.size() && value.at(end).isDigit())
                ++end;
            // A # needs at least one digit after it.
            if (end == i)
                return false;
            *decoded += QChar(value.mid(i, end - i).toInt());
            i = end;
        } else {
            return false;
        }
    }
    return true;
}

// Looks at the first character only; whether the rest is well formed is left to decodeString.
bool isString(const QString &value)
{
    return value.startsWith(u'\'') || value.startsWith(u'#');
}

} // namespace

// One pass over the lines with a stack of open objects. Properties belong to the innermost open
// object, and lists and binary blocks are consumed inside the same loop by moving n forward. After
// a problem the reading goes on, so one mistake may cause later messages as well.
QString readFormFile(const QString &path, QList<FormObject> *objects)
{
    static const QRegularExpression objectLine(u"^object\\s+([A-Za-z_]\\w*)\\s*:\\s*([A-Za-z_]\\w*)$"_s);
    static const QRegularExpression propertyLine(u"^([A-Za-z_][\\w.]*)\\s*=\\s*(.*)$"_s);
    static const QRegularExpression identifier(u"^[A-Za-z_][\\w.]*$"_s);
    static const QRegularExpression event(u"^(On|After|Before)\\w+$"_s);
    static const QRegularExpression hex(u"^[0-9A-Fa-f]*$"_s);
    const QStringList lines = ansiLines(path);
    QStringList problems;
    // Positions in objects rather than pointers, since appending may move the elements.
    QList<qsizetype> open;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        // Takes n by reference, so inside a list it reports the line reached there and not the one
        // where the property began.
        const auto problem = [&](const QString &what) { problems += u"%1:%2: %3"_s.arg(QFileInfo(path).fileName()).arg(n + 1).arg(what); };
        if (line.isEmpty())
            continue;
        if (const auto match = objectLine.match(line); match.hasMatch()) {
            // The root has to stand on the first line; any later object must be inside an open
            // one.
            if (n > 0 && open.isEmpty())
                problem(u"an object after the root's end"_s);
            open += objects->size();
            objects->append({match.captured(1), match.captured(2), {}, {}});
            continue;
        }
        if (line == u"end"_s) {
            if (open.isEmpty())
                problem(u"an end without object"_s);
            else
                open.removeLast();
            continue;
        }
        const auto match = propertyLine.match(line);
        if (!match.hasMatch() || open.isEmpty()) {
            problem(u"not a property: "_s + line);
            continue;
        }
        FormObject &owner = (*objects)[open.last()];
        const QString name = match.captured(1);
        const QString value = match.captured(2);
        QString decoded;
        if (value == u"("_s) {
            QStringList items;
            for (;;) {
                if (++n >= lines.size()) {
                    problem(u"an item list left open"_s);
                    break;
                }
                QString item = lines.at(n).trimmed();
                // The closing parenthesis shares the line with the last item, as in 'y'), so it is
                // cut off before decoding. A parenthesis alone on its line leaves nothing to
                // decode and is reported.
                const bool last = item.endsWith(u')') && decodeString(item.chopped(1), &decoded);
                if (!last && !decodeString(item, &decoded)) {
                    // Leaves the list with this line consumed. If a list lacks its parenthesis,
                    // the next "end" is taken as an item and reported here, and an outer object is
                    // then left open too.
                    problem(u"not a string: "_s + item);
                    break;
                }
                items += decoded;
                if (last)
                    break;
            }
            owner.texts.insert(name, items);
        } else if (value == u"{"_s) {
            for (;;) {
                if (++n >= lines.size()) {
                    problem(u"binary data left open"_s);
                    break;
                }
                QString data = lines.at(n).trimmed();
                const bool last = data.endsWith(u'}');
                // The pattern accepts no digits at all, so a line holding just the closing brace
                // passes.
                if (!hex.match(last ? data.chopped(1) : data).hasMatch())
                    problem(u"not hexadecimal: "_s + data);
                if (last)
                    break;
            }
        } else if (isString(value)) {
            if (!decodeString(value, &decoded))
                problem(u"a string left open: "_s + value);
            owner.texts.insert(name, {decoded});
        } else if (value.isEmpty()) {
            problem(u"no value: "_s + name);
        } else if (event.match(name).hasMatch() && identifier.match(value).hasMatch()) {
            owner.events += value;
        }
    }
    if (!open.isEmpty())
        problems += u"%1: %2 object(s) left open"_s.arg(QFileInfo(path).fileName()).arg(open.size());
    return problems.join(u'\n');
}

QString checkDelphiFolder(const QString &folder)
{
    const QDir dir(folder);
    QStringList sources;
    for (const QString &name : dir.entryList({u"*.pas"_s, u"*.PAS"_s, u"*.dpr"_s, u"*.DPR"_s}, QDir::Files, QDir::Name))
        sources += dir.filePath(name);
    QMap<QString, PascalClass> classes;
    QStringList problems;
    // A parse failure does not stop the form checks, which go on with the classes listed.
    if (const QString parse = parsePascal(sources, &classes); !parse.isEmpty())
        problems += parse;
    for (const QString &name : dir.entryList({u"*.dfm"_s, u"*.DFM"_s}, QDir::Files, QDir::Name)) {
        QList<FormObject> objects;
        if (const QString syntax = readFormFile(dir.filePath(name), &objects); !syntax.isEmpty()) {
            problems += syntax;
            continue;
        }
        if (objects.isEmpty()) {
            problems += name + u": no object"_s;
            continue;
        }
        // The root object's class is the form class; its fields and methods cover nested objects
        // as well.
        const QString className = objects.first().className.toUpper();
        if (!classes.contains(className)) {
            problems += name + u": no unit declares "_s + objects.first().className;
            continue;
        }
        const PascalClass &unitClass = classes.value(className);
        QMap<QString, QString> written;
        for (const FormObject &object : objects)
            written.insert(object.name.toUpper(), object.className.toUpper());
        // The comparison runs from field to object only: an object without a field is not
        // reported. A missing object yields an empty class here and shows as "none" in the
        // message.
        for (auto field = unitClass.fields.cbegin(); field != unitClass.fields.cend(); ++field) {
            if (written.value(field.key()) != field.value())
                problems += u"%1: field %2: %3 has no such object (%4)"_s.arg(name, field.key(), field.value(),
                                                                              written.value(field.key(), u"none"_s));
        }
        for (const FormObject &object : objects) {
            for (const QString &handler : object.events) {
                if (!unitClass.methods.contains(handler.toUpper()))
                    problems += u"%1: %2 names %3, no method of the class"_s.arg(name, object.name, handler);
            }
        }
    }
    return problems.join(u'\n');
}

QString prepareFormStatements(const QString &folder, db::Connection &connection)
{
    const QDir dir(folder);
    QStringList problems;
    for (const QString &name : dir.entryList({u"*.dfm"_s, u"*.DFM"_s}, QDir::Files, QDir::Name)) {
        QList<FormObject> objects;
        // The returned problems are dropped here, since checkDelphiFolder reports them; the
        // objects read up to then are still used.
        readFormFile(dir.filePath(name), &objects);
        for (const FormObject &object : objects) {
            for (const QString &property : {u"SelectSQL.Strings"_s, u"RefreshSQL.Strings"_s, u"InsertSQL.Strings"_s,
                                            u"ModifySQL.Strings"_s, u"DeleteSQL.Strings"_s, u"SQL.Strings"_s}) {
                if (!object.texts.contains(property))
                    continue;
                const QString sql = object.texts.value(property).join(u'\n');
                try {
                    // The parsed text replaces the named parameters such as :ID before the server
                    // sees the statement. An error is caught for each property, so one rejected
                    // statement does not hide the next.
                    db::PreparedStatement statement(connection.attachment(), connection.defaultTransaction().handle(),
                                                    db::parseParameters(sql).sql, connection.sqlDialect());
                } catch (const db::Error &error) {
                    problems += u"%1 %2 %3: %4\n  %5"_s.arg(name, object.name, property, error.message(), sql);
                }
            }
        }
    }
    // Comes after the loop, when each statement object has gone out of scope, and ends the
    // transaction they used.
    connection.defaultTransaction().rollback();
    return problems.join(u'\n');
}
