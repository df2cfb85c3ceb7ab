/*
 * Commit and rollback are both retaining, so the transaction stays active after either. A failure
 * in setSql or start reaches the caller without a rollback.
 */
#include "tools/CommittedStatement.h"

#include "db/DirectStatement.h"
#include "db/Error.h"

namespace pelmora::tools {

void runCommitted(db::DirectStatement &statement, const QString &sql)
{
    statement.setSql(sql);
    db::Transaction &transaction = statement.transaction();
    if (!transaction.inTransaction())
        transaction.start();
    try {
        statement.execQuery();
        transaction.commitRetaining();
    } catch (const db::Error &) {
        transaction.rollbackRetaining();
        throw;
    }
}

} // namespace pelmora::tools
