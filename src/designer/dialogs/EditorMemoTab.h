#pragma once

#include "designer/dialogs/ColumnEdit.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QList>
#include <QObject>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Editor de Lista de String": the value list (VALORPOPUP) of the current field row, with three
// ready lists.
//
// Members: the buttons "Ok", "Cancelar" and "Ajuda".
class EditorMemoTab : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("EditorMemoTab");
    inline static const QString Caption = QStringLiteral("Editor de Lista de String");
    inline static const QString Coluna = QStringLiteral("VALORPOPUP");

    struct ListaPronta
    {
        QString item;
        QString valor;
    };
    // The pop-up menu's items and the value each writes, in the menu's order.
    static const QList<ListaPronta> &listasProntas();

    explicit EditorMemoTab(repository::Dados &dados);

    shell::ControlRegistry &controls() { return m_controls; }

    // Every showing: remembers the value list as it stands, for "Cancelar".
    void FormActivate();
    // A pop-up item, by its index in listasProntas().
    void usaListaPronta(int index);

signals:
    void finished(pelmora::shell::ModalResult result);

private:
    repository::Dados &m_dados;
    shell::ControlRegistry m_controls;
    ColumnEdit m_edit;
};

} // namespace pelmora::designer
