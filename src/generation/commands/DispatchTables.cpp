/*
 * Turns the three texts of a page into the steps that produce its code. Each table is built once,
 * on the first call of its function, and rowFor walks it from the top to the first row whose three
 * Match columns accept the page. Row order is therefore part of the data: narrow rows stand above
 * the wide ones that would swallow them, and a wide closing row catches the rest. A row without
 * steps is a valid answer and means that nothing is written.
 */
#include "generation/commands/DispatchTables.h"

#include "repository/Vocabulario.h"

#include <stdexcept>

namespace pelmora::generation::commands {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

// An empty list makes OneOf refuse every value and NoneOf accept every value.
bool Match::matches(const QString &value) const
{
    switch (m_kind) {
    case Kind::Any:
        return true;
    case Kind::OneOf:
        return m_values.contains(value);
    case Kind::NoneOf:
        return !m_values.contains(value);
    }
    return false;
}

namespace {

Step writer(const QString &id)
{
    return {Step::Kind::Writer, id};
}

QList<Step> writers(const QStringList &ids)
{
    QList<Step> steps;
    for (const QString &id : ids)
        steps.append(writer(id));
    return steps;
}

Match is(const QString &value)
{
    return Match::oneOf({value});
}

} // namespace

const DispatchTable &listPageTable()
{
    const Match any = Match::any();
    const Match php = is(voc::LinguagemPhp);
    // The first row takes the projects of other types, so each later row can demand php. The
    // classicSupport rows close the table for languages not named above them. A WAP chart page
    // passes the WAP report and login rows and ends on the empty WAP row, so no writer runs.
    static const DispatchTable table = {
        {Match::noneOf({voc::LinguagemPhp}), any, any, false, writers({u"PaginaListaASP"_s})},
        {php, is(voc::LinguagemAspNet), any, false, writers({u"GeraPaginaDotNet"_s})},
        {php, php, is(voc::TipoPaginaRelatorio), false, writers({u"GeraRelatorioPHP"_s})},
        {php, php, is(voc::TipoPaginaGrafico), false, writers({u"GeraGraficoPHP"_s})},
        {php, php, is(voc::TipoPaginaFichaBD), false, writers({u"GeraFichaBDPHP"_s})},
        {php, php, any, false, writers({u"GeraListaPHP"_s, u"GeraServPHP"_s})},
        {php, is(voc::LinguagemDelphi), any, false,
         writers({u"GeraArquivosPAS"_s, u"GeraArquivosDFM"_s, u"GeraPaginaPAS"_s, u"GeraPaginaDFM"_s})},
        {php, is(voc::LinguagemWap), is(voc::TipoPaginaRelatorio), false, writers({u"GeraListaWAP"_s})},
        {php, is(voc::LinguagemWap), is(voc::TipoPaginaLogin), false, writers({u"GeraLoginWAP"_s})},
        {php, is(voc::LinguagemWap), any, false, {}},
        {php, is(QString()), any, false, writers({u"GeraListaPHP"_s, u"GeraServPHP"_s})},
        {php, any, is(voc::TipoPaginaLogin), true, writers({u"GeraArquivosSenha"_s})},
        {php, any, is(voc::TipoPaginaGrafico), true, writers({u"GeraArquivosGrafico"_s})},
        {php, any, Match::oneOf({voc::TipoPaginaRelatorio, voc::TipoPaginaFichaBD}), true,
         writers({u"GeraArquivoReport"_s})},
        {php, any, any, true, writers({u"GeraArquivosRelatorio"_s})},
    };
    return table;
}

const DispatchTable &editPageTable()
{
    const Match any = Match::any();
    const Match php = is(voc::LinguagemPhp);
    // The last row sets no condition but is reached only by php projects, as the first row takes
    // the others. A chart page fails the first three rows and gets GeraRelatorioPHP from the
    // fourth, whatever its language.
    static const DispatchTable table = {
        {Match::noneOf({voc::LinguagemPhp}), any, any, false, writers({u"TelaASP"_s})},
        {php, any, is(voc::TipoPaginaRelatorioMD), false, writers({u"GeraRelatorioMDPHP"_s})},
        {php, any, is(voc::TipoPaginaEtiqueta), false, writers({u"GeraEtiquetaPHP"_s})},
        {php, any, Match::oneOf({voc::TipoPaginaRelatorio, voc::TipoPaginaGrafico, voc::TipoPaginaFichaBD}), false,
         writers({u"GeraRelatorioPHP"_s})},
        {any, any, any, false, writers({u"GeraTelaPHP"_s})},
    };
    return table;
}

const DispatchTable &dataScriptTable()
{
    const Match any = Match::any();
    // The row without steps must stay above the general php row; below it, label, report and chart
    // pages would be given the two data scripts.
    static const DispatchTable table = {
        {is(voc::LinguagemPhp), any,
         Match::oneOf({voc::TipoPaginaEtiqueta, voc::TipoPaginaRelatorio, voc::TipoPaginaRelatorioMD,
                       voc::TipoPaginaGrafico, voc::TipoPaginaFichaBD}),
         false, {}},
        {is(voc::LinguagemPhp), any, any, false, writers({u"GeraDadosPHP"_s, u"GeraSubDadosPHP"_s})},
        {is(voc::LinguagemAsp), any, any, false, writers({u"DadosASP"_s})},
        {any, any, any, false, writers({u"DadosPHPClassico"_s})},
    };
    return table;
}

const DispatchTable &wholePageTable()
{
    const Match any = Match::any();
    // Only the page type counts here. The forms row ticks its box before its writer runs, so the
    // writer finds it ticked. The closing row presses the list, edit and data buttons, whose
    // handlers look the page up again in their own tables.
    static const DispatchTable table = {
        {any, any, is(voc::TipoPaginaEtiqueta), false, writers({u"GeraEtiquetaPHP"_s})},
        {any, any, is(voc::TipoPaginaRelatorio), false, writers({u"GeraRelatorioPHP"_s})},
        {any, any, is(voc::TipoPaginaRelatorioMD), false, writers({u"GeraRelatorioMDPHP"_s})},
        {any, any, is(voc::TipoPaginaGrafico), false, writers({u"GeraGraficoPHP"_s})},
        {any, any, is(voc::TipoPaginaFichaBD), false, writers({u"GeraFichaBDPHP"_s})},
        {any, any, is(voc::TipoPaginaFichaForms), false,
         {{Step::Kind::Tick, u"SomenteCamposSelecionados"_s}, writer(u"GeraFichaFormsPHP"_s)}},
        {any, any, any, false,
         {{Step::Kind::Press, u"BitBtn16"_s}, {Step::Kind::Press, u"BitBtn17"_s}, {Step::Kind::Press, u"BotaoDados"_s}}},
    };
    return table;
}

// The result refers into the table passed in, so a caller that keeps it must not pass a temporary;
// the four tables above are static and outlive it.
const DispatchRow &rowFor(const DispatchTable &table, const PageKey &key)
{
    for (const DispatchRow &row : table) {
        if (row.projeto.matches(key.projeto) && row.linguagem.matches(key.linguagem) && row.tipo.matches(key.tipo))
            return row;
    }
    throw std::logic_error("a dispatch table that leaves a page out");
}

} // namespace pelmora::generation::commands
