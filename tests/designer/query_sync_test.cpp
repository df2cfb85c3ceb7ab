/*
 * Presses BotaoGravarTabela on the field design screen and checks how the rows of CAMPOS are
 * brought into line with the columns of a table's query. A test seeds a TABELAS row through
 * addTable, which keeps its key in tabela, may add field rows of its own, and then presses the
 * button. Results are read from committed data through fieldRows, so a change held only in a
 * dataset does not pass. The refusals and failures are also checked for what they leave untouched.
 */
#include "field_builder_fixture.h"

#include "shell/SilentStop.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Row = QMap<QString, QString>;

namespace {

class QuerySyncTest : public FieldDesignTest
{
protected:
    void SetUp() override
    {
        FieldDesignTest::SetUp();
        start();
        openPage(1);
    }

    // The page's table row with its query; Tabelas on it.
    void addTable(const QString &nome, const QString &tipo, const QString &stringSql)
    {
        // The three arguments go in with one arg call, so a percent sign inside the query is not
        // taken for a placeholder. The texts land between SQL quotes as they are, so they must not
        // contain a single quote.
        seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, STRINGSQL, TIPO, CAMPOLIGACAO) "
             "VALUES (0, 1, 1, '%1', '%2', '%3', 'ID')"_s.arg(nome, stringSql, tipo));
        // The row goes in with INDICE 0, so its key is read back instead of assumed. MAX names
        // this row as long as no other table has a higher key.
        tabela = committed(u"SELECT MAX(INDICE) FROM TABELAS"_s);
        openTables();
        // setQuery edits whatever row Tabelas stands on, so the cursor has to be on the new table
        // before a test goes on.
        ASSERT_TRUE(d().Tabelas.locate(u"INDICE"_s, tabela.toInt()));
    }

    void addFieldRow(const QString &campo, const QString &tipo)
    {
        // An empty tipo is stored as NULL, not as an empty text, which gives the tests a field row
        // without a type. tabela must be set, so addTable comes first.
        seed(u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TIPO) VALUES (0, 1, 1, %1, '%2', %3)"_s.arg(
            tabela, campo, tipo.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(tipo)));
    }

    void setQuery(const QString &stringSql)
    {
        // Works on the current row and does not look it up by tabela. The new query is posted
        // before the next press.
        db::Dataset &tabelas = d().Tabelas;
        tabelas.edit();
        tabelas.fieldByName(u"STRINGSQL"_s).setValue(stringSql);
        tabelas.post();
    }

    void press() { c().button(u"BotaoGravarTabela"_s).press(); }

    QMap<QString, Row> fieldRows()
    {
        // Keyed by the exact spelling of CAMPO, so NOME and nome are two entries. Two rows with
        // the same spelling would collapse into the later one, and the size therefore counts
        // distinct names.
        QMap<QString, Row> byName;
        for (const Row &row : committedRows(u"SELECT * FROM CAMPOS WHERE TABELA = %1"_s.arg(tabela)))
            byName.insert(row.value(u"CAMPO"_s), row);
        return byName;
    }

    // Compares just the columns named in a case. A missing field ends the whole helper through
    // ASSERT_TRUE, so the cases after it go unchecked, but the calling test continues. An expected
    // QString() matches NULL, an empty text and a column that is not in the row, because Qt
    // compares null and empty strings as equal.
    void expectRows(const QMap<QString, Row> &byName, const QList<std::pair<QString, Row>> &cases)
    {
        for (const auto &[campo, expected] : cases) {
            SCOPED_TRACE(campo.toStdString());
            ASSERT_TRUE(byName.contains(campo));
            for (auto it = expected.begin(); it != expected.end(); ++it)
                EXPECT_EQ(byName.value(campo).value(it.key()), it.value()) << it.key().toStdString();
        }
    }

    QString tabela;
};

TEST_F(QuerySyncTest, AppendsAFieldRowForEveryColumnByItsOwnRules)
{
    addTable(u"CLIENTE"_s, u"M"_s, u"SELECT * FROM CLIENTE"_s);
    // The page title is changed but deliberately not posted here. The press has to save it
    // together with the table row, as the committed TITULO shows afterwards.
    d().Paginas.edit();
    d().Paginas.fieldByName(u"TITULO"_s).setValue(u"Clientes e contatos"_s);

    press();

    EXPECT_EQ(committed(u"SELECT TITULO FROM PAGINAS WHERE INDICE = 1"_s), u"Clientes e contatos"_s);
    // USER2 turns to 1 in a run that goes through. The refused and empty runs below expect it to
    // stay empty.
    EXPECT_EQ(committed(u"SELECT USER2 FROM TABELAS WHERE INDICE = %1"_s.arg(tabela)), u"1"_s);
    const QMap<QString, Row> byName = fieldRows();
    ASSERT_EQ(byName.size(), clienteColumns().size());
    // NUMERO is the column's position counted from 0: ID has 0 and NOME has 1. NOME with TAMANHO
    // 60 expects COMPRIMENTOEDIT 420, seven times as much. DESCRICAO gets a title made from its
    // own name, while COMENTADO and CODIGO expect titles that their names could not give. CODIGO
    // also expects NUMERO 7, so the position is not the last word.
    expectRows(byName,
               {
                   {u"ID"_s,
                    {{u"NUMERO"_s, u"0"_s}, {u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TIPO"_s, u"INTEIRO"_s},
                     {u"OBRIGATORIO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}, {u"COMPRIMENTO"_s, u"2"_s},
                     {u"TITULO"_s, u"Id"_s}, {u"ORIGEM"_s, u"CLIENTE.ID"_s}, {u"LEITURASOMENTE"_s, u"N"_s},
                     {u"COMPRIMENTOEDIT"_s, u"70"_s}}},
                   {u"NOME"_s,
                    {{u"NUMERO"_s, u"1"_s}, {u"CHAVEPRIMARIA"_s, u"N"_s}, {u"OBRIGATORIO"_s, u"S"_s},
                     {u"TIPO"_s, QString()}, {u"TAMANHO"_s, u"60"_s}, {u"COMPRIMENTO"_s, u"12"_s},
                     {u"COMPRIMENTOEDIT"_s, u"420"_s}, {u"MARCADO"_s, u"S"_s}, {u"LINHA"_s, u"0"_s}}},
                   {u"EMPRESA"_s,
                    {{u"TIPO"_s, u"LISTA"_s}, {u"TABELAORIGEM"_s, u"EMPRESA"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                     {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"VISIVEL"_s, u"N"_s}, {u"TAMANHO"_s, u"10"_s},
                     {u"COMPRIMENTO"_s, u"12"_s}}},
                   // Its own lookup, whatever the foreign keys say.
                   {u"PROFISSIONAL"_s,
                    {{u"TIPO"_s, u"LISTA"_s}, {u"TABELAORIGEM"_s, u"PROFISSIONAL"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                     {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"VISIVEL"_s, u"S"_s}, {u"TAMANHO"_s, u"10"_s},
                     {u"COMPRIMENTO"_s, u"6"_s}}},
                   {u"CPF"_s, {{u"COMPRIMENTO"_s, u"3"_s}, {u"TIPO"_s, QString()}}},
                   {u"EMAIL"_s, {{u"COMPRIMENTO"_s, u"6"_s}}},
                   {u"ATIVO"_s, {{u"TIPO"_s, u"ONOFF"_s}, {u"COMPRIMENTO"_s, u"1"_s}, {u"TITULO"_s, u"Situação"_s}}},
                   {u"FOTO_PERFIL"_s, {{u"TIPOCAMPO"_s, u"I"_s}, {u"TIPO"_s, u"IMAGE"_s}}},
                   {u"FOTOGRAFO"_s, {{u"TIPOCAMPO"_s, u"I"_s}, {u"TIPO"_s, u"IMAGE"_s}}},
                   {u"ANEXO"_s, {{u"TIPOCAMPO"_s, u"M"_s}, {u"TIPO"_s, QString()}}},
                   {u"TEXTO"_s, {{u"TIPOCAMPO"_s, QString()}, {u"TIPO"_s, QString()}}},
                   {u"DESCRICAO"_s, {{u"TITULO"_s, u"Descricao"_s}}},
                   {u"APELIDO"_s, {{u"TITULO"_s, u"Apelido"_s}, {u"COMPRIMENTO"_s, u"7"_s}, {u"COMPRIMENTOEDIT"_s, u"140"_s}}},
                   {u"SALDO"_s,
                    {{u"TITULO"_s, u"Saldo Devedor"_s}, {u"COMPRIMENTO"_s, u"12"_s}, {u"COMPRIMENTOEDIT"_s, u"70"_s},
                     {u"MASCARAS"_s, u"DINHEIRO (0,00)"_s}, {u"DISPLAYFORMAT"_s, u"#,##0.00"_s}}},
                   {u"CODIGO"_s,
                    {{u"TITULO"_s, u"Código Antigo"_s}, {u"COMPRIMENTO"_s, u"5"_s}, {u"TIPO"_s, u"NUMERO"_s},
                     {u"GRUPO"_s, u"Outro"_s}, {u"TAMANHO"_s, u"9"_s}, {u"LINHA"_s, u"4"_s}, {u"NUMERO"_s, u"7"_s}}},
                   {u"HORARIO"_s, {{u"TIPO"_s, u"HORA"_s}}},
                   {u"VALOR_TOTAL"_s, {{u"TIPO"_s, u"DINHEIRO"_s}, {u"COMPRIMENTO"_s, u"12"_s}}},
                   {u"CEP"_s, {{u"COMPRIMENTO"_s, u"2"_s}, {u"ONBLUR"_s, QString()}}},
                   {u"DATAUSER2"_s,
                    {{u"TIPO"_s, u"DATA"_s}, {u"MARCADO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}, {u"LINHA"_s, u"999"_s}}},
                   {u"COMENTADO"_s, {{u"TITULO"_s, u"Descrição do cliente"_s}}},
                   {u"LONGO"_s, {{u"TITULO"_s, QString(150, u'L')}}},
               });
    EXPECT_TRUE(ui.shown().isEmpty());
    // The key is written behind a literal 0, so table 5 gives TABELA=05, which SQL still reads as
    // 5. The press leaves Campos filtered to this page and table.
    EXPECT_EQ(d().Campos.selectSql().line(1), u"WHERE ((PAGINA=01) AND (TABELA=0%1))"_s.arg(tabela));
}

TEST_F(QuerySyncTest, DetailColumnsTakeTheirDisplayWidthForTheEditWidth)
{
    // The type D is what differs from the master tables of the other tests: ID expects an edit
    // width of 10 here, against 70 in the CLIENTE test.
    addTable(u"PEDIDO"_s, u"D"_s, u"SELECT ID, QTD FROM PEDIDO"_s);
    press();
    expectRows(fieldRows(), {{u"ID"_s, {{u"COMPRIMENTOEDIT"_s, u"10"_s}}}, {u"QTD"_s, {{u"COMPRIMENTOEDIT"_s, u"10"_s}}}});
}

TEST_F(QuerySyncTest, AppendsNewColumnsAndRemovesRowsWhoseColumnIsGoneExceptVirtualFields)
{
    addTable(u"CLIENTE"_s, u"M"_s, u"SELECT ID, NOME FROM CLIENTE"_s);
    struct Existing
    {
        QString campo;
        QString tipo;
        bool survives;
    };
    // The row nome goes although the query has NOME, since names are matched with their case. A
    // row without a column survives if its type is VIRTUAL, as CALCULO, or if its name is VIRTUAL,
    // even with no type.
    const QList<Existing> existing = {
        {u"NOME"_s, u"TEXTO"_s, true},      {u"SUMIU"_s, u"TEXTO"_s, false}, {u"SUMIU2"_s, QString(), false},
        {u"nome"_s, u"TEXTO"_s, false},     {u"CALCULO"_s, u"VIRTUAL"_s, true},
        {u"VIRTUAL"_s, QString(), true}, // added by hand, not named yet
    };
    for (const Existing &row : existing)
        addFieldRow(row.campo, row.tipo);

    press();

    QMap<QString, Row> byName = fieldRows();
    for (const Existing &row : existing)
        EXPECT_EQ(byName.contains(row.campo), row.survives) << row.campo.toStdString();
    // Six rows less the three removed ones, plus the new ID, make four.
    EXPECT_EQ(byName.size(), 4);
    // NOME had a row already, so it keeps its TEXTO type and its empty ORIGEM; the rules for new
    // columns are not applied to it again.
    expectRows(byName, {{u"ID"_s, {{u"NUMERO"_s, u"0"_s}}}, {u"NOME"_s, {{u"TIPO"_s, u"TEXTO"_s}, {u"ORIGEM"_s, QString()}}}});
    // The press leaves the cursor on the last field row.
    EXPECT_EQ(d().Campos.recNo(), d().Campos.recordCount());

    struct Step
    {
        QString stringSql;
        QStringList campos;
        QString novo;
        QString numero;
    };
    // The steps build on each other's rows. CPF is second in the first query and so gets NUMERO 1;
    // the second query drops ID and CPF and adds nothing, so novo stays empty. campos must be in
    // alphabetical order because QMap returns its keys sorted.
    for (const Step &step : {Step {u"SELECT ID, CPF, NOME FROM CLIENTE"_s, {u"CALCULO"_s, u"CPF"_s, u"ID"_s, u"NOME"_s, u"VIRTUAL"_s}, u"CPF"_s, u"1"_s},
                             Step {u"SELECT NOME FROM CLIENTE"_s, {u"CALCULO"_s, u"NOME"_s, u"VIRTUAL"_s}, {}, {}}}) {
        SCOPED_TRACE(step.stringSql.toStdString());
        setQuery(step.stringSql);
        press();
        byName = fieldRows();
        EXPECT_EQ(byName.keys(), step.campos);
        if (!step.novo.isEmpty()) {
            EXPECT_EQ(byName.value(step.novo).value(u"NUMERO"_s), step.numero);
        }
    }
}

TEST_F(QuerySyncTest, RefusesWhileOnlySelectedFieldsAreShown)
{
    addTable(u"CLIENTE"_s, u"M"_s, u"SELECT ID, NOME FROM CLIENTE"_s);
    // The check box is set before the press, which must then stop with a message, before USER2 is
    // marked or a field row is written.
    c().checkBox(u"SomenteCamposSelecionados"_s).setChecked(true);

    press();

    EXPECT_EQ(ui.shown(), QList<ScriptedUserInterface::Shown>(
                              {{Kind::Plain, u"Favor mudar \"Somente Campos Selecionados\" para unchecked"_s}}));
    EXPECT_EQ(committed(u"SELECT USER2 FROM TABELAS WHERE INDICE = %1"_s.arg(tabela)), QString());
    EXPECT_TRUE(fieldRows().isEmpty());
}

TEST_F(QuerySyncTest, EmptyQueryDoesNothing)
{
    addTable(u"CLIENTE"_s, u"M"_s, QString());
    press();
    // Unlike the refusal above, this run ends without any message, and the table is not marked
    // either.
    EXPECT_EQ(committed(u"SELECT USER2 FROM TABELAS WHERE INDICE = %1"_s.arg(tabela)), QString());
    EXPECT_TRUE(fieldRows().isEmpty());
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(QuerySyncTest, LockedPageRefusesTheTableRowAndChangesNothing)
{
    addTable(u"CLIENTE"_s, u"M"_s, u"SELECT ID FROM CLIENTE"_s);
    // SUMIU is not in the query, so an unlocked run would delete it and add ID. Finding exactly
    // SUMIU afterwards proves that neither half ran.
    addFieldRow(u"SUMIU"_s, u"TEXTO"_s);
    seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 1"_s);
    // SetUp opened the page before the lock was seeded, so the page and its tables are opened
    // again to pick it up.
    openPage(1);
    openTables();

    // The user has already been told by the message, and SilentStop then unwinds the press.
    EXPECT_THROW(press(), shell::SilentStop);

    EXPECT_EQ(ui.shown(),
              QList<ScriptedUserInterface::Shown>({{Kind::Plain, u"Página Travada. Impossivel alterar"_s}}));
    EXPECT_EQ(fieldRows().keys(), QStringList({u"SUMIU"_s}));
}

TEST_F(QuerySyncTest, QueryThatFailsToOpenEndsWithTheDatabaseError)
{
    addTable(u"CLIENTE"_s, u"M"_s, u"SELECT NADA FROM CLIENTE"_s);
    // Any std::exception is accepted, but its text must name the unknown column NADA. FAIL leaves
    // the test at once if nothing is thrown.
    try {
        press();
        FAIL() << "no error";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"NADA"_s)) << error.what();
    }
    EXPECT_TRUE(fieldRows().isEmpty());
}

} // namespace
