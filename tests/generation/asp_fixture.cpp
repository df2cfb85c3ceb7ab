/*
 * Places a site where pages run under Wine can find it and replays a shim's log on Firebird.
 * runRecordedStatements first gathers each SQL: line with the BIND: and NULL: values that follow
 * it, then runs the statements in the default transaction and rolls it back, so the replay leaves
 * no change behind.
 */
#include "asp_fixture.h"

#include "db/Error.h"
#include "db/PreparedStatement.h"
#include "generation/asp/ArquivosSuporte.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace pelmora;
using namespace Qt::StringLiterals;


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
        // QFile::copy fails when the target exists, so a stub from an earlier copy is removed
        // first.
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
}

QString runRecordedStatements(const QStringList &log, db::Connection &connection)
{
    QStringList problems;
    QList<std::pair<QString, db::RowValues>> statements;
    for (const QString &line : log) {
        if (line.startsWith(u"SQL:"_s))
            statements.append({line.mid(4), {}});
        else if (line.startsWith(u"BIND:"_s) && !statements.isEmpty())
            statements.last().second.append(line.mid(5));
        else if (line == u"NULL:"_s && !statements.isEmpty())
            statements.last().second.append(QVariant());
    }
    if (statements.isEmpty())
        return u"no statement"_s;
    for (const auto &[sql, values] : statements) {
        try {
            db::PreparedStatement prepared(connection.attachment(), connection.defaultTransaction().handle(), sql,
                                           connection.sqlDialect());
            prepared.openCursor(connection.defaultTransaction().handle(), values);
            db::RowValues row;
            // One row is enough: fetching it makes the server evaluate the query with its bound
            // values.
            prepared.fetch(row);
            prepared.closeCursor();
        } catch (const db::Error &error) {
            // A single arg call puts in both texts, so a %1 inside the message or the SQL stays as
            // it is.
            problems += u"%1\n  %2"_s.arg(error.message(), sql);
        }
    }
    connection.defaultTransaction().rollback();
    return problems.join(u'\n');
}
