#pragma once

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QObject>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Consulta de Campos": picks a table of the source database, or one of its columns. The opener
// shows the form and reads CodigoConv() when it closes with OK.
//
// Members: the buttons "Ok" and "Fim" and the box "CheckBox1".
class ConsultaCC : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ConsultaCC");
    inline static const QString Caption = QStringLiteral("Consulta de Campos");

    explicit ConsultaCC(repository::Dados &dados);

    shell::ControlRegistry &controls() { return m_controls; }

    // The columns of the table chosen in the tree, on the source connection.
    db::Dataset Query1;
    db::DataSource xQuery1 {&Query1};

    bool Incluir = false;
    // Emptied when the form closes.
    QString TeclaInicial;

    // The tree: the source database's user tables, and the node selected (empty for none).
    const QStringList &tabelas() const { return m_tabelas; }
    QString tabelaSelecionada() const { return m_selecionada; }

    // What an opener does before showing the picker: lists the columns of that table only.
    void restringeA(const QString &tabela);
    // Every showing: fills the tree and lists the columns of the table an opener restricted the
    // picker to, else of the current page table, whose node is then selected.
    void FormActivate();
    // Closing ends the opener's restriction.
    void FormClose();
    // A click on a tree node.
    void TreeViewClick(const QString &tabela);
    // Double clicks on the grid and on a tree node: choose the kind of result and press "Ok".
    void DBGridDblClick();
    void TreeViewDblClick(const QString &tabela);

    // The choice: the column (with its table when the box is ticked) or the table. Reading it closes
    // Query1.
    QString CodigoConv();

signals:
    void tabelasChanged();
    void finished(pelmora::shell::ModalResult result);

private:
    enum class Resultado { Campo, Tabela };

    void listaCampos(const QString &tabela);

    repository::Dados &m_dados;
    shell::ControlRegistry m_controls;
    QStringList m_tabelas;
    QString m_selecionada;
    bool m_restrita = false;
    Resultado m_resultado = Resultado::Campo;
};

} // namespace pelmora::designer
