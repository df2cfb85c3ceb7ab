#pragma once

#include <QString>

namespace pelmora::db {
class DirectStatement;
}

namespace pelmora::tools {

// Runs the text on the statement's transaction, started when needed, and commits it at once
// (commit-retaining). Firebird checks DDL when it commits: a refused statement is rolled back, so
// that it is not left pending to fail every later commit, and the server's error is thrown.
void runCommitted(db::DirectStatement &statement, const QString &sql);

} // namespace pelmora::tools
