/*
 * Runs SQL text with no parameters, on a prepared statement borrowed from the connection's cache.
 * prepare() takes one when none is held, and setSql() and the destructor hand it back. execQuery()
 * either opens a cursor for next() to read or puts the single output row straight into m_row,
 * where value() finds it.
 */
#include "DirectStatement.h"

#include "Error.h"

namespace pelmora::db {

DirectStatement::DirectStatement(Connection &connection, Transaction *transaction)
    : m_connection(&connection)
    , m_transaction(transaction ? transaction : &connection.defaultTransaction())
{
    // The transaction is used up to the destructor, so it must outlive this object.
    m_transaction->addClient(this);
}

DirectStatement::~DirectStatement()
{
    m_connection->statementCache().keep(*m_transaction, std::move(m_statement));
    m_transaction->removeClient(this);
}

void DirectStatement::setSql(const QString &sql)
{
    // prepare() takes a statement only when none is held, so the one for the old text has to go
    // before m_sql changes.
    close();
    m_connection->statementCache().keep(*m_transaction, std::move(m_statement));
    m_sql = sql;
}

void DirectStatement::prepare()
{
    if (m_sql.trimmed().isEmpty())
        throw Error(QStringLiteral("Comando SQL vazio"));
    // A statement that is no longer current is destroyed, not handed back, and a new one is taken
    // for the same text.
    if (m_statement && !StatementCache::isCurrent(*m_statement))
        m_statement.reset();
    if (!m_statement)
        m_statement = m_connection->statementCache().take(*m_transaction, m_sql);
}

bool DirectStatement::isSelect()
{
    prepare();
    return m_statement->isSelect();
}

void DirectStatement::execQuery()
{
    // The statement is kept between runs, so a cursor left open by the last one is closed first.
    close();
    prepare();
    auto *transaction = m_transaction->handle();
    if (m_statement->changesStructure())
        StatementCache::structureChanging();
    m_rowsAffected = 0;
    if (m_statement->isSelect()) {
        m_statement->openCursor(transaction, {});
        // Not yet known to be true: an empty result shows only when the first next() returns
        // false.
        m_eof = false;
    } else {
        m_row = m_statement->execute(transaction, {}, &m_rowsAffected);
        m_eof = !m_statement->hasOutput();
    }
}

bool DirectStatement::next()
{
    // m_row is left alone here, so the output row of a statement without a cursor can still be
    // read after next() returns false.
    if (!m_statement || !m_statement->cursorOpen()) {
        m_eof = true;
        return false;
    }
    if (!m_statement->fetch(m_row)) {
        m_eof = true;
        m_row.clear();
        return false;
    }
    return true;
}

void DirectStatement::close()
{
    if (m_statement)
        m_statement->closeCursor();
    m_row.clear();
    m_eof = true;
}

int DirectStatement::columnCount() const
{
    return m_statement ? static_cast<int>(m_statement->columns().size()) : 0;
}

const ColumnInfo &DirectStatement::column(int column) const
{
    if (column < 0 || column >= columnCount())
        throw Error(QStringLiteral("Coluna %1 fora dos limites").arg(column));
    return m_statement->columns()[static_cast<size_t>(column)];
}

QString DirectStatement::columnName(int column) const
{
    return this->column(column).name;
}

QVariant DirectStatement::value(int column) const
{
    // Called for its range check, which throws. A valid column with no row loaded gives a null
    // value instead.
    this->column(column);
    return column < m_row.size() ? m_row.at(column) : QVariant();
}

QVariant DirectStatement::value(const QString &name) const
{
    // When two columns share a name, the first one wins.
    for (int i = 0; i < columnCount(); ++i) {
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return value(i);
    }
    throw Error(QStringLiteral("Campo '%1' não encontrado").arg(name));
}

void DirectStatement::releaseHandles()
{
    close();
    m_statement.reset();
}

} // namespace pelmora::db
