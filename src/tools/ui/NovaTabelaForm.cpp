/*
 * Builds the new-table dialog and keeps its widgets in step with the controls of the NovaTabela
 * object. Most fields are tied by ControlBinder, while the type combo is wired by hand, because
 * typing in it must also run TipoChange. What the form object asks for, such as a caption, closing
 * or focus, arrives as signals. Window activations pass through ActivationWatch, which decides
 * whether FormActivate runs.
 */
#include "tools/ui/NovaTabelaForm.h"

#include "shell/UserAction.h"
#include "shell/ui/ControlBinder.h"
#include "tools/NovaTabela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace pelmora::tools::ui {

using namespace Qt::StringLiterals;

namespace {

// Follows the edit's enabled state: white and in the tab order, or pale yellow and out of it.
void markEnabled(QLineEdit &widget, const shell::Edit &edit)
{
    // All three colour groups get the same base colour, so the colour depends only on the edit's
    // own state and not on whether the window is active.
    QPalette palette = widget.palette();
    const QColor base = edit.isEnabled() ? QColor(Qt::white) : QToolTip::palette().color(QPalette::ToolTipBase);
    palette.setColor(QPalette::Active, QPalette::Base, base);
    palette.setColor(QPalette::Inactive, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    widget.setPalette(palette);
    widget.setFocusPolicy(edit.isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace

// The answer to an activation depends on the deactivation before it, so the window has to pass on
// both kinds of event. If it loses activation to a message, the flag is set; the return then gives
// false and clears the flag, and a later switch from another program gives true.
bool ActivationWatch::activatedByUser(const QWidget &window, const QEvent &event)
{
    if (event.type() == QEvent::WindowDeactivate) {
        const QWidget *modal = QApplication::activeModalWidget();
        // A dialog shown modally is itself the active modal widget, so it is left out; otherwise
        // switching to another program would count as opening a message.
        m_leftForModal = modal && modal != &window;
        return false;
    }
    if (event.type() != QEvent::WindowActivate)
        return false;
    const bool byUser = !m_leftForModal;
    m_leftForModal = false;
    return byUser;
}

NovaTabelaForm::NovaTabelaForm(NovaTabela &form, shell::UserInterface &ui, QWidget *parent)
    : QDialog(parent)
    , m_form(form)
    , m_ui(ui)
    , m_tipo(new QComboBox)
{
    setObjectName(NovaTabela::FormName);
    setWindowTitle(form.caption());
    shell::ControlRegistry &c = form.controls();
    shell::ui::ControlBinder binder(ui);
    auto *fields = new QFormLayout;
    for (const auto &[name, label] : {std::pair {u"NomeTabela"_s, u"Nome da Tabela"_s},
                                      std::pair {u"NomeCampo"_s, u"Nome do Campo Principal"_s}}) {
        auto *line = new QLineEdit;
        line->setObjectName(name);
        shell::Edit &edit = c.edit(name);
        binder.bind(*line, edit);
        markEnabled(*line, edit);
        // markEnabled ran once above for the starting state, since this signal reports only later
        // changes. With the line as context object, the connection ends when the widget goes.
        connect(&edit, &shell::Control::changed, line, [line, &edit](shell::Control::Property property) {
            if (property == shell::Control::Property::Enabled)
                markEnabled(*line, edit);
        });
        fields->addRow(label, line);
    }
    m_tipo->setObjectName(u"Tipo"_s);
    m_tipo->setEditable(true);
    m_tipo->setMaxVisibleItems(12);
    m_tipo->addItems(c.comboBox(u"Tipo"_s).items());
    fields->addRow(u"Tipo de Campo"_s, m_tipo);
    auto *tamanho = new QLineEdit;
    tamanho->setObjectName(u"Tamanho"_s);
    binder.bind(*tamanho, c.edit(u"Tamanho"_s));
    auto *tamanhoLabel = new QLabel;
    binder.bind(*tamanhoLabel, c.label(u"LabelTamanho"_s));
    fields->addRow(tamanhoLabel, tamanho);
    for (const QString &name : {u"CheckBox1"_s, u"PermiteNulo"_s}) {
        auto *box = new QCheckBox;
        box->setObjectName(name);
        binder.bind(*box, c.checkBox(name));
        fields->addRow(box);
    }
    auto *descricao = new QGroupBox(u"Descrição do Tipo do Campo"_s);
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(u"Memo1"_s);
    memo->setReadOnly(true);
    binder.bind(*memo, c.memo(u"Memo1"_s));
    (new QVBoxLayout(descricao))->addWidget(memo);

    auto *row = new QHBoxLayout;
    row->addStretch();
    for (const QString &name : {u"BitBtn1"_s, u"BitBtn2"_s}) {
        auto *button = new QPushButton;
        button->setObjectName(name);
        binder.bind(*button, c.button(name));
        row->addWidget(button);
    }
    // The widgets made above without a parent become children of the dialog once their layouts
    // join this one, and are destroyed with it.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(descricao, 1);
    layout->addLayout(row);

    // Filling an empty combo selects its first item, so the control's own text is put back here.
    // The user-input connection is made further down, so that none of this runs TipoChange.
    showType();
    shell::ComboBox &tipo = c.comboBox(u"Tipo"_s);
    connect(&tipo, &shell::Control::changed, this, [this](shell::Control::Property property) {
        if (property == shell::Control::Property::Text || property == shell::Control::Property::ItemIndex)
            showType();
    });
    // The control gets the text before TipoChange runs, so the handler sees the new type. The
    // change this announces leads back to showType, which finds equal texts and stops.
    const auto typed = [this, &tipo] {
        shell::runUserAction(m_ui, [&] {
            tipo.setText(m_tipo->currentText());
            m_form.TipoChange();
        });
    };
    connect(m_tipo, &QComboBox::currentTextChanged, this, typed);
    connect(&form, &NovaTabela::captionChanged, this, &QWidget::setWindowTitle);
    connect(&form, &NovaTabela::closeRequested, this, &QWidget::close);
    // The requested member name is looked up among the object names set above; a name without a
    // widget is ignored.
    connect(&form, &NovaTabela::focusRequested, this, [this](const QString &member) {
        if (auto *widget = findChild<QWidget *>(member))
            widget->setFocus();
    });
}

// Copies the control's text to the combo. Equal texts are left alone, and the blocker keeps a text
// set by code from being taken for typing.
void NovaTabelaForm::showType()
{
    const QString text = m_form.controls().comboBox(u"Tipo"_s).text();
    if (m_tipo->currentText() == text)
        return;
    const QSignalBlocker blocker(m_tipo);
    m_tipo->setCurrentText(text);
}

bool NovaTabelaForm::event(QEvent *event)
{
    if (m_activation.activatedByUser(*this, *event))
        shell::runUserAction(m_ui, [this] { m_form.FormActivate(); });
    return QDialog::event(event);
}

// show() changes nothing for a dialog already visible, so raising and activating are what bring it
// to the front.
void NovaTabelaForm::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

} // namespace pelmora::tools::ui
