/*
 * Owns one prepared statement in exact mode and runs it repeatedly with different inputs. open()
 * and execute() go through prepared(), which builds the statement again after releaseHandles() has
 * dropped it. The connection and the transaction are held by reference and must outlive the
 * object.
 */
#include "ExactStatement.h"

#include "Error.h"

namespace pelmora::db {

ExactStatement::ExactStatement(Connection &connection, Transaction &transaction, const QString &sql)
    : m_connection(connection)
    , m_transaction(transaction)
    , m_sql(sql)
{
    m_transaction.addClient(this);
    // Preparing here makes columns() usable before the first open().
    prepared();
}

ExactStatement::~ExactStatement()
{
    m_transaction.removeClient(this);
}

PreparedStatement &ExactStatement::prepared()
{
    if (!m_statement) {
        if (m_sql.trimmed().isEmpty())
            throw Error(QStringLiteral("Comando SQL vazio"));
        m_statement = std::make_unique<PreparedStatement>(m_connection.attachment(), m_transaction.handle(), m_sql,
                                                          m_connection.sqlDialect());
        // Exact mode belongs to the statement object, so each newly built one needs it set again.
        m_statement->setExact(true);
    }
    return *m_statement;
}

const std::vector<ColumnInfo> &ExactStatement::columns() const
{
    static const std::vector<ColumnInfo> none;
    return m_statement ? m_statement->columns() : none;
}

void ExactStatement::open(const RowValues &inputs)
{
    prepared().openCursor(m_transaction.handle(), inputs);
}

bool ExactStatement::next(RowValues &row)
{
    // Does not prepare again after releaseHandles(): a new statement would have no cursor, so
    // open() has to come first.
    return m_statement && m_statement->fetch(row);
}

void ExactStatement::close()
{
    if (m_statement)
        m_statement->closeCursor();
}

quint64 ExactStatement::execute(const RowValues &inputs)
{
    quint64 changed = 0;
    prepared().execute(m_transaction.handle(), inputs, &changed);
    return changed;
}

void ExactStatement::releaseHandles()
{
    close();
    // m_sql stays, which is what lets prepared() rebuild the statement.
    m_statement.reset();
}

} // namespace pelmora::db
