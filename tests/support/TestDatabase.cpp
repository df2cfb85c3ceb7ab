/*
 * Creates a Firebird database per object, either in the object's own temporary folder or on the
 * server that environment variables name, and tries to drop it on destruction. Name and dialect
 * are settled first, because both the held connection and the further ones handed to tests are
 * built from them. Scripts run on the held connection and are committed as they go, so other
 * connections can see their effect.
 */
#include "TestDatabase.h"

#include "db/DirectStatement.h"
#include "db/Error.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QUuid>

using namespace pelmora::db;

QString targetName(DbTarget target)
{
    return target == DbTarget::Embedded ? QStringLiteral("Embedded") : QStringLiteral("Server");
}

void PrintTo(DbTarget target, std::ostream *out)
{
    *out << targetName(target).toStdString();
}

bool TestDatabase::serverAvailable()
{
    // Looks only at the two variables; it does not try to reach the server.
    return !qEnvironmentVariable("PELMORA_TEST_FB_SERVER").isEmpty()
        && !qEnvironmentVariable("PELMORA_TEST_FB_DIR").isEmpty();
}

TestDatabase::TestDatabase(DbTarget target, int dialect)
    : m_target(target)
    , m_dialect(dialect)
{
    // A fresh UUID per object keeps databases apart in the server's directory, which they share.
    const QString file = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".fdb");
    if (target == DbTarget::Server)
        m_databaseName = qEnvironmentVariable("PELMORA_TEST_FB_SERVER") + QLatin1Char(':')
                       + qEnvironmentVariable("PELMORA_TEST_FB_DIR") + QLatin1Char('/') + file;
    else
        m_databaseName = m_dir.file(file);
    m_connection = newConnection();
    m_connection->createDatabase();
}

TestDatabase::~TestDatabase()
{
    try {
        m_connection->dropDatabase();
    } catch (const Error &) {
        // a test that broke the attachment leaves the file to the temporary folder
    }
}

QStringList TestDatabase::params() const
{
    if (m_target == DbTarget::Server) {
        const QString user = qEnvironmentVariable("PELMORA_TEST_FB_USER", QStringLiteral("SYSDBA"));
        return {QStringLiteral("user_name=") + user,
                QStringLiteral("password=") + qEnvironmentVariable("PELMORA_TEST_FB_PASSWORD")};
    }
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")};
}

std::unique_ptr<Connection> TestDatabase::newConnection() const
{
    auto connection = std::make_unique<Connection>();
    connection->setDatabaseName(m_databaseName);
    connection->setParams(params());
    connection->setSqlDialect(m_dialect);
    return connection;
}

void TestDatabase::execute(const QString &script)
{
    // A semicolon counts only when nothing but white space stands between it and the line end, so
    // one inside a line, as in a trigger body, does not split the statement.
    static const QRegularExpression separator(QStringLiteral(";\\s*(\\n|$)"));
    for (const QString &statement : script.split(separator, Qt::SkipEmptyParts)) {
        if (statement.trimmed().isEmpty())
            continue;
        DirectStatement direct(*m_connection);
        direct.setSql(statement);
        direct.execQuery();
        // Firebird makes DDL usable by later statements once it is committed, so a table created
        // by one statement can be filled by the next.
        m_connection->defaultTransaction().commitRetaining();
    }
}
