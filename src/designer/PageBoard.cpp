/*
 * Builds the buttons that stand for a project's pages, placed in columns by their menu items, and
 * runs the commands on those pages: selecting, deleting, adding menu items and choosing grid
 * columns. The current rows of Projeto, Sistema and Paginas supply the keys for nearly everything
 * here. monta reads menu and pages with separate queries, appends to m_buttons and then signals;
 * it does not clear the list, so liberaBotoes comes first when a fresh board is wanted. A button's
 * tag keeps the page's INDICE, which leads a click or a delete back to its row.
 */
#include "designer/PageBoard.h"

#include "db/CurrentRow.h"
#include "db/DirectStatement.h"
#include "designer/EditorHandlers.h"
#include "designer/FieldBuilder.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "designer/VisualLayout.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

// The place and colours of a button in a menu column, by the menu item's HORIZONTAL.
struct MenuColumn
{
    QString horizontal; // empty for the column of any other value
    int left;
    shell::Colour background;
    shell::Colour fontColour;
};

constexpr shell::Colour Black {0, 0, 0};

// The entry without a value must stay last: monta falls back to the last column when no other
// matches. ColumnTops takes its size from this table, so a new column needs no change there.
const std::vector<MenuColumn> &menuColumns()
{
    static const std::vector<MenuColumn> columns = {
        {u"0"_s, 20, {0, 0, 255}, Black},
        {u"1"_s, 230, {0, 128, 0}, {255, 0, 0}},
        {u"2"_s, 460, {255, 255, 0}, {0, 0, 128}},
        {u"3"_s, 690, {255, 0, 0}, Black},
        {u"4"_s, 920, {166, 202, 240}, Black},
        {QString(), 1150, {128, 0, 128}, Black},
    };
    return columns;
}

// What the board reads of a menu item.
struct MenuRow
{
    QString descricao;
    QString horizontal;
    QString http;
};

struct PageRow
{
    int indice = 0;
    QString tipo;
    QString titulo;
    QString tabelaPadrao;
    QString nomeArquivo;
};

// Reads every row of a select on the repository, with its parameters bound.
template <typename Row>
QList<Row> readRows(repository::Dados &dados, const QStringList &select, const filters::FilterLine &where,
                    Row (*read)(const db::Dataset &))
{
    // A query of its own leaves the rows, filters and positions of the shared datasets alone,
    // while the shared transaction lets it see what they have written there.
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines(select + QStringList {where.text});
    // The text must be set before this, since it names the parameters, and each must have its
    // value before the open. Binding also lets a typed search text contain quotes.
    for (const auto &[name, value] : where.values)
        query.param(name).setValue(value);
    query.open();
    QList<Row> rows;
    for (query.first(); !query.eof(); query.next())
        rows.append(read(query));
    return rows;
}

MenuRow readMenuRow(const db::Dataset &query)
{
    return {query.fieldByName(u"DESCRICAO"_s).asString(), query.fieldByName(u"HORIZONTAL"_s).asString(),
            query.fieldByName(u"HTTP"_s).asString()};
}

PageRow readPageRow(const db::Dataset &query)
{
    return {query.fieldByName(u"INDICE"_s).asInteger(), query.fieldByName(u"TIPO"_s).asString(),
            query.fieldByName(u"TITULO"_s).asString(), query.fieldByName(u"TABELAPADRAO"_s).asString(),
            query.fieldByName(u"NOMEARQUIVO"_s).asString()};
}

// Short titles stay on one line. Longer ones are broken after 27 characters and cut after 54: a
// title of 60 characters becomes 27, a break and 27 more, and the last 6 are dropped.
QString captionOf(const QString &titulo)
{
    if (titulo.size() <= 20)
        return titulo;
    return titulo.left(27) + u'\r' + titulo.mid(27, 27);
}

// The tops of the board's columns, one per menu column; the column of HORIZONTAL "0" is the first
// column, where the buttons also go when the project has no menu.
class ColumnTops
{
public:
    // Returns the next free top of a column and moves that column on by 40, so its buttons stand
    // at 10, 50, 90 and so on, whatever the other columns hold.
    int take(qsizetype column)
    {
        const int top = m_tops[std::size_t(column)];
        m_tops[std::size_t(column)] += 40;
        return top;
    }

private:
    std::vector<int> m_tops = std::vector<int>(menuColumns().size(), 10);
};

// The columns a page type shows or hides after the grids were reset.
struct ColumnRule
{
    QStringList tipos; // empty for any other type
    QStringList tabelasMostradas;
    QStringList tabelasEscondidas;
    QStringList camposEscondidos; // "TIPO" is the type pick list, never the marker "X"
};

// Rules are tried in order and the first match counts, so the one without types has to stay at the
// end; a rule placed after it would never apply. Fields that a rule doesn't name keep the state
// the reset gave them.
const std::vector<ColumnRule> &columnRules()
{
    static const std::vector<ColumnRule> rules = {
        {{voc::TipoPaginaGrafico},
         {u"BOTAOEXCLUSAO"_s, u"BOTAOWHATSAPP"_s, u"CAMPOLIGACAO"_s, u"GRAPH_LABEL"_s},
         {u"BOTAOIMPRIME"_s},
         {u"TITULO"_s, u"MARCADO"_s, u"TIPO"_s}},
        {{voc::TipoPaginaEtiqueta},
         {},
         {u"BOTAOEXCLUSAO"_s, u"BOTAOIMPRIME"_s, u"BOTAOWHATSAPP"_s, u"CAMPOLIGACAO"_s, u"GRAPH_LABEL"_s},
         {u"TABULACAO"_s, u"MARCADO1"_s, u"OBRIGATORIO"_s, u"PESQUISA"_s, u"TemEvento"_s}},
        {{voc::TipoPaginaRelatorio, voc::TipoPaginaFichaBD},
         {},
         {u"BOTAOEXCLUSAO"_s, u"BOTAOWHATSAPP"_s, u"CAMPOLIGACAO"_s, u"GRAPH_LABEL"_s},
         {u"TABULACAO"_s, u"MARCADO1"_s, u"OBRIGATORIO"_s}},
        {{}, {}, {u"BOTAOWHATSAPP"_s, u"CAMPOLIGACAO"_s, u"GRAPH_LABEL"_s}, {}},
    };
    return rules;
}

const ColumnRule &ruleFor(const QString &tipoPagina)
{
    const auto &rules = columnRules();
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const ColumnRule &rule) {
        return rule.tipos.isEmpty() || rule.tipos.contains(tipoPagina);
    });
    // The last rule accepts every type, so the search can't come back empty and the result needs
    // no test against end().
    return *found;
}

// Two columns show the field TIPO: the marker titled "X" and the pick list titled "Tipo". Code
// that looks a column up by field alone finds both, so only the title tells them apart.
QList<GridColumn> camposGridColumns()
{
    return {{u"TABULACAO"_s, u"TABULACAO"_s},     {u"GRUPO"_s, u"GRUPO"_s},
            {u"LINHA"_s, u"LINHA"_s},             {u"NUMERO"_s, u"NUMERO"_s},
            {u"CAMPO"_s, u"CAMPO"_s},             {u"COMPRIMENTO"_s, u"Tam (1-12)"_s},
            {u"TITULO"_s, u"TITULO"_s},           {u"MARCADO"_s, u"MARCADO"_s},
            {u"MARCADO1"_s, u"MARCADO1"_s},       {u"OBRIGATORIO"_s, u"OBRIGATORIO"_s},
            {u"TIPO"_s, u"X"_s},                  {u"TIPO"_s, u"Tipo"_s},
            {u"PESQUISA"_s, u"PESQUISA"_s},       {u"COMPRIMENTOFILTRO"_s, u"Tam Filtro(1-12)"_s},
            {u"TemEvento"_s, u"Evento?"_s},       {u"POSICAOLEFT"_s, u"POSICAOLEFT"_s}};
}

QList<GridColumn> tabelasGridColumns()
{
    return {{u"INDICE"_s, u"INDICE"_s},
            {u"ORDEM"_s, u"ORDEM"_s},
            {u"NOME"_s, u"NOME"_s},
            {u"DESCRICAO"_s, u"Descrição"_s},
            {u"TIPO"_s, u"TIPO"_s},
            {u"MENUACESSO"_s, u"MENUACESSO"_s, false},
            {u"MDTI"_s, u"MDTI"_s},
            {u"LINHAPAGINA"_s, u"LINHAPAGINA"_s},
            {u"BOTAOINSERT"_s, u"Insere"_s},
            {u"EDITAVEL"_s, u"Editavel"_s},
            {u"BOTAOEDICAO"_s, u"Edição"_s, false},
            {u"BOTAOGRAVAR"_s, u"Gravar"_s},
            {u"BOTAOEXCLUSAO"_s, u"Excluir"_s},
            {u"BOTAOIMPRIME"_s, u"BOTAOIMPRIME"_s},
            {u"BOTAOWHATSAPP"_s, u"Whasapp"_s},
            {u"CAMPOLIGACAO"_s, u"CAMPOLIGACAO"_s},
            {u"GRAPH_LABEL"_s, u"GRAPH_LABEL"_s},
            {u"GRAPH_VALOR"_s, u"GRAPH_VALOR"_s},
            {u"TIPOTABELA"_s, u"Tipo de Tela"_s}};
}

// Every column but the last is shown; the last keeps its state.
void showAllButLast(QList<GridColumn> &columns)
{
    for (qsizetype i = 0; i + 1 < columns.size(); ++i)
        columns[i].visible = true;
}

// Fields without a column are ignored. With skipMarker, hiding TIPO hides the "Tipo" column and
// leaves the "X" column as it was.
void setVisible(QList<GridColumn> &columns, const QStringList &fields, bool visible, bool skipMarker)
{
    for (GridColumn &column : columns) {
        if (fields.contains(column.field) && !(skipMarker && column.title == u"X"_s))
            column.visible = visible;
    }
}

// Each part is trimmed so that padding blanks don't end up inside the path: "loja ", "CLIENTE" and
// "cliente" give "/loja/CLIENTE/cliente.php".
QString phpLink(const QString &caminho, const QString &tabelaPadrao, const QString &nomeArquivo)
{
    return u"/"_s + caminho.trimmed() + u"/"_s + tabelaPadrao.trimmed() + u"/"_s + nomeArquivo.trimmed() + u".php"_s;
}

// The child rows a page owns, deleted with it.
const QStringList &pageChildTables()
{
    // ExcluirPagina1Click deletes from each of these by the column PAGINA, so a table added here
    // must have that column.
    static const QStringList tables = {u"CAMPOS"_s, u"TABELAS"_s, u"BOTAO"_s, u"FUNCOES"_s, u"JAVASCRIPT"_s,
                                       u"MENUVERTICAL"_s};
    return tables;
}

} // namespace

int imagemDaTrava(const QString &travado)
{
    const QString trava = travado.trimmed();
    if (trava == voc::Sim)
        return 2;
    // Anything but the two known marks, an empty value included, gets image 1.
    return trava == u"T"_s ? 0 : 1;
}

// The language is decided first; the page type counts only when it is neither ASP.NET nor PHP. For
// the file "cliente" the results are "cliente.aspx", the PHP path, "cliente.asp" for reports and
// record sheets, and "clientelist.asp" for the rest. The path and the table matter only for PHP.
QString linkDaPagina(const QString &linguagem, const QString &tipoPagina, const QString &caminho,
                     const QString &tabelaPadrao, const QString &nomeArquivo)
{
    if (linguagem == voc::LinguagemAspNet)
        return nomeArquivo + u".aspx"_s;
    if (linguagem == voc::LinguagemPhp)
        return phpLink(caminho, tabelaPadrao, nomeArquivo);
    if (tipoPagina == voc::TipoPaginaRelatorio || tipoPagina == voc::TipoPaginaFichaBD)
        return nomeArquivo + u".asp"_s;
    return nomeArquivo + u"list.asp"_s;
}

PageBoard::PageBoard(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_dados(window.dados())
    , m_colunasCampos(camposGridColumns())
    , m_colunasTabelas(tabelasGridColumns())
{
    // The callback captures this object, so the handle is kept for the destructor.
    m_dataChangeObserver = m_dados.xPaginas.addObserver([this](db::Field *) { xPaginasDataChange(); });
}

PageBoard::~PageBoard()
{
    // Without this, the next change in xPaginas would call into a destroyed board. The datasets
    // must therefore outlive the board.
    m_dados.xPaginas.removeObserver(m_dataChangeObserver);
}

bool PageBoard::TestaComponente(const QString &nome) const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [&](const PageButton &b) { return b.name == nome; });
}

void PageBoard::liberaBotoes()
{
    // An empty board sends no signal, so callers can clear it freely before a rebuild.
    if (m_buttons.isEmpty())
        return;
    m_buttons.clear();
    emit buttonsChanged();
}

void PageBoard::GeraPaginasVisuais()
{
    monta(Board::Full);
}

void PageBoard::GeraPaginasVisuais2()
{
    // A blank search builds nothing and leaves the board as it stands; a caller that wants all
    // pages back has to call GeraPaginasVisuais.
    if (m_window.controls().edit(u"w_pesquisaPag"_s).text().trimmed().isEmpty())
        return;
    monta(Board::Search);
}

void PageBoard::GeraPaginasVisuaisFichas()
{
    monta(Board::RecordSheets);
}

void PageBoard::monta(Board board)
{
    auto &c = m_window.controls();
    const QString projeto = filters::keyDigits(valorAtual(m_dados.Projeto, u"PROJETO"_s));
    const QString sistema = filters::keyDigits(valorAtual(m_dados.Sistema, u"INDICE"_s));

    // Record sheets are matched against the menu of the whole project, the other boards against
    // the menu of the current system. The 0 before the system key doesn't change its value, as 012
    // is 12, and keeps the comparison complete should the key have no digits.
    const QString menuWhere = board == Board::RecordSheets
        ? u"WHERE PROJETO = "_s + projeto + u" AND ATIVO='S' "_s
        : u"WHERE PROJETO="_s + projeto + u" AND SISTEMA=0"_s + sistema + u" AND ATIVO='S' "_s;
    const QList<MenuRow> menu = readRows<MenuRow>(
        m_dados, {u"SELECT DESCRICAO, HORIZONTAL, SUBMENU, UPPER( HTTP ) AS HTTP"_s, u"FROM MENU"_s},
        {menuWhere, {}}, readMenuRow);

    filters::FilterLine pageWhere;
    switch (board) {
    case Board::Full:
        // The full board leaves record sheets out; they have a board of their own.
        pageWhere.text = u"WHERE PROJETO="_s + projeto + u" AND SISTEMA=0"_s + sistema + u" AND TIPO<>'Ficha (BD)' "_s;
        break;
    case Board::Search:
        // A search covers every page type. Both sides are in upper case, so "cli" finds
        // "Clientes".
        pageWhere.text = u"WHERE PROJETO="_s + projeto + u" AND SISTEMA=0"_s + sistema + u" AND UPPER(TITULO) LIKE :TITULO"_s + filters::likeEscape;
        pageWhere.values = {{u"TITULO"_s, filters::containing(c.edit(u"w_pesquisaPag"_s).text().toUpper())}};
        break;
    case Board::RecordSheets:
        pageWhere.text = u"WHERE PROJETO="_s + projeto + u" AND SISTEMA="_s + sistema + u" AND TIPO='Ficha (BD)' "_s;
        break;
    }
    // In the order the pages were made, so that a board comes out the same every time.
    pageWhere.text += u" ORDER BY INDICE"_s;
    const QList<PageRow> pages = readRows<PageRow>(
        m_dados, {u"SELECT INDICE, TIPO, TITULO, TABELAPADRAO, NOMEARQUIVO"_s, u"FROM PAGINAS"_s}, pageWhere,
        readPageRow);

    const QString loginSuffix = board == Board::RecordSheets ? u".asp"_s : u".php"_s;
    ColumnTops tops;
    // Declared outside the loop on purpose of placement: a page without a matching menu item takes
    // the column of the last page that had one, or of the first menu row when none has matched
    // yet.
    qsizetype menuRow = 0;
    for (qsizetype position = 0; position < pages.size(); ++position) {
        const PageRow &page = pages[position];
        PageButton button;
        // On the full board the name comes from the page's key, so page 42 is pgVisual42 in every
        // rebuild. The other boards count from newPagina1, so the same name can stand for another
        // page after the next search.
        button.name = board == Board::Full ? u"pgVisual"_s + QString::number(page.indice)
                                           : u"newPagina"_s + QString::number(position + 1);
        // A page whose button still stands is left as it is and takes no place in the new column
        // tops.
        if (TestaComponente(button.name))
            continue;
        button.caption = captionOf(page.titulo);
        button.hint = page.titulo + u"("_s + page.tabelaPadrao + u")"_s;
        // The tag finds the page's row again; helpContext is the page's position in this query,
        // counted from 0, which a click stores in m_ultimoIndice.
        button.tag = page.indice;
        button.helpContext = int(position);
        const bool login = page.tipo == voc::TipoPaginaLogin;
        if (login)
            button.glyph = KeyGlyph;

        // A login page is matched by its link instead of its title. The file name "entrar" becomes
        // "ENTRAR.PHP", in upper case because the query returns HTTP that way.
        const QString http = (page.nomeArquivo.trimmed() + loginSuffix).toUpper();
        const auto found = std::find_if(menu.begin(), menu.end(), [&](const MenuRow &row) {
            return login ? row.http == http : row.descricao == page.titulo;
        });
        if (found != menu.end())
            menuRow = found - menu.begin();

        if (menu.isEmpty()) {
            // Without a menu all buttons go down the first column and keep PageButton's own left
            // and colours.
            button.top = tops.take(0);
        } else {
            const QString &horizontal = menu[menuRow].horizontal;
            const auto &columns = menuColumns();
            auto column = std::find_if(columns.begin(), columns.end(),
                                       [&](const MenuColumn &col) { return col.horizontal == horizontal; });
            // A HORIZONTAL outside the table, such as "7", goes to the last column, at left 1150.
            if (column == columns.end())
                column = columns.end() - 1;
            button.left = column->left;
            button.background = column->background;
            button.fontColour = column->fontColour;
            // The distance from the start of the table is the index ColumnTops expects. The second
            // button of HORIZONTAL "1" thus gets left 230 and top 50.
            button.top = tops.take(column - columns.begin());
        }
        m_buttons.append(button);
    }

    // Counts the pages read, so pages skipped because their button already existed are included.
    if (board == Board::Full)
        c.label(u"w_Tempo"_s).setCaption(u"Páginas: "_s + QString::number(pages.size()));
    // A click on a button locates its page in this dataset, so it has to be open once the board is
    // shown.
    if (!m_dados.Paginas.isActive())
        m_dados.Paginas.open();
    emit buttonsChanged();
}

void PageBoard::BotaoBuscaPaginaClick(const QString &nome)
{
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [&](const PageButton &b) { return b.name == nome; });
    if (found == m_buttons.end())
        return;
    // A copy, because the locate moves Paginas and whatever reacts to that may change m_buttons; a
    // reference into the list could then no longer be used.
    const PageButton button = *found;
    m_dados.Paginas.locate(u"INDICE"_s, button.tag);
    m_ultimoIndice = button.helpContext;
}

void PageBoard::DestacaAbaAtiva()
{
    const shell::TabSheet *active = m_window.controls().pageControl(u"PageControl6"_s).activeTab();
    // Sheets are compared by address, so calling this again on the same tab sends no signal.
    if (active == m_abaDestacada)
        return;
    m_abaDestacada = active;
    emit highlightChanged();
}

void PageBoard::Muda()
{
    auto &c = m_window.controls();
    DestacaAbaAtiva();
    // The sheet is read once, so all the tests below speak of the same tab. They are separate
    // tests rather than a chain because the button state further down must be set for every tab.
    const shell::TabSheet *active = c.pageControl(u"PageControl6"_s).activeTab();
    const auto is = [&](const QString &name) { return active == &c.tabSheet(name); };

    if (is(u"TabFuncoes"_s))
        m_dados.Funcoes.open();
    if (is(u"TabCampos"_s)) {
        mostraColunasDaPagina(columnTextOrEmpty(m_dados.Paginas, u"TIPO"_s));
        m_dados.Tabelas.open();
        m_dados.Tabelas.first();
        // The builder is looked up at each call and may be absent; the tab then opens without its
        // fields being built.
        if (auto *builder = m_window.findChild<FieldBuilder *>())
            builder->MontaCampos(true);
        auto &properties = c.pageControl(u"PageControl2"_s);
        properties.setActiveTab(*properties.tabs().first());
        MudaBotao(m_window);
    }
    if (is(u"TabVerso"_s)) {
        if (auto *layout = m_window.findChild<VisualLayout *>())
            layout->MontaTelaVisual();
    }
    // Set on each run, so the command is switched off again when another tab becomes active.
    c.button(u"GerarPaginaWeb1"_s).setEnabled(is(u"TabGeraFuncoes"_s));
    if (is(u"TabMenu"_s))
        sincronizaMenu();
}

void PageBoard::mostraColunasDaPagina(const QString &tipoPagina)
{
    // The reset comes first, since the page type shown before may have hidden columns that this
    // one needs. The rule's own columns are applied on top of it.
    showAllButLast(m_colunasCampos);
    showAllButLast(m_colunasTabelas);
    const ColumnRule &rule = ruleFor(tipoPagina);
    setVisible(m_colunasTabelas, rule.tabelasMostradas, true, false);
    setVisible(m_colunasTabelas, rule.tabelasEscondidas, false, false);
    // Here the marker is spared: a chart page loses the "Tipo" pick list but keeps the "X" column.
    setVisible(m_colunasCampos, rule.camposEscondidos, false, true);
    emit columnsChanged();
}

void PageBoard::mostraColunaCampos(const QString &campo, bool visivel)
{
    // The marker is not spared here, so "TIPO" switches both of its columns.
    setVisible(m_colunasCampos, {campo}, visivel, false);
    emit columnsChanged();
}

// The new item belongs to the current row of Paginas, so the caller must stand on the right page.
// It always starts active and in the first column, HORIZONTAL 0.
void PageBoard::acrescentaItemDeMenu(const QString &descricao, const QString &http, const QVariant &vertical,
                                     const QVariant &item)
{
    db::Dataset &menu = m_dados.Menu;
    menu.append();
    // Held in a variable so that it lasts through the field writes and the post; as a temporary it
    // would be gone before the first of them.
    auto cancel = cancelaSeNaoGravada(menu);
    // A null item leaves the field untouched. sincronizaMenu passes the page's title, by which its
    // next run recognises the page.
    if (!item.isNull())
        menu.fieldByName(u"ITEM"_s).setValue(item);
    menu.fieldByName(u"DESCRICAO"_s).setValue(descricao);
    menu.fieldByName(u"HTTP"_s).setValue(http);
    menu.fieldByName(u"HORIZONTAL"_s).setValue(0);
    menu.fieldByName(u"VERTICAL"_s).setValue(vertical);
    menu.fieldByName(u"ATIVO"_s).setValue(voc::Sim);
    menu.fieldByName(u"PAGINA"_s).setValue(valorAtual(m_dados.Paginas, u"INDICE"_s));
    menu.post();
}

void PageBoard::sincronizaMenu()
{
    db::Dataset &menu = m_dados.Menu;
    db::Dataset &paginas = m_dados.Paginas;
    const QVariant projeto = valorAtual(m_dados.Projeto, u"PROJETO"_s);

    // The comparison needs the menu of the project; the filter is narrowed to the current system
    // again at the end.
    filters::refilter(menu, 2, filters::menuOfProject(false));
    // An empty menu first gets one main entry, which points to the current page unless that is a
    // record sheet.
    if (menu.isEmpty() && columnTextOrEmpty(paginas, u"TIPO"_s) != voc::TipoPaginaFichaBD) {
        acrescentaItemDeMenu(u"Menu Princial"_s,
                             phpLink(columnTextOrEmpty(paginas, u"CAMINHO"_s), columnTextOrEmpty(paginas, u"TABELAPADRAO"_s),
                                     columnTextOrEmpty(paginas, u"NOMEARQUIVO"_s)),
                             0, {});
    }

    if (paginas.isActive()) {
        const QString linguagemProjeto = columnTextOrEmpty(m_dados.Projeto, u"TIPO"_s);
        // The loop walks the shared Paginas dataset, so the user's current page is noted here and
        // restored afterwards.
        const db::Bookmark current = paginas.bookmark();
        for (paginas.first(); !paginas.eof(); paginas.next()) {
            const QString titulo = columnTextOrEmpty(paginas, u"TITULO"_s).trimmed();
            // The cheap test comes first: a page whose title is already an ITEM needs neither the
            // query nor the reopening below.
            if (menu.locate(u"ITEM"_s, titulo))
                continue;
            // Asked again for each page, so that an item added for an earlier page can raise the
            // maximum. With a largest VERTICAL of 4 the new item gets 5.
            db::Dataset largest(m_dados.BancoProjeto, &m_dados.TransBancoProjeto);
            largest.selectSql().setLines({u"SELECT MAX(VERTICAL) AS MAIOR FROM MENU"_s,
                                          u"WHERE PROJETO="_s + filters::keyDigits(projeto)
                                              + u" AND ATIVO='S' AND HORIZONTAL=0"_s});
            largest.open();
            const int maior = largest.fieldByName(u"MAIOR"_s).asInteger();
            // Reopening fetches the rows afresh before the search by page below.
            menu.close();
            menu.open();
            const QString tipo = columnTextOrEmpty(paginas, u"TIPO"_s);
            // The second test goes by the page's key and catches an item whose ITEM differs from
            // the title, so a renamed page gets no second entry. Record sheets get none at all.
            if (menu.locate(u"PAGINA"_s, valorAtual(paginas, u"INDICE"_s)) || tipo == voc::TipoPaginaFichaBD)
                continue;
            QString linguagem = columnTextOrEmpty(paginas, u"LINGUAGEM"_s).trimmed();
            // A page without a language of its own takes the project's, and its link follows from
            // that.
            if (linguagem.isEmpty())
                linguagem = linguagemProjeto;
            acrescentaItemDeMenu(titulo,
                                 linkDaPagina(linguagem, tipo, columnTextOrEmpty(paginas, u"CAMINHO"_s),
                                              columnTextOrEmpty(paginas, u"TABELAPADRAO"_s), columnTextOrEmpty(paginas, u"NOMEARQUIVO"_s)),
                                 maior + 1, titulo);
        }
        // The position is restored only if the bookmark still points to a row.
        if (paginas.bookmarkValid(current))
            paginas.gotoBookmark(current);
    }

    filters::refilter(menu, 2, filters::menuOfSystemInProject(valorAtual(m_dados.Sistema, u"INDICE"_s)));
}

void PageBoard::CriarNovaPgina1Click()
{
    auto &c = m_window.controls();
    installProjectCommands(m_window).CriarNovaPgina1Click();
    // A row the command left in editing is dropped, not saved, before the work area is shown.
    if (m_dados.Paginas.isEditing())
        m_dados.Paginas.cancel();
    c.pageControl(u"PageControl1"_s).setActiveTab(c.tabSheet(u"TabAsp"_s));
}

void PageBoard::IncluirMenu1Click()
{
    auto &c = m_window.controls();
    db::Dataset &menu = m_dados.Menu;
    db::Dataset &paginas = m_dados.Paginas;
    // Reopened so that the search by page and the record count below work on freshly read rows.
    menu.close();
    menu.open();
    if (menu.locate(u"PAGINA"_s, valorAtual(paginas, u"INDICE"_s))) {
        m_window.ui().showMessage(shell::MessageKind::Plain, u"Já existe item de menu para essa página"_s);
    } else if (columnTextOrEmpty(paginas, u"TIPO"_s) != voc::TipoPaginaFichaBD) {
        acrescentaItemDeMenu(columnTextOrEmpty(paginas, u"TITULO"_s),
                             phpLink(columnTextOrEmpty(paginas, u"CAMINHO"_s), columnTextOrEmpty(paginas, u"TABELAPADRAO"_s),
                                     columnTextOrEmpty(paginas, u"NOMEARQUIVO"_s)),
                             menu.recordCount() + 1, {});
    }
    c.pageControl(u"PageControl6"_s).setActiveTab(c.tabSheet(u"TabMenu"_s));
}

void PageBoard::PropriedadeseEventosdaTabela1Click()
{
    auto &c = m_window.controls();
    c.pageControl(u"PageControl6"_s).setActiveTab(c.tabSheet(u"TabCampos"_s));
    if (auto *builder = m_window.findChild<FieldBuilder *>())
        builder->MontaCampos(true);
}

void PageBoard::PopupMenuPaginaPopup()
{
    // Worked out each time the menu pops up, because the current page may have changed; a page
    // without a default table has no properties to open.
    m_window.controls()
        .button(u"PropriedadeseEventosdaTabela1"_s)
        .setEnabled(!columnTextOrEmpty(m_dados.Paginas, u"TABELAPADRAO"_s).isEmpty());
}

void PageBoard::ExcluirPagina1Click()
{
    db::Dataset &paginas = m_dados.Paginas;
    if (!m_window.ui().confirm(u"Deseja Realmente Excluir a Página?\r"_s + columnTextOrEmpty(paginas, u"TITULO"_s)))
        return;
    // Read before the delete, after which the current row is another one; the handler below still
    // needs this key for the child rows.
    const QVariant indice = valorAtual(paginas, u"INDICE"_s);
    // The button is found by its tag, so this works on any of the boards, whatever its buttons are
    // named.
    const auto before = std::remove_if(m_buttons.begin(), m_buttons.end(),
                                       [&](const PageButton &b) { return b.tag == indice.toInt(); });
    if (before != m_buttons.end()) {
        m_buttons.erase(before, m_buttons.end());
        emit buttonsChanged();
    }

    // The child rows go in the page's own delete, after the page lock let it through, so that the
    // commit that follows the delete makes all of it durable at once.
    bool childrenDeleted = false;
    // The dataset's own handler is kept and runs first inside the replacement. If it throws to
    // refuse the delete, no child row has been touched.
    const db::Dataset::Handler lockCheck = paginas.beforeDelete;
    paginas.beforeDelete = [&](db::Dataset &dataset) {
        if (lockCheck)
            lockCheck(dataset);
        db::DirectStatement statement(m_dados.BancoProjeto, &m_dados.TransBancoProjeto);
        for (const QString &table : pageChildTables()) {
            statement.setSql(u"DELETE FROM "_s + table + u" WHERE PAGINA = "_s + filters::keyDigits(indice));
            statement.execQuery();
        }
        statement.close();
        // Set after the last statement, so the catch below can tell a refusal by the lock from a
        // failure of the page's own delete.
        childrenDeleted = true;
    };
    // The replacement refers to local variables of this method, so it must not stay in the
    // dataset. The guard puts the old handler back on a normal return and on an exception alike.
    const auto restore = qScopeGuard([&] { paginas.beforeDelete = lockCheck; });
    try {
        paginas.remove();
    } catch (...) {
        // Brings the child rows back when the page itself could not be deleted. After a refusal by
        // the lock there is nothing to undo, and other work in the transaction is left alone.
        if (childrenDeleted && m_dados.TransBancoProjeto.inTransaction())
            m_dados.TransBancoProjeto.rollbackRetaining();
        // Passed on so that the caller learns the reason; the rebuild below is then skipped.
        throw;
    }
    // On a full board the remaining buttons still hold their names, so they keep their places and
    // only the page count is renewed.
    GeraPaginasVisuais();
}

void PageBoard::CheckBox2Click()
{
    filters::refilter(m_dados.Menu, 2, filters::menuOfProject(m_window.controls().checkBox(u"CheckBox2"_s).isChecked()));
}

void PageBoard::xPaginasDataChange()
{
    auto &c = m_window.controls();
    // The rows of "Executar SQL" belong to the page they were run on.
    if (auto *handlers = m_window.findChild<EditorHandlers *>(QString(), Qt::FindDirectChildrenOnly);
        handlers && handlers->ConsultaSQL.isActive())
        handlers->ConsultaSQL.close();
    // The two tabs exclude each other: a vertical menu page shows its own tab in place of the
    // fields tab, and any other type does the reverse.
    const bool menuVertical = columnTextOrEmpty(m_dados.Paginas, u"TIPO"_s) == voc::TipoPaginaMenuVertical;
    c.tabSheet(u"MenuVertical"_s).setVisible(menuVertical);
    c.tabSheet(u"TabCampos"_s).setVisible(!menuVertical);
}

} // namespace pelmora::designer
