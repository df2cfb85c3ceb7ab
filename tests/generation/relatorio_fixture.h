#pragma once

#include "generation_fixture.h"
#include "php_site.h"

#include "generation/php/TelaDetalhesModelo.h"

#include <QJsonArray>
#include <QString>

// The sales database the report tests read: CIDADE (1 Recife, 2 Olinda, 3 Caruaru), PRODUTO
// (1 Açúcar, 2 Café), ESTOQUE (1 Central, 2 Loja), UF with a text key (PE Pernambuco, PB Paraíba)
// and five rows of VENDA (no audit columns and a computed DOBRO, as in a database the designer did
// not make):
//   ID  DATA        CIDADE  PRODUTO  ESTOQUE  CLIENTE        VALOR   UF
//   1   2024-01-10  1       1        1        Ana            10.50  PE
//   2   2024-02-15  2       2        1        Bia            20.00  PB
//   3   2024-03-20  1       2        2        Ana             5.25  PE
//   4   2024-04-25  3       1        2        O'Brien <b>     7.00  PE
//   5   2024-05-30  2       1        1        Caio          100.00  PB
// and the procedure VENDAS_POR_PRODUTO(ATITUDE text), every sale's PRODUTO, VALOR and LIQUIDO (90%).
void createSalesDatabase(const QString &path);

// The PDO data source name of the database at the path.
QString salesDsn(const QString &path);

// The fields of VENDA as the report pages design them: ID (key, value interval on the table's own
// ID, line 1), DATA (date interval, line 1), CIDADE (a required LISTA on CIDADE.NOME, multiple
// selection, group 1, line 2), PRODUTO (a LISTA on PRODUTO.NOME, single value, line 2), ESTOQUE (a
// value interval on table ESTOQUE, line 3), CLIENTE (text, line 3) and VALOR (summed with two
// decimals, line 4). Each filter column is 4 wide.
QList<pelmora::generation::php::tela::CampoTela> salesFields();

// The IDs of the rows, in order.
QList<int> idsOf(const QJsonArray &rows);

// The repository's page 1 made a "Relatório" page over VENDA: title "Vendas d'Ouro", file
// "Vendas", folder "Relatorios", access name "Relatório de Vendas", one table VENDA (its list SQL
// ordered by A.ID, description "Vendas", chart columns CIDADE_NOME and VALOR) with the fields of
// salesFields(); and the sales database beside it. The page folder is Site/relatorios/venda.
class RelatorioTest : public GenerationTest
{
protected:
    void SetUp() override;

    // Adds the field rows of salesFields() to table 1.
    void addSalesFields();
    // A data module read afresh from the repository, the page opened on it: rows seeded after the
    // first read are seen.
    void reload();
    // Runs the writer and checks every PHP file it left in the page folder with php -l.
    void write(void (*writer)(pelmora::generation::GenerationContext &));

    // The repository's page 1 with its three tables (not the sales report's design) made a "Relatório MD" page titled "Cidades d'Ouro $x \"?><script>", file "Cidades", in place
    // of the sales report: table 1 the master CIDADE (ID, filtered by a value interval, and NOME, one
    // line), table 2 the detail VENDA linked by its CIDADE to the master's ID, its SQL joining PRODUTO
    // with a WHERE and an ORDER BY of its own (ID, DATA filtered by a date interval, CLIENTE, an
    // invisible PRODUTO lookup and VALOR summed), table 3 the detail VENDAS_POR_PRODUTO fed by the
    // procedure, grouped (PRODUTO lookup and VALOR summed).
    // It replaces SetUp's design: call it on a fixture set up as a GenerationTest with the sales database.
    void designMasterDetail();
    // Writes the master-detail report with the application database on the sales database, then closes it.
    void writeMasterDetail();

    QString salesPath() const { return dir.file(QStringLiteral("VENDAS.FDB")); }
    QString pageFolder() const { return siteFile(QStringLiteral("relatorios/venda")); }
    QString pageText(const QString &file) const { return phpText(pageFolder() + u'/' + file); }
};
