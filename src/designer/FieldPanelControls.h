#pragma once

#include "shell/Colour.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"

#include <QList>

#include <optional>

// Members of the field designer panel that the shell's kinds do not cover.
namespace pelmora::designer {

// A popup menu of the window: its items are buttons of the window, in the order they were added.
// Commands of other parts of the designer add their own items to it.
class PopupMenu : public shell::Control
{
    Q_OBJECT

public:
    using Control::Control;

    const QList<shell::Button *> &items() const { return m_items; }
    // Appends an item; an item is in the menu once (std::invalid_argument).
    void addItem(shell::Button &item);

signals:
    void itemsChanged();

private:
    QList<shell::Button *> m_items;
};

// An editor bound to one text column of the current field row: the event editors of tab "Eventos"
// and the large memo there, which edits one event column at a time. An event editor is coloured
// by whether its column holds a script; no colour stands for the window's own.
class ColumnEditor : public shell::Control
{
    Q_OBJECT

public:
    ColumnEditor(const QString &name, const QString &column = {});

    QString column() const { return m_column; }
    void setColumn(const QString &column);

    std::optional<shell::Colour> colour() const { return m_colour; }
    void setColour(std::optional<shell::Colour> colour);

signals:
    void columnChanged(const QString &column);
    void colourChanged();

private:
    QString m_column;
    std::optional<shell::Colour> m_colour;
};

// An edit shown in a font of its own: the title edit shows the field's font.
class FontEdit : public shell::Edit
{
    Q_OBJECT

public:
    using Edit::Edit;

    const shell::FontChoice &font() const { return m_font; }
    void setFont(const shell::FontChoice &font);

signals:
    void fontChanged();

private:
    shell::FontChoice m_font;
};

} // namespace pelmora::designer
