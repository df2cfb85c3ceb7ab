#pragma once

#include "db/Dataset.h"
#include "db/DataSource.h"
#include "shell/ControlRegistry.h"
#include "shell/UserInterface.h"

#include <QObject>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Lista de Funções": picks a standard function; the opener reads the chosen row's NOME, FUNCAO,
// LIB and ARQUIVO from FuncoesPadroes when the form closes with OK.
//
// Members: the button "Ok".
class ConsultaFunc : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("ConsultaFunc");
    inline static const QString Caption = QStringLiteral("Lista de Funções");

    explicit ConsultaFunc(repository::Dados &dados);

    shell::ControlRegistry &controls() { return m_controls; }

    // The catalog by name, on the repository.
    db::Dataset FuncoesPadroes;
    db::DataSource xFuncoesPadroes {&FuncoesPadroes};

    // Every showing: reads the catalog afresh.
    void FormActivate();

signals:
    void finished(pelmora::shell::ModalResult result);

private:
    shell::ControlRegistry m_controls;
};

} // namespace pelmora::designer
