/*
 * Lends prepared statements out by transaction, text and dialect, and takes them back for the next
 * run. take() moves a statement out of the list, so two runners cannot share one, and keep() puts
 * it at the front, from where newer ones push it towards removal. A process-wide structure number
 * is stamped on each statement at preparation; structureChanging() raises it and empties the live
 * caches of all connections.
 */
#include "StatementCache.h"

#include "Connection.h"
#include "Error.h"
#include "PreparedStatement.h"
#include "ReusedReads.h"

#include <algorithm>
#include <vector>

namespace pelmora::db {

namespace {

// Bumped before every statement that changes a structure; a statement carries the value of its
// preparation.
quint64 currentStructure = 1;

constexpr std::size_t DefaultCapacity = 32;

std::vector<StatementCache *> &liveCaches()
{
    static std::vector<StatementCache *> caches;
    return caches;
}

} // namespace

StatementCache::StatementCache(Connection &connection)
    : StatementCache(connection, DefaultCapacity)
{
}

StatementCache::StatementCache(Connection &connection, std::size_t capacity)
    : m_connection(connection)
    , m_capacity(capacity)
{
    // Registration lets structureChanging() reach this cache; the destructor must undo it, or the
    // list would hold a dangling pointer.
    liveCaches().push_back(this);
}

StatementCache::~StatementCache()
{
    auto &caches = liveCaches();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
}

std::unique_ptr<PreparedStatement> StatementCache::take(Transaction &transaction, const QString &sql)
{
    const int dialect = m_connection.sqlDialect();
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) {
        return entry.transaction == &transaction && entry.statement->dialect() == dialect && entry.statement->sql() == sql;
    });
    if (found != m_entries.end()) {
        std::unique_ptr<PreparedStatement> statement = std::move(found->statement);
        m_entries.erase(found);
        return statement;
    }
    auto statement = std::make_unique<PreparedStatement>(m_connection.attachment(), transaction.handle(), sql, dialect);
    // The stamp is set once, here, so a statement lent out again still carries the number of its
    // preparation.
    statement->m_generation = currentStructure;
    ++m_prepared;
    return statement;
}

void StatementCache::keep(Transaction &transaction, std::unique_ptr<PreparedStatement> statement)
{
    // Returning here frees the statement, as the parameter owns it.
    if (!statement || m_capacity == 0 || !isCurrent(*statement) || statement->changesStructure())
        return;
    try {
        statement->closeCursor();
    } catch (const Error &) {
        return; // a statement whose cursor the server will not close is not run again
    }
    m_entries.push_front({&transaction, std::move(statement)});
    if (m_entries.size() > m_capacity)
        m_entries.pop_back();
}

void StatementCache::release(const Transaction &transaction)
{
    m_entries.remove_if([&transaction](const Entry &entry) { return entry.transaction == &transaction; });
}

void StatementCache::clear()
{
    m_entries.clear();
}

bool StatementCache::isCurrent(const PreparedStatement &statement)
{
    return statement.m_generation == currentStructure;
}

quint64 StatementCache::structureGeneration()
{
    return currentStructure;
}

void StatementCache::structureChanging()
{
    // Raising the number first outdates the statements that runners hold, which clearing the
    // caches cannot reach; keep() will refuse them later.
    ++currentStructure;
    ReusedReads::written();
    for (StatementCache *cache : liveCaches())
        cache->clear();
}

} // namespace pelmora::db
