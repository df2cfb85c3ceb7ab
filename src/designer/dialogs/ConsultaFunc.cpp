/*
 * Lists the standard functions through a query of its own on the project database and emits
 * finished() from its button. Moving through this list leaves the current row of the
 * FuncoesPadroes dataset in Dados where it is.
 */
#include "designer/dialogs/ConsultaFunc.h"

#include "repository/Dados.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;

ConsultaFunc::ConsultaFunc(repository::Dados &dados)
    : FuncoesPadroes(dados.BancoProjeto, &dados.TransBancoProjeto, u"FuncoesPadroes"_s)
{
    FuncoesPadroes.selectSql().setLines(
        {u"SELECT INDICE, NOME, FUNCAO, ARQUIVO, LIB"_s, u"FROM FUNCOESPADROES"_s, u"ORDER BY NOME"_s, u"ASC"_s});
    shell::Button &ok = m_controls.add<shell::Button>(u"Ok"_s);
    ok.setCaption(u"&Ok"_s);
    ok.setOnClick([this](shell::Control &) { emit finished(shell::ModalResult::Ok); });
}

void ConsultaFunc::FormActivate()
{
    FuncoesPadroes.close();
    FuncoesPadroes.open();
}

} // namespace pelmora::designer
