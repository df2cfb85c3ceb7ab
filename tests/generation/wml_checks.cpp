#include "wml_checks.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/PreparedStatement.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Runs the program on the deck: empty when it ended well, else what it said.
QString run(const QString &program, const QStringList &arguments, bool warningsCount)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return program + u" did not run"_s;
    const QString said = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return u"%1 (exit %2): %3"_s.arg(QFileInfo(program).fileName()).arg(process.exitCode()).arg(said.trimmed());
    if (!warningsCount)
        return QString();
    static const QRegularExpression kept(u"\\b(font|bgcolor|color)\\b"_s);
    QStringList warnings;
    for (const QString &line : said.split(u'\n'))
        if ((line.contains(u"WARNING"_s) || line.contains(u"ERROR"_s)) && !line.contains(kept))
            warnings += line.trimmed();
    return warnings.join(u'\n');
}

} // namespace

QString wmlProblems(const QString &path)
{
    QStringList problems;
    const QString lint = run(u"xmllint"_s, {u"--noout"_s, u"--nonet"_s, path}, false);
    if (!lint.isEmpty())
        problems += lint;
    const QString compiled =
        run(u"/usr/lib/kannel/test/wml_tester"_s, {u"-b"_s, u"-f"_s, u"/dev/null"_s, path}, true);
    if (!compiled.isEmpty())
        problems += compiled;
    return problems.join(u'\n');
}

QString markupOutsideBlocks(const QString &aspText)
{
    static const QRegularExpression printed(u"<%=.*?%>"_s, QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression block(u"<%.*?%>"_s, QRegularExpression::DotMatchesEverythingOption);
    return QString(aspText).replace(printed, u"1"_s).remove(block);
}

QString prepareStatements(const QStringList &statements, db::Connection &connection)
{
    QStringList problems;
    for (const QString &sql : statements) {
        try {
            db::PreparedStatement prepared(connection.attachment(), connection.defaultTransaction().handle(), sql,
                                           connection.sqlDialect());
        } catch (const db::Error &error) {
            problems += u"%1\n  %2"_s.arg(error.message(), sql);
        }
    }
    connection.defaultTransaction().rollback();
    if (statements.isEmpty())
        problems += u"no statement found"_s;
    return problems.join(u'\n');
}

QString prepareAspStatements(const QString &aspText, db::Connection &connection)
{
    static const QRegularExpression statement(u"^\\s*(?:sql|\\w+\\.CommandText) = \"((?:[^\"]|\"\")*)\"\\s*$"_s,
                                              QRegularExpression::MultilineOption
                                                  | QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    for (auto it = statement.globalMatch(aspText); it.hasNext();)
        statements += it.next().captured(1).replace(u"\"\""_s, u"\""_s);
    return prepareStatements(statements, connection);
}
