/*
 * Generates the report page, or a chart page with the same frame, and holds the building blocks it
 * is put together from. GeraRelatorioPHP reads the design, turns it into a query request, appends
 * the page piece by piece to one buffer and saves it last, so a refused design ends the run before
 * the page is written. The blocks depend on each other through PHP variables in the generated
 * text: the posted values are read first, $tabela carries the query's rows to the list, and the
 * summary repeats the filters.
 */
#include "generation/php/RelatorioPHP.h"

#include "shell/SilentStop.h"
#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/FiltroPHP.h"
#include "generation/support/Refusals.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QRegularExpression>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using tela::CampoTela;
using tela::TabelaTela;

namespace {

// A posted value echoed into the page.
QString ecoa(const QString &variavel)
{
    return u"<?php echo htmlspecialchars((string) ("_s + variavel + u" ?? \"\"), ENT_QUOTES); ?>"_s;
}

QString cabecalhoDoFiltro(const QString &texto)
{
    // The text goes in as it stands, so callers escape it themselves. The \r parts the headings,
    // which MontaResumoRelatorio joins into one string.
    return u"<h6><center>"_s + texto + u"</center></h6>\r"_s;
}

// A group as the list routine reads it: a number when it is all digits, else a text.
QString grupoPhp(const QString &grupo)
{
    // With \z a number followed by a line break does not pass as digits. So 12 goes out bare, 1A
    // is quoted, and a blank group becomes 0.
    static const QRegularExpression digitos(u"\\A[0-9]+\\z"_s);
    if (grupo.trimmed().isEmpty())
        return u"0"_s;
    return digitos.match(grupo).hasMatch() ? grupo : phpDoubleQuoted(grupo);
}

} // namespace

QString MontaResumoRelatorio(const QList<TabelaTela> &tabelas)
{
    if (tabelas.isEmpty())
        return QString();
    const TabelaTela &tabela = tabelas.first();
    QString resumo;
    if (tabela.tipo != voc::TabelaDetalhe && !tabela.campoLigacao.isEmpty()) {
        const QString valor = u"$x"_s + tabela.campoLigacao;
        const CampoTela *ligacao = tabela.campoNomeado(tabela.campoLigacao);
        const QString origem = ligacao ? ligacao->tabelaOrigem : QString();
        // The if opened here is closed only after the optional name query below, so that query
        // runs just when the link value is set and not empty.
        resumo += u"<h5><center>Produto: <?php if (isset(%1) && %1 !== \"\") { echo htmlspecialchars(%1, ENT_QUOTES) . \" - \";"_s
                      .arg(valor);
        // A table name cannot be a bound value and becomes part of the SQL text, so it goes in
        // only as a valid identifier; otherwise the link value is shown alone.
        if (isSqlIdentifier(origem)) {
            resumo += u" try { $ligacao = $pdo->prepare("_s + phpDoubleQuoted(u"SELECT NOME FROM "_s + origem + u" WHERE ID = ?"_s)
                      + u"); $ligacao->execute([%1]); echo htmlspecialchars((string) $ligacao->fetchColumn(), ENT_QUOTES);"
                        " } catch (PDOException $e) { echo htmlspecialchars(\"Erro no banco de dados: \" . $e->getMessage(), "
                        "ENT_QUOTES); }"_s.arg(valor);
        }
        resumo += u" } ?></center></h5>"_s;
    }
    for (const CampoTela &c : tabela.campos) {
        const QString n = relatorio::nomeDoFiltro(c);
        const QString titulo = htmlEscaped(c.titulo);
        if (c.pesquisa == voc::PesquisaIntervaloData) {
            resumo += cabecalhoDoFiltro(u"Intervalo de Data: <?php echo htmlspecialchars(FormatDate2($data1), ENT_QUOTES); ?> até "
                                        "<?php echo htmlspecialchars(FormatDate2($data2), ENT_QUOTES); ?>"_s);
        } else if (c.pesquisa == voc::PesquisaIntervalo) {
            // A range over the table's own ID is labelled with the table's description, other
            // ranges with the field's title.
            const QString legenda = n == c.campo && c.campo == u"ID"_s ? htmlEscaped(tabela.descricao) : titulo;
            resumo += cabecalhoDoFiltro(u"Intervalo de "_s + legenda + u": "_s + ecoa(u"$x"_s + n + u'1') + u" até "_s
                                        + ecoa(u"$x"_s + n + u'2'));
        } else if (c.pesquisa == voc::PesquisaUnica) {
            resumo += cabecalhoDoFiltro(u"Valor único p/ "_s + titulo + u": "_s + ecoa(u"$x"_s + n));
        } else if (c.pesquisa == voc::PesquisaMultiplaCheck) {
            resumo += cabecalhoDoFiltro(titulo + u" selecionados: "_s + ecoa(u"$x"_s + n + u"Selecionado"_s));
        }
    }
    return resumo;
}

namespace relatorio {

Desenho leDesenho(GenerationContext &context)
{
    Desenho desenho;
    desenho.pagina = model::readPage(context.dados);
    desenho.tabelas = tela::leTabelas(context.dados);
    desenho.temFiltros = model::temFiltros(desenho.tabelas);
    if (desenho.tabelas.isEmpty())
        return desenho;
    // Warnings are gathered over both walks and shown together, so the user sees every problem
    // before the command stops.
    QStringList avisos;
    for (const CampoTela &c : desenho.tabela().campos) {
        if (c.grupo.isEmpty())
            continue;
        // at(0) is allowed because empty groups were skipped. A group of blanks is not empty, so
        // it is reported as well.
        if (c.grupo.at(0) < u'0' || c.grupo.at(0) > u'9')
            avisos += u"O campo %1 tem o grupo \"%2\", que não começa por um número.\nGeração interrompida"_s.arg(c.campo, c.grupo);
        desenho.agrupado = true;
    }
    for (const CampoTela &c : desenho.tabela().campos) {
        if (c.listado() && c.lista())
            avisos += tela::avisosDeListaIncompleta(c);
    }
    if (!avisos.isEmpty()) {
        for (const QString &aviso : avisos)
            context.mensagem(aviso);
        shell::silentStop();
    }
    return desenho;
}

void cabecaInicial(const GenerationContext &context, const model::Page &pagina, LineBuffer &texto)
{
    const QString titulo = htmlEscaped(pagina.titulo);
    // The head is left open: the caller adds its scripts and must close it.
    texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"\t<meta charset=\"UTF-8\">"_s
          << u"\t<title>"_s + titulo + u"</title>"_s
          << u"\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
          << u"\t<meta name=\"description\" content=\""_s + titulo + u"\">"_s
          << u"\t<meta name=\"author\" content=\""_s + htmlEscaped(context.autor) + u"\">"_s
          << u"\t<link rel=\"icon\" href=\"imagens/icone.png\">"_s << u"\t<link rel=\"stylesheet\" href=\"/tabelarel.css\">"_s
          << u"\t<!-- Bootstrap core CSS -->"_s
          << u"\t<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"_s;
}

void inicioDoPhp(LineBuffer &texto)
{
    // Leaves the PHP block open for the lines that follow. The login check stands before the
    // include, so without a logged-in user conexao.php is not even loaded.
    texto << u"<?php"_s << u"\tif ( ! session_id() ) @ session_start();"_s << u"\tif (empty($_SESSION['IDUSUARIO'])) {"_s
          << u"\t\theader(\"Location: index.html\");"_s << u"\t\texit;"_s << u"\t}"_s
          << u"\tinclude \"../../conexao.php\";"_s;
}

void variaveisDoPedido(LineBuffer &texto, const TabelaTela &tabela, bool grafico)
{
    // The function is declared along with the variables, so call this once per page. A value
    // posted as an array yields null, like a missing one, which keeps arrays out of code that
    // expects text.
    texto << u"\tfunction valorPostado($nome)"_s << u"\t{"_s
          << u"\t\treturn isset($_POST[$nome]) && is_string($_POST[$nome]) ? $_POST[$nome] : null;"_s << u"\t}"_s;
    const auto le = [&texto](const QString &variavel, const QString &nome) {
        texto << u"\t$"_s + variavel + u" = valorPostado("_s + phpDoubleQuoted(nome) + u");"_s;
    };
    for (const CampoTela &c : tabela.campos) {
        const QString n = nomeDoFiltro(c);
        if (c.pesquisa == voc::PesquisaIntervaloData) {
            // The names are fixed, so all date ranges of a page share one pair of values.
            le(u"data1"_s, u"DATA1"_s);
            le(u"data2"_s, u"DATA2"_s);
        } else if (c.pesquisa == voc::PesquisaIntervalo) {
            // A range over an ID without source table is read under the table's name but kept
            // under n: in table CLIENTE, with n being ID, $xID1 takes xCLIENTE1.
            const QString postado = c.tabelaOrigem.isEmpty() && c.campo == u"ID"_s ? tabela.nome : n;
            le(u'x' + n + u'1', u'x' + postado + u'1');
            le(u'x' + n + u'2', u'x' + postado + u'2');
        } else if (c.pesquisa == voc::PesquisaUnica) {
            le(u'x' + n, u'x' + n);
        } else if (c.pesquisa == voc::PesquisaTexto && !grafico) {
            // Unlike the posted name, this variable has no x in front: field NOME becomes $NOME,
            // read from xNOME.
            le(c.campo, u'x' + c.campo);
        }
    }
}

void ajustesDoCabecalho(const model::Page &pagina, LineBuffer &texto, const TabelaTela &tabela)
{
    const QString retorno = u'/' + localPath(pagina.caminho).toLower() + u'/' + pagina.nomeArquivo.toLower() + u'/';
    // $arquivo must be written before $retorno, which appends it in PHP. A local path Vendas and a
    // page name Clientes give /vendas/clientes/Clientes: only the directories are lowered.
    texto << u"\t$acesso  = "_s + phpDoubleQuoted(pagina.controleAcesso) + u';'
          << u"\t$arquivo = "_s + phpDoubleQuoted(pagina.nomeArquivo) + u';'
          << u"\t$nometab = "_s + phpDoubleQuoted(tabela.nome) + u';'
          << u"\t$retorno = "_s + phpDoubleQuoted(retorno) + u" . $arquivo;"_s;
}

void executaConsulta(LineBuffer &texto, const QStringList &consulta, const QStringList &resultados)
{
    texto << u"\ttry {"_s;
    // These lines have to set $SQL and $parametros, which the prepare and execute below use.
    for (const QString &linha : consulta)
        texto << u"\t\t"_s + linha;
    texto << u"\t\t$consulta = $pdo->prepare($SQL);"_s;
    // One prepared statement is run again for each result, so a chart gets three separate lists of
    // rows from the same query.
    for (const QString &resultado : resultados)
        texto << u"\t\t$consulta->execute($parametros);"_s << u"\t\t$"_s + resultado + u" = $consulta->fetchAll();"_s;
    texto << u"\t} catch (PDOException $e) {"_s;
    // Every result is emptied, even one already fetched, so later code can loop over each of them
    // without a test.
    for (const QString &resultado : resultados)
        texto << u"\t\t$"_s + resultado + u" = [];"_s;
    texto << u"\t\techo \"<div class=\\\"alert alert-danger\\\">\" . htmlspecialchars(\"Erro no banco de dados: \" . "
             "$e->getMessage(), ENT_QUOTES) . \"</div>\";"_s
          << u"\t}"_s;
}

void resumoDosFiltros(LineBuffer &texto, const QList<TabelaTela> &tabelas)
{
    const LineBuffer resumo = LineBuffer::fromText(MontaResumoRelatorio(tabelas));
    for (const QString &linha : resumo.lines())
        texto << linha;
}

void listaDasColunas(LineBuffer &texto, const TabelaTela &tabela, bool agrupado)
{
    // The four lists run in step: a column adds one entry to each, or titles and values would
    // shift. A visible lookup gives two columns, its own value and then the name.
    QStringList titulos, campos, grupos, resumos;
    for (const CampoTela &c : tabela.campos) {
        if (!c.listado())
            continue;
        const QString grupo = grupoPhp(c.grupo);
        const QString resumo = phpDoubleQuoted(c.funcao.isEmpty() ? u"N"_s : c.quantDecimal);
        if (c.visivelNaLista()) {
            titulos += phpDoubleQuoted(c.titulo);
            campos += phpDoubleQuoted(c.campo);
            grupos += grupo;
            resumos += resumo;
        }
        if (c.lista()) {
            titulos += phpDoubleQuoted(u"Nome do "_s + c.titulo);
            // Same pattern as the alias in colunasDoDetalhe: table CLIENTE and shown field NOME
            // give CLIENTE_NOME.
            campos += phpDoubleQuoted(c.tabelaOrigem + u'_' + c.mostrarCampo);
            grupos += grupo;
            resumos += resumo;
        }
    }
    const QString juntos = u", "_s;
    // The number in the function name has to agree with the tabelaslist include that
    // GeraRelatorioPHP picks from the same flag.
    texto << u"\t$titulo = array("_s + titulos.join(juntos) + u");"_s << u"\t$campos = array("_s + campos.join(juntos) + u");"_s
          << u"\t$Grupo  = array("_s + grupos.join(juntos) + u");"_s << u"\t$resumo = array("_s + resumos.join(juntos) + u");"_s
          << u"\techo listatabela%1($tabela, $campos, $titulo, $resumo, $Grupo );"_s.arg(agrupado ? 3 : 2);
}

std::optional<PedidoDeConsulta> pedidoDaPagina(GenerationContext &context, const Desenho &desenho,
                                               PedidoDeConsulta::Pagina pagina)
{
    if (desenho.tabelas.isEmpty())
        return std::nullopt;
    repository::Dados &dados = context.dados;
    const TabelaTela &tabela = desenho.tabela();
    // The request points into desenho, so the caller must keep desenho alive as long as the
    // request is used.
    const PedidoDeConsulta pedido {desenho.pagina.stringSql, &tabela, desenho.temFiltros, pagina};
    QStringList recusados = nomesRecusados(pedido);
    // The link field is checked too, because GeraRelatorioPHP builds a PHP variable name from it.
    if (!tabela.campoLigacao.isEmpty())
        anotaSeRecusado(recusados, tabela.campoLigacao);
    if (recusados.isEmpty())
        return pedido;
    context.mensagem(recusaNomes(desenho.pagina.nomeArquivo.toLower() + u".php"_s, recusados));
    dados.Tabelas.first();
    return std::nullopt;
}

void gravaPagina(GenerationContext &context, const Desenho &desenho, const LineBuffer &texto)
{
    const std::optional<PageFile> arquivos = PageFile::forCurrentPage(context);
    if (!arquivos)
        return;
    arquivos->createFolder(context);
    const QString nome = desenho.pagina.nomeArquivo + u".php"_s;
    arquivos->saveUnguarded(nome, passaPeloMemo(context, texto));
    GravaArquivosJavaScript(context);
    if (desenho.temFiltros)
        GeraFiltroPHP(context);
}

} // namespace relatorio

void GeraRelatorioPHP(GenerationContext &context)
{
    using namespace relatorio;
    repository::Dados &dados = context.dados;
    const Desenho desenho = leDesenho(context);
    // No request comes back for a design without tables either, so tabela() below is reached only
    // with at least one.
    const std::optional<PedidoDeConsulta> pedido = pedidoDaPagina(context, desenho, PedidoDeConsulta::Pagina::Relatorio);
    if (!pedido)
        return;
    const bool grafico = desenho.pagina.tipo == voc::TipoPaginaGrafico;
    const TabelaTela &tabela = desenho.tabela();

    LineBuffer pagina;
    cabecaInicial(context, desenho.pagina, pagina);
    pagina << u"\t<script src=\"/bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"_s
           << u"\t<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"_s
           << u"\t<meta name=\"robots\" content=\"noindex, nofollow\">"_s << u"</head>"_s << u"<body>"_s;
    inicioDoPhp(pagina);
    pagina << u"\tinclude \"../../tabelaslist%1.php\";"_s.arg(desenho.agrupado ? 3 : 2) << u"\tinclude \"../../funcoes.php\";"_s
           << QString();
    variaveisDoPedido(pagina, tabela, false);
    if (tabela.tipo != voc::TabelaDetalhe && !tabela.campoLigacao.isEmpty()) {
        // A value variaveisDoPedido has already read is kept unless atitude was posted, which then
        // wins. With neither, the variable is null and later code does not meet it undefined.
        const QString ligacao = u"$x"_s + tabela.campoLigacao;
        pagina << u"\t"_s + ligacao + u" = "_s + ligacao + u" ?? null;"_s << u"\tif (isset($_POST[\"atitude\"])) {"_s
               << u"\t\t"_s + ligacao + u" = valorPostado(\"atitude\");"_s << u"\t}"_s;
    }
    pagina << QString();
    ajustesDoCabecalho(desenho.pagina, pagina, tabela);
    QStringList resultados {u"tabela"_s};
    if (grafico)
        resultados << u"tabela2"_s << u"tabela3"_s;
    executaConsulta(pagina, linhasDaConsulta(*pedido), resultados);
    pagina << u"\tinclude \"../../cabecalhorelatorio.php\";"_s << u"?>"_s
           << u"<h4><center>"_s + htmlEscaped(desenho.pagina.titulo) + u"</center></h4>"_s;
    if (grafico)
        pagina << u"<h5><center>"_s + htmlEscaped(tabela.graphValor) + u"</center></h5>"_s;
    // Placed outside the PHP block, since the summary is HTML with PHP blocks of its own.
    resumoDosFiltros(pagina, desenho.tabelas);
    pagina << u"<div id=\"page-container\">"_s << u"<div id=\"content-wrap\">"_s
           << u"<?php"_s;
    listaDasColunas(pagina, tabela, desenho.agrupado);
    pagina << u"?>"_s << u"</div>"_s << u"<?php include \"../../rodape.php\"; ?>"_s << u"</div>"_s << u"</body>"_s
           << u"</html>"_s;
    dados.Tabelas.first();
    gravaPagina(context, desenho, pagina);
}

} // namespace pelmora::generation::php
