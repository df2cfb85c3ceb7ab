/*
 * Builds a page that asks for filter values before a report runs. GeraFiltroPHP reads the tables
 * twice, once with tela::leTabelas for the head scripts and once with leCamposComFiltro for the
 * widgets, then refuses the page if a name it would write is not accepted. Otherwise FiltroPagina
 * appends the page top to bottom into one buffer, and PageFile saves it. The list behind widgetDe
 * ties the steps together: it decides which library files are included, which fields get a cell
 * and which names are checked.
 */
#include "generation/php/FiltroPHP.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "generation/php/Cdn.h"
#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/Submenus.h"
#include "generation/support/Refusals.h"
#include "generation/php/TelaDetalhesModelo.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"

#include <QScopeGuard>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using tela::CampoTela;
using tela::TabelaTela;

namespace {

// Ties a filter code to the PHP that draws it; a new kind of widget needs one more entry in the
// list below and no other change here.
struct Widget
{
    // codigo is compared with a field's pesquisa, arquivo is included from ../../lib/, and funcao
    // is the PHP function called with the title and the posted name.
    QString codigo, arquivo, funcao;
};

// The widget of each filter code that has one of the site's widget functions.
const QList<Widget> &widgets()
{
    // Static, so the pointers widgetDe hands out stay valid after it returns.
    // PesquisaIntervaloData is absent because its cell includes a library file directly instead of
    // calling a function.
    static const QList<Widget> lista = {
        {voc::PesquisaTexto, u"tipofiltrotexto.php"_s, u"filtrotexto"_s},
        {voc::PesquisaUnica, u"tipobancounico.php"_s, u"filtrobancounico"_s},
        {voc::PesquisaMultiplaSelect, u"selectpicker.php"_s, u"filtroSP"_s},
        {voc::PesquisaLigaDesliga, u"tipoonoff.php"_s, u"filtroOnOff"_s},
        {voc::PesquisaIntervalo, u"tipobancointervalo.php"_s, u"filtrobancointervalo"_s},
        {voc::PesquisaMultiplaCheck, u"multiplaselecao.php"_s, u"filtromutiplaselecao"_s},
    };
    return lista;
}

// Returns the entry whose code matches exactly, or null. Callers must test for null: it is the
// answer for a field without a filter code and also for PesquisaIntervaloData, which they handle
// apart.
const Widget *widgetDe(const QString &codigo)
{
    for (const Widget &w : widgets()) {
        if (w.codigo == codigo)
            return &w;
    }
    return nullptr;
}

// The name a widget posts its values under: the text field's own column, which the report reads;
// a value interval on the table's own ID names the table; else N.
QString nomeDoWidget(const CampoTela &campo, const QString &tabela)
{
    if (campo.pesquisa == voc::PesquisaTexto)
        return campo.campo;
    // A field ID of a table CLIENTES with no source table is posted as CLIENTES. With a source
    // table filled in, the same field falls through to the report's own naming, so both sides of
    // the post agree on it.
    if (campo.pesquisa == voc::PesquisaIntervalo && campo.tabelaOrigem.isEmpty() && campo.campo == u"ID"_s)
        return tabela;
    return relatorio::nomeDoFiltro(campo);
}

// The coded fields of each table of the page, read with the handler of xTabelas detached; the
// handler and line 1 of the Campos select are put back however the walk ends.
QList<TabelaTela> leCamposComFiltro(repository::Dados &dados)
{
    db::Dataset &campos = dados.Campos;
    const QString linhaSalva = campos.selectSql().line(1);
    const auto handler = dados.xTabelas.onDataChange;
    campos.close();
    dados.xTabelas.onDataChange = nullptr;
    // Declared after the handler is detached, so it runs on a normal return and on an exception
    // alike. The handler goes back first, so a failure while reopening Campos cannot leave
    // xTabelas without it. The try block matters because an exception leaving a scope guard's
    // destructor would terminate the program.
    const auto devolve = qScopeGuard([&] {
        dados.xTabelas.onDataChange = handler;
        try {
            campos.close();
            campos.selectSql().setLine(1, linhaSalva);
            campos.open();
        } catch (const std::exception &) {
            // Campos stays closed; whatever ended the walk goes on to the caller.
        }
    });
    QList<TabelaTela> tabelas;
    db::Dataset &t = dados.Tabelas;
    const QVariant pagina = dados.Paginas.fieldByName(u"INDICE"_s).value();
    // Moves the shared Tabelas cursor and leaves it past the last row. With the handler detached,
    // Campos is filtered by the refilter call in the loop and not by the cursor's movement.
    for (t.first(); !t.eof(); t.next()) {
        TabelaTela tabela;
        tabela.nome = texto(t, u"NOME"_s);
        repository::filters::refilter(campos, 1, repository::filters::filterFieldRows(pagina, t.fieldByName(u"INDICE"_s).value()));
        tabela.campos = model::readFields(campos);
        tabelas += tabela;
    }
    return tabelas;
}

// Fixed head lines with no value from the project, so nothing in them needs escaping. The jQuery
// line from cdn is appended after them.
const char16_t *const CabecaDoFiltro = uR"php(	<link rel="icon" href="imagens/icone.png">
	<link rel="stylesheet" href="/css/onoff.css">
	<link rel="stylesheet" href="/css/telaedicao.css">
	<!-- Bootstrap core CSS -->
	<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
	<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
	<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
	<!-- Bootstrap Select CSS -->
	<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap-select.css">)php";

// Closes the form and the container and content-wrap divisions opened by inicioDoCorpo, then
// page-container after the footer. It ends inside the open ready function, so whatever follows
// must be JavaScript until fim writes the closing brace.
const char16_t *const FimDoFiltro = uR"php(<div class="row">
	<div class="col-md-12">
		<button type="submit" name="EmitirRelatorio" id="EmitirRelatorio" class="btn btn-success"><span class="glyphicon glyphicon-print"></span> Emitir Relatório</button>
	</div>
</div>
</form>
</div>
</div>
<?php include "../../rodape.php"; ?>
</div>
<script>
$(document).ready(function () {)php";

// Writes one page into m_texto. It keeps references to the context and both table lists, so these
// must outlive it. Call escreve once per object: its steps append to the same buffer, and a second
// call would add the page again after the first.
class FiltroPagina
{
public:
    FiltroPagina(GenerationContext &context, const model::Page &pagina, const QList<TabelaTela> &desenho,
                 const QList<TabelaTela> &comFiltro)
        : m_context(context)
        , m_desenho(desenho)
        , m_comFiltro(comFiltro)
        , m_titulo(pagina.titulo)
        , m_acao(pagina.nomeArquivo.toLower() + u".php"_s)
    {
    }

    LineBuffer escreve()
    {
        // The order is the order of the HTML: each step leaves open what a later one closes, such
        // as the head, the form and the ready function.
        cabeca();
        scriptsDaCabeca();
        blocoPhp();
        inicioDoCorpo();
        linhasDeWidgets();
        fim();
        return m_texto;
    }

private:
    void cabeca()
    {
        // Escaped once here because the same text goes into the title element and into a quoted
        // attribute, where a quotation mark would end the value early.
        const QString titulo = htmlEscaped(u"Filtro "_s + m_titulo);
        m_texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"\t<meta charset=\"UTF-8\">"_s
                << u"\t<title>"_s + titulo + u"</title>"_s
                << u"\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
                << u"\t<meta name=\"description\" content=\""_s + titulo + u"\">"_s
                << u"\t<meta name=\"author\" content=\""_s + htmlEscaped(m_context.autor) + u"\">"_s
                << QString::fromUtf16(CabecaDoFiltro) << u'\t' + cdn::JQuery;
    }

    void scriptsDaCabeca()
    {
        // Set at the first field coded PesquisaMultiplaSelect, so three such fields still load the
        // select script and its stylesheet a single time.
        bool selecao = false;
        for (const TabelaTela &tabela : m_desenho) {
            for (const CampoTela &c : tabela.campos) {
                if (c.pesquisa != voc::PesquisaMultiplaSelect)
                    continue;
                if (c.tipo == voc::TipoCampoData)
                    m_texto << u"\t<script src=\"/javascript/intervalodata.js\"></script>"_s;
                if (!selecao)
                    m_texto << u"\t<script src=\"/bootstrap-5.1.3-dist/bootstrapselect/bootstrap-select.min.js\"></script>"_s
                            << u"\t<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/bootstrapselect/boostart-select.css\">"_s;
                selecao = true;
            }
        }
        m_texto << u"</head>"_s << u"<body>"_s;
    }

    void blocoPhp()
    {
        m_texto << u"<?php"_s << u"\tif ( ! session_id() ) @ session_start();"_s << u"\tif (empty($_SESSION['IDUSUARIO'])) {"_s
                << u"\t\theader(\"Location: index.html\");"_s << u"\t\texit;"_s << u"\t}"_s
                << u"\tinclude \"../../conexao.php\";"_s << u"\tinclude \"../../funcoes.php\";"_s;
        // Codes whose library is already included. Two text filters must give one include of
        // tipofiltrotexto.php, since PHP stops with a fatal error when a function is declared
        // twice.
        QStringList incluidos;
        for (const TabelaTela &tabela : m_comFiltro) {
            for (const CampoTela &c : tabela.campos) {
                const Widget *w = widgetDe(c.pesquisa);
                if (w && !incluidos.contains(w->codigo)) {
                    incluidos += w->codigo;
                    m_texto << u"\tinclude \"../../lib/"_s + w->arquivo + u"\";"_s;
                }
            }
        }
        // The cast keeps the session value a whole number inside the path; a session without
        // IDSISTEMA gives menu0.php.
        m_texto << u"\tinclude \"../../menu\" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . \".php\";"_s << u"?>"_s;
    }

    void inicioDoCorpo()
    {
        // Opens three nested divisions and the form, which FimDoFiltro closes, and carries the
        // atitude parameter on as a hidden field. The generated is_string test is needed because a
        // query such as atitude[]=1 arrives as an array, which htmlspecialchars does not accept.
        m_texto << u"<br><br><br>"_s << u"<div id='page-container'>"_s << u"<div id='content-wrap'>"_s << u"<div class='container'>"_s
                << u"<nav class=\"navbar navbar-default\">"_s
                << u"\t<a class=\"navbar-brand\" href=\"#\">"_s + htmlEscaped(m_titulo) + u"</a>"_s << u"</nav>"_s
                << u"<form name=\"filtro\" action=\""_s + htmlEscaped(m_acao) + u"\" method=\"post\">"_s
                << u"<?php"_s << u"\tif (isset($_GET[\"atitude\"]) && is_string($_GET[\"atitude\"])) {"_s
                << u"\t\techo '<input type=\"hidden\" name=\"atitude\" id=\"atitude\" value=\"' . "
                   "htmlspecialchars($_GET[\"atitude\"], ENT_QUOTES) . '\">';"_s
                << u"\t}"_s << u"?>"_s;
    }

    // Gives the whole cell as one line, or an empty string when the field has no widget. A text
    // filter titled Nome on column NOME with width 4 becomes a col-md-4 division that echoes
    // filtrotexto("Nome", "NOME").
    QString coluna(const CampoTela &c, const QString &tabela) const
    {
        const QString abre = u"\t<div class=\"col-md-"_s + c.comprimentoFiltro + u"\">"_s;
        // Tested before widgetDe, which would answer null for this code. A field that is not a
        // date still gets its empty cell, so the columns after it keep their place.
        if (c.pesquisa == voc::PesquisaIntervaloData)
            return abre + (c.tipo == voc::TipoCampoData ? u"<?php include \"../../lib/intervalodata.php\"; ?>"_s : QString())
                   + u"</div>"_s;
        const Widget *w = widgetDe(c.pesquisa);
        if (!w)
            return QString();
        return abre + u"<?php echo "_s + w->funcao + u'(' + phpDoubleQuoted(c.titulo) + u", "_s
               + phpDoubleQuoted(nomeDoWidget(c, tabela)) + u"); ?></div>"_s;
    }

    void linhasDeWidgets()
    {
        for (const TabelaTela &tabela : m_comFiltro) {
            QString linhaAtual = u"-1"_s;
            for (qsizetype i = 0; i < tabela.campos.size(); ++i) {
                const CampoTela &c = tabela.campos.at(i);
                if (c.linha != linhaAtual) {
                    linhaAtual = c.linha;
                    m_texto << u"<div class=\"row\">"_s;
                }
                const QString col = coluna(c, tabela.nome);
                if (!col.isEmpty())
                    m_texto << col;
                // Looks one field ahead: the row is closed at the last field or when the next one
                // has another linha. This runs even if the current field drew no cell, otherwise a
                // row opened above would stay open.
                if (i + 1 >= tabela.campos.size() || tabela.campos.at(i + 1).linha != linhaAtual)
                    m_texto << u"</div>"_s;
            }
        }
    }

    void fim()
    {
        // The submenu code lands inside the ready function left open by FimDoFiltro, so it must
        // come before the closing brace.
        m_texto << QString::fromUtf16(FimDoFiltro) << abreSubmenus(u"\t"_s) << u"});"_s << u"</script>"_s
                << u"<!-- Bootstrap Select JS -->"_s << cdn::BootstrapSelect
                << u"</body>"_s << u"</html>"_s;
    }

    GenerationContext &m_context;
    // Read for the scripts in the head; the widgets and their includes come from m_comFiltro.
    const QList<TabelaTela> &m_desenho;
    const QList<TabelaTela> &m_comFiltro;
    const QString m_titulo;
    const QString m_acao;
    LineBuffer m_texto;
};

// Checks names only for fields that will draw something. The posted name is built with
// nomeDoWidget exactly as coluna builds it, so what is checked is what gets written; both must
// keep using that function.
QStringList nomesRecusados(const QList<TabelaTela> &tabelas)
{
    QStringList recusados;
    for (const TabelaTela &tabela : tabelas) {
        for (const CampoTela &c : tabela.campos) {
            if (widgetDe(c.pesquisa) || c.pesquisa == voc::PesquisaIntervaloData) {
                anotaSeRecusado(recusados, c.campo);
                anotaSeRecusado(recusados, nomeDoWidget(c, tabela.nome));
            }
        }
    }
    return recusados;
}

} // namespace

void GeraFiltroPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const QList<TabelaTela> desenho = tela::leTabelas(dados);
    const QList<TabelaTela> comFiltro = leCamposComFiltro(dados);
    const model::Page pagina = model::readPage(dados);
    // A nomeArquivo of Vendas gives filtro_vendas.php here and a form that posts to vendas.php,
    // both in lower case.
    const QString arquivo = u"filtro_"_s + pagina.nomeArquivo.toLower() + u".php"_s;
    const QStringList recusados = nomesRecusados(comFiltro);
    // Stops before any text is built, so a refused name leaves an existing filter page untouched
    // and the message lists the names found.
    if (!recusados.isEmpty()) {
        context.mensagem(recusaNomes(arquivo, recusados));
        return;
    }
    const LineBuffer texto = FiltroPagina(context, pagina, desenho, comFiltro).escreve();
    const std::optional<PageFile> arquivos = PageFile::forCurrentPage(context);
    // Without a page file there is nowhere to save, and the function returns without writing.
    if (arquivos)
        arquivos->saveUnguarded(arquivo, texto.lines());
}

} // namespace pelmora::generation::php
