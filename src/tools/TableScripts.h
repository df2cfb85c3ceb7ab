#pragma once

#include "tools/ColumnType.h"

#include <QString>

namespace pelmora::db {
class Connection;
}

namespace pelmora::tools {

// The three statements that recreate a source table on the destination with an integer key INDICE
// in front, fed by the generator GEN_<table> through the before-insert trigger INS_<table>. Every
// line ends with a carriage return.
struct TableScripts
{
    QString tabela;
    QString generator;
    QString trigger;
};

// The key that heads the table and that the trigger fills, written as given.
struct ChaveDaTabela
{
    QString coluna = QStringLiteral("INDICE");
    QString tipo = QStringLiteral("INTEGER");
};

// `novaTabela` is written as the user typed it; the column names as identifiers of `destino`.
TableScripts gerarScripts(const QString &novaTabela, const QList<ColumnDescription> &columns,
                          const db::Connection &destino, const ChaveDaTabela &chave = {});

} // namespace pelmora::tools
