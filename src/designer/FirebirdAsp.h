#pragma once

#include "shell/ControlRegistry.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pelmora::shell {
class UserInterface;
}

namespace pelmora::designer {

class ColouredLabel;
class WebBrowser;

// The start page of the embedded browsers: config.ini's [main] html, else PELMORA_START_PAGE,
// else a blank page, so that nothing is fetched unless the installation asks for it.
QString paginaInicial(const platform::IniFile &config);

// The main window without its display: every member that other code reads, sets or presses,
// registered under its exact name, the public fields of the window and its creation, first showing
// and close steps. The Qt window binds its widgets to the members; commands and generators run
// against this object alone.
//
// Every member is declared once, with its set-up, by the window's design (FirebirdAspMembers.cpp);
// commands and views look members up by name and attach their handlers with setOnClick.
class FirebirdAsp : public QObject, public repository::DadosHost
{
    Q_OBJECT

public:
    enum class WindowState { Normal, Maximized };

    // Where the window finds its files.
    struct Folders
    {
        QString executable;    // config.ini
        QString working;       // the session file
        QString secretKeyFile; // the key that protects the session file's passwords

        // The folders of the running program: beside the executable, the current folder, and the
        // user's key file.
        static Folders ofProcess();
    };

    FirebirdAsp(repository::Dados &dados, shell::UserInterface &ui, Folders folders = Folders::ofProcess());
    ~FirebirdAsp() override;

    shell::ControlRegistry &controls() { return m_controls; }
    const shell::ControlRegistry &controls() const { return m_controls; }
    repository::Dados &dados() const { return m_dados; }
    shell::UserInterface &ui() const { return m_ui; }
    const Folders &folders() const { return m_folders; }

    ColouredLabel &w_TotalLinha() const;
    WebBrowser &WebBrowser2() const;

    // The creation step: restores the last session, sets up the work area, points the embedded
    // browser at its start page, enables the external browsers and stamps IPLocal and VersaoSistema.
    void FormCreate();
    // Every showing of the window; the first one runs the login.
    void FormShow();
    // Every close of the window: writes the session file, then remembers the user's last page.
    void FormClose();

    // What the first showing runs to log the user in. Until one is set, nothing runs.
    void setLoginRunner(std::function<void()> runner) { m_loginRunner = std::move(runner); }

    void setCodusuario(const QString &id) { m_codusuario = id; }

    QString caption() const { return m_caption; }
    WindowState windowState() const { return m_windowState; }
    void setWindowState(WindowState state);

    // The repository rules' view of the window.
    QString codusuario() const override { return m_codusuario; }
    bool cacheTicked() const override;
    void showLineTotal(const QString &text, bool overBudget) override;
    void setCaption(const QString &caption) override;

    // Set at creation; true forces the source table to be reopened even when its SQL is unchanged.
    bool NaoTemNovoCampo = false;
    // Both set at creation; the first showing clears them before it runs the login.
    bool PrimeiroLogin = false;
    bool login = false;
    // config.ini beside the executable, opened at creation.
    std::optional<platform::IniFile> Config;
    // The publishing connection; it keeps the last project's endpoint between runs.
    platform::FtpClient ftp;

signals:
    void captionChanged(const QString &caption);
    void windowStateChanged(pelmora::designer::FirebirdAsp::WindowState state);

private:
    void registerMembers();
    void attachHandlers();

    void restoreSession();
    void saveSession() const;
    void enableExternalBrowsers();
    void rememberLastPage();

    QString sessionFilePath() const;

    repository::Dados &m_dados;
    shell::UserInterface &m_ui;
    Folders m_folders;
    shell::ControlRegistry m_controls;
    std::function<void()> m_loginRunner;
    QString m_codusuario;
    QString m_caption;
    WindowState m_windowState = WindowState::Normal;
};

} // namespace pelmora::designer
