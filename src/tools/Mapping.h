#pragma once

#include "tools/RowCopy.h"

#include <QList>
#include <QString>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::tools {

// The source grid of the column mapping: one row per column of the open source dataset, its order
// from 1, name, field type name ("ftFloat") and size.
QList<SourceColumn> montarGradeOrigem(const db::Dataset &origem);

// The destination grid: one row per destination column with its DDL type; its own position as the
// order when the source grid has a column of that name, else "0"; the default "0" or "?" for a NOT
// NULL column; the audit columns marked "+" with their fixed defaults.
QList<DestinationColumn> montarGradeDestino(const db::Dataset &destino, const QList<SourceColumn> &origem);

// The first `tamanho` characters of `texto`, padded on the right with blanks to exactly that width.
QString LeftClip(const QString &texto, int tamanho);

// The order shifts of "+" and "-": every whole number other than 0 moves by `passo`.
void deslocarOrdens(QList<DestinationColumn> &destino, int passo);

// The orders of one grid taken from the other by column name; the last source of a name wins.
void ordenarDestinoPorCampo(QList<DestinationColumn> &destino, const QList<SourceColumn> &origem);
void ordenarOrigemPorCampo(QList<SourceColumn> &origem, const QList<DestinationColumn> &destino);

} // namespace pelmora::tools
