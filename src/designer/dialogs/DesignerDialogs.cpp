/*
 * Builds the six dialogs as members of one QObject that is a child of the window. That parentage
 * lets a later call find the existing set, and it destroys the dialogs with the window.
 */
#include "designer/dialogs/DesignerDialogs.h"

#include "designer/FirebirdAsp.h"

namespace pelmora::designer {

DesignerDialogs::DesignerDialogs(FirebirdAsp &window)
    : QObject(&window)
    , consultaCC(window.dados())
    , editorMemoTab(window.dados())
    , editorMemoEventos(window.dados())
    , cadDominio(window.dados())
    , cadFuncoesPadroes(window.dados())
    , consultaFunc(window.dados())
{
}

DesignerDialogs &installDesignerDialogs(FirebirdAsp &window)
{
    if (auto *installed = window.findChild<DesignerDialogs *>(QString(), Qt::FindDirectChildrenOnly))
        return *installed;
    return *new DesignerDialogs(window);
}

} // namespace pelmora::designer
