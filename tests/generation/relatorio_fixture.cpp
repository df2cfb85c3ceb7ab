/*
 * Builds what the report tests run on: a sales database made from a script, and report designs
 * written into the repository as rows. RelatorioTest::SetUp() makes the database and a page over
 * VENDA but no fields, which a test adds before it opens the page. reload() replaces the data
 * module and the context together so that later changes are read, and write() runs a page writer
 * on the current context and lints what it left. The master-detail methods put a three-table
 * design in place of the simple one.
 */
#include "relatorio_fixture.h"

#include "generation/php/RelatorioMDPHP.h"
#include "repository/RepositorySchema.h"

#include <QJsonObject>

using namespace pelmora;
using namespace pelmora::generation::php;
using namespace Qt::StringLiterals;

void createSalesDatabase(const QString &path)
{
    // VENDA has nine columns but each INSERT gives eight values, because Firebird leaves the
    // computed DOBRO out of an implied column list. SET TERM makes ^ the terminator while the
    // procedure is created, so the semicolons in its body do not end the statement. The procedure
    // never uses ATITUDE: it returns one row per sale, the first with LIQUIDO 10.50 * 0.9 = 9.45.
    repository::createDatabaseFromScript(
        path, u"CREATE TABLE CIDADE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
              "CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
              "CREATE TABLE ESTOQUE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
              "CREATE TABLE UF (ID CHAR(2) NOT NULL PRIMARY KEY, NOME VARCHAR(60));\n"
              "CREATE TABLE VENDA (ID INTEGER NOT NULL PRIMARY KEY, DATA DATE, CIDADE INTEGER, PRODUTO INTEGER, "
              "ESTOQUE INTEGER, CLIENTE VARCHAR(60), VALOR NUMERIC(15, 2), UF CHAR(2), DOBRO COMPUTED BY (VALOR * 2));\n"
              "INSERT INTO UF VALUES ('PE', 'Pernambuco');\n"
              "INSERT INTO UF VALUES ('PB', 'Paraíba');\n"
              "INSERT INTO CIDADE VALUES (1, 'Recife');\n"
              "INSERT INTO CIDADE VALUES (2, 'Olinda');\n"
              "INSERT INTO CIDADE VALUES (3, 'Caruaru');\n"
              "INSERT INTO PRODUTO VALUES (1, 'Açúcar');\n"
              "INSERT INTO PRODUTO VALUES (2, 'Café');\n"
              "INSERT INTO ESTOQUE VALUES (1, 'Central');\n"
              "INSERT INTO ESTOQUE VALUES (2, 'Loja');\n"
              "INSERT INTO VENDA VALUES (1, '2024-01-10', 1, 1, 1, 'Ana', 10.50, 'PE');\n"
              "INSERT INTO VENDA VALUES (2, '2024-02-15', 2, 2, 1, 'Bia', 20.00, 'PB');\n"
              "INSERT INTO VENDA VALUES (3, '2024-03-20', 1, 2, 2, 'Ana', 5.25, 'PE');\n"
              "INSERT INTO VENDA VALUES (4, '2024-04-25', 3, 1, 2, 'O''Brien <b>', 7.00, 'PE');\n"
              "INSERT INTO VENDA VALUES (5, '2024-05-30', 2, 1, 1, 'Caio', 100.00, 'PB');\n"
              "SET TERM ^ ;\n"
              "CREATE PROCEDURE VENDAS_POR_PRODUTO (ATITUDE VARCHAR(100)) RETURNS (PRODUTO INTEGER, "
              "VALOR NUMERIC(15, 2), LIQUIDO NUMERIC(15, 4)) AS\n"
              "BEGIN\n"
              "  FOR SELECT PRODUTO, VALOR, VALOR * 0.9 FROM VENDA INTO :PRODUTO, :VALOR, :LIQUIDO DO\n"
              "    SUSPEND;\n"
              "END^\n"
              "SET TERM ; ^\n"_s);
}

QString salesDsn(const QString &path)
{
    return u"firebird:dbname=%1;charset=UTF8"_s.arg(path);
}

QList<tela::CampoTela> salesFields()
{
    // The title is the column name with only its first letter kept in upper case, so CIDADE gives
    // "Cidade" and ID gives "Id"; the page tests expect these captions.
    const auto campo = [](const QString &nome, const QString &tipo, const QString &pesquisa, const QString &linha) {
        tela::CampoTela c;
        c.campo = nome;
        c.titulo = nome.left(1) + nome.mid(1).toLower();
        c.tipo = tipo;
        c.pesquisa = pesquisa;
        c.linha = linha;
        c.comprimentoFiltro = u"4"_s;
        c.marcado = true;
        c.visivel = u"S"_s;
        return c;
    };
    QList<tela::CampoTela> campos;
    // Each campos.last() below changes the field appended just before it, so the extra settings
    // must stay directly under their own append.
    campos += campo(u"ID"_s, u"INTEIRO"_s, u"I"_s, u"1"_s);
    campos.last().chavePrimaria = true;
    campos += campo(u"DATA"_s, u"DATA"_s, u"D"_s, u"1"_s);
    campos += campo(u"CIDADE"_s, u"LISTA"_s, u"M"_s, u"2"_s);
    campos.last().tabelaOrigem = u"CIDADE"_s;
    campos.last().campoChave = u"ID"_s;
    campos.last().mostrarCampo = u"NOME"_s;
    campos.last().grupo = u"1"_s;
    campos.last().obrigatorio = u"S"_s;
    campos += campo(u"PRODUTO"_s, u"LISTA"_s, u"U"_s, u"2"_s);
    campos.last().tabelaOrigem = u"PRODUTO"_s;
    campos.last().campoChave = u"ID"_s;
    campos.last().mostrarCampo = u"NOME"_s;
    campos += campo(u"ESTOQUE"_s, u"INTEIRO"_s, u"I"_s, u"3"_s);
    campos.last().tabelaOrigem = u"ESTOQUE"_s;
    campos += campo(u"CLIENTE"_s, u"TEXTO"_s, u"T"_s, u"3"_s);
    campos += campo(u"VALOR"_s, u"DINHEIRO"_s, QString(), u"4"_s);
    campos.last().funcao = u"SOMA"_s;
    campos.last().quantDecimal = u"2"_s;
    return campos;
}

QList<int> idsOf(const QJsonArray &rows)
{
    // Going through QVariant lets an ID arrive as a JSON number or as a numeric string, where
    // QJsonValue::toInt() would give 0 for the string. A row without an ID adds 0, so the list is
    // as long as the array.
    QList<int> ids;
    for (const QJsonValue &row : rows)
        ids += row.toObject().value(u"ID"_s).toVariant().toInt();
    return ids;
}

void RelatorioTest::SetUp()
{
    // The base set-up comes first, since the seed below edits the page and table rows it provides.
    // Deleting the tables above 1 leaves a single-table report, which is also why the
    // master-detail design cannot be laid over this one.
    GenerationTest::SetUp();
    createSalesDatabase(salesPath());
    seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"
         "UPDATE PAGINAS SET TITULO = 'Vendas d''Ouro', TIPO = 'Relatório', NOMEARQUIVO = 'Vendas', "
         "TABELAPADRAO = 'VENDA', CAMINHO = 'Relatorios', CONTROLEACESSO = 'Relatório de Vendas' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET NOME = 'VENDA', STRINGSQL = 'SELECT * FROM VENDA A ORDER BY A.ID', DESCRICAO = 'Vendas', "
         "GRAPH_LABEL = 'CIDADE_NOME', GRAPH_VALOR = 'VALOR' WHERE INDICE = 1;\n"_s);
}

void RelatorioTest::addSalesFields()
{
    for (const tela::CampoTela &c : salesFields()) {
        // These three columns are written for each field; the 4 is the same filter width that
        // salesFields() holds as text.
        QList<Coluna> columns = {{u"TITULO"_s, c.titulo}, {u"LINHA"_s, c.linha.toInt()}, {u"COMPRIMENTOFILTRO"_s, 4}};
        const QList<std::pair<QString, QString>> texts = {
            {u"PESQUISA"_s, c.pesquisa},         {u"TABELAORIGEM"_s, c.tabelaOrigem}, {u"CAMPOCHAVE"_s, c.campoChave},
            {u"MOSTRARCAMPO"_s, c.mostrarCampo}, {u"GRUPO"_s, c.grupo},               {u"OBRIGATORIO"_s, c.obrigatorio},
            {u"FUNCAO"_s, c.funcao},             {u"QUANTDECIMAL"_s, c.quantDecimal}};
        // An empty text is left out instead of being stored as an empty string. VALOR, for
        // instance, has no search code, so its row gets no PESQUISA value from here.
        for (const auto &[column, value] : texts) {
            if (!value.isEmpty())
                columns += {column, value};
        }
        if (c.chavePrimaria)
            columns += {u"CHAVEPRIMARIA"_s, u"S"_s};
        addField(1, c.campo, c.tipo, columns);
    }
}

void RelatorioTest::reload()
{
    // The context is built on *dados, so it goes before the module it refers to. The old module is
    // also dropped before the new one is made; a plain assignment would construct the second while
    // the first still existed.
    context.reset();
    dados.reset();
    dados = std::make_unique<repository::Dados>(ui, dir.path());
    context = std::make_unique<generation::GenerationContext>(*dados, memo, ui, programPath());
    openPage();
}

void RelatorioTest::write(void (*writer)(generation::GenerationContext &))
{
    // If the writer throws, the lint below is not reached, so tests that expect an exception call
    // the writer directly.
    writer(*context);
    for (const QString &file : phpFilesBelow(pageFolder()))
        EXPECT_EQ(phpLintErrors(pageFolder() + u'/' + file), QString()) << file.toStdString();
}

void RelatorioTest::designMasterDetail()
{
    // These are updates, so tables 2 and 3 must already exist; after RelatorioTest::SetUp() they
    // would match no row and change nothing. Table 3 holds the word GROUP where the others hold a
    // statement: its select is expected to be built from its fields, over the procedure and with a
    // GROUP BY.
    seed(u"UPDATE PAGINAS SET TITULO = 'Cidades d''Ouro $x \"?><script>', TIPO = 'Relatório MD', NOMEARQUIVO = 'Cidades', "
         "TABELAPADRAO = 'VENDA', CAMINHO = 'Relatorios', CONTROLEACESSO = 'Vendas por cidade' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET NOME = 'CIDADE', STRINGSQL = 'SELECT * FROM CIDADE A ORDER BY A.ID' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET NOME = 'VENDA', CAMPOLIGACAO = 'ID', STRINGSQL = 'SELECT V.*, P.NOME AS PRODUTO_NOME "
         "FROM VENDA V JOIN PRODUTO P ON P.ID = V.PRODUTO WHERE V.VALOR > 0 ORDER BY V.ID' WHERE INDICE = 2;\n"
         "UPDATE TABELAS SET NOME = 'VENDAS_POR_PRODUTO', STRINGSQL = 'GROUP', CAMPOLIGACAO = NULL WHERE INDICE = 3;\n"_s);
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"PESQUISA"_s, u"I"_s}, {u"COMPRIMENTO"_s, 2}, {u"LINHA"_s, 1}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Nome"_s}, {u"COMPRIMENTO"_s, 6}, {u"LINHA"_s, 1}});
    addField(2, u"ID"_s, u"INTEIRO"_s);
    // The link field is not marked, so it stays out of the listed columns, yet it still supplies
    // the detail's condition CIDADE = ?.
    addField(2, u"CIDADE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}, {u"MARCADO"_s, u"N"_s}});
    addField(2, u"DATA"_s, u"DATA"_s, {{u"PESQUISA"_s, u"D"_s}});
    addField(2, u"CLIENTE"_s, u"TEXTO"_s);
    // Hiding the lookup drops only its key from the list: PRODUTO_NOME, which the detail's own SQL
    // selects, is still shown.
    addField(2, u"PRODUTO"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"PRODUTO"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"VISIVEL"_s, u"N"_s}});
    addField(2, u"VALOR"_s, u"DINHEIRO"_s, {{u"FUNCAO"_s, u"SOMA"_s}, {u"QUANTDECIMAL"_s, u"2"_s}});
    addField(3, u"PRODUTO"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"PRODUTO"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    // The type SOMA is what makes this column SUM(A.VALOR) in the grouped select. FUNCAO and
    // QUANTDECIMAL set its entry in the summary array.
    addField(3, u"VALOR"_s, u"SOMA"_s, {{u"FUNCAO"_s, u"SOMA"_s}, {u"QUANTDECIMAL"_s, u"2"_s}});
}

void RelatorioTest::writeMasterDetail()
{
    // reload() makes a new data module, so the database settings have to come after it or they
    // would be lost with the old one.
    reload();
    dados->BancoFirebird.setDatabaseName(salesPath());
    dados->BancoFirebird.setParams({u"user_name=SYSDBA"_s, u"password="_s});
    write(generation::php::GeraRelatorioMDPHP);
    dados->BancoFirebird.close();
}
