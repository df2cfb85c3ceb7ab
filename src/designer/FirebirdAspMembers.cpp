// The members of the main window as the window is designed: their names, kinds, captions, hints and
// the state they start in.

#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "platform/InstallationSettings.h"

#include <initializer_list>

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {

struct Named
{
    QString name;
    QString text;
};

void addPages(shell::ControlRegistry &c, shell::PageControl &pages, std::initializer_list<Named> tabs)
{
    for (const Named &tab : tabs) {
        auto &sheet = c.add<shell::TabSheet>(tab.name);
        sheet.setCaption(tab.text);
        pages.addTab(sheet);
    }
}

// Command buttons and menu items show their text as the caption; the buttons of the shortcut panel
// show a picture and their text is the hint.
enum class TextShown { Caption, Hint };

void addButtons(shell::ControlRegistry &c, std::initializer_list<Named> buttons,
                TextShown shown = TextShown::Caption, bool enabled = true)
{
    for (const Named &design : buttons) {
        auto &button = c.add<shell::Button>(design.name);
        if (shown == TextShown::Caption)
            button.setCaption(design.text);
        else
            button.setHint(design.text);
        button.setEnabled(enabled);
    }
}

struct EditDesign
{
    QString name;
    QString text;
    bool password = false;
};

void addEdits(shell::ControlRegistry &c, std::initializer_list<EditDesign> edits)
{
    for (const EditDesign &design : edits) {
        auto &edit = c.add<shell::Edit>(design.name);
        edit.setText(design.text);
        edit.setPassword(design.password);
    }
}

} // namespace

void FirebirdAsp::registerMembers()
{
    auto &c = m_controls;

    // The work area, hidden until the user asks for it, beside the panel of the embedded browser.
    auto &workArea = c.add<shell::PageControl>(u"PageControl1"_s);
    workArea.setVisible(false);
    addPages(c, workArea,
             {{u"TabSheet1"_s, u"Origem"_s},
              {u"TabSheet2"_s, u"Destino"_s},
              {u"TabSheet3"_s, u"Script"_s},
              {u"TabExporta"_s, u"Exportar Dados"_s},
              {u"TabAsp"_s, u"Criar Página"_s}});
    auto &designer = c.add<shell::PageControl>(u"PageControl6"_s);
    addPages(c, designer,
             {{u"TelaVisualPaginas"_s, u"Tela Visual"_s},
              {u"TabCampos"_s, u"Gerar Tela"_s},
              {u"TabMenu"_s, u"Menu do Sistema"_s},
              {u"TabGeraFuncoes"_s, u"Pagina Web"_s},
              {u"TabFuncoes"_s, u"Funções"_s},
              {u"MenuVertical"_s, u"Menu Vertical"_s},
              {u"TabVerso"_s, u"Visual"_s}});
    c.tabSheet(u"MenuVertical"_s).setVisible(false);
    auto &properties = c.add<shell::PageControl>(u"PageControl2"_s);
    addPages(c, properties,
             {{u"Tab_Propriedades"_s, u"Propriedades"_s},
              {u"Tab_Eventos"_s, u"Eventos"_s},
              {u"TabSheet8"_s, u"Conexão"_s},
              {u"TabSheet9"_s, u"Saida"_s},
              {u"TabTabelas"_s, u"Propriedades"_s},
              {u"TabSheetAsp"_s, u"ASP"_s},
              {u"TabBotoes"_s, u"Butões"_s},
              {u"TabOnload"_s, u"Onload"_s}});

    c.add<shell::Panel>(u"PanelWeb"_s);
    c.add<WebBrowser>(u"WebBrowser2"_s);
    c.add<shell::Panel>(u"Panel46"_s);
    c.add<shell::Panel>(u"Panel24"_s);

    c.add<shell::CheckBox>(u"Cache"_s).setCaption(u"Cache"_s);
    c.add<shell::CheckBox>(u"CheckBox6"_s).setCaption(u"Contar Registro da Origem"_s);
    c.add<shell::CheckBox>(u"BancoAsp"_s).setCaption(u"Banco Projeto"_s);

    c.add<ColouredLabel>(u"w_TotalLinha"_s);

    const QString sourceHost = u"127.0.0.1:fatura"_s;
    const QString administratorPassword = platform::administratorPassword();
    addEdits(c, {{u"w_Path"_s, sourceHost},
                 {u"w_Usr1"_s, u"SYSDBA"_s},
                 {u"w_Senha1"_s, administratorPassword, true},
                 {u"w_DialetoOrigem"_s, u"3"_s},
                 {u"w_BancoDados"_s, sourceHost},
                 {u"w_Usr2"_s, u"SYSDBA"_s},
                 {u"w_Senha2"_s, administratorPassword, true},
                 {u"w_DialetoDestino"_s, u"3"_s},
                 {u"w_Generator"_s, QString()}});

    auto &tables = c.add<shell::StringGrid>(u"w_Tabelas"_s);
    tables.setColumnCount(3);

    c.add<shell::Memo>(u"Memoasp"_s);
    c.add<shell::Memo>(u"MemoJavaScript"_s);

    addButtons(c, {{u"AbrirTabelaOrigem"_s, u"Conectar"_s},
                   {u"AbrirTabelaDestino"_s, u"Conectar"_s},
                   {u"BitBtn12"_s, u"Gerar Página de Funções"_s},
                   {u"BitBtn16"_s, u"Gerar Página de Consultas"_s},
                   {u"BitBtn17"_s, u"Gerar Página de Manipulação"_s},
                   {u"BotaoDados"_s, u"Gera Arquivo de Dados"_s},
                   {u"BotaoTudo"_s, u"Tudo"_s},
                   {u"GerarPaginaMenu"_s, u"Gerar Menu"_s},
                   {u"BotaoGerarPaginas"_s, u"Gerar Páginas"_s},
                   {u"BitBtn3"_s, u"Executar Script"_s},
                   {u"BitBtn18"_s, QString()}});

    // The shortcut panel. The external browsers wait for their paths; the project commands wait
    // for a system to be chosen; "Gravar Tudo" shows only while "Cache" is ticked.
    addButtons(c, {{u"BotaoAbrirProjeto"_s, u"Abrir Projeto"_s}}, TextShown::Hint);
    addButtons(c,
                 {{u"BotaoRun"_s, u"Gravar Tudo"_s},
                  {u"BotaoGerarTudo"_s, u"Construir Todo Projeto"_s},
                  {u"BotaoGeraPagina"_s, u"Gera página"_s},
                  {u"BotaoFTP"_s, u"Enviar via FTP / Duplo Click Enviar Projeto Todo"_s},
                  {u"Casa1"_s, u"Tela de Exibição/Manipulação de Dados"_s},
                  {u"BotaoFireFox"_s, u"Executar no Navegador Externo - Firefox"_s},
                  {u"BotaoExplorer"_s, u"Executar no Navegador Externo - Internet Explorer"_s},
                  {u"BotaoOpera"_s, u"Executar no Navegador Externo - Opera"_s},
                  {u"BotalChrome"_s, u"Executar no Navegador Externo - Crome"_s},
                  {u"BotaoNetScape"_s, u"Executar no Navegador Externo - NetScape"_s},
                  {u"BotaoSafari"_s, u"Executar no Navegador Externo - Safari"_s}},
               TextShown::Hint, false);
    c.button(u"BotaoRun"_s).setVisible(false);
    auto &mandaTudo = c.add<shell::CheckBox>(u"MandaTudoFTP"_s);
    mandaTudo.setCaption(u"Mandar tudo"_s);
    mandaTudo.setChecked(true);
    auto &progress = c.add<ProgressBar>(u"ProgressBar1"_s);
    progress.setMaximum(50);
    progress.setStep(1);
    progress.setVisible(false);

    // Menu items granted by the user's rights: none before the login.
    addButtons(c, {{u"CadastrodeDominios1"_s, u"Cadastro de Dominios"_s},
                   {u"ConversordeLinguagens1"_s, u"Conversor de Linguagens"_s},
                   {u"CadastrodeFunes1"_s, u"Cadastro de Funções Padrões"_s},
                   {u"CadastrodeUsurios1"_s, u"Cadastro de Usuários"_s},
                   {u"ConfiguraodoSistema1"_s, u"&Configuração do Sistema"_s},
                   {u"CriarNovaPgina1"_s, u"Criar Nova Página"_s}},
               TextShown::Caption, false);
}

} // namespace pelmora::designer
