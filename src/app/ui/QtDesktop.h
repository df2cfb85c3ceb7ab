#pragma once

#include "app/Startup.h"

#include <memory>

namespace pelmora::designer::ui {
class FirebirdAspWindow;
}

namespace pelmora::shell::ui {
class QtUserInterface;
}

namespace pelmora::app::ui {

// The start-up's desktop: Qt's application object, the main window, the splash and the event loop.
class QtDesktop : public Desktop
{
public:
    explicit QtDesktop(shell::ui::QtUserInterface &ui);
    ~QtDesktop() override;

    void setApplicationTitle(const QString &title) override;
    void createMainWindow(designer::FirebirdAsp &firebirdAsp) override;
    void showSplash() override;
    int runMessageLoop() override;

    // Closes the main window, the way the user would, as soon as its first showing is done; the login
    // is not asked for then.
    void setQuitAfterStart(bool quit) { m_quitAfterStart = quit; }

    // Null before createMainWindow.
    designer::ui::FirebirdAspWindow *mainWindow() const { return m_window.get(); }

private:
    shell::ui::QtUserInterface &m_ui;
    std::unique_ptr<designer::ui::FirebirdAspWindow> m_window;
    bool m_quitAfterStart = false;
};

} // namespace pelmora::app::ui
