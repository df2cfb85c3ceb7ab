#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pelmora::db {
class Dataset;
}

namespace pelmora::repository {
class Dados;
}

namespace pelmora::shell {
class Control;
class ControlRegistry;
}

namespace pelmora::designer {

// An external browser: its path column in CONFIGURACAO and the main-window button that opens it.
struct ExternalBrowser
{
    QString column;
    QString button;
};

// In the order of the buttons' tags: FIREFOX, EXPLORER, OPERA, CHROME, NETSCAPE, SAFARI.
const QList<ExternalBrowser> &externalBrowsers();

// Enables each browser button of the main window exactly when its path in the configuration's
// current row is not blank.
void habilitarNavegadores(shell::ControlRegistry &mainWindow, const db::Dataset &configuracao);

// The address of the current page of the current project, as its site serves it.
QString enderecoPagina(const db::Dataset &projeto, const db::Dataset &paginas);

// Opens the current page in an external browser: the program configured for the browser, with the
// page's address as its only argument. No shell is involved, so nothing in the address or the path
// is interpreted.
class BrowserPreview
{
public:
    // Starts a program with its arguments. A program that cannot be started is ignored.
    using Launcher = std::function<void(const QString &program, const QStringList &arguments)>;
    static void startDetached(const QString &program, const QStringList &arguments);

    explicit BrowserPreview(repository::Dados &dados, Launcher launcher = startDetached);

    // Makes a preview over the module the click handler of the six browser buttons of the main
    // window; it lives as long as the handlers.
    static void attach(shell::ControlRegistry &mainWindow, repository::Dados &dados, Launcher launcher = startDetached);

    // The click of a browser button: the sender's browser, when its path is configured.
    void BotaoExplorerClick(shell::Control &sender);
    // The main menu's preview, which names no browser: the first browser configured, in the order of
    // the buttons' tags. Returns false when none is.
    bool visualizarPaginaNoBrowseExterno();

private:
    QString caminho(const QString &column);
    void abrir(const QString &program);

    repository::Dados &m_dados;
    Launcher m_launcher;
};

} // namespace pelmora::designer
