#pragma once

#include "Connection.h"
#include "ExactValue.h"
#include "PreparedStatement.h"

#include <QString>

#include <memory>

namespace pelmora::db {

// A statement prepared once and run many times with positional values ("?"), in exact mode: a select
// gives its rows, forward only, with the exact values of ExactValue.h, and an insert takes them back
// without loss. Used where rows move from one database to another.
class ExactStatement : public ConnectionClient
{
public:
    ExactStatement(Connection &connection, Transaction &transaction, const QString &sql);
    ~ExactStatement() override;
    ExactStatement(const ExactStatement &) = delete;
    ExactStatement &operator=(const ExactStatement &) = delete;

    const std::vector<ColumnInfo> &columns() const;

    // Opens the select's cursor; next() gives the rows in turn.
    void open(const RowValues &inputs = {});
    bool next(RowValues &row);
    void close();

    // Runs a statement that gives no cursor; returns the number of rows it changed.
    quint64 execute(const RowValues &inputs);

    void releaseHandles() override;

private:
    PreparedStatement &prepared();

    Connection &m_connection;
    Transaction &m_transaction;
    QString m_sql;
    std::unique_ptr<PreparedStatement> m_statement;
};

} // namespace pelmora::db
