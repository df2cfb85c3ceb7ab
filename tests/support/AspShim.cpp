/*
 * Turns a classic ASP page and its includes into one VBScript program and has Wine's cscript
 * compile or run it. Page text and code blocks are gathered in page order as program lines, put
 * behind the stubs read from disk, and checked for names declared twice before the engine is
 * started. The syntax check and the real run share one routine that writes a temporary script and
 * retries a failed start. The check quits before the page's own code; the run puts the request
 * setup at a placeholder line and reads its results from files the program leaves. File text is
 * held as Latin-1, so a byte maps to one character and back.
 */
#include "support/AspShim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace aspshim {

namespace {

const QString CompiledMarker = QStringLiteral("ASP-SHIM-COMPILED");

// An unset variable gives an empty string, which available() takes as "no prefix".
QString wineprefix()
{
    return qEnvironmentVariable("PELMORA_TEST_WINEPREFIX");
}

// The file of that name in the folder, whatever the letter case of the stored name.
QString findFile(const QString &folder, const QString &relative)
{
    // Walks down level by level, because a case-sensitive file system would not find Inc\Top.ASP
    // when inc/top.asp is stored. The result carries the stored names. A level that is not listed
    // gives an empty string, and so does "..", which the listing leaves out; an empty relative
    // path gives the folder itself.
    QString path = folder;
    for (const QString &level : QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        const QDir dir(path);
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const QString &e) { return e.compare(level, Qt::CaseInsensitive) == 0; });
        if (found == entries.end())
            return {};
        path = dir.filePath(*found);
    }
    return path;
}

// Quotes are doubled first, because the joins put in afterwards hold quotes of their own that must
// stay single. CRLF is reduced to LF before a lone CR is, or one line end would count as two. So
// a"b, a line end and c come out as "a""b" & vbCrLf & "c", all on one program line.
QString vbLiteral(const QString &text)
{
    QString body = text;
    body.replace(u'"', QStringLiteral("\"\""));
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    body.replace(QStringLiteral("\n"), QStringLiteral("\" & vbCrLf & \""));
    return u'"' + body + u'"';
}

// Gathers the program lines of one page, its includes among them. One object serves one page: the
// included set, the lines and the error are not reset between calls.
class Translator
{
public:
    explicit Translator(QString site)
        : m_site(std::move(site))
    {
    }

    // Reads the file piece by piece: text up to the next block goes to addText, the block itself
    // to m_code, so the program keeps the page's order. addText calls back here for an include,
    // which puts the included lines at the very place of the include. After false, error() tells
    // why.
    bool add(const QString &path)
    {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (m_included.contains(canonical))
            return fail(QStringLiteral("%1 incluído duas vezes").arg(QFileInfo(path).fileName()));
        // Noted before the file is read, so a file that includes itself, directly or through
        // another, ends in the error above and not in endless recursion.
        m_included.insert(canonical);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1 não abre").arg(path));
        const QString text = QString::fromLatin1(file.readAll());
        qsizetype at = 0;
        while (at < text.size()) {
            const qsizetype open = text.indexOf(QStringLiteral("<%"), at);
            // Without a further block `open` is -1, and a length of -1 makes mid() take the whole
            // rest of the file.
            const QString literal = text.mid(at, open < 0 ? -1 : open - at);
            if (literal.contains(QStringLiteral("%>")))
                return fail(QStringLiteral("%> sem <% em %1").arg(QFileInfo(path).fileName()));
            if (!addText(literal, QFileInfo(path).absolutePath()))
                return false;
            if (open < 0)
                break;
            const qsizetype close = text.indexOf(QStringLiteral("%>"), open + 2);
            if (close < 0)
                return fail(QStringLiteral("<% sem %> em %1").arg(QFileInfo(path).fileName()));
            QString code = text.mid(open + 2, close - open - 2);
            if (code.contains(QStringLiteral("<%")))
                return fail(QStringLiteral("<% dentro de <% em %1").arg(QFileInfo(path).fileName()));
            if (code.startsWith(u'@')) {
                // the page's language directive
            } else if (code.startsWith(u'=')) {
                // A block holding "= total" becomes Response.Write (total).
                m_code += QStringLiteral("Response.Write (%1)").arg(code.mid(1).trimmed());
            } else {
                static const QRegularExpression optionExplicit(QStringLiteral("^\\s*Option\\s+Explicit\\s*$"),
                                                               QRegularExpression::CaseInsensitiveOption
                                                                   | QRegularExpression::MultilineOption);
                // VBScript takes this line only ahead of the other statements, and the stubs come
                // before the page's code. So it is taken out here, and translate() puts it back at
                // the top.
                if (code.contains(optionExplicit)) {
                    m_optionExplicit = true;
                    code.remove(optionExplicit);
                }
                // The engine takes no keyword as a member name: the stub's Response.End is EndResponse.
                static const QRegularExpression responseEnd(QStringLiteral("\\bResponse\\.End\\b"),
                                                            QRegularExpression::CaseInsensitiveOption);
                code.replace(responseEnd, QStringLiteral("Response.EndResponse"));
                // Nor does it have AscW, which the stubs give.
                static const QRegularExpression ascW(QStringLiteral("\\bAscW\\s*\\("),
                                                     QRegularExpression::CaseInsensitiveOption);
                code.replace(ascW, QStringLiteral("ShimAscW("));
                // One entry for each line, since duplicateDeclaration matches its patterns against
                // single lines.
                m_code += code.split(QRegularExpression(QStringLiteral("\r?\n")));
            }
            at = close + 2;
        }
        return true;
    }

    // Keeps the first reason and returns false, so a caller can report and leave in one statement.
    bool fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
        return false;
    }

    QString error() const { return m_error; }
    bool optionExplicit() const { return m_optionExplicit; }
    const QStringList &code() const { return m_code; }

private:
    bool addText(const QString &literal, const QString &folder)
    {
        static const QRegularExpression include(
            QStringLiteral("<!--\\s*#include\\s+(file|virtual)\\s*=\\s*\"([^\"]*)\"\\s*-->"),
            QRegularExpression::CaseInsensitiveOption);
        // The text ahead of an include is written before the include is read, and `at` then moves
        // past it, which keeps the output in page order. A failed inner add() has already set the
        // error, so only false is passed on.
        qsizetype at = 0;
        auto match = include.globalMatch(literal);
        while (match.hasNext()) {
            const auto found = match.next();
            writeText(literal.mid(at, found.capturedStart() - at));
            const bool virtualPath = found.captured(1).compare(QStringLiteral("virtual"), Qt::CaseInsensitive) == 0;
            const QString path = findFile(virtualPath ? m_site : folder, found.captured(2));
            if (path.isEmpty())
                return fail(QStringLiteral("inclusão que falta: %1").arg(found.captured(2)));
            if (!add(path))
                return false;
            at = found.capturedEnd();
        }
        writeText(literal.mid(at));
        return true;
    }

    void writeText(const QString &text)
    {
        if (!text.isEmpty())
            m_code += QStringLiteral("Response.Write %1").arg(vbLiteral(text));
    }

    QString m_site;
    QSet<QString> m_included;
    QStringList m_code;
    QString m_error;
    bool m_optionExplicit = false;
};

// A line without its comment; strings are kept.
QString withoutComment(const QString &line)
{
    // A doubled quote flips the flag twice, so the string goes on: in x = "a""'b" ' note the first
    // apostrophe is kept and the second one ends the line.
    bool inString = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            inString = !inString;
        else if (line[i] == u'\'' && !inString)
            return line.left(i);
    }
    return line;
}

// The names a line declares at the program's top level, and how it changes the nesting of
// procedures and classes.
QString duplicateDeclaration(const QStringList &code)
{
    // Returns the first name declared a second time at the top level, or an empty string. `depth`
    // counts the procedures and classes open around the line, so the code must come in program
    // order, one line an entry. Names are compared in lower case, since VBScript does not tell
    // letter cases apart.
    static const QRegularExpression opens(
        QStringLiteral("^\\s*(?:(?:public|private)\\s+)?(?:default\\s+)?(function|sub|class|property\\s+(?:get|let|set))\\s+(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closes(QStringLiteral("^\\s*end\\s+(function|sub|class|property)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression declares(QStringLiteral("^\\s*(dim|const|public|private)\\s+(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    QSet<QString> names;
    int depth = 0;
    const auto note = [&names](const QString &name) {
        const QString key = name.toLower();
        if (names.contains(key))
            return false;
        names.insert(key);
        return true;
    };
    for (const QString &raw : code) {
        const QString line = withoutComment(raw);
        if (closes.match(line).hasMatch()) {
            --depth;
            continue;
        }
        if (const auto open = opens.match(line); open.hasMatch()) {
            // Only names at depth 0 are noted. Members of a class stand deeper, so its Property
            // Get and Property Let of one name do not clash.
            if (depth == 0 && !note(open.captured(2)))
                return open.captured(2);
            ++depth;
            continue;
        }
        if (depth != 0)
            continue;
        if (const auto declared = declares.match(line); declared.hasMatch()) {
            QString list = declared.captured(2);
            if (declared.captured(1).compare(QStringLiteral("const"), Qt::CaseInsensitive) == 0)
                list = list.section(u'=', 0, 0);
            list = list.section(u':', 0, 0);
            // Commas inside parentheses are array bounds, not separators, and the bounds are
            // dropped: "a(2, 3), b" gives the items a and b.
            int parens = 0;
            QString current;
            QStringList items;
            for (QChar ch : list) {
                if (ch == u'(')
                    ++parens;
                else if (ch == u')')
                    --parens;
                else if (ch == u',' && parens == 0) {
                    items += current;
                    current.clear();
                    continue;
                }
                if (parens == 0 && ch != u')')
                    current += ch;
            }
            items += current;
            for (const QString &item : items) {
                const QString name = item.trimmed();
                if (!name.isEmpty() && !note(name))
                    return name;
            }
        }
    }
    return {};
}

QString stubs()
{
    // The path is a macro fixed when this is compiled, so the file must still be there when the
    // tests run.
    QFile file(QStringLiteral(PELMORA_ASP_SHIM_STUBS));
    file.open(QIODevice::ReadOnly);
    return QString::fromLatin1(file.readAll());
}

// `finished` tells only that cscript ended within the time limit, not that the script ran without
// an error.
struct Host
{
    QString output;
    bool finished = false;
};

// Wine maps Z: to the root of the Unix file system by default, so the absolute path /tmp/a gives
// "Z:\tmp\a", quotes included.
QString vbPath(const QString &path)
{
    return vbLiteral(QStringLiteral("Z:") + QString(path).replace(u'/', u'\\'));
}

// The engine compiles the whole program before it runs its first statement, which comes after
// an Option Explicit line.
QString withFirstStatement(QString program, const QString &statement)
{
    if (program.startsWith(QStringLiteral("Option Explicit")))
        program.insert(program.indexOf(u'\n') + 1, statement + QStringLiteral("\r\n"));
    else
        program.prepend(statement + QStringLiteral("\r\n"));
    return program;
}

// The temporary folder goes when this returns, so whatever a caller needs afterwards must be in
// Host or in files of the caller's own.
Host runScript(const QString &program)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.vbs"));
    const QString started = dir.filePath(QStringLiteral("started"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The file `started` is the sign that the program compiled and began. In a syntax check this
    // statement lands above the marker line put in earlier, and so runs before the marker's Quit.
    file.write(withFirstStatement(program, QStringLiteral("CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(%1).Close")
                                               .arg(vbPath(started)))
                   .toLatin1());
    file.close();
    QProcess cscript;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), wineprefix());
    // The parser's complaints come as the engine's fixme notes.
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all,fixme+vbscript"));
    cscript.setProcessEnvironment(environment);
    // Wine's notes go to standard error and the script's echo to standard output; the marker and
    // parser_error are both looked for in one text.
    cscript.setProcessChannelMode(QProcess::MergedChannels);
    // On a heavily loaded machine Wine now and then fails to start cscript at all, saying so or
    // not. A program that neither ran its first statement nor failed to compile has not run, so
    // starting it again changes nothing it would have done.
    Host host;
    for (int attempt = 0; attempt < 3; ++attempt) {
        cscript.start(QStringLiteral("wine"), {QStringLiteral("cscript"), QStringLiteral("//nologo"),
                                               QStringLiteral("Z:") + QString(path).replace(u'/', u'\\')});
        // Two minutes for each attempt.
        host.finished = cscript.waitForFinished(120000);
        host.output = QString::fromLatin1(cscript.readAll());
        if (QFile::exists(started) || host.output.contains(QStringLiteral("parser_error")))
            break;
    }
    return host;
}


} // namespace

bool available()
{
    return !wineprefix().isEmpty();
}

Translation translate(const QString &site, const QString &page)
{
    Translator translator(site);
    const QString path = findFile(site, page);
    if (path.isEmpty())
        return {{}, QStringLiteral("página que falta: %1").arg(page)};
    if (!translator.add(path))
        return {{}, translator.error()};
    // The order matters: Option Explicit must lead, the setup that run() puts at ShimSetupDone
    // calls the stubs above it, and the page's code needs that setup done.
    QStringList program;
    if (translator.optionExplicit())
        program += QStringLiteral("Option Explicit");
    program += stubs().split(QRegularExpression(QStringLiteral("\r?\n")));
    program += QStringLiteral("ShimSetupDone");
    program += translator.code();
    // The stubs are in the list too, so a page that declares a top-level name of theirs is
    // refused.
    if (const QString twice = duplicateDeclaration(program); !twice.isEmpty())
        return {{}, QStringLiteral("%1 declarado duas vezes").arg(twice)};
    return {program.join(QStringLiteral("\r\n")), {}};
}

QString compileErrors(const QString &site, const QString &page)
{
    QString program;
    if (page.endsWith(QStringLiteral(".vbs"), Qt::CaseInsensitive)) {
        // A .vbs file is taken as it stands, without stubs. A name not found gives an empty path,
        // which does not open, and so the same message.
        QFile file(findFile(site, page));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("página que falta: %1").arg(page);
        program = QString::fromLatin1(file.readAll());
    } else {
        const Translation translation = translate(site, page);
        if (!translation.error.isEmpty())
            return translation.error;
        program = translation.script;
    }
    // Echoing the marker ends the program: it is seen only once the whole program has compiled.
    const QString marker = QStringLiteral("WScript.Echo \"%1\" : WScript.Quit 0").arg(CompiledMarker);
    const Host host = runScript(withFirstStatement(program, marker));
    if (host.finished && host.output.contains(CompiledMarker))
        return {};
    // Keeps what follows parser_error on a line, up to 300 characters. Without such a line the raw
    // output is the reason, as when Wine did not start.
    QStringList reasons;
    for (const QString &line : host.output.split(u'\n'))
        if (line.contains(QStringLiteral("parser_error")))
            reasons += line.section(QStringLiteral("parser_error"), 1).left(300).trimmed();
    return QStringLiteral("%1 não compila: %2").arg(page, reasons.isEmpty() ? host.output.trimmed() : reasons.join(u'\n'));
}

// Translates the page, frames its code with ShimOpen and ShimFinish, runs it and reads back the
// two files. The folder must live until both are read. When the run fails, whatever the files hold
// is still returned beside the error.
Run run(const QString &site, const QString &page, const QString &setup)
{
    Translation translation = translate(site, page);
    if (!translation.error.isEmpty())
        return {{}, {}, translation.error};
    QTemporaryDir dir;
    const QString response = dir.filePath(QStringLiteral("response.txt"));
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    // All three values go into one arg() call, so a "%1" inside `setup` is not taken for a
    // placeholder.
    const QString begin = QStringLiteral("ShimOpen %1, %2\r\n%3\r\n").arg(vbPath(response), vbPath(log), setup);
    // replace() acts on every occurrence in the script, stubs and page text included, so the
    // placeholder's name has to stay unique.
    translation.script.replace(QStringLiteral("ShimSetupDone"), begin);
    translation.script += QStringLiteral("\r\nShimFinish\r\n");
    const Host host = runScript(translation.script);
    Run result;
    QFile out(response);
    // A response file that is not there counts as a page that did not finish, even when cscript
    // itself ended in time.
    const bool finished = out.open(QIODevice::ReadOnly);
    result.response = QString::fromLatin1(out.readAll());
    QFile trace(log);
    if (trace.open(QIODevice::ReadOnly))
        result.log = QString::fromLatin1(trace.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!host.finished || !finished)
        result.error = QStringLiteral("a página não terminou: %1").arg(host.output.trimmed());
    return result;
}

} // namespace aspshim
