/*
 * Gives window tests a real repository database, a config.ini that points at it, and the data
 * module and window built over both. SetUp makes only the folders and the repository; a test then
 * writes its configuration and builds the objects, in that order, because the configuration is to
 * be read as it stands at building time. Seeds and checks use short-lived connections of their
 * own, so a check sees committed data and not what the data module still holds in an open
 * transaction.
 */
#include "WindowFixture.h"

#include "db/DirectStatement.h"
#include "repository/RepositorySchema.h"

#include <QDir>
#include <QFile>

#include <functional>

using namespace pelmora;

namespace {

QString subfolder(const TempDir &dir, const QString &name)
{
    return name.isEmpty() ? dir.path() : dir.file(name);
}

// The repository as SYSDBA, through a connection of the caller's own.
void attach(db::Connection &connection, const QString &repository)
{
    connection.setDatabaseName(repository);
    connection.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")});
}

// Runs the query through a connection of its own and hands each row to the reader,
// which says whether it wants the next.
void readCommitted(const QString &repository, const QString &sql,
                   const std::function<bool(db::DirectStatement &)> &readRow)
{
    db::Connection connection;
    attach(connection, repository);
    db::DirectStatement query(connection);
    query.setSql(sql);
    query.execQuery();
    // The reader's answer is tested before next(), so no further row is fetched once it has
    // declined one.
    bool more = true;
    while (more && query.next())
        more = readRow(query);
    query.close();
    connection.close();
}

} // namespace

// The folders are computed from dir, which the class declares before them and which therefore
// already exists here.
WindowFixture::WindowFixture(const QString &executableFolder, const QString &workingFolder)
    : folders {subfolder(dir, executableFolder), subfolder(dir, workingFolder),
               dir.file(QStringLiteral("config/secret.key"))}
{
}

void WindowFixture::SetUp()
{
    QDir().mkpath(folders.executable);
    QDir().mkpath(folders.working);
    repository::createRepository(repositoryPath());
}

void WindowFixture::TearDown()
{
    // The window was built on a reference to the data module, so it goes first.
    asp.reset();
    dados.reset();
    // These two are globals, and a value left in them would reach the next test in the same
    // process.
    repository::IPLocal.clear();
    repository::VersaoSistema.clear();
}

void WindowFixture::writeConfig(const QString &extraLines, const QString &repository)
{
    QFile config(QDir(folders.executable).filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Both values go in through one arg() call, so a %1 or %2 inside the repository path is not
    // itself replaced by the second value.
    config.write(QStringLiteral("[main]\r\nusuario=SYSDBA\r\nsenha=\r\nprojeto=%1\r\n%2")
                     .arg(repository.isEmpty() ? repositoryPath() : repository, extraLines)
                     .toUtf8());
}

designer::FirebirdAsp &WindowFixture::create()
{
    // Assigning dados below destroys any earlier module, so the window that refers to it must be
    // gone by then.
    asp.reset();
    dados = std::make_unique<repository::Dados>(ui, folders.executable);
    asp = std::make_unique<designer::FirebirdAsp>(*dados, ui, folders);
    return *asp;
}

void WindowFixture::start(const QString &configLines)
{
    // A failed assertion leaves only writeConfig; the wrapper makes start return too, before
    // anything is built on a missing file.
    ASSERT_NO_FATAL_FAILURE(writeConfig(configLines));
    create();
    repository::IPLocal = QStringLiteral("10.0.0.9");
    repository::VersaoSistema = QStringLiteral("Morvesk-1.4");
}

void WindowFixture::seed(const QString &script)
{
    db::Connection connection;
    attach(connection, repositoryPath());
    repository::runSqlScript(connection, script);
    connection.close();
}

QVariant WindowFixture::committed(const QString &sql)
{
    QVariant value;
    readCommitted(repositoryPath(), sql, [&](db::DirectStatement &query) {
        // Returning false stops after the first row; with no row at all the value stays an invalid
        // QVariant.
        value = query.value(0);
        return false;
    });
    return value;
}

QList<QMap<QString, QString>> WindowFixture::committedRows(const QString &sql)
{
    QList<QMap<QString, QString>> rows;
    readCommitted(repositoryPath(), sql, [&](db::DirectStatement &query) {
        QMap<QString, QString> row;
        for (int i = 0; i < query.columnCount(); ++i)
            row.insert(query.columnName(i), query.value(i).toString());
        rows.append(row);
        return true;
    });
    return rows;
}
