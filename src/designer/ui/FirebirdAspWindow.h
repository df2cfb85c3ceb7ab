#pragma once

#include <QMainWindow>

#include <functional>

class QBoxLayout;
class QWebEngineView;

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::shell::ui {
class ControlBinder;
class PageControlView;
}

namespace pelmora::designer::ui {
class AboutBox;
}

namespace pelmora::designer {
class FirebirdAsp;
}

namespace pelmora::designer::ui {

// The main window on the screen: the shortcut panel, the menus, the database choice panel, the
// embedded browser and the work area, each widget bound to its member of the core window.
class FirebirdAspWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the tabs of the work area whose commands live elsewhere (the database tools).
    using WorkAreaTabs = std::function<void(shell::ui::ControlBinder &binder, shell::ui::PageControlView &workArea)>;

    FirebirdAspWindow(FirebirdAsp &core, shell::UserInterface &ui, WorkAreaTabs workAreaTabs = {}, QWidget *parent = nullptr);
    ~FirebirdAspWindow() override;

    FirebirdAsp &core() const { return m_core; }
    QWebEngineView &browser() const { return *m_browser; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus(shell::ui::ControlBinder &binder);
    void buildShortcutPanel(shell::ui::ControlBinder &binder);
    void buildDatabasePanel(shell::ui::ControlBinder &binder, QBoxLayout &layout);
    void buildBrowserPanel(shell::ui::ControlBinder &binder, QBoxLayout &layout);
    void buildWorkArea(shell::ui::ControlBinder &binder, QBoxLayout &layout);
    void buildDesigner(shell::ui::ControlBinder &binder, QBoxLayout &layout);
    void followCore();
    void showAboutBox();

    FirebirdAsp &m_core;
    shell::UserInterface &m_ui;
    WorkAreaTabs m_workAreaTabs;
    QWebEngineView *m_browser = nullptr;
    AboutBox *m_aboutBox = nullptr;
};

} // namespace pelmora::designer::ui
