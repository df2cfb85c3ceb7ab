/*
 * Reads a table's columns and primary key from the application database once, then answers the
 * writers' questions from that copy. read fills the object and the other methods only look at it,
 * so later changes to the database are not seen. Most answers depend on m_known: while it is
 * false, they permit everything or fall back on the field rows.
 */
#include "generation/support/SourceTable.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <algorithm>

namespace pelmora::generation {

using namespace Qt::StringLiterals;

SourceTable SourceTable::read(repository::Dados &dados, const QString &tabela)
{
    SourceTable table;
    db::Connection &origem = dados.BancoOrigem;
    // Without a configured database no query is tried, and the table stays unknown.
    if (origem.databaseName().isEmpty())
        return table;
    try {
        table.m_colunas = repository::colunasDaTabela(origem, tabela);
        table.m_chaves = repository::chavesPrimarias(origem, tabela);
        // Set last, after both queries have succeeded, so an error in either leaves the table
        // unknown. A table for which no columns come back is unknown too.
        table.m_known = !table.m_colunas.isEmpty();
    } catch (const db::Error &) {
        table.m_colunas.clear();
        table.m_chaves.clear();
    }
    return table;
}

// Compares names exactly, letter case included, unlike has; writable, auditColumns and keyKind
// inherit this.
std::optional<repository::ColunaDaTabela> SourceTable::column(const QString &nome) const
{
    for (const repository::ColunaDaTabela &coluna : m_colunas) {
        if (coluna.nome == nome)
            return coluna;
    }
    return std::nullopt;
}

bool SourceTable::writable(const QString &coluna) const
{
    if (!m_known)
        return true;
    const auto found = column(coluna);
    return found && !found->calculada && !found->matriz;
}

bool SourceTable::has(const QString &coluna) const
{
    if (!m_known)
        return true;
    return std::any_of(m_colunas.begin(), m_colunas.end(), [&coluna](const repository::ColunaDaTabela &c) {
        return c.nome.compare(coluna, Qt::CaseInsensitive) == 0;
    });
}

QStringList SourceTable::auditColumns(Stamp stamp) const
{
    // The digit tells the two stamps apart: Insert looks for USER1, DATAUSER1, VERSAO1 and IP1.
    const QString n = stamp == Stamp::Insert ? u"1"_s : u"2"_s;
    QStringList colunas;
    for (const QString &nome : {u"USER"_s, u"DATAUSER"_s, u"VERSAO"_s, u"IP"_s}) {
        if (!m_known || column(nome + n))
            colunas << nome + n;
    }
    return colunas;
}

SourceTable::KeyKind SourceTable::keyKind(const QString &coluna, const QString &tipoDoCampo) const
{
    // The database's type wins over the field row's keyword, which counts only when the column is
    // not found.
    if (const auto found = column(coluna))
        return found->tipo == repository::ColunaDaTabela::Tipo::Inteiro ? KeyKind::Integer : KeyKind::Text;
    return tipoDoCampo == vocabulario::TipoCampoInteiro ? KeyKind::Integer : KeyKind::Text;
}

// Moves the cursor of campos and leaves it at the end; a caller that needs its row must position
// it again.
QStringList keyFields(db::Dataset &campos)
{
    QStringList chaves;
    for (campos.first(); !campos.eof(); campos.next()) {
        if (texto(campos, u"CHAVEPRIMARIA"_s) == vocabulario::Sim)
            chaves << texto(campos, u"CAMPO"_s);
    }
    return chaves;
}

bool compositeKey(const QStringList &keyFields, const SourceTable &table)
{
    // Either source is enough. An unknown table has no key columns, so the field rows then decide
    // alone.
    return keyFields.size() > 1 || table.keyColumns().size() > 1;
}

} // namespace pelmora::generation
