/*
 * Builds the SQL text for a new table, its generator and the before-insert trigger that fills its
 * key. Nothing is executed here: the caller gets three strings. The table name, key name and key
 * type go in unquoted, while the copied columns pass through identificadorSql for the destination.
 */
#include "TableScripts.h"

#include "repository/SourceMetadata.h"

namespace pelmora::tools {

TableScripts gerarScripts(const QString &novaTabela, const QList<ColumnDescription> &columns,
                          const db::Connection &destino, const ChaveDaTabela &chave)
{
    const QString cr = QStringLiteral("\r");
    TableScripts scripts;
    // The comma after the key depends on columns existing. With none the text closes as "PRIMARY
    // KEY\r);\r", with one it reads "PRIMARY KEY,\r", the column, "\r);\r".
    scripts.tabela = QStringLiteral("CREATE TABLE ") + novaTabela + QStringLiteral("( ") + chave.coluna + QLatin1Char(' ') + chave.tipo
                   + QStringLiteral(" NOT NULL PRIMARY KEY") + (columns.isEmpty() ? QString() : QStringLiteral(",")) + cr;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        scripts.tabela += repository::identificadorSql(destino, columns[i].name) + QLatin1Char(' ')
                        + tipoDaDescricao(columns[i]);
        scripts.tabela += (i + 1 < columns.size() ? QStringLiteral(",") : QString()) + cr;
    }
    scripts.tabela += QStringLiteral(");") + cr;
    scripts.generator = QStringLiteral("CREATE GENERATOR GEN_") + novaTabela + QStringLiteral(";") + cr;
    scripts.trigger = QStringLiteral("CREATE TRIGGER INS_") + novaTabela + QStringLiteral(" FOR ") + novaTabela + cr
                    + QStringLiteral("BEFORE INSERT AS") + cr + QStringLiteral("BEGIN") + cr
                    + QStringLiteral("   NEW.") + chave.coluna + QStringLiteral(" = GEN_ID( GEN_") + novaTabela + QStringLiteral(", 1);") + cr
                    + QStringLiteral("END");
    return scripts;
}

} // namespace pelmora::tools
