#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {
class Connection;
}

namespace pelmora::repository {

// One statement of an SQL script, with the line of the script it starts on (from 1).
struct ScriptStatement
{
    QString text;
    int line = 0;

    bool operator==(const ScriptStatement &other) const = default;
};

// Splits a script written for isql into statements. Statements end with the current terminator
// (";" at first); "SET TERM <new>" changes it. Comments ("--" to the end of the line, "/* ... */")
// and blank lines are dropped; quoted texts and quoted names are kept as written.
QList<ScriptStatement> splitSqlScript(const QString &script);

// The script that builds the project repository, and the one that builds the application
// database's MENU table.
QString repositoryScript();
QString applicationMenuScript();

// Runs every statement of the script on the connection's default transaction. Each statement is
// committed before the next one runs, so that later statements see the tables and triggers the
// earlier ones made. A failure throws db::Error carrying the server's text, the line and the
// statement that failed.
void runSqlScript(db::Connection &connection, const QString &script);

// Creates a new database file at databasePath (embedded engine, dialect 3, UTF8) and builds it with
// the script. When any statement fails the new file is dropped again and the error is thrown.
void createDatabaseFromScript(const QString &databasePath, const QString &script);

// Brings a repository made by an older script up to the present one: text columns that this
// script made wider are widened (the project's passwords). Each change is committed at once.
void upgradeRepository(db::Connection &connection);

// A new project repository at databasePath.
void createRepository(const QString &databasePath);
// A new database at databasePath that holds the application's MENU table.
void createApplicationMenuDatabase(const QString &databasePath);

} // namespace pelmora::repository
