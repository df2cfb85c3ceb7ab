/*
 * Connects the main window's buttons and menu items to the commands that choose a system, search
 * pages and show or hide parts of the window. installNavigation creates one PageBoard and one
 * Navigation as children of the window, attaches a click handler to each named control and fills
 * the project commands' hooks last, when both objects exist. The handlers change controls and
 * dataset filters, then have the board rebuild its buttons. The board adds to the buttons it
 * already holds, so each rebuild here starts with liberaBotoes.
 */
#include "designer/Navigation.h"

#include "designer/FirebirdAsp.h"
#include "designer/MainWindowControls.h"
#include "designer/PageBoard.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"

#include <vector>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

// A shortcut button that shows and hides one element, its menu twin and its two hints.
struct Toggle
{
    QString button;
    QString menuItem; // empty when the button has no twin
    QString element;
    QString hintShown;
    QString hintHidden;
};

const std::vector<Toggle> &toggles()
{
    static const std::vector<Toggle> table = {
        {u"SpeedButton23"_s, u"TabeladeRegistro1"_s, u"Panel46"_s, u"Esconder Tabela de Registro"_s,
         u"Exibir Tabela de Registro"_s},
        {u"SpeedButton24"_s, u"PaineldeEscolhadeBancos1"_s, u"Panel24"_s, u"Esconder Painel de Banco de Dados"_s,
         u"Exibir Painel de Banco de Dados"_s},
        {u"SpeedButton25"_s, u"TabdaPginaInternet1"_s, u"TabGeraFuncoes"_s, u"Esconder Tab Pagina Internet"_s,
         u"Exibir Tab Pagina Internet"_s},
        {u"SpeedButton35"_s, QString(), u"TabFuncoes"_s, u"Esconder Tab Funções"_s, u"Exibir Tab Funções"_s},
    };
    return table;
}

// Finds a toggle by its button or by its menu twin. The emptiness test keeps a toggle without a
// twin from matching an empty name. The result points into the static table, so it stays valid
// after the return.
const Toggle *toggleOf(const QString &name)
{
    for (const Toggle &toggle : toggles()) {
        if (toggle.button == name || (!toggle.menuItem.isEmpty() && toggle.menuItem == name))
            return &toggle;
    }
    return nullptr;
}

// The menu items that open a reference page: the address is the item's hint.
const QStringList &references()
{
    static const QStringList items = {u"ReferenciaWAP1"_s, u"ReferenciaASP1"_s, u"ReferenciaPHP1"_s,
                                      u"ReferenciaJAVASCRIPT1"_s};
    return items;
}

// The catalog forms that hide the work area, by their menu items.
struct Catalog
{
    QString item;
    QString formName;
};

const std::vector<Catalog> &catalogs()
{
    static const std::vector<Catalog> table = {
        {u"CadastrodeDominios1"_s, u"Cad_Dominio"_s},
        {u"CadastrodeFunes1"_s, u"Cad_FuncoesPadroes"_s},
    };
    return table;
}

// The shortcut buttons that need a chosen system.
const QStringList &systemShortcuts()
{
    static const QStringList names = {u"BotaoRun"_s, u"BotaoGerarTudo"_s, u"BotaoGeraPagina"_s, u"BotaoFTP"_s,
                                      u"Casa1"_s};
    return names;
}

} // namespace

void SizedPanel::setWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged(width);
}

Navigation::Navigation(FirebirdAsp &window, PageBoard &board)
    : QObject(&window)
    , m_window(window)
    , m_board(board)
{
}

void Navigation::preparaPainel(const std::function<void()> &montaBoard)
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    // The old buttons must go before montaBoard runs, because the board skips any page whose
    // button name it still holds and would keep the old caption and place.
    m_board.liberaBotoes();
    c.pageControl(u"PageControl1"_s).setActiveTab(c.tabSheet(u"TabAsp"_s));
    c.pageControl(u"PageControl6"_s).setActiveTab(c.tabSheet(u"TelaVisualPaginas"_s));
    // Creating pages is a right of the current user's row, so the button follows CRIARPAGINA each
    // time a board is prepared.
    c.button(u"CriarNovaPgina1"_s).setEnabled(valorAtual(dados.Usuarios, u"CRIARPAGINA"_s).toString() == voc::Sim);
    c.panel(u"NomedaSaida"_s).setCaption(valorAtual(dados.Projeto, u"TIPO"_s).toString());
    // The board is passed in as a function so that it is built between the clearing above and the
    // enabling below, whichever board the caller wants.
    montaBoard();
    for (const QString &name : systemShortcuts())
        c.button(name).setEnabled(true);
}

void Navigation::DBGrid10DblClick()
{
    repository::Dados &dados = m_window.dados();
    // A system still being typed is saved before it is chosen, or refused with the server's reason.
    if (dados.Sistema.isEditing())
        dados.Sistema.post();
    // The keys are read after the post, so the filters and the board work with the row as it was
    // saved.
    const QVariant projeto = valorAtual(dados.Projeto, u"PROJETO"_s);
    const QVariant sistema = valorAtual(dados.Sistema, u"INDICE"_s);
    // The board reads its pages with a query of its own; this filter is for the Paginas dataset,
    // in which a click on a button later locates its page.
    filters::refilter(dados.Paginas, 1, filters::pagesOfSystem(projeto, sistema));
    filters::refilter(dados.Menu, 2, filters::menuOfSystem(projeto, sistema));
    preparaPainel([this] { m_board.GeraPaginasVisuais(); });

    db::Dataset &usuarios = dados.Usuarios;
    // The choice is remembered in the user's row only when there is a current row and the value
    // differs, so choosing the same system twice writes nothing.
    if (usuarios.isActive() && usuarios.recNo() >= 1 && valorAtual(usuarios, u"ULTIMOSISTEMA"_s) != sistema) {
        usuarios.edit();
        usuarios.fieldByName(u"ULTIMOSISTEMA"_s).setValue(sistema);
        usuarios.post();
    }
}

void Navigation::w_pesquisaPagChange()
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    const QString texto = c.edit(u"w_pesquisaPag"_s).text();
    const QVariant projeto = valorAtual(dados.Projeto, u"PROJETO"_s);
    // The active tab decides which dataset the text filters: pages by title or menu items by
    // description. On any other tab neither filter changes, but the board below is still rebuilt.
    const shell::TabSheet *active = c.pageControl(u"PageControl6"_s).activeTab();
    if (active == &c.tabSheet(u"TelaVisualPaginas"_s))
        filters::refilter(dados.Paginas, 1, filters::pagesByTitle(projeto, texto));
    else if (active == &c.tabSheet(u"TabMenu"_s))
        filters::refilter(dados.Menu, 2,
                          filters::menuByDescription(projeto, valorAtual(dados.Sistema, u"INDICE"_s), texto));

    // Search buttons are named by position, newPagina1, newPagina2 and so on. Buttons left from
    // the previous keystroke would hold those names, and the new matches would be skipped.
    m_board.liberaBotoes();
    // A cleared search shows the whole board again.
    if (texto.trimmed().isEmpty())
        m_board.GeraPaginasVisuais();
    else
        m_board.GeraPaginasVisuais2();
}

void Navigation::SpeedButton33Click()
{
    auto &c = m_window.controls();
    // Unlike the choice of a system, this view leaves the Paginas and Menu filters as they are and
    // changes only the buttons.
    preparaPainel([this] { m_board.GeraPaginasVisuaisFichas(); });
    c.button(u"ManipuladordeBancodeDados1"_s).setEnabled(true);
    if (valorAtual(m_window.dados().Projeto, u"TIPO"_s).toString() == voc::LinguagemPhp)
        installProjectCommands(m_window).ajustaLinguagemDoProjeto();
}

void Navigation::CasaClick()
{
    auto &c = m_window.controls();
    auto &workArea = c.pageControl(u"PageControl1"_s);
    workArea.setVisible(!workArea.isVisible());
    // The work area's state is read after the switch above, so the two end up opposite even when
    // abreCadastro had hidden both: the work area comes back and the browser stays hidden.
    c.panel(u"PanelWeb"_s).setVisible(!workArea.isVisible());
}

void Navigation::alterna(const QString &botao)
{
    const Toggle *toggle = toggleOf(botao);
    if (!toggle)
        return;
    auto &c = m_window.controls();
    shell::Control &element = c.control(toggle->element);
    element.setVisible(!element.isVisible());
    // The hint names what the next click will do: a panel now visible gets the "Esconder" text. It
    // goes to the button also when the menu twin was clicked.
    c.button(toggle->button).setHint(element.isVisible() ? toggle->hintShown : toggle->hintHidden);
}

void Navigation::SpeedButton36Click()
{
    auto &panel = m_window.controls().control<SizedPanel>(u"Panel18"_s);
    // Any width under 200 counts as folded, so 30 goes to 599 and 599 to 30; a panel at 300 folds
    // to 30 as well.
    panel.setWidth(panel.width() < 200 ? 599 : 30);
}

void Navigation::registerForm(const QString &formName, FormOpener opener)
{
    // Registering the same name again replaces the earlier opener.
    m_forms.insert(formName, std::move(opener));
}

void Navigation::abreCadastro(const QString &formName)
{
    auto &c = m_window.controls();
    c.pageControl(u"PageControl1"_s).setVisible(false);
    c.panel(u"PanelWeb"_s).setVisible(false);
    const auto found = m_forms.constFind(formName);
    // Both an unregistered name and an empty function are passed over, since calling an empty
    // std::function throws. The work area and the browser are hidden by then in either case.
    if (found != m_forms.constEnd() && *found)
        (*found)();
}

void Navigation::abreReferencia(const QString &item)
{
    auto &c = m_window.controls();
    c.pageControl(u"PageControl1"_s).setVisible(false);
    c.panel(u"PanelWeb"_s).setVisible(true);
    // The hint is read at the click, so an address changed after the installation is the one
    // opened.
    m_window.WebBrowser2().navigate(c.button(item).hint());
}

bool Navigation::TestaComponente(const QString &nome) const
{
    return m_board.TestaComponente(nome);
}

Navigation &installNavigation(FirebirdAsp &window)
{
    // Navigation's constructor makes it a direct child of the window, so this search finds an
    // earlier installation before a second board is created or a handler is attached again.
    if (auto *installed = window.findChild<Navigation *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    ProjectCommands &commands = installProjectCommands(window);
    auto &c = window.controls();
    // Both constructors pass the window on as QObject parent, so nothing here deletes them, and
    // the handlers below can capture plain pointers.
    auto *board = new PageBoard(window);
    auto *navigation = new Navigation(window, *board);

    const auto attach = [&c](const QString &name, std::function<void()> handler) {
        // The click passes the control it came from; the wrapper drops it, because each handler
        // already captured the name it needs.
        c.control(name).setOnClick([handler = std::move(handler)](shell::Control &) { handler(); });
    };
    for (const Toggle &toggle : toggles()) {
        attach(toggle.button, [navigation, name = toggle.button] { navigation->alterna(name); });
        if (!toggle.menuItem.isEmpty())
            attach(toggle.menuItem, [navigation, name = toggle.button] { navigation->alterna(name); });
    }
    for (const QString &reference : references())
        attach(reference, [navigation, reference] { navigation->abreReferencia(reference); });
    for (const Catalog &catalog : catalogs())
        attach(catalog.item, [navigation, form = catalog.formName] { navigation->abreCadastro(form); });
    attach(u"Casa"_s, [navigation] { navigation->CasaClick(); });
    attach(u"SpeedButton33"_s, [navigation] { navigation->SpeedButton33Click(); });
    attach(u"SpeedButton36"_s, [navigation] { navigation->SpeedButton36Click(); });
    // The page commands go straight to the board; Navigation takes no part in them.
    attach(u"CriarNovaPgina1"_s, [board] { board->CriarNovaPgina1Click(); });
    attach(u"IncluirMenu1"_s, [board] { board->IncluirMenu1Click(); });
    attach(u"PropriedadeseEventosdaTabela1"_s, [board] { board->PropriedadeseEventosdaTabela1Click(); });
    attach(u"ExcluirPagina1"_s, [board] { board->ExcluirPagina1Click(); });
    attach(u"CheckBox2"_s, [board] { board->CheckBox2Click(); });

    ProjectHooks &hooks = commands.hooks();
    hooks.liberaBotoesPaginas = [board] { board->liberaBotoes(); };
    // Callers of this hook want a fresh board: a board built over old buttons would keep them.
    hooks.geraPaginasVisuais = [board] {
        board->liberaBotoes();
        board->GeraPaginasVisuais();
    };
    // Through this hook the project commands choose a system by the same path as a double click,
    // including the save of a row still being edited.
    hooks.escolheSistema = [navigation] { navigation->DBGrid10DblClick(); };
    return *navigation;
}

} // namespace pelmora::designer
