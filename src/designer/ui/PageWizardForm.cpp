/*
 * Puts the page wizard on the screen as a modal dialog with three pages: entering a new page,
 * copying an existing one, and an SQL text. The widgets are bound to the wizard's registry
 * members, and choices or leaving certain fields call the wizard's handlers as user actions. The
 * wizard decides when the work is done: its finished signal accepts the dialog, which ends run
 * with Ok. The constructor builds everything, so the wizard and its controls must exist first and
 * outlive the dialog.
 */
#include "designer/ui/PageWizardForm.h"

#include "designer/PageWizard.h"
#include "designer/ui/ProjectForms.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/PageControlView.h"
#include "shell/UserAction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
using Property = shell::Control::Property;

namespace {

// A row of the form that shows and hides, label and all, with its member.
void addRow(QFormLayout &form, const QString &label, QWidget *field, shell::Control &control)
{
    // The row has to be added before its visibility is set, since the form finds the row by its
    // field. The first setRowVisible takes over the present state; the connection follows later
    // changes and ends with the field, its context object.
    form.addRow(label, field);
    form.setRowVisible(field, control.isVisible());
    QObject::connect(&control, &shell::Control::changed, field, [&form, field, &control](Property property) {
        if (property == Property::Visible)
            form.setRowVisible(field, control.isVisible());
    });
}

} // namespace

PaginaNovaDialog::PaginaNovaDialog(PaginaNova &wizard, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_wizard(wizard)
{
    setObjectName(PaginaNova::FormName);
    setWindowTitle(u"Criar Nova Página"_s);
    shell::ControlRegistry &c = wizard.controls();
    shell::ui::ControlBinder binder(ui);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(u"Criar Novo Pagina ASP/HTM/WML/C++/JAVA/PHP"_s);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    auto *pages = new shell::ui::PageControlView;
    // The pages are added without titles, so their order, 0 new, 1 copy, 2 query, is what matches
    // them to the tabs of PageControl1. They are in place before the binding is made.
    pages->addPage(buildNewPage(ui), QString());
    pages->addPage(buildCopyPage(ui), QString());
    pages->addPage(buildQueryPage(ui), QString());
    binder.bind(*pages, c.pageControl(u"PageControl1"_s));
    connect(pages, &shell::ui::PageControlView::tabChosen, this,
            [this, &ui] { shell::runUserAction(ui, [this] { m_wizard.PageControl1Change(); }); });
    layout->addWidget(pages, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *criar = new QPushButton;
    criar->setObjectName(u"Criar"_s);
    binder.bind(*criar, c.button(u"Criar"_s));
    // Enter in the dialog presses this button when no other button takes the key.
    criar->setDefault(true);
    buttons->addWidget(criar);
    layout->addLayout(buttons);

    // This is the one place here that accepts the dialog; the Criar button does not close it by
    // itself. A wizard that does not finish leaves the dialog open for another try.
    connect(&wizard, &PaginaNova::finished, this, [this] { accept(); });
}

QWidget *PaginaNovaDialog::buildNewPage(shell::UserInterface &ui)
{
    shell::ControlRegistry &c = m_wizard.controls();
    shell::ui::ControlBinder binder(ui);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    // Binds first, then adds the row, which starts out hidden if the member is hidden. The lambdas
    // capture the locals by reference, so they are for use inside this method only.
    const auto edit = [&](const QString &label, const QString &name) {
        auto *widget = new QLineEdit;
        widget->setObjectName(name);
        binder.bind(*widget, c.edit(name));
        addRow(*form, label, widget, c.edit(name));
        return widget;
    };
    // The chosen handler may be empty, as for w_TabelaPadrao, where the wizard is told only when
    // the field is left. The widget is returned so that onLeave can be attached to it.
    const auto list = [&](const QString &label, const QString &name, std::function<void()> chosen, bool editable = false) {
        auto *widget = new QComboBox;
        widget->setObjectName(name);
        widget->setEditable(editable);
        bindComboBox(*widget, c.comboBox(name), ui, chosen);
        addRow(*form, label, widget, c.comboBox(name));
        return widget;
    };
    // Shared by the four lists w_TipoPagina, w_Zebra, w_Senha and w_LinhaSuperior, so a choice in
    // any of them runs the same wizard handler. It captures just the dialog and can outlast this
    // method.
    const auto typeChanged = [this] { m_wizard.w_TipoPaginaChange(); };

    edit(u"Descrição da Página"_s, u"w_Descricao"_s);
    edit(u"Número de Registros por Pagina"_s, u"w_Pagina"_s);
    onLeave(*list(u"Tipo"_s, u"w_TipoPagina"_s, typeChanged), ui, [this] { m_wizard.w_TipoPaginaExit(); });
    edit(u"Nome do Arquivo com a Pagina"_s, u"w_Arquivo"_s);
    onLeave(*list(u"Nome da Tabela Padrão"_s, u"w_TabelaPadrao"_s, {}, true), ui,
            [this] { m_wizard.w_TabelaPadraoExit(); });
    edit(u"Largura da Tabela"_s, u"w_Largura"_s);
    edit(u"Colunas"_s, u"w_Colunas"_s);
    list(u"Zebrar?"_s, u"w_Zebra"_s, typeChanged);
    edit(u"Hiperlink "_s, u"w_html"_s);
    list(u"Senha?"_s, u"w_Senha"_s, typeChanged);
    list(u"Mostar Linha Superior de Edição?"_s, u"w_LinhaSuperior"_s, typeChanged);
    list(u"Sistema"_s, u"w_Sistema"_s, [this] { m_wizard.w_SistemaChange(); });
    return page;
}

QWidget *PaginaNovaDialog::buildCopyPage(shell::UserInterface &ui)
{
    shell::ControlRegistry &c = m_wizard.controls();
    shell::ui::ControlBinder binder(ui);
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    auto *source = new QComboBox;
    source->setObjectName(u"w_CopiarDe"_s);
    bindComboBox(*source, c.comboBox(u"w_CopiarDe"_s), ui, [this] { m_wizard.w_CopiarDeChange(); });
    // The rows of this page are added straight to the form, not through addRow, so a hidden member
    // does not take its label away with it.
    form->addRow(u"Copiar de "_s, source);
    for (const auto &[label, name] : {std::pair {u"Destino: Nome do Arquivo com a Página"_s, u"w_Arquivo1"_s},
                                      std::pair {u"Descrição da Página"_s, u"w_Descricao1"_s}}) {
        auto *widget = new QLineEdit;
        widget->setObjectName(name);
        binder.bind(*widget, c.edit(name));
        form->addRow(label, widget);
    }
    return page;
}

QWidget *PaginaNovaDialog::buildQueryPage(shell::UserInterface &ui)
{
    shell::ui::ControlBinder binder(ui);
    // The memo is itself the page and fills it, with no layout around it.
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(u"w_ConsultaSQL"_s);
    binder.bind(*memo, m_wizard.controls().memo(u"w_ConsultaSQL"_s));
    return memo;
}

shell::ModalResult PaginaNovaDialog::run()
{
    // exec blocks until the dialog closes. Escape or closing the window rejects it, and that gives
    // Cancel.
    return exec() == QDialog::Accepted ? shell::ModalResult::Ok : shell::ModalResult::Cancel;
}

} // namespace pelmora::designer::ui
