/*
 * Builds the screen for editing menu rows: a top bar of bound controls, then a grid and a memo
 * below it. Grid and memo share the data source m_menu, so both work on the same dataset and its
 * current row. The controls in the bar are tied to members of the registry through the binder
 * instead.
 */
#include "designer/ui/MenuTabView.h"

#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/dialogs/FieldMemo.h"
#include "designer/ui/LockPictures.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/ui/ControlBinder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;

MenuTabView::MenuTabView(repository::Dados &dados, const shell::ControlRegistry &controls,
                         shell::ui::ControlBinder &binder, shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
    , m_menu(&dados.Menu)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    auto *top = new QHBoxLayout;
    layout->addLayout(top);
    // The box is left out when the registry has no such member. GerarPaginaMenu below is looked up
    // without this test, so it has to be registered before the view is built.
    if (controls.contains(u"CheckBox2"_s)) {
        auto *somenteAtivos = new QCheckBox;
        somenteAtivos->setObjectName(u"CheckBox2"_s);
        top->addWidget(somenteAtivos);
        binder.bind(*somenteAtivos, controls.checkBox(u"CheckBox2"_s));
    }
    top->addStretch();
    auto *gera = new QPushButton;
    gera->setObjectName(u"GerarPaginaMenu"_s);
    top->addWidget(gera);
    binder.bind(*gera, controls.button(u"GerarPaginaMenu"_s));

    auto *grid = new DatasetGrid(m_menu,
                                 {u"ITEM"_s, u"DESCRICAO"_s, u"HTTP"_s, u"HORIZONTAL"_s, u"VERTICAL"_s, u"SUBMENU"_s,
                                  u"ITEMSUBMENU"_s, u"ATIVO"_s, u"PAGINA"_s},
                                 ui);
    grid->setObjectName(u"DBGrid5"_s);
    grid->setOddRowColour(BlueWhiteRows);
    grid->setPickList(u"SUBMENU"_s, {u"S"_s, u"N"_s});
    grid->setPickList(u"ATIVO"_s, {u"S"_s, u"N"_s});
    // With stretch 3 here and 1 for the memo, 400 pixels to share would go about 300 to the grid
    // and 100 to the memo.
    layout->addWidget(grid, 3);

    layout->addWidget(new QLabel(u"Programação PHP"_s));
    auto *programacao = new FieldMemo(m_menu, u"PROGRAMACAOPHP"_s, ui);
    programacao->setObjectName(u"DBMemoProgramacaoPHP"_s);
    layout->addWidget(programacao, 1);
}

} // namespace pelmora::designer::ui
