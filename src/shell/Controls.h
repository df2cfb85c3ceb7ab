#pragma once

#include "shell/Control.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>

// The kinds of window members that commands work with. Each keeps only the state code reads or
// sets; what the user sees of it is the bound widget's business.
namespace pelmora::shell {

class Button : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    // A press in code: runs the click handler with this button as the sender, whether the button
    // is enabled or visible or not.
    void press() { runClickHandler(); }
};

class CheckBox : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    bool isChecked() const { return m_checked; }
    // Ticking or unticking in code runs the click handler, as a user's tick does. Setting the
    // state the box already has runs nothing.
    void setChecked(bool checked);
    // Shows a state that comes from elsewhere, as a box bound to a column shows the value of each
    // row the dataset moves to: the state changes and no click handler runs.
    void showChecked(bool checked);

    // A user's tick: toggles the box while it is enabled and visible.
    void click() override;

private:
    bool m_checked = false;
};

class Label : public Control
{
    Q_OBJECT

public:
    using Control::Control;
};

class Panel : public Control
{
    Q_OBJECT

public:
    using Control::Control;
};

// A page of a PageControl; its visibility is whether its tab is shown.
class TabSheet : public Control
{
    Q_OBJECT

public:
    using Control::Control;
};

class PageControl : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    // Appends a page; a page belongs to one page control once.
    void addTab(TabSheet &tab);
    const QList<TabSheet *> &tabs() const { return m_tabs; }

    // The page shown, or none. A page whose tab is hidden can still be the active one.
    TabSheet *activeTab() const { return m_activeTab; }
    void setActiveTab(TabSheet &tab);

    // Runs when the user chooses another page (not when code sets it), the page already active.
    std::function<void(PageControl &)> onChange;

private:
    QList<TabSheet *> m_tabs;
    TabSheet *m_activeTab = nullptr;
};

class Edit : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    QString text() const { return m_text; }
    void setText(const QString &text);

    // A password edit shows asterisks in place of its text.
    bool isPassword() const { return m_password; }
    void setPassword(bool password);

private:
    QString m_text;
    bool m_password = false;
};

// Multi-line text kept as lines.
class Memo : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    const QStringList &lines() const { return m_lines; }
    void setLines(const QStringList &lines);
    qsizetype lineCount() const { return m_lines.size(); }

    // Line access by index from 0; an index outside the lines throws std::out_of_range.
    QString line(qsizetype index) const;
    void setLine(qsizetype index, const QString &text);

    void append(const QString &line);
    void clear();

    // The lines joined by CR LF, with no break after the last line.
    QString text() const;
    // Splits at CR LF, LF or CR; a break at the very end does not start another line.
    void setText(const QString &text);

private:
    void checkIndex(qsizetype index) const;

    QStringList m_lines;
};

// A list with an editable text: the item index follows the text and the text follows the index.
class ComboBox : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    const QStringList &items() const { return m_items; }
    void setItems(const QStringList &items);

    QString text() const { return m_text; }
    // The item index becomes that of the item equal to the text, or -1.
    void setText(const QString &text);

    int itemIndex() const { return m_itemIndex; }
    // The text becomes that item's (empty for -1); an index outside -1 .. items - 1 throws
    // std::out_of_range.
    void setItemIndex(int index);

private:
    void setState(const QString &text, int itemIndex);

    QStringList m_items;
    QString m_text;
    int m_itemIndex = -1;
};

// Text cells addressed by column and row, from 0. Cells may be written beyond the row and
// column counts, as the platform's grid allowed; shrinking a count drops the cells it cuts off.
class StringGrid : public Control
{
    Q_OBJECT

public:
    using Control::Control;

    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count);
    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);

    // An empty text for a cell never written; a negative column or row throws std::out_of_range.
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);

    // What the grid's owner does when the user picks a row, double-clicks one or edits a cell; the
    // view calls them, each unset one does nothing.
    std::function<void(int row)> onSelectCell;
    std::function<void(int row)> onDblClick;
    std::function<void()> onSetEditText;

private:
    using Position = std::pair<int, int>;

    static Position position(int column, int row);
    // Sets a count and drops the cells whose column or row (the coordinate) it leaves out.
    void setCount(int &member, int count, int Position::*coordinate);

    // The platform's grid starts with five columns and five rows.
    int m_columnCount = 5;
    int m_rowCount = 5;
    std::map<Position, QString> m_cells;
};

} // namespace pelmora::shell
