/*
 * Fills the access menu from the page list in one pass. For each page a query with parameters
 * first asks whether the system already has an entry with that file name, and only a miss leads to
 * an append and a post on MenuOrigem. The query and MenuOrigem are closed by a scope guard on each
 * way out, errors included.
 */
#include "generation/commands/MenuAcesso.h"

#include "shell/SilentStop.h"
#include "shell/UserInterface.h"
#include "db/Error.h"
#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"

#include <QScopeGuard>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;

namespace {

const QString ItemAtivo = u"S"_s;

} // namespace

MenuAcesso::MenuAcesso(designer::FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    window.controls().button(u"SpeedButton45"_s).setOnClick([this](shell::Control &sender) {
        SpeedButton45Click(sender);
    });
}

void MenuAcesso::SpeedButton45Click(shell::Control &)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &paginas = dados.Paginas;
    db::Dataset &menu = dados.MenuOrigem;
    // Read once before the loop, since it goes both into the lookup and into each new row; toInt
    // makes a missing index 0.
    const int sistema = designer::valorAtual(dados.Sistema, u"INDICE"_s).toInt();

    db::Dataset existente(dados.BancoFirebird, &dados.IBTransaction1);
    existente.selectSql().setLines({u"SELECT ID FROM MENU WHERE SISTEMA=:SISTEMA AND ITEM=:NOMEARQUIVO"_s});
    const auto fecha = qScopeGuard([&menu, &existente] {
        existente.close();
        menu.close();
    });
    try {
        paginas.first();
        menu.open();
        for (; !paginas.eof(); paginas.next()) {
            const QString item = texto(paginas, u"NOMEARQUIVO"_s);
            // Closed first, so that the open below runs the query with this page's values instead
            // of staying on the previous page's answer.
            existente.close();
            existente.param(u"SISTEMA"_s).setValue(sistema);
            existente.param(u"NOMEARQUIVO"_s).setValue(item);
            existente.open();
            // The step to the next page stands in the loop header, so a skipped page still moves
            // the walk on.
            if (!existente.isEmpty())
                continue;
            menu.append();
            menu.fieldByName(u"SISTEMA"_s).setAsInteger(sistema);
            menu.fieldByName(u"ITEM"_s).setAsString(item);
            menu.fieldByName(u"DESCRICAO"_s).setAsString(texto(paginas, u"TITULO"_s));
            menu.fieldByName(u"ATIVO"_s).setAsString(ItemAtivo);
            menu.post();
        }
    } catch (const db::Error &error) {
        m_window.ui().showMessage(shell::MessageKind::Error,
                                  u"Não foi possível gravar o menu de acesso no banco de dados da aplicação:\r"_s
                                      + error.message());
        shell::silentStop();
    }
}

MenuAcesso &installMenuAcesso(designer::FirebirdAsp &window)
{
    if (auto *installed = window.findChild<MenuAcesso *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    // The window is the parent, so it deletes the object, and the search above finds it on the
    // next call.
    return *new MenuAcesso(window);
}

} // namespace pelmora::generation::commands
