#pragma once

#include "TempDir.h"

#include "db/Connection.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Where a test database lives: the embedded engine in a temporary folder, or the Firebird server on
// loopback that the test script starts (PELMORA_TEST_FB_SERVER and friends).
enum class DbTarget { Embedded, Server };

QString targetName(DbTarget target);
void PrintTo(DbTarget target, std::ostream *out);

class TestDatabase
{
public:
    explicit TestDatabase(DbTarget target = DbTarget::Embedded, int dialect = 3);
    ~TestDatabase();

    static bool serverAvailable();

    QString databaseName() const { return m_databaseName; }
    QStringList params() const;
    pelmora::db::Connection &connection() { return *m_connection; }

    // A further connection to the same database, as another user of it would have.
    std::unique_ptr<pelmora::db::Connection> newConnection() const;

    // Runs statements separated by ";" at line ends and commits them.
    void execute(const QString &script);

private:
    DbTarget m_target;
    int m_dialect;
    TempDir m_dir;
    QString m_databaseName;
    std::unique_ptr<pelmora::db::Connection> m_connection;
};
