/*
 * Drives the designer's dialogs without a user: the tests call the form handlers, click buttons
 * through controls() and then look at the results. These are the signal a dialog finishes with,
 * the state and values of the shared datasets, and the rows that reached the database. Each group
 * has a small fixture on top of DialogsTest, which supplies the dialogs and the seeded project.
 * Most dialogs have to be activated before they are used, as activation opens their queries and
 * picks the current table or column.
 */
#include "dialogs_fixture.h"

#include <stdexcept>

using namespace pelmora;
using namespace Qt::StringLiterals;
using shell::ModalResult;

namespace {

// Walks the whole dataset and leaves the cursor at its end, so a test that needs a certain row
// afterwards has to locate it. The values are trimmed, so padding in names does not count.
QStringList columnValues(db::Dataset &dataset, const QString &column)
{
    QStringList values;
    for (dataset.first(); !dataset.eof(); dataset.next())
        values << dataset.fieldByName(column).asString().trimmed();
    return values;
}

// ---- field picker

class FieldPickerTest : public DialogsTest
{
protected:
    designer::ConsultaCC &picker() { return dialogs->consultaCC; }

    // Starts as None, which no button reports here, so a dialog that has not finished can be told
    // from one that was cancelled.
    ModalResult closedWith = ModalResult::None;
    void SetUp() override
    {
        // Has to come first: picker() goes through the dialogs of the base fixture, and the
        // connection below needs them.
        DialogsTest::SetUp();
        QObject::connect(&picker(), &designer::ConsultaCC::finished, [this](ModalResult result) { closedWith = result; });
    }
};

TEST_F(FieldPickerTest, ActivationListsTheSourceTablesAndTheColumnsOfThePageTable)
{
    picker().FormActivate();

    EXPECT_EQ(picker().tabelas().size(), 3);
    EXPECT_TRUE(picker().tabelas().contains(u"PEDIDO"_s));
    EXPECT_EQ(picker().tabelaSelecionada(), u"CLIENTE"_s);
    EXPECT_EQ(columnValues(picker().Query1, u"RDB$FIELD_NAME"_s), clienteColumns());
    EXPECT_TRUE(picker().Query1.fieldByName(u"RDB$FIELD_NAME"_s).readOnly());

    // The node text carries a trailing blank, which must not keep the table from being found.
    picker().TreeViewClick(u"PEDIDO "_s);
    EXPECT_EQ(columnValues(picker().Query1, u"RDB$FIELD_NAME"_s), QStringList({u"ID"_s, u"CLIENTE"_s, u"QTD"_s}));
}

TEST_F(FieldPickerTest, AnOpenersTableOutlastsTheActivationUntilTheFormCloses)
{
    // Set before the activation, which would otherwise choose CLIENTE, the table of the page.
    picker().restringeA(u"PEDIDO"_s);
    picker().FormActivate();
    EXPECT_EQ(picker().tabelaSelecionada(), u"PEDIDO"_s);
    EXPECT_EQ(columnValues(picker().Query1, u"RDB$FIELD_NAME"_s), QStringList({u"ID"_s, u"CLIENTE"_s, u"QTD"_s}));

    // The close ends the restriction, so the next activation falls back to the page's table.
    picker().FormClose();
    picker().FormActivate();
    EXPECT_EQ(picker().tabelaSelecionada(), u"CLIENTE"_s);
}

TEST_F(FieldPickerTest, ANodeTextIsLookedUpAndNeverSplicedIntoTheQuery)
{
    picker().FormActivate();
    // Pasted between quotes in the query, this text would change its condition and list columns of
    // other tables. Passed as a value it is just a name that no table has, so the result is empty.
    picker().TreeViewClick(u"X' OR RDB$RELATION_NAME <> '"_s);
    EXPECT_TRUE(picker().Query1.isEmpty());
}

// One way of making a choice: whether the box that puts the table before the field is ticked, the
// steps taken, and the code the picker must give.
struct PickCase
{
    const char *name;
    bool ticked;
    std::function<void(designer::ConsultaCC &)> choose;
    QString codigo;
};

TEST_F(FieldPickerTest, TheResultFollowsTheLastKindChosen)
{
    // A failed ASSERT returns only from this function, so the steps after it in a case still run.
    const auto onDescricao = [](designer::ConsultaCC &p) { ASSERT_TRUE(p.Query1.locate(u"RDB$FIELD_NAME"_s, u"DESCRICAO"_s)); };
    // The fifth case separates the kind from the selection. The double click on PEDIDO makes table
    // the kind, the new activation selects CLIENTE again, and a plain Ok then gives the table
    // CLIENTE, not a field and not PEDIDO.
    const QList<PickCase> cases = {
        {"field", false, [&](auto &p) { onDescricao(p); p.DBGridDblClick(); }, u"DESCRICAO"_s},
        {"field with its table", true, [&](auto &p) { onDescricao(p); p.DBGridDblClick(); }, u"CLIENTE.DESCRICAO"_s},
        {"Ok pressed directly takes a field", false,
         [&](auto &p) { onDescricao(p); p.controls().button(u"Ok"_s).click(); }, u"DESCRICAO"_s},
        {"table", true, [](auto &p) { p.TreeViewDblClick(u"PEDIDO"_s); }, u"PEDIDO"_s},
        {"table stays the kind on a plain Ok", false,
         [](auto &p) { p.TreeViewDblClick(u"PEDIDO"_s); p.FormActivate(); p.controls().button(u"Ok"_s).click(); },
         u"CLIENTE"_s},
        {"a field double click ends the table kind", false,
         [&](auto &p) { p.TreeViewDblClick(u"CLIENTE"_s); onDescricao(p); p.DBGridDblClick(); }, u"DESCRICAO"_s},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        closedWith = ModalResult::None;
        // The kind chosen last outlasts an activation, so a field double click puts it back to
        // field before each case. Without it a case would start with the kind left by the one
        // before.
        picker().DBGridDblClick();
        picker().controls().checkBox(u"CheckBox1"_s).setChecked(c.ticked);
        // Comes after the double click above, because making a choice closes the query and the
        // steps of the case need it open.
        picker().FormActivate();
        c.choose(picker());
        EXPECT_EQ(closedWith, ModalResult::Ok);
        EXPECT_EQ(picker().CodigoConv(), c.codigo);
        // The choice has been taken into the code by then, and the query is not left open behind
        // the closed dialog.
        EXPECT_FALSE(picker().Query1.isActive());
    }
}

TEST_F(FieldPickerTest, FimClosesWithoutAChoiceAndClosingEmptiesTheInitialKey)
{
    picker().TeclaInicial = u"D"_s;
    picker().FormActivate();
    picker().controls().button(u"Fim"_s).click();
    // The click only reports the result; the handler that empties the initial key is called here
    // by the test.
    picker().FormClose();
    EXPECT_EQ(closedWith, ModalResult::Cancel);
    EXPECT_TRUE(picker().TeclaInicial.isEmpty());
    // The button is found by its name, while the ampersand in its caption marks the shortcut
    // letter.
    EXPECT_EQ(picker().controls().button(u"Fim"_s).caption(), u"&Fim"_s);
}

// ---- value-list editor

class ValueListTest : public DialogsTest
{
protected:
    designer::EditorMemoTab &editor() { return dialogs->editorMemoTab; }
    void press(const QString &button) { editor().controls().button(button).click(); }
};

TEST_F(ValueListTest, EachReadyListReplacesTheValueListAndOkStoresIt)
{
    // Entries are separated by a carriage return alone. The texts are compared exactly, so the
    // order of the entries counts, and so does the return that ends the first list but not the
    // other two.
    const QList<std::pair<QString, QString>> cases = {
        {u"Unidade da Federação (UF)"_s,
         u"AL\rAM\rAP\rBA\rCE\rES\rDF\rGO\rMA\rMG\rMS\rMT\rPA\rPB\rPE\rPN\rRJ\rRN\rRO\rRR\rRS\rSE\rSC\rSP\rTO\r"_s},
        {u"Grau de Parentesco"_s,
         u"Titular\rCônjuge\rFilho(a)\rCompanheiro(a)\rMãe / Pai\rIrmãos\rAvós\rEnteado(a)\rSobrinho(a)\rNeto(a)\r"
         "Sogra\rCunhado(a)\rEx-Companheiro(a)\rEx-Cônjuge\rTutelado(a)\rMadrasta\rMaior Dependente\r"
         "Ex-Dependente Doença Crônica"_s},
        {u"Estado Civil"_s, u"Solteiro(a)\rCasado(a)\rDivorciado(a)\rSep. Judicial\rOutros"_s},
    };
    const auto &listas = designer::EditorMemoTab::listasProntas();
    // Stops here on a difference, since the loop reads both lists by the same index.
    ASSERT_EQ(listas.size(), cases.size());
    for (int index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].first.toStdString());
        EXPECT_EQ(listas[index].item, cases[index].first);
        editor().FormActivate();
        // The same row is used for the three lists in turn, so a list that was added to the old
        // value instead of replacing it would fail from the second turn on.
        editor().usaListaPronta(index);
        EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit);
        // Ok posts the row: the dataset goes from Edit back to Browse, and the value is then read
        // from the table.
        press(u"Ok"_s);
        EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
        EXPECT_EQ(storedField(u"NOME"_s, u"VALORPOPUP"_s), cases[index].second);
    }
}

TEST_F(ValueListTest, CancelarGivesBackTheStoredValues)
{
    // This field has A stored as its value list, so giving back the old value can be told from
    // emptying it.
    moveToField(u"EMAIL"_s);
    editor().FormActivate();
    editor().usaListaPronta(2);
    press(u"Cancelar"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(d().Campos.fieldByName(u"VALORPOPUP"_s).asString(), u"A"_s);
    EXPECT_EQ(storedField(u"EMAIL"_s, u"VALORPOPUP"_s), u"A"_s);
}

TEST_F(ValueListTest, CancelarOnARowAlreadyInEditKeepsTheOtherColumnsTyped)
{
    // The row is being edited before the dialog opens, so Cancelar may undo only the value list.
    // Cancelling the whole edit, as when the dialog began it, would also lose the title typed
    // here.
    d().Campos.edit();
    d().Campos.fieldByName(u"TITULO"_s).setValue(u"Nome"_s);
    editor().FormActivate();
    editor().usaListaPronta(0);
    press(u"Cancelar"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit);
    EXPECT_TRUE(d().Campos.fieldByName(u"VALORPOPUP"_s).isNull());
    EXPECT_EQ(d().Campos.fieldByName(u"TITULO"_s).asString(), u"Nome"_s);
}

// ---- event editor

class EventEditorTest : public DialogsTest
{
protected:
    designer::EditorMemoEventos &editor() { return dialogs->editorMemoEventos; }
    void open(const QString &column)
    {
        // The caption tells the editor which column to edit and is read on activation, so it has
        // to be set first.
        editor().controls().panel(u"Panel2"_s).setCaption(column);
        editor().FormActivate();
    }
    void press(const QString &button) { editor().controls().button(button).click(); }
    // A failed ASSERT leaves only this helper; the test that called it goes on with whatever row
    // is current.
    void chooseCatalogEntry(const QString &nome) { ASSERT_TRUE(d().FuncoesPadroes.locate(u"NOME"_s, nome)); }
};

TEST_F(EventEditorTest, MudancaDeCorSetsTheColourCallOfFocusAndBlurOnly)
{
    // Only focus and blur have a colour call. For ONCLICK the button still puts the row in edit,
    // but the stored value stays empty.
    const QList<std::pair<QString, QString>> cases = {
        {u"ONFOCUS"_s, u"mudacor(this,'yellow')"_s},
        {u"ONBLUR"_s, u"mudacor(this,'white')"_s},
        {u"ONCLICK"_s, QString()},
    };
    for (const auto &[column, expected] : cases) {
        SCOPED_TRACE(column.toStdString());
        open(column);
        press(u"MudancaDeCor"_s);
        EXPECT_EQ(d().Campos.state(), db::DataSetState::Edit);
        press(u"Ok"_s);
        EXPECT_EQ(storedField(u"NOME"_s, column), expected);
    }
}

TEST_F(EventEditorTest, AdicionarTakesTheCallAndIncludesTheFunctionInThePageOnce)
{
    open(u"ONCHANGE"_s);
    EXPECT_TRUE(d().FuncoesPadroes.isActive());
    auto &pages = editor().controls().pageControl(u"PageControl1"_s);
    // Adds the same function twice, so that the checks after the loop can show one row in FUNCOES
    // and a call that was not doubled.
    for (int time = 0; time < 2; ++time) {
        // Adicionar moves to the other tab, so the list is brought back before each turn.
        pages.setActiveTab(editor().controls().tabSheet(u"TabListaFuncoes"_s));
        chooseCatalogEntry(u"Mascara"_s);
        press(u"Adicionar"_s);
        EXPECT_EQ(pages.activeTab()->name(), u"TabFuncao"_s);
    }
    // Ok was not pressed: Adicionar stores the call by itself.
    EXPECT_EQ(storedField(u"NOME"_s, u"ONCHANGE"_s), u"mascara(this)"_s);
    const auto rows = committedRows(u"SELECT PROJETO, PAGINA, DESCRICAO, FUNCAO, LIB, ARQUIVO FROM FUNCOES"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QMap<QString, QString> {{u"PROJETO"_s, u"1"_s},
                                                 {u"PAGINA"_s, u"1"_s},
                                                 {u"DESCRICAO"_s, u"Mascara"_s},
                                                 {u"FUNCAO"_s, u"function mascara(c) {}"_s},
                                                 {u"LIB"_s, u"lib mascara"_s},
                                                 {u"ARQUIVO"_s, u"mascara.js"_s}}));

    chooseCatalogEntry(u"Cpf"_s);
    press(u"Adicionar"_s);
    // Mascara from the loop and Cpf from this press.
    EXPECT_EQ(committedCount(u"SELECT COUNT(*) FROM FUNCOES WHERE PAGINA = 1"_s), 2);
}

TEST_F(EventEditorTest, AFunctionOfAnotherPageIsIncludedAgainForThisPage)
{
    // The same function already stands in the project, but on page 90. The check for an existing
    // entry has to look at the page too, or page 1 would get none.
    seed(u"INSERT INTO FUNCOES (INDICE, PROJETO, PAGINA, DESCRICAO, ARQUIVO) VALUES (0, 1, 90, 'Cpf', 'cpf.js')"_s);
    open(u"ONBLUR"_s);
    chooseCatalogEntry(u"Cpf"_s);
    press(u"Adicionar"_s);
    EXPECT_EQ(committedCount(u"SELECT COUNT(*) FROM FUNCOES WHERE PAGINA = 1 AND DESCRICAO = 'Cpf'"_s), 1);
}

TEST_F(EventEditorTest, CancelarGivesBackWhatWasNotPosted)
{
    moveToField(u"EMAIL"_s);
    open(u"ONFOCUS"_s);
    press(u"MudancaDeCor"_s);
    // Nothing has been posted since the dialog opened, so the value goes back to antes(), the one
    // the field was seeded with.
    press(u"Cancelar"_s);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(d().Campos.fieldByName(u"ONFOCUS"_s).asString(), u"antes()"_s);

    open(u"ONFOCUS"_s);
    chooseCatalogEntry(u"Cpf"_s);
    press(u"Adicionar"_s);
    // Adicionar has already posted cpf(this), and only this colour call is still pending. Cancelar
    // therefore returns to cpf(this), not to the older antes().
    press(u"MudancaDeCor"_s);
    press(u"Cancelar"_s);
    EXPECT_EQ(d().Campos.fieldByName(u"ONFOCUS"_s).asString(), u"cpf(this)"_s);
    EXPECT_EQ(storedField(u"EMAIL"_s, u"ONFOCUS"_s), u"cpf(this)"_s);
}

TEST_F(EventEditorTest, AHeadingThatIsNoEventColumnIsRefused)
{
    // TITULO is a real column of the same dataset, so finding the column is not enough: it must be
    // one of the event columns.
    editor().controls().panel(u"Panel2"_s).setCaption(u"TITULO"_s);
    EXPECT_THROW(editor().FormActivate(), std::invalid_argument);
}

// ---- catalogs and the function picker

TEST_F(DialogsTest, DomainSearchMovesOnlyToAnExactMatch)
{
    designer::CadDominio &catalog = dialogs->cadDominio;
    catalog.FormCreate();
    ASSERT_TRUE(d().Dominio.locate(u"CAMPO"_s, u"SALDO"_s));
    // Lower case, an empty text and the beginning of a name must all leave the cursor on SALDO.
    // The row is not reset between turns, so the one text that moves it has to come last.
    const QList<std::pair<QString, QString>> cases = {
        {u"cpf"_s, u"SALDO"_s}, {QString(), u"SALDO"_s}, {u"CP"_s, u"SALDO"_s}, {u"CPF"_s, u"CPF"_s}};
    for (const auto &[typed, current] : cases) {
        SCOPED_TRACE(typed.toStdString());
        catalog.pesquisa(typed);
        EXPECT_EQ(d().Dominio.fieldByName(u"CAMPO"_s).asString(), current);
    }
    EXPECT_EQ(d().Dominio.fieldByName(u"TAMANHO"_s).displayLabel(), u"Tamanho"_s);
}

TEST_F(DialogsTest, ALockedCatalogEntryKeepsItsNameButNotItsLibrary)
{
    designer::CadFuncoesPadroes &catalog = dialogs->cadFuncoesPadroes;
    catalog.FormCreate();
    db::Dataset &funcoes = d().FuncoesPadroes;

    // Mascara is a locked entry. Its name refuses a new value even while the row is in edit, but
    // the same edit can still change and post the library.
    ASSERT_TRUE(funcoes.locate(u"NOME"_s, u"Mascara"_s));
    EXPECT_FALSE(catalog.funcaoEditavel());
    funcoes.edit();
    EXPECT_ANY_THROW(funcoes.fieldByName(u"NOME"_s).setValue(u"Outra"_s));
    funcoes.fieldByName(u"LIB"_s).setValue(u"lib nova"_s);
    funcoes.post();
    EXPECT_EQ(committed(u"SELECT LIB FROM FUNCOESPADROES WHERE NOME = 'Mascara'"_s), u"lib nova"_s);
    EXPECT_EQ(committed(u"SELECT USER2 FROM FUNCOESPADROES WHERE NOME = 'Mascara'"_s), u"1"_s);

    // The lock follows the current row: moving from a locked entry to a free one has to make the
    // columns writable again.
    ASSERT_TRUE(funcoes.locate(u"NOME"_s, u"Cpf"_s));
    EXPECT_TRUE(catalog.funcaoEditavel());
    for (const QString &column : designer::CadFuncoesPadroes::colunasTravaveis())
        EXPECT_FALSE(funcoes.fieldByName(column).readOnly()) << column.toStdString();

    funcoes.edit();
    // The lock takes hold as soon as the value is set, before any post. The cancel at the end
    // drops the edit, so the entry is not stored as locked.
    funcoes.fieldByName(u"TRAVADO"_s).setValue(u"S"_s);
    EXPECT_FALSE(catalog.funcaoEditavel());
    EXPECT_TRUE(funcoes.fieldByName(u"CHAMADA"_s).readOnly());
    funcoes.cancel();
}

TEST_F(DialogsTest, TheFunctionPickerReadsTheCatalogAfreshOnEveryShowing)
{
    designer::ConsultaFunc &picker = dialogs->consultaFunc;
    picker.FormActivate();
    EXPECT_EQ(columnValues(picker.FuncoesPadroes, u"NOME"_s), QStringList({u"Cpf"_s, u"Mascara"_s}));

    // Added while the picker already has its rows, so only a new read on the second activation can
    // bring it in.
    seed(u"INSERT INTO FUNCOESPADROES (INDICE, NOME, FUNCAO, ARQUIVO, LIB) VALUES (0, 'Data', 'function data() {}', 'data.js', 'lib data')"_s);
    picker.FormActivate();
    ASSERT_TRUE(picker.FuncoesPadroes.locate(u"NOME"_s, u"Data"_s));
    EXPECT_EQ(picker.FuncoesPadroes.fieldByName(u"FUNCAO"_s).asString(), u"function data() {}"_s);
    EXPECT_EQ(picker.FuncoesPadroes.fieldByName(u"LIB"_s).asString(), u"lib data"_s);
    EXPECT_EQ(picker.FuncoesPadroes.fieldByName(u"ARQUIVO"_s).asString(), u"data.js"_s);

    ModalResult closedWith = ModalResult::None;
    // Connected after the two activations, so the result recorded comes from the Ok click.
    QObject::connect(&picker, &designer::ConsultaFunc::finished, [&](ModalResult result) { closedWith = result; });
    picker.controls().button(u"Ok"_s).click();
    EXPECT_EQ(closedWith, ModalResult::Ok);
}

} // namespace
