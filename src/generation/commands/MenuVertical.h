#pragma once

#include "db/Dataset.h"

#include <QObject>

namespace pelmora::designer {
class FirebirdAsp;
}
namespace pelmora::shell {
class Control;
}

namespace pelmora::generation::commands {

// The tab "Menu Vertical" of a page of that type: the page's vertical menu items (MenuVert), the
// project's pages below them, and the vertical menu page they make ("Gerar Tela de Menu Vertical",
// BitBtn10); and the "Gravar" of the tab "Menu do Sistema" (BotaoGravarProjeto).
class MenuVertical : public QObject
{
    Q_OBJECT

public:
    explicit MenuVertical(designer::FirebirdAsp &window);

    // The project's pages, TITULO and NOMEARQUIVO by title: the grid below the items, whose current
    // page "Vincular Item de menu a Página Abaixo" links.
    db::Dataset Paginas;

    // Writes the page pair through MemoMenuVertical, which it shows. While it runs the sender is
    // disabled and the items keep their display; however it ends, both come back with the item
    // that was current. A failed save says "Erro na Tentativa de Escrita dos fontes".
    void BitBtn10Click(shell::Control &sender);
    // Entering the tab opens the items and the pages.
    void MenuVerticalEnter();
    // "Visualizar Somente itens Ativos do Menu": the items reopened, only the active ones when ticked.
    void CheckBox3Click();
    // Links the current item to the chosen page (its NOMEARQUIVO and ".asp") and posts it; without
    // an item or a page nothing changes.
    void VinculoURLClick();
    // Posts the project row while it is being edited or inserted.
    void BotaoGravarProjetoClick();

private:
    designer::FirebirdAsp &m_window;
};

// Attaches the tab's commands to their members and returns them; the window owns them. A second
// call returns the commands already installed.
MenuVertical &installMenuVertical(designer::FirebirdAsp &window);

} // namespace pelmora::generation::commands
