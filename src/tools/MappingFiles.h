#pragma once

#include "tools/RowCopy.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace pelmora::tools {

// The mapping files of the column grids: fixed-width fields in the ANSI code page, lines ended by
// CR LF, the grid's title line first and a blank line last. The source side's file is
// "<table less its last four characters>.CXL", the destination side's "<the same>2.CXL".
QString nomeEsquemaOrigem(const QString &arquivo);
QString nomeEsquemaDestino(const QString &arquivo);

QByteArray esquemaOrigem(const QList<SourceColumn> &origem);
QByteArray esquemaDestino(const QString &chave, const QString &trigger, const QList<DestinationColumn> &destino);

struct EsquemaDestino
{
    QString chave;
    QString trigger;
    QList<DestinationColumn> linhas;
};

// The rows of a file, cells as cut (with their padding). A file whose title line is not the grid's
// titles is no mapping file: nothing, with the reason in `erro`.
std::optional<QList<SourceColumn>> lerEsquemaOrigem(const QByteArray &bytes, QString *erro);
std::optional<EsquemaDestino> lerEsquemaDestino(const QByteArray &bytes, QString *erro);

} // namespace pelmora::tools
