/*
 * Tests the editor handlers by pressing the designer's controls or calling a handler directly,
 * then looking at the datasets, the generated SQL, the committed rows and the messages shown.
 * Modal, font and colour dialogs are scripted: their answer is queued first and consumed by the
 * press or key that follows. Rows seeded behind the open datasets are not seen until reopen reads
 * them again. The text rules behind the handlers are plain functions and are tested without a
 * fixture.
 */
#include "designer/EditorHandlers.h"
#include "designer/Navigation.h"

#include "db/Error.h"
#include "shell/SilentStop.h"

#include "dialogs_fixture.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Shown = ScriptedUserInterface::Shown;
using Kind = ScriptedUserInterface::Kind;

namespace {

const QString Locked = u"Página Travada. Impossivel alterar"_s;
// Messages are compared exactly, so the lone \r in the middle is part of the expected text.
const QString Refused = u"Não é possivel Executar este tipo de comando nesta\rparte do sistema"_s;

} // namespace

// Page 1 "Clientes" with its table row CLIENTE and the field rows NOME (group "Dados") and EMAIL
// (group "Contato"), the editor handlers installed.
class EditorHandlersTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The doubled quote stores the group as Con'tato, which gives the group filter a value
        // that would break a query built by pasting text.
        seed(u"UPDATE CAMPOS SET GRUPO = 'Dados', TITULO = 'Nome do cliente' WHERE CAMPO = 'NOME';\n"
             "UPDATE CAMPOS SET GRUPO = 'Con''tato', TITULO = 'E-mail' WHERE CAMPO = 'EMAIL';\n"_s);
        // The datasets were opened by the base SetUp, before this update, so they are read again.
        reopen();
        handlers = &designer::installEditorHandlers(*asp);
    }

    // Reads page 1, its table row and its field rows afresh, Campos on NOME.
    void reopen()
    {
        ASSERT_NO_FATAL_FAILURE(openPage(1));
        openTables();
        rows->xTabelasDataChange();
        moveToField(u"NOME"_s);
    }

    // Reads the committed column rather than the open dataset, so an edit that was not posted does
    // not count.
    QString travado() { return committed(u"SELECT TRAVADO FROM PAGINAS WHERE INDICE = 1"_s); }

    // Walks Campos to its end and leaves it there, so a test that needs a certain row must move to
    // it again. The names are sorted to keep comparisons independent of the row order.
    QStringList shownFields()
    {
        QStringList campos;
        for (d().Campos.first(); !d().Campos.eof(); d().Campos.next())
            campos << d().Campos.fieldByName(u"CAMPO"_s).asString();
        campos.sort();
        return campos;
    }

    // The field picker closes with OK on the column of the table it lists.
    void pickColumn(const QString &coluna)
    {
        // The callback runs later, when the picker is shown, so the column name is captured by
        // value. The answer must be queued before the key or button that opens the picker.
        ui.answerModal(shell::ModalResult::Ok, [this, coluna] {
            ASSERT_TRUE(dialogs->consultaCC.Query1.locate(u"RDB$FIELD_NAME"_s, coluna));
        });
    }

    designer::EditorHandlers *handlers = nullptr;
};

// ---- Page lock

struct LockCase
{
    const char *before; // TRAVADO of the page; "" for null
    const char *button;
    const char *after;
    // The press stops with SilentStop and one message, and TRAVADO stays as it was.
    bool refused;
};

// SpeedButton38 locks with "S" and SpeedButton39 with "T", and a null TRAVADO counts as unlocked.
// Once a page holds either letter, a further lock is refused, so "S" does not turn into "T".
// SpeedButton37 stores "N" whatever was there before.
TEST_F(EditorHandlersTest, LockButtonsByTravado)
{
    const LockCase cases[] = {
        {"", "SpeedButton38", "S", false},  {"N", "SpeedButton38", "S", false}, {"N", "SpeedButton39", "T", false},
        {"S", "SpeedButton38", "S", true},  {"S", "SpeedButton39", "S", true},  {"T", "SpeedButton38", "T", true},
        {"S", "SpeedButton37", "N", false}, {"T", "SpeedButton37", "N", false}, {"N", "SpeedButton37", "N", false},
        {"", "SpeedButton37", "N", false},
    };
    for (const LockCase &test : cases) {
        SCOPED_TRACE(std::string(test.before) + " " + test.button);
        const QString before = QString::fromLatin1(test.before);
        // An empty `before` becomes a bare NULL, while "S" becomes the quoted 'S'.
        seed(u"UPDATE PAGINAS SET TRAVADO = %1 WHERE INDICE = 1"_s.arg(before.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(before)));
        reopen();
        // The list of messages grows over the whole loop, so it is counted just before the press.
        const qsizetype messages = ui.shown().size();
        shell::Button &button = c().button(QString::fromLatin1(test.button));
        if (test.refused) {
            EXPECT_THROW(button.press(), shell::SilentStop);
            ASSERT_EQ(ui.shown().size(), messages + 1);
            EXPECT_EQ(ui.shown().last(), (Shown {Kind::Plain, Locked}));
        } else {
            button.press();
            EXPECT_EQ(ui.shown().size(), messages);
        }
        EXPECT_EQ(travado(), QString::fromLatin1(test.after));
        // Holds for refused presses too: the page must not be left in edit.
        EXPECT_EQ(d().Paginas.state(), db::DataSetState::Browse);
    }
}

TEST_F(EditorHandlersTest, UnlockRestoresTheGuard)
{
    c().button(u"SpeedButton38"_s).press();
    EXPECT_THROW(c().button(u"SpeedButton39"_s).press(), shell::SilentStop);
    c().button(u"SpeedButton37"_s).press();
    c().button(u"SpeedButton39"_s).press();
    EXPECT_EQ(travado(), u"T"_s);
    // The lock guards the dataset itself, so a direct edit is stopped just as the buttons are.
    EXPECT_THROW(d().Paginas.edit(), shell::SilentStop);
}

// ---- F1 in the query memos

TEST(EditorHandlersText, QueryInsertionByTheLastLine)
{
    // The last line decides what follows the column. A line starting with FROM gets a blank and a
    // line end; a JOIN with a word before it, such as "LEFT JOIN", gets the start of an ON
    // condition; anything else, a bare JOIN included, gets a comma. Leading blanks and letter case
    // do not matter, and the blanks around the column name are dropped.
    const struct
    {
        QString ultimaLinha;
        QString esperado;
    } cases[] = {
        {u"FROM CLIENTES C"_s, u"CLIENTES.NOME \r\n"_s},
        {u"  from clientes"_s, u"CLIENTES.NOME \r\n"_s},
        {u"LEFT JOIN PEDIDO P"_s, u"CLIENTES.NOME clientes.nome ON ( CLIENTES.NOME = \r\n"_s},
        {u" inner join pedido"_s, u"CLIENTES.NOME clientes.nome ON ( CLIENTES.NOME = \r\n"_s},
        {u"SELECT"_s, u"CLIENTES.NOME, \r\n"_s},
        {u"JOIN PEDIDO"_s, u"CLIENTES.NOME, \r\n"_s},
        {QString(), u"CLIENTES.NOME, \r\n"_s},
    };
    for (const auto &test : cases)
        EXPECT_EQ(designer::insercaoNaConsulta(test.ultimaLinha, u" CLIENTES.NOME "_s), test.esperado) << test.ultimaLinha.toStdString();
}

TEST_F(EditorHandlersTest, F1InsertsThePickedColumnAtTheCursor)
{
    // Builds a two-line query with \r\n between the lines. Its last line starts with FROM, so the
    // inserted column gets no comma.
    seed(u"UPDATE TABELAS SET STRINGSQL = 'SELECT' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FROM CLIENTE C' "
         "WHERE NOME = 'CLIENTE'"_s);
    reopen();
    auto &memo = c().control<designer::QueryMemo>(u"DBMemo6"_s);
    memo.setCursorPosition(8); // the start of the second line
    pickColumn(u"NOME"_s);

    handlers->DBMemo1KeyDown(memo, designer::KeyF1);

    const QString esperado = u"SELECT\r\nCLIENTE.NOME \r\nFROM CLIENTE C"_s;
    // The handler ticks this box itself; the test does not set it.
    EXPECT_TRUE(dialogs->consultaCC.controls().checkBox(u"CheckBox1"_s).isChecked());
    EXPECT_EQ(d().Tabelas.state(), db::DataSetState::Edit);
    EXPECT_EQ(d().Tabelas.fieldByName(u"STRINGSQL"_s).asString(), esperado);
    EXPECT_EQ(memo.text(), esperado);
    // The cursor ends behind the insertion: "CLIENTE.NOME" has 12 characters, the blank and \r\n
    // add 3, so 8 moves to 23.
    EXPECT_EQ(memo.cursorPosition(), 8 + 15);
    // DBMemo6 belongs to the table row, so the page must stay out of edit.
    EXPECT_FALSE(d().Paginas.isEditing());
}

TEST_F(EditorHandlersTest, F1InThePageMemoWritesThePageQuery)
{
    auto &memo = c().control<designer::QueryMemo>(u"DBMemo7"_s);
    pickColumn(u"EMAIL"_s);
    handlers->DBMemo1KeyDown(memo, designer::KeyF1);
    // There is no FROM or JOIN line to go by, so the column is followed by a comma.
    EXPECT_EQ(d().Paginas.fieldByName(u"STRINGSQL"_s).asString(), u"CLIENTE.EMAIL, \r\n"_s);
    EXPECT_FALSE(d().Tabelas.isEditing());

    // Neither a cancelled picker nor a key other than F1 may add to the text.
    ui.answerModal(shell::ModalResult::Cancel);
    handlers->DBMemo1KeyDown(memo, designer::KeyF1);
    handlers->DBMemo1KeyDown(memo, designer::KeyF1 + 1);
    EXPECT_EQ(d().Paginas.fieldByName(u"STRINGSQL"_s).asString(), u"CLIENTE.EMAIL, \r\n"_s);
}

// ---- "Executar SQL"

TEST(EditorHandlersText, ExecuteQueryRefusesStructureCommands)
{
    // The first word of the statement decides, in either letter case and after blanks, tabs or
    // line ends. DROP, CREATE and ALTER are refused; "drop" further on, as in the update, is not,
    // and neither is the incomplete "DRO". A delete also passes this check.
    const struct
    {
        QString sql;
        bool refused;
    } cases[] = {
        {u"  drop table CLIENTE"_s, true},       {u"\r\n\tDROP INDEX X"_s, true},
        {u"create table X (A integer)"_s, true}, {u"CREATE"_s, true},
        {u"ALTER TABLE CLIENTE DROP NOME"_s, true}, {u"select * from CLIENTE"_s, false},
        {u"delete from CLIENTE"_s, false},       {u"DRO"_s, false},
        {u"update x set drop = 1"_s, false},     {QString(), false},
    };
    for (const auto &test : cases)
        EXPECT_EQ(designer::comandoRecusadoNaConsulta(test.sql), test.refused) << test.sql.toStdString();
}

TEST_F(EditorHandlersTest, ExecuteQueryRunsOnTheWriteSideOrRefuses)
{
    // Compares addresses, so the query must use this very connection object and not another one to
    // the same database.
    EXPECT_EQ(&handlers->ConsultaSQL.connection(), &d().BancoFirebird);
    // The button runs the stored query of the table row, so the text is posted there before the
    // press.
    const auto run = [this](const QString &sql) {
        d().Tabelas.edit();
        d().Tabelas.fieldByName(u"STRINGSQL"_s).setValue(sql);
        d().Tabelas.post();
        c().button(u"BotaoMostraDadosTabela"_s).press();
    };
    run(u"  select count(*) as TOTAL from CLIENTE"_s);
    ASSERT_TRUE(handlers->ConsultaSQL.isActive());
    EXPECT_EQ(handlers->ConsultaSQL.fieldByName(u"TOTAL"_s).asInteger(), 0);

    // A refusal shows a message and returns normally, without an exception, and the earlier result
    // stays open.
    run(u"  drop table CLIENTE"_s);
    EXPECT_EQ(ui.shown().last(), (Shown {Kind::Plain, Refused}));
    EXPECT_TRUE(handlers->ConsultaSQL.isActive()) << "a refused command leaves the last rows";

    const qsizetype messages = ui.shown().size();
    // This text passes the check on the first word and fails when it is run. The error reaches the
    // caller as db::Error, and no message is shown on the way.
    EXPECT_THROW(run(u"select from"_s), db::Error);
    EXPECT_EQ(ui.shown().size(), messages);
}

TEST_F(EditorHandlersTest, AChangeOfThePageClosesTheQueryRows)
{
    designer::installNavigation(*asp);
    d().Tabelas.edit();
    d().Tabelas.fieldByName(u"STRINGSQL"_s).setValue(u"select count(*) as TOTAL from CLIENTE"_s);
    d().Tabelas.post();
    c().button(u"BotaoMostraDadosTabela"_s).press();
    ASSERT_TRUE(handlers->ConsultaSQL.isActive());

    // The page stays the same and just its title changes; posting that is enough to close the
    // rows.
    d().Paginas.edit();
    d().Paginas.fieldByName(u"TITULO"_s).setValue(u"Clientes ativos"_s);
    d().Paginas.post();
    EXPECT_FALSE(handlers->ConsultaSQL.isActive());
}

TEST_F(EditorHandlersTest, TheMemosShowTheColumnsOfTheCurrentRows)
{
    d().Paginas.edit();
    // The memo names do not tell their columns: DBMemo1 shows FIMDEPAGINA, DBMemo8 shows
    // CABECALHO, and DBMemo6 shows the table's STRINGSQL.
    d().Paginas.fieldByName(u"FIMDEPAGINA"_s).setValue(u"<p>fim</p>"_s);
    d().Paginas.fieldByName(u"CABECALHO"_s).setValue(u"<meta>"_s);
    d().Paginas.post();
    d().Tabelas.edit();
    d().Tabelas.fieldByName(u"STRINGSQL"_s).setValue(u"SELECT * FROM CLIENTE"_s);
    EXPECT_EQ(c().memo(u"DBMemo6"_s).text(), u"SELECT * FROM CLIENTE"_s) << "a change shows at once";
    d().Tabelas.post();
    EXPECT_EQ(c().memo(u"DBMemo1"_s).text(), u"<p>fim</p>"_s);
    EXPECT_EQ(c().memo(u"DBMemo8"_s).text(), u"<meta>"_s);

    d().Paginas.close();
    EXPECT_EQ(c().memo(u"DBMemo1"_s).text(), QString()) << "a closed page shows nothing";
}

// ---- Field grid filters

TEST_F(EditorHandlersTest, GroupFilterBindsTheGroup)
{
    moveToField(u"EMAIL"_s);
    c().button(u"N8"_s).press();
    const QString line = d().Campos.selectSql().line(1);
    EXPECT_TRUE(line.startsWith(u"WHERE ((PAGINA=01) AND (TABELA=0"_s)) << line.toStdString();
    // IS NOT DISTINCT FROM also matches a null group with null, which a plain = would not.
    EXPECT_TRUE(line.endsWith(u" AND (GRUPO IS NOT DISTINCT FROM :GRUPO)"_s)) << line.toStdString();
    // The group travels as a bound value, so its quote needs no doubling.
    EXPECT_EQ(d().Campos.param(u"GRUPO"_s).value().toString(), u"Con'tato"_s);
    EXPECT_EQ(shownFields(), QStringList {u"EMAIL"_s});
}

TEST_F(EditorHandlersTest, NameSearchBindsTheTypedText)
{
    // The search finds the text anywhere in the name and respects letter case, so "MAI" finds
    // EMAIL but "nom" finds nothing. Wildcards are taken literally: unescaped, "N_ME" would match
    // NOME and "%" would match both rows. Blank text removes the condition instead of searching
    // for blanks.
    const struct
    {
        QString typed;
        QStringList shown;
        bool bound;
    } cases[] = {
        {u"NOM"_s, {u"NOME"_s}, true},
        {u"MAI"_s, {u"EMAIL"_s}, true},
        {u"nom"_s, {}, true},
        {u"O'B"_s, {}, true},
        {u"N_ME"_s, {}, true},
        {u"%"_s, {}, true},
        {u"  "_s, {u"EMAIL"_s, u"NOME"_s}, false},
        {QString(), {u"EMAIL"_s, u"NOME"_s}, false},
    };
    shell::Edit &busca = c().edit(u"wCampo"_s);
    for (const auto &test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        // Puts another text in first, so that the cases with an empty box are a real change too.
        busca.setText(u"x"_s);
        busca.setText(test.typed);
        const QString line = d().Campos.selectSql().line(1);
        EXPECT_EQ(line.endsWith(u" AND (CAMPO LIKE :CAMPO ESCAPE '\\')"_s), test.bound) << line.toStdString();
        // The typed text may reach the query just as a parameter. Blank cases are left out, since
        // a line with blanks in it contains them anyway.
        if (!test.typed.trimmed().isEmpty())
            EXPECT_FALSE(line.contains(test.typed));
        EXPECT_EQ(shownFields(), test.shown);
    }
}

TEST_F(EditorHandlersTest, ClearedNameSearchKeepsTheSelection)
{
    seed(u"UPDATE CAMPOS SET MARCADO = 'N', MARCADO1 = 'N' WHERE CAMPO = 'EMAIL';\n"
         "UPDATE CAMPOS SET MARCADO = 'S' WHERE CAMPO = 'NOME';\n"_s);
    reopen();
    c().checkBox(u"SomenteCamposSelecionados"_s).setChecked(true);
    c().edit(u"wCampo"_s).setText(u"MAI"_s);
    // Both filters apply together: EMAIL matches the name but is not marked, and NOME is marked
    // but does not match.
    EXPECT_EQ(shownFields(), QStringList());
    // Clearing the search drops the name condition alone, so the box for marked fields still
    // limits the rows to NOME.
    c().edit(u"wCampo"_s).setText(QString());
    EXPECT_EQ(shownFields(), QStringList {u"NOME"_s});
}

TEST_F(EditorHandlersTest, TitleSearchMovesToTheFirstMatch)
{
    // Letter case is ignored here, unlike in the name search: "e-M" finds the title "E-mail". A
    // text without a match leaves Campos where it was.
    c().edit(u"wTitulo"_s).setText(u"e-M"_s);
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"EMAIL"_s);
    c().edit(u"wTitulo"_s).setText(u"zzz"_s);
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"EMAIL"_s);
}

// ---- Font and colour

TEST_F(EditorHandlersTest, FontAndColourGoToTheFieldRow)
{
    db::Dataset &campos = d().Campos;
    const QString tamanho = campos.fieldByName(u"FONTSIZE"_s).asString();
    ui.answerFont(shell::FontChoice {u"Arial"_s, 14, true, true, shell::Colour(255, 0, 1)});
    c().button(u"SpeedButton3"_s).press();
    EXPECT_EQ(campos.state(), db::DataSetState::Edit);
    EXPECT_EQ(campos.fieldByName(u"FONT"_s).asString(), u"Arial"_s);
    // Colours are stored as one number with red in the lowest byte: 255 + 0 * 256 + 1 * 65536 =
    // 65791. Pure blue below is 255 * 65536 = 16711680.
    EXPECT_EQ(campos.fieldByName(u"FONTCOLOR"_s).asString(), u"65791"_s);
    EXPECT_EQ(campos.fieldByName(u"FONTSIZE"_s).asString(), tamanho) << "the size is not taken";

    ui.answerColour(shell::Colour(0, 0, 255));
    c().button(u"SpeedButton4"_s).press();
    EXPECT_EQ(campos.fieldByName(u"COLOR"_s).asString(), u"16711680"_s);
    campos.post();
    EXPECT_EQ(storedField(u"NOME"_s, u"FONT"_s), u"Arial"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"COLOR"_s), u"16711680"_s);

    // An empty answer stands for a cancelled dialog. The row was posted just before, so Browse at
    // the end shows that neither button started an edit.
    ui.answerFont(std::nullopt);
    ui.answerColour(std::nullopt);
    c().button(u"SpeedButton3"_s).press();
    c().button(u"SpeedButton4"_s).press();
    EXPECT_EQ(campos.state(), db::DataSetState::Browse);
}

// ---- Pickers

TEST(EditorHandlersText, HyperlinkReadsTheColumnFromTheRecordset)
{
    // The first argument chooses the form and the second, trimmed, names the column to read. A
    // first argument starting with EMAIL gives a mailto link; in MEU_EMAIL the word comes later,
    // so the plain form is used.
    EXPECT_EQ(designer::hiperlinkDoCampo(u"NOME"_s, u" NOME "_s), u"rs(\"NOME\")"_s);
    EXPECT_EQ(designer::hiperlinkDoCampo(u"EMAIL_COMERCIAL"_s, u"EMAIL"_s), u"\"mailto:\" & rs(\"EMAIL\")"_s);
    EXPECT_EQ(designer::hiperlinkDoCampo(u"MEU_EMAIL"_s, u"EMAIL"_s), u"rs(\"EMAIL\")"_s);
}

TEST_F(EditorHandlersTest, KeyAndHyperlinkPickers)
{
    moveToField(u"EMAIL"_s);
    pickColumn(u"EMAIL"_s);
    handlers->DBEdit11KeyDown(designer::KeyF1);
    EXPECT_EQ(d().Campos.fieldByName(u"HTML"_s).asString(), u"\"mailto:\" & rs(\"EMAIL\")"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit) << "the row is not posted";
    // Drops the unposted hyperlink, so the key picker starts from the stored row.
    d().Campos.cancel();

    d().Campos.edit();
    // The blanks around the table name must not keep the picker from finding its columns.
    d().Campos.fieldByName(u"TABELAORIGEM"_s).setValue(u" EMPRESA "_s);
    dialogs->consultaCC.controls().checkBox(u"CheckBox1"_s).setChecked(true);
    pickColumn(u"ID"_s);
    c().button(u"SpeedButton22"_s).press();
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPOCHAVE"_s).asString(), u"ID"_s);
}

TEST_F(EditorHandlersTest, ExecuteQueryDoesNotChangeTheSource)
{
    source->execute(u"INSERT INTO EMPRESA (ID, NOME) VALUES (1, 'Matriz')"_s);
    d().Tabelas.edit();
    d().Tabelas.fieldByName(u"STRINGSQL"_s).setValue(u"delete from EMPRESA"_s);
    d().Tabelas.post();
    // A delete is not among the refused commands, so it is run and has to fail on its own. The
    // kind of exception is left open.
    EXPECT_ANY_THROW(c().button(u"BotaoMostraDadosTabela"_s).press());
    d().BancoOrigem.close();
    // Counts over a new connection, after closing the designer's own, so the result does not
    // depend on what that session held.
    const auto conexao = source->newConnection();
    db::Dataset empresas(*conexao);
    empresas.selectSql().setLines({u"SELECT COUNT(*) AS TOTAL FROM EMPRESA"_s});
    empresas.open();
    EXPECT_EQ(empresas.fieldByName(u"TOTAL"_s).asInteger(), 1);
}

// ---- Field editor commands

TEST_F(EditorHandlersTest, DomainWidthFromTheCatalog)
{
    // The catalog row is matched by field name: NOME takes the width 250. EMAIL has no row there,
    // so its width stays null and Campos is not left in edit.
    seed(u"INSERT INTO DOMINIOCAMPO (INDICE, CAMPO, TITULO, COMPRIMENTOEDIT) VALUES (0, 'NOME', 'Nome', 250)"_s);
    c().button(u"BuscaDefinionoCadastrodeDominios1"_s).press();
    EXPECT_EQ(storedField(u"NOME"_s, u"COMPRIMENTOEDIT"_s), u"250"_s);

    moveToField(u"EMAIL"_s);
    c().button(u"BuscaDefinionoCadastrodeDominios1"_s).press();
    EXPECT_EQ(storedField(u"EMAIL"_s, u"COMPRIMENTOEDIT"_s), QString());
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
}

TEST_F(EditorHandlersTest, SummaryBoxEnablesTheFunction)
{
    shell::ComboBox &funcao = c().comboBox(u"w_funcao"_s);
    funcao.setEnabled(false);
    c().checkBox(u"w_Totaliza"_s).setChecked(true);
    EXPECT_TRUE(funcao.isEnabled());
    // Ticking the box fills in 2 decimals as a default. The second half shows that a value already
    // there, 4, is kept.
    EXPECT_EQ(d().Campos.fieldByName(u"QUANTDECIMAL"_s).asInteger(), 2);
    c().checkBox(u"w_Totaliza"_s).setChecked(false);
    EXPECT_FALSE(funcao.isEnabled());

    d().Campos.fieldByName(u"QUANTDECIMAL"_s).setValue(4);
    c().checkBox(u"w_Totaliza"_s).setChecked(true);
    EXPECT_EQ(d().Campos.fieldByName(u"QUANTDECIMAL"_s).asInteger(), 4);
}

// ---- Functions tab

TEST_F(EditorHandlersTest, F1InTheFunctionsGridCopiesTheStandardFunction)
{
    // The order matters: entering the tab comes first, then the button starts a new row, and F1
    // fills that row.
    handlers->TabFuncoesEnter();
    c().button(u"BotaoNovaFuncao"_s).press();
    ui.answerModal(shell::ModalResult::Ok, [this] {
        // The picker is activated inside the answer, before the locate, so that the row is sought
        // in the picker's list as it stands when shown.
        dialogs->consultaFunc.FormActivate();
        ASSERT_TRUE(dialogs->consultaFunc.FuncoesPadroes.locate(u"NOME"_s, u"Mascara"_s));
    });
    handlers->GridFuncoesKeyDown(designer::KeyF1);
    // Reads committed rows, so F1 must also have stored the row; the test does not post it.
    const auto stored = committedRows(u"SELECT DESCRICAO, FUNCAO, LIB, ARQUIVO FROM FUNCOES WHERE PAGINA = 1"_s);
    ASSERT_EQ(stored.size(), 1);
    // DESCRICAO takes the catalog's NOME, not its DESCRICAO, which is "Põe a máscara".
    EXPECT_EQ(stored[0][u"DESCRICAO"_s], u"Mascara"_s);
    EXPECT_EQ(stored[0][u"FUNCAO"_s], u"function mascara(c) {}"_s);
    EXPECT_EQ(stored[0][u"LIB"_s], u"lib mascara"_s);
    EXPECT_EQ(stored[0][u"ARQUIVO"_s], u"mascara.js"_s);
}

// ---- Entering tabs and grids

TEST_F(EditorHandlersTest, GridsChooseThePropertyTabs)
{
    handlers->DBGrid11Enter();
    EXPECT_TRUE(c().tabSheet(u"TabTabelas"_s).isVisible());
    EXPECT_FALSE(c().tabSheet(u"Tab_Eventos"_s).isVisible());
    EXPECT_EQ(c().pageControl(u"PageControl2"_s).activeTab(), &c().tabSheet(u"TabSheet8"_s));

    // Closed on purpose: being active at the end then proves that entering the field grid or its
    // events tab opened the catalog again.
    d().FuncoesPadroes.close();
    handlers->DBGridCamposEnter();
    EXPECT_FALSE(c().tabSheet(u"TabTabelas"_s).isVisible());
    EXPECT_TRUE(c().tabSheet(u"Tab_Eventos"_s).isVisible());
    EXPECT_EQ(c().pageControl(u"PageControl2"_s).activeTab(), &c().tabSheet(u"Tab_Propriedades"_s));
    c().pageControl(u"PageControl2"_s).setActiveTab(c().tabSheet(u"Tab_Eventos"_s));
    EXPECT_TRUE(d().FuncoesPadroes.isActive());
}

TEST_F(EditorHandlersTest, GerarTelaReopensTablesOnlyForAnotherPage)
{
    shell::Label &linha = c().label(u"Label47"_s);
    handlers->TabCamposEnter();
    // The label serves as the sign of a reopening. It is still visible here, and it is hidden
    // together with w_Linha once TabCamposEnter has to read the tables of another page.
    EXPECT_TRUE(linha.isVisible()) << "the tables already belong to the page";

    const int outra = addPage(u"Pedidos"_s, u"Banco de Dados"_s, u"PEDIDO"_s);
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, 1, %1, 'PEDIDO', 'M')"_s.arg(outra));
    // Just the page is opened, so Tabelas still holds the rows of page 1 until TabCamposEnter
    // runs.
    ASSERT_NO_FATAL_FAILURE(openPage(outra));
    handlers->TabCamposEnter();
    EXPECT_FALSE(linha.isVisible());
    EXPECT_FALSE(c().edit(u"w_Linha"_s).isVisible());
    EXPECT_EQ(d().Tabelas.fieldByName(u"NOME"_s).asString(), u"PEDIDO"_s);
}
