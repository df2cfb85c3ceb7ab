/*
 * Reads, writes and checks the files of a test site, and replays on Firebird the statements a page
 * ran under the shim. Text goes to and from disk as Latin-1, so ansiText gives back what writeFile
 * stored as long as its characters fit that set. recordedStatements groups log lines into
 * statements with their values, and runRecordedStatements hands them to the server and returns its
 * complaints, an empty string meaning success.
 */
#include "asp_files.h"

#include "generation_fixture.h"

#include "db/DirectStatement.h"
#include "db/Error.h"
#include "db/PreparedStatement.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace pelmora;
using namespace Qt::StringLiterals;

QString ansiText(const QString &path)
{
    return QString::fromLatin1(fileBytes(path));
}

void writeFile(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toLatin1());
}

QString checked(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that cannot be started ends here too, since waitForFinished returns false for it,
    // so a missing checker is reported instead of passing.
    if (!process.waitForFinished(30000))
        return program + u" did not finish"_s;
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAll());
}

QString windowsPath(const QString &path)
{
    return u"Z:"_s + QString(path).replace(u'/', u'\\');
}

void copySiteFramework(const QString &site)
{
    const QDir framework(QStringLiteral(PELMORA_ASP_SITE_DIR));
    QDirIterator it(framework.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = site + u'/' + framework.relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite, so a file left by an earlier copy goes first.
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
}

QList<RecordedStatement> recordedStatements(const QStringList &log)
{
    QList<RecordedStatement> statements;
    for (const QString &line : log) {
        // A BIND: or NULL: line belongs to the last SQL: line above it; one that comes before any
        // statement is dropped.
        if (line.startsWith(u"SQL:"_s))
            statements.append({line.mid(4), {}});
        else if (line.startsWith(u"BIND:"_s) && !statements.isEmpty())
            statements.last().values << line.mid(5);
        else if (line == u"NULL:"_s && !statements.isEmpty())
            statements.last().values << QVariant();
    }
    return statements;
}

QString runRecordedStatements(const QList<RecordedStatement> &statements, db::Connection &connection)
{
    if (statements.isEmpty())
        return u"no statement"_s;
    QStringList problems;
    db::Transaction &transaction = connection.defaultTransaction();
    for (const RecordedStatement &statement : statements) {
        try {
            // With ID = ? the server gets ID = CAST(? AS VARCHAR(1000)), so the parameter is text
            // and Firebird converts it to the column's type.
            const QString asText = QString(statement.sql).replace(u"?"_s, u"CAST(? AS VARCHAR(1000))"_s);
            db::PreparedStatement prepared(connection.attachment(), transaction.handle(), asText,
                                           connection.sqlDialect());
            const db::RowValues values(statement.values.begin(), statement.values.end());
            if (prepared.isSelect()) {
                prepared.openCursor(transaction.handle(), values);
                db::RowValues row;
                prepared.fetch(row);
                prepared.closeCursor();
            } else {
                prepared.execute(transaction.handle(), values);
            }
        } catch (const db::Error &error) {
            // A failure is noted and the loop goes on, so later statements still run and the
            // commit below keeps what succeeded.
            problems << error.message() + u"\n  "_s + statement.sql;
        }
    }
    transaction.commit();
    return problems.join(u'\n');
}

QString preparingSays(db::Connection &connection, const QString &sql)
{
    db::DirectStatement statement(connection);
    statement.setSql(sql);
    try {
        // The answer is dropped: the call matters for the db::Error it raises when the server
        // refuses the text.
        statement.isSelect();
        return {};
    } catch (const db::Error &error) {
        return error.message();
    }
}
