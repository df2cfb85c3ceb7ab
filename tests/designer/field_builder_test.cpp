/*
 * Checks how the field builder turns the columns of a source table or query into TABELAS and
 * CAMPOS rows, mostly by comparing committed repository rows with expected values. A typical test
 * makes a page current, runs MontaCampos and then reads back the rows of that page and the
 * messages shown to the user. Further tests cover repeated builds, reopening of the source query,
 * failing or locked pages, the lighter MontaCampos2 and the external mode. The builder works on
 * the current project and page, so a test that adds a page has to open it before building.
 */
#include "field_builder_fixture.h"

#include "support/ForeignDatabase.h"

#include "shell/SilentStop.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Row = QMap<QString, QString>;

namespace {

// Expected values for one column's field row. Only the keys listed in expected are compared, so a
// case can name just the values its rule decides.
struct Case
{
    QString campo;
    Row expected;
};

// Stops at the first column without a row, leaving later cases unchecked, while differing values
// are reported one by one and the loop goes on. An expected QString() matches an empty value and
// also a key the row does not have.
void expectRows(const QMap<QString, Row> &byName, const QList<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.campo.toStdString());
        ASSERT_TRUE(byName.contains(c.campo));
        const Row &row = byName.value(c.campo);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(row.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// Starts with the default configuration and page 1 current, so a test can build at once. The
// helpers read committed rows, not the state of the open datasets.
class FieldBuilderTest : public FieldDesignTest
{
protected:
    void SetUp() override
    {
        FieldDesignTest::SetUp();
        start();
        openPage(1);
    }

    // Rows are keyed by CAMPO and a repeated name replaces the earlier row, so the size of the
    // result counts distinct columns, not rows.
    QMap<QString, Row> fieldRowsOfPage(int pagina)
    {
        QMap<QString, Row> byName;
        for (const Row &row : committedRows(u"SELECT * FROM CAMPOS WHERE PAGINA = %1"_s.arg(pagina)))
            byName.insert(row.value(u"CAMPO"_s), row);
        return byName;
    }

    // Sorting by INDICE gives a stable order, so two snapshots can be compared with ==. It covers
    // the whole of both tables, including the rows on pages 90 and 91.
    QList<Row> snapshot()
    {
        return committedRows(u"SELECT * FROM CAMPOS ORDER BY INDICE"_s)
             + committedRows(u"SELECT * FROM TABELAS ORDER BY INDICE"_s);
    }
};

// The source comment on CLIENTE is stored as UTF-8 bytes read as ANSI, and the row is expected to
// hold the repaired text: "RelaÃ§Ã£o" becomes "Relação". The stored query has CR LF line ends,
// while the memo is compared line by line.
TEST_F(FieldBuilderTest, NewTableRowHoldsTheWholeTableQueryAndTheDescription)
{
    builder->MontaCampos(true);

    const QList<Row> tables = committedRows(u"SELECT * FROM TABELAS WHERE PAGINA = 1"_s);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0].value(u"NOME"_s), u"CLIENTE"_s);
    EXPECT_EQ(tables[0].value(u"PROJETO"_s), u"1"_s);
    EXPECT_EQ(tables[0].value(u"DESCRICAO"_s), u"Relação de clientes"_s);
    EXPECT_EQ(tables[0].value(u"STRINGSQL"_s), u"SELECT\r\n*\r\nFROM CLIENTE cliente\r\n"_s);
    EXPECT_EQ(tables[0].value(u"EDITAVEL"_s), u"S"_s);
    EXPECT_EQ(c().memo(u"MemoConsultaOrigem"_s).lines(), QStringList({u"SELECT"_s, u"*"_s, u"FROM CLIENTE cliente"_s}));
}

// The first loop checks what the rows have in common, the case list what the type, the name, the
// keys, the domain rows or an earlier definition decide.
TEST_F(FieldBuilderTest, EveryColumnGetsItsFieldRowByTheRules)
{
    builder->MontaCampos(true);

    const QMap<QString, Row> byName = fieldRowsOfPage(1);
    // Together with the lookups below, this shows that no column is missing and no extra name was
    // added.
    ASSERT_EQ(byName.size(), clienteColumns().size());
    const QString tabela = committed(u"SELECT INDICE FROM TABELAS WHERE PAGINA = 1"_s);
    // NUMERO counts from 1 while the index counts from 0, so EMPRESA at index 2 is expected to
    // hold 3.
    for (int i = 0; i < clienteColumns().size(); ++i) {
        const QString &campo = clienteColumns().at(i);
        SCOPED_TRACE(campo.toStdString());
        const Row &row = byName.value(campo);
        EXPECT_EQ(row.value(u"TABELA"_s), tabela);
        EXPECT_EQ(row.value(u"USER1"_s), u"1"_s);
        EXPECT_EQ(row.value(u"VERSAO1"_s), u"Morvesk-1.4"_s);
        if (campo != u"CODIGO"_s) { // takes its order from the earlier definition
            EXPECT_EQ(row.value(u"NUMERO"_s), QString::number(i + 1));
        }
    }

    const QString dadosGerais = u"1 - Dados Gerais"_s;
    // Texts whose domain row gives no width follow their size: 10 gives 1, 11 gives 2, 35 gives 4,
    // 60 gives 6 and 61 gives 12. Some names decide instead, as CPF with 11 characters gets 3. For
    // SALDO the domain row's TAMANHO 5 arrives as COMPRIMENTO and its LISTAGEM "S" as MARCADO.
    // CODIGO takes its values from the page 90 row, but not its TIPO or TABULACAO. The 200
    // characters of LONGO are cut to 150. PESO stands twice because the cases form a list, and
    // both entries are checked.
    expectRows(byName,
               {
                   {u"ID"_s,
                    {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TIPO"_s, u"INTEIRO"_s}, {u"COMPRIMENTO"_s, u"2"_s},
                     {u"MARCADO"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}, {u"OBRIGATORIO"_s, u"N"_s},
                     {u"GRUPO"_s, dadosGerais}, {u"LINHA"_s, u"1"_s}, {u"TITULO"_s, u"Id"_s},
                     {u"ORIGEM"_s, u"CLIENTE.ID"_s}, {u"TAMANHO"_s, u"10"_s}, {u"COMPRIMENTOEDIT"_s, u"70"_s}}},
                   {u"NOME"_s,
                    {{u"CHAVEPRIMARIA"_s, u"N"_s}, {u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"12"_s},
                     {u"MARCADO"_s, u"S"_s}, {u"MARCADO1"_s, u"S"_s}, {u"OBRIGATORIO"_s, u"S"_s},
                     {u"GRUPO"_s, dadosGerais}, {u"TAMANHO"_s, u"60"_s}, {u"COMPRIMENTOEDIT"_s, u"420"_s},
                     {u"LINHA"_s, u"2"_s}}},
                   // Foreign keys keep their lookup; the integer type decides TIPO and width.
                   {u"EMPRESA"_s,
                    {{u"TIPO"_s, u"INTEIRO"_s}, {u"COMPRIMENTO"_s, u"3"_s}, {u"TABELAORIGEM"_s, u"EMPRESA"_s},
                     {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"VISIVEL"_s, u"N"_s},
                     {u"MARCADO"_s, u"N"_s}}},
                   {u"PROFISSIONAL"_s,
                    {{u"TIPO"_s, u"INTEIRO"_s}, {u"TABELAORIGEM"_s, u"EMPRESA"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                     {u"VISIVEL"_s, u"N"_s}}},
                   {u"CPF"_s, {{u"TIPO"_s, u"CPF"_s}, {u"COMPRIMENTO"_s, u"3"_s}, {u"GRUPO"_s, QString()}}},
                   {u"EMAIL"_s, {{u"TIPO"_s, u"EMAIL"_s}, {u"COMPRIMENTO"_s, u"6"_s}}},
                   {u"SEXO"_s, {{u"TIPO"_s, u"SEXO"_s}, {u"COMPRIMENTO"_s, u"1"_s}}},
                   {u"ATIVO"_s, {{u"TIPO"_s, u"ONOFF"_s}, {u"COMPRIMENTO"_s, u"1"_s}, {u"TITULO"_s, u"Situação"_s}}},
                   {u"FLAG"_s, {{u"TIPO"_s, u"ONOFF"_s}, {u"COMPRIMENTO"_s, u"12"_s}, {u"TITULO"_s, u"Flag"_s}}},
                   {u"OBS"_s,
                    {{u"TIPO"_s, u"MEMO"_s}, {u"TIPOCAMPO"_s, u"M"_s}, {u"TAMANHO"_s, u"6"_s}, {u"MARCADO"_s, u"N"_s},
                     {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"FOTO_PERFIL"_s, {{u"TIPO"_s, u"IMAGE"_s}, {u"TIPOCAMPO"_s, u"I"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"FOTOGRAFO"_s, {{u"TIPO"_s, u"IMAGE"_s}, {u"TIPOCAMPO"_s, u"I"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"ANEXO"_s, {{u"TIPO"_s, u"MEMO"_s}, {u"TIPOCAMPO"_s, u"M"_s}, {u"TAMANHO"_s, u"6"_s}}},
                   {u"TEXTO"_s, {{u"TIPO"_s, u"MEMO"_s}, {u"TIPOCAMPO"_s, u"M"_s}}},
                   {u"UF_NASC"_s,
                    {{u"TIPO"_s, u"LISTA"_s}, {u"COMPRIMENTO"_s, u"3"_s}, {u"TABELAORIGEM"_s, u"UNIDADEFEDERACAO"_s},
                     {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}}},
                   {u"DESCRICAO"_s, {{u"TITULO"_s, u"Descrição"_s}, {u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"CIDADE"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"4"_s}}},
                   // A domain row without width leaves the width to the column's size.
                   {u"APELIDO"_s,
                    {{u"TITULO"_s, u"Apelido"_s}, {u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"4"_s},
                     {u"COMPRIMENTOEDIT"_s, u"140"_s}, {u"MARCADO"_s, u"N"_s}, {u"DISPLAYFORMAT"_s, QString()}}},
                   {u"SALDO"_s,
                    {{u"TITULO"_s, u"Saldo Devedor"_s}, {u"COMPRIMENTO"_s, u"5"_s}, {u"COMPRIMENTOEDIT"_s, u"70"_s},
                     {u"MARCADO"_s, u"S"_s}, {u"MASCARAS"_s, u"DINHEIRO (0,00)"_s},
                     {u"DISPLAYFORMAT"_s, u"#,##0.00"_s}, {u"TIPO"_s, u"NUMERO"_s}}},
                   // The earlier definition, then the type of the column.
                   {u"CODIGO"_s,
                    {{u"TITULO"_s, u"Código Antigo"_s}, {u"COMPRIMENTO"_s, u"5"_s}, {u"GRUPO"_s, u"Outro"_s},
                     {u"TIPO"_s, u"TEXTO"_s}, {u"TAMANHO"_s, u"9"_s}, {u"ONBLUR"_s, u"confere(this)"_s},
                     {u"MARCADO"_s, u"S"_s}, {u"LINHA"_s, u"4"_s}, {u"NUMERO"_s, u"7"_s}, {u"VISIVEL1"_s, u"N"_s},
                     {u"TABULACAO"_s, QString()}}},
                   {u"NASCIMENTO"_s, {{u"TIPO"_s, u"DATA"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"HORARIO"_s, {{u"TIPO"_s, u"HORA"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"CRIADO"_s, {{u"TIPO"_s, u"TIMESTAMP"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"QTD"_s, {{u"TIPO"_s, u"INTEIRO"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"PESO"_s, {{u"TIPO"_s, u"INTEIRO"_s}, {u"COMPRIMENTO"_s, u"3"_s}}},
                   {u"VALOR_TOTAL"_s, {{u"TIPO"_s, u"DINHEIRO"_s}, {u"COMPRIMENTO"_s, u"3"_s}}},
                   {u"CEP"_s, {{u"TIPO"_s, u"CEP"_s}, {u"COMPRIMENTO"_s, u"2"_s}, {u"ONBLUR"_s, u"getCEP(this)"_s}}},
                   {u"IMPRESSO"_s, {{u"ALINHAMENTO"_s, u"C"_s}, {u"TIPO"_s, u"ONOFF"_s}}},
                   {u"NOME_CLIENTE"_s,
                    {{u"TITULO"_s, u"Nome_cliente"_s}, {u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"12"_s},
                     {u"MARCADO"_s, u"N"_s}, {u"GRUPO"_s, QString()}}},
                   {u"DATAUSER2"_s,
                    {{u"LINHA"_s, u"999"_s}, {u"MARCADO1"_s, u"N"_s}, {u"MARCADO"_s, u"N"_s},
                     {u"TIPO"_s, u"TIMESTAMP"_s}}},
                   {u"COMENTADO"_s, {{u"TITULO"_s, u"Descrição do cliente"_s}}},
                   {u"LONGO"_s, {{u"TITULO"_s, QString(150, u'L')}}},
                   // The size scale of a text whose domain row gives no width.
                   {u"TAM10"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"1"_s}}},
                   {u"TAM11"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"2"_s}}},
                   {u"TAM60"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"6"_s}}},
                   {u"TAM61"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"TAM100"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"TIPOCAMPO"_s, QString()}, {u"TAMANHO"_s, u"100"_s}}},
                   // A computed column is shown, never edited.
                   {u"DOBRO"_s,
                    {{u"ALINHAMENTO"_s, u"E"_s}, {u"COMPRIMENTO"_s, u"12"_s}, {u"LEITURASOMENTE"_s, u"S"_s},
                     {u"MARCADO1"_s, u"S"_s}}},
                   {u"PESO"_s, {{u"LEITURASOMENTE"_s, u"N"_s}}},
               });
    // A build on the plain table has nothing to report, although DOBRO is computed and two columns
    // are foreign keys.
    EXPECT_TRUE(ui.shown().isEmpty());
}

// Tables made elsewhere: every column of a composite key is flagged, text keys stay texts, decimal
// columns are numbers, an array is kept off the list and the edit page, a one-character column held
// by a CHECK is a text, and a list shows a column its table has.
TEST_F(FieldBuilderTest, TablesMadeElsewhereGetTheirKeysTypesAndLookups)
{
    // The object has to live through the whole test, as the builds below read from this database.
    TestDatabase foreign;
    foreign.execute(foreignDatabaseScript());
    foreign.connection().close();
    // The connection is closed before it gets another name and parameters, so the next open goes
    // to the foreign database and not to the one start set.
    d().BancoOrigem.close();
    d().BancoOrigem.setDatabaseName(foreign.databaseName());
    d().BancoOrigem.setParams(foreign.params());
    // MOSTRARCAMPO shows the lookup rule: the list on PAIS shows DESCRICAO and the one on MOEDA
    // falls to ID, where CLIENTE's list on EMPRESA shows NOME.
    const QList<std::pair<QString, QList<Case>>> tables = {
        {u"ESTOQUE"_s,
         {{u"LOJA"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}}},
          {u"PRODUTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}}},
          {u"LOTE"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TIPO"_s, u"TEXTO"_s}}},
          {u"SALDO"_s, {{u"CHAVEPRIMARIA"_s, u"N"_s}, {u"TIPO"_s, u"NUMERO"_s}}}}},
        {u"PRODUTO"_s,
         {{u"CODIGO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TIPO"_s, u"TEXTO"_s}}},
          {u"PRECO"_s, {{u"TIPO"_s, u"NUMERO"_s}}},
          {u"CUSTO"_s, {{u"TIPO"_s, u"NUMERO"_s}}},
          {u"PESO"_s, {{u"TIPO"_s, u"NUMERO"_s}}},
          {u"VOLUME"_s, {{u"TIPO"_s, u"NUMERO"_s}}},
          {u"DESTAQUE"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"LEITURASOMENTE"_s, u"N"_s}}},
          {u"DOBRO"_s, {{u"LEITURASOMENTE"_s, u"S"_s}}},
          {u"MEDIDAS"_s, {{u"LEITURASOMENTE"_s, u"S"_s}, {u"MARCADO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}}},
          {u"PAIS"_s, {{u"TABELAORIGEM"_s, u"PAIS"_s}, {u"CAMPOCHAVE"_s, u"CODIGO"_s}, {u"MOSTRARCAMPO"_s, u"DESCRICAO"_s}}}}},
        {u"PEDIDO"_s,
         {{u"NUMERO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TIPO"_s, u"INTEIRO"_s}}},
          {u"MOEDA"_s, {{u"TABELAORIGEM"_s, u"MOEDA"_s}, {u"MOSTRARCAMPO"_s, u"ID"_s}}}}},
    };
    // A page per table keeps the results apart, since fieldRowsOfPage selects by page and names
    // such as PRODUTO occur both as a table and as a column.
    for (const auto &[tabela, cases] : tables) {
        SCOPED_TRACE(tabela.toStdString());
        const int pagina = addPage(tabela, u"Banco de Dados"_s, tabela);
        openPage(pagina);
        builder->MontaCampos(true);
        expectRows(fieldRowsOfPage(pagina), cases);
    }
    // The streamed text is evaluated only when the expectation fails, and then the list has a
    // first message.
    EXPECT_TRUE(ui.shown().isEmpty()) << ui.shown().first().text.toStdString();
}

// A repeated build must respect what was edited in the repository. The one value it restores here
// is an empty ORIGEM.
TEST_F(FieldBuilderTest, SecondRunAddsAndChangesNothingButGivesBackAnEmptiedOrigin)
{
    builder->MontaCampos(true);
    const QList<Row> before = snapshot();
    builder->MontaCampos(true);
    EXPECT_EQ(snapshot(), before);

    // Two kinds of change: NOME loses a value the builder can work out again, while CPF gets a
    // title and a type that differ from what the rules would give.
    seed(u"UPDATE CAMPOS SET ORIGEM = NULL WHERE CAMPO = 'NOME';\n"
         "UPDATE CAMPOS SET TITULO = 'Número do CPF', TIPO = 'NUMERO' WHERE CAMPO = 'CPF'"_s);
    builder->MontaCampos(true);

    const QMap<QString, Row> byName = fieldRowsOfPage(1);
    EXPECT_EQ(byName.size(), clienteColumns().size());
    // NOME gets its origin back and USER2 records user 1 as the one who changed it. CPF keeps
    // "NUMERO", although a new row for that column would get "CPF".
    expectRows(byName, {{u"NOME"_s, {{u"ORIGEM"_s, u"CLIENTE.NOME"_s}, {u"USER2"_s, u"1"_s}}},
                        {u"CPF"_s, {{u"TITULO"_s, u"Número do CPF"_s}, {u"TIPO"_s, u"NUMERO"_s}}}});
}

// While a build keeps its rows, a second build on them reads nothing; a change of the rows, of the
// source query or outside the scope reads them again.
TEST_F(FieldBuilderTest, KeptRowsAreNotReadAgainUntilTheyChange)
{
    db::Dataset &campos = d().Campos;
    builder->MontaCampos(true);
    const QList<Row> built = snapshot();
    {
        // Rows are kept for as long as this object lives; the closing brace of the block ends that
        // and the build after it reads again.
        const designer::FieldBuilder::KeptRows kept(*builder);
        // An unchanged revision after the build is the evidence that Campos was not read again;
        // the snapshot alone could not tell, since a second build changes no data anyway.
        const quint64 revision = campos.rowsRevision();
        builder->MontaCampos(true);
        EXPECT_EQ(campos.rowsRevision(), revision);
        EXPECT_EQ(snapshot(), built);

        // The row is removed through the dataset the builder uses, so the change falls inside the
        // kept scope. The build must notice it and not rely on its earlier result.
        ASSERT_TRUE(campos.locate(u"CAMPO"_s, u"NOME"_s));
        campos.remove();
        ASSERT_FALSE(fieldRowsOfPage(1).contains(u"NOME"_s));
        builder->MontaCampos(true);
        EXPECT_TRUE(fieldRowsOfPage(1).contains(u"NOME"_s)) << "a removed row is built again";

        asp->NaoTemNovoCampo = true;
        // Taken after the rebuild of NOME, so that the difference below can come only from the
        // build that reopens the source query.
        const quint64 reopened = campos.rowsRevision();
        builder->MontaCampos(true);
        EXPECT_NE(campos.rowsRevision(), reopened) << "a reopened source query is built on again";
    }
    // The scope has ended and nothing was changed since the last build, yet this one is expected
    // to read the rows again.
    const quint64 revision = campos.rowsRevision();
    builder->MontaCampos(true);
    EXPECT_NE(campos.rowsRevision(), revision);
}

// A build sees a new source column only once the query is opened again, which NaoTemNovoCampo asks
// for.
TEST_F(FieldBuilderTest, ColumnAddedToTheSourceIsAddedWhenTheToolsAskForAReopen)
{
    builder->MontaCampos(true);
    // The column is added through the source's own connection, which is closed again before the
    // next build.
    source->connection().open();
    source->execute(u"alter table CLIENTE add NOVO varchar(10)"_s);
    source->connection().close();

    // The query text is unchanged: the open query is kept.
    builder->MontaCampos(true);
    EXPECT_FALSE(fieldRowsOfPage(1).contains(u"NOVO"_s));

    asp->NaoTemNovoCampo = true;
    builder->MontaCampos(true);
    // The build resets the request, so one setting of the flag gives one reopen.
    EXPECT_FALSE(asp->NaoTemNovoCampo);
    // The new column comes after the 38 known ones, so both NUMERO and LINHA are expected to be
    // 39.
    const QString position = QString::number(clienteColumns().size() + 1);
    expectRows(fieldRowsOfPage(1), {{u"NOVO"_s, {{u"NUMERO"_s, position}, {u"LINHA"_s, position}, {u"TIPO"_s, u"TEXTO"_s}}}});
}

// With a detail table selected in Tabelas, the build uses that row's STRINGSQL instead of the
// page's TABELAPADRAO. Columns that PEDIDO itself lacks still get rows, and the user is told their
// names.
TEST_F(FieldBuilderTest, SelectedDetailTableIsBuiltFromItsOwnQueryAndNamesTheColumnsItsTableLacks)
{
    // The query gives one column of PEDIDO, one expression and one column of the joined CLIENTE,
    // which covers the three kinds of origin.
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO) "
         "VALUES (0, 1, 1, 'CLIENTE', 'SELECT ID, NOME FROM CLIENTE', 'M');\n"
         "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO, CAMPOLIGACAO) VALUES (0, 1, 1, 'PEDIDO', "
         "'SELECT P.ID, P.QTD * 2 AS DOBRO, C.NOME AS NOMECLIENTE FROM PEDIDO P JOIN CLIENTE C ON C.ID = P.CLIENTE', "
         "'D', 'CLIENTE')"_s);
    openTables();
    const QString detalhe = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'PEDIDO'"_s);
    // The current row of Tabelas chooses the table to build. Without this step the selection would
    // depend on the row the dataset opens on.
    ASSERT_TRUE(d().Tabelas.locate(u"INDICE"_s, detalhe.toInt()));

    builder->MontaCampos(true);

    // The two rows left are the seeded ones on pages 90 and 91, so the master table CLIENTE on the
    // same page got no field rows.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM CAMPOS WHERE TABELA <> %1"_s.arg(detalhe)), u"2"_s); // earlier definitions
    const QMap<QString, Row> byName = fieldRowsOfPage(1);
    ASSERT_EQ(byName.size(), 3);
    // ORIGEM names the real table and column behind the alias: NOMECLIENTE leads to CLIENTE.NOME.
    // DOBRO is an expression, so its origin and TIPO stay empty, but it still takes position 2.
    expectRows(byName, {{u"ID"_s, {{u"TABELA"_s, detalhe}, {u"ORIGEM"_s, u"PEDIDO.ID"_s}, {u"TIPO"_s, u"INTEIRO"_s}}},
                        {u"DOBRO"_s, {{u"ORIGEM"_s, QString()}, {u"TIPO"_s, QString()}, {u"NUMERO"_s, u"2"_s}}},
                        {u"NOMECLIENTE"_s, {{u"ORIGEM"_s, u"CLIENTE.NOME"_s}, {u"TIPO"_s, u"TEXTO"_s}}}});
    ASSERT_EQ(ui.shown().size(), 1);
    // One warning lists both columns, in query order and separated by carriage returns.
    EXPECT_EQ(ui.shown()[0],
              (ScriptedUserInterface::Shown {Kind::Warning,
                                             u"As colunas abaixo não pertencem à tabela PEDIDO (são expressões ou "
                                             "colunas de outra tabela); o tipo de cada uma foi tomado da "
                                             "consulta:\rDOBRO\rNOMECLIENTE"_s}));

    // An expression has no origin to give back: the next run leaves its row alone.
    builder->MontaCampos(true);
    // An empty USER2 shows that the row was not written again, unlike NOME in the test that
    // empties an origin, where the restored value sets it to 1.
    expectRows(fieldRowsOfPage(1), {{u"DOBRO"_s, {{u"USER2"_s, QString()}}}});
    // The count is still 1, so the second run did not repeat the warning.
    EXPECT_EQ(ui.shown().size(), 1);
}

// The page names a table the source does not have. The database error is shown to the user instead
// of leaving MontaCampos as an exception.
TEST_F(FieldBuilderTest, FailedSourceOpenIsReportedAndTheTableRowStillMade)
{
    openPage(addPage(u"Falha"_s, u"Banco de Dados"_s, u"NAOEXISTE"_s));

    builder->MontaCampos(true);

    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown()[0].kind, Kind::Error);
    EXPECT_TRUE(ui.shown()[0].text.startsWith(u"Não foi possível abrir a consulta da origem:\r"_s));
    EXPECT_TRUE(ui.shown()[0].text.contains(u"Table unknown"_s)) << ui.shown()[0].text.toStdString();
    EXPECT_FALSE(builder->TabelaFireBird().isActive());
    // The query text is made from the table name alone, so it can be stored even though opening it
    // failed.
    EXPECT_EQ(committed(u"SELECT STRINGSQL FROM TABELAS WHERE NOME = 'NAOEXISTE'"_s),
              u"SELECT\r\n*\r\nFROM NAOEXISTE naoexiste\r\n"_s);
    // Pages 90 and 91 are left out because their seeded rows belong to the same project.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM CAMPOS WHERE PROJETO = 1 AND PAGINA NOT IN (90, 91)"_s), u"0"_s);
}

// The lock stops field rows, not the table row: the build gets as far as TABELAS and ends with
// SilentStop when it wants to add the first field.
TEST_F(FieldBuilderTest, LockedPageGetsItsTableRowAndRefusesTheFirstFieldRow)
{
    const int pagina = addPage(u"Travada"_s, u"Banco de Dados"_s, u"CLIENTE"_s);
    // The lock is set before openPage, so that Paginas already holds it when the build looks at
    // the page.
    seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = %1"_s.arg(pagina));
    openPage(pagina);

    EXPECT_THROW(builder->MontaCampos(true), shell::SilentStop);

    EXPECT_EQ(ui.shown(), QList<ScriptedUserInterface::Shown>(
                              {{Kind::Plain, u"Página Travada. Impossivel Incluir Campo"_s}}));
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM TABELAS WHERE PAGINA = %1"_s.arg(pagina)), u"1"_s);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = %1"_s.arg(pagina)), u"0"_s);
    // After the exception the dataset must be usable again: no insert left pending and its
    // controls enabled.
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_FALSE(d().Campos.controlsDisabled());
}

// The comment has 90 characters and 60 of them are expected in DESCRICAO. The length must not end
// the build, so field rows are checked as well.
TEST_F(FieldBuilderTest, ATableCommentLongerThanTheDescriptionIsCutAndTheBuildGoesOn)
{
    const QString comment = QString(90, u'c');
    source->execute(u"comment on table CLIENTE is '%1'"_s.arg(comment));
    source->connection().close();

    builder->MontaCampos(true);

    EXPECT_EQ(committed(u"SELECT DESCRICAO FROM TABELAS WHERE PAGINA = 1"_s), comment.left(60));
    EXPECT_NE(committed(u"SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = 1"_s), u"0"_s);
    EXPECT_TRUE(ui.shown().isEmpty());
}

// An empty TABELAPADRAO leaves nothing to build from. The count covers the whole of TABELAS, so it
// also shows that no row went to another page.
TEST_F(FieldBuilderTest, PageWithoutTableDoesNothing)
{
    openPage(addPage(u"Vazia"_s, u"Banco de Dados"_s, QString()));
    builder->MontaCampos(true);
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM TABELAS"_s), u"0"_s);
    EXPECT_TRUE(ui.shown().isEmpty());
}

// MontaCampos2 runs on the same table as the full build, and the cases pick out where the two
// differ. EMPRESA becomes "LISTA" instead of "INTEIRO", CPF a plain "TEXTO", and COMENTADO takes
// its title from the column name instead of the source comment. CODIGO has LINHA 20, its position
// in the table, where the full build took 4 from the earlier definition.
TEST_F(FieldBuilderTest, LighterRulesOfCriarCampos)
{
    const int pagina = addPage(u"Leve"_s, u"Banco de Dados"_s, u"CLIENTE"_s);
    openPage(pagina);

    builder->MontaCampos2(true);

    // The full build stores the source's table comment here; this one leaves it empty.
    EXPECT_EQ(committed(u"SELECT DESCRICAO FROM TABELAS WHERE PAGINA = %1"_s.arg(pagina)), QString());
    const QMap<QString, Row> byName = fieldRowsOfPage(pagina);
    EXPECT_EQ(byName.size(), clienteColumns().size());
    expectRows(byName,
               {
                   {u"ID"_s,
                    {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO"_s, u"S"_s}, {u"MARCADO1"_s, u"S"_s},
                     {u"OBRIGATORIO"_s, u"S"_s}, {u"TIPO"_s, QString()}, {u"COMPRIMENTO"_s, u"12"_s},
                     {u"GRUPO"_s, QString()}}},
                   {u"NOME"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"MARCADO"_s, u"S"_s}}},
                   {u"EMPRESA"_s, {{u"TIPO"_s, u"LISTA"_s}, {u"VISIVEL"_s, u"N"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"CPF"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"FOTO_PERFIL"_s, {{u"TIPOCAMPO"_s, u"I"_s}, {u"TIPO"_s, QString()}}},
                   {u"ANEXO"_s, {{u"TIPOCAMPO"_s, u"M"_s}, {u"TIPO"_s, QString()}}},
                   {u"TEXTO"_s, {{u"TIPOCAMPO"_s, QString()}, {u"TIPO"_s, QString()}}},
                   {u"NASCIMENTO"_s, {{u"TIPO"_s, u"DATA"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"DESCRICAO"_s, {{u"TITULO"_s, u"Descrição"_s}}},
                   {u"COMENTADO"_s, {{u"TITULO"_s, u"Comentado"_s}}},
                   {u"APELIDO"_s, {{u"TITULO"_s, u"Apelido"_s}, {u"COMPRIMENTO"_s, u"7"_s}, {u"COMPRIMENTOEDIT"_s, u"140"_s}}},
                   // No earlier-definition lookup here.
                   {u"CODIGO"_s, {{u"TITULO"_s, u"Código"_s}, {u"COMPRIMENTO"_s, QString()}, {u"LINHA"_s, u"20"_s}}},
                   {u"SALDO"_s, {{u"COMPRIMENTO"_s, QString()}, {u"MARCADO"_s, u"S"_s}, {u"MASCARAS"_s, u"DINHEIRO (0,00)"_s}}},
                   {u"DATAUSER2"_s, {{u"MARCADO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}, {u"LINHA"_s, u"999"_s}}},
               });
}

// The source query is kept while its lines stay the same; NaoTemNovoCampo, a closed dataset and the
// whole-table form open it again.
TEST_F(FieldBuilderTest, SourceQueryIsReopenedOnlyWhenItMust)
{
    // Counts successful opens of the source query. It is never reset, so the expected numbers in
    // the steps are running totals.
    int opens = 0;
    builder->TabelaFireBird().afterOpen = [&opens](db::Dataset &) { ++opens; };
    struct Step
    {
        const char *what;
        std::function<void()> before;
        QString tabela;
        QString consulta;
        int expectedOpens;
    };
    // The steps depend on their order, as each starts from the query the one before left open. The
    // third differs from the second only by a final CR LF and stays at 1, since lines are compared
    // and not the raw text. The last two pass no query, and the same call made twice still opens
    // twice, going from 5 to 6.
    const QList<Step> steps = {
        {"closed", {}, u"CLIENTE"_s, u"SELECT ID FROM CLIENTE"_s, 1},
        {"same text", {}, u"CLIENTE"_s, u"SELECT ID FROM CLIENTE"_s, 1},
        {"same lines, other line end", {}, u"CLIENTE"_s, u"SELECT ID FROM CLIENTE\r\n"_s, 1},
        {"other text", {}, u"CLIENTE"_s, u"SELECT NOME FROM CLIENTE"_s, 2},
        {"asked for", [this] { asp->NaoTemNovoCampo = true; }, u"CLIENTE"_s, u"SELECT NOME FROM CLIENTE"_s, 3},
        {"connection closed", [this] { d().BancoOrigem.close(); }, u"CLIENTE"_s, u"SELECT NOME FROM CLIENTE"_s, 4},
        {"whole table", {}, u"cliente"_s, QString(), 5},
        {"whole table again", {}, u"cliente"_s, QString(), 6},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Most steps have no preparation, and calling an empty std::function would throw.
        if (step.before)
            step.before();
        builder->AbrirArquivoFirebird(step.tabela, step.consulta);
        EXPECT_EQ(opens, step.expectedOpens);
        EXPECT_TRUE(builder->TabelaFireBird().isActive());
        EXPECT_FALSE(asp->NaoTemNovoCampo);
        // The memo has to follow the query in use, also in the steps where nothing was reopened.
        EXPECT_EQ(c().memo(u"MemoConsultaOrigem"_s).lines(), builder->TabelaFireBird().selectSql().lines());
    }
    // The name was passed in lower case: the query is expected to use upper case for the table and
    // lower case for its alias.
    EXPECT_EQ(builder->TabelaFireBird().selectSql().lines(),
              QStringList({u"SELECT"_s, u"*"_s, u"FROM CLIENTE cliente"_s}));
}

// Addresses are compared because BancoFirebird points at the same database, so a matching database
// name would not tell the two connections apart.
TEST_F(FieldBuilderTest, ReadsTheSourceThroughTheSourceConnection)
{
    EXPECT_EQ(&builder->TabelaFireBird().connection(), &d().BancoOrigem);
}

// The same seeded repository, but started with externo=SIM. No page is opened here because the
// test adds one for each page type.
class ExternalModeTest : public FieldDesignTest
{
protected:
    void SetUp() override
    {
        FieldDesignTest::SetUp();
        start(u"externo=SIM\r\n"_s);
    }
};

// PAGINAS serves as the source table because in this mode the query runs on the repository
// connection, and the source database has no such table.
TEST_F(ExternalModeTest, SourceIsReadThroughTheRepositoryAndReportPagesFillTheWorkbench)
{
    EXPECT_EQ(&builder->TabelaFireBird().connection(), &d().BancoProjeto);
    // Hides the outer Case inside this test; workbench tells whether the three edits and the
    // refresh statement are expected to be filled.
    struct Case
    {
        QString tipo;
        bool workbench;
    };
    for (const Case &page : {Case {u"Relatório"_s, true}, Case {u"Ficha (BD)"_s, true}, Case {u"Grafico"_s, false}}) {
        SCOPED_TRACE(page.tipo.toStdString());
        // Clearing the edits keeps values of the report pages from showing up in the "Grafico"
        // case, which expects them empty.
        for (const QString &edit : {u"w_chaveprimaria"_s, u"w_Origem"_s, u"w_NovaTabela"_s})
            c().edit(edit).setText(QString());
        openPage(addPage(page.tipo, page.tipo, u"PAGINAS"_s));
        // Set before the open, because the open copies it to w_Origem and w_NovaTabela on the
        // report pages. It differs from the table name, so the checks can tell which of the two
        // was used.
        builder->Arquivo = u"ARQUIVO_ESCOLHIDO"_s;

        builder->AbrirArquivoFirebird(u"PAGINAS"_s, QString());

        ASSERT_TRUE(builder->TabelaFireBird().isActive());
        // The first column of the query is INDICE, the name expected in w_chaveprimaria and in the
        // condition of the refresh statement below.
        EXPECT_EQ(builder->TabelaFireBird().field(0).fieldName(), u"INDICE"_s);
        EXPECT_EQ(c().edit(u"w_chaveprimaria"_s).text(), page.workbench ? u"INDICE"_s : QString());
        EXPECT_EQ(c().edit(u"w_Origem"_s).text(), page.workbench ? u"ARQUIVO_ESCOLHIDO"_s : QString());
        EXPECT_EQ(c().edit(u"w_NovaTabela"_s).text(), page.workbench ? u"ARQUIVO_ESCOLHIDO"_s : QString());
        // Only the report pages get a refresh statement, which reads a single row back by its key;
        // for "Grafico" it stays empty.
        EXPECT_EQ(builder->TabelaFireBird().writeBack().refresh,
                  page.workbench ? u"SELECT * FROM PAGINAS WHERE INDICE = :INDICE"_s : QString());
    }
}

} // namespace
