/*
 * Runs the designer's dialogs as real Qt widgets, finding their controls by object name and
 * checking both what they show and what they leave in the rows. Modal forms block the caller, so
 * showModal queues the work on the dialog before it opens it; catalogs return at once and stay
 * open as children of the test window. The dataset and the widgets are two views of one state
 * here: a test may move the dataset and look at the grid, or type in a widget and read the row.
 */
#include "dialogs_fixture.h"
#include "WidgetApplication.h"

#include "designer/ui/dialogs/DesignerDialogForms.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using namespace pelmora;
using namespace Qt::StringLiterals;
using shell::ModalResult;

namespace {

class DialogFormsTest : public DialogsTest
{
protected:
    static void SetUpTestSuite() { ensureWidgetApplication(); }

    void SetUp() override
    {
        DialogsTest::SetUp();
        // The forms are registered after the base SetUp, because they need the application with
        // its dialogs already installed.
        designer::ui::registerDesignerDialogs(desktop, *asp, &window);
    }

    // Shows a modal form; `whileShown` gets the dialog once it is up.
    ModalResult showModal(const QString &form, const std::function<void(QWidget &)> &whileShown)
    {
        // A zero timer fires once the modal event loop runs, which is when the dialog exists.
        // Capturing by reference works because this frame stays alive until the modal call below
        // returns.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            whileShown(*dialog);
            // A callback that presses no closing button leaves the dialog open, and the modal call
            // would then not return. Closing it here also plays the user who shuts the window,
            // which gives Cancel.
            if (dialog->isVisible())
                dialog->close();
        });
        return desktop.showModal(form);
    }

    // Opens a catalog beside the window and returns it.
    QWidget &showCatalog(const QString &form)
    {
        EXPECT_EQ(desktop.showModal(form), ModalResult::None);
        auto *shown = window.findChild<QWidget *>(form);
        EXPECT_NE(shown, nullptr);
        EXPECT_TRUE(shown && shown->isVisible());
        return *shown;
    }

    static void click(QWidget &dialog, const QString &button)
    {
        auto *widget = dialog.findChild<QPushButton *>(button);
        ASSERT_NE(widget, nullptr) << button.toStdString();
        widget->click();
    }

    shell::ui::QtUserInterface desktop;
    // Parent of the catalogs. It is declared after desktop, so it is destroyed before it.
    QWidget window;
};

TEST_F(DialogFormsTest, FieldPickerShowsTheTablesAndOkReturnsTheColumn)
{
    QStringList tables;
    QString selected;
    QString title;
    const ModalResult result = showModal(designer::ConsultaCC::FormName, [&](QWidget &dialog) {
        title = dialog.windowTitle();
        auto *tree = dialog.findChild<QTreeWidget *>(u"TreeView1"_s);
        ASSERT_NE(tree, nullptr);
        for (int index = 0; index < tree->topLevelItemCount(); ++index)
            tables << tree->topLevelItem(index)->text(0);
        selected = tree->currentItem() ? tree->currentItem()->text(0) : QString();
        // No column is chosen before Ok. The tree stands on the table CLIENTE, and the picker
        // still answers with the column ID.
        click(dialog, u"Ok"_s);
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(title, u"Consulta de Campos"_s);
    EXPECT_EQ(tables.size(), 3);
    EXPECT_EQ(selected, u"CLIENTE"_s);
    EXPECT_EQ(dialogs->consultaCC.CodigoConv(), u"ID"_s);
}

TEST_F(DialogFormsTest, ValueListEditorStoresWhatIsTypedOnOk)
{
    QString title;
    const ModalResult result = showModal(designer::EditorMemoTab::FormName, [&](QWidget &dialog) {
        title = dialog.windowTitle();
        auto *memo = dialog.findChild<QPlainTextEdit *>(u"DBMemo1"_s);
        ASSERT_NE(memo, nullptr);
        memo->setPlainText(u"X\nY"_s);
        click(dialog, u"Ok"_s);
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(title, u"Editor de Lista de String"_s);
    // The editor's plain \n is stored as \r\n, so "X\nY" comes back one character longer.
    EXPECT_EQ(storedField(u"NOME"_s, u"VALORPOPUP"_s), u"X\r\nY"_s);
}

TEST_F(DialogFormsTest, ValueListEditorReadyListIsGivenBackWhenTheWindowIsClosed)
{
    moveToField(u"EMAIL"_s);
    // The callback presses no button, so the helper closes the window and the result is Cancel.
    // The ready list has replaced the text in the memo by then, but the row must return to
    // browsing with its old value "A".
    const ModalResult result = showModal(designer::EditorMemoTab::FormName, [&](QWidget &dialog) {
        auto *menu = dialog.findChild<QMenu *>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions().at(2)->text(), u"Estado Civil"_s);
        menu->actions().at(2)->trigger();
        EXPECT_EQ(dialog.findChild<QPlainTextEdit *>(u"DBMemo1"_s)->toPlainText(),
                  u"Solteiro(a)\nCasado(a)\nDivorciado(a)\nSep. Judicial\nOutros"_s);
    });
    EXPECT_EQ(result, ModalResult::Cancel);
    EXPECT_EQ(d().Campos.state(), db::DataSetState::Browse);
    EXPECT_EQ(d().Campos.fieldByName(u"VALORPOPUP"_s).asString(), u"A"_s);
}

TEST_F(DialogFormsTest, EventEditorShowsTheColumnAndItsColourButtonReachesTheRow)
{
    // The caption has to be set before the form opens: the heading repeats it, and the script ends
    // up in the column of that name.
    dialogs->editorMemoEventos.controls().panel(u"Panel2"_s).setCaption(u"ONFOCUS"_s);
    QString title;
    QString heading;
    QString script;
    const ModalResult result = showModal(designer::EditorMemoEventos::FormName, [&](QWidget &dialog) {
        title = dialog.windowTitle();
        heading = dialog.findChild<QLabel *>(u"Panel2"_s)->text();
        click(dialog, u"MudancaDeCor"_s);
        script = dialog.findChild<QPlainTextEdit *>(u"DBMemo1"_s)->toPlainText();
        click(dialog, u"Ok"_s);
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(title, u"Editor de Eventos"_s);
    EXPECT_EQ(heading, u"ONFOCUS"_s);
    EXPECT_EQ(script, u"mudacor(this,'yellow')"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"ONFOCUS"_s), u"mudacor(this,'yellow')"_s);
}

TEST_F(DialogFormsTest, DomainCatalogOpensBesideTheWindowAndSearches)
{
    QWidget &catalog = showCatalog(designer::CadDominio::FormName);
    EXPECT_EQ(catalog.windowTitle(), u"Cadastro de Dominios"_s);
    auto *grid = catalog.findChild<QTableView *>(u"DBGrid1"_s);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), u"Tamanho"_s);
    // Setting the text is enough to search; no key or button follows.
    catalog.findChild<QLineEdit *>(u"Pesquisa"_s)->setText(u"CPF"_s);
    EXPECT_EQ(d().Dominio.fieldByName(u"CAMPO"_s).asString(), u"CPF"_s);
    // recNo counts from 1 and model rows from 0, so record 1 is grid row 0.
    EXPECT_EQ(grid->currentIndex().row(), d().Dominio.recNo() - 1);
}

TEST_F(DialogFormsTest, FunctionCatalogLocksTheFunctionTextOfALockedEntry)
{
    QWidget &catalog = showCatalog(designer::CadFuncoesPadroes::FormName);
    EXPECT_EQ(catalog.windowTitle(), u"Cadastro de Funções"_s);
    auto *grid = catalog.findChild<QTableView *>(u"DBGrid1"_s);
    auto *funcao = catalog.findChild<QPlainTextEdit *>(u"MemoFuncao"_s);
    ASSERT_TRUE(grid && funcao);
    for (const auto &[nome, travado] : {std::pair {u"Mascara"_s, true}, std::pair {u"Cpf"_s, false}}) {
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(d().FuncoesPadroes.locate(u"NOME"_s, nome));
        // The grid follows the dataset, so after the locate its current row is the entry under
        // test.
        const int row = grid->currentIndex().row();
        EXPECT_EQ(funcao->isReadOnly(), travado);
        // The lock covers column 2 of the grid as well as the memo, while column 0 stays editable
        // for both entries.
        EXPECT_EQ(grid->model()->flags(grid->model()->index(row, 2)).testFlag(Qt::ItemIsEditable), !travado);
        EXPECT_TRUE(grid->model()->flags(grid->model()->index(row, 0)).testFlag(Qt::ItemIsEditable));
    }
}

TEST_F(DialogFormsTest, FunctionPickerClosesWithOk)
{
    QString title;
    int rows = 0;
    const ModalResult result = showModal(designer::ConsultaFunc::FormName, [&](QWidget &dialog) {
        title = dialog.windowTitle();
        rows = dialog.findChild<QTableView *>(u"DBGrid1"_s)->model()->rowCount();
        click(dialog, u"Ok"_s);
    });
    EXPECT_EQ(result, ModalResult::Ok);
    EXPECT_EQ(title, u"Lista de Funções"_s);
    // The two standard functions seeded by the fixture.
    EXPECT_EQ(rows, 2);
}

} // namespace
