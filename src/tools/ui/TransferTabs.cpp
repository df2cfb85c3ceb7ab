/*
 * Fills the work area's transfer tabs with widgets and ties them to the control registry and the
 * workbench. transferTabs finds the workbench and returns a function; when that is called with a
 * binder and a work area, buildTabs does the work. Field values travel through the binder, the
 * data grids read the workbench's sources directly, and picks, double clicks and edits in the
 * forwarded tables go to the handlers set on the matching StringGrid. The controls are looked up
 * by name, so widget and registry names must agree.
 */
#include "tools/ui/TransferTabs.h"

#include "designer/FirebirdAsp.h"
#include "designer/ui/MemberWidgets.h"
#include "designer/ui/dialogs/DatasetGrid.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/UserAction.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "tools/TransferWorkbench.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;
using shell::ui::ControlBinder;
using shell::ui::PageControlView;
using designer::ui::MemberWidgets;

namespace {

// The picture box "Foto": the workbench's picture at its own size, or stretched to the box.
class PictureBox : public QLabel
{
public:
    // Nothing is drawn yet: the first picture comes with FotoChanged or with a change of the
    // stretch setting.
    explicit PictureBox(TransferWorkbench &workbench) : m_workbench(workbench)
    {
        setObjectName(u"Foto"_s);
        setAlignment(Qt::AlignCenter);
        setMinimumSize(120, 120);
        connect(&workbench, &TransferWorkbench::FotoChanged, this, &PictureBox::show);
    }

    void setStretched(bool stretched)
    {
        setScaledContents(stretched);
        show();
    }

private:
    // Hides QWidget::show and redraws the picture instead. Data that is empty or not a JPEG leaves
    // the image null, and the null pixmap made from it clears the previous picture.
    void show()
    {
        QImage image;
        image.loadFromData(m_workbench.Foto, "JPEG");
        setPixmap(QPixmap::fromImage(image));
    }

    TransferWorkbench &m_workbench;
};

// The view is returned without a parent; the layout the caller adds it to gives it an owner.
QWidget *dataGrid(db::DataSource &source, const QString &name, shell::UserInterface &ui)
{
    auto *view = new designer::ui::DatasetGrid(source, {}, ui);
    view->setObjectName(name);
    view->setReadOnly(true);
    return view;
}

void buildTabs(designer::FirebirdAsp &core, TransferWorkbench &workbench, shell::UserInterface &ui, ControlBinder &binder,
               PageControlView &workArea)
{
    shell::ControlRegistry &c = core.controls();
    MemberWidgets build(binder, c);
    // Makes a table bound to the string grid of the same name. The titles come after the binding
    // because setHorizontalHeaderLabels labels only columns that exist, and a new QTableWidget has
    // none.
    const auto grid = [&](QBoxLayout &layout, const QString &name, const QStringList &titles, bool editable) {
        auto *table = new QTableWidget;
        table->setObjectName(name);
        if (!editable)
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        layout.addWidget(table, 1);
        binder.bind(*table, c.stringGrid(name));
        if (!titles.isEmpty())
            table->setHorizontalHeaderLabels(titles);
        return table;
    };
    // Each tab's controls scroll inside it, so that the tabs ask no more height of the window than
    // the others do.
    const auto scrolled = [](QBoxLayout &page) -> QBoxLayout & {
        // The returned layout belongs to the content widget, so the reference stays good as long
        // as the scroll area lives. The layout is set on the content before setWidget, as
        // QScrollArea requires, and the resizable setting lets the content follow the tab's width.
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        area->setWidget(content);
        page.addWidget(area, 1);
        return *layout;
    };
    // The grid's owner hears of picks at once; a double click and an edit run as user actions.
    const auto forward = [&ui, &c](QTableWidget &table) {
        // The grid is found through the table's object name, which must therefore be set before
        // this runs. Each handler is tested when its signal arrives, so the owner may set or
        // replace it after the tabs are built. The grid is held by reference and must outlive the
        // table's signals.
        shell::StringGrid &grid = c.stringGrid(table.objectName());
        QObject::connect(&table, &QTableWidget::cellClicked, &table, [&grid](int row) {
            if (grid.onSelectCell)
                grid.onSelectCell(row);
        });
        QObject::connect(&table, &QTableWidget::cellDoubleClicked, &table, [&ui, &grid](int row) {
            if (grid.onDblClick)
                shell::runUserAction(ui, [&grid, row] { grid.onDblClick(row); });
        });
        // QTableWidget emits cellChanged for any change of a cell's item, not just for typing. For
        // tables made by grid() the binding comes before this connection, so cells filled while
        // binding do not run the edit handler.
        QObject::connect(&table, &QTableWidget::cellChanged, &table, [&ui, &grid] {
            if (grid.onSetEditText)
                shell::runUserAction(ui, [&grid] { grid.onSetEditText(); });
        });
    };
    // The closing stretch keeps the buttons together at the left at their natural width.
    const auto buttons = [&](QBoxLayout &layout, const QStringList &names) {
        auto *row = new QHBoxLayout;
        layout.addLayout(row);
        for (const QString &name : names)
            build.button(*row, name);
        row->addStretch();
    };

    QBoxLayout &origem = scrolled(MemberWidgets::pageLayout(workArea, u"TabSheet1"_s));
    // This table is not made here: it must already stand under the work area when the tabs are
    // built, since the result of the search is used at once.
    forward(*workArea.findChild<QTableWidget *>(u"w_Tabelas"_s));
    build.memo(origem, u"MemoConsultaOrigem"_s);
    buttons(origem, {u"BitBtn7"_s, u"BotaoApagar"_s, u"BitBtn8"_s});
    forward(*grid(origem, u"w_Campos"_s, {}, true));
    auto *novaPagina = new QFormLayout;
    origem.addLayout(novaPagina);
    build.edit(*novaPagina, u"Título da Nova Página"_s, u"w_NovaConsulta"_s);
    auto *rows = new QHBoxLayout;
    origem.addLayout(rows, 1);
    // The records take two thirds of the width and the picture column one third, by the stretch
    // factors 2 and 1.
    rows->addWidget(dataGrid(workbench.DataSource1, u"DBGrid1"_s, ui), 2);
    auto *pictures = new QVBoxLayout;
    rows->addLayout(pictures, 1);
    auto *campo = new QFormLayout;
    pictures->addLayout(campo);
    build.edit(*campo, u"Campo de Imagem"_s, u"w_Campoimagem"_s);
    build.checkBox(*pictures, u"w_Imagem"_s);
    auto *stretch = new QCheckBox;
    stretch->setObjectName(u"CheckBox5"_s);
    pictures->addWidget(stretch);
    binder.bind(*stretch, c.checkBox(u"CheckBox5"_s));
    buttons(*pictures, {u"BtLerImagem"_s, u"BtApagarImagem"_s});
    auto *foto = new PictureBox(workbench);
    pictures->addWidget(foto, 1);
    // Stretching concerns only the picture widget, so the tick goes straight to it. QCheckBox
    // emits toggled for a tick set in code as well as for a click.
    QObject::connect(stretch, &QCheckBox::toggled, foto, &PictureBox::setStretched);

    QBoxLayout &destino = scrolled(MemberWidgets::pageLayout(workArea, u"TabSheet2"_s));
    // Without edit triggers a double click opens no cell editor and is left to onDblClick.
    QTableWidget *tables = grid(destino, u"w_TabelasF"_s, {u"Tabela"_s, u"nº Registro"_s, u"Valor Generator"_s}, false);
    // The handlers are given only a row number, so the selection shows whole rows too.
    tables->setSelectionBehavior(QAbstractItemView::SelectRows);
    forward(*tables);
    auto *key = new QFormLayout;
    destino.addLayout(key);
    build.edit(*key, u"Chave Primaria"_s, u"w_chaveprimaria"_s);
    buttons(destino, {u"BitBtn6"_s, u"BotaoLimpaDestino"_s, u"BitBtn9"_s});
    destino.addWidget(dataGrid(workbench.xTabelaF, u"DBGrid2"_s, ui), 1);

    QBoxLayout &script = scrolled(MemberWidgets::pageLayout(workArea, u"TabSheet3"_s));
    auto *name = new QFormLayout;
    script.addLayout(name);
    build.edit(*name, u"Nome da Tabela"_s, u"w_NovaTabela"_s);
    // The script tab holds a page control of its own, so the three memos are placed by page name
    // within it and not within the work area.
    PageControlView *scripts = build.pages(script, u"PaginaScript"_s);
    build.memo(MemberWidgets::pageLayout(*scripts, u"TelaTabela"_s), u"w_Script"_s);
    build.memo(MemberWidgets::pageLayout(*scripts, u"TelaGenerator"_s), u"w_Script1"_s);
    build.memo(MemberWidgets::pageLayout(*scripts, u"TabSheet6"_s), u"w_Script2"_s);
    buttons(script, {u"BitBtn1"_s, u"BitBtn3"_s, u"BitBtn5"_s});

    QBoxLayout &exporta = scrolled(MemberWidgets::pageLayout(workArea, u"TabExporta"_s));
    auto *names = new QFormLayout;
    exporta.addLayout(names);
    build.edit(*names, u"Tabela Origem"_s, u"w_Origem"_s);
    build.edit(*names, u"Tabela Destino"_s, u"w_Destino"_s);
    build.edit(*names, u"Chave Primaria"_s, u"w_Chave"_s);
    build.edit(*names, u"Generator"_s, u"w_Generator"_s);
    // This row is put together by hand because its label is a registry control too; build.edit
    // takes a fixed caption.
    auto *triggerLabel = new QLabel;
    triggerLabel->setObjectName(u"Label8"_s);
    auto *trigger = new QLineEdit;
    trigger->setObjectName(u"w_Trigger"_s);
    names->addRow(triggerLabel, trigger);
    binder.bind(*triggerLabel, c.label(u"Label8"_s));
    binder.bind(*trigger, c.edit(u"w_Trigger"_s));
    build.checkBox(exporta, u"CheckBox1"_s);
    auto *warning = new QLabel;
    warning->setObjectName(u"w_Obs"_s);
    exporta.addWidget(warning);
    binder.bind(*warning, c.label(u"w_Obs"_s));
    auto *grids = new QHBoxLayout;
    exporta.addLayout(grids, 1);
    // These two grids can be edited but are not passed to forward, so their only tie to the
    // registry made here is the binding.
    grid(*grids, u"Tab1"_s, {}, true);
    grid(*grids, u"Tab2"_s, {}, true);
    buttons(exporta, {u"SpeedButton1"_s, u"SpeedButton2"_s, u"SpeedButton9"_s, u"SpeedButton10"_s});
    buttons(exporta, {u"BitBtn2"_s, u"BitBtn4"_s, u"SpeedButton29"_s});
    PageControlView *resultado = build.pages(exporta, u"PageControl7"_s);
    // DBGrid3 uses the same data source as DBGrid1 on the first tab, so the two are views of one
    // set of records.
    MemberWidgets::pageLayout(*resultado, u"TabRegistros"_s).addWidget(dataGrid(workbench.DataSource1, u"DBGrid3"_s, ui));
    build.memo(MemberWidgets::pageLayout(*resultado, u"TabLog"_s), u"LogImporta"_s);
    build.memo(MemberWidgets::pageLayout(*resultado, u"TabSheet4"_s), u"Memo2"_s);
}

} // namespace

// The search runs now, not when the tabs are built: a workbench added to the window later is not
// picked up, and without one the result is empty. The returned function keeps references to the
// core and the interface and a pointer to the workbench, so all three must still exist when it is
// called.
designer::ui::FirebirdAspWindow::WorkAreaTabs transferTabs(designer::FirebirdAsp &core, shell::UserInterface &ui)
{
    auto *workbench = core.findChild<TransferWorkbench *>();
    if (!workbench)
        return {};
    return [&core, workbench, &ui](ControlBinder &binder, PageControlView &workArea) {
        buildTabs(core, *workbench, ui, binder, workArea);
    };
}

} // namespace pelmora::tools::ui
