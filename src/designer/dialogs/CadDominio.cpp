/*
 * Backs an editable grid on the Dominio dataset that Dados holds: creation opens it when needed
 * and sets two column labels, and the search moves its current row. The labels and the row
 * position live in that dataset, not in this object, so other users of it see them too.
 */
#include "designer/dialogs/CadDominio.h"

#include "repository/Dados.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;

const QStringList &CadDominio::colunas()
{
    static const QStringList columns = {u"CAMPO"_s,         u"TITULO"_s,  u"COMPRIMENTOEDIT"_s, u"QUANTDECIMAL"_s,
                                        u"MASCARA"_s,       u"DISPLAYFORMAT"_s, u"TAMANHO"_s,   u"LISTAGEM"_s,
                                        u"TIPO"_s,          u"TABELAORIGEM"_s,  u"MOSTRARCAMPO"_s, u"CAMPOCHAVE"_s};
    return columns;
}

CadDominio::CadDominio(repository::Dados &dados)
    : xDominio(&dados.Dominio)
    , m_dados(dados)
{
}

void CadDominio::FormCreate()
{
    db::Dataset &dominio = m_dados.Dominio;
    // A catalog that is already open is not reopened, so it keeps its current row.
    if (!dominio.isActive())
        dominio.open();
    dominio.fieldByName(u"TAMANHO"_s).setDisplayLabel(u"Tamanho"_s);
    dominio.fieldByName(u"LISTAGEM"_s).setDisplayLabel(u"Listagem"_s);
}

void CadDominio::pesquisa(const QString &texto)
{
    if (texto.isEmpty())
        return;
    m_dados.Dominio.locate(u"CAMPO"_s, texto);
}

} // namespace pelmora::designer
