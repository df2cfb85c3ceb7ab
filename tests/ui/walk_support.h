#pragma once

// What the walks through the real main window share: finding its widgets, typing as the user does,
// a desktop whose event loop the test runs, and closing the message boxes that come up.

#include "app/Startup.h"
#include "app/ui/QtDesktop.h"
#include "shell/ui/QtUserInterface.h"
#include "designer/ui/FirebirdAspWindow.h"

#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

template <typename T> T &child(const QObject &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        throw std::out_of_range(name.toStdString());
    return *found;
}

void type(QWidget &widget, const QString &text);
void replaceText(QLineEdit &edit, const QString &text);

// Every message box shown is closed at once and its text kept in `messages`.
void watchMessageBoxes(QTimer &watch, QStringList &messages);

// The desktop of the program, except that the test runs the event loop as it walks.
class WalkDesktop : public pelmora::app::Desktop
{
public:
    explicit WalkDesktop(pelmora::shell::ui::QtUserInterface &ui) : m_desktop(ui) {}

    void setApplicationTitle(const QString &title) override { m_desktop.setApplicationTitle(title); }
    void createMainWindow(pelmora::designer::FirebirdAsp &firebirdAsp) override { m_desktop.createMainWindow(firebirdAsp); }
    void showSplash() override {}
    int runMessageLoop() override { return 0; }

    pelmora::designer::ui::FirebirdAspWindow &window() const { return *m_desktop.mainWindow(); }

private:
    pelmora::app::ui::QtDesktop m_desktop;
};
