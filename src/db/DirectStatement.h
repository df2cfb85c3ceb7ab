#pragma once

#include "Connection.h"
#include "PreparedStatement.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace pelmora::db {

// A statement run as it is written: no parameter parsing (DDL with ":NEW" in a trigger body passes
// untouched). A select is not positioned on a row after execQuery(): next() fetches the first one.
class DirectStatement : public ConnectionClient
{
public:
    explicit DirectStatement(Connection &connection, Transaction *transaction = nullptr);
    ~DirectStatement() override;

    QString sql() const { return m_sql; }
    void setSql(const QString &sql);

    Connection &connection() const { return *m_connection; }
    Transaction &transaction() const { return *m_transaction; }

    void execQuery();
    // Whether the statement yields rows as a select does; prepares it when needed.
    bool isSelect();
    bool next();
    bool eof() const { return m_eof; }
    void close();

    int columnCount() const;
    QString columnName(int column) const;
    const ColumnInfo &column(int column) const;
    QVariant value(int column) const;
    QVariant value(const QString &columnName) const;
    quint64 rowsAffected() const { return m_rowsAffected; }

    void releaseHandles() override;

private:
    void prepare();

    Connection *m_connection;
    Transaction *m_transaction;
    QString m_sql;
    std::unique_ptr<PreparedStatement> m_statement;
    RowValues m_row;
    bool m_eof = true;
    quint64 m_rowsAffected = 0;
};

} // namespace pelmora::db
