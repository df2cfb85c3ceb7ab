/*
 * Edits the VALORPOPUP column of the current Campos row, either by hand or by writing one of the
 * ready lists into it. FormActivate() must run at each showing, since "Cancelar" restores what it
 * remembered; "Ok" posts the row instead.
 */
#include "designer/dialogs/EditorMemoTab.h"

#include "repository/Dados.h"

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {

// Joins the values with a bare carriage return, not a line feed. "A" and "B" give "A\rB", or
// "A\rB\r" when quebraNoFim is true.
QString linhas(const QStringList &valores, bool quebraNoFim)
{
    QString texto = valores.join(u'\r');
    if (quebraNoFim)
        texto += u'\r';
    return texto;
}

} // namespace

const QList<EditorMemoTab::ListaPronta> &EditorMemoTab::listasProntas()
{
    // Built on the first call and then shared. usaListaPronta() picks by position, so the menu and
    // this order must agree.
    static const QList<ListaPronta> listas = {
        {u"Unidade da Federação (UF)"_s,
         linhas({u"AL"_s, u"AM"_s, u"AP"_s, u"BA"_s, u"CE"_s, u"ES"_s, u"DF"_s, u"GO"_s, u"MA"_s,
                 u"MG"_s, u"MS"_s, u"MT"_s, u"PA"_s, u"PB"_s, u"PE"_s, u"PN"_s, u"RJ"_s, u"RN"_s,
                 u"RO"_s, u"RR"_s, u"RS"_s, u"SE"_s, u"SC"_s, u"SP"_s, u"TO"_s},
                true)},
        {u"Grau de Parentesco"_s,
         linhas({u"Titular"_s, u"Cônjuge"_s, u"Filho(a)"_s, u"Companheiro(a)"_s, u"Mãe / Pai"_s,
                 u"Irmãos"_s, u"Avós"_s, u"Enteado(a)"_s, u"Sobrinho(a)"_s, u"Neto(a)"_s, u"Sogra"_s,
                 u"Cunhado(a)"_s, u"Ex-Companheiro(a)"_s, u"Ex-Cônjuge"_s, u"Tutelado(a)"_s,
                 u"Madrasta"_s, u"Maior Dependente"_s, u"Ex-Dependente Doença Crônica"_s},
                false)},
        {u"Estado Civil"_s,
         linhas({u"Solteiro(a)"_s, u"Casado(a)"_s, u"Divorciado(a)"_s, u"Sep. Judicial"_s, u"Outros"_s}, false)},
    };
    return listas;
}

EditorMemoTab::EditorMemoTab(repository::Dados &dados)
    : m_dados(dados)
{
    shell::Button &ok = m_controls.add<shell::Button>(u"Ok"_s);
    ok.setCaption(u"&Ok"_s);
    ok.setOnClick([this](shell::Control &) {
        // Without an edit in progress there is nothing to post, and the dialog still closes with
        // Ok.
        if (m_dados.Campos.isEditing())
            m_dados.Campos.post();
        emit finished(shell::ModalResult::Ok);
    });
    shell::Button &cancelar = m_controls.add<shell::Button>(u"Cancelar"_s);
    cancelar.setCaption(u"&Cancelar"_s);
    cancelar.setOnClick([this](shell::Control &) {
        // The row is restored before the signal, so receivers already see the earlier value.
        m_edit.rollBack();
        emit finished(shell::ModalResult::Cancel);
    });
    m_controls.add<shell::Button>(u"Ajuda"_s).setCaption(u"&Ajuda"_s);
}

void EditorMemoTab::FormActivate()
{
    m_edit.begin(m_dados.Campos, Coluna);
}

void EditorMemoTab::usaListaPronta(int index)
{
    // Replaces the whole list, leaving the row in edit until "Ok" or "Cancelar". The index must be
    // from 0 to 2, because at() does not accept one out of range.
    setColumnValue(m_dados.Campos, Coluna, listasProntas().at(index).valor);
}

} // namespace pelmora::designer
