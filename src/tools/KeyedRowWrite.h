#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::tools {

// A write on the table row behind a dataset's current row. The row is found by the table's primary
// key, or by its first column when it has none; a key the current row does not carry, or that does not
// select exactly one row of the table, refuses the write with a message and changes nothing.
class KeyedRowWrite
{
public:
    // `coluna` is a field of `rows` read from a table column; its table is the one written.
    KeyedRowWrite(db::Dataset &rows, const QString &coluna);

    QString tabela() const { return m_tabela; }
    QStringList chave() const { return m_chave; }

    // Sets the column to `valor` on the current row and commits.
    void gravar(const QVariant &valor);
    // Refuses, with a message, a current row whose key does not select exactly one table row.
    void verificarLinhaUnica();
    // The dataset's own statements keyed the same way: the row read again, and deleted, by its key.
    QString refreshSql() const;
    QString deleteSql() const;

private:
    QString condicao(const QString &marca = {}) const;
    QVariantList valoresDaChave() const;
    void verificarLinhaUnica(const QVariantList &valores);

    db::Dataset &m_rows;
    QString m_tabela;
    QString m_coluna;
    QStringList m_chave;
    QStringList m_camposDaChave;
};

} // namespace pelmora::tools
