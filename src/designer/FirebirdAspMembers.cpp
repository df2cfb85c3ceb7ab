// The members of the main window as the window is designed: their names, kinds, captions, hints and
// the state they start in.

#include "designer/EditorHandlers.h"
#include "designer/FieldPanel.h"
#include "designer/FieldPanelControls.h"
#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "designer/Navigation.h"
#include "designer/PageCommandButtons.h"
#include "platform/InstallationSettings.h"
#include "repository/Vocabulario.h"

#include <initializer_list>

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {

// One line of a design list: the name under which the registry finds the control, and the text
// shown to the user, which becomes a caption or a hint depending on the function that receives the
// list.
struct Named
{
    QString name;
    QString text;
};

// Creates each sheet in the registry and then hands it to the page control, so a sheet can be
// reached by its own name as well as through its pages. Tabs are added in list order; reordering a
// list changes which tab comes first.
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

// Gives every button of a list the same treatment: the text goes to either the caption or the
// hint, and one enabled flag holds for the whole call. Buttons that differ in either respect
// therefore need a call of their own.
void addButtons(shell::ControlRegistry &c, std::initializer_list<Named> buttons,
                TextShown shown = TextShown::Caption, bool enabled = true)
{
    for (const Named &design : buttons) {
        auto &button = c.add<shell::Button>(design.name);
        if (shown == TextShown::Caption)
            button.setCaption(design.text);
        else
            button.setHint(design.text);
        // Only the enabled flag is set here; a button that must start hidden is hidden separately
        // by its caller.
        button.setEnabled(enabled);
    }
}

// A design line for a text field. Leaving out the third value gives a plain field, so only
// password fields have to state it.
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
        // This is the starting text; for the fields that the session covers, restoreSession may
        // replace it during FormCreate.
        edit.setText(design.text);
        edit.setPassword(design.password);
    }
}

// The field designer: the grid's filter and total, the query memos, the field's properties and
// events, the summary and the grids' popup menus.
void addFieldDesignMembers(shell::ControlRegistry &c)
{
    namespace voc = vocabulario;

    c.add<shell::CheckBox>(u"SomenteCamposSelecionados"_s).setCaption(u"Somente Campos Selecionados"_s);
    c.add<shell::Label>(u"w_Total"_s).setHint(u"Comprimento Total na Listagem"_s);
    c.add<shell::Memo>(u"MemoConsultaOrigem"_s);
    // These fields need nothing beyond their names, so a loop registers them with the defaults of
    // their kind.
    for (const QString &edit : {u"w_chaveprimaria"_s, u"w_Origem"_s, u"w_NovaTabela"_s})
        c.add<shell::Edit>(edit);
    // Passes the same registry on, so that the page command controls are set up together with the
    // field designer they belong to.
    addPageCommandControls(c);

    c.add<QueryMemo>(u"DBMemo6"_s).setCaption(u"String de Conexão (Por Tabela)"_s);
    c.add<QueryMemo>(u"DBMemo7"_s).setCaption(u"String Somente da Conexão da Listagem (Paginas)"_s);
    c.add<shell::Memo>(u"DBMemo1"_s).setCaption(u"Final da Página (Tela de Edição)"_s);
    c.add<shell::Memo>(u"DBMemo8"_s).setCaption(u"Cabecalho (Head)"_s);
    c.add<shell::Edit>(u"wCampo"_s).setCaption(u"Buscar pelo Campo"_s);
    c.add<shell::Edit>(u"wTitulo"_s).setCaption(u"Buscar pelo Titulo"_s);
    c.add<shell::Edit>(u"DBEdit11"_s).setCaption(u"Hiperlink"_s);
    c.add<shell::Panel>(u"PanelBuscaCampo"_s);
    c.add<shell::CheckBox>(u"CheckBox4"_s).setCaption(u"Arquivo de Saida"_s);
    auto &exibeTabPage = c.add<shell::CheckBox>(u"CheckBox7"_s);
    exibeTabPage.setCaption(u"Exibir TabPage"_s);
    // Ticked by design. The session does not cover this box, so it is ticked again at every start.
    exibeTabPage.setChecked(true);
    c.add<shell::Button>(u"ReplicaTabulacao"_s).setCaption(u"Replicar no registros abaixo (Tab)"_s);
    c.add<shell::Button>(u"BotaoGravarTabela"_s).setCaption(u"Gravar String da Consulta"_s);

    c.add<shell::ComboBox>(u"DBEdit5"_s).setHint(u"Tipo de Seleção"_s);
    auto &funcao = c.add<shell::ComboBox>(u"w_funcao"_s);
    funcao.setCaption(u"Função"_s);
    // Taken from the vocabulary instead of being written out here, so a change to the list of
    // functions reaches the combo box without touching this code.
    funcao.setItems(voc::funcoesAgregacao());
    // Only the text of each option is shown. The texts keep the vocabulary's order, so the entry
    // at index 2 of the combo box is the option at index 2 of controlesCampo().
    QStringList controles;
    for (const voc::Opcao &controle : voc::controlesCampo())
        controles.append(controle.texto);
    auto &tipoCampo = c.add<shell::ComboBox>(u"w_TipoCampo"_s);
    tipoCampo.setCaption(u"Tipo de Campo"_s);
    tipoCampo.setItems(controles);
    c.add<shell::CheckBox>(u"w_Totaliza"_s).setCaption(u"Resumo?"_s);
    c.add<shell::Label>(u"LabelCampoChave"_s).setCaption(u"Campo Chave"_s);
    c.add<shell::Edit>(u"DBEdit7"_s).setHint(u"Chave do Campo Origem"_s);
    c.add<shell::Label>(u"Label55"_s).setCaption(u"Ligação"_s);
    c.add<shell::Edit>(u"w_Ligacao"_s).setHint(u"Campo Ligação da Tabela Master"_s);
    c.add<shell::Panel>(u"GrupoTotaliza"_s).setCaption(u" Função no Resumo da Listagem "_s);
    c.add<FontEdit>(u"EditTitulo"_s).setCaption(u"Titulo"_s);
    // The name does not tell which event this is: the column set here ties the editor to ONCHANGE.
    c.add<ColumnEditor>(u"DBMemo5"_s).setColumn(u"ONCHANGE"_s);
    c.add<shell::Memo>(u"Memo1"_s);
    // One editor for each event, with its name built from the event's: an event ONBLUR gives
    // EditorONBLUR, set to the column ONBLUR. Code that looks an editor up has to build the name
    // in the same way.
    for (const QString &evento : FieldPanel::eventos()) {
        auto &editor = c.add<ColumnEditor>(u"Editor"_s + evento);
        editor.setColumn(evento);
        // An event that is not edited in a memo gets its own name as the hint, so the user can
        // tell which event the field is for.
        if (!FieldPanel::eventoEmMemo(evento))
            editor.setHint(evento);
    }
    // Only the menus themselves are registered here. Their items are buttons added further down,
    // each reachable by its own name.
    c.add<PopupMenu>(u"PopupMenu3"_s);
    c.add<PopupMenu>(u"PopupMenu1"_s);

    // This list carries captions and the next one hints, which is why the buttons are split over
    // two calls. SpeedButton4 has an empty text and so starts without a caption.
    addButtons(c, {{u"GravarTabela"_s, u"Gravar"_s},
                   {u"CancelarTabela"_s, u"Cancelar"_s},
                   {u"SpeedButton37"_s, u"Desbloquear"_s},
                   {u"SpeedButton38"_s, u"Bloquear"_s},
                   {u"SpeedButton39"_s, u"Bloquear Total, nem gera"_s},
                   {u"SpeedButton3"_s, u"A"_s},
                   {u"SpeedButton4"_s, QString()},
                   {u"BuscaDefinionoCadastrodeDominios1"_s, u"Busca Definição do Campo Cadastro de Dominios"_s},
                   {u"BotaoMostraDadosTabela"_s, u"Executar SQL"_s},
                   {u"BotaoNovaFuncao"_s, u"Nova Função"_s},
                   {u"SpeedButton43"_s, u"Buscar Campo"_s},
                   {u"SpeedButton40"_s, u"Ajustes"_s},
                   {u"SpeedButton41"_s, u"Replicar no registros abaixo (Grupo)"_s},
                   {u"SpeedButton42"_s, u"Duplica  a partir da Origem"_s}});
    // SpeedButton22 and BotaoConsulta have the same hint but are separate members; only the name
    // tells them apart.
    addButtons(c, {{u"SpeedButton22"_s, u"Listar os Campos da Tabela Origem"_s},
                   {u"BotaoExcluirCampo"_s, u"Excluir Campo"_s},
                   {u"BotaoConsulta"_s, u"Listar os Campos da Tabela Origem"_s},
                   {u"SpeedButton13"_s, u"Tabela PopUp"_s}},
               TextShown::Hint);
    // Runs over the same event list as the editors above, so every editor has its button:
    // EditorONBLUR would be matched by BotaoONBLUR. Changing one of the two prefixes breaks the
    // lookups that rely on it.
    for (const QString &evento : FieldPanel::eventos())
        c.add<shell::Button>(u"Botao"_s + evento).setHint(evento);

    // The items of the grids' popup menus.
    addButtons(c, {{u"N8"_s, u"Filtrar somente o Grupo"_s},
                   {u"CancelaroFiltro1"_s, u"Cancelar o Filtro"_s},
                   {u"AdicionarcomoDominio1"_s, u"Adicionar como Dominio"_s},
                   {u"ApagarCampo1"_s, u"Apagar Campo"_s},
                   {u"Marcaro1"_s, u"Selecionar Todos Campos como Listagem = S"_s},
                   {u"SelecionarTodosCamposcomoListagemN1"_s, u"Selecionar Todos Campos como Listagem = N"_s},
                   {u"SelecionarTodosCamposcomoListagemS1"_s, u"Selecionar Todos Campos como Manipulação = S"_s},
                   {u"SelecionarTodosCamposcomoManipulaoN1"_s, u"Selecionar Todos Campos como Manipulação = N"_s},
                   {u"ExibirStringSQLdeConsulta1"_s, u"Exibir String SQL de Consulta Otimizado"_s},
                   {u"ApagarTodososCamposdaTabela1"_s, u"Apagar Todos os Campos da Tabela"_s},
                   {u"CrirarCampos1"_s, u"Criar Campos"_s}});
    // Name and caption both come from the field panel's own table, so an import added there gets
    // its menu item without a change here.
    for (const ImportacaoDeCampos &importacao : FieldPanel::importacoes())
        c.add<shell::Button>(importacao.item).setCaption(importacao.caption);
}

// The project commands, the navigation's search and panels, and the generators' own members.
void addProjectAndNavigationMembers(shell::ControlRegistry &c)
{
    c.add<shell::Panel>(u"NomedaSaida"_s);
    c.add<shell::Label>(u"LabelAltura"_s).setCaption(u"Altura"_s);
    // By the usual menu convention the ampersand in a caption marks the next letter as the
    // shortcut key, so it has to stay in front of the intended letter when a text is changed.
    addButtons(c, {{u"BitBtn11"_s, u"Manipular Tabela"_s},
                   {u"CriarNovoProjeto1"_s, u"&Criar Novo Projeto"_s},
                   {u"AbrirProjeto1"_s, u"&Abrir Projeto"_s},
                   {u"FecharProjeto1"_s, u"Fechar Projeto"_s},
                   {u"Sair1"_s, u"Sair"_s},
                   {u"GerarPagina1"_s, u"Gerar Páginas"_s},
                   {u"SpeedButton45"_s, u"Gerar Menu Acesso"_s},
                   {u"ConverterQRPparaPHP1"_s, u"Converter QRP para PHP"_s}});
    // Registered in a call of its own because the enabled flag covers a whole list, and this item
    // starts disabled while its neighbours do not.
    addButtons(c, {{u"ManipuladordeBancodeDados1"_s, u"Manipulador de Banco de Dados"_s}}, TextShown::Caption, false);
    addButtons(c, {{u"SincronizarGenerator1"_s, u"Sincronizar Generator"_s}, {u"BaixarUnidade1"_s, u"Baixar Unidade"_s}});

    // The toggles of the shortcut panel and their menu twins, the reference pages (the address is
    // the item's hint) and the page board's commands.
    addButtons(c, {{u"SpeedButton23"_s, u"Esconder Tabela de Registro"_s},
                   {u"SpeedButton24"_s, u"Esconder Painel de Escolha de Bancos"_s},
                   {u"SpeedButton25"_s, u"Esconder Tab da Pagina Internet"_s},
                   {u"SpeedButton35"_s, u"Esconder Tab Funções"_s},
                   {u"Casa"_s, u"Tela Inicial"_s},
                   {u"SpeedButton33"_s, u"Exibir Somente Fichas"_s},
                   {u"SpeedButton36"_s, u"Esconder Propriedades"_s}},
               TextShown::Hint);
    // The texts show the pairs: "Tabela de Registro" goes with the hint "Esconder Tabela de
    // Registro" of SpeedButton23, and the next two items go with SpeedButton24 and SpeedButton25
    // in the same way.
    addButtons(c, {{u"TabeladeRegistro1"_s, u"Tabela de Registro"_s},
                   {u"PaineldeEscolhadeBancos1"_s, u"Painel de Escolha de Bancos"_s},
                   {u"TabdaPginaInternet1"_s, u"Tab da Página Internet"_s},
                   {u"IncluirMenu1"_s, u"Incluir no Menu"_s},
                   {u"PropriedadeseEventosdaTabela1"_s, u"Propriedades e Eventos da Tabela"_s},
                   {u"ExcluirPagina1"_s, u"Excluir Página"_s},
                   {u"GerarPaginaWeb1"_s, u"Gerar Pagina Web"_s}});
    // Named has room for a single text, while these items need both a caption and an address,
    // hence a type of their own.
    struct Reference
    {
        QString item;
        QString caption;
        QString address;
    };
    const Reference references[] = {
        {u"ReferenciaWAP1"_s, u"Referência WAP"_s, u"https://en.wikipedia.org/wiki/Wireless_Markup_Language"_s},
        {u"ReferenciaASP1"_s, u"Referência ASP"_s,
         u"https://learn.microsoft.com/en-us/previous-versions/iis/6.0-sdk/ms524664(v=vs.90)"_s},
        {u"ReferenciaPHP1"_s, u"Referência PHP"_s, u"https://www.php.net/manual/pt_BR/"_s},
        {u"ReferenciaJAVASCRIPT1"_s, u"Referência JAVASCRIPT"_s,
         u"https://developer.mozilla.org/pt-BR/docs/Web/JavaScript"_s},
    };
    for (const Reference &reference : references) {
        auto &item = c.add<shell::Button>(reference.item);
        item.setCaption(reference.caption);
        // The hint is data here and not just help text: rewording it would leave the item without
        // its address.
        item.setHint(reference.address);
    }

    c.add<SizedPanel>(u"Panel18"_s);
    c.add<shell::Edit>(u"w_pesquisaPag"_s);
    c.add<shell::Label>(u"w_Tempo"_s);
    // Has the same caption as CheckBox3 on the vertical menu tab, but is a separate box and is not
    // ticked here, whereas CheckBox3 is.
    c.add<shell::CheckBox>(u"CheckBox2"_s).setCaption(u"Visualizar Somente itens Ativos do Menu"_s);
}

// The transfer workbench: its commands, the names and scripts of the tables, the grids of tables and
// columns and the pages of the scripts.
void addTransferMembers(shell::ControlRegistry &c)
{
    // Several captions occur twice, such as "Desconectar" on BitBtn8 and BitBtn9 and "Limpar a
    // Tabela" on BotaoApagar and BotaoLimpaDestino. Handlers have to be attached by name, since
    // the caption does not say which button is meant.
    addButtons(c, {{u"BitBtn8"_s, u"Desconectar"_s},
                   {u"BitBtn9"_s, u"Desconectar"_s},
                   {u"BitBtn6"_s, u"Abrir"_s},
                   {u"BitBtn7"_s, u"Atualizar"_s},
                   {u"BotaoApagar"_s, u"Limpar a Tabela"_s},
                   {u"BotaoLimpaDestino"_s, u"Limpar a Tabela"_s},
                   {u"BitBtn1"_s, u"Gerar Script da Tabela"_s},
                   {u"BitBtn5"_s, u"Executar Todos os Scripts"_s},
                   {u"BitBtn2"_s, u"Inserir dados para o Destino"_s},
                   {u"BitBtn4"_s, u"Inserir ou Atualizar o Destino"_s},
                   {u"SpeedButton29"_s, u"Exportar Generator"_s},
                   {u"SpeedButton1"_s, u"+"_s},
                   {u"SpeedButton2"_s, u"-"_s},
                   {u"SpeedButton7"_s, QString()},
                   {u"SpeedButton8"_s, QString()}});
    // SpeedButton9 and SpeedButton10 share one hint as well and differ only by name.
    addButtons(c, {{u"SpeedButton5"_s, u"Gravar Esquema da Planilha"_s},
                   {u"SpeedButton6"_s, u"Gravar Esquema do Banco"_s},
                   {u"SpeedButton9"_s, u"Organizar por Campo"_s},
                   {u"SpeedButton10"_s, u"Organizar por Campo"_s}},
               TextShown::Hint);
    for (const QString &name : {u"w_Destino"_s, u"w_Chave"_s, u"w_Trigger"_s})
        c.add<shell::Edit>(name);
    // The memos start empty and without captions; the registry name is all that identifies them.
    for (const QString &name : {u"w_Script"_s, u"w_Script1"_s, u"w_Script2"_s, u"LogImporta"_s, u"Memo2"_s})
        c.add<shell::Memo>(name);
    c.add<shell::CheckBox>(u"CheckBox1"_s).setCaption(u"Usar Generator"_s);
    // The text of the warning is fixed here and the label starts hidden, so showing the warning
    // later only takes a change of visibility.
    auto &aviso = c.add<shell::Label>(u"w_Obs"_s);
    aviso.setCaption(u"ATENÇÃO! Tabelas com quantidade de Campos Diferentes"_s);
    aviso.setVisible(false);
    // The column counts limit the code that fills these grids. Counting from zero, w_TabelasF has
    // columns 0 to 2, w_Campos and Tab1 have 0 to 3, and Tab2 has 0 to 5; a further column needs a
    // higher count here first.
    c.add<shell::StringGrid>(u"w_TabelasF"_s).setColumnCount(3);
    c.add<shell::StringGrid>(u"w_Campos"_s).setColumnCount(4);
    c.add<shell::StringGrid>(u"Tab1"_s).setColumnCount(4);
    c.add<shell::StringGrid>(u"Tab2"_s).setColumnCount(6);
    auto &scripts = c.add<shell::PageControl>(u"PaginaScript"_s);
    addPages(c, scripts,
             {{u"TelaTabela"_s, u"Tabela"_s}, {u"TelaGenerator"_s, u"Generator"_s}, {u"TabSheet6"_s, u"Trigger"_s}});
    // Has to follow addPages, because the lookup by name needs the sheet to be registered and the
    // page control needs to hold it.
    scripts.setActiveTab(c.tabSheet(u"TelaTabela"_s));
    // Unlike PaginaScript above, this page control gets no explicit active tab here.
    auto &copia = c.add<shell::PageControl>(u"PageControl7"_s);
    addPages(c, copia, {{u"TabRegistros"_s, u"Registros"_s}, {u"TabLog"_s, u"Log"_s}, {u"TabSheet4"_s, u"SQL Inserção"_s}});

    // The picture column of the source rows.
    auto &campoImagem = c.add<shell::Edit>(u"w_Campoimagem"_s);
    campoImagem.setHint(u"Campo de Imagem"_s);
    // The column name proposed to the user. "FOTO" is also one of the beginnings that
    // isPictureName recognises.
    campoImagem.setText(u"FOTO"_s);
    auto &lerImagens = c.add<shell::CheckBox>(u"w_Imagem"_s);
    lerImagens.setCaption(u"Ler Imagens"_s);
    lerImagens.setHint(u"Mostrar as imagens em Quadro a Direita"_s);
    // The list type is spelled out because a loop cannot deduce an element type from nested
    // braces. The two buttons are not made by addButtons, which has no way to hide what it
    // registers.
    for (const auto &[name, caption] : std::initializer_list<std::pair<QString, QString>> {
             {u"BtLerImagem"_s, u"Ler Imagem"_s}, {u"BtApagarImagem"_s, u"Apagar Imagem"_s}}) {
        auto &button = c.add<shell::Button>(name);
        button.setCaption(caption);
        button.setVisible(false);
    }
    c.add<shell::CheckBox>(u"CheckBox5"_s).setCaption(u"Ajustar Imagem"_s);
    c.add<shell::Edit>(u"w_NovaConsulta"_s);
    c.add<shell::Label>(u"Label8"_s).setCaption(u"Trigger de Inserção"_s);
}

} // namespace

void FirebirdAsp::registerMembers()
{
    // Runs in the constructor before attachHandlers, which expects Cache, BotaoRun, TabAsp,
    // BancoAsp and CheckBox6 to exist. The values set here also serve as the fallback of
    // restoreSession, so changing a default text or visibility changes what a first start shows.
    auto &c = m_controls;

    // The work area, hidden until the user asks for it, beside the panel of the embedded browser.
    auto &workArea = c.add<shell::PageControl>(u"PageControl1"_s);
    workArea.setVisible(false);
    // FormCreate refers to these tabs by name and hides TabSheet1, TabSheet2 and TabAsp, so three
    // of the five are hidden at creation. A renamed tab has to be renamed there too.
    addPages(c, workArea,
             {{u"TabSheet1"_s, u"Origem"_s},
              {u"TabSheet2"_s, u"Destino"_s},
              {u"TabSheet3"_s, u"Script"_s},
              {u"TabExporta"_s, u"Exportar Dados"_s},
              {u"TabAsp"_s, u"Criar Página"_s}});
    auto &designer = c.add<shell::PageControl>(u"PageControl6"_s);
    // The visibility of TabGeraFuncoes and TabFuncoes is kept in the session, so the state they
    // start with here applies only until a session file says otherwise.
    addPages(c, designer,
             {{u"TelaVisualPaginas"_s, u"Tela Visual"_s},
              {u"TabCampos"_s, u"Gerar Tela"_s},
              {u"TabMenu"_s, u"Menu do Sistema"_s},
              {u"TabGeraFuncoes"_s, u"Pagina Web"_s},
              {u"TabFuncoes"_s, u"Funções"_s},
              {u"MenuVertical"_s, u"Menu Vertical"_s},
              {u"TabVerso"_s, u"Visual"_s}});
    // The session does not cover this tab and FormCreate does not touch it, so it is hidden again
    // at every start.
    c.tabSheet(u"MenuVertical"_s).setVisible(false);
    auto &properties = c.add<shell::PageControl>(u"PageControl2"_s);
    // Tab_Propriedades and TabTabelas have the same caption. FormCreate hides TabTabelas together
    // with TabSheet9, which leaves a single tab called "Propriedades" in view after creation.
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
    // Registered as a WebBrowser because the accessor WebBrowser2() asks the registry for exactly
    // this kind, and FormCreate sends it to the start page.
    c.add<WebBrowser>(u"WebBrowser2"_s);
    // This panel and Panel24 are the two whose visibility the session saves and restores.
    c.add<shell::Panel>(u"Panel46"_s);
    c.add<shell::Panel>(u"Panel24"_s);

    // Not part of the session, so it starts unticked each time, while CheckBox6 and BancoAsp below
    // come back as the user left them.
    c.add<shell::CheckBox>(u"Cache"_s).setCaption(u"Cache"_s);
    c.add<shell::CheckBox>(u"CheckBox6"_s).setCaption(u"Contar Registro da Origem"_s);
    c.add<shell::CheckBox>(u"BancoAsp"_s).setCaption(u"Banco Projeto"_s);

    // A plain label would not do: showLineTotal changes the font colour through this kind.
    c.add<ColouredLabel>(u"w_TotalLinha"_s);

    // One starting value for both the source and the destination path; the session replaces the
    // two separately.
    const QString sourceHost = u"127.0.0.1:fatura"_s;
    // Fetched once, so both password fields start with the same value until the session supplies
    // its own.
    const QString administratorPassword = platform::administratorPassword();
    // The session keeps only the two paths and the two passwords of this list. The user names, the
    // dialects and the generator name therefore return to these values at every start.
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
    // As in w_TabelasF, three columns, which are 0 to 2 counting from zero.
    tables.setColumnCount(3);

    c.add<shell::Memo>(u"Memoasp"_s);
    c.add<shell::Memo>(u"MemoJavaScript"_s);
    c.add<shell::Memo>(u"MemoHtml"_s);

    // The classic site's files on the tab "Pagina Web": the support texts and the footer files.
    auto &web = c.add<shell::PageControl>(u"PaginaControleWeb"_s);
    addPages(c, web, {{u"Tab_Funcoes"_s, u"Arquivo de Funçoes"_s}, {u"Tab_TopBottom"_s, u"Rodapé"_s}});
    // One memo for each text, found by name. A name added to this list is registered, but whatever
    // fills or saves it has to be extended separately.
    for (const QString &name : {u"MemoAdovbs"_s, u"MemoDefault"_s, u"MemoHeader"_s, u"MemoFooter"_s, u"MemoTemplate"_s,
                                u"MemoJs"_s, u"MemoFooter1"_s, u"MemoFooter2"_s})
        c.add<shell::Memo>(name);

    // The two buttons captioned "Conectar" differ only by name, one for the source and one for the
    // destination. BitBtn18 has no text here because FormCreate gives it a caption of two lines.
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

    // The tab "Menu Vertical": the page's items, the page they make and its memo, shown once written;
    // and the "Gravar" of the project's menu code on the tab "Menu do Sistema".
    c.add<shell::Memo>(u"MemoMenuVertical"_s).setVisible(false);
    addButtons(c, {{u"BitBtn10"_s, u"Gerar Tela de Menu Vertical"_s},
                   {u"VinculoURL"_s, u"Vincular Item de menu a Página Abaixo"_s},
                   {u"BotaoGravarProjeto"_s, u"Gravar"_s}});
    auto &somenteAtivos = c.add<shell::CheckBox>(u"CheckBox3"_s);
    somenteAtivos.setCaption(u"Visualizar Somente itens Ativos do Menu"_s);
    somenteAtivos.showChecked(true);

    // The shortcut panel. The external browsers wait for their paths; the project commands wait
    // for a system to be chosen; "Gravar Tudo" shows only while "Cache" is ticked.
    addButtons(c, {{u"BotaoAbrirProjeto"_s, u"Abrir Projeto"_s}}, TextShown::Hint);
    // All of these start disabled, unlike BotaoAbrirProjeto just above, which has its own call so
    // that a project can be opened at all. The name BotalChrome has to be spelled as it stands
    // wherever the button is looked up.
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
    // The handler of Cache runs only on a click, so the state that fits an unticked box has to be
    // set by hand. Visible and enabled are separate flags: ticking Cache shows the button but does
    // not enable it.
    c.button(u"BotaoRun"_s).setVisible(false);
    auto &mandaTudo = c.add<shell::CheckBox>(u"MandaTudoFTP"_s);
    mandaTudo.setCaption(u"Mandar tudo"_s);
    // Ticked by design and not saved in the session, so unticking it lasts for the current run
    // only.
    mandaTudo.setChecked(true);
    auto &progress = c.add<ProgressBar>(u"ProgressBar1"_s);
    // With a step of 1, fifty steps fill the bar; work with a different number of steps has to set
    // its own maximum. The bar stays hidden until something shows it.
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

    // The three groups add to the same registry. None of them looks up a control of another, so
    // their order is free, but all must be registered before the constructor attaches the
    // handlers.
    addFieldDesignMembers(c);
    addProjectAndNavigationMembers(c);
    addTransferMembers(c);
}

} // namespace pelmora::designer
