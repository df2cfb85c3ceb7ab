/*
 * Keeps Campos filtered to the current row of Tabelas. A data change on xTabelas, a click on the
 * check box and the group and name filters each build a filter line from the current page, the
 * current table and the check box state, then pass it to refilter. A shared detachment count
 * silences only the data-change path; the other filters still run while it is above zero.
 */
#include "designer/FieldRows.h"

#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

const QString SelectedBox = u"SomenteCamposSelecionados"_s;

} // namespace

bool abreTabelasDaPagina(repository::Dados &dados)
{
    db::Dataset &tabelas = dados.Tabelas;
    const QVariant projeto = valorAtual(dados.Projeto, u"PROJETO"_s);
    const QVariant pagina = valorAtual(dados.Paginas, u"INDICE"_s);
    // Compared before the parameters are overwritten. The result tells whether they changed, not
    // whether the dataset was closed: reopening for the same project and page returns false.
    const bool outraPagina = tabelas.params().at(0).value() != projeto || tabelas.params().at(1).value() != pagina;
    if (outraPagina) {
        tabelas.close();
        tabelas.params().at(0).setValue(projeto);
        tabelas.params().at(1).setValue(pagina);
    }
    tabelas.open();
    return outraPagina;
}

FieldRows::FieldRows(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    shell::ControlRegistry &c = window.controls();
    c.checkBox(SelectedBox).setOnClick([this](shell::Control &) { SomenteCamposSelecionadosClick(); });
    // The count is tested at each notification, so changes made during a detachment are dropped,
    // not queued.
    window.dados().xTabelas.onDataChange = [this](db::DataSource &, db::Field *) {
        if (m_detachments == 0)
            xTabelasDataChange();
    };
}

FieldRows::Detachment::Detachment(FieldRows &rows)
    : m_rows(rows)
{
    ++m_rows.m_detachments;
}

FieldRows::Detachment::~Detachment()
{
    // Detachments nest: with two alive, ending one leaves the count at 1 and the handler still
    // silent. Reaching 0 does not reload Campos; that waits for the next notification or filter
    // call.
    --m_rows.m_detachments;
}

filters::FieldSelection FieldRows::selection(bool listedOnReports) const
{
    // An unchecked box wins over the page type. When checked on a TipoPaginaGrafico page, true
    // gives Listed and false gives Selected.
    if (!m_window.controls().checkBox(SelectedBox).isChecked())
        return filters::FieldSelection::All;
    const QString tipo = valorAtual(m_window.dados().Paginas, u"TIPO"_s).toString();
    if (listedOnReports && (tipo == voc::TipoPaginaRelatorio || tipo == voc::TipoPaginaGrafico))
        return filters::FieldSelection::Listed;
    return filters::FieldSelection::Selected;
}

void FieldRows::refilter(const filters::FilterLine &filter)
{
    // Every filter goes to the same position 1, so a new one takes the place of the last.
    filters::refilter(m_window.dados().Campos, 1, filter);
}

void FieldRows::xTabelasDataChange()
{
    repository::Dados &dados = m_window.dados();
    const db::Dataset &tabelas = dados.Tabelas;
    // With Tabelas closed there is no current row, so Campos and the controls stay as they were.
    if (!tabelas.isActive())
        return;
    const QVariant pagina = valorAtual(dados.Paginas, u"INDICE"_s);
    refilter(filters::fieldRows(pagina, valorAtual(tabelas, u"INDICE"_s), selection(false)));

    shell::ControlRegistry &c = m_window.controls();
    const QString tipo = valorAtual(dados.Paginas, u"TIPO"_s).toString();
    // On the three excluded page types the button keeps its present visibility.
    if (tipo != voc::TipoPaginaRelatorio && tipo != voc::TipoPaginaGrafico && tipo != voc::TipoPaginaFichaBD)
        c.button(u"BitBtn17"_s).setVisible(valorAtual(tabelas, u"EDITAVEL"_s).toString() != voc::Nao);
    if (tipo == voc::TipoPaginaFichaBD)
        c.button(u"BotaoTudo"_s).setVisible(false);
    c.label(u"w_Total"_s).setCaption(valorAtual(tabelas, u"TOTAL"_s).toString());
}

void FieldRows::SomenteCamposSelecionadosClick()
{
    repository::Dados &dados = m_window.dados();
    refilter(filters::fieldRows(valorAtual(dados.Paginas, u"INDICE"_s), valorAtual(dados.Tabelas, u"INDICE"_s),
                                selection(true)));
}

void FieldRows::filtraPorGrupo(const QString &grupo)
{
    repository::Dados &dados = m_window.dados();
    refilter(filters::fieldRowsOfGroup(valorAtual(dados.Paginas, u"INDICE"_s), valorAtual(dados.Tabelas, u"INDICE"_s),
                                       selection(true), grupo));
}

void FieldRows::filtraPorNome(const QString &texto)
{
    repository::Dados &dados = m_window.dados();
    refilter(filters::fieldRowsNamed(valorAtual(dados.Paginas, u"INDICE"_s), valorAtual(dados.Tabelas, u"INDICE"_s),
                                     selection(false), texto));
}

} // namespace pelmora::designer
