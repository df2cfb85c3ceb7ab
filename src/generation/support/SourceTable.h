#pragma once

#include "repository/SourceMetadata.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::repository {
class Dados;
}
namespace pelmora::db {
class Dataset;
}

namespace pelmora::generation {

// What the application database says of a page's table, and the rules the writers of every target
// language take from it: which columns a page may write, which audit columns it stamps, how the
// record's key is read. Read through the source connection (BancoOrigem); when that cannot be
// read, the table is unknown and the writers keep to the field rows alone.
class SourceTable
{
public:
    enum class Stamp { Insert, Update };
    enum class KeyKind { Integer, Text };

    static SourceTable read(repository::Dados &dados, const QString &tabela);

    bool known() const { return m_known; }
    // A column a page may put into an INSERT or UPDATE: the table holds it, and it is neither
    // computed nor an array. Every column counts while the table is unknown.
    bool writable(const QString &coluna) const;
    // Whether the table has the column (letter case ignored); every column counts while the table
    // is unknown.
    bool has(const QString &coluna) const;
    // The audit columns the table has, of USER1, DATAUSER1, VERSAO1, IP1 (insert) or USER2,
    // DATAUSER2, VERSAO2, IP2 (update), in that order; all four while the table is unknown.
    QStringList auditColumns(Stamp stamp) const;
    // How a request's key value is read: a whole number for an integer column, text for the rest.
    // While the table is unknown, the key field's type keyword decides.
    KeyKind keyKind(const QString &coluna, const QString &tipoDoCampo) const;
    // The columns of the table's primary key (none while unknown).
    const QStringList &keyColumns() const { return m_chaves; }
    // What the database says of one column; nothing while the table is unknown or lacks it.
    std::optional<repository::ColunaDaTabela> column(const QString &nome) const;
    // Whether a statement that addresses a record by that column changes one row at most: the
    // column is the table's whole primary key, or the table is unknown or has no primary key.
    bool addressesOneRow(const QString &coluna) const
    {
        return m_chaves.isEmpty() || (m_chaves.size() == 1 && m_chaves.first() == coluna);
    }

private:
    bool m_known = false;
    QList<repository::ColunaDaTabela> m_colunas;
    QStringList m_chaves;
};

// The CAMPO of every field row flagged as primary key, in field order (Campos walked from the first).
QStringList keyFields(db::Dataset &campos);

// A key of more than one column, by the field rows or by the database: a record cannot be
// addressed by the one value a page carries.
bool compositeKey(const QStringList &keyFields, const SourceTable &table);

} // namespace pelmora::generation
