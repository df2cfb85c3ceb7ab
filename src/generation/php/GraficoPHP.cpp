/*
 * Puts a chart page together from the report's building blocks and one of three chart
 * descriptions. GeraGraficoPHP first checks the label and value columns and the chart kind, then
 * reads the design and builds the query, so a page that cannot be drawn is turned away before text
 * is produced. The buffer is then filled in document order: scripts, PHP setup and query, headings
 * and filter summary, drawing area, and last the call to grafico. The chosen TipoDeGrafico
 * supplies the parts that differ between kinds.
 */
#include "generation/php/GraficoPHP.h"

#include "shell/SilentStop.h"
#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// What sets one chart kind apart. nome is matched against TIPOGRAFICO, scripts load after the
// RGraph core, arquivo is the PHP include expected to define grafico, and areaDoDesenho is the
// markup placed before that call.
struct TipoDeGrafico
{
    QString nome;
    QStringList scripts;
    QString arquivo;
    QStringList areaDoDesenho;
};

const QList<TipoDeGrafico> &tiposDeGrafico()
{
    // Built once and kept, so the pointer from tipoDe stays valid for the whole run. The line
    // chart has no drawing area lines, and the loop that writes them then adds nothing.
    static const QList<TipoDeGrafico> tipos = {
        {voc::GraficoLinha,
         {u"/RGraph/libraries/RGraph.svg.line.js"_s, u"/RGraph/libraries/RGraph.svg.common.csv.js"_s,
          u"/RGraph/libraries/RGraph.svg.common.tooltips.js"_s},
         u"GraphLINHA.php"_s,
         {}},
        {voc::GraficoPizza,
         {u"/Rgraph/libraries/RGraph.common.dynamic.js"_s, u"/Rgraph/libraries/RGraph.common.tooltips.js"_s,
          u"/Rgraph/libraries/RGraph.pie.js"_s},
         u"GraphPIE.php"_s,
         {u"<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>"_s}},
        {voc::GraficoBarras,
         {u"/RGraph/libraries/RGraph.bar.js"_s},
         u"GraphBARRAS.php"_s,
         {u"<div id=\"rgraph-demo-html\">"_s, u"\t<div style=\"padding-left: 35px; display: inline-block\">"_s,
          u"\t\t<canvas id=\"cvs\" width=\"950\" height=\"250\">[No canvas support]</canvas>"_s, u"\t</div>"_s,
          u"</div>"_s}},
    };
    return tipos;
}

// The match is exact, including case; an empty or unknown name gives null, which the caller turns
// into a message.
const TipoDeGrafico *tipoDe(const QString &nome)
{
    for (const TipoDeGrafico &tipo : tiposDeGrafico()) {
        if (tipo.nome == nome)
            return &tipo;
    }
    return nullptr;
}

} // namespace

void GeraGraficoPHP(GenerationContext &context)
{
    using namespace relatorio;
    repository::Dados &dados = context.dados;
    // Both columns come from the row Tabelas stands on at entry, so they are read before the steps
    // below work with the tables.
    const QString label = texto(dados.Tabelas, u"GRAPH_LABEL"_s);
    const QString valor = texto(dados.Tabelas, u"GRAPH_VALOR"_s);
    if (label.isEmpty() || valor.isEmpty()) {
        context.mensagem(u"Necessário preencher Colunas do Grafico e Valores do Grafico\rGeração interrompida"_s);
        // The code relies on this call not returning. The same holds for the chart kind check
        // below, after which tipo is dereferenced without another test.
        shell::silentStop();
    }
    const TipoDeGrafico *tipo = tipoDe(texto(dados.Paginas, u"TIPOGRAFICO"_s));
    if (!tipo) {
        context.mensagem(u"Necessário preencher em Páginas, Tipo do Grafico (PIZZA, BARRAS, ...)\rGeração Cancelada"_s);
        shell::silentStop();
    }
    const Desenho desenho = leDesenho(context);
    const std::optional<PedidoDeConsulta> pedido = pedidoDaPagina(context, desenho, PedidoDeConsulta::Pagina::Grafico);
    // An ordinary return, unlike the stops above: no page is written, but the caller carries on.
    if (!pedido)
        return;
    const tela::TabelaTela &tabela = desenho.tabela();

    LineBuffer pagina;
    cabecaInicial(context, desenho.pagina, pagina);
    pagina << u"\t<script src=\"bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"_s
           << u"\t<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"_s
           << u"\t<script src=\"/RGraph/libraries/RGraph.common.core.js\"></script>"_s;
    // These follow RGraph.common.core.js because the chart files extend the object that the core
    // creates.
    for (const QString &script : tipo->scripts)
        pagina << u"\t<script src=\""_s + script + u"\"></script>"_s;
    pagina << u"\t<meta name=\"robots\" content=\"noindex, nofollow\">"_s << u"</head>"_s << u"<body>"_s;
    inicioDoPhp(pagina);
    // A grouped design includes tabelaslist3.php, any other tabelaslist2.php.
    pagina << u"\tinclude \"../../tabelaslist%1.php\";"_s.arg(desenho.agrupado ? 3 : 2)
           << u"\tinclude \"../../"_s + tipo->arquivo + u"\";"_s << u"\tinclude \"../../funcoes.php\";"_s << QString();
    variaveisDoPedido(pagina, tabela, true);
    pagina << QString();
    ajustesDoCabecalho(desenho.pagina, pagina, tabela);
    // The three variable names must match the arguments of the grafico call further down, in the
    // same order.
    executaConsulta(pagina, linhasDaConsulta(*pedido), {u"tabela"_s, u"tabela2"_s, u"tabela3"_s});
    pagina << u"\tinclude \"../../cabecalhorelatorio.php\";"_s << u"?>"_s
           << u"<h4><center>"_s + htmlEscaped(desenho.pagina.titulo) + u"</center></h4>"_s
           << u"<h5><center>"_s + htmlEscaped(valor) + u"</center></h5>"_s;
    resumoDosFiltros(pagina, desenho.tabelas);
    pagina << u"<div id=\"page-container\">"_s << u"<div id=\"content-wrap\">"_s << u"<hr>"_s;
    for (const QString &linha : tipo->areaDoDesenho)
        pagina << linha;
    pagina << u"<?php"_s;
    // Runs between the opening PHP tag and the echo of grafico, so the list of rows comes before
    // the chart's output.
    if (tipo->nome == voc::GraficoPizza)
        listaDasColunas(pagina, tabela, desenho.agrupado);
    pagina << u"\techo grafico($tabela, $tabela2, $tabela3, "_s + phpDoubleQuoted(label) + u", "_s + phpDoubleQuoted(valor)
                  + u");"_s
           << u"?>"_s << u"</div>"_s << u"<?php include \"../../rodape.php\"; ?>"_s << u"</div>"_s << u"</body>"_s
           << u"</html>"_s;
    // Puts Tabelas back on its first row, so gravaPagina does not depend on where the steps above
    // left the cursor.
    dados.Tabelas.first();
    gravaPagina(context, desenho, pagina);
}

} // namespace pelmora::generation::php
