#pragma once

// A prepared statement with its input and output messages: binds values to the positional markers
// and decodes fetched rows. The data layer's datasets and direct statements stand on it; nothing
// outside src/db uses it.

#include "FieldType.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IMessageMetadata;
class IResultSet;
}

namespace pelmora::db {

struct ColumnInfo
{
    QString name;      // alias, as the select names the column
    QString field;     // the base column's name; empty for an expression
    QString relation;  // the base table; empty for an expression
    FieldType type = FieldType::Unknown;
    int size = 0;      // characters for text, bytes for binary text, 0 where the type has none
    int scale = 0;
    bool nullable = true;
    unsigned sqlType = 0;
    int subType = 0;
    unsigned charSet = 0;

    bool operator==(const ColumnInfo &) const = default;
};

using RowValues = QVector<QVariant>;

class PreparedStatement
{
public:
    PreparedStatement(Firebird::IAttachment *attachment, Firebird::ITransaction *transaction,
                      const QString &sql, int dialect);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // The text as it was prepared, with positional markers, and the dialect it was prepared in.
    const QString &sql() const { return m_sql; }
    int dialect() const { return m_dialect; }
    int inputCount() const;
    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    bool isSelect() const;
    // Whether running it changes a database's structure (CREATE, ALTER, DROP and the like).
    bool changesStructure() const;
    bool hasOutput() const { return !m_columns.empty(); }
    // In exact mode rows come with the exact values of ExactValue.h, so that they can be inserted
    // elsewhere without loss; the values given to bind may be exact in either mode.
    void setExact(bool exact) { m_exact = exact; }

    // Runs a statement that gives no cursor; returns its output row when it has one (RETURNING,
    // EXECUTE PROCEDURE) and the number of rows it changed.
    RowValues execute(Firebird::ITransaction *transaction, const RowValues &inputs, quint64 *rowsAffected = nullptr);

    void openCursor(Firebird::ITransaction *transaction, const RowValues &inputs);
    bool fetch(RowValues &row);
    void closeCursor();
    bool cursorOpen() const { return m_cursor != nullptr; }

private:
    friend class StatementCache;

    QByteArray bindInputs(Firebird::IMessageMetadata *&metadata, const RowValues &inputs);
    RowValues decodeRow(const unsigned char *buffer);

    Firebird::IAttachment *m_attachment;
    QString m_sql;
    int m_dialect;
    unsigned m_type = 0;
    quint64 m_generation = 0; // of the structure it describes; set by the cache that prepared it
    Firebird::ITransaction *m_cursorTransaction = nullptr;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_inputMetadata = nullptr;
    Firebird::IMessageMetadata *m_outputMetadata = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    bool m_exact = false;
    std::vector<ColumnInfo> m_columns;
    std::vector<unsigned char> m_outputBuffer;
};

} // namespace pelmora::db
