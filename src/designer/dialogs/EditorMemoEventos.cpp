/*
 * Edits one event column of the current Campos row, named by the caption of "Panel2".
 * FormActivate() checks that name and snapshots the column, so the caption has to be set before it
 * runs. The buttons then write to the row, post it or roll it back to the snapshot. Taking a
 * function from the catalog also records that function among the page's functions when it is not
 * there yet.
 */
#include "designer/dialogs/EditorMemoEventos.h"

#include "repository/Dados.h"

#include <stdexcept>

namespace pelmora::designer {

using namespace Qt::StringLiterals;

const QStringList &EditorMemoEventos::colunasEvento()
{
    static const QStringList colunas = {
        u"ONFOCUS"_s,     u"ONBLUR"_s,     u"ONSELECT"_s,    u"ONCHANGE"_s,    u"ONLOAD"_s,     u"ONUNLOAD"_s,
        u"ONCLICK"_s,     u"ONMOUSEOVER"_s, u"ONMOUSEOUT"_s, u"ONMOUSEMOVE"_s, u"ONMOUSEUP"_s,  u"ONMOUSEDOWN"_s,
        u"ONDBLCLICK"_s,  u"ONKEYPRESS"_s, u"ONKEYDOWN"_s,   u"ONKEYUP"_s,     u"ONINPUT"_s,
    };
    return colunas;
}

EditorMemoEventos::EditorMemoEventos(repository::Dados &dados)
    : m_dados(dados)
    , m_funcaoDaPagina(dados.BancoProjeto, &dados.TransBancoProjeto, u"FuncaoDaPagina"_s)
{
    // Finds a function of one page by name; a single matching row is enough to show that the page
    // has it.
    m_funcaoDaPagina.selectSql().setLines({u"SELECT INDICE"_s, u"FROM FUNCOES"_s,
                                           u"WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA AND DESCRICAO = :NOME"_s});

    m_controls.add<shell::Panel>(u"Panel2"_s);
    auto &pages = m_controls.add<shell::PageControl>(u"PageControl1"_s);
    auto &funcao = m_controls.add<shell::TabSheet>(u"TabFuncao"_s);
    funcao.setCaption(u"Função"_s);
    auto &lista = m_controls.add<shell::TabSheet>(u"TabListaFuncoes"_s);
    lista.setCaption(u"Lista de Funções"_s);
    pages.addTab(funcao);
    pages.addTab(lista);
    pages.setActiveTab(funcao);

    // A button given no action, such as "Ajuda", gets no click handler.
    const auto button = [this](const QString &name, const QString &caption, std::function<void()> action = {}) {
        shell::Button &added = m_controls.add<shell::Button>(name);
        added.setCaption(caption);
        if (action)
            added.setOnClick([action = std::move(action)](shell::Control &) { action(); });
    };
    button(u"MudancaDeCor"_s, u"Mudanca de Cor"_s, [this] { mudancaDeCor(); });
    button(u"Adicionar"_s, u"Adicionar"_s, [this] { adicionar(); });
    button(u"Ok"_s, u"&Ok"_s, [this] {
        // Posting applies only to a row in edit; an unchanged row goes straight to the signal.
        if (m_dados.Campos.isEditing())
            m_dados.Campos.post();
        emit finished(shell::ModalResult::Ok);
    });
    button(u"Cancelar"_s, u"&Cancelar"_s, [this] {
        m_edit.rollBack();
        emit finished(shell::ModalResult::Cancel);
    });
    button(u"Ajuda"_s, u"&Ajuda"_s);
}

QString EditorMemoEventos::coluna() const
{
    return m_controls.panel(u"Panel2"_s).caption();
}

void EditorMemoEventos::FormActivate()
{
    const QString column = coluna();
    // Checked before anything is opened or remembered, so a wrong heading leaves the datasets and
    // the previous snapshot as they were.
    if (!colunasEvento().contains(column))
        throw std::invalid_argument("not an event column of a field row: " + column.toStdString());
    if (!m_dados.FuncoesPadroes.isActive())
        m_dados.FuncoesPadroes.open();
    m_edit.begin(m_dados.Campos, column);
    emit columnChanged(column);
}

void EditorMemoEventos::mudancaDeCor()
{
    const QString column = coluna();
    if (column == u"ONFOCUS"_s)
        setColumnValue(m_dados.Campos, column, u"mudacor(this,'yellow')"_s);
    else if (column == u"ONBLUR"_s)
        setColumnValue(m_dados.Campos, column, u"mudacor(this,'white')"_s);
    else if (!m_dados.Campos.isEditing())
        m_dados.Campos.edit();
}

// The call replaces the column's whole text and is posted at once, without waiting for "Ok". An
// empty or closed catalog changes nothing.
void EditorMemoEventos::adicionar()
{
    db::Dataset &catalogo = m_dados.FuncoesPadroes;
    if (!catalogo.isActive() || catalogo.isEmpty())
        return;
    setColumnValue(m_dados.Campos, coluna(), catalogo.fieldByName(u"CHAMADA"_s).value());
    m_dados.Campos.post();
    // The post ended the edit, so the snapshot is taken again. "Cancelar" from here on undoes only
    // what follows and keeps the added call.
    m_edit.begin(m_dados.Campos, coluna());
    shell::PageControl &pages = m_controls.pageControl(u"PageControl1"_s);
    pages.setActiveTab(m_controls.tabSheet(u"TabFuncao"_s));
    incluiFuncaoNaPagina();
}

void EditorMemoEventos::incluiFuncaoNaPagina()
{
    db::Dataset &catalogo = m_dados.FuncoesPadroes;
    db::Dataset &paginas = m_dados.Paginas;
    // Closed first so that the open below runs with the new parameter values.
    m_funcaoDaPagina.close();
    m_funcaoDaPagina.param(u"PROJETO"_s).setValue(paginas.fieldByName(u"PROJETO"_s).value());
    m_funcaoDaPagina.param(u"PAGINA"_s).setValue(paginas.fieldByName(u"INDICE"_s).value());
    m_funcaoDaPagina.param(u"NOME"_s).setValue(catalogo.fieldByName(u"NOME"_s).value());
    m_funcaoDaPagina.open();
    // Taken while the query is open, as the next line closes it.
    const bool incluida = !m_funcaoDaPagina.isEmpty();
    m_funcaoDaPagina.close();
    if (incluida)
        return;

    db::Dataset &funcoes = m_dados.Funcoes;
    if (!funcoes.isActive())
        funcoes.open();
    funcoes.append();
    // The catalog's NOME goes into DESCRICAO, the column the query above compares. Adding the same
    // function to the page again therefore finds this row and appends nothing.
    for (const auto &[destino, origem] : {std::pair {u"DESCRICAO"_s, u"NOME"_s}, std::pair {u"FUNCAO"_s, u"FUNCAO"_s},
                                          std::pair {u"LIB"_s, u"LIB"_s}, std::pair {u"ARQUIVO"_s, u"ARQUIVO"_s}})
        funcoes.fieldByName(destino).setValue(catalogo.fieldByName(origem).value());
    funcoes.post();
}

} // namespace pelmora::designer
