/*
 * Builds the web address of the current page and passes it to a configured external browser. The
 * table from externalBrowsers() ties a path column to a button and drives everything: enabling the
 * buttons, attaching their click handler, finding the clicked browser and choosing a default. Both
 * ways in, the button click and the menu's preview, read the path through caminho() and end in
 * abrir(), which computes the address at that moment and calls the launcher.
 */
#include "designer/BrowserPreview.h"

#include "db/CurrentRow.h"
#include "db/Dataset.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"

#include <QProcess>

#include <stdexcept>

#include <memory>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;

namespace {

} // namespace

const QList<ExternalBrowser> &externalBrowsers()
{
    // The order matters: visualizarPaginaNoBrowseExterno() takes the first entry with a path. The
    // button names must match the registry's exactly, since they are used both to look the buttons
    // up and to recognise the sender.
    static const QList<ExternalBrowser> browsers = {
        {u"FIREFOX"_s, u"BotaoFireFox"_s}, {u"EXPLORER"_s, u"BotaoExplorer"_s}, {u"OPERA"_s, u"BotaoOpera"_s},
        {u"CHROME"_s, u"BotalChrome"_s},   {u"NETSCAPE"_s, u"BotaoNetScape"_s}, {u"SAFARI"_s, u"BotaoSafari"_s},
    };
    return browsers;
}

void habilitarNavegadores(shell::ControlRegistry &mainWindow, const db::Dataset &configuracao)
{
    for (const ExternalBrowser &browser : externalBrowsers())
        mainWindow.button(browser.button).setEnabled(!columnTextOrEmpty(configuracao, browser.column).trimmed().isEmpty());
}

QString enderecoPagina(const db::Dataset &projeto, const db::Dataset &paginas)
{
    const QString site = columnTextOrEmpty(projeto, u"SITE"_s);
    const QString tipoProjeto = columnTextOrEmpty(projeto, u"TIPO"_s);
    const QString nomeArquivo = columnTextOrEmpty(paginas, u"NOMEARQUIVO"_s);
    // With site S and file clientes, this gives S/clientes.aspx. The PHP form adds two folders, as
    // in S/caminho/tabela/clientes.php.
    if (tipoProjeto == voc::LinguagemAspNet)
        return site + u"/"_s + nomeArquivo + u".aspx"_s;
    if (tipoProjeto == voc::LinguagemPhp)
        return site + u"/"_s + columnTextOrEmpty(paginas, u"CAMINHO"_s) + u"/"_s + columnTextOrEmpty(paginas, u"TABELAPADRAO"_s)
            + u"/"_s + nomeArquivo + u".php"_s;
    // For the remaining project types the page type decides: the three types below use the plain
    // file name, and others open their list page, such as S/clientesList.asp.
    const QString tipoPagina = columnTextOrEmpty(paginas, u"TIPO"_s);
    if (tipoPagina == voc::TipoPaginaRelatorio || tipoPagina == voc::TipoPaginaFichaBD
        || tipoPagina == voc::TipoPaginaLogin)
        return site + u"/"_s + nomeArquivo + u".asp"_s;
    return site + u"/"_s + nomeArquivo + u"List.asp"_s;
}

void BrowserPreview::startDetached(const QString &program, const QStringList &arguments)
{
    QProcess::startDetached(program, arguments);
}

BrowserPreview::BrowserPreview(repository::Dados &dados, Launcher launcher)
    : m_dados(dados)
    , m_launcher(std::move(launcher))
{
}

void BrowserPreview::attach(shell::ControlRegistry &mainWindow, repository::Dados &dados, Launcher launcher)
{
    // The handlers share ownership of the preview, so it is freed with the last of them. It holds
    // dados by reference, so dados must outlive them.
    const auto preview = std::make_shared<BrowserPreview>(dados, std::move(launcher));
    for (const ExternalBrowser &browser : externalBrowsers())
        mainWindow.button(browser.button).setOnClick([preview](shell::Control &sender) { preview->BotaoExplorerClick(sender); });
}

void BrowserPreview::BotaoExplorerClick(shell::Control &sender)
{
    for (const ExternalBrowser &browser : externalBrowsers()) {
        // One handler serves all the buttons, so the sender's name picks the browser; an unlisted
        // name does nothing.
        if (browser.button == sender.name()) {
            abrir(caminho(browser.column));
            return;
        }
    }
}

bool BrowserPreview::visualizarPaginaNoBrowseExterno()
{
    for (const ExternalBrowser &browser : externalBrowsers()) {
        const QString program = caminho(browser.column);
        if (!program.isEmpty()) {
            // True means that a configured path was found and passed on, not that the browser
            // started.
            abrir(program);
            return true;
        }
    }
    return false;
}

// The browser's path in the first configuration row, trimmed.
QString BrowserPreview::caminho(const QString &column)
{
    db::Dataset &configuracao = m_dados.Configuracao;
    // A closed configuration is opened on first use and left open, so later clicks read the row it
    // already holds.
    if (!configuracao.isActive())
        configuracao.open();
    return columnTextOrEmpty(configuracao, column).trimmed();
}

void BrowserPreview::abrir(const QString &program)
{
    // A browser without a path is passed over silently, before any address is built.
    if (program.isEmpty())
        return;
    const QString endereco = enderecoPagina(m_dados.Projeto, m_dados.Paginas);
    // The browser would take an address that begins with "-" for one of its options.
    if (endereco.startsWith(u'-'))
        throw std::invalid_argument(QStringLiteral("O endereço da página \"%1\" começa com \"-\" e não é aberto no "
                                                   "navegador. Corrija o endereço do site do projeto.")
                                        .arg(endereco)
                                        .toStdString());
    m_launcher(program, {endereco});
}

} // namespace pelmora::designer
