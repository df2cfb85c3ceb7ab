/*
 * Serves the vertical menu tab. The items live in the shared dataset MenuVert, while the pages
 * they can link to come from this class's own query. Entering the tab opens both, the check box
 * narrows the items, the link button copies a page's file name into the current item, and the
 * generate button hands over to the page writer with the items' display kept still.
 */
#include "generation/commands/MenuVertical.h"

#include "designer/FirebirdAsp.h"
#include "generation/asp/MenuASP.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "shell/Controls.h"
#include "shell/UserInterface.h"

#include <QScopeGuard>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
namespace filters = repository::filters;

MenuVertical::MenuVertical(designer::FirebirdAsp &window)
    : QObject(&window)
    , Paginas(window.dados().BancoProjeto, &window.dados().TransBancoProjeto, u"Paginas"_s)
    , m_window(window)
{
    Paginas.selectSql().setLines({u"select TITULO, NOMEARQUIVO from PAGINAS"_s, u"where PROJETO = :PROJETO"_s,
                                  u"order by TITULO"_s});
    // No handler here sets PROJETO; the data source ties the query to the current row of xProjeto.
    Paginas.setDataSource(&window.dados().xProjeto);
    shell::ControlRegistry &c = window.controls();
    c.button(u"BitBtn10"_s).setOnClick([this](shell::Control &sender) { BitBtn10Click(sender); });
    c.control<shell::CheckBox>(u"CheckBox3"_s).setOnClick([this](shell::Control &) { CheckBox3Click(); });
    c.button(u"VinculoURL"_s).setOnClick([this](shell::Control &) { VinculoURLClick(); });
    c.button(u"BotaoGravarProjeto"_s).setOnClick([this](shell::Control &) { BotaoGravarProjetoClick(); });
}

void MenuVertical::BitBtn10Click(shell::Control &sender)
{
    shell::ControlRegistry &c = m_window.controls();
    db::Dataset &itens = m_window.dados().MenuVert;
    c.memo(u"MemoMenuVertical"_s).setVisible(true);
    sender.setEnabled(false);
    // 0 means that there is no row to go back to, as when the items are closed.
    const db::Bookmark atual = itens.isActive() ? itens.bookmark() : 0;
    itens.disableControls();
    // Runs when the method ends, thus after the message of a failed save, so the button stays
    // disabled while that message is shown. The bookmark is tested again because the writer may
    // have closed or reopened the items.
    const auto volta = qScopeGuard([&] {
        itens.enableControls();
        if (atual != 0 && itens.isActive() && itens.bookmarkValid(atual))
            itens.gotoBookmark(atual);
        sender.setEnabled(true);
    });
    GenerationContext context(m_window.dados(), c.memo(u"Memoasp"_s), m_window.ui(), m_window.folders().executable);
    context.janela = &c;
    try {
        asp::GeraTelaMenuVertical(context);
    } catch (const GenerationError &) {
        context.mensagem(u"Erro na Tentativa de Escrita dos fontes"_s);
    }
}

void MenuVertical::MenuVerticalEnter()
{
    // A dataset that is already open is left alone, which keeps its current row.
    for (db::Dataset *dataset : {&m_window.dados().MenuVert, &Paginas}) {
        if (!dataset->isActive())
            dataset->open();
    }
}

void MenuVertical::CheckBox3Click()
{
    const bool somenteAtivos = m_window.controls().control<shell::CheckBox>(u"CheckBox3"_s).isChecked();
    // The 2 is the line of the items' select that takes the filter.
    filters::refilter(m_window.dados().MenuVert, 2, filters::verticalMenuItems(somenteAtivos));
}

void MenuVertical::VinculoURLClick()
{
    db::Dataset &itens = m_window.dados().MenuVert;
    if (!itens.isActive() || itens.isEmpty() || !Paginas.isActive() || Paginas.isEmpty())
        return;
    // An item already being edited keeps its pending changes, which are posted together with the
    // link. A page file name of clientes puts clientes.asp in HTTP.
    if (!itens.isEditing())
        itens.edit();
    itens.fieldByName(u"HTTP"_s).setAsString(texto(Paginas, u"NOMEARQUIVO"_s) + u".asp"_s);
    itens.post();
}

void MenuVertical::BotaoGravarProjetoClick()
{
    db::Dataset &projeto = m_window.dados().Projeto;
    if (projeto.isEditing())
        projeto.post();
}

MenuVertical &installMenuVertical(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<MenuVertical *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    return *new MenuVertical(window);
}

} // namespace pelmora::generation::commands
