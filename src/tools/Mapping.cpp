/*
 * Builds the rows of the two column grids that map a source dataset to a destination one, and
 * rewrites their orders in place. The source grid comes first, because the destination grid looks
 * its names up in it. An order is text, not a number: "0" marks a destination column without a
 * counterpart and "+" an audit column.
 */
#include "Mapping.h"

#include "db/Dataset.h"
#include "repository/SourceMetadata.h"

namespace pelmora::tools {

QList<SourceColumn> montarGradeOrigem(const db::Dataset &origem)
{
    QList<SourceColumn> rows;
    for (int i = 0; i < origem.fieldCount(); ++i) {
        const db::Field &field = origem.field(i);
        rows << SourceColumn {QString::number(i + 1), field.fieldName(),
                              repository::ObtemNomeTipoCampo(field.dataTypeCode()), QString::number(field.size())};
    }
    return rows;
}

QList<DestinationColumn> montarGradeDestino(const db::Dataset &destino, const QList<SourceColumn> &origem)
{
    static const QStringList zeroTypes {QStringLiteral("SMALLINT"), QStringLiteral("FLOAT"), QStringLiteral("DOUBLE PRECISION"),
                                        QStringLiteral("NUMERIC(12,2)"), QStringLiteral("INTEGER")};
    struct Audit
    {
        const char *campo;
        const char *padrao;
    };
    static const Audit audits[] = {{"USER1", "1"}, {"IP1", "127.0.0.1"}, {"DATAUSER1", "01/01/2020"}, {"VERSAO1", "Zelvora 2.0"}};

    QList<DestinationColumn> rows;
    for (int i = 0; i < destino.fieldCount(); ++i) {
        const db::Field &field = destino.field(i);
        DestinationColumn row;
        row.tipo = repository::ObtemTipoFirebird(field.dataTypeCode(), &field);
        row.ordem = QStringLiteral("0");
        // The order is the destination's own position, not the source's: a match on the third
        // destination column gives "3" even if the source has it first.
        for (const SourceColumn &source : origem)
            if (source.campo == field.fieldName())
                row.ordem = QString::number(i + 1);
        row.campo = field.fieldName();
        row.tamanho = QString::number(field.size());
        // The type is compared as whole text, so a NUMERIC of another precision gets "?" rather
        // than "0".
        if (field.required())
            row.padrao = zeroTypes.contains(row.tipo) ? QStringLiteral("0") : QStringLiteral("?");
        // Runs last so that the audit values replace the order and default set above.
        for (const Audit &audit : audits) {
            if (row.campo == QLatin1String(audit.campo)) {
                row.ordem = QStringLiteral("+");
                row.padrao = QString::fromLatin1(audit.padrao);
            }
        }
        rows << row;
    }
    return rows;
}

QString LeftClip(const QString &texto, int tamanho)
{
    // leftJustified pads but does not shorten, so left() must cut first: "VARCHAR" at 10 gains
    // three blanks.
    return texto.left(tamanho).leftJustified(tamanho, QLatin1Char(' '));
}

void deslocarOrdens(QList<DestinationColumn> &destino, int passo)
{
    for (DestinationColumn &row : destino) {
        bool ok = false;
        // Rows read from a mapping file carry padding, hence the trim; "+" fails the conversion
        // and stays as it is.
        const int ordem = row.ordem.trimmed().toInt(&ok);
        if (ok && ordem != 0)
            row.ordem = QString::number(ordem + passo);
    }
}

void ordenarDestinoPorCampo(QList<DestinationColumn> &destino, const QList<SourceColumn> &origem)
{
    // A row whose name is not in the other grid keeps its order.
    for (DestinationColumn &row : destino)
        for (const SourceColumn &source : origem)
            if (source.campo == row.campo)
                row.ordem = source.ordem;
}

void ordenarOrigemPorCampo(QList<SourceColumn> &origem, const QList<DestinationColumn> &destino)
{
    for (SourceColumn &row : origem)
        for (const DestinationColumn &target : destino)
            if (target.campo == row.campo)
                row.ordem = target.ordem;
}

} // namespace pelmora::tools
