#pragma once

#include <QWidget>

#include <vector>

class QLabel;

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer {
class FirebirdAsp;
class ScreenPreview;
}

namespace pelmora::designer::ui {

// The form's focused widget, or its nearest parent, when it is of the given class; else null.
QWidget *activeControlAs(QWidget &form, const QMetaObject &kind);

// "Form1", the screen preview: the tabs "Listagem" and "Edição de Dados", on the latter the title,
// the data panel with one data-aware widget per control of the preview and the move, action and
// confirmation buttons with the state label. Every activation of the window rebuilds the panel;
// Ctrl-drag moves and Shift-drag resizes an edit, a picture, a check box or a lookup box.
class ScreenPreviewForm : public QWidget
{
    Q_OBJECT

public:
    ScreenPreviewForm(ScreenPreview &preview, shell::UserInterface &ui, QWidget *parent = nullptr);

    // The data panel, which holds the generated widgets.
    QWidget &panel() const { return *m_panel; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buttonBox(const QString &title, const QStringList &buttons);
    void rebuildPanel();
    void place(int index);
    int indexOf(const QObject *widget) const;

    ScreenPreview &m_preview;
    shell::UserInterface &m_ui;
    QLabel *m_title;
    QWidget *m_panel;
    std::vector<QWidget *> m_widgets;
};

// Makes the preview known to the user interface under its form name: made on its first showing
// with `parent` (the main window) as its parent and kept; showing it returns at once.
void registerScreenPreview(shell::ui::QtUserInterface &ui, FirebirdAsp &window, QWidget *parent);

} // namespace pelmora::designer::ui
