/*
 * Carries the main window's behaviour with no display of its own: its controls live in a registry
 * and are reached by name. The constructor registers them, attaches their handlers and then makes
 * the window the repository's host, in that order. FormCreate restores the session and sets the
 * starting state, the first FormShow runs the login, and FormClose writes the session back. The
 * session passes between file and controls through sessionOf and apply, which have to cover the
 * same members.
 */
#include "designer/FirebirdAsp.h"

#include "designer/BrowserPreview.h"
#include "designer/MainWindowControls.h"
#include "platform/ExecutableDir.h"
#include "platform/LocalAddress.h"
#include "platform/ProtectedSecret.h"
#include "platform/SessionFile.h"
#include "shell/ApplicationTitle.h"
#include "shell/UserAction.h"
#include "shell/UserInterface.h"

#include <QDir>
#include <QScopeGuard>

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {

const QString StampVersion = u"Morvesk-1.4"_s;
// showLineTotal uses this colour for a total within budget and the red below for one over it.
const shell::Colour Navy(0, 0, 128);
const shell::Colour Red(255, 0, 0);

// Runs a step whose failure must not keep the window from closing.
void ignoringErrors(const std::function<void()> &step) noexcept
{
    // Since the function is noexcept, an exception that got past this catch would end the program;
    // it also runs inside a scope guard, possibly while another exception is unwinding.
    try {
        step();
    } catch (...) {
    }
}

// What the session file keeps of the window, and back.
platform::Session sessionOf(const shell::ControlRegistry &c)
{
    // A setting added here needs its counterpart in apply, otherwise it is written at closing but
    // not restored at the next start.
    platform::Session session;
    session.sourcePath = c.edit(u"w_Path"_s).text();
    session.destinationPath = c.edit(u"w_BancoDados"_s).text();
    session.sourcePassword = c.edit(u"w_Senha1"_s).text();
    session.destinationPassword = c.edit(u"w_Senha2"_s).text();
    session.paginaWebShown = c.tabSheet(u"TabGeraFuncoes"_s).isVisible();
    session.panel46Shown = c.panel(u"Panel46"_s).isVisible();
    session.panel24Shown = c.panel(u"Panel24"_s).isVisible();
    session.contarRegistro = c.checkBox(u"CheckBox6"_s).isChecked();
    session.bancoProjeto = c.checkBox(u"BancoAsp"_s).isChecked();
    session.funcoesShown = c.tabSheet(u"TabFuncoes"_s).isVisible();
    return session;
}

void apply(const platform::Session &session, shell::ControlRegistry &c)
{
    c.edit(u"w_Path"_s).setText(session.sourcePath);
    c.edit(u"w_BancoDados"_s).setText(session.destinationPath);
    c.edit(u"w_Senha1"_s).setText(session.sourcePassword);
    c.edit(u"w_Senha2"_s).setText(session.destinationPassword);
    c.tabSheet(u"TabGeraFuncoes"_s).setVisible(session.paginaWebShown);
    c.panel(u"Panel46"_s).setVisible(session.panel46Shown);
    c.panel(u"Panel24"_s).setVisible(session.panel24Shown);
    c.checkBox(u"CheckBox6"_s).setChecked(session.contarRegistro);
    c.checkBox(u"BancoAsp"_s).setChecked(session.bancoProjeto);
    c.tabSheet(u"TabFuncoes"_s).setVisible(session.funcoesShown);
}

} // namespace

QString paginaInicial(const platform::IniFile &config)
{
    const QString startPage = config.readString(u"main"_s, u"html"_s, QString());
    // An empty entry counts as a missing one, so "html=" in the file falls through to the
    // environment variable and, if that is empty too, to the blank page.
    if (!startPage.isEmpty())
        return startPage;
    const QString page = qEnvironmentVariable("PELMORA_START_PAGE");
    return page.isEmpty() ? u"about:blank"_s : page;
}

FirebirdAsp::Folders FirebirdAsp::Folders::ofProcess()
{
    // The current folder is taken as text at this moment, so a later change of the process's
    // working directory does not move the session file.
    return {platform::executableDir(), QDir::currentPath(), platform::ProtectedSecret::defaultKeyFile()};
}

FirebirdAsp::FirebirdAsp(repository::Dados &dados, shell::UserInterface &ui, Folders folders)
    : m_dados(dados)
    , m_ui(ui)
    , m_folders(std::move(folders))
    , m_caption(shell::ApplicationTitle)
{
    // Registration comes first because attachHandlers looks its controls up by name, and the host
    // is set last so that the repository gets a window whose controls exist.
    registerMembers();
    attachHandlers();
    m_dados.setHost(this);
}

FirebirdAsp::~FirebirdAsp()
{
    // Another window may have become the host in the meantime; its registration must survive this
    // one's destruction.
    if (m_dados.host() == this)
        m_dados.setHost(nullptr);
}

ColouredLabel &FirebirdAsp::w_TotalLinha() const
{
    return m_controls.control<ColouredLabel>(u"w_TotalLinha"_s);
}

WebBrowser &FirebirdAsp::WebBrowser2() const
{
    return m_controls.control<WebBrowser>(u"WebBrowser2"_s);
}

void FirebirdAsp::attachHandlers()
{
    auto &c = m_controls;
    // The handlers hold the registry by reference and are stored in its controls, so they do not
    // outlive what they refer to.
    c.checkBox(u"Cache"_s).setOnClick([&c](shell::Control &) {
        c.button(u"BotaoRun"_s).setVisible(c.checkBox(u"Cache"_s).isChecked());
    });
    c.button(u"BotaoRun"_s).setOnClick([this](shell::Control &) { m_dados.GravarTudo(); });
    // Both boxes run this handler, but only BancoAsp decides: a click on CheckBox6 sets the tab
    // again from BancoAsp's current state.
    const auto showDesigner = [&c](shell::Control &) {
        c.tabSheet(u"TabAsp"_s).setVisible(c.checkBox(u"BancoAsp"_s).isChecked());
    };
    c.checkBox(u"BancoAsp"_s).setOnClick(showDesigner);
    c.checkBox(u"CheckBox6"_s).setOnClick(showDesigner);
}

void FirebirdAsp::FormCreate()
{
    auto &c = m_controls;
    NaoTemNovoCampo = true;
    PrimeiroLogin = true;
    login = true;

    // Restored before the rest because the check of BancoAsp further down must see the value the
    // last session left.
    restoreSession();

    auto &workArea = c.pageControl(u"PageControl1"_s);
    for (const QString &tab : {u"TabAsp"_s, u"TabSheet1"_s, u"TabSheet2"_s})
        c.tabSheet(tab).setVisible(false);
    // constFirst needs a list that is not empty; registerMembers has given this page control five
    // tabs.
    workArea.setActiveTab(*workArea.tabs().constFirst());

    c.edit(u"w_Generator"_s)
        .setHint(u"Caso nao Exista Generator associado para um trigger na tabela\rFavor limpar o nome do Generator"_s);

    // The file has to be opened before the next line dereferences Config.
    Config.emplace(QDir(m_folders.executable).filePath(u"config.ini"_s));
    WebBrowser2().navigate(paginaInicial(*Config));

    c.tabSheet(u"TabSheet9"_s).setVisible(false);
    c.tabSheet(u"TabTabelas"_s).setVisible(false);
    c.button(u"BitBtn18"_s).setCaption(u"Criar Nova Tabela\r para Pagina PHP"_s);

    if (c.checkBox(u"BancoAsp"_s).isChecked())
        enableExternalBrowsers();

    // Replaces the active tab chosen above, so this is the one in force when creation ends.
    workArea.setActiveTab(c.tabSheet(u"TabAsp"_s));

    // These two belong to the repository namespace, not to the window, and are set after the
    // browser step, which may already have opened the repository.
    repository::IPLocal = platform::localIpAddress();
    repository::VersaoSistema = StampVersion;
}

void FirebirdAsp::FormShow()
{
    if (!PrimeiroLogin)
        return;
    // Cleared before the runner starts, so a showing caused by the login itself returns at once
    // instead of starting a second login.
    PrimeiroLogin = false;
    login = false;
    if (m_loginRunner)
        m_loginRunner();
}

void FirebirdAsp::FormClose()
{
    // Run as a user action so that a failure to close Campos does not stop the session from being
    // written.
    shell::runUserAction(m_ui, [this] { m_dados.Campos.close(); });
    saveSession();
    // Remembering the page is a convenience, so its failure is dropped without a message.
    ignoringErrors([this] { rememberLastPage(); });
}

void FirebirdAsp::setWindowState(WindowState state)
{
    // An unchanged state emits nothing, which keeps a widget and this object from answering each
    // other's changes without end.
    if (m_windowState == state)
        return;
    m_windowState = state;
    emit windowStateChanged(state);
}

bool FirebirdAsp::cacheTicked() const
{
    return m_controls.checkBox(u"Cache"_s).isChecked();
}

void FirebirdAsp::showLineTotal(const QString &text, bool overBudget)
{
    ColouredLabel &label = w_TotalLinha();
    label.setCaption(text);
    label.setFontColour(overBudget ? Red : Navy);
}

void FirebirdAsp::setCaption(const QString &caption)
{
    // The new caption is stored before the signal, so a receiver that calls caption() already gets
    // it.
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(caption);
}

QString FirebirdAsp::sessionFilePath() const
{
    return QDir(m_folders.working).filePath(platform::SessionFile::FileName);
}

// A first start has no session file, or a short one: what the file does not say keeps the design
// state of the window (its edits' texts, the panels and tabs shown, the boxes unticked).
void FirebirdAsp::restoreSession()
{
    // Starting from the controls' present state is what gives the missing values their defaults,
    // because read fills in this same object.
    platform::Session session = sessionOf(m_controls);
    const platform::ProtectedSecret secret(m_folders.secretKeyFile);
    const QStringList messages = platform::SessionFile(sessionFilePath(), secret).read(session);
    apply(session, m_controls);
    // Shown after apply, so whatever could be read is already in the controls when a warning
    // appears.
    for (const QString &message : messages)
        m_ui.showMessage(shell::MessageKind::Warning, message);
}

void FirebirdAsp::saveSession() const
{
    // Uses the same key file as restoreSession; with a different key the stored passwords could
    // not be read back.
    const platform::ProtectedSecret secret(m_folders.secretKeyFile);
    platform::SessionFile(sessionFilePath(), secret).write(sessionOf(m_controls));
}

// The browser buttons whose path the configuration row holds. This is the first access to the
// repository when the last session asked for it; a repository that cannot be reached is reported
// and the window is created all the same.
void FirebirdAsp::enableExternalBrowsers()
{
    shell::runUserAction(m_ui, [this] {
        db::Dataset &configuracao = m_dados.Configuracao;
        configuracao.open();
        configuracao.first();
        habilitarNavegadores(m_controls, configuracao);
    });
}

void FirebirdAsp::rememberLastPage()
{
    db::Dataset &usuarios = m_dados.Usuarios;
    // Set up before edit so that a failure in any later step cancels a pending change; after a
    // successful post the dataset is no longer editing and the guard does nothing.
    const auto cancelEdit = qScopeGuard([&usuarios] {
        if (usuarios.isEditing())
            ignoringErrors([&usuarios] { usuarios.cancel(); });
    });
    // Read before edit, so a failure here leaves the user's row untouched.
    const QVariant page = m_dados.Paginas.fieldByName(u"INDICE"_s).value();
    usuarios.edit();
    usuarios.fieldByName(u"ULTIMAPAGINA"_s).setValue(page);
    usuarios.post();
}

} // namespace pelmora::designer
