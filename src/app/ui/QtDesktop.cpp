/*
 * Carries out the start-up steps that need Qt widgets: title, main window, splash and event loop.
 * `createMainWindow` builds the window and attaches the login, forms and tools to it;
 * `runMessageLoop` then shows it and must come later, as it uses the window unchecked.
 */
#include "app/ui/QtDesktop.h"

#include "app/ui/ConfigurationForm.h"
#include "app/ui/LoginForm.h"
#include "app/ui/SplashForm.h"
#include "app/ui/UsersForm.h"
#include "designer/BrowserPreview.h"
#include "designer/Projects.h"
#include "designer/ui/dialogs/DesignerDialogForms.h"
#include "designer/ui/FirebirdAspWindow.h"
#include "designer/ui/ProjectForms.h"
#include "designer/ui/ScreenPreviewForm.h"
#include "designer/ui/dialogs/DesignerDialogForms.h"
#include "generation/ui/MenuVerticalView.h"
#include "generation/ui/QrpPhpForm.h"
#include "tools/ui/CadGeneratorForm.h"
#include "tools/ui/ManipularDadosForm.h"
#include "tools/ui/TransferTabs.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>
#include <QMetaObject>

namespace pelmora::app::ui {

QtDesktop::QtDesktop(shell::ui::QtUserInterface &ui)
    : m_ui(ui)
{
}

// Defined here, where `FirebirdAspWindow` is a complete type; the header only declares it, and
// `unique_ptr` needs the full type to delete it.
QtDesktop::~QtDesktop() = default;

void QtDesktop::setApplicationTitle(const QString &title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

// The window comes first because the registrations after it take it as parent or owner.
// `setQuitAfterStart` must be called before this, since it decides here whether a login is
// installed.
void QtDesktop::createMainWindow(designer::FirebirdAsp &firebirdAsp)
{
    m_window = std::make_unique<designer::ui::FirebirdAspWindow>(firebirdAsp, m_ui, tools::ui::transferTabs(firebirdAsp, m_ui));
    if (!m_quitAfterStart)
        installLogin(firebirdAsp, *m_window);
    installUserAdministration(firebirdAsp, m_ui, *m_window);
    installSystemConfiguration(firebirdAsp, *m_window);
    designer::ui::registerProjectForms(m_ui, designer::installProjectCommands(firebirdAsp), m_window.get());
    designer::ui::registerDesignerDialogs(m_ui, firebirdAsp, m_window.get());
    designer::ui::registerScreenPreview(m_ui, firebirdAsp, m_window.get());
    tools::ui::registerManipularDados(m_ui, firebirdAsp, m_window.get());
    generation::ui::registerConversorQRP(m_ui, firebirdAsp, m_window.get());
    generation::ui::installMenuVerticalView(firebirdAsp, m_ui, *m_window);
    tools::ui::registerDatabaseTools(m_ui, firebirdAsp, m_window.get());
    designer::BrowserPreview::attach(firebirdAsp.controls(), firebirdAsp.dados());
}

void QtDesktop::showSplash()
{
    SplashForm::flash();
}

int QtDesktop::runMessageLoop()
{
    m_window->show();
    // Queued, the close runs only once `exec` is processing events, after the window has been
    // shown.
    if (m_quitAfterStart)
        QMetaObject::invokeMethod(m_window.get(), &QWidget::close, Qt::QueuedConnection);
    return QApplication::exec();
}

} // namespace pelmora::app::ui
