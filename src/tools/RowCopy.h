#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {
class Connection;
class Transaction;
}

namespace pelmora::tools {

// A row of the source mapping grid (Tab1).
struct SourceColumn
{
    QString ordem;
    QString campo;
    QString tipo; // "ftFloat", "ftWideString", ...
    QString tamanho;
};

// A row of the destination mapping grid (Tab2).
struct DestinationColumn
{
    QString ordem;
    QString campo;
    QString tipo;
    QString tamanho;
    QString padrao;        // "Padrão p/ null"
    QString casasDecimais; // "Casas Decimais"
};

struct CopyRequest
{
    QString consultaOrigem;   // the select of the source rows
    QString tabelaDestino;    // Arquivof
    QList<SourceColumn> origem;
    QList<DestinationColumn> destino;
    QString chave;            // w_Chave
    QString generator;        // w_Generator
    QString trigger;          // w_Trigger; empty means INS_<w_Destino>
    QString nomeDestino;      // w_Destino
    bool usarGenerator = false;
    // The insert as the user typed or accepted it, with ":NAME" markers for destination columns;
    // empty inserts every destination column.
    QString insercao;
};

// Follows a copy row by row; false stops it.
class CopyProgress
{
public:
    virtual ~CopyProgress() = default;
    virtual bool proceed(qint64 done, qint64 total) = 0;
};

struct CopyResult
{
    bool completed = false;  // every row was handled and the rows are committed
    qint64 copied = 0;
    QStringList log;         // one line per refused row
    QString message;         // what the user is told at the end
};

// The row copy of the transfer workbench: every source row goes into the destination table in one
// transaction through one prepared insert, the values paired by the order numbers of the grids and
// converted by the source column's type. A row the destination refuses is undone alone, logged and
// skipped; an error that ends the run (a lost connection, the user's stop) rolls every row back.
// The destination's insert trigger is switched off for the copy and on again however it ends.
class RowCopy
{
public:
    RowCopy(db::Connection &origem, db::Connection &destino, db::Transaction &transacaoDestino);

    void setProgress(CopyProgress *progress) { m_progress = progress; }
    CopyResult run(const CopyRequest &request);

private:
    db::Connection &m_origem;
    db::Connection &m_destino;
    db::Transaction &m_transacao;
    CopyProgress *m_progress = nullptr;
};

// The insert the copy proposes: every destination column, each bound by its name.
QString propostaInsercao(const QString &tabela, const QStringList &colunas);

// The key condition that opens the destination table without its rows: `key = 0` for a numeric key
// type of the grid, `key = 'A'` otherwise.
QString condicaoChave(const QList<DestinationColumn> &destino, const QString &chave);

} // namespace pelmora::tools
