/*
 * Runs the form that adds a page to the open project, either from typed values or as a copy of an
 * existing page with its tables and fields. Three private queries, chained from project to page to
 * table to field, read the source of a copy, while new rows go through the shared datasets of
 * Dados. Criar picks the route by the active tab; both routes post the page first, because table
 * rows need its key, make it current, and then add any tables. FormActivate fills the lists, whose
 * positions the change handlers turn back into record numbers.
 */
#include "designer/PageWizard.h"

#include "designer/ConverteUTF8.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "shell/UserAction.h"

#include <QScopeGuard>

#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

// Splits on a comma followed by one space, so a list broken over several string literals must keep
// that space at each break, or two names become one.
QStringList columns(const char *list)
{
    return QString::fromLatin1(list).split(u", "_s);
}

// What a copied page takes from the page it copies.
const QStringList &pageColumns()
{
    static const QStringList names =
        columns("PROJETO, PAGINACAO, TIPO, TABELAPADRAO, LARGURATAB, COLUNAS, ZEBRA, HTML, PANODEFUNDO, LINGUAGEM, "
                "SEGURANCA, LINHASUPERIOR, CONTROLEACESSO, STRINGSQL, CABECALHO, CAMINHO, TIPOGRAFICO");
    return names;
}

// What a copied table takes from the table it copies: every column but its key, its page and the
// audit stamps, which the new row gets from its own insert.
QStringList tableColumns(const db::Dataset &source, const db::Dataset &target)
{
    // PROJETO and PAGINA must stay in this list: copiaTabela sets them before it copies, and
    // copying them would tie the new table to the old page again.
    static const QStringList notCopied = columns("INDICE, PROJETO, PAGINA, USER1, USER2, DATAUSER1, DATAUSER2, IP1, "
                                                 "IP2, VERSAO1, VERSAO2");
    QStringList names;
    for (const QString &name : source.fieldNames()) {
        const db::Field *field = target.findField(name);
        if (field && !field->isCalculated() && !notCopied.contains(name))
            names.append(name);
    }
    return names;
}

// The columns of a field row that a copy takes: all but the keys that tie it to its page and
// table, its layout on the visual tab (TABULACAO, POSICAOLEFT, POSICAOWIDTH) and the audit stamps,
// which the new row gets from its own insert.
const QStringList &fieldColumns()
{
    // Serves both as the SELECT list of m_campos and as the list copied into Campos, so a name
    // added here must exist in the CAMPOS table and in that dataset.
    static const QStringList names = columns(
        "CAMPO, TITULO, MARCADO, MARCADO1, TAMANHO, NUMERO, OBRIGATORIO, MASCARAS, COMPRIMENTO, TABELAORIGEM, "
        "MOSTRARCAMPO, CAMPOCHAVE, CHECKBOX, VALORCHECADO, VALORNAOCHECADO, VALORPOPUP, DROPDOWNCOUNT, TIPOCAMPO, "
        "LEITURASOMENTE, ONFOCUS, ONBLUR, ONSELECT, ONCHANGE, ONLOAD, ONUNLOAD, ONCLICK, ONMOUSEOVER, ONMOUSEOUT, "
        "PESQUISA, FONT, FONTSIZE, FONTNEGRITO, FONTITALICO, FONTCOLOR, COLOR, NIVELGRUPO, ALINHAMENTO, TOTALIZA, "
        "QUANTDECIMAL, LINHA, CHAVEPRIMARIA, ORIGEM, FUNCAO, TOPO, ESQUERDA, HTML, COMPRIMENTOEDIT, WRAP, LIGACAO, "
        "VALORPADRAO, ALINHAMENTO1, ONKEYUP, ONKEYDOWN, ONKEYPRESS, ONDBLCLICK, ONMOUSEDOWN, ONMOUSEUP, "
        "ONMOUSEMOVE, DISPLAYFORMAT, VISIVEL, VISIVEL1, INPUT, MOSTRALABEL, ONINPUT, COMPRIMENTOFILTRO, AJAX, TIPO, "
        "GRUPO");
    return names;
}

// The page types whose page works on a table of the source database.
bool usaTabela(const QString &tipo)
{
    static const QStringList tipos = {voc::TipoPaginaBancoDeDados, voc::TipoPaginaFichaBD, voc::TipoPaginaGrafico,
                                      voc::TipoPaginaRelatorio,    voc::TipoPaginaLogin,   voc::TipoPaginaFicha,
                                      voc::TipoPaginaFichaForms};
    return tipos.contains(tipo);
}

void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

void copy(db::Dataset &target, const db::Dataset &source, const QStringList &names)
{
    for (const QString &name : names)
        set(target, name, source.fieldByName(name).value());
}

// The items of a list: a column of every row of a dataset, without moving it.
QStringList columnValues(db::Dataset &dataset, const QString &column)
{
    QStringList values;
    const db::Field *field = dataset.isActive() ? dataset.findField(column) : nullptr;
    if (!field)
        return values;
    for (int row = 0; row < dataset.visibleRowCount(); ++row)
        values.append(dataset.valueAt(row, field->index()).toString());
    return values;
}

// Keeps item positions equal to visible rows, which lets the change handlers turn an index into a
// record number. A closed dataset leaves the list empty with nothing selected (-1).
void showList(shell::ComboBox &list, db::Dataset &dataset, const QString &column)
{
    list.setItems(columnValues(dataset, column));
    list.setItemIndex(dataset.isActive() ? dataset.currentVisibleRow() : -1);
}

} // namespace

PaginaNova::PaginaNova(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_dados(window.dados())
    , m_paginas(m_dados.BancoProjeto, &m_dados.TransBancoProjeto, u"PaginasNova"_s)
    , m_tabelas(m_dados.BancoProjeto, &m_dados.TransBancoProjeto, u"TabelasNova"_s)
    , m_campos(m_dados.BancoProjeto, &m_dados.TransBancoProjeto, u"CamposNova"_s)
{
    setObjectName(FormName);
    // The project's current row supplies :PROJETO through xProjeto; a page row supplies :PROJETO
    // and :INDICE to the tables, and a table row supplies :INDICE to the fields.
    m_paginas.selectSql().setLines({u"select * from PAGINAS"_s, u"WHERE PROJETO = :PROJETO"_s, u"ORDER BY TITULO"_s, u"ASC"_s});
    m_paginas.setDataSource(&m_dados.xProjeto);
    m_tabelas.selectSql().setLines({u"select * from TABELAS"_s, u"WHERE PROJETO = :PROJETO AND PAGINA = :INDICE"_s,
                                    u"ORDER BY TIPO DESC, NOME"_s, u"ASC"_s});
    m_tabelas.setDataSource(&m_xPaginas);
    m_campos.selectSql().setLines({u"SELECT "_s + fieldColumns().join(u", "_s) + u" FROM CAMPOS"_s,
                                   u"WHERE TABELA = :INDICE"_s, u"ORDER BY LINHA, NUMERO"_s});
    m_campos.setDataSource(&m_xTabelas);

    auto &c = m_controls;
    auto &pages = c.add<shell::PageControl>(u"PageControl1"_s);
    for (const auto &[name, caption] : {std::pair {u"TabNovaPagina"_s, u"Nova Página"_s},
                                        std::pair {u"TabCopiarPagina"_s, u"Copiar Página de"_s},
                                        std::pair {u"TabConsultaSQL"_s, u"Consulta SQL"_s}}) {
        auto &tab = c.add<shell::TabSheet>(name);
        tab.setCaption(caption);
        pages.addTab(tab);
    }
    pages.setActiveTab(c.tabSheet(u"TabNovaPagina"_s));

    for (const auto &[name, preset] : {std::pair {u"w_Descricao"_s, u"Minha Página"_s}, std::pair {u"w_Pagina"_s, u"20"_s},
                                       std::pair {u"w_Arquivo"_s, u"Pagina1"_s}, std::pair {u"w_Largura"_s, u"780"_s},
                                       std::pair {u"w_Colunas"_s, u"1"_s}, std::pair {u"w_html"_s, QString()},
                                       std::pair {u"w_Arquivo1"_s, u"Pagina1"_s},
                                       std::pair {u"w_Descricao1"_s, u"Minha Página"_s}})
        c.add<shell::Edit>(name).setText(preset);
    // Hidden, yet criaPagina still reads both, so their texts are what a new page stores as
    // PAGINACAO and LARGURATAB.
    c.edit(u"w_Pagina"_s).setVisible(false);
    c.edit(u"w_Largura"_s).setVisible(false);

    auto &tipo = c.add<shell::ComboBox>(u"w_TipoPagina"_s);
    tipo.setItems(voc::tiposPaginaAssistente());
    tipo.setText(voc::TipoPaginaPadrao);
    c.add<shell::ComboBox>(u"w_TabelaPadrao"_s);
    for (const QString &name : {u"w_Zebra"_s, u"w_Senha"_s, u"w_LinhaSuperior"_s}) {
        auto &choice = c.add<shell::ComboBox>(name);
        choice.setItems(voc::simNao());
        choice.setText(voc::Nao);
    }
    c.comboBox(u"w_Zebra"_s).setVisible(false);
    c.comboBox(u"w_LinhaSuperior"_s).setVisible(false);
    c.add<shell::ComboBox>(u"w_Sistema"_s);
    c.add<shell::ComboBox>(u"w_CopiarDe"_s);
    c.add<shell::Memo>(u"w_ConsultaSQL"_s);
    auto &criar = c.add<shell::Button>(u"Criar"_s);
    criar.setCaption(u"Criar"_s);
    criar.setOnClick([this](shell::Control &) { Criar(); });

    // Brings the enabled and visible states in line with the preset page type. It reads controls
    // added above, so it has to come after them.
    w_TipoPaginaChange();
}

PaginaNova::~PaginaNova() = default;

void PaginaNova::FormActivate()
{
    auto &window = m_window.controls();
    // The tables of the project's database, when it opens: never those another project left in the
    // grid, nor its empty rows.
    bool connected = false;
    // connected is set only after press() returns, so an attempt that throws leaves it false, the
    // loop below reads nothing and the table list ends up empty.
    shell::runUserAction(m_window.ui(), [&window, &connected] {
        window.button(u"AbrirTabelaOrigem"_s).press();
        connected = true;
    });
    const shell::StringGrid &grid = window.stringGrid(u"w_Tabelas"_s);
    QStringList tables;
    for (int row = 0; connected && row < grid.rowCount(); ++row) {
        if (!grid.cell(0, row).isEmpty())
            tables.append(grid.cell(0, row));
    }
    m_controls.comboBox(u"w_TabelaPadrao"_s).setItems(tables);

    const QVariant largura = valorAtual(m_dados.Projeto, u"LARGURA"_s);
    if (!largura.isNull())
        m_controls.edit(u"w_Largura"_s).setText(largura.toString());
    window.pageControl(u"PageControl1"_s).setActiveTab(window.tabSheet(u"TabAsp"_s));

    // A page made without touching this list belongs to the system already current in Dados.
    showList(m_controls.comboBox(u"w_Sistema"_s), m_dados.Sistema, u"DESCRICAO"_s);
    listaPaginasDoProjeto();
}

// The visibility set here for w_html also decides what is saved: criaPagina writes HTML only while
// that box is visible, which is for a login page.
void PaginaNova::w_TipoPaginaChange()
{
    auto &c = m_controls;
    const QString tipo = c.comboBox(u"w_TipoPagina"_s).text();
    c.comboBox(u"w_TabelaPadrao"_s).setEnabled(usaTabela(tipo));
    c.edit(u"w_Colunas"_s).setVisible(tipo == voc::TipoPaginaRelatorio);
    c.edit(u"w_html"_s).setVisible(tipo == voc::TipoPaginaLogin);
}

// Gives a login page its defaults, but only while w_html is empty; text already typed there, and
// the w_Senha chosen with it, stay as they are.
void PaginaNova::w_TipoPaginaExit()
{
    auto &c = m_controls;
    if (c.comboBox(u"w_TipoPagina"_s).text() != voc::TipoPaginaLogin || !c.edit(u"w_html"_s).text().isEmpty())
        return;
    c.edit(u"w_html"_s).setText(u"inicio.asp"_s);
    c.comboBox(u"w_Senha"_s).setText(voc::Nao);
}

void PaginaNova::w_TabelaPadraoExit()
{
    const QString texto = m_controls.comboBox(u"w_TabelaPadrao"_s).text().trimmed();
    if (texto.isEmpty())
        return;
    // The query below compares RDB$RELATION_NAME for equality, so the typed text is first turned
    // into the name the database holds. An empty result leaves the description alone.
    const QString tabela = repository::nomeTabelaNoBanco(m_dados.BancoOrigem, texto);
    if (tabela.isEmpty())
        return;
    db::Dataset query(m_dados.BancoOrigem, &m_dados.IBTransaction2);
    query.selectSql().setLines({u"SELECT RDB$DESCRIPTION AS DESCRICAO"_s, u"FROM RDB$RELATIONS"_s,
                                u"WHERE RDB$VIEW_BLR IS NULL AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG=0) "
                                "AND RDB$RELATION_NAME = :NOME"_s});
    query.param(u"NOME"_s).setValue(tabela);
    query.open();
    if (!query.isEmpty())
        m_controls.edit(u"w_Descricao"_s).setText(ConverteUTF8(query.fieldByName(u"DESCRICAO"_s).asString()));
}

void PaginaNova::w_SistemaChange()
{
    // List positions count from 0 and record numbers from 1, so item 0 is record 1. An index of
    // -1, nothing selected, moves nothing. The record reached here supplies the SISTEMA of the
    // next page.
    const int index = m_controls.comboBox(u"w_Sistema"_s).itemIndex();
    if (index >= 0 && m_dados.Sistema.isActive())
        m_dados.Sistema.setRecNo(index + 1);
}

void PaginaNova::w_CopiarDeChange()
{
    // Moves the private page query, whose current row is what copiaPagina copies; the Paginas of
    // Dados stays where it is.
    const int index = m_controls.comboBox(u"w_CopiarDe"_s).itemIndex();
    if (index >= 0 && m_paginas.isActive())
        m_paginas.setRecNo(index + 1);
}

void PaginaNova::PageControl1Change()
{
    listaPaginasDoProjeto();
}

// Reopened at every showing, so that the pages made since are there to copy.
void PaginaNova::listaPaginasDoProjeto()
{
    // Closing first makes the open run the query again for the current project; the selection then
    // follows the row the fresh result stands on.
    m_paginas.close();
    m_paginas.open();
    showList(m_controls.comboBox(u"w_CopiarDe"_s), m_paginas, u"TITULO"_s);
}

void PaginaNova::Criar()
{
    // Only the copy tab leads to a copy. The "Consulta SQL" tab belongs to the making of a new
    // page, where its text becomes the first table's STRINGSQL.
    const shell::TabSheet *active = m_controls.pageControl(u"PageControl1"_s).activeTab();
    if (active == &m_controls.tabSheet(u"TabCopiarPagina"_s))
        copiaPagina();
    else
        criaPagina();
    // Reached only when neither route threw, so a refused or failed entry leaves the form
    // unfinished with its typed texts still in place.
    emit finished(shell::ModalResult::Ok);
}

// The numbers and the name of the first table are checked before anything is posted.
void PaginaNova::criaPagina()
{
    auto &c = m_controls;
    const int paginacao = textoParaInteiro(c.edit(u"w_Pagina"_s).text());
    const int largura = textoParaInteiro(c.edit(u"w_Largura"_s).text());
    const int colunas = textoParaInteiro(c.edit(u"w_Colunas"_s).text());
    const QString tipo = c.comboBox(u"w_TipoPagina"_s).text();
    const QString tabela = c.comboBox(u"w_TabelaPadrao"_s).text();
    shell::Memo &consulta = c.memo(u"w_ConsultaSQL"_s);
    const bool temConsulta = !consulta.text().trimmed().isEmpty();
    // The query's table row takes its NOME from w_TabelaPadrao, so a query with no name there
    // would create a nameless table.
    if (temConsulta && tabela.trimmed().isEmpty())
        throw std::invalid_argument(
            "Informe o \"Nome da Tabela Padrão\": ele é o nome da tabela da \"Consulta SQL\"");
    const QString descricao = c.edit(u"w_Descricao"_s).text();
    if (descricao.trimmed().isEmpty())
        throw std::invalid_argument("Informe a \"Descrição da Página\": ela é o título da página");

    db::Dataset &paginas = m_dados.Paginas;
    if (!paginas.isActive())
        paginas.open();
    paginas.append();
    // The guard has to live in a named variable until the function ends; as a temporary it would
    // be gone at once, before the row is filled and posted.
    const auto cancelPage = cancelaSeNaoGravada(paginas);
    set(paginas, u"PROJETO"_s, valorAtual(m_dados.Projeto, u"PROJETO"_s));
    set(paginas, u"PAGINACAO"_s, paginacao);
    set(paginas, u"TITULO"_s, descricao);
    set(paginas, u"CONTROLEACESSO"_s, descricao);
    set(paginas, u"NOMEARQUIVO"_s, c.edit(u"w_Arquivo"_s).text());
    set(paginas, u"TIPO"_s, voc::tipoPaginaGravado(tipo));
    set(paginas, u"TABELAPADRAO"_s, tabela);
    set(paginas, u"SISTEMA"_s, valorAtual(m_dados.Sistema, u"INDICE"_s));
    set(paginas, u"LARGURATAB"_s, largura);
    set(paginas, u"COLUNAS"_s, colunas);
    set(paginas, u"ZEBRA"_s, c.comboBox(u"w_Zebra"_s).text());
    set(paginas, u"SEGURANCA"_s, c.comboBox(u"w_Senha"_s).text());
    set(paginas, u"LINHASUPERIOR"_s, c.comboBox(u"w_LinhaSuperior"_s).text());
    set(paginas, u"CAMINHO"_s, tipo == voc::TipoPaginaRelatorio ? u"relatorios"_s : u"cadastros"_s);
    if (c.edit(u"w_html"_s).isVisible())
        set(paginas, u"HTML"_s, c.edit(u"w_html"_s).text());
    const QVariant pagina = gravaNovaLinha(paginas);
    // Comes before a table is appended, because it closes and reopens Tabelas for the new page.
    posicionaNaPagina(pagina);

    if (temConsulta) {
        db::Dataset &tabelas = m_dados.Tabelas;
        tabelas.append();
        const auto cancelTable = cancelaSeNaoGravada(tabelas);
        set(tabelas, u"PROJETO"_s, valorAtual(paginas, u"PROJETO"_s));
        set(tabelas, u"PAGINA"_s, pagina);
        // The table the page works on names its first table.
        set(tabelas, u"NOME"_s, tabela.trimmed());
        set(tabelas, u"STRINGSQL"_s, consulta.text());
        set(tabelas, u"TIPO"_s, voc::TabelaMaster);
        set(tabelas, u"MDTI"_s, voc::Nao);
        set(tabelas, u"EDITAVEL"_s, voc::Nao);
        set(tabelas, u"BOTAOEDICAO"_s, voc::Nao);
        tabelas.post();
        // restauraPadroes does not touch this memo; left filled, it would give the next page the
        // same query.
        consulta.clear();
    }
    restauraPadroes();
}

void PaginaNova::copiaPagina()
{
    auto &c = m_controls;
    if (!m_paginas.isActive() || m_paginas.isEmpty())
        throw std::invalid_argument("Escolha em \"Copiar de \" a página a copiar");
    db::Dataset &paginas = m_dados.Paginas;
    // Tabelas is not opened here because posicionaNaPagina reopens it with the new page's
    // parameters.
    for (db::Dataset *dataset : {&paginas, &m_dados.Campos}) {
        if (!dataset->isActive())
            dataset->open();
    }
    paginas.append();
    const auto cancelPage = cancelaSeNaoGravada(paginas);
    // The source is a separate dataset, so appending to Paginas and moving it later does not
    // disturb the page being copied.
    copy(paginas, m_paginas, pageColumns());
    set(paginas, u"SISTEMA"_s, valorAtual(m_dados.Sistema, u"INDICE"_s));
    set(paginas, u"TITULO"_s, c.edit(u"w_Descricao1"_s).text());
    set(paginas, u"NOMEARQUIVO"_s, c.edit(u"w_Arquivo1"_s).text());
    const QVariant pagina = gravaNovaLinha(paginas);
    posicionaNaPagina(pagina);

    // Closes both queries on a normal return and on an exception alike, so the next copy opens
    // m_campos afresh.
    const auto closeQueries = qScopeGuard([this] {
        m_campos.close();
        m_tabelas.close();
    });
    m_tabelas.close();
    m_tabelas.open();
    m_campos.open();
    // m_campos is opened once and follows the table row through its data source. Copying a page
    // with two tables of 5 and 3 fields adds one page row, two table rows and 8 field rows.
    for (m_tabelas.first(); !m_tabelas.eof(); m_tabelas.next())
        copiaTabela(pagina);
    restauraPadroes();
}

// Copies the current table of the page being copied, and all its fields, onto the new page.
void PaginaNova::copiaTabela(const QVariant &pagina)
{
    db::Dataset &tabelas = m_dados.Tabelas;
    const QVariant projeto = valorAtual(m_dados.Paginas, u"PROJETO"_s);
    tabelas.append();
    const auto cancelTable = cancelaSeNaoGravada(tabelas);
    set(tabelas, u"PROJETO"_s, projeto);
    set(tabelas, u"PAGINA"_s, pagina);
    copy(tabelas, m_tabelas, tableColumns(m_tabelas, tabelas));
    // The new table's key has to exist before its fields, each of which stores it in TABELA.
    const QVariant tabela = gravaNovaLinha(tabelas);

    db::Dataset &campos = m_dados.Campos;
    for (m_campos.first(); !m_campos.eof(); m_campos.next()) {
        campos.append();
        const auto cancelField = cancelaSeNaoGravada(campos);
        set(campos, u"PROJETO"_s, projeto);
        set(campos, u"PAGINA"_s, pagina);
        set(campos, u"TABELA"_s, tabela);
        copy(campos, m_campos, fieldColumns());
        campos.post();
    }
}

// Makes the new page the current one, so that the rules that read the current page (its lock
// among them) see the new page, and the table grid shows its tables. A page list filtered by a
// search may not show it: the list then shows the pages of the current system.
void PaginaNova::posicionaNaPagina(const QVariant &pagina)
{
    db::Dataset &paginas = m_dados.Paginas;
    // The fallback filter uses the current project and system, the same system the new row was
    // given, so that the second locate can find it.
    if (!paginas.locate(u"INDICE"_s, pagina)) {
        filters::refilter(paginas, 1,
                          filters::pagesOfSystem(valorAtual(m_dados.Projeto, u"PROJETO"_s),
                                                 valorAtual(m_dados.Sistema, u"INDICE"_s)));
        paginas.locate(u"INDICE"_s, pagina);
    }
    db::Dataset &tabelas = m_dados.Tabelas;
    // Parameters go by position: 0 is the project and 1 the page. They are set while the dataset
    // is closed, so the open that follows reads the new page's tables.
    tabelas.close();
    tabelas.params().at(0).setValue(valorAtual(paginas, u"PROJETO"_s));
    tabelas.params().at(1).setValue(pagina);
    tabelas.open();
}

// Empties the title and the file name instead of bringing back the constructor's presets, so the
// next new page needs a description of its own. The combo boxes, w_Descricao1 and w_Arquivo1 keep
// their contents.
void PaginaNova::restauraPadroes()
{
    auto &c = m_controls;
    c.edit(u"w_Pagina"_s).setText(u"20"_s);
    c.edit(u"w_Descricao"_s).setText(QString());
    c.edit(u"w_Arquivo"_s).setText(QString());
    c.edit(u"w_Colunas"_s).setText(u"1"_s);
    c.edit(u"w_Largura"_s).setText(u"780"_s);
}

} // namespace pelmora::designer
