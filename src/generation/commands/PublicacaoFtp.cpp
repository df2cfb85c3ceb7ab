/*
 * Uploads the current page's generated files to the project's FTP server when BotaoFTP is clicked.
 * The click checks that a server is configured, sets timeouts and endpoint, connects, and hands
 * over to an Envio, which takes one path for WAP projects and another for the rest. Envio finds
 * page files below the project's CAMINHO, tolerating a different letter case in the file name, and
 * moves the progress bar as it goes. EnvioEmCurso surrounds the run, so the connection, the button
 * and the bar are put back even when an upload fails.
 */
#include "generation/commands/PublicacaoFtp.h"

#include "shell/SilentStop.h"
#include "shell/UserInterface.h"
#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/OutputFolder.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The classic site's common files, sent from the output folder with "Mandar tudo".
const QStringList &arquivosDoSite()
{
    static const QStringList names = {u"header.html"_s,          u"adovbs.inc"_s,  u"common.asp"_s,
                                      u"Footer.asp"_s,           u"paginabloqueada.asp"_s,
                                      u"paginabloqueada.html"_s, u"inicio.asp"_s,  u"inicio.html"_s,
                                      u"TemplateObj.asp"_s};
    return names;
}

// The file of that name in its folder, or one whose name differs only in letter case; empty when
// there is none.
QString existente(const QString &path)
{
    // The exact name wins; the folder is searched only when it is missing. Asking for "Login.asp"
    // where only "login.asp" exists returns the path of "login.asp". Only the file name is
    // compared this way, so the folder part must already match on a case-sensitive file system.
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    const QDir folder = info.dir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return QString();
}

// One run of the command: the client, the output folder and the bar it moves.
class Envio
{
public:
    // The initialisers read m_dados, so it has to stay declared before m_saida, m_nome and
    // m_tipoPagina. Page name and type are copied once and hold for the whole run.
    Envio(designer::FirebirdAsp &window, GenerationContext &context)
        : m_window(window)
        , m_context(context)
        , m_dados(window.dados())
        , m_saida(texto(m_dados.Projeto, u"CAMINHO"_s))
        , m_barra(window.controls().control<designer::ProgressBar>(u"ProgressBar1"_s))
        , m_nome(texto(m_dados.Paginas, u"NOMEARQUIVO"_s))
        , m_tipoPagina(texto(m_dados.Paginas, u"TIPO"_s))
    {
    }

    void siteClassico();
    void siteWap();

private:
    // The local file of the names below the output folder, as existente() finds it.
    QString local(const QStringList &nomes) const { return existente(m_saida.below(nomes)); }
    // Uploads the local file of the names under the remote name, below PASTADESTINO. A missing
    // file is sent by its expected name, so that the failure names it.
    void envia(const QStringList &nomes, const QString &remoto, bool passo = true);
    void enviaFigura(const QString &arquivo, const QString &pastaRemota, const QString &pastaLocal = QString());
    void paginasDeBusca();
    void tudoDoSite();

    designer::FirebirdAsp &m_window;
    GenerationContext &m_context;
    repository::Dados &m_dados;
    OutputFolder m_saida;
    designer::ProgressBar &m_barra;
    QString m_nome;
    QString m_tipoPagina;
};

void Envio::envia(const QStringList &nomes, const QString &remoto, bool passo)
{
    const QString encontrado = local(nomes);
    // The remote name comes from the caller, not from the file found, so a local file in another
    // letter case still arrives under the expected spelling.
    m_window.ftp.put(encontrado.isEmpty() ? m_saida.below(nomes) : encontrado,
                     naPastaDestino(m_dados.Projeto, remoto));
    if (passo)
        m_barra.stepIt();
}

void Envio::enviaFigura(const QString &arquivo, const QString &pastaRemota, const QString &pastaLocal)
{
    // The two folders change places here: this method takes the remote folder first,
    // EnviaFiguraFTP the local one.
    EnviaFiguraFTP(m_context, m_window.ftp, arquivo, pastaLocal, pastaRemota);
}

void Envio::siteClassico()
{
    const shell::ControlRegistry &c = m_window.controls();
    const shell::TabSheet *aba = c.pageControl(u"PageControl6"_s).activeTab();
    // The active tab decides what is sent. On the two page tabs an ordinary page "clientes" sends
    // clientes.asp, clientes.html, its lookup pages, then clientesList.asp and clientesList.html;
    // a login page has no list pair. On the menu tab only header.html goes.
    if (aba == &c.tabSheet(u"TelaVisualPaginas"_s) || aba == &c.tabSheet(u"TabCampos"_s)) {
        const QStringList pagina = {m_nome + u".asp"_s, m_nome + u".html"_s};
        for (const QString &arquivo : pagina)
            envia({arquivo}, arquivo);
        paginasDeBusca();
        if (m_tipoPagina == voc::TipoPaginaRelatorio) {
            for (const QString &arquivo : pagina)
                envia({arquivo}, arquivo);
        } else if (m_tipoPagina != voc::TipoPaginaLogin) {
            for (const QString &arquivo : {m_nome + u"List.asp"_s, m_nome + u"List.html"_s})
                envia({arquivo}, arquivo);
        }
    } else if (aba == &c.tabSheet(u"TabMenu"_s)) {
        envia({u"header.html"_s}, u"header.html"_s, false);
    }
    // Checked apart from the tab, so the common files can be sent from any tab, after whatever
    // that tab sent.
    if (c.checkBox(u"MandaTudoFTP"_s).isChecked())
        tudoDoSite();
}

// The lookup page of every "V" field of the loaded field rows, once for each table row of the page:
// the field rows stay as they are while the table rows are walked.
void Envio::paginasDeBusca()
{
    db::Dataset &tabelas = m_dados.Tabelas;
    db::Dataset &campos = m_dados.Campos;
    if (!tabelas.isActive())
        tabelas.open();
    tabelas.disableControls();
    // Turns the table's bound controls back on even when an upload fails in the middle of the
    // walk.
    const auto mostra = qScopeGuard([&tabelas] { tabelas.enableControls(); });
    for (tabelas.first(); !tabelas.eof(); tabelas.next()) {
        if (!campos.isActive())
            continue;
        for (campos.first(); !campos.eof(); campos.next()) {
            if (texto(campos, u"TIPOCAMPO"_s) != voc::ControleValidacao)
                continue;
            // For page "pedido" and field "CLIENTE" the name is "pedido_Busca_CLIENTE.asp", the
            // same locally and remotely. The number of such files varies with the fields, and they
            // do not move the bar.
            const QString busca = m_nome + u"_Busca_"_s + texto(campos, u"CAMPO"_s) + u".asp"_s;
            envia({busca}, busca, false);
        }
    }
}

void Envio::tudoDoSite()
{
    m_barra.stepIt();
    for (const QString &arquivo : arquivosDoSite())
        envia({arquivo}, arquivo, false);

    // The page's own background comes first, then the project's, then "fundo1.gif", so the picture
    // list below always has a name for it.
    QString fundo = texto(m_dados.Paginas, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = texto(m_dados.Projeto, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = u"fundo1.gif"_s;
    const QStringList botoes = {u"copiarde.gif"_s, u"incluir.gif"_s, u"editar.gif"_s,
                                u"editar2.gif"_s,  u"excluir.gif"_s, u"voltar.gif"_s};
    // Each entry pairs a remote folder with the files that go into it. The style sheet's name
    // depends on the project: a TIPOMENU of "2" gives "pagina2.css".
    const QList<std::pair<QString, QStringList>> figuras = {
        {u"figuras"_s,
         QStringList {u"cadeado.jpg"_s, u"chave.jpg"_s, u"entrar.jpg"_s, u"pesquisa.jpg"_s} + botoes
             + QStringList {fundo, u"grafico.jpg"_s, u"cancelarfiltro.jpg"_s} + botoes
             + QStringList {u"mov1.gif"_s, u"mov2.gif"_s, u"mov3.gif"_s, u"mov4.gif"_s}},
        {u"img"_s,
         {u"bg_06.gif"_s, u"bg_20.gif"_s, u"fundo_01.jpg"_s, u"round10.gif"_s, u"round10a.gif"_s, u"seta_dir.gif"_s,
          u"topo_100.jpg"_s, u"casa.jpg"_s}},
        {u"js"_s, {u"menu.js"_s}},
        {u"css"_s, {u"menu.css"_s, u"pagina"_s + texto(m_dados.Projeto, u"TIPOMENU"_s) + u".css"_s}},
    };
    for (const auto &[pasta, arquivos] : figuras) {
        for (const QString &arquivo : arquivos) {
            enviaFigura(arquivo, pasta);
            m_barra.stepIt();
        }
    }
    // The project's picture is the one figure sent with an explicit local folder, below the
    // executable's directory; the others leave that argument empty.
    enviaFigura(texto(m_dados.Projeto, u"IMAGEM"_s), u"figuras"_s, m_context.executableDir + u"/figuras/usuarios"_s);
}

void Envio::siteWap()
{
    // Local WAP files sit in the "wap" subfolder but are uploaded without it, so wap/index.wml
    // becomes index.wml below the destination folder.
    envia({u"wap"_s, u"index.wml"_s}, u"index.wml"_s);
    if (m_tipoPagina == voc::TipoPaginaRelatorio) {
        envia({u"wap"_s, m_nome + u".asp"_s}, m_nome + u".asp"_s);
    } else if (m_tipoPagina == voc::TipoPaginaLogin) {
        for (const QString &arquivo : {u"login.asp"_s, u"login.wml"_s})
            envia({u"wap"_s, arquivo}, arquivo);
    } else {
        for (const QString &arquivo : {m_nome + u"list.asp"_s, m_nome + u"list.wml"_s}) {
            // The list files are optional and skipped when absent, unlike the index, report and
            // login files, which are sent regardless and fail when missing.
            if (!local({u"wap"_s, arquivo}).isEmpty())
                envia({u"wap"_s, arquivo}, arquivo);
        }
    }
    const QString imagem = texto(m_dados.Projeto, u"IMAGEM"_s);
    if (!imagem.isEmpty() && !local({u"wap"_s, imagem}).isEmpty())
        envia({u"wap"_s, imagem}, imagem, false);
    m_barra.stepIt();
}

// Gives the button back, hides the bar and closes the connection however the run ends.
class EnvioEmCurso
{
public:
    EnvioEmCurso(shell::Button &botao, designer::ProgressBar &barra, platform::FtpClient &ftp)
        : m_botao(botao)
        , m_barra(barra)
        , m_ftp(ftp)
    {
        m_barra.setPosition(0);
        m_barra.setVisible(true);
        m_botao.setEnabled(false);
    }
    ~EnvioEmCurso()
    {
        // On a successful run the click handler has already disconnected, so this is a second
        // call; after a failure it is the one that closes the connection.
        m_ftp.disconnect();
        m_botao.setEnabled(true);
        m_barra.setVisible(false);
    }
    EnvioEmCurso(const EnvioEmCurso &) = delete;
    EnvioEmCurso &operator=(const EnvioEmCurso &) = delete;

private:
    shell::Button &m_botao;
    designer::ProgressBar &m_barra;
    platform::FtpClient &m_ftp;
};

} // namespace

PublicacaoFtp::PublicacaoFtp(designer::FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    window.controls().button(u"BotaoFTP"_s).setOnClick([this](shell::Control &sender) { BotaoFTPClick(sender); });
}

void PublicacaoFtp::BotaoFTPClick(shell::Control &)
{
    repository::Dados &dados = m_window.dados();
    const db::Dataset &projeto = dados.Projeto;
    // Tested before the button and bar are touched, so this stop leaves both as they were.
    if (texto(projeto, u"FTP"_s).isEmpty()) {
        m_window.ui().showMessage(shell::MessageKind::Plain, u"Não existe servidor de ftp configurado no Projeto\r"
                                                             "Favor configurar no projeto o site ftp destino"_s);
        shell::silentStop();
    }
    shell::ControlRegistry &c = m_window.controls();
    platform::FtpClient &ftp = m_window.ftp;
    const EnvioEmCurso emCurso(c.button(u"BotaoFTP"_s), c.control<designer::ProgressBar>(u"ProgressBar1"_s), ftp);

    const platform::FtpTimeouts padrao;
    // A default-constructed FtpTimeouts supplies the fallback for each setting missing from the
    // configuration.
    ftp.setTimeouts({dados.Configx.readInteger(u"main"_s, u"ftptempoconexao"_s, padrao.connectSeconds),
                     dados.Configx.readInteger(u"main"_s, u"ftptempoespera"_s, padrao.stalledSeconds)});
    ftp.setEndpoint(servidorFtp(projeto));
    if (!ftp.connected())
        ftp.connect();
    GenerationContext context(dados, c.memo(u"Memoasp"_s), m_window.ui(), m_window.folders().executable);
    // Envio keeps a reference to the context, so the context must be declared first and outlive
    // it.
    Envio envio(m_window, context);
    if (texto(projeto, u"TIPO"_s) == voc::LinguagemWap)
        envio.siteWap();
    else
        envio.siteClassico();
    // Closes the connection before the message is shown; the button and bar return only when the
    // handler ends.
    ftp.disconnect();
    m_window.ui().showMessage(shell::MessageKind::Plain, u"Arquivos enviados com sucesso!"_s);
}

PublicacaoFtp &installPublicacaoFtp(designer::FirebirdAsp &window)
{
    // Only direct children are searched, which is where the constructor puts the object by passing
    // the window as its parent.
    if (auto *installed = window.findChild<PublicacaoFtp *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    return *new PublicacaoFtp(window);
}

} // namespace pelmora::generation::commands
