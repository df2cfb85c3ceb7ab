#pragma once

#include "db/DataSource.h"

#include <QObject>
#include <QStringList>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

// "Cadastro de Funções": the catalog of standard JavaScript functions (FuncoesPadroes) in an
// editable grid, with its function text, library and description. An entry whose TRAVADO is "S" is
// locked: its function text and the grid's INDICE, NOME, CHAMADA and ARQUIVO cannot be changed.
class CadFuncoesPadroes : public QObject
{
    Q_OBJECT

public:
    inline static const QString FormName = QStringLiteral("Cad_FuncoesPadroes");
    inline static const QString Caption = QStringLiteral("Cadastro de Funções");

    // The grid's columns, in order, and those that a lock makes read-only.
    static const QStringList &colunas();
    static const QStringList &colunasTravaveis();

    explicit CadFuncoesPadroes(repository::Dados &dados);
    ~CadFuncoesPadroes() override;

    // The form's creation: opens the catalog and follows its current row from then on.
    void FormCreate();
    // Whether the FUNCAO memo takes input: not for a locked entry.
    bool funcaoEditavel() const { return m_funcaoEditavel; }

signals:
    void travaChanged(bool travado);

private:
    void aplicaTrava();

    repository::Dados &m_dados;
    db::DataSource m_source;
    int m_observer = 0;
    bool m_funcaoEditavel = true;
};

} // namespace pelmora::designer
