#pragma once

#include "StatementCache.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace pelmora::db {

class Connection;

// Something that works on a connection and a transaction (a dataset, a direct statement) and must
// let go of its server handles when they end.
class ConnectionClient
{
public:
    virtual ~ConnectionClient() = default;
    // The transaction ends (commit, rollback) or the connection closes: close cursors, drop handles.
    virtual void releaseHandles() = 0;
};

// A read-committed, record-version, nowait transaction, started on first use. Commit-retaining is the
// normal way to make work durable; it keeps every cursor open.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Connection &connection() const { return *m_connection; }
    bool inTransaction() const { return m_handle != nullptr; }

    void start();
    void commitRetaining();
    void rollbackRetaining();
    // A hard end closes the datasets and statements that run on this transaction, as the platform did.
    void commit();
    void rollback();

    // The server handle; starts the transaction (and opens the connection) when needed.
    Firebird::ITransaction *handle();

    void addClient(ConnectionClient *client);
    void removeClient(ConnectionClient *client);

private:
    friend class Connection;
    void end(bool commit);
    // Drops the server handle of a transaction whose end failed with its connection.
    void abandon();

    Connection *m_connection;
    Firebird::ITransaction *m_handle = nullptr;
    std::vector<ConnectionClient *> m_clients;
};

// A connection to a Firebird database. A plain path opens the embedded engine; "host:path" or
// "host/port:path" goes to a server. Parameters are lines "name=value" ("user_name=", "password=").
// The connection opens on first use.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);

    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &lines);
    // Replaces one parameter line; lines missing before it are added empty.
    void setParam(int line, const QString &text);
    QString paramValue(const QString &name) const;

    int sqlDialect() const { return m_dialect; }
    void setSqlDialect(int dialect);

    QString characterSet() const { return m_characterSet; }
    void setCharacterSet(const QString &name);

    bool isConnected() const { return m_attachment != nullptr; }
    void open();
    // Closes every dataset and statement of the connection, commits what is pending and detaches.
    void close();
    // Creates the database named by databaseName with the connection's parameters and stays attached.
    void createDatabase(int pageSize = 8192);
    // Drops the database (tests and failed set-ups).
    void dropDatabase();

    Transaction &defaultTransaction() { return *m_defaultTransaction; }

    // The prepared statements of the attachment that its datasets and statements may run again.
    StatementCache &statementCache() { return m_statementCache; }

    // The server handle; opens the connection when needed.
    Firebird::IAttachment *attachment();

    // Names of the user tables (no system tables, no views), trimmed, in the server's order.
    QStringList tableNames();

private:
    friend class Transaction;
    QByteArray buildDpb(bool forCreate, int pageSize) const;

    QString m_databaseName;
    QStringList m_params;
    int m_dialect = 3;
    QString m_characterSet = QStringLiteral("UTF8");
    Firebird::IAttachment *m_attachment = nullptr;
    std::vector<Transaction *> m_transactions;
    StatementCache m_statementCache {*this};
    std::unique_ptr<Transaction> m_defaultTransaction;
};

} // namespace pelmora::db
