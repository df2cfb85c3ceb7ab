/*
 * Connects each widget to its member in both directions. Towards the widget, follow() copies the
 * state once and then again on each matching changed signal, while memos and grids go through a
 * CoalescedCall that waits for the event loop. Towards the member, the widget's signals call its
 * click() or setters, mostly inside runUserAction(). As a member announces what the widget has
 * just told it, each two-way binding needs a way to stop the echo: a comparison, a flag, blocked
 * signals or a signal that only the user's input emits.
 */
#include "shell/ui/ControlBinder.h"

#include "shell/ui/PageControlView.h"
#include "shell/UserAction.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>

#include <initializer_list>
#include <memory>
#include <stdexcept>

namespace pelmora::shell::ui {

using Property = shell::Control::Property;

namespace {

// The platform broke captions and hints at a carriage return; Qt breaks them at a line feed.
QString displayed(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Runs `apply` now and again whenever the control announces one of the properties, for as long as
// `receiver` lives.
void follow(shell::Control &control, QObject &receiver, std::initializer_list<Property> properties,
            const std::function<void()> &apply)
{
    // The first call brings the receiver up to date while binding, before any change is announced.
    apply();
    // The copy is needed because the array behind an initializer_list does not outlive the call,
    // while the connection goes on reading the properties.
    const QList<Property> watched(properties);
    QObject::connect(&control, &shell::Control::changed, &receiver, [watched, apply](Property property) {
        if (watched.contains(property))
            apply();
    });
}

// A call made at most once per turn of the event loop, however often it is asked for. It belongs to
// the widget it updates and stops asking once the member it shows is gone.
class CoalescedCall : public QObject
{
public:
    CoalescedCall(QWidget &widget, const shell::Control &control, const std::function<void()> &call)
        : QObject(&widget)
    {
        m_timer.setSingleShot(true);
        // A zero interval fires once control is back in the event loop, so a command that appends
        // 200 lines to a memo makes 200 requests and one update.
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, call);
        // The call reads the member by reference, so a timeout still pending when the member is
        // destroyed must not fire.
        connect(&control, &QObject::destroyed, this, [this] { m_timer.stop(); });
    }

    void request()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }

private:
    QTimer m_timer;
};

void bindWidget(QWidget &widget, shell::Control &control)
{
    follow(control, widget, {Property::Visible}, [&] { widget.setVisible(control.isVisible()); });
    follow(control, widget, {Property::Enabled}, [&] { widget.setEnabled(control.isEnabled()); });
    follow(control, widget, {Property::Hint}, [&] { widget.setToolTip(displayed(control.hint())); });
}

} // namespace

void ControlBinder::bind(QAbstractButton &widget, shell::Button &button)
{
    bindWidget(widget, button);
    follow(button, widget, {Property::Caption}, [&] { widget.setText(displayed(button.caption())); });
    // The lambda captures the interface's address and not this, so the binder itself need not
    // outlive the binding, but the interface must. Having the button as context ends the
    // connection when the button is destroyed.
    QObject::connect(&widget, &QAbstractButton::clicked, &button,
                     [&button, ui = &m_ui] { shell::runUserAction(*ui, [&] { button.click(); }); });
}

void ControlBinder::bind(QAction &action, shell::Button &item)
{
    // Both properties are watched together because caption and hint stand in for each other: with
    // no caption and the hint Save, the text and the tip are both Save; with the caption Open and
    // no hint, both are Open and the status tip is empty.
    follow(item, action, {Property::Caption, Property::Hint}, [&] {
        action.setText(item.caption().isEmpty() ? displayed(item.hint()) : item.caption());
        action.setToolTip(displayed(item.hint().isEmpty() ? item.caption() : item.hint()));
        action.setStatusTip(displayed(item.hint()));
    });
    follow(item, action, {Property::Visible}, [&] { action.setVisible(item.isVisible()); });
    follow(item, action, {Property::Enabled}, [&] { action.setEnabled(item.isEnabled()); });
    QObject::connect(&action, &QAction::triggered, &item,
                     [&item, ui = &m_ui] { shell::runUserAction(*ui, [&] { item.click(); }); });
}

void ControlBinder::bind(QCheckBox &widget, shell::CheckBox &box)
{
    bindWidget(widget, box);
    follow(box, widget, {Property::Caption}, [&] { widget.setText(displayed(box.caption())); });
    follow(box, widget, {Property::Checked}, [&] { widget.setChecked(box.isChecked()); });
    // The widget ticks itself before it reports the click; the box decides, and the widget shows
    // what it decided even when the click handler failed.
    QObject::connect(&widget, &QCheckBox::clicked, &box, [&box, widget = &widget, ui = &m_ui] {
        shell::runUserAction(*ui, [&] { box.click(); });
        // A refused click, or a handler that sets the box back, can leave the widget's own tick
        // wrong with no further signal to correct it. setChecked does not emit clicked, so this
        // does not start another action.
        widget->setChecked(box.isChecked());
    });
}

void ControlBinder::bind(QLabel &widget, shell::Label &label)
{
    bindWidget(widget, label);
    follow(label, widget, {Property::Caption}, [&] { widget.setText(displayed(label.caption())); });
}

void ControlBinder::bind(QLineEdit &widget, shell::Edit &edit)
{
    bindWidget(widget, edit);
    follow(edit, widget, {Property::Text}, [&] {
        // While the user types, the edit announces the text the widget already has; setting it
        // again would move the cursor to the end.
        if (widget.text() != edit.text())
            widget.setText(edit.text());
    });
    follow(edit, widget, {Property::Password}, [&] {
        widget.setEchoMode(edit.isPassword() ? QLineEdit::Password : QLineEdit::Normal);
    });
    // Handlers that follow the edit's text run from here: a user action like a click.
    QObject::connect(&widget, &QLineEdit::textEdited, &edit, [&edit, ui = &m_ui](const QString &text) {
        shell::runUserAction(*ui, [&] { edit.setText(text); });
    });
}

void ControlBinder::bind(QPlainTextEdit &widget, shell::Memo &memo)
{
    bindWidget(widget, memo);
    // Which way a text is going, so that neither side hears its own change back: the memo's echo
    // of what the user types would move the cursor and drop a line just begun.
    struct Direction
    {
        bool typing = false;
        bool showing = false;
    };
    auto direction = std::make_shared<Direction>();
    const auto show = [&widget, &memo, direction] {
        // Joined with LF because toPlainText() separates lines that way; memo.text() uses CR LF
        // and would differ for any memo of two or more lines.
        const QString text = memo.lines().join(u'\n');
        if (widget.toPlainText() == text)
            return;
        const QScopedValueRollback<bool> showing(direction->showing, true);
        widget.setPlainText(text);
    };
    show();
    auto *refresh = new CoalescedCall(widget, memo, show);
    QObject::connect(&memo, &shell::Control::changed, &widget, [refresh, direction](Property property) {
        // The flag is tested when the change is announced, not when the refresh runs, because
        // typing is false again by then. If the user types a and Enter, the widget holds a break
        // that the memo's single line a lacks, and a refresh would remove it.
        if (property == Property::Text && !direction->typing)
            refresh->request();
    });
    QObject::connect(&widget, &QPlainTextEdit::textChanged, &memo, [&memo, widget = &widget, direction] {
        // setPlainText() emits textChanged as well; without this test the text being shown would
        // be written back to the memo.
        if (direction->showing)
            return;
        const QScopedValueRollback<bool> typing(direction->typing, true);
        memo.setText(widget->toPlainText());
    });
}

void ControlBinder::bind(QTableWidget &widget, shell::StringGrid &grid)
{
    bindWidget(widget, grid);
    const auto show = [&widget, &grid] {
        // Filling the table would otherwise emit cellChanged and send texts back to the grid while
        // it is being read. The blocker covers the widget's signals, not those of its model, so
        // the view still repaints.
        const QSignalBlocker quiet(widget);
        widget.setColumnCount(grid.columnCount());
        widget.setRowCount(grid.rowCount());
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int column = 0; column < grid.columnCount(); ++column) {
                QTableWidgetItem *item = widget.item(row, column);
                if (!item) {
                    item = new QTableWidgetItem;
                    widget.setItem(row, column, item);
                }
                // The table takes row before column and the grid column before row, so the
                // arguments change places here and in the slot below.
                item->setText(grid.cell(column, row));
            }
        }
    };
    show();
    auto *refresh = new CoalescedCall(widget, grid, show);
    QObject::connect(&grid, &shell::Control::changed, &widget, [refresh](Property property) {
        if (property == Property::Cells)
            refresh->request();
    });
    QObject::connect(&widget, &QTableWidget::cellChanged, &grid, [&grid, widget = &widget](int row, int column) {
        grid.setCell(column, row, widget->item(row, column)->text());
    });
}

void ControlBinder::bind(QWidget &widget, shell::Panel &panel)
{
    bindWidget(widget, panel);
}

void ControlBinder::bind(PageControlView &widget, shell::PageControl &pages)
{
    const QList<shell::TabSheet *> &tabs = pages.tabs();
    // Pages are matched by index alone, so the counts must agree before anything is connected.
    // Pages added to either side after binding are not followed.
    if (widget.count() != tabs.size()) {
        throw std::logic_error(QStringLiteral("The view of \"%1\" has %2 pages, the page control %3")
                                   .arg(pages.name())
                                   .arg(widget.count())
                                   .arg(tabs.size())
                                   .toStdString());
    }
    bindWidget(widget, pages);
    for (int index = 0; index < tabs.size(); ++index) {
        shell::TabSheet &tab = *tabs.at(index);
        follow(tab, widget, {Property::Caption}, [&widget, &tab, index] {
            widget.setTabText(index, displayed(tab.caption()));
        });
        follow(tab, widget, {Property::Visible}, [&widget, &tab, index] {
            widget.setTabVisible(index, tab.isVisible());
        });
        follow(tab, widget, {Property::Enabled}, [&widget, &tab, index] {
            widget.page(index)->setEnabled(tab.isEnabled());
        });
    }
    const auto showActive = [&widget, &pages] {
        // With no active page indexOf gives -1, and the view keeps the page it shows.
        const qsizetype active = pages.tabs().indexOf(pages.activeTab());
        if (active >= 0)
            widget.setCurrentIndex(int(active));
    };
    follow(pages, widget, {Property::ActiveTab}, showActive);
    QObject::connect(&widget, &PageControlView::tabChosen, &pages, [&pages, showActive, ui = &m_ui](int index) {
        shell::runUserAction(*ui, [&] {
            shell::TabSheet &chosen = *pages.tabs().at(index);
            // Compared before setActiveTab() overwrites the old page; choosing the page that is
            // already active does not run onChange.
            const bool changed = pages.activeTab() != &chosen;
            pages.setActiveTab(chosen);
            if (changed && pages.onChange)
                pages.onChange(pages);
        });
        // Runs even when the action failed or onChange activated another page, so the view ends on
        // the page the member holds.
        showActive();
    });
}

} // namespace pelmora::shell::ui
