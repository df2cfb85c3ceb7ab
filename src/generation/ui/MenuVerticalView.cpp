/*
 * Builds the vertical menu screen and places it, with the project's menu code, into tabs the main
 * window already has. Widgets are tied to the core's registered controls by name through a
 * ControlBinder, while the grids show datasets through the view's two data sources. The page logic
 * stays in commands::MenuVertical, which the view reaches through its Paginas dataset and its
 * MenuVerticalEnter method. installMenuVerticalView is the way in, and needs the command object
 * and both tabs to exist beforehand.
 */
#include "generation/ui/MenuVerticalView.h"

#include "designer/FirebirdAsp.h"
#include "designer/ui/GerarTelaViews.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "designer/ui/dialogs/FieldMemo.h"
#include "generation/commands/MenuVertical.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/ui/ControlBinder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelmora::generation::ui {

using namespace Qt::StringLiterals;

namespace {

// The one name serves twice: as the widget's object name and as the key of the registered control.
// The button has no parent yet; the layout it is added to gives it one.
QPushButton &botao(shell::ui::ControlBinder &binder, shell::ControlRegistry &controls, const QString &nome)
{
    auto *widget = new QPushButton;
    widget->setObjectName(nome);
    binder.bind(*widget, controls.button(nome));
    return *widget;
}

} // namespace

// The data sources are members because the grids work on them after the constructor returns. They
// are set up before the body runs, so the grids can take them at once.
MenuVerticalView::MenuVerticalView(designer::FirebirdAsp &core, commands::MenuVertical &commands,
                                   shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent)
    , m_itens(&core.dados().MenuVert)
    , m_paginas(&commands.Paginas)
{
    shell::ui::ControlBinder binder(ui);
    shell::ControlRegistry &c = core.controls();
    auto *layout = new QVBoxLayout(this);
    // Drops the layout's own margins, since the view sits inside a tab that has a layout already.
    layout->setContentsMargins({});
    auto *topo = new QHBoxLayout;
    layout->addLayout(topo);
    auto *somenteAtivos = new QCheckBox;
    somenteAtivos->setObjectName(u"CheckBox3"_s);
    binder.bind(*somenteAtivos, c.checkBox(u"CheckBox3"_s));
    topo->addWidget(somenteAtivos);
    topo->addStretch();
    topo->addWidget(&botao(binder, c, u"BitBtn10"_s));

    auto *itens = new designer::ui::DatasetGrid(m_itens, {u"DESCRICAO"_s, u"HTTP"_s, u"VERTICAL"_s, u"ATIVO"_s}, ui);
    itens->setObjectName(u"GridMenuVertical"_s);
    itens->setPickList(u"ATIVO"_s, {u"S"_s, u"N"_s});
    // The stretch factors 2, 2 and 1 share the spare height: each grid gets two fifths and the
    // memo one fifth.
    layout->addWidget(itens, 2);
    layout->addWidget(&botao(binder, c, u"VinculoURL"_s));
    auto *paginas = new designer::ui::DatasetGrid(m_paginas, {u"TITULO"_s, u"NOMEARQUIVO"_s}, ui);
    paginas->setObjectName(u"GridPaginasMenuVertical"_s);
    layout->addWidget(paginas, 2);

    auto *memo = new QPlainTextEdit;
    memo->setObjectName(u"MemoMenuVertical"_s);
    binder.bind(*memo, c.memo(u"MemoMenuVertical"_s));
    layout->addWidget(memo, 1);

    // Entering the view runs MenuVerticalEnter. The lambda holds commands by reference, so that
    // object must outlive the view. The entry is not kept in a member; it is handed *this instead.
    new designer::ui::FocusEntry(*this, ui, [&commands] { commands.MenuVerticalEnter(); });
}

void installMenuVerticalView(designer::FirebirdAsp &core, shell::UserInterface &ui, QWidget &window)
{
    // Only direct children of core are searched, so the command object must be parented to core
    // itself.
    auto *commands = core.findChild<commands::MenuVertical *>(QString(), Qt::FindDirectChildrenOnly);
    auto *tab = window.findChild<QWidget *>(u"MenuVertical"_s);
    auto *menuDoSistema = window.findChild<QWidget *>(u"TabMenu"_s);
    // All three are checked before anything is added, so a missing one leaves the window unchanged
    // rather than half filled.
    if (!commands || !tab || !menuDoSistema)
        return;
    // The cast is unchecked: this tab, like the system menu tab below, must have a box layout.
    static_cast<QBoxLayout *>(tab->layout())->addWidget(new MenuVerticalView(core, *commands, ui));

    // The project's menu code, the extra cell of the classic menu bar, and its "Gravar".
    auto *codigo = new QWidget;
    auto *linha = new QHBoxLayout(codigo);
    linha->setContentsMargins({});
    auto *memo = new designer::ui::FieldMemo(core.dados().xProjeto, u"CODIGOMENU"_s, ui);
    memo->setObjectName(u"DBMemoCodigoMenu"_s);
    linha->addWidget(memo, 1);
    shell::ui::ControlBinder binder(ui);
    linha->addWidget(&botao(binder, core.controls(), u"BotaoGravarProjeto"_s));
    auto *pagina = static_cast<QBoxLayout *>(menuDoSistema->layout());
    pagina->addWidget(new QLabel(u"Código do Menu"_s));
    // Adding it to the tab's layout gives codigo its parent, and with it the memo and button
    // inside.
    pagina->addWidget(codigo);
}

} // namespace pelmora::generation::ui
