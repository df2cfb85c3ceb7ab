/*
 * Shows a data-entry screen as it is being designed and lets its controls be dragged with the
 * mouse. ScreenPreview holds the list of controls, and this window makes one widget for each, at
 * the same index in m_widgets, so that a widget found by an event can be named to the preview by
 * number. Mouse events go from the event filter to the preview; the preview answers with
 * controlMoved, which places one widget, or panelChanged, which rebuilds them all. The widgets
 * with a column also read and store values through the preview's data source.
 */
#include "designer/ui/ScreenPreviewForm.h"

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "designer/ScreenPreview.h"
#include "designer/ui/ColumnWidgets.h"
#include "shell/ui/ControlBinder.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/UserAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace pelmora::designer::ui {

using namespace Qt::StringLiterals;
using Kind = PreviewControl::Kind;

namespace {

const shell::Colour TitleColour = shell::Colour::fromInteger(0xFF8080);

// Copies the three channels; the resulting colour is fully opaque.
QColor qColour(const shell::Colour &colour)
{
    return QColor(colour.red(), colour.green(), colour.blue());
}

QWidget *makeEdit(const PreviewControl &control, db::DataSource &source, shell::UserInterface &ui)
{
    return new ColumnLineEdit(source, control.campo, ui);
}

QWidget *makeComboBox(const PreviewControl &control, db::DataSource &source, shell::UserInterface &ui)
{
    // The option list is empty, so the box is given no fixed choices here.
    return new ColumnComboBox(source, control.campo, ui, {});
}

// Links a set of radio buttons to one column, with the button's text as the stored value. The
// link's callback ticks the matching button, and a click stores the text of the clicked one.
QWidget *makeRadioGroup(const PreviewControl &control, db::DataSource &source, shell::UserInterface &ui)
{
    auto *group = new QGroupBox(control.caption);
    auto *layout = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(group);
    for (const QString &item : control.items) {
        auto *button = new QRadioButton(item);
        buttons->addButton(button);
        layout->addWidget(button);
    }
    auto *link = new ColumnLink(*group, source, control.campo, ui, [buttons](const db::Field *field) {
        // None is ticked when the value is none of the items.
        buttons->setExclusive(false);
        // An exclusive group refuses to untick its last ticked button, so exclusivity is off
        // during this loop. With items "A" and "B" and a value "C", both end up unticked; a null
        // field does the same.
        for (QAbstractButton *button : buttons->buttons())
            button->setChecked(field && button->text() == field->asString());
        buttons->setExclusive(true);
    });
    // buttonClicked comes from the user's clicks and not from setChecked, so showing a value does
    // not store it again.
    QObject::connect(buttons, &QButtonGroup::buttonClicked, link,
                     [link](QAbstractButton *button) { link->store(button->text()); });
    return group;
}

QWidget *makeCheckBox(const PreviewControl &control, db::DataSource &source, shell::UserInterface &ui)
{
    auto *box = new QCheckBox(control.caption);
    // The two values are copied because the handlers below outlive this call, while `control` is a
    // reference into the preview's list.
    const QString checked = control.checkedValue;
    const QString unchecked = control.uncheckedValue;
    // The box is ticked for the checked value alone. With "S" as checked and "N" as unchecked
    // value, an empty column or a null field shows unticked, the same as "N".
    auto *link = new ColumnLink(*box, source, control.campo, ui, [box, checked](const db::Field *field) {
        box->setChecked(field && field->asString() == checked);
    });
    // Unlike toggled, clicked is not emitted by setChecked, so a value that matches neither text
    // stays in the column until the user clicks.
    QObject::connect(box, &QCheckBox::clicked, link,
                     [link, checked, unchecked](bool on) { link->store(on ? checked : unchecked); });
    return box;
}

// A lookup box without a list to look in, and a picture without a column, show no value.
QWidget *makeLookupComboBox()
{
    return new QComboBox;
}

QWidget *makeImage()
{
    auto *picture = new QLabel;
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A label takes no focus by itself. The mouse handling asks whether a widget of the pressed
    // kind has the focus, so a picture must be able to receive it.
    picture->setFocusPolicy(Qt::ClickFocus);
    return picture;
}

// A new kind needs a case here: rebuildPanel uses the returned pointer without testing it, and the
// null at the end is for values that have no case.
QWidget *makeWidget(const PreviewControl &control, db::DataSource &source, shell::UserInterface &ui)
{
    switch (control.kind) {
    case Kind::Label:
        return new QLabel(control.caption);
    case Kind::ComboBox:
        return makeComboBox(control, source, ui);
    case Kind::RadioGroup:
        return makeRadioGroup(control, source, ui);
    case Kind::LookupComboBox:
        return makeLookupComboBox();
    case Kind::Edit:
        return makeEdit(control, source, ui);
    case Kind::CheckBox:
        return makeCheckBox(control, source, ui);
    case Kind::Image:
        return makeImage();
    }
    return nullptr;
}

// The picture of a button: the file beside the executable, or else the style's own.
QIcon buttonIcon(const ScreenPreview &preview, const QString &button, const QStyle &style)
{
    const QString file = preview.figura(button);
    if (!file.isEmpty())
        return QIcon(file);
    // Built once, on the first button without a file. The names must cover those given to
    // buttonBox, since a name not in the map would yield the enumeration's zero value and so an
    // unrelated icon.
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {u"Primeiro"_s, QStyle::SP_MediaSkipBackward},   {u"Anterior"_s, QStyle::SP_MediaSeekBackward},
        {u"Proximo"_s, QStyle::SP_MediaSeekForward},     {u"Ultimo"_s, QStyle::SP_MediaSkipForward},
        {u"Incluir"_s, QStyle::SP_FileIcon},             {u"Alterar"_s, QStyle::SP_FileDialogDetailedView},
        {u"Excluir"_s, QStyle::SP_TrashIcon},            {u"Confirmar"_s, QStyle::SP_DialogApplyButton},
        {u"NaoConfirmar"_s, QStyle::SP_DialogCancelButton},
    };
    return style.standardIcon(standard.value(button));
}

} // namespace

// Walks from the focused widget up through its parents and returns the first one of the given
// class or a class derived from it, or null once the form is reached. The walk matters for
// compound widgets: with the focus on a radio button, a search for QGroupBox finds the box around
// it.
QWidget *activeControlAs(QWidget &form, const QMetaObject &kind)
{
    for (QWidget *widget = form.focusWidget(); widget && widget != &form; widget = widget->parentWidget()) {
        if (widget->metaObject()->inherits(&kind))
            return widget;
    }
    return nullptr;
}

ScreenPreviewForm::ScreenPreviewForm(ScreenPreview &preview, shell::UserInterface &ui, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_preview(preview)
    , m_ui(ui)
    , m_title(new QLabel)
    , m_panel(new QWidget)
{
    setObjectName(ScreenPreview::FormName);
    setWindowTitle(preview.caption());
    connect(&preview, &ScreenPreview::captionChanged, this, &QWidget::setWindowTitle);
    resize(900, 600);

    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget;
    // The first tab is an empty page; the preview lives in the second, which is opened at the
    // start.
    tabs->addTab(new QWidget, u"Listagem"_s);
    auto *edicao = new QWidget;
    tabs->addTab(edicao, u"Edição de Dados"_s);
    tabs->setCurrentWidget(edicao);
    layout->addWidget(tabs);

    auto *edicaoLayout = new QVBoxLayout(edicao);
    shell::Panel &topo = preview.controls().panel(u"vsPanelTopo"_s);
    m_title->setObjectName(topo.name());
    m_title->setAlignment(Qt::AlignCenter);
    // A label does not paint its background by default, so the palette's Window colour would not
    // show without this.
    m_title->setAutoFillBackground(true);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::Window, qColour(TitleColour));
    m_title->setPalette(palette);
    m_title->setText(topo.caption());
    // The title is a plain label, so later caption changes are copied by hand.
    connect(&topo, &shell::Control::changed, m_title, [this, &topo](shell::Control::Property property) {
        if (property == shell::Control::Property::Caption)
            m_title->setText(topo.caption());
    });
    edicaoLayout->addWidget(m_title);

    m_panel->setObjectName(u"vsPanelDados"_s);
    auto *scroll = new QScrollArea;
    // The panel fills the visible area but is not made smaller than its minimum size. place()
    // raises that minimum, and so makes the scroll bars appear when controls lie outside the view.
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_panel);
    edicaoLayout->addWidget(scroll, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buttonBox(u"Movimentação"_s, {u"Primeiro"_s, u"Anterior"_s, u"Proximo"_s, u"Ultimo"_s}));
    bottom->addWidget(buttonBox(u"Ação"_s, {u"Incluir"_s, u"Alterar"_s, u"Excluir"_s}));
    bottom->addWidget(buttonBox(u"Confirmação"_s, {u"Confirmar"_s, u"NaoConfirmar"_s}));
    auto *estado = new QLabel;
    estado->setObjectName(u"Estado"_s);
    shell::ui::ControlBinder(ui).bind(*estado, preview.controls().label(u"Estado"_s));
    bottom->addWidget(estado, 1);
    edicaoLayout->addLayout(bottom);

    // The preview measures texts with the panel's font through this function. The metrics are
    // copied into it, so it does not refer to the panel, and it is set before the first widgets
    // are built.
    preview.setTextWidth([metrics = m_panel->fontMetrics()](const QString &text) { return metrics.horizontalAdvance(text); });
    connect(&preview, &ScreenPreview::panelChanged, this, &ScreenPreviewForm::rebuildPanel);
    connect(&preview, &ScreenPreview::controlMoved, this, &ScreenPreviewForm::place);
    // The preview may already hold controls, and the signals report later changes only, so the
    // first build is done here.
    rebuildPanel();
}

// Each name is used three times: as object name, as key of the icon and as key of the button
// control in the preview's registry.
QWidget *ScreenPreviewForm::buttonBox(const QString &title, const QStringList &buttons)
{
    auto *box = new QGroupBox(title);
    auto *row = new QHBoxLayout(box);
    shell::ui::ControlBinder binder(m_ui);
    for (const QString &name : buttons) {
        auto *button = new QPushButton;
        button->setObjectName(name);
        button->setIcon(buttonIcon(m_preview, name, *style()));
        binder.bind(*button, m_preview.controls().button(name));
        row->addWidget(button);
    }
    return box;
}

bool ScreenPreviewForm::event(QEvent *event)
{
    // This arrives each time the window becomes the active one, not just at its first showing, so
    // FormActivate has to cope with repeated calls.
    if (event->type() == QEvent::WindowActivate)
        shell::runUserAction(m_ui, [this] { m_preview.FormActivate(); });
    return QWidget::event(event);
}

// The widgets of the old panel may still be handling the event that led here: they go once it is
// done.
void ScreenPreviewForm::rebuildPanel()
{
    for (QWidget *widget : m_widgets) {
        // Deletion waits for the event loop, so the old widget is hidden now and does not show
        // among the new ones.
        widget->hide();
        widget->deleteLater();
    }
    // Once cleared, the old widgets are unknown to indexOf(), and a late mouse event for one of
    // them is not sent to the preview under an index that now means another control.
    m_widgets.clear();
    // place() can only enlarge the minimum, so the extent of the old controls is dropped here.
    m_panel->setMinimumSize(0, 0);
    const auto &controls = m_preview.vsPanelDados();
    for (size_t index = 0; index < controls.size(); ++index) {
        const PreviewControl &control = controls[index];
        QWidget *widget = makeWidget(control, m_preview.DataSource, m_ui);
        widget->setObjectName(control.name);
        widget->setParent(m_panel);
        // Input fields paint their background with Base, labels and boxes with Window, so both are
        // set. Without a colour the widget keeps its default palette.
        if (control.colour) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Base, qColour(*control.colour));
            palette.setColor(QPalette::Window, qColour(*control.colour));
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
        }
        // Widgets without the filter send no mouse events to the preview, neither for dragging nor
        // for the click on an edit field.
        if (control.draggable())
            widget->installEventFilter(this);
        m_widgets.push_back(widget);
        // The widget has to be in m_widgets first, because place() ignores an index beyond its
        // end.
        place(int(index));
        // A child added to a parent that is already visible stays hidden until it is shown.
        widget->show();
    }
}

void ScreenPreviewForm::place(int index)
{
    // A move may be reported for a control that has no widget yet; the next rebuild places it.
    if (index < 0 || size_t(index) >= m_widgets.size())
        return;
    const PreviewControl &control = m_preview.vsPanelDados().at(size_t(index));
    QWidget *widget = m_widgets[size_t(index)];
    // Combo and lookup boxes are as tall as their font makes them, as the platform's were.
    const bool fixedHeight = control.kind == Kind::ComboBox || control.kind == Kind::LookupComboBox;
    widget->setGeometry(control.left, control.top, control.width,
                        fixedHeight ? widget->sizeHint().height() : control.height);
    const QRect shown = widget->geometry();
    // Leaves a margin beyond the control and keeps the larger size in both directions. A control
    // at left 100 with width 200 has its right edge at 299, so the panel becomes at least 309
    // wide. Moving it back to the left does not shrink the panel.
    m_panel->setMinimumSize(m_panel->minimumSize().expandedTo(QSize(shown.right() + 10, shown.bottom() + 10)));
}

// Compares addresses without touching the object, and gives -1 for one that is not among the
// present widgets.
int ScreenPreviewForm::indexOf(const QObject *widget) const
{
    for (size_t index = 0; index < m_widgets.size(); ++index) {
        if (m_widgets[index] == widget)
            return int(index);
    }
    return -1;
}

// Turns mouse events of the watched widgets into calls of the preview. A true result swallows the
// event; otherwise the widget handles it as usual, which keeps fields usable while nothing is
// being dragged.
bool ScreenPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    const int index = indexOf(watched);
    const auto type = event->type();
    if (index < 0
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);

    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The position is relative to the watched widget, not to the panel.
    const QPoint at = mouse->position().toPoint();
    // Read before any call to the preview, so the release branch still knows that a drag was under
    // way after MouseUp has run.
    const bool captured = m_preview.Capturing || m_preview.Capturing1;
    bool handled = false;
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // The press has already given the widget the focus.
        const bool focusOfKind = activeControlAs(*this, *watched->metaObject()) != nullptr;
        // The preview decides whether the press belongs to it. If it returns false, the widget
        // gets the press, for instance to set the text cursor.
        shell::runUserAction(m_ui, [&] { handled = m_preview.MouseDown(index, mouse->modifiers(), at, focusOfKind); });
    } else if (type == QEvent::MouseMove && captured) {
        shell::runUserAction(m_ui, [&] { m_preview.MouseMove(index, at); });
        handled = true;
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        if (captured) {
            shell::runUserAction(m_ui, [&] { m_preview.MouseUp(index, at); });
            handled = true;
        } else if (m_preview.vsPanelDados().at(size_t(index)).kind == Kind::Edit
                   && static_cast<QWidget *>(watched)->rect().contains(at)) {
            // Reached by a left release without a drag, and with the pointer still over the field:
            // the widget keeps the mouse while the button is down, so a release may also arrive
            // from outside it. The event is not marked handled, so the field receives it too.
            shell::runUserAction(m_ui, [&] { m_preview.EditClick(index); });
        }
    }
    return handled || QWidget::eventFilter(watched, event);
}

void registerScreenPreview(shell::ui::QtUserInterface &ui, FirebirdAsp &window, QWidget *parent)
{
    ScreenPreview &preview = installScreenPreview(window);
    // The window is registered like a modal form but is shown without blocking: the call returns
    // None at once while the window stays open. The QPointer lets a later call reuse it, or make a
    // new one if it was deleted.
    ui.registerModalForm(ScreenPreview::FormName, [&ui, &preview, parent, form = QPointer<ScreenPreviewForm>()]() mutable {
        if (!form)
            form = new ScreenPreviewForm(preview, ui, parent);
        form->show();
        // The window may already be open behind others, where show() alone changes nothing.
        // Activating it also leads to FormActivate through the window's event handler.
        form->raise();
        form->activateWindow();
        return shell::ModalResult::None;
    });
}

} // namespace pelmora::designer::ui
