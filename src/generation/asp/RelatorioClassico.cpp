#include "generation/asp/RelatorioClassico.h"

#include "db/Dataset.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

bool TemSenha(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    db::Dataset consulta(dados.BancoProjeto, &dados.TransBancoProjeto);
    consulta.selectSql().setLines({u"SELECT TIPO FROM PAGINAS"_s, u"WHERE PROJETO = :PROJETO AND TIPO = :TIPO"_s});
    consulta.param(u"PROJETO"_s).setValue(dados.Projeto.fieldByName(u"PROJETO"_s).value());
    consulta.param(u"TIPO"_s).setValue(vocabulario::TipoPaginaLogin);
    consulta.open();
    return !consulta.isEmpty();
}

} // namespace pelmora::generation::asp
