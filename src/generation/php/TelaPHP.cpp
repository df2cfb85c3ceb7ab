/*
 * Generates the PHP edit page of the current page: the form of the main table, the sections of its
 * detail tables, the buttons and the scripts. GeraTelaPHP reads the model, refuses a main table
 * whose name or key cannot be used, and hands the tables to TelaPagina, which appends the page to
 * one buffer from top to bottom. The PHP written early defines variables and closures that later
 * parts use, such as $atitude, $tabela, $campos and $mostraRegistro, so the order of the writing
 * calls matters. The pieces also hand over open PHP blocks and open HTML elements to one another.
 * The event functions and the detail feeds are written after the page.
 */
#include "generation/php/TelaPHP.h"

#include "generation/php/Cdn.h"
#include "generation/php/Login.h"
#include "generation/php/TelaBotoes.h"
#include "generation/php/TelaDetalhes.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <optional>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using namespace tela;

namespace {

// Makes one bracketed list of the popup's lines: "A", line break, "B" gives [A,B], and blank text
// gives []. The lines go in as they stand, without quotes of their own; entradaDoCampo quotes the
// whole list as a single PHP string.
QString listaDoCombo(const QString &valorPopup)
{
    const QString texto = valorPopup.trimmed();
    if (texto.isEmpty())
        return u"[]"_s;
    QStringList linhas = QString(texto).remove(u'\r').split(u'\n');
    return u'[' + linhas.join(u',') + u']';
}

// One row of $campos.
QString entradaDoCampo(const model::Field &c, const QString &tabelaMestre)
{
    const auto q = phpSingleQuoted;
    // These hold PHP source, not values: a text must pass through q, while Null and a variable are
    // written bare.
    QString origem = u"Null"_s, chave = u"Null"_s, listar = u"Null"_s, valor = q(c.valorPadrao);
    if (umDe(c.tipo, {voc::TipoCampoLista, voc::TipoCampoSelectPicker, voc::TipoCampoListaPac, voc::TipoCampoListaProc})) {
        origem = q(c.tabelaOrigem);
        chave = q(c.campoChave);
        listar = q(c.mostrarCampo);
        if (c.tipo == voc::TipoCampoListaProc)
            valor = u"$xConvenio ?? null"_s;
    } else if (umDe(c.tipo, {voc::TipoCampoFoto, voc::TipoCampoImage})) {
        // A picture is read from the main table itself, so its origin is that table and not a
        // lookup.
        origem = q(tabelaMestre);
        chave = q(c.campoChave.isEmpty() ? voc::TipoCampoBmp : c.campoChave);
    } else if (c.tipo == voc::TipoCampoCombo) {
        origem = q(listaDoCombo(c.valorPopup));
    } else if (umDe(c.tipo, {voc::TipoCampoNumero, voc::TipoCampoInteiro, voc::TipoCampoDinheiro, voc::TipoCampoRange})) {
        // For numbers the key slot carries the field's own key text, or a bare null when there is
        // none; origin and list stay Null.
        chave = c.campoChave.isEmpty() ? u"null"_s : q(c.campoChave);
    }
    // The arg call belongs to the last literal alone. The part from chavesDoCampo is joined by +
    // and is never scanned for place marks, so a % in its texts stays as it is.
    return u"['TAB'=>"_s + q(c.tabulacao) + u", "_s + chavesDoCampo(c, origem, chave, listar)
        + u", 'LEITURA'=>%1, 'PESQUISA'=>%2, 'EVENTO'=>%3, 'VALORPADRAO'=>%4, 'PROPRIEDADE'=>%5]"_s.arg(
              q(c.leitura), q(c.pesquisa), q(c.textoDoEvento()), valor, q(c.color));
}

// Decides which fields of the main table get a row in $campos. A field whose column name is the
// virtual marker has no column behind it and gets a row only when it is an include. The
// constructor uses the same test for m_grupos, so group boxes are chosen by fields that are really
// shown.
bool recebeLinha(const model::Field &c)
{
    return c.deEdicao() && !(c.campo == voc::TipoCampoVirtual && c.tipo != voc::TipoCampoInclude);
}

// The PHP that shows the fields of $campos for one record row, by line, group and tab.
const char16_t *const MostraCampos = uR"php($mostraCampo = function ($obj, $row) {
	$html = campopuro($obj['TIPO'], $row, $obj['CAMPO'], $obj['CAPTION'], $obj['TAMANHO'], $obj['OBRIGATORIO'], $obj['TABELAORIGEM'], $obj['CHAVE'], $obj['LISTAR'], $obj['LEITURA'], $obj['PESQUISA'], $obj['EVENTO'], $obj['VALORPADRAO'], $obj['PROPRIEDADE']);
	if ($obj['TIPO'] == 'OCULTO') {
		echo $html;
		return;
	}
	$colunaPXs = ceil($obj["COLUNA"]*2);
	echo "<div class='col-" . (int) $obj['COLUNA'] . " col-xs-" . (int) $colunaPXs . " col-md-" . (int) $obj['COLUNA'] . "'>" . $html . "</div>";
};
$mostraLinhas = function ($linhas, $row) use ($mostraCampo) {
	foreach ($linhas as $camposDaLinha) {
		echo "<div class='row'>";
		foreach ($camposDaLinha as $obj) {
			$mostraCampo($obj, $row);
		}
		echo "</div>";
	}
};
$mostraGrupos = function ($grupos, $row) use ($mostraLinhas) {
	foreach ($grupos as $grupo => $linhas) {
		echo "<div class='card'><div class='card-header alert alert-primary'><strong>" . htmlspecialchars((string) $grupo, ENT_QUOTES) . "</strong></div><div class='card-body'>";
		$mostraLinhas($linhas, $row);
		echo "</div></div><br>";
	}
};)php";

// Collects the distinct tabs in order of first appearance, so $tabs also fixes the order of the
// panes. Button n points at #xtabn, the id that areaDosCampos gives to pane n. Three div elements
// stay open at the end (card, card-body and tab-content), and areaDosCampos closes them after the
// records.
const char16_t *const FaixaDeAbas = uR"php(echo "<div class='card'><div class='card-header'>";
echo "<ul class='nav nav-tabs card-header-tabs' id='myTab' role='tablist'>";
$tabs = [];
foreach ($campos as $campo) {
	if (!in_array($campo['TAB'], $tabs, true)) {
		$tabs[] = $campo['TAB'];
	}
}
foreach ($tabs as $i => $tab) {
	$n = $i + 1;
	echo "<li class='nav-item' role='presentation'><button class='nav-link" . ($n == 1 ? " active" : "") . "' id='tab" . $n . "' data-bs-toggle='tab' data-bs-target='#xtab" . $n . "' type='button' role='tab' aria-controls='xtab" . $n . "' aria-selected='true'>" . htmlspecialchars((string) $tab, ENT_QUOTES) . "</button></li>";
}
echo "</ul></div>";
echo "<div class='card-body'><div class='tab-content' id='myTabContent'>";)php";

// Goes into an open PHP block, so it leaves PHP first and enters it again at the end. Its first
// closing div ends the col-md-7 column that areaDosCampos opened, and its last one ends the row.
// Entries at even positions stand on the left and odd ones on the right. A date or time that does
// not parse is shown as it came from the record.
const char16_t *const LinhaDoTempo = uR"php(?>
</div>
<div class="col-md-5">
<h4>Linha do Tempo de Evoluções</h4>
<hr>
<div class="timeline">
<?php
foreach ($tabt as $i => $evolucao) {
	$data = DateTime::createFromFormat('Y-m-d', (string) $evolucao['DATA']);
	$data = $data ? $data->format('d/m/Y') : (string) $evolucao['DATA'];
	$hora = DateTime::createFromFormat('H:i:s', (string) $evolucao['HORA']);
	$hora = $hora ? $hora->format('H:i') : (string) $evolucao['HORA'];
	$lado = $i % 2 == 0 ? 'timeline-left' : 'timeline-right';
	echo "<div class='timeline-item " . $lado . "'><div class='card shadow-sm mb-4'>";
	echo "<div class='card-header bg-primary text-white'>" . htmlspecialchars($data, ENT_QUOTES) . "<span style='float:right'>" . htmlspecialchars($hora, ENT_QUOTES) . "</span></div>";
	echo "<div class='card-body'>" . nl2br(htmlspecialchars((string) $evolucao['EVOLUCAO'], ENT_QUOTES)) . "<br><small class='text-muted'>ID da Evolução: " . htmlspecialchars((string) $evolucao['ID'], ENT_QUOTES) . "</small></div>";
	echo "</div></div>";
}
?>
</div>
</div>
</div>
<?php)php";

// Opens a script element and leaves it open: scriptDoCliente adds its own functions and writes the
// closing tag.
const char16_t *const RequisicaoDoCliente = uR"js(<script>
function createRequestObject() {
	if (navigator.appName == "Microsoft Internet Explorer") {
		return new ActiveXObject("Microsoft.XMLHTTP");
	}
	return new XMLHttpRequest();
}
function exclusao(id, tabela) {
	if (confirm("Tem certeza que deseja excluir o registro " + id + "?")) {
		window.location.href = "/excluir.php?id=" + encodeURIComponent(id) + "&tabela=" + encodeURIComponent(tabela);
	}
})js";

// A complete script element, unlike the one above. The selector takes in the page's textareas in
// general, not just the formatted memo that causes it to be written.
const char16_t *const EditorDeTexto = uR"js(<script src="/tinymce/js/tinymce/tinymce.min.js"></script>
<script>
tinymce.init({
	selector: 'textarea',
	language: 'pt_BR',
	height: 260,
	width: "99%",
	theme: 'modern',
	plugins: [
		"advlist autolink lists link image charmap print preview hr anchor pagebreak",
		"searchreplace wordcount visualblocks visualchars code fullscreen",
		"insertdatetime media nonbreaking save table contextmenu directionality",
		"emoticons template paste textcolor colorpicker textpattern imagetools"
	],
	toolbar1: "insertfile undo redo | styleselect | bold italic | alignleft aligncenter alignright alignjustify | bullist numlist outdent indent | link image | print preview media | forecolor backcolor emoticons",
	toolbar2: "",
	image_advtab: true,
	templates: [
		{ title: 'Test template 1', content: 'Test 1' },
		{ title: 'Test template 2', content: 'Test 2' }
	],
	content_css: [
		'https://fonts.googleapis.com/css?family=Lato:300,300i,400,400i',
		'/tinymce/codepen.min.css'
	]
});
</script>)js";

// Writes one page and is meant for a single use: escreve appends to m_texto, so a second call
// would repeat the page after itself. It keeps references to the context, the tables, the details
// and the buttons, which must outlive it, and it takes the first table as the main one, so the
// list must not be empty.
class TelaPagina
{
public:
    TelaPagina(GenerationContext &context, const model::Page &pagina, const QList<model::Table> &tabelas,
               const DetalhesDaTela &detalhes, const BotoesDaTela &botoes)
        : m_context(context)
        , m_tabelas(tabelas)
        , m_mestre(tabelas.first())
        , m_detalhes(detalhes)
        , m_botoes(botoes)
    {
        m_titulo = pagina.titulo;
        m_tipo = pagina.tipo;
        m_nomeArquivo = pagina.nomeArquivo;
        m_caminho = pagina.caminho;
        m_tabelaPadrao = pagina.tabelaPadrao;
        m_acesso = pagina.controleAcesso;
        m_onLoad = pagina.onLoad;
        // The tabs, select boxes and calendars of the detail tables count too, since these flags
        // choose the libraries loaded in the head for the whole page. Group boxes are decided
        // below from the main table alone.
        for (const model::Table &t : tabelas) {
            for (const model::Field &c : t.campos) {
                if (!c.deEdicao())
                    continue;
                m_abas = m_abas || !c.tabulacao.isEmpty();
                m_selecao = m_selecao || caixaDeSelecao(c.tipo);
                m_calendario = m_calendario || c.tipo == voc::TipoCampoCalendario;
            }
        }
        for (const model::Field &c : m_mestre.campos)
            m_grupos = m_grupos || (recebeLinha(c) && !c.grupo.trimmed().isEmpty());
    }

    // The calls follow the page from top to bottom and pass the PHP mode along. prologo ends
    // outside PHP, moldura opens a block that stays open through the buttons, fields and lists,
    // and the closing mark before the dialogs ends it. A part moved across one of these borders
    // would come out as plain text, or as HTML inside PHP.
    LineBuffer escreve()
    {
        // Stands before the doctype because PHP can no longer send headers, a session cookie among
        // them, once the page has begun its output.
        m_texto << u"<?php"_s << abreSessao() << u"?>"_s;
        cabeca();
        scriptsDaCabeca();
        m_texto << u"</head>"_s << u"<body>"_s;
        prologo();
        estiloDaBuscaDePacientes();
        moldura();
        m_botoes.botoes(m_texto, registroNaUrl(m_mestre));
        m_texto << u"echo \"</div>\";"_s;
        areaDosCampos();
        avisoDeSucesso();
        // Comes before the timeline, so on a timeline page the lists stay in the left column below
        // the fields; LinhaDoTempo closes that column.
        m_detalhes.listas(m_texto);
        if (linhaDoTempo())
            m_texto << QString::fromUtf16(LinhaDoTempo);
        m_texto << u"echo \"</div>\";"_s << u"echo \"</div>\";"_s << u"?>"_s;
        m_detalhes.dialogos(m_texto);
        m_botoes.scriptsDosEventos(m_texto, m_tabelas);
        m_detalhes.inicializacaoDasListas(m_texto);
        m_botoes.scriptsDeSelecao(m_texto, m_tabelas);
        m_texto << u"<?php"_s << u"include '../../rodape.php';?>"_s << u"</div>"_s << u"</body>"_s << u"</html>"_s;
        return m_texto;
    }

private:
    bool linhaDoTempo() const { return m_tipo == voc::TipoPaginaLinhaDoTempo; }

    // Gives the first detail table and its place counted from 1: a detail at index 1 gives 2.
    // Without a detail it returns null and sets the place to the number of tables, a difference
    // that moldura relies on.
    const model::Table *primeiroDetalhe(qsizetype *posicao = nullptr) const
    {
        for (qsizetype i = 0; i < m_tabelas.size(); ++i) {
            if (m_tabelas.at(i).detalhe()) {
                if (posicao)
                    *posicao = i + 1;
                return &m_tabelas.at(i);
            }
        }
        if (posicao)
            *posicao = m_tabelas.size();
        return nullptr;
    }

    void cabeca()
    {
        m_texto << u"<!DOCTYPE html>"_s << u"<html lang=\"pt\">"_s << u"<head>"_s << u"<meta charset=\"UTF-8\">"_s
                << u"<title>"_s + htmlEscaped(m_titulo) + u"</title>"_s
                << u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"_s
                << u"<meta name=\"description\" content=\""_s + htmlEscaped(m_titulo) + u"\">"_s
                << u"<meta name=\"author\" content=\""_s + htmlEscaped(m_context.autor) + u"\">"_s
                << u"<link rel=\"icon\" href=\"imagens/icone.png\">"_s
                << u"<link rel=\"stylesheet\" href=\"/main.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"/css/telaedicao.css\">"_s;
        if (linhaDoTempo())
            m_texto << u"<link rel=\"stylesheet\" href=\"/css/linhatempo.css\">"_s;
        // DataTables, Bootstrap and the switch styles go on the page whatever its fields are; the
        // libraries below depend on the flags set in the constructor.
        m_texto << u"<link rel=\"stylesheet\" href=\"https://cdn.datatables.net/2.1.8/css/dataTables.dataTables.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"/css/onoff.css\">"_s << u"<!-- Bootstrap core CSS -->"_s
                << u"<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"_s
                << u"<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.bundle.min.js\"></script>"_s;
        if (m_selecao)
            m_texto << u"<!-- Bootstrap Select CSS -->"_s
                    << u"<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap-select.css\">"_s;
        // Both branches write jQuery, and do so here because the client script, written after this
        // head part, calls $ as soon as it loads.
        const QString &jquery = cdn::JQuery;
        if (m_abas)
            m_texto << u"<link rel=\"stylesheet\" href=\"/css/tabcontrols.css\">"_s << jquery;
        else
            m_texto << jquery << u"<script src=\"/javascript/colapsar.js\"></script>"_s;
        // The Portuguese texts register themselves with flatpickr, so their script must follow the
        // library's own.
        if (m_calendario)
            m_texto << u"<link rel=\"stylesheet\" href=\"https://cdn.jsdelivr.net/npm/flatpickr/dist/flatpickr.min.css\">"_s
                    << u"<script src=\"https://cdn.jsdelivr.net/npm/flatpickr\"></script>"_s
                    << u"<script src=\"https://cdn.jsdelivr.net/npm/flatpickr/dist/l10n/pt.js\"></script>"_s
                    << u"<!-- Opcional: Português -->"_s;
    }

    // Walks the tables in page order and stops at the first editable detail, whose name and
    // WhatsApp setting go into the client script. The text editor is written for a table with a
    // formatted memo that is met before that point. With a main table holding such a memo and an
    // editable detail after it, the head gets the editor first and then the client script.
    void scriptsDaCabeca()
    {
        for (const model::Table &tabela : m_tabelas) {
            if (tabela.detalheEditavel()) {
                scriptDoCliente(tabela);
                return;
            }
            if (tabela.temCampo([](const model::Field &c) { return c.tipo == voc::TipoCampoMemoFormatado; }))
                editorDeTexto();
        }
    }

    // The record asked for, in the head, before the prologue reads it.
    QString numeroDoRegistroNaCabeca() const
    {
        // The value lands inside a quoted JavaScript string. rawurlencode leaves letters, digits,
        // - _ . ~ and % codes, and the cast leaves a number, so neither can end that string.
        return m_mestre.chaveDeTexto ? u"<?php echo rawurlencode(is_string($_GET['atitude'] ?? null) ? $_GET['atitude'] : '0'); ?>"_s
                                     : u"<?php echo (int) ($_GET['atitude'] ?? 0); ?>"_s;
    }

    void scriptDoCliente(const model::Table &detalhe)
    {
        // The page's own address, used to load it again with a chosen date. The path Cadastros,
        // default table Clientes and file name Cliente give
        // /cadastros/clientes/cliente_tela.php?atitude=, to which the record is added.
        const QString propria = u'/' + m_caminho.toLower() + u'/' + m_tabelaPadrao.toLower() + u'/'
            + m_nomeArquivo.toLower() + u"_tela.php?atitude="_s;
        m_texto << QString::fromUtf16(RequisicaoDoCliente);
        if (detalhe.botaoWhatsapp == voc::Sim)
            m_texto << u"function whatsapp(id) {"_s
                    << u"\twindow.location.href = \"/whatsapp.php?mensagem=confirmamarcacao&id=\" + encodeURIComponent(id);"_s
                    << u"}"_s;
        m_texto << u"function auditoria(id, tabela) {"_s
                << u"\twindow.location.href = \"/auditoria.php?id=\" + encodeURIComponent(id) + \"&tabela=\" + "
                   "encodeURIComponent(%1) + \"&titulo=\" + encodeURIComponent(%2);"_s.arg(jsSingleQuoted(detalhe.nome),
                                                                                        jsSingleQuoted(m_titulo))
                << u"}"_s << u"function escolhedata(data) {"_s
                << u"\twindow.location.href = %1 + \"%2&data=\" + encodeURIComponent(data);"_s.arg(
                       jsSingleQuoted(propria), numeroDoRegistroNaCabeca())
                << u"}"_s << u"function escolhedata2(data) {"_s << u"\tif (!data) {"_s
                << u"\t\tdata = flatpickrInstance.formatDate(flatpickrInstance.selectedDates[0], \"d/m/Y\");"_s << u"\t}"_s
                << u"\tconsole.log(\"Data selecionada:\", data);"_s
                << u"\twindow.location.href = \"/cadastros/marcacao/marcacaoconsulta_tela.php?atitude=%1&data=\" + "
                   "encodeURIComponent(data);"_s.arg(numeroDoRegistroNaCabeca())
                << u"}"_s << u"$(document).on(\"shown.bs.modal\", \"#myModal\", function () {"_s
                << u"\t$(\"#myInput\").trigger(\"focus\");"_s << u"});"_s << u"</script>"_s;
    }

    void editorDeTexto()
    {
        m_texto << QString::fromUtf16(EditorDeTexto);
    }

    void prologo()
    {
        // The login code comes ahead of the connection and of any reading of data. conexao.php has
        // to be included before the statements below, which run on $pdo.
        m_texto << u"<?php"_s << abreSessao() << loginDaPagina() << criaTokenDoFormulario()
                << u"include \"../../conexao.php\" ;"_s
                << u"include \"../../common.php\" ;"_s;
        m_detalhes.inclusoes(m_texto);
        const QString chave = m_mestre.chave();
        // $atitude becomes 0, or '0' for a text key, when the request names no usable record.
        // areaDosCampos compares it with "0" and then draws one blank form instead of going
        // through the rows.
        m_texto << u"$acesso = "_s + phpDoubleQuoted(m_acesso) + u';'
                << u"$nometabela = "_s + phpDoubleQuoted(m_mestre.nome) + u';'
                << u"$nomearquivo = "_s + phpDoubleQuoted(m_nomeArquivo) + u';'
                << u"$chaveprimaria = "_s + phpDoubleQuoted(chave) + u';'
                << u"$titulo = "_s + phpDoubleQuoted(m_titulo) + u';' << QString()
                << (m_mestre.chaveDeTexto
                        ? u"$atitude = is_string($_GET['atitude'] ?? null) && $_GET['atitude'] !== '' ? $_GET['atitude'] : '0';"_s
                        // An array is no number either, and filter_input gives it no default.
                        : u"$atitude = filter_input(INPUT_GET, 'atitude', FILTER_VALIDATE_INT, ['options' => ['default' => 0]]) ?: 0;"_s);
        // Table and key names are joined into the statement as text, which is why GeraTelaPHP
        // checks them as identifiers first; the record's value is the bound parameter in both
        // branches.
        if (m_mestre.naoMudarSql != voc::Sim) {
            m_texto << u"$SQL = \"SELECT * FROM \" . $nometabela . \" WHERE \" . $chaveprimaria . \" = ?\";"_s;
        } else {
            // Keeps the stored statement up to its first WHERE, matched in capitals, and puts the
            // key's condition in place of the rest: SELECT A.* FROM CLIENTES A WHERE A.ATIVO = 1
            // ends as ... FROM CLIENTES A WHERE A.ID=? for the key ID. Without a WHERE the whole
            // text is kept and the condition added to it. The stored statement must therefore name
            // the main table A.
            const qsizetype where = m_mestre.stringSql.indexOf(u"WHERE"_s);
            m_texto << u"$SQL = "_s + phpDoubleQuoted(m_mestre.stringSql.left(where < 0 ? m_mestre.stringSql.size() : where)
                                                     + u" WHERE A."_s + chave + u"=?"_s)
                    + u';';
        }
        m_texto << u"$stmt = $pdo->prepare($SQL);"_s << u"$stmt->execute([$atitude]);"_s
                << u"$tabela = $stmt->fetchAll();"_s << QString();
        // The page's own PHP goes in unchanged. At this place it can already use $tabela and
        // $atitude, while $campos does not exist yet.
        if (!m_onLoad.trimmed().isEmpty())
            m_texto << m_onLoad << QString();
        // Has to come before $campos, whose procedure lists take $xConvenio as their default
        // value. For a new record the statement finds no row and the variable stays 0.
        if (m_mestre.temCampo([](const model::Field &c) { return c.deEdicao() && c.campo == u"CONVENIO"_s; }))
            m_texto << u"$stmt1 = $pdo->prepare($SQL);"_s << u"$stmt1->execute([$atitude]);"_s
                    << u"$tabela1 = $stmt1->fetchAll();"_s << u"$xConvenio = 0;"_s
                    << u"foreach ($tabela1 as $row1) {"_s << u"\t$xConvenio = $row1['CONVENIO'];"_s << u"}"_s;
        QStringList linhas;
        for (const model::Field &c : m_mestre.campos) {
            if (!recebeLinha(c))
                continue;
            if (c.tipo == voc::TipoCampoLista || c.tipo == voc::TipoCampoSelectPicker) {
                // The messages only inform: the field still gets its row below and the page is
                // still written.
                for (const QString &aviso : avisosDeListaIncompleta(c))
                    m_context.mensagem(aviso);
            }
            linhas += u'\t' + entradaDoCampo(c, m_mestre.nome);
        }
        // Ends the prologue and leaves PHP, so HTML can follow. The cast keeps the included name
        // to a number: system 3 loads menu3.php, and a session without a system loads menu0.php.
        m_texto << u"$campos = \t["_s << linhas.join(u",\n"_s) << u"];"_s << QString()
                << u"include \"../../menu\" . (int) ($_SESSION['IDSISTEMA'] ?? 0) . \".php\"?>"_s;
    }

    void estiloDaBuscaDePacientes()
    {
        if (!m_mestre.temCampo([](const model::Field &c) { return c.tipo == voc::TipoCampoListaPac; }))
            return;
        m_texto << u"<style>"_s
                << u"#resultadoPAC { max-height: 400px; overflow-y: auto; border: 2px solid #ccc; position: absolute; "
                   "left: 7px; z-index: 9999; background: #ffffff; border-bottom-left-radius: 10px; "
                   "border-bottom-right-radius: 10px; }"_s
                << u".item { padding: 3px; cursor: pointer; }"_s
                << u".item:hover { border: 1px solid #ccc; background: #ccffdd; }"_s << u"</style>"_s
                << u"<script src=\"/buscapacientes.js\"></script>"_s;
    }

    void moldura()
    {
        // The form opened here is closed by avisoDeSucesso, so the inputs written between the two
        // calls are posted to the page's _dados.php, with the record and the form token.
        m_texto << u"<br><br><br>"_s << u"<div id=\"page-container\">"_s << u"<div id=\"content-wrap\">"_s
                << u"<div class=\"container\">"_s
                << u"<form class=\"needs-validation\" name=\"%1\" action=\"%2_dados.php\" method=\"post\">"_s.arg(
                       htmlEscaped(m_mestre.nome), htmlEscaped(m_nomeArquivo.toLower()))
                << u"<input type=\"hidden\" name=\"registro\" value=\"<?php echo htmlspecialchars(is_string($_GET['atitude'] "
                   "?? null) ? $_GET['atitude'] : '', ENT_QUOTES); ?>\">"_s
                << campoDoToken();
        qsizetype r = 0;
        const model::Table *detalhe = primeiroDetalhe(&r);
        // Chooses the table whose save-button setting decides the top bar. A page with one table
        // gives r = 1 and takes the main table; a main table followed by a detail gives r = 2 and
        // takes the detail. Two tables without a detail also give 2, but with a null pointer, and
        // then just the PHP block is opened.
        const model::Table *regra = r < 2 ? &m_tabelas.first() : detalhe;
        if (!regra)
            m_texto << u"<?php"_s;
        else if (regra->botaoGravar == voc::Nao)
            m_texto << u"<?php include '../../topotela1.php';"_s;
        else
            m_texto << u"<?php include '../../topotela.php';"_s;
    }

    // Writes the PHP that arranges $campos and shows it for the record. Each of the three layouts
    // defines a closure $mostraRegistro that takes one row, so the loop below is the same for
    // tabs, groups and plain lines.
    void areaDosCampos()
    {
        // $tabt starts empty because the timeline loops over it even for a new record, when no
        // query fills it.
        if (linhaDoTempo())
            m_texto << u"echo \"<div class='row'>\";"_s << u"echo \"<div class='col-md-7'>\";"_s << u"$tabt = [];"_s;
        m_texto << QString::fromUtf16(MostraCampos);
        if (m_abas) {
            // Sorts the fields by tab, group and line. PHP arrays keep the order of insertion, so
            // each level shows its parts in the order the fields have in $campos.
            m_texto << QString::fromUtf16(FaixaDeAbas) << u"$camposPorGrupoSubgrupo = [];"_s
                    << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorGrupoSubgrupo[$campo['TAB']][$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s
                    << u"}"_s << u"$mostraRegistro = function ($row) use ($tabs, $camposPorGrupoSubgrupo, $mostraGrupos, $mostraLinhas) {"_s
                    << u"\tforeach ($tabs as $i => $tab) {"_s << u"\t\t$n = $i + 1;"_s
                    << u"\t\techo \"<div class='\" . ($n == 1 ? \"tab-pane fade active show\" : \"tab-pane fade\") . \"' "
                       "id='xtab\" . $n . \"' role='tabpanel' aria-labelledby='tab\" . $n . \"'>\";"_s;
            // The group level is in the array either way. Without group names it is walked through
            // here, so the lines are drawn without a card around them.
            if (m_grupos)
                m_texto << u"\t\t$mostraGrupos($camposPorGrupoSubgrupo[$tab], $row);"_s;
            else
                m_texto << u"\t\tforeach ($camposPorGrupoSubgrupo[$tab] as $linhas) {"_s
                        << u"\t\t\t$mostraLinhas($linhas, $row);"_s << u"\t\t}"_s;
            m_texto << u"\t\techo \"</div>\";"_s << u"\t}"_s << u"};"_s;
        } else if (m_grupos) {
            m_texto << u"$camposPorGrupoSubgrupo = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s << u"}"_s
                    << u"$mostraRegistro = function ($row) use ($camposPorGrupoSubgrupo, $mostraGrupos) {"_s
                    << u"\t$mostraGrupos($camposPorGrupoSubgrupo, $row);"_s << u"};"_s;
        } else {
            m_texto << u"$camposPorLinha = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorLinha[$campo['LINHA']][] = $campo;"_s << u"}"_s
                    << u"$mostraRegistro = function ($row) use ($camposPorLinha, $mostraLinhas) {"_s
                    << u"\t$mostraLinhas($camposPorLinha, $row);"_s << u"};"_s;
        }
        // Must precede the condition, so that the hidden link values exist for the lists even when
        // no row is read.
        m_detalhes.iniciaLigacoes(m_texto);
        // Compared as text, so the number 0 and the text '0' both mean a new record. A record that
        // is asked for but not found leaves $tabela empty, and then no fields are drawn.
        m_texto << u"if ((string) $atitude !== \"0\") {"_s << u"\tforeach ($tabela as $row) {"_s;
        if (linhaDoTempo())
            m_texto << u"\t\t$stmtt = $pdo->prepare(\"SELECT ID, DATA, HORA, EVOLUCAO FROM EVOLUCAO WHERE ATENDIMENTO = ? "
                       "ORDER BY DATA, HORA\");"_s
                    << u"\t\t$stmtt->execute([$row['ATENDIMENTO']]);"_s << u"\t\t$tabt = $stmtt->fetchAll(PDO::FETCH_ASSOC);"_s;
        m_texto << u"\t\t$mostraRegistro($row);"_s;
        // Reads from $row, so it belongs inside the loop, whose closing brace is written next.
        m_detalhes.copiaLigacoes(m_texto);
        // A new record has no row, and campopuro receives an empty string in its place.
        m_texto << u"\t}"_s << u"} else {"_s << u"\t$mostraRegistro(\"\");"_s << u"}"_s;
        // Closes the three elements that FaixaDeAbas left open; the other layouts opened none.
        if (m_abas)
            m_texto << u"echo \"</div>\";"_s << u"echo \"</div>\";"_s << u"echo \"</div>\";"_s;
    }

    void avisoDeSucesso()
    {
        m_texto << u"echo \"</form>\";"_s << u"echo \"<div id=msgSucesso></div>\";"_s
                << u"if (in_array($_GET['sucesso'] ?? '', ['A', 'I'], true)) {"_s
                << u"\techo \"<script>document.getElementById('msgSucesso').innerHTML = 'Gravação realizada com sucesso!'; "
                   "setTimeout(function () { document.getElementById('msgSucesso').innerHTML = ''; }, 2000);</script>\";"_s
                << u"}"_s;
    }

    GenerationContext &m_context;
    // Refers to the caller's list, and m_mestre to its first element, so that list must not change
    // while the page is being written.
    const QList<model::Table> &m_tabelas;
    const model::Table &m_mestre;
    const DetalhesDaTela &m_detalhes;
    const BotoesDaTela &m_botoes;
    QString m_titulo, m_tipo, m_nomeArquivo, m_caminho, m_tabelaPadrao, m_acesso, m_onLoad;
    bool m_abas = false;
    bool m_selecao = false;
    bool m_calendario = false;
    // Set when a field shown from the main table has a group that is not blank; it chooses cards
    // over plain lines, inside tabs as well.
    bool m_grupos = false;
    LineBuffer m_texto;
};

} // namespace

// Checks first and writes later: each refusal returns before a file is touched, with a message
// that names the page file. A page without tables ends silently.
void GeraTelaPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const model::Page desenho = model::readPage(dados);
    QList<model::Table> tabelas = model::readTables(dados);
    const QString arquivo = desenho.nomeArquivo.toLower() + u"_tela.php"_s;
    if (tabelas.isEmpty())
        return;
    const model::Table &mestre = tabelas.first();
    QStringList recusados;
    // An empty key passes this test on purpose, since it gets a message of its own below. Only the
    // main table is checked here; a detail with unusable names is left out by DetalhesDaTela and
    // does not stop the page.
    for (const QString &nome : {mestre.nome, mestre.chave()}) {
        if (!nome.isEmpty() && !isSqlIdentifier(nome))
            recusados += nome;
    }
    if (!recusados.isEmpty()) {
        context.mensagem(recusaNomes(arquivo, recusados));
        return;
    }
    if (mestre.chave().isEmpty()) {
        context.mensagem(recusaSemChave(arquivo, mestre.nome));
        return;
    }
    if (mestre.chaveComposta) {
        context.mensagem(recusaChaveComposta(arquivo, mestre.nome));
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    const BotoesDaTela botoes = BotoesDaTela::le(dados);
    // Has to run before DetalhesDaTela is built, which expects the stored procedures to be in the
    // tables already.
    model::readProcedures(dados, tabelas);
    const DetalhesDaTela detalhes(context, tabelas, arquivo);
    const LineBuffer pagina = TelaPagina(context, desenho, tabelas, detalhes, botoes).escreve();
    // The shared JavaScript files follow only a page that was written. Their failure is caught and
    // turned into a message, so the steps after this block still run.
    if (files->write(context, arquivo, pagina, mensagens::CadastroNaoCriada)) {
        try {
            GravaArquivosJavaScript(context);
        } catch (const GenerationError &) {
            context.mensagem(mensagens::CadastroNaoCriada);
        }
    }
    // Stands outside the condition, so the event functions and the detail feeds are written even
    // when write reports that the page was not.
    botoes.gravaFuncoesDosEventos(context, tabelas);
    detalhes.gravaFeeds();
}

} // namespace pelmora::generation::php
