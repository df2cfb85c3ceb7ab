/*
 * Drives the real preview form with clicks and hand-made mouse events and checks the result in the
 * widgets, the dataset and the stored field rows. The base fixture supplies the scripted interface
 * and the data, while desktop shows the actual form as a child of window. Each test calls open()
 * first, since the form and its panel do not exist before that.
 */
#include "designer/screen_preview_fixture.h"

#include "designer/ui/ScreenPreviewForm.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <stdexcept>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

class ScreenPreviewFormTest : public ScreenPreviewTest
{
protected:
    void SetUp() override
    {
        ScreenPreviewTest::SetUp();
        designer::ui::registerScreenPreview(desktop, *asp, &window);
    }

    void TearDown() override
    {
        // The form is a child of window, which lives until the fixture is destroyed. Deleting it
        // here makes it go before the objects the base class takes down; if no form was opened,
        // this deletes null and does nothing.
        delete form();
        ScreenPreviewTest::TearDown();
    }

    designer::ui::ScreenPreviewForm *form() { return window.findChild<designer::ui::ScreenPreviewForm *>(); }

    // The shortcut button opens the form; the window's activation builds its panel.
    designer::ui::ScreenPreviewForm &open()
    {
        // The scripted interface answers the request for a modal form by running this lambda,
        // which passes the request on to the real one.
        ui.answerModal(shell::ModalResult::None, [this] { desktop.showModal(designer::ScreenPreview::FormName); });
        c().button(u"Casa1"_s).press();
        designer::ui::ScreenPreviewForm *shown = form();
        // An ASSERT would need a function that returns void, so a missing form is only reported
        // here.
        EXPECT_NE(shown, nullptr);
        QCoreApplication::processEvents();
        return *shown;
    }

    template <typename T> T &widget(QWidget &parent, const QString &name)
    {
        T *found = parent.findChild<T *>(name);
        if (!found)
            throw std::runtime_error("no widget " + name.toStdString());
        return *found;
    }

    static void mouse(QWidget &target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers)
    {
        // Qt gives the buttons still held after the event, so a release carries none while a press
        // or a move carries the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(&target, &event);
    }

    shell::ui::QtUserInterface desktop;
    QWidget window;
};

TEST_F(ScreenPreviewFormTest, OpeningShowsTheFixturePageAsLiveDataAwareControls)
{
    designer::ui::ScreenPreviewForm &shown = open();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.windowTitle(), u"Clientes"_s);
    EXPECT_EQ(widget<QLabel>(shown, u"vsPanelTopo"_s).text(), u"Clientes"_s);
    auto &tabs = *shown.findChild<QTabWidget *>();
    EXPECT_EQ(tabs.tabText(0), u"Listagem"_s);
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), u"Edição de Dados"_s);

    QWidget &panel = shown.panel();
    auto &nome = widget<QLineEdit>(panel, u"vsDbEditNOME"_s);
    EXPECT_EQ(nome.text(), u"Ana"_s);
    // The starting position of (440, 24) is what the drag test below counts from.
    EXPECT_EQ(nome.geometry(), QRect(440, 24, 200, 18));
    EXPECT_EQ(widget<QLabel>(panel, u"vsLabelNOME"_s).text(), u"Nome"_s);
    auto &ativo = widget<QCheckBox>(panel, u"vsDbCheckBoxATIVO"_s);
    EXPECT_TRUE(ativo.isChecked());
    auto &sexo = widget<QGroupBox>(panel, u"vsDBRadioGroupSEXO"_s);
    EXPECT_EQ(sexo.title(), u"Sexo"_s);
    const auto radios = sexo.findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_TRUE(radios.at(0)->isChecked());
    EXPECT_EQ(panel.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 12);
    EXPECT_EQ(widget<QLabel>(shown, u"Estado"_s).text(), u"Navegando..."_s);
    EXPECT_EQ(widget<QPushButton>(shown, u"Primeiro"_s).toolTip(), u"Primeiro Registro-Ctrl+Down"_s);

    widget<QPushButton>(shown, u"Proximo"_s).click();
    EXPECT_EQ(nome.text(), u"Bruno"_s);
    EXPECT_FALSE(ativo.isChecked());
    EXPECT_TRUE(radios.at(1)->isChecked());

    nome.selectAll();
    nome.insert(u"Bia"_s);
    // Typing alone puts the record into editing, which also locks the navigation buttons until the
    // change is confirmed.
    EXPECT_EQ(widget<QLabel>(shown, u"Estado"_s).text(), u"Editando..."_s);
    EXPECT_FALSE(widget<QPushButton>(shown, u"Proximo"_s).isEnabled());
    ativo.click();
    widget<QPushButton>(shown, u"Confirmar"_s).click();
    EXPECT_EQ(preview->Tabela.state(), db::DataSetState::Browse);
    EXPECT_EQ(preview->Tabela.fieldByName(u"NOME"_s).asString(), u"Bia"_s);
    EXPECT_EQ(preview->Tabela.fieldByName(u"ATIVO"_s).asString(), u"S"_s);
    // The log holds one entry even when all goes well, so an error would make it two.
    EXPECT_TRUE(ui.shown().size() == 1) << "no error was shown";
}

TEST_F(ScreenPreviewFormTest, OneCtrlDragMovesTheEditAndItsLabelAndChangesTheFieldRow)
{
    designer::ui::ScreenPreviewForm &shown = open();
    auto &nome = widget<QLineEdit>(shown.panel(), u"vsDbEditNOME"_s);
    nome.setFocus(Qt::MouseFocusReason);
    mouse(nome, QEvent::MouseButtonPress, {5, 5}, Qt::ControlModifier);
    EXPECT_TRUE(preview->Capturing);
    // From (5, 5) to (25, 81) the pointer moves by 20 and 76, which takes the edit from (440, 24)
    // to (460, 100).
    mouse(nome, QEvent::MouseMove, {25, 81}, Qt::ControlModifier);
    EXPECT_EQ(nome.pos(), QPoint(460, 100));
    // Positions are relative to the edit, which has moved along with the pointer, so the release
    // is at (5, 5) again.
    mouse(nome, QEvent::MouseButtonRelease, {5, 5}, Qt::ControlModifier);

    EXPECT_FALSE(preview->Capturing);
    const auto &label = widget<QLabel>(shown.panel(), u"vsLabelNOME"_s);
    // QRect::right() is the last pixel inside the rectangle, one less than left plus width. Adding
    // 1 gives the true edge, 456, which leaves a gap of 4 before the edit.
    EXPECT_EQ(label.geometry().right() + 1, 460 - 4);
    EXPECT_EQ(label.y(), 100);
    EXPECT_EQ(storedField(u"NOME"_s, u"ESQUERDA"_s), u"460"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"TOPO"_s), u"100"_s);
    EXPECT_EQ(storedField(u"NOME"_s, u"LINHA"_s), u"4"_s);
    EXPECT_EQ(ui.shown().size(), 1) << "no error was shown";
}

TEST_F(ScreenPreviewFormTest, ShiftDragResizesTheEditAndAPlainClickMovesTheFieldRows)
{
    designer::ui::ScreenPreviewForm &shown = open();
    auto &id = widget<QLineEdit>(shown.panel(), u"vsDbEditID"_s);
    id.setFocus(Qt::MouseFocusReason);
    mouse(id, QEvent::MouseButtonPress, {10, 10}, Qt::ShiftModifier);
    // The pointer travels 30 across and 32 down, so an edit of 60 by 18 becomes 90 by 50. No move
    // event is sent, so the release alone has to apply the size.
    mouse(id, QEvent::MouseButtonRelease, {40, 42}, Qt::ShiftModifier);
    EXPECT_EQ(id.size(), QSize(90, 50));
    EXPECT_EQ(storedField(u"ID"_s, u"COMPRIMENTOEDIT"_s), u"90"_s);
    // The height is not stored in pixels: 50 pixels end up as 3 in this column.
    EXPECT_EQ(storedField(u"ID"_s, u"DROPDOWNCOUNT"_s), u"3"_s);

    auto &nome = widget<QLineEdit>(shown.panel(), u"vsDbEditNOME"_s);
    mouse(nome, QEvent::MouseButtonPress, {5, 5}, Qt::NoModifier);
    mouse(nome, QEvent::MouseButtonRelease, {5, 5}, Qt::NoModifier);
    EXPECT_FALSE(preview->Capturing || preview->Capturing1);
    EXPECT_EQ(d().Campos.fieldByName(u"CAMPO"_s).asString(), u"NOME"_s);
}

TEST_F(ScreenPreviewFormTest, EachActivationRebuildsThePanelFromTheFieldRows)
{
    designer::ui::ScreenPreviewForm &shown = open();
    seed(u"UPDATE CAMPOS SET TOPO = 300 WHERE CAMPO = 'NOME'"_s);
    // Reopening the dataset makes it read the row that was just changed behind its back.
    d().Campos.close();
    d().Campos.open();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&shown, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget<QLineEdit>(shown.panel(), u"vsDbEditNOME"_s).y(), 300);
    // Exactly one edit of this name means that the rebuild removed the old controls and did not
    // add a second set.
    EXPECT_EQ(shown.panel().findChildren<QLineEdit *>(u"vsDbEditNOME"_s).size(), 1);
}

} // namespace
