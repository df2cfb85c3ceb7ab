#pragma once

#include <QString>

#include <cstddef>
#include <list>
#include <memory>

namespace pelmora::db {

class Connection;
class PreparedStatement;
class Transaction;

// The prepared statements of one attachment that nobody runs at the moment, kept by transaction and
// text, so that a dataset reopened with a text it had before, or a lookup run again, is not prepared
// again: its parameters are bound afresh on every run. A statement is held by one runner at a time;
// the cache keeps only those handed back, at most `capacity` of them, and lets the one unused longest
// go first.
//
// A kept statement keeps its tables in use (the server refuses to drop them) and describes them as
// they were when it was prepared, so the kept statements of a transaction go when it ends, those of
// the attachment when it closes, and every one in the process when a statement that changes a
// database's structure is about to run. A statement a runner still holds then is out of date, and
// the runner takes a new one before its next run.
class StatementCache
{
public:
    // With a capacity that holds the lookups a page build repeats.
    explicit StatementCache(Connection &connection);
    StatementCache(Connection &connection, std::size_t capacity);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A statement of `sql` prepared for `transaction`: the one kept for the same text when there is
    // one, else a newly prepared one.
    std::unique_ptr<PreparedStatement> take(Transaction &transaction, const QString &sql);
    // Takes back a statement that its runner is done with. Out-of-date statements and those that
    // change the structure are freed at once.
    void keep(Transaction &transaction, std::unique_ptr<PreparedStatement> statement);

    // Frees the kept statements of one transaction, or all of them.
    void release(const Transaction &transaction);
    void clear();

    std::size_t size() const { return m_entries.size(); }
    std::size_t capacity() const { return m_capacity; }
    // How many statements this cache has prepared since it was made.
    quint64 preparedCount() const { return m_prepared; }

    // Whether a statement from take() describes the structure as it is: no statement that changes
    // a structure has run in this process since it was prepared.
    static bool isCurrent(const PreparedStatement &statement);
    // Called before a statement that changes a database's structure runs.
    static void structureChanging();
    // A number that changes whenever structureChanging() is called: what was learnt of a structure
    // under one number holds while it stays.
    static quint64 structureGeneration();

private:
    struct Entry
    {
        const Transaction *transaction;
        std::unique_ptr<PreparedStatement> statement;
    };

    Connection &m_connection;
    std::size_t m_capacity;
    std::list<Entry> m_entries; // most recently kept first
    quint64 m_prepared = 0;
};

} // namespace pelmora::db
