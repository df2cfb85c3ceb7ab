/*
 * Works the "Gerar Tela" tab of the main window as a user does and checks the rows, the database
 * and the messages shown. The fixture seeds titles, installs the core, reads the rows again so
 * that they carry those titles, and then builds the window. Tests act on widgets found by object
 * name and read the outcome through d() for the current row, committed() for what reached the
 * database and ui for dialogs. Two plain tests need no window: one for a failing handler behind a
 * line edit, one for mapping cursor positions between the stored and the shown query text.
 */
#include "designer/EditorHandlers.h"
#include "designer/FieldPanel.h"
#include "designer/Navigation.h"
#include "designer/ui/FieldPanelView.h"
#include "designer/ui/FieldPanelViewWidgets.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "designer/ui/GerarTelaViews.h"
#include "designer/VisualLayout.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"

#include "../designer/dialogs_fixture.h"
#include "support/ScriptedUserInterface.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

using namespace pelmora;
using namespace Qt::StringLiterals;
using designer::ui::QueryMemoEdit;

namespace {

// Runs the queue twice, so that what the first pass posts has had its turn before a check reads
// the widgets.
void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// What a user's typing does to a line edit: the text changes, then the edit tells it was edited.
void type(QLineEdit &edit, const QString &text)
{
    edit.setText(text);
    // setText does not emit this signal by itself, so a binding that listens for user edits would
    // miss the change.
    emit edit.textEdited(text);
}

// Delivers the key straight to the widget, whether or not it has the focus. The event carries no
// text, so it suits keys such as F1 and not typing.
void press(QWidget &widget, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// The main window on the screen as the program installs it, over page 1 "Clientes" (table CLIENTE,
// fields NOME "Nome do cliente" and EMAIL "E-mail"), "Gerar Tela" the active tab.
class GerarTelaViewTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // Written to the database behind the datasets, so the titles can be seen only after
        // reopen() below.
        seed(u"UPDATE CAMPOS SET TITULO = 'Nome do cliente' WHERE CAMPO = 'NOME';\n"
             "UPDATE CAMPOS SET TITULO = 'E-mail' WHERE CAMPO = 'EMAIL';\n"_s);
        handlers = &designer::installEditorHandlers(*asp);
        designer::installFieldPanel(*asp);
        designer::installLayoutDesign(*asp);
        designer::installNavigation(*asp);
        reopen();
        window = std::make_unique<designer::ui::FirebirdAspWindow>(*asp, ui);
        window->resize(1600, 900);
        c().pageControl(u"PageControl1"_s).setVisible(true);
        // Both page controls are turned to the tab under test before the window is shown, since
        // widgets on a tab that is not active are not visible and cannot take the focus.
        c().pageControl(u"PageControl1"_s).setActiveTab(c().tabSheet(u"TabAsp"_s));
        c().pageControl(u"PageControl6"_s).setActiveTab(c().tabSheet(u"TabCampos"_s));
        window->show();
        processEvents();
        view = window->findChild<designer::ui::FieldPanelView *>();
        ASSERT_NE(view, nullptr);
    }

    void TearDown() override
    {
        // The window goes first, as it was built over asp and ui of the base fixture.
        window.reset();
        DialogsTest::TearDown();
    }

    // Reads page 1, its table row and its field rows afresh, Campos on NOME.
    void reopen()
    {
        // A fatal assertion inside openPage returns only from openPage; the macro stops this
        // method too, so the tables are not read over a page that failed to open.
        ASSERT_NO_FATAL_FAILURE(openPage(1));
        openTables();
        // Called directly between opening the tables and the move to NOME, which needs the field
        // rows of the current table.
        rows->xTabelasDataChange();
        moveToField(u"NOME"_s);
    }

    // Searches the whole window by name and type, so it finds actions as well as widgets. A miss
    // throws, which gtest reports as a failure of the running test, so callers can take the
    // reference without a check.
    template <typename T = QWidget> T &widget(const QString &name)
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            throw std::runtime_error("no widget " + name.toStdString());
        return *found;
    }

    // Posts at once, so the table row is not left in edit when a button or key handler reads the
    // query.
    void setTableQuery(const QString &sql)
    {
        d().Tabelas.edit();
        d().Tabelas.fieldByName(u"STRINGSQL"_s).setValue(sql);
        d().Tabelas.post();
    }

    designer::EditorHandlers *handlers = nullptr;
    std::unique_ptr<designer::ui::FirebirdAspWindow> window;
    designer::ui::FieldPanelView *view = nullptr;
};

TEST_F(GerarTelaViewTest, EveryMemberOfTheTabHasItsWidget)
{
    // Only the presence counts here, so the lookup asks for a plain QWidget; the typed checks
    // follow.
    for (const QString &name :
         {u"PanelBuscaCampo"_s, u"wCampo"_s, u"wTitulo"_s, u"SpeedButton43"_s, u"SomenteCamposSelecionados"_s,
          u"CheckBox4"_s, u"CheckBox7"_s, u"ReplicaTabulacao"_s, u"w_Total"_s, u"DBMemo6"_s, u"DBMemo7"_s,
          u"BotaoMostraDadosTabela"_s, u"GridConsultaSQL"_s, u"DBMemo1"_s, u"DBMemo8"_s, u"MemoONLOAD"_s,
          u"DBGrid14"_s, u"Panel18"_s, u"GridFuncoes"_s, u"BotaoNovaFuncao"_s, u"MemoJavaScript"_s,
          u"TabelaNOME"_s, u"TabelaNAOMUDARSTRINGSQL"_s})
        EXPECT_NE(window->findChild<QWidget *>(name), nullptr) << name.toStdString();

    EXPECT_EQ(widget<QCheckBox>(u"CheckBox7"_s).text(), u"Exibir TabPage"_s);
    EXPECT_TRUE(widget<QCheckBox>(u"CheckBox7"_s).isChecked());
    EXPECT_EQ(widget<QCheckBox>(u"CheckBox4"_s).text(), u"Arquivo de Saida"_s);
    EXPECT_EQ(widget<QPushButton>(u"ReplicaTabulacao"_s).text(), u"Replicar no registros abaixo (Tab)"_s);
    // A caption's label has the name of its control with "Label" in front.
    EXPECT_EQ(widget<QLabel>(u"LabelwCampo"_s).text(), u"Buscar pelo Campo"_s);
    EXPECT_EQ(widget<QLabel>(u"LabelDBMemo6"_s).text(), u"String de Conexão (Por Tabela)"_s);
    EXPECT_EQ(widget<QLabel>(u"LabelDBMemo1"_s).text(), u"Final da Página (Tela de Edição)"_s);
    // No fixed text here: the label has to match whatever caption the core control holds.
    EXPECT_EQ(widget<QLabel>(u"w_Total"_s).text(), c().label(u"w_Total"_s).caption());
    EXPECT_EQ(widget<QLineEdit>(u"TabelaNOME"_s).text(), u"CLIENTE"_s);
    EXPECT_EQ(widget<QComboBox>(u"TabelaTIPO"_s).currentText(), u"Master"_s);

    auto &properties = widget<shell::ui::PageControlView>(u"PageControl2"_s);
    QStringList captions;
    // The first five tabs are left out of the comparison, but one added or removed among them
    // would shift the list and fail it.
    for (int index = 5; index < properties.count(); ++index)
        captions << properties.tabBar().tabText(index);
    EXPECT_EQ(captions, QStringList({u"ASP"_s, u"Butões"_s, u"Onload"_s}));
    EXPECT_TRUE(widget(u"Panel18"_s).isAncestorOf(&properties));
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GerarTelaViewTest, SearchPanelFiltersAndFindsFields)
{
    QWidget &panel = widget(u"PanelBuscaCampo"_s);
    // The panel may start either way, and each click has to flip it. isHidden() is the widget's
    // own state and, unlike isVisible(), does not depend on its parents being shown.
    const bool shown = !panel.isHidden();
    widget<QPushButton>(u"SpeedButton43"_s).click();
    EXPECT_EQ(panel.isHidden(), shown);
    widget<QPushButton>(u"SpeedButton43"_s).click();
    EXPECT_EQ(panel.isHidden(), !shown);

    QAbstractItemModel &fields = *view->fieldGrid().model();
    ASSERT_EQ(fields.rowCount(), 2);
    type(widget<QLineEdit>(u"wCampo"_s), u"NOM"_s);
    ASSERT_EQ(fields.rowCount(), 1);
    EXPECT_EQ(fields.index(0, 4).data().toString(), u"NOME"_s);
    // An empty text lifts the filter, which brings EMAIL back beside NOME.
    type(widget<QLineEdit>(u"wCampo"_s), QString());
    EXPECT_EQ(fields.rowCount(), 2);

    // Lower case "e-m" finds the title "E-mail", so the search ignores case. Its outcome is the
    // current row, not the number of rows.
    type(widget<QLineEdit>(u"wTitulo"_s), u"e-m"_s);
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"EMAIL"_s);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GerarTelaViewTest, ShowTabPageBoxShowsTheTabColumnAndItsReplication)
{
    auto &box = widget<QCheckBox>(u"CheckBox7"_s);
    QWidget &replica = widget(u"ReplicaTabulacao"_s);
    // The column and the button must both start visible, or hiding them would prove nothing.
    ASSERT_FALSE(view->fieldGrid().isColumnHidden(0));
    ASSERT_FALSE(replica.isHidden());
    // The box starts checked, so the first click clears it and the second sets it again.
    box.click();
    EXPECT_FALSE(c().checkBox(u"CheckBox7"_s).isChecked());
    EXPECT_TRUE(view->fieldGrid().isColumnHidden(0)) << "TABULACAO";
    EXPECT_TRUE(replica.isHidden());
    box.click();
    EXPECT_FALSE(view->fieldGrid().isColumnHidden(0));
    EXPECT_FALSE(replica.isHidden());

    widget<QCheckBox>(u"CheckBox4"_s).click();
    EXPECT_TRUE(c().tabSheet(u"TabSheet9"_s).isVisible()) << "\"Arquivo de Saida\" shows the tab \"Saida\"";
}

// The search edits run their handlers as the text changes: a failing one is shown, not thrown into
// the event loop.
TEST(ControlBinderEdits, AFailingTextHandlerIsShownNotThrown)
{
    ScriptedUserInterface ui;
    shell::ui::ControlBinder binder(ui);
    shell::Edit edit(u"wCampo"_s);
    // The handler hangs on the core control, so it runs while the binder passes the text on. An
    // exception let through there would travel up through Qt's event delivery, which does not
    // support it.
    QObject::connect(&edit, &shell::Control::changed, [](shell::Control::Property) {
        throw std::runtime_error("conexão fechada");
    });
    QLineEdit widget;
    binder.bind(widget, edit);
    type(widget, u"NOM"_s);
    // The core control has taken the new text although its handler failed.
    EXPECT_EQ(edit.text(), u"NOM"_s);
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().at(0).kind, ScriptedUserInterface::Kind::ErrorDialog);
}

TEST(QueryMemoOffsets, MapShownPositionsToTheStoredText)
{
    // A CR LF pair is two characters in the stored text and one in the shown text. In
    // "SELECT\r\nFROM X" position 6 lies before the break and is the same in both, 7 becomes 8,
    // and the end goes from 13 to 14. A lone \n or \r counts once on both sides, so 4 stays 4 in
    // "A\nB\rC"; the two pairs in "A\r\n\r\nB" move 3 to 5.
    const struct
    {
        QString stored;
        int shown;
        int offset;
    } cases[] = {
        {u"SELECT\r\nFROM X"_s, 7, 8},  {u"SELECT\r\nFROM X"_s, 6, 6}, {u"SELECT\r\nFROM X"_s, 13, 14},
        {u"A\nB\rC"_s, 4, 4},           {u"A\r\n\r\nB"_s, 3, 5},       {QString(), 0, 0},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.stored.toStdString());
        EXPECT_EQ(QueryMemoEdit::storedOffset(test.stored, test.shown), test.offset);
        // The same pairs are checked backwards. An offset between the \r and the \n of a pair has
        // no shown position of its own, so none is listed.
        EXPECT_EQ(QueryMemoEdit::shownPosition(test.stored, test.offset), test.shown);
    }
    EXPECT_EQ(QueryMemoEdit::storedOffset(u"AB"_s, 9), 2) << "a position past the end stops at the end";
}

TEST_F(GerarTelaViewTest, F1InTheTableQueryInsertsAtTheCursor)
{
    // Stored with CR LF but shown with a single break; the position checks below turn on that
    // difference of one.
    setTableQuery(u"SELECT\r\nFROM CLIENTE C"_s);
    auto &memo = widget<QPlainTextEdit>(u"DBMemo6"_s);
    auto &core = c().control<designer::QueryMemo>(u"DBMemo6"_s);
    ASSERT_EQ(memo.toPlainText(), u"SELECT\nFROM CLIENTE C"_s);
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(7); // the start of the second line
    memo.setTextCursor(cursor);
    // One break lies before the cursor, so the core stands one further on than the widget, at 8
    // instead of 7.
    EXPECT_EQ(core.cursorPosition(), 8);

    // The callback picks NOME in the dialog's query before Ok is returned, so it has to be in
    // place before F1 is pressed.
    ui.answerModal(shell::ModalResult::Ok, [this] {
        ASSERT_TRUE(dialogs->consultaCC.Query1.locate(u"RDB$FIELD_NAME"_s, u"NOME"_s));
    });
    press(memo, Qt::Key_F1);

    EXPECT_EQ(d().Tabelas.fieldByName(u"STRINGSQL"_s).asString(), u"SELECT\r\nCLIENTE.NOME \r\nFROM CLIENTE C"_s);
    EXPECT_EQ(memo.toPlainText(), u"SELECT\nCLIENTE.NOME \nFROM CLIENTE C"_s);
    // "CLIENTE.NOME " has 13 characters. Its break adds one as shown and two as stored, so the
    // widget moves by 14 to 21 and the core by 15 to 23.
    EXPECT_EQ(memo.textCursor().position(), 7 + 14) << "after the inserted line";
    EXPECT_EQ(core.cursorPosition(), 8 + 15);
    // This memo belongs to the table row, so the insertion must not put the page row in edit.
    EXPECT_FALSE(d().Paginas.isEditing());

    // Typing goes on where the insertion ended, in the core's reckoning too.
    memo.insertPlainText(u"X"_s);
    EXPECT_EQ(d().Tabelas.fieldByName(u"STRINGSQL"_s).asString(), u"SELECT\r\nCLIENTE.NOME \r\nXFROM CLIENTE C"_s);
    EXPECT_EQ(core.cursorPosition(), 8 + 15 + 1);
}

TEST_F(GerarTelaViewTest, ExecuteSqlFillsTheGrid)
{
    source->execute(u"INSERT INTO EMPRESA (ID, NOME) VALUES (1, 'Matriz')"_s);
    setTableQuery(u"select ID, NOME from EMPRESA"_s);
    widget<QPushButton>(u"BotaoMostraDadosTabela"_s).click();
    processEvents();
    QAbstractItemModel &rows = *widget<designer::ui::DatasetGrid>(u"GridConsultaSQL"_s).model();
    ASSERT_EQ(rows.rowCount(), 1);
    // The columns come from the query, so two selected fields give two columns with the field
    // names as headers.
    ASSERT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), u"NOME"_s);
    EXPECT_EQ(rows.index(0, 1).data().toString(), u"Matriz"_s);

    // A statement that is not a query ends in a message to the user instead of rows in the grid.
    setTableQuery(u"drop table EMPRESA"_s);
    widget<QPushButton>(u"BotaoMostraDadosTabela"_s).click();
    ASSERT_EQ(ui.shown().size(), 1);
    // The message breaks its line with a bare \r, and the comparison needs it exactly so.
    EXPECT_EQ(ui.shown().last().text, u"Não é possivel Executar este tipo de comando nesta\rparte do sistema"_s);
}

TEST_F(GerarTelaViewTest, HidePropertiesNarrowsThePanelAndBack)
{
    QWidget &panel = widget(u"Panel18"_s);
    // The widths are laid out in logical pixels, so events have to run after each trigger before
    // the new width can be read. The same action narrows the panel to 30 and brings it back to
    // 599.
    EXPECT_EQ(panel.width(), 599);
    auto &hide = widget<QAction>(u"SpeedButton36"_s);
    hide.trigger();
    processEvents();
    EXPECT_EQ(panel.width(), 30);
    hide.trigger();
    processEvents();
    EXPECT_EQ(panel.width(), 599);
}

TEST_F(GerarTelaViewTest, TableAndPagePropertiesEditTheirRows)
{
    widget<QCheckBox>(u"TabelaNAOMUDARSTRINGSQL"_s).click();
    EXPECT_EQ(d().Tabelas.fieldByName(u"NAOMUDARSTRINGSQL"_s).asString(), u"S"_s);
    type(widget<QLineEdit>(u"TabelaLINHAPAGINA"_s), u"25"_s);
    // Both edits belong to one edit of the table row; this post stores them together, and the
    // joined columns read "S25".
    d().Tabelas.post();
    EXPECT_EQ(committed(u"SELECT NAOMUDARSTRINGSQL || LINHAPAGINA FROM TABELAS WHERE NOME = 'CLIENTE'"_s), u"S25"_s);

    // Leaving a page memo posts the page row; opening a popup from it does not.
    auto &fim = widget<QPlainTextEdit>(u"DBMemo1"_s);
    fim.setPlainText(u"SELECT 1\nFROM RDB$DATABASE"_s);
    // A change in the memo puts the page row in edit but does not post it yet.
    EXPECT_TRUE(d().Paginas.isEditing());
    // The focus reason tells the two cases apart: a context menu takes the focus only for a while,
    // and a post at that moment would store a text still being written.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&fim, &popup);
    EXPECT_TRUE(d().Paginas.isEditing());
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&fim, &leave);
    EXPECT_FALSE(d().Paginas.isEditing());
    // The memo holds \n alone, while the stored text has CR LF.
    EXPECT_EQ(committed(u"SELECT FIMDEPAGINA FROM PAGINAS WHERE INDICE = 1"_s), u"SELECT 1\r\nFROM RDB$DATABASE"_s);

    seed(u"INSERT INTO BOTAO (ID, PAGINA, ORDEM, TITULO, LINK, USER1, DATAUSER1, IP1, VERSAO1) "
         "VALUES (0, 1, 1, 'Imprimir', 'imprime.php', 1, CURRENT_TIMESTAMP, '127.0.0.1', '1')"_s);
    // The button was written to the database behind the dataset, which has to be opened again to
    // read it.
    d().Botao.close();
    d().Botao.open();
    QAbstractItemModel &botoes = *widget<designer::ui::DatasetGrid>(u"DBGrid14"_s).model();
    ASSERT_EQ(botoes.rowCount(), 1);
    EXPECT_EQ(botoes.index(0, 1).data().toString(), u"Imprimir"_s);
    EXPECT_EQ(botoes.headerData(3, Qt::Horizontal).toString(), u"LInk"_s);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(GerarTelaViewTest, FunctionsTabAddsAndPicksAFunction)
{
    // Opened by hand, since the new function is inserted into this dataset.
    d().Funcoes.open();
    auto &grid = widget<designer::ui::FunctionGrid>(u"GridFuncoes"_s);
    widget<QPushButton>(u"BotaoNovaFuncao"_s).click();
    // The button only starts the insert; the description, the file and the code come from the
    // function picked with F1.
    EXPECT_EQ(d().Funcoes.state(), db::DataSetState::Insert);
    // FormActivate is called by hand before the search, as the scripted answer brings up no form
    // that would be activated.
    ui.answerModal(shell::ModalResult::Ok, [this] {
        dialogs->consultaFunc.FormActivate();
        ASSERT_TRUE(dialogs->consultaFunc.FuncoesPadroes.locate(u"NOME"_s, u"Cpf"_s));
    });
    press(grid, Qt::Key_F1);
    // The test makes no post of its own, so accepting the dialog has to store the row.
    EXPECT_EQ(committed(u"SELECT DESCRICAO || ' ' || ARQUIVO FROM FUNCOES WHERE PAGINA = 1"_s), u"Cpf cpf.js"_s);
    processEvents();
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), u"Cpf"_s);
    EXPECT_EQ(widget<QPlainTextEdit>(u"MemoFUNCAO"_s).toPlainText(), u"function cpf(c) {}"_s);
}

TEST_F(GerarTelaViewTest, EnteringGerarTelaReadsThePageTables)
{
    // The table row seeded next needs this number to belong to the new page.
    const int outra = addPage(u"Pedidos"_s, u"Banco de Dados"_s, u"PEDIDO"_s);
    seed(u"INSERT INTO TABELAS (INDICE, PROJETO, PAGINA, NOME, TIPO) VALUES (0, 1, %1, 'PEDIDO', 'M')"_s.arg(outra));
    ASSERT_NO_FATAL_FAILURE(openPage(outra));
    window->activateWindow();
    // The focus is first put on another widget, so that giving it to the grid later is a real
    // change and raises a focus event.
    widget(u"w_Path"_s).setFocus();
    processEvents();
    ASSERT_TRUE(window->isActiveWindow()) << "the focus needs an active window";
    // Opening the page leaves the former page's table in place; the tables are read only when the
    // tab is entered.
    ASSERT_EQ(d().Tabelas.fieldByName(u"NOME"_s).asString(), u"CLIENTE"_s);
    view->tableGrid().setFocus();
    processEvents();
    EXPECT_EQ(d().Tabelas.fieldByName(u"NOME"_s).asString(), u"PEDIDO"_s);
}

} // namespace
