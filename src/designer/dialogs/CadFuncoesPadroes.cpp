/*
 * Keeps the column locks of the FuncoesPadroes catalog in step with its current row. FormCreate()
 * reopens the catalog and registers one observer, whose callbacks both run aplicaTrava(); that
 * sets the read-only flags and emits travaChanged().
 */
#include "designer/dialogs/CadFuncoesPadroes.h"

#include "repository/Dados.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;

const QStringList &CadFuncoesPadroes::colunas()
{
    static const QStringList columns = {u"TRAVADO"_s, u"INDICE"_s, u"NOME"_s, u"CHAMADA"_s, u"ARQUIVO"_s};
    return columns;
}

const QStringList &CadFuncoesPadroes::colunasTravaveis()
{
    static const QStringList columns = {u"INDICE"_s, u"NOME"_s, u"CHAMADA"_s, u"ARQUIVO"_s};
    return columns;
}

CadFuncoesPadroes::CadFuncoesPadroes(repository::Dados &dados)
    : m_dados(dados)
{
}

CadFuncoesPadroes::~CadFuncoesPadroes()
{
    if (m_observer)
        m_source.removeObserver(m_observer);
}

void CadFuncoesPadroes::FormCreate()
{
    db::Dataset &catalogo = m_dados.FuncoesPadroes;
    catalogo.close();
    catalogo.open();
    // Registered once, however often FormCreate() runs; 0 in m_observer means none yet.
    if (!m_observer) {
        m_source.setDataSet(&catalogo);
        m_observer = m_source.addObserver([this](db::Field *) { aplicaTrava(); }, [this] { aplicaTrava(); });
    }
    aplicaTrava();
}

void CadFuncoesPadroes::aplicaTrava()
{
    db::Dataset &catalogo = m_dados.FuncoesPadroes;
    if (!catalogo.isActive())
        return;
    // An empty catalog counts as unlocked, and so does a TRAVADO such as "s".
    const bool travado = !catalogo.isEmpty() && catalogo.fieldByName(u"TRAVADO"_s).asString() == u"S"_s;
    for (const QString &column : colunasTravaveis())
        catalogo.fieldByName(column).setReadOnly(travado);
    // From the initial true, an unlocked row stops here; the first "S" row emits
    // travaChanged(true).
    if (m_funcaoEditavel == !travado)
        return;
    m_funcaoEditavel = !travado;
    emit travaChanged(travado);
}

} // namespace pelmora::designer
