#pragma once

#include "designer/dialogs/CadDominio.h"
#include "designer/dialogs/CadFuncoesPadroes.h"
#include "designer/dialogs/ConsultaCC.h"
#include "designer/dialogs/ConsultaFunc.h"
#include "designer/dialogs/EditorMemoEventos.h"
#include "designer/dialogs/EditorMemoTab.h"

#include <QObject>

namespace pelmora::designer {

class FirebirdAsp;

// The designer's small dialogs, kept for the run: the field designer and the main menu show them
// by their form names and read their results here.
class DesignerDialogs : public QObject
{
    Q_OBJECT

public:
    explicit DesignerDialogs(FirebirdAsp &window);

    ConsultaCC consultaCC;
    EditorMemoTab editorMemoTab;
    EditorMemoEventos editorMemoEventos;
    CadDominio cadDominio;
    CadFuncoesPadroes cadFuncoesPadroes;
    ConsultaFunc consultaFunc;
};

// The window's dialogs, made on the first call.
DesignerDialogs &installDesignerDialogs(FirebirdAsp &window);

} // namespace pelmora::designer
