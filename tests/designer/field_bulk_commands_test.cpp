/*
 * Presses the bulk field commands of the designer by name and compares the CAMPOS rows they leave
 * behind. The fixture seeds one page with five fields, opens it, and each test then picks a
 * current row where that matters, queues answers on ui for the prompts to come, and presses.
 * Results are read back by query through stored(), not from the open dataset. The query builder
 * consultaOtimizada is also run alone, on plain structs and without a database. Where a test
 * changes seeded data under the open Campos dataset, it makes the dataset or page read it again
 * before pressing.
 */
#include "db/Error.h"
#include "designer/FieldBulkCommands.h"
#include "designer/FieldPanelControls.h"
#include "shell/SilentStop.h"

#include "field_builder_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using designer::CampoDaConsulta;
using designer::consultaOtimizada;

namespace {

// Page 1 with the table rows PEDIDO (the one worked on) and ORIGEM. PEDIDO's fields, in the grid's
// order (LINHA): ID (key, edited), CLIENTE (edited, required LISTA on CLIENTES by ID showing NOME),
// VALOR (edited DINHEIRO), APELIDO (listed only, a LISTA on APELIDOS) and SALDO (listed only,
// required). The seeded domains cover APELIDO (no TAMANHO) and SALDO (TAMANHO 5).
class FieldBulkCommandsTest : public FieldDesignTest
{
protected:
    void SetUp() override
    {
        FieldDesignTest::SetUp();
        seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'PEDIDO', 'M', 'S');\n"
             "INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO, EDITAVEL) VALUES (0, 1, 1, 'ORIGEM', 'D', 'S')"_s);
        // Both rows go in with INDICE 0, so their real keys are read back by NOME instead of being
        // assumed.
        tabela = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'PEDIDO'"_s).toInt();
        origem = committed(u"SELECT INDICE FROM TABELAS WHERE NOME = 'ORIGEM'"_s).toInt();
        // %1 is the table, %2 the LINHA and %3 the whole text from CAMPO to GRUPO. The chained
        // arg() calls fill the lowest marker first, so the order of the calls matters.
        const QString row = u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, LINHA, CAMPO, TIPO, MARCADO, MARCADO1, "
                            "OBRIGATORIO, CHAVEPRIMARIA, TABELAORIGEM, CAMPOCHAVE, MOSTRARCAMPO, GRUPO) "
                            "VALUES (0, 1, 1, %1, %2, %3);\n"_s;
        // The fields are stored before start() and openPage(1), so they are already there when the
        // page's datasets open.
        seed(row.arg(tabela).arg(1).arg(u"'ID', 'INTEIRO', 'S', 'S', 'N', 'S', NULL, NULL, NULL, 'G1'"_s)
             + row.arg(tabela).arg(2).arg(u"'CLIENTE', 'LISTA', 'S', 'S', 'S', 'N', 'CLIENTES', 'ID', 'NOME', 'G2'"_s)
             + row.arg(tabela).arg(3).arg(u"'VALOR', 'DINHEIRO', 'S', 'S', 'N', 'N', NULL, NULL, NULL, 'G3'"_s)
             + row.arg(tabela).arg(4).arg(u"'APELIDO', 'LISTA', 'S', 'N', 'N', 'N', 'APELIDOS', 'ID', 'NOME', NULL"_s)
             + row.arg(tabela).arg(5).arg(u"'SALDO', 'TEXTO', 'S', 'N', 'S', 'N', NULL, NULL, NULL, 'G5'"_s));
        start();
        commands = &designer::installFieldBulkCommands(*asp);
        openPage(1);
        openTables();
    }

    // The table's field rows: CAMPO and the columns, one text per row in CAMPO order.
    QStringList stored(const QString &columns)
    {
        QStringList found;
        for (const auto &row :
             committedRows(u"SELECT CAMPO, %1 FROM CAMPOS WHERE TABELA = %2 ORDER BY CAMPO"_s.arg(columns).arg(tabela))) {
            // CAMPO leads each text, so a test that expects a row at a fixed position can rely on
            // the alphabetical order of the field names.
            QStringList values {row[u"CAMPO"_s]};
            // The text in columns serves twice, as the SELECT list and as the row keys, so callers
            // must separate names with exactly a comma and one space. An empty column still adds
            // its blank: APELIDO with a title and three empty columns reads "APELIDO Apelido" plus
            // three blanks.
            for (const QString &column : columns.split(u", "_s))
                values << row[column];
            found << values.join(u' ');
        }
        return found;
    }

    // Popup items and speed buttons are both registered as buttons, so one helper runs either
    // kind. Whatever the command throws passes through to the test, which the EXPECT_THROW checks
    // rely on.
    void press(const QString &name) { c().button(name).press(); }

    int tabela = 0;
    int origem = 0;
    designer::FieldBulkCommands *commands = nullptr;
};

// Joins name and caption in menu order, so one list comparison covers the names, the captions and
// the sequence.
QStringList itemsOf(const designer::PopupMenu &menu)
{
    QStringList names;
    for (const shell::Button *item : menu.items())
        names << item->name() + u": "_s + item->caption();
    return names;
}

TEST_F(FieldBulkCommandsTest, ThePopupItemsAreInTheGridsPopups)
{
    // Item names do not match their effect: the item named ListagemS1 carries the caption
    // Manipulação = S and writes MARCADO1, while Marcaro1 is the one for Listagem = S. Go by
    // caption and column when changing them.
    EXPECT_EQ(itemsOf(c().control<designer::PopupMenu>(u"PopupMenu3"_s)),
              (QStringList {u"ApagarCampo1: Apagar Campo"_s,
                            u"Marcaro1: Selecionar Todos Campos como Listagem = S"_s,
                            u"SelecionarTodosCamposcomoListagemN1: Selecionar Todos Campos como Listagem = N"_s,
                            u"SelecionarTodosCamposcomoListagemS1: Selecionar Todos Campos como Manipulação = S"_s,
                            u"SelecionarTodosCamposcomoManipulaoN1: Selecionar Todos Campos como Manipulação = N"_s,
                            u"ExibirStringSQLdeConsulta1: Exibir String SQL de Consulta Otimizado"_s}));
    EXPECT_EQ(itemsOf(c().control<designer::PopupMenu>(u"PopupMenu1"_s)),
              QStringList {u"ApagarTodososCamposdaTabela1: Apagar Todos os Campos da Tabela"_s});
    EXPECT_EQ(c().button(u"SpeedButton42"_s).caption(), u"Duplica  a partir da Origem"_s);
}

TEST_F(FieldBulkCommandsTest, OptimisedQueryJoinsEachEditedLookupAndShowsInTheOutputMemo)
{
    // Old text is put in first, so the check also proves that the command replaces the memo's
    // content and does not append to it.
    c().memo(u"Memoasp"_s).setText(u"anterior"_s);
    press(u"ExibirStringSQLdeConsulta1"_s);

    // APELIDO and SALDO are missing because their MARCADO1 is N. CLIENTE is required, hence INNER
    // JOIN, and its shown column is named after table and column, CLIENTES_NOME. VALOR is cast
    // because its type is DINHEIRO.
    EXPECT_EQ(c().memo(u"Memoasp"_s).lines(),
              (QStringList {u"SELECT A.ID, A.CLIENTE, T1.NOME AS CLIENTES_NOME, CAST(A.VALOR as NUMERIC(12,2)) AS VALOR"_s,
                            u"FROM PEDIDO A "_s, u"INNER JOIN CLIENTES T1 ON (T1.ID=A.CLIENTE)"_s}));
    const shell::TabSheet &saida = c().tabSheet(u"TabSheet9"_s);
    EXPECT_TRUE(saida.isVisible());
    EXPECT_EQ(c().pageControl(u"PageControl2"_s).activeTab(), &saida);
}

// Builds the smallest field that enters the query. What is not set here keeps the struct's
// defaults, and the cases below rely on those counting as visible and not key.
CampoDaConsulta editado(const QString &campo, const QString &tipo = {})
{
    CampoDaConsulta lido;
    lido.campo = campo;
    lido.tipo = tipo;
    lido.marcado1 = u"S"_s;
    return lido;
}

// Uses LISTAPROC where the fixture's row uses LISTA, so both lookup types are covered. The
// obrigatorio flag decides between INNER JOIN for S and LEFT JOIN for N.
CampoDaConsulta lista(const QString &campo, const QString &tabela, const QString &obrigatorio)
{
    CampoDaConsulta lido = editado(campo, u"LISTAPROC"_s);
    lido.tabelaOrigem = tabela;
    lido.campoChave = u"COD"_s;
    lido.mostrarCampo = u"DESCR"_s;
    lido.obrigatorio = obrigatorio;
    return lido;
}

TEST(OptimisedQuery, ColumnsAndJoinsByFieldKind)
{
    // Names pass unchanged, so these cases test the shape of the statement only; quoting has its
    // own test below.
    const designer::Identificador asIs = [](const QString &nome) { return nome; };
    CampoDaConsulta oculto = editado(u"OCULTO"_s);
    oculto.visivel = u"N"_s;
    CampoDaConsulta chave = editado(u"CODIGO"_s);
    chave.chavePrimaria = u"S"_s;
    // A complete, required lookup whose only bar is marcado1 = N, so its absence from the SQL can
    // come from nothing else.
    CampoDaConsulta naoEditado = lista(u"FORA"_s, u"FORAS"_s, u"S"_s);
    naoEditado.marcado1 = u"N"_s;

    struct Case
    {
        const char *name;
        QList<CampoDaConsulta> campos;
        QString sql;
    };
    // Without a key field the list starts with A.ID; with one, the key's own name takes that
    // place. In the last case the unedited lookup stands between the two edited ones, and CIDADE
    // still gets T2, so aliases count the joins written and not the fields read. Lines are parted
    // by a carriage return, and the blank after "T A" is part of the expected text.
    const QList<Case> cases = {
        {"no edited field", {naoEditado}, u"SELECT A.ID\rFROM T A "_s},
        {"key and hidden fields", {chave, oculto, editado(u"NOME"_s)}, u"SELECT A.CODIGO, A.NOME\rFROM T A "_s},
        {"two lookups, optional and required",
         {lista(u"UF"_s, u"ESTADOS"_s, u"N"_s), naoEditado, lista(u"CIDADE"_s, u"CIDADES"_s, u"S"_s)},
         u"SELECT A.ID, A.UF, T1.DESCR AS ESTADOS_DESCR, A.CIDADE, T2.DESCR AS CIDADES_DESCR\rFROM T A "
         "\rLEFT JOIN ESTADOS T1 ON (T1.COD=A.UF)\rINNER JOIN CIDADES T2 ON (T2.COD=A.CIDADE)"_s},
    };
    for (const Case &query : cases)
        EXPECT_EQ(consultaOtimizada(u"T"_s, query.campos, asIs), query.sql) << query.name;
}

TEST_F(FieldBulkCommandsTest, OptimisedQueryWritesRepositoryNamesAsIdentifiers)
{
    // The blank in the name makes it impossible as a plain identifier, so it has to come out in
    // double quotes.
    seed(u"UPDATE CAMPOS SET TABELAORIGEM = 'Clientes Novos' WHERE CAMPO = 'CLIENTE'"_s);
    d().Campos.close();
    d().Campos.open();
    // The source connection takes its dialect from w_DialetoOrigem ("3") when it connects.
    d().BancoOrigem.setSqlDialect(3);
    press(u"ExibirStringSQLdeConsulta1"_s);
    EXPECT_EQ(c().memo(u"Memoasp"_s).line(2), u"INNER JOIN \"Clientes Novos\" T1 ON (T1.ID=A.CLIENTE)"_s);

    // A database of an older dialect has no quoted names: the name is refused and the memo keeps its text.
    d().BancoOrigem.setSqlDialect(1);
    c().memo(u"Memoasp"_s).setText(u"anterior"_s);
    // The statement must be complete before the memo is touched: if the error came halfway through
    // writing, "anterior" would be lost.
    EXPECT_THROW(press(u"ExibirStringSQLdeConsulta1"_s), db::Error);
    EXPECT_EQ(c().memo(u"Memoasp"_s).text(), u"anterior"_s);
}

TEST_F(FieldBulkCommandsTest, AjustesAppliesTheDomainOfEachField)
{
    // CLIENTE, ID and VALOR have no domain and stay as seeded. APELIDO and SALDO get their titles
    // and end with an empty TIPO, so the earlier LISTA and TEXTO are overwritten even by nothing,
    // unlike an empty TAMANHO.
    press(u"SpeedButton40"_s);
    // APELIDO's domain has no TAMANHO: its width stays; SALDO takes TAMANHO 5 and the empty lookup.
    EXPECT_EQ(stored(u"TITULO, COMPRIMENTO, TIPO, TABELAORIGEM"_s),
              (QStringList {u"APELIDO Apelido   "_s, u"CLIENTE   LISTA CLIENTES"_s, u"ID   INTEIRO "_s,
                            u"SALDO Saldo Devedor 5  "_s, u"VALOR   DINHEIRO "_s}));
}

TEST_F(FieldBulkCommandsTest, ReplicateGroupWritesTheCurrentGroupOnEveryRowBelow)
{
    // The current row supplies the value. CLIENTE is second in the grid with G2, so VALOR, APELIDO
    // and SALDO below it become G2, while ID above it keeps G1.
    ASSERT_TRUE(d().Campos.locate(u"CAMPO"_s, u"CLIENTE"_s));
    press(u"SpeedButton41"_s);
    EXPECT_EQ(stored(u"GRUPO"_s),
              (QStringList {u"APELIDO G2"_s, u"CLIENTE G2"_s, u"ID G1"_s, u"SALDO G2"_s, u"VALOR G2"_s}));

    // The last row has nothing below it, so the command must write nothing; USER2 is compared too,
    // to look beyond the group itself.
    const QStringList before = stored(u"GRUPO, USER2"_s);
    d().Campos.last();
    press(u"SpeedButton41"_s);
    EXPECT_EQ(stored(u"GRUPO, USER2"_s), before);
}

TEST_F(FieldBulkCommandsTest, ReplicateTabWritesTheCurrentTabPageOnEveryRowBelow)
{
    // The order of the two updates counts: T2 goes to every row first, then ID alone gets T1.
    // Starting from ID, the first row, the command has to change the other four.
    seed(u"UPDATE CAMPOS SET TABULACAO = 'T2';\nUPDATE CAMPOS SET TABULACAO = 'T1' WHERE CAMPO = 'ID';\n"_s);
    d().Campos.close();
    d().Campos.open();
    ASSERT_TRUE(d().Campos.locate(u"CAMPO"_s, u"ID"_s));
    press(u"ReplicaTabulacao"_s);
    EXPECT_EQ(stored(u"TABULACAO"_s),
              (QStringList {u"APELIDO T1"_s, u"CLIENTE T1"_s, u"ID T1"_s, u"SALDO T1"_s, u"VALOR T1"_s}));
}

TEST_F(FieldBulkCommandsTest, CopyFromAnotherTableTakesTheFirstRowOfEachField)
{
    const QString row = u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, TABULACAO, GRUPO, LINHA, NUMERO, "
                        "TITULO, COMPRIMENTO, MARCADO, MARCADO1, VISIVEL, ONINPUT) VALUES (0, 1, 1, %1, %2);\n"_s;
    // "Primeiro" is inserted after "Segundo" and has the higher LINHA, yet it is the one expected,
    // because GRUPO A comes before Z. OUTRO has no counterpart in PEDIDO and must not be added
    // there.
    seed(row.arg(origem).arg(u"'VALOR', NULL, 'Z', 2, 9, 'Segundo', 9, 'S', 'N', 'N', NULL"_s)
         + row.arg(origem).arg(u"'VALOR', NULL, 'A', 3, 1, 'Primeiro', 6, 'S', 'S', 'S', 'conta(this)'"_s)
         + row.arg(origem).arg(u"'OUTRO', NULL, 'A', 1, 1, 'Outro', 1, 'S', 'S', 'S', NULL"_s));
    const QStringList before = stored(u"GRUPO, LINHA, NUMERO, TITULO, COMPRIMENTO, VISIVEL, ONINPUT"_s);

    // An empty answer, then a No, change nothing.
    ui.answerInput(QString());
    press(u"SpeedButton42"_s);
    ui.answerInput(QString::number(origem));
    ui.answerConfirm(false);
    press(u"SpeedButton42"_s);
    EXPECT_EQ(stored(u"GRUPO, LINHA, NUMERO, TITULO, COMPRIMENTO, VISIVEL, ONINPUT"_s), before);

    ui.answerInput(QString::number(origem));
    ui.answerConfirm(true);
    press(u"SpeedButton42"_s);
    QStringList after = before;
    // Index 4 is VALOR, the last name in CAMPO order; the other four rows must stay untouched.
    after[4] = u"VALOR A 3 1 Primeiro 6 S conta(this)"_s;
    EXPECT_EQ(stored(u"GRUPO, LINHA, NUMERO, TITULO, COMPRIMENTO, VISIVEL, ONINPUT"_s), after);
    EXPECT_EQ(ui.shown().back(), (ScriptedUserInterface::Shown {ScriptedUserInterface::Kind::Confirm,
                                                                u"Você gostaria realmente de copiar os Campos?"_s}));
}

TEST_F(FieldBulkCommandsTest, CopyMovesEveryRowEvenWhenTheCopyReordersTheGrid)
{
    // Each copied row goes to the end of the grid's order.
    const QString row =
        u"INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO, LINHA, MARCADO) VALUES (0, 1, 1, %1, '%2', %3, 'S');\n"_s;
    // Taking over LINHA 10 sends ID from the top to behind SALDO. A copy that simply stepped to
    // the next row would then pass over CLIENTE and VALOR.
    seed(row.arg(origem).arg(u"ID"_s).arg(10) + row.arg(origem).arg(u"CLIENTE"_s).arg(11)
         + row.arg(origem).arg(u"VALOR"_s).arg(12));
    ui.answerInput(QString::number(origem));
    ui.answerConfirm(true);
    press(u"SpeedButton42"_s);
    EXPECT_EQ(stored(u"LINHA"_s),
              (QStringList {u"APELIDO 4"_s, u"CLIENTE 11"_s, u"ID 10"_s, u"SALDO 5"_s, u"VALOR 12"_s}));
}

TEST_F(FieldBulkCommandsTest, CopyAnswerThatIsNotATableNumberEndsWithTheDataError)
{
    const QStringList before = stored(u"GRUPO, LINHA"_s);
    ui.answerInput(u"1 OR 1=1"_s);
    // The question is answered with yes, so the unchanged rows are due to the error and not to a
    // refusal.
    ui.answerConfirm(true);
    EXPECT_THROW(press(u"SpeedButton42"_s), db::Error);
    EXPECT_EQ(stored(u"GRUPO, LINHA"_s), before);
}

TEST_F(FieldBulkCommandsTest, DeleteOneFieldAfterTheQuestionAndAllFieldsWithout)
{
    ASSERT_TRUE(d().Campos.locate(u"CAMPO"_s, u"VALOR"_s));
    ui.answerConfirm(false);
    press(u"ApagarCampo1"_s);
    EXPECT_EQ(stored(u"LINHA"_s).size(), 5);
    ui.answerConfirm(true);
    press(u"ApagarCampo1"_s);
    EXPECT_EQ(stored(u"LINHA"_s), (QStringList {u"APELIDO 4"_s, u"CLIENTE 2"_s, u"ID 1"_s, u"SALDO 5"_s}));
    EXPECT_EQ(ui.shown().back().text, u"Deseja deletar o Campo"_s);

    // No answer is queued here, since this command deletes without asking.
    press(u"ApagarTodososCamposdaTabela1"_s);
    EXPECT_TRUE(stored(u"LINHA"_s).isEmpty());
    // The fields of other tables stay.
    EXPECT_EQ(committed(u"SELECT COUNT(*) FROM CAMPOS WHERE TABELA <> %1"_s.arg(tabela)).toInt(), 2);
}

// One command, the column it writes and the expected value for each of the five fields; values
// must keep the order of the campos list in the test.
struct FlagCase
{
    QString command;
    QString column;
    QStringList values; // in CAMPO order
};

TEST_F(FieldBulkCommandsTest, SetAllFlagsWritesTheValueOnEveryRow)
{
    // The cases run one after another on the same rows. MARCADO1 = N has to be last, because the
    // checks after the loop look at the message it raises for CLIENTE.
    const QList<FlagCase> cases = {
        {u"Marcaro1"_s, u"MARCADO"_s, {u"S"_s, u"S"_s, u"S"_s, u"S"_s, u"S"_s}},
        {u"SelecionarTodosCamposcomoListagemN1"_s, u"MARCADO"_s, {u"N"_s, u"N"_s, u"N"_s, u"N"_s, u"N"_s}},
        {u"SelecionarTodosCamposcomoListagemS1"_s, u"MARCADO1"_s, {u"S"_s, u"S"_s, u"S"_s, u"S"_s, u"S"_s}},
        {u"SelecionarTodosCamposcomoManipulaoN1"_s, u"MARCADO1"_s, {u"N"_s, u"N"_s, u"N"_s, u"N"_s, u"N"_s}},
    };
    for (const FlagCase &flag : cases) {
        SCOPED_TRACE(flag.command.toStdString());
        press(flag.command);
        QStringList expected;
        const QStringList campos = {u"APELIDO"_s, u"CLIENTE"_s, u"ID"_s, u"SALDO"_s, u"VALOR"_s};
        for (qsizetype i = 0; i < campos.size(); ++i)
            expected << campos[i] + u' ' + flag.values[i];
        EXPECT_EQ(stored(flag.column), expected);
        // Controls left disabled after a command would no longer follow the dataset, so this is
        // checked after each one.
        EXPECT_FALSE(d().Campos.controlsDisabled());
    }
    // Taking the required CLIENTE off the edit page also cleared its OBRIGATORIO, with the rule's message.
    EXPECT_EQ(committed(u"SELECT OBRIGATORIO FROM CAMPOS WHERE CAMPO = 'CLIENTE'"_s), u"N"_s);
    EXPECT_EQ(ui.shown().back().text, u"Atenção! Favor colocar o Como Campo Obrigatório = \"N\""_s);
}

TEST_F(FieldBulkCommandsTest, SetAllFlagsReachesRowsThatLeaveTheSelectedView)
{
    // With only selected fields shown, each listed-only row leaves the view when it is unlisted.
    seed(u"UPDATE CAMPOS SET MARCADO1 = 'N', OBRIGATORIO = 'N' WHERE TABELA = %1"_s.arg(tabela));
    c().checkBox(u"SomenteCamposSelecionados"_s).setChecked(true);
    // All five rows must be in view at the start, or the loss of rows during the command would not
    // be put to the test.
    ASSERT_EQ(d().Campos.recordCount(), 5);
    press(u"SelecionarTodosCamposcomoListagemN1"_s);
    EXPECT_EQ(stored(u"MARCADO"_s),
              (QStringList {u"APELIDO N"_s, u"CLIENTE N"_s, u"ID N"_s, u"SALDO N"_s, u"VALOR N"_s}));
}

TEST_F(FieldBulkCommandsTest, LockedPageRefusesTheFirstChangeAndTheCommandEndsThere)
{
    seed(u"UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = 1"_s);
    // The page is opened again so that the designer takes in the new TRAVADO value.
    openPage(1);
    const QStringList before = stored(u"MARCADO, TITULO"_s);
    EXPECT_THROW(press(u"SelecionarTodosCamposcomoListagemS1"_s), shell::SilentStop);
    // Checked right after the exception: the controls must be enabled again on the failing path
    // too.
    EXPECT_FALSE(d().Campos.controlsDisabled());
    EXPECT_THROW(press(u"ApagarTodososCamposdaTabela1"_s), shell::SilentStop);
    EXPECT_EQ(stored(u"MARCADO, TITULO"_s), before);
    EXPECT_EQ(ui.shown().back().text, u"Página Travada. Impossivel Excluir"_s);
    // A refused change must not leave the row half edited, or the next action would meet a pending
    // edit.
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
}

} // namespace
