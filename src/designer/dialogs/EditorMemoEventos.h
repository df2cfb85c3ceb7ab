#pragma once

#include "db/Dataset.h"
#include "designer/dialogs/ColumnEdit.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QObject>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Editor de Eventos": one event script of the current field row, and the catalog of standard
// functions to take a call from. The opener names the event column in the caption of "Panel2".
//
// Members: the panel "Panel2"; the page control "PageControl1" with the pages "TabFuncao" and
// "TabListaFuncoes"; the buttons "MudancaDeCor", "Adicionar", "Ok", "Cancelar" and "Ajuda".
class EditorMemoEventos : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("EditorMemoEventos");
    inline static const QString Caption = QStringLiteral("Editor de Eventos");

    // The event columns of a field row, in the order the designer tests them.
    static const QStringList &colunasEvento();

    explicit EditorMemoEventos(repository::Dados &dados);

    shell::ControlRegistry &controls() { return m_controls; }

    // The event column being edited: the caption of "Panel2".
    QString coluna() const;

    // Every showing: opens the catalog and takes the column named by the heading, which must be an
    // event column (std::invalid_argument otherwise).
    void FormActivate();

signals:
    void columnChanged(const QString &column);
    void finished(pelmora::shell::ModalResult result);

private:
    void mudancaDeCor();
    void adicionar();
    // Adds the catalog's current function to the current page's functions unless the page already
    // includes one of that name.
    void incluiFuncaoNaPagina();

    repository::Dados &m_dados;
    shell::ControlRegistry m_controls;
    db::Dataset m_funcaoDaPagina;
    ColumnEdit m_edit;
};

} // namespace pelmora::designer
