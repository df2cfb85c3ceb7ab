/*
 * Writes the detail lists of an edit page and the dialogs that edit their rows, as PHP, HTML and
 * script text. The constructor turns each detail table into a Detalhe, with columns, joins, link
 * and any reason to leave it out. The writing methods then read those entries and skip refused
 * ones. A detail's number ties its pieces together: $SQL2, wModal2, OPCAO2 and the field suffix 2
 * belong to one detail. In the page, iniciaLigacoes and copiaLigacoes must precede listas, and
 * listas must precede dialogos, whose scripts look for the lists' buttons as they load.
 */
#include "generation/php/TelaDetalhes.h"

#include "db/Dataset.h"
#include "generation/php/Login.h"
#include "generation/php/Submenus.h"
#include "generation/php/TelaJsPHP.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pelmora::generation::php::tela {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// The project whose detail lists always link by the record number and leave the audit columns out.
constexpr int ProjetoComNumero = 26;

// Used by entradaDoDialogo to pick the fields whose entry carries a CHAVE without being a lookup,
// and which may take the link's value.
bool numerico(const QString &tipo)
{
    return umDe(tipo, {voc::TipoCampoNumero, voc::TipoCampoInteiro, voc::TipoCampoDinheiro, voc::TipoCampoRange});
}

// The part of the design statement from its "ORDER BY " to its end, and the part before it.
QString ordem(const QString &sql)
{
    // The match is exact, in capitals with single spaces, and takes the first occurrence, even one
    // inside a subselect. "SELECT X FROM T A ORDER BY X" gives "ORDER BY X" here and "SELECT X
    // FROM T A " in semOrdem.
    const qsizetype de = sql.indexOf(u"ORDER BY "_s);
    return de < 0 ? QString() : sql.mid(de);
}

QString semOrdem(const QString &sql)
{
    // Cuts at the same place as ordem, so the two results joined rebuild the statement. Without a
    // match the whole text comes back and ordem is empty.
    const qsizetype de = sql.indexOf(u"ORDER BY "_s);
    return de < 0 ? sql : sql.left(de);
}

// Quotes each value on its own, so ID and NOME become ["ID", "NOME"]. An empty list gives [],
// which is still a valid PHP array.
QString arrayPhp(const QStringList &valores)
{
    QStringList itens;
    for (const QString &valor : valores)
        itens += phpDoubleQuoted(valor);
    return u'[' + itens.join(u", "_s) + u']';
}

// Kept unescaped, because listaDe joins it to the button's markup and quotes the whole for PHP in
// one go.
const QString IconeDeInclusao =
    u"<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' fill='currentColor' class='bi bi-plus-circle' "
    "viewBox='0 0 16 16'><path d='M8 15A7 7 0 1 1 8 1a7 7 0 0 1 0 14zm0 1A8 8 0 1 0 8 0a8 8 0 0 0 0 16z'/><path "
    "d='M8 4a.5.5 0 0 1 .5.5v3h3a.5.5 0 0 1 0 1h-3v3a.5.5 0 0 1-1 0v-3h-3a.5.5 0 0 1 0-1h3v-3A.5.5 0 0 1 8 4z'/></svg>"_s;

// The dialog's fields, laid out by group and line for each row of its rows variable.
const char16_t *const CamposDoDialogo = uR"php(foreach ($campos2 as $campo2) {
	$camposPorGrupoSubgrupo2[$campo2['GRUPO']][$campo2['LINHA']][] = $campo2;
}
foreach (%1 as $registro2) {
	foreach ($camposPorGrupoSubgrupo2 as $grupo2 => $linhas2) {
		echo "<div class='card'><div class='card-header alert alert-primary'><strong>" . htmlspecialchars((string) $grupo2, ENT_QUOTES) . "</strong></div><div class='card-body'>";
		foreach ($linhas2 as $camposDaLinha2) {
			echo "<div class='row'>";
			foreach ($camposDaLinha2 as $obj) {
				$colunaPXs = ceil($obj["COLUNA"]*2);
				echo "<div class='col-" . (int) $obj['COLUNA'] . " col-xs-" . (int) $colunaPXs . " col-md-" . (int) $obj['COLUNA'] . "'>";
				echo campopuro($obj['TIPO'], "", $obj['CAMPO'], $obj['CAPTION'], $obj['TAMANHO'], $obj['OBRIGATORIO'], $obj['TABELAORIGEM'], $obj['CHAVE'], $obj['LISTAR'], $obj['LEITURA'], $obj['PESQUISA'], $obj['EVENTO'], $obj['VALORPADRAO'], $obj['PROPRIEDADE']);
				echo "</div>";
			}
			echo "</div>";
		}
		echo "</div></div><br>";
	}
})php";

// The helpers of a dialog script: the option of a value, and a selection box shown with it.
const char16_t *const AjudasDoDialogo = uR"js(	function achaOpcao(select, valor) {
		if (!select || !select.options) {
			return -1;
		}
		for (var i = 0; i < select.options.length; i++) {
			if (select.options[i].value == valor) {
				return i;
			}
		}
		return -1;
	}
	function escolheLista(select, valor) {
		var i = achaOpcao(select, valor);
		if (i >= 0) {
			select.selectedIndex = i;
		}
	}
	function escolheSelecao(select, valor) {
		var texto = '';
		if (select && select.options && select.options.length > 0) {
			var i = achaOpcao(select, valor);
			select.selectedIndex = i;
			texto = i >= 0 ? select.options[i].text : '';
		}
		if (select && window.jQuery && jQuery.fn.selectpicker) {
			jQuery(select).selectpicker('refresh');
		} else {
			console.log("Bootstrap Select não está carregado");
			var rotulo = select && select.nextElementSibling ? select.nextElementSibling.querySelector('.filter-option-inner-inner') : null;
			if (rotulo) {
				rotulo.textContent = texto;
			}
		}
	}
	function primeiraOpcao(select) {
		if (select && select.options && select.options.length > 0) {
			select.selectedIndex = 0;
		}
	}
	function escolhaUmaOpcao() {
		var rotulo = document.querySelector('.filter-option-inner-inner');
		if (rotulo) {
			rotulo.textContent = 'Escolha uma opção';
		} else {
			console.log("Elemento não encontrado");
		}
	})js";

// %1 is the id prefix, %2 its length, %3 the hidden OPCAO input and %4 the feed address as a
// script string. With prefix x2, a button x215 yields 15 and loads that record, and x20 yields 0
// and clears the form. The dialog's own close button is named just x2, so its value is empty and
// the click is ignored.
const char16_t *const BotoesDoDialogo = uR"js(	document.querySelectorAll("button[id^='%1']").forEach(function (botao) {
		botao.addEventListener('click', function () {
			var valor = botao.id.substring(%2);
			if (valor === '') {
				return;
			}
			document.getElementById('%3').value = valor;
			if (valor !== '0') {
				var pedido = new XMLHttpRequest();
				pedido.open('GET', %4 + encodeURIComponent(valor), true);
				pedido.onload = function () {
					if (pedido.status === 200) {
						var dados = JSON.parse(pedido.responseText);
						if (dados) {
							preenche(dados);
						}
					} else {
						console.log("Erro na requisição:", pedido.statusText);
					}
				};
				pedido.send();
			} else {
				limpa();
			}
		});
	});)js";

// Opens by leaving PHP, since CamposDoDialogo ends with PHP still open. After the form, the four
// closing divs match modal-body, modal-content, modal-dialog and the modal itself, all opened in
// dialogoDe.
const char16_t *const RodapeDoDialogo = uR"php(?>
<div class="modal-footer">
<button type="submit" class="btn btn-primary">Salvar</button>
<button type="button" class="btn btn-secondary" data-bs-dismiss="modal">Fechar</button>
</div>
</form>
</div>
</div>
</div>
</div>)php";

// A repository default as a script value: a number as it stands, any other text as a string.
QString valorDeScript(const QString &valor, const QString &vazio)
{
    if (valor.isEmpty())
        return vazio;
    bool numero = false;
    const double n = valor.toDouble(&numero);
    return numero && std::isfinite(n) ? QString::number(n) : jsSingleQuoted(valor);
}

// The list's columns, joins, titles, names and summary from the detail's page fields; every name
// that goes into SQL passes through `confere`.
void colunasDaLista(Detalhe &d, bool semAuditoria, const std::function<void(const QString &)> &confere,
                    QStringList &avisos)
{
    // Counts every lookup field met, joined or not, so an unmarked first lookup still uses up T1
    // and the next one is T2. Aliases stay unique, though they may have gaps.
    int lista = 0;
    for (const model::Field &c : d.tabela->campos) {
        if (!c.daPagina() || (semAuditoria && voc::colunaDeAuditoria(c.campo)))
            continue;
        const bool deLista = c.busca();
        const QString alias = deLista ? u"T"_s + QString::number(++lista) : QString();
        // The shown column gets a name of its own, so that it does not clash with a column of the
        // detail: CLIENTES and NOME give CLIENTES_NOME.
        const QString mostrado = c.tabelaOrigem + u'_' + c.mostrarCampo;
        // A lookup with only marcado1 set is joined but adds no column. All four names go into the
        // JOIN text, so each is checked here, before any of them is used.
        if (deLista && (c.marcado || c.marcado1)) {
            avisos += avisosDeListaIncompleta(c);
            for (const QString &nome : {c.campo, c.tabelaOrigem, c.campoChave, c.mostrarCampo})
                confere(nome);
            // An obligatory lookup uses INNER, which drops rows without a match; any other uses
            // LEFT, which keeps them with a null shown column. The text starts with a space
            // because consultaDe appends it directly to the FROM part.
            d.juncoes += u"%1 JOIN %2 %3 ON (%3.%4 = A.%5)"_s.arg(
                c.obrigatorio == voc::Sim ? u" INNER"_s : u" LEFT"_s, c.tabelaOrigem, alias, c.campoChave, c.campo);
        }
        if (!c.marcado)
            continue;
        // A field with a function puts its quantDecimal into the summary; one without puts Nao.
        d.resumo += c.funcao.isEmpty() ? voc::Nao : c.quantDecimal;
        // Adds to colunas and agregadas together. consultaDe turns positions in agregadas into
        // GROUP BY numbers, so the two lists must keep the same length and order.
        auto coluna = [&d, &confere, &c](const QString &expressao, bool agregada) {
            confere(c.campo);
            d.colunas += expressao;
            d.agregadas += agregada;
        };
        // Tested before the sum and count types, so a field named LIQUIDO is cast and never
        // aggregated, whatever its type.
        if (c.campo == u"LIQUIDO"_s || (c.tipo == voc::TipoCampoDinheiro && c.leitura == voc::Sim)) {
            coluna(u"CAST(A.%1 AS NUMERIC(12,2)) AS %1"_s.arg(c.campo), false);
        } else if (c.tipo == voc::TipoCampoSoma) {
            coluna(u"SUM(A.%1) AS %1"_s.arg(c.campo), true);
        } else if (c.tipo == voc::TipoCampoContagem) {
            coluna(u"COUNT(A.%1) AS %1"_s.arg(c.campo), true);
        } else if (deLista) {
            // A lookup selects two columns, its own key and the shown one, for example A.CLIENTE
            // and T1.NOME AS CLIENTES_NOME. The second skips the lambda, so its agregadas and
            // summary entries are added by hand.
            coluna(u"A."_s + c.campo, false);
            d.colunas += u"%1.%2 AS %3"_s.arg(alias, c.mostrarCampo, mostrado);
            d.agregadas += false;
            d.resumo += voc::Nao;
        } else if (c.visivelNaLista()) {
            coluna(u"A."_s + c.campo, false);
        }
        // Selecting and showing are separate: the cast, sum and count branches add a column even
        // when the field is not visible, and such a column gets no title. A visible lookup gets
        // two entries with the same title, for the key and for the shown text.
        if (c.visivelNaLista()) {
            d.titulos += c.titulo;
            d.nomes += c.campo;
        }
        if (deLista) {
            d.titulos += c.titulo;
            d.nomes += mostrado;
        }
    }
}

} // namespace

// Gives the PHP expression bound to the link. A hidden link PEDIDO gives $xl_PEDIDO, which
// copiaLigacoes fills from the main row; otherwise it is $atitude. consultaDe passes the project's
// flag, while the dialog passes false and so uses $xl_ for a hidden link in every project.
QString Detalhe::valorDaLigacao(bool projetoComNumero) const
{
    return ligacaoOculta && !projetoComNumero ? u"$xl_"_s + ligacao : u"$atitude"_s;
}

// Each Detalhe keeps a pointer into `tabelas`, so the caller's list must outlive this object and
// stay unchanged. Refused details are kept too, with their reason, so numbers do not depend on
// which were accepted.
DetalhesDaTela::DetalhesDaTela(GenerationContext &context, const QList<model::Table> &tabelas, const QString &arquivo)
    : m_context(context)
    , m_projetoComNumero(inteiro(context.dados.Projeto, u"PROJETO"_s) == ProjetoComNumero)
    , m_registroDoMestre(tabelas.isEmpty() ? QString() : registroNoFormulario(tabelas.first()))
{
    // Gathers over the tables in order: a CURRENT_DATE page field in a table that is not a detail
    // turns the date filter on for the details after it, not for those before.
    bool filtroDeData = false;
    int numero = 1;
    for (qsizetype posicao = 0; posicao < tabelas.size(); ++posicao) {
        const model::Table &tabela = tabelas.at(posicao);
        if (!tabela.detalhe()) {
            filtroDeData = filtroDeData
                || tabela.temCampo([](const model::Field &c) { return c.daPagina() && c.campo == u"CURRENT_DATE"_s; });
            continue;
        }
        Detalhe d;
        d.tabela = &tabela;
        // The index in the full table list, not among the details; gravaFeeds compares it with the
        // row count of the dataset.
        d.posicao = int(posicao);
        // Incremented before use, so the first detail is number 2.
        d.numero = ++numero;
        d.filtroDeData = filtroDeData;
        d.chave = tabela.chave().isEmpty() ? u"ID"_s : tabela.chave();
        // No break here: if several page fields carry a link, the last one wins, and ligacaoOculta
        // is set from that same field.
        for (const model::Field &c : tabela.campos) {
            if (c.daPagina() && !c.ligacao.isEmpty()) {
                d.ligacao = c.campo;
                d.ligacaoOculta = c.tipo == voc::TipoCampoOculto;
            }
        }
        // Names that cannot go into SQL; an empty lookup name has been shown on its own.
        QStringList recusados;
        bool nomeVazio = false;
        // Collects names instead of stopping at the first bad one, so that the refusal can list
        // them together. Empty names are only flagged, because they need a different message.
        auto confere = [&recusados, &nomeVazio](const QString &nome) {
            if (nome.isEmpty())
                nomeVazio = true;
            else
                anotaSeRecusado(recusados, nome);
        };
        confere(tabela.nome);
        confere(d.chave);
        if (!d.ligacao.isEmpty())
            confere(d.ligacao);

        // Must run before the refusal is decided, since it passes the lookup and column names to
        // `confere`.
        colunasDaLista(d, m_projetoComNumero, confere, m_avisos);
        // The first reason found is the one reported: bad names, then a composite key on an
        // editable detail, then an incomplete lookup, then a missing link.
        if (!recusados.isEmpty()) {
            d.recusa = refusals::detailLeftOut(tabela.nome, arquivo, refusals::notIdentifiers(recusados));
        } else if (tabela.chaveComposta && tabela.detalheEditavel()) {
            d.recusa = refusals::detailLeftOut(tabela.nome, arquivo,
                                               u"a chave primária dela tem mais de uma coluna, e o diálogo de inclusão "
                                               "endereça cada registro por um só valor."_s);
        } else if (nomeVazio) {
            d.recusa = refusals::detailLeftOut(tabela.nome, arquivo, refusals::incompleteLookup());
        } else {
            d.procedimento = tabela.procedimento;
            // Generated SQL filters with WHERE A.link = ?, so it cannot be written without a link.
            // A procedure receives the record as its argument and a design statement is used as it
            // stands, so neither needs one.
            if (!d.procedimento && tabela.naoMudarSql != voc::Sim && d.ligacao.isEmpty())
                d.recusa = refusals::detailLeftOut(tabela.nome, arquivo, refusals::noLink(u"ela"_s));
        }
        // Only stored at this point; listas shows the messages.
        if (!d.aceito())
            m_avisos += d.recusa;
        // Matches the ID column that consultaDe puts first in generated SQL. agregadas gets no
        // such entry, because it is read only for procedures, which have no ID column.
        if (!d.procedimento) {
            d.titulos.prepend(u"ID"_s);
            d.nomes.prepend(u"ID"_s);
            d.resumo.prepend(voc::Nao);
        }
        m_detalhes.push_back(d);
    }
}

// Two details may hang on the same hidden field; dropping repeats keeps each $xl_ variable to one
// line in the page. Refused details are passed over, as no list of theirs will read the variable.
QStringList DetalhesDaTela::ligacoesOcultas() const
{
    QStringList nomes;
    for (const Detalhe &d : m_detalhes) {
        if (d.aceito() && d.ligacaoOculta && !nomes.contains(d.ligacao))
            nomes += d.ligacao;
    }
    return nomes;
}

// The first detail decides which routine is included plainly. The other is added once, and only if
// an accepted detail needs it.
void DetalhesDaTela::inclusoes(LineBuffer &texto) const
{
    if (m_detalhes.empty())
        return;
    const QString listaD = u"include \"../../tabelaslistD.php\" ;"_s;
    const QString lista2 = u"include \"../../tabelaslist2.php\" ;"_s;
    const bool primeiroEditavel = m_detalhes.front().editavel();
    texto << (primeiroEditavel ? listaD : lista2);
    // A page whose details are of both kinds needs both routines.
    for (const Detalhe &d : m_detalhes) {
        if (d.aceito() && d.editavel() != primeiroEditavel) {
            // The function_exists test guards against loading a routine the page already has,
            // since PHP stops with an error when a function is declared twice.
            texto << (primeiroEditavel ? u"if (!function_exists('listatabela2')) { "_s + lista2 + u" }"_s
                                       : u"if (!function_exists('listatabelaD')) { "_s + listaD + u" }"_s);
            break;
        }
    }
}

// Gives every $xl_ variable a value before the main row is read, so that a page with no row binds
// null instead of an undefined variable.
void DetalhesDaTela::iniciaLigacoes(LineBuffer &texto) const
{
    for (const QString &nome : ligacoesOcultas())
        texto << u"$xl_%1 = null;"_s.arg(nome);
}

void DetalhesDaTela::copiaLigacoes(LineBuffer &texto) const
{
    for (const QString &nome : ligacoesOcultas())
        texto << u"\t\t$xl_%1 = $row['%1'] ?? null;"_s.arg(nome);
}

// Shows the warnings gathered by the constructor, then writes the accepted lists. Calling it twice
// would repeat the messages as well as the lists.
void DetalhesDaTela::listas(LineBuffer &texto) const
{
    for (const QString &aviso : m_avisos)
        m_context.mensagem(aviso);
    for (const Detalhe &d : m_detalhes) {
        if (d.aceito())
            listaDe(texto, d);
    }
}

// Writes the query of one list and leaves its rows in $tab_ plus the table name. For detail 2,
// table ITENS, key ID and link PEDIDO, the text is SELECT A.ID AS ID, ... FROM ITENS A WHERE
// A.PEDIDO = ?, with the record in $parametros2. Clauses are added in the order SQL demands:
// WHERE, GROUP BY, ORDER BY.
void DetalhesDaTela::consultaDe(LineBuffer &texto, const Detalhe &d) const
{
    const model::Table &t = *d.tabela;
    const QString n = QString::number(d.numero);
    const QString sql = u"$SQL"_s + n;
    const QString parametros = u"$parametros"_s + n;
    const QString ligacao = d.valorDaLigacao(m_projetoComNumero);
    bool temOnde = false;
    QStringList partes;
    QString valores;
    if (t.naoMudarSql == voc::Sim) {
        // The ORDER BY is cut off so that conditions can be appended, and is put back near the end
        // of this method.
        const QString desenho = semOrdem(t.stringSql);
        // Looks for WHERE in capitals anywhere in the statement, to choose between AND and WHERE
        // for what follows. The conditions name the alias A, so the design statement must use A
        // for its detail table.
        temOnde = desenho.contains(u"WHERE"_s);
        partes += desenho;
        if (!d.ligacao.isEmpty()) {
            partes += (temOnde ? u" AND A."_s : u" WHERE A."_s) + d.ligacao + u" = ?"_s;
            valores = ligacao;
            temOnde = true;
        }
    } else {
        QStringList colunas = d.colunas;
        if (!d.procedimento)
            colunas.prepend(u"A.%1 AS ID"_s.arg(d.chave));
        // A procedure is selected from like a table, with the record as its one argument, hence
        // NAME(?) A. It gets neither the ID column nor a link condition.
        partes += u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + t.nome + (d.procedimento ? u"(?) A"_s : u" A"_s);
        partes += d.juncoes;
        if (d.procedimento) {
            valores = u"$atitude"_s;
        } else {
            partes += u" WHERE A."_s + d.ligacao + u" = ?"_s;
            valores = ligacao;
            temOnde = true;
        }
    }
    // One PHP line for each part, joined by dots and closed by a semicolon after the last. The
    // parts carry their own leading spaces, as the dots add none.
    for (qsizetype i = 0; i < partes.size(); ++i)
        texto << (i == 0 ? sql + u" = "_s : u"\t"_s) + phpDoubleQuoted(partes.at(i))
                + (i + 1 < partes.size() ? u" ."_s : u";"_s);
    texto << parametros + u" = ["_s + valores + u"];"_s;
    // The choice is made when the page runs: a date in the address is bound as a parameter, and
    // without one the database's current date is used. Its ? comes after the link's in the text,
    // so its value must also come last in the array.
    if (d.filtroDeData) {
        const QString junta = temOnde ? u" AND"_s : u" WHERE"_s;
        texto << u"if (($_GET['data'] ?? '') !== '') {"_s
              << u"\t%1 .= \"%2 A.DATA = ?\";"_s.arg(sql, junta)
              << u"\t%1[] = (string) $_GET['data'];"_s.arg(parametros) << u"} else {"_s
              << u"\t%1 .= \"%2 A.DATA = CURRENT_DATE\";"_s.arg(sql, junta) << u"}"_s;
    }
    // Groups by column position, counted from 1: agregadas of false, true, false gives GROUP BY 1,
    // 3. This works because a procedure's select list is exactly d.colunas, with no ID in front.
    // When all columns are aggregated nothing is written.
    if (d.procedimento && t.naoMudarSql != voc::Sim && t.stringSql.contains(u"GROUP"_s)) {
        QStringList posicoes;
        for (qsizetype i = 0; i < d.agregadas.size(); ++i) {
            if (!d.agregadas.at(i))
                posicoes += QString::number(i + 1);
        }
        if (!posicoes.isEmpty())
            texto << u"%1 .= \" GROUP BY %2\";"_s.arg(sql, posicoes.join(u", "_s));
    }
    const QString ordenacao = ordem(t.stringSql);
    if (!ordenacao.isEmpty())
        texto << u"%1 .= %2;"_s.arg(sql, phpDoubleQuoted(u' ' + ordenacao));
    texto << u"$stmt%1 = $pdo->prepare(%2);"_s.arg(n, sql) << u"$stmt%1->execute(%2);"_s.arg(n, parametros)
          << u"$tab_%1 = $stmt%2->fetchAll();"_s.arg(t.nome, n);
}

// $titulo, $campos and $resumo are reused by every detail, so each list has to be echoed before
// the next detail's assignments. Both kinds of list share the card around them; only editable ones
// get the button and listatabelaD.
void DetalhesDaTela::listaDe(LineBuffer &texto, const Detalhe &d) const
{
    const model::Table &t = *d.tabela;
    const QString n = QString::number(d.numero);
    consultaDe(texto, d);
    texto << u"$titulo = "_s + arrayPhp(d.titulos) + u';' << u"$campos = "_s + arrayPhp(d.nomes) + u';'
          << u"$resumo = "_s + arrayPhp(d.resumo) + u';' << u"echo \"<div class='card'>\";"_s
          << u"echo \"<div class='alert-danger' >\";"_s;
    // For detail 2 the id is x20: the prefix x2 that the dialog script listens for, followed by 0,
    // which asks for an empty form. The target wModal2 is the dialog written by dialogoDe. The
    // test on $atitude runs in the page.
    if (d.editavel())
        texto << u"if ((string) $atitude !== \"0\") {"_s
              << u"\techo "_s
                     + phpDoubleQuoted(u"<button type='button' class='btn btn-danger' id='x%1' data-bs-toggle='modal' "
                                       "data-bs-target='#wModal%2'>"_s.arg(n + u'0', n)
                                       + IconeDeInclusao + u"<strong> Incluir</strong></button>"_s)
                     + u';'
              << u"}"_s;
    // The description is escaped for HTML first and quoted for PHP second, the reverse of the
    // order in which the page undoes them.
    texto << u"echo "_s + phpDoubleQuoted(u"<strong>"_s + htmlEscaped(t.descricao) + u"</strong></div>"_s) + u';'
          << u"echo \"<div class='card-body'>\";"_s;
    if (d.editavel())
        texto << u"echo listatabelaD($tab_%1, %2, $campos, $titulo, %3, %4, %5, %6);"_s.arg(
            t.nome, phpDoubleQuoted(t.nome.toLower()), n, phpDoubleQuoted(t.tipoTabela), phpDoubleQuoted(t.botaoImprime),
            phpDoubleQuoted(t.botaoWhatsapp));
    else
        texto << u"echo listatabela2($tab_%1, $campos, $titulo, $resumo, \"%2\");"_s.arg(
            t.nome, d.procedimento ? voc::Nao : voc::Sim);
    texto << u"echo \"</div></div><br>\";"_s;
}

// Builds one row of $campos2, which CamposDoDialogo later passes to campopuro. The detail's number
// is added to the field name, so QUANT in detail 2 becomes QUANT2; scriptDoDialogo builds its
// element ids with the same suffix, and the two must change together.
QString DetalhesDaTela::entradaDoDialogo(const model::Field &c, const Detalhe &d) const
{
    const auto q = phpSingleQuoted;
    QString origem = u"Null"_s, chave = u"Null"_s, listar = u"Null"_s, valor = q(c.valorPadrao);
    if (c.busca()) {
        origem = q(c.tabelaOrigem);
        chave = q(c.campoChave);
        listar = q(c.mostrarCampo);
        if (umDe(c.tipo, {voc::TipoCampoListaProc, voc::TipoCampoListaProc2}))
            valor = u"$xConvenio ?? null"_s;
    } else if (numerico(c.tipo) || c.tipo == voc::TipoCampoOculto) {
        chave = c.campoChave.isEmpty() ? u"null"_s : q(c.campoChave);
        // Replaces the default with the main record's link, so that a new row is tied to it.
        // Joining it between empty strings turns a null into an empty string.
        if (c.campo == d.ligacao)
            valor = u"'' . "_s + d.valorDaLigacao(false) + u" . ''"_s;
    }
    // Each half is filled by a single arg call with several strings, which replaces in one pass,
    // so a title that contains %1 stays plain text.
    return u"['GRUPO'=>%1, 'LINHA'=>%2, 'COLUNA'=>%3, 'CAMPO'=>%4, 'TIPO'=>%5, 'CAPTION'=>%6, 'TAMANHO'=>%7, "
           "'OBRIGATORIO'=>%8, "_s
               .arg(q(c.grupo), numeroPhp(c.linha), numeroPhp(c.comprimento), q(c.campo + QString::number(d.numero)),
                    q(c.tipo), q(c.titulo), numeroPhp(c.tamanho), q(c.obrigatorio))
        + u"'TABELAORIGEM'=>%1, 'CHAVE'=>%2, 'LISTAR'=>%3, 'LEITURA'=>%4, 'PESQUISA'=>%5, 'EVENTO'=>%6, "
          "'VALORPADRAO'=>%7, 'PROPRIEDADE'=>%8]"_s
              .arg(origem, chave, listar, q(c.leitura), q(c.pesquisa), q(c.textoDoEvento()), valor, q(c.color));
}

// `primeiro` goes to the first dialog actually written, not to the first detail, so the DataTables
// scripts are loaded even when earlier details are refused or not editable.
void DetalhesDaTela::dialogos(LineBuffer &texto) const
{
    bool primeiro = true;
    for (const Detalhe &d : m_detalhes) {
        if (d.aceito() && d.editavel()) {
            dialogoDe(texto, d, primeiro);
            primeiro = false;
        }
    }
}

// Writes the field descriptions, the modal with its form, and the script. The PHP part overwrites
// $_GET["atitude"] and reuses the list's $SQL, $stmt and $tab_ names, so the list must be finished
// by then.
void DetalhesDaTela::dialogoDe(LineBuffer &texto, const Detalhe &d, bool primeiro) const
{
    const model::Table &t = *d.tabela;
    const QString n = QString::number(d.numero);
    const QString linhas = u"$tab_"_s + t.nome;
    const bool convenio = t.temCampo([](const model::Field &c) { return c.deEdicao() && c.campo == u"CONVENIO"_s; });
    texto << u"<!-- Modal -->"_s << u"<?php"_s << u"$_GET[\"atitude\"] = 0;"_s
          << u"$SQL%1 = %2;"_s.arg(n, phpDoubleQuoted(u"SELECT FIRST 1 A.%1 AS ID%2 FROM %3 A"_s.arg(
                                          d.chave, convenio ? u", A.CONVENIO"_s : QString(), t.nome)))
          << u"$stmt%1 = $pdo->prepare($SQL%1);"_s.arg(n) << u"$stmt%1->execute();"_s.arg(n)
          << u"%1 = $stmt%2->fetchAll();"_s.arg(linhas, n);
    // Runs the statement again because fetchAll has already read its row. $xConvenio ends up with
    // that row's value, or 0 when the table is empty.
    if (convenio)
        texto << u"$stmt%1 = $pdo->prepare($SQL%1);"_s.arg(n) << u"$stmt%1->execute();"_s.arg(n)
              << u"$xConvenio = 0;"_s << u"foreach ($stmt%1->fetchAll() as $row%1) {"_s.arg(n)
              << u"\t$xConvenio = $row%1['CONVENIO'];"_s.arg(n) << u"}"_s;
    // The fields are drawn once for each row of this variable, so an empty table gets one made-up
    // row; otherwise its dialog would have no fields and no first record could be entered.
    texto << u"if (!%1) {"_s.arg(linhas) << u"\t%1 = [['ID' => null]];"_s.arg(linhas) << u"}"_s;
    QStringList entradas;
    for (const model::Field &c : t.campos) {
        if (c.deEdicao())
            entradas += u'\t' + entradaDoDialogo(c, d);
    }
    texto << u"$campos2 = \t["_s << entradas.join(u",\n"_s) << u"];"_s << u"?>"_s;

    // The close button's id is the bare prefix, which the click handler ignores. OPCAO starts at
    // 0, the value for a new row, and the handler replaces it with the record chosen. MASTER
    // carries the main record along with the post.
    texto << u"<div class=\"modal fade\" id=\"wModal%1\" tabindex=\"-1\" aria-hidden=\"true\">"_s.arg(n)
          << u"<div class=\"modal-dialog\" style=\"max-width: 80vw; width: 80vw;\">"_s
          << u"<div class=\"modal-content\">"_s << u"<div class=\"modal-header\">"_s
          << u"<h3 class=\"modal-title\">%1</h3>"_s.arg(htmlEscaped(t.descricao))
          << u"<button type=\"button\" class=\"btn-close\" id=\"x%1\" data-bs-dismiss=\"modal\" aria-label=\"Fechar\"></button>"_s
                 .arg(n)
          << u"</div>"_s << u"<div class=\"modal-body\">"_s
          << u"<form class=\"needs-validation\" name=\"%1\" action=\"%2_sub_dados.php\" method=\"post\">"_s.arg(
                 t.nome, t.nome.toLower())
          << u"<input type=\"hidden\" name=\"MASTER\" value=\""_s + m_registroDoMestre + u"\">"_s << campoDoToken()
          << u"<input type=\"hidden\" name=\"OPCAO%1\" id=\"OPCAO%1\" value=\"0\">"_s.arg(n) << u"<?php"_s
          << u"$camposPorGrupoSubgrupo2 = [];"_s << QString::fromUtf16(CamposDoDialogo).arg(linhas) << QString::fromUtf16(RodapeDoDialogo);
    // Written after the dialog's markup and the lists, because the handlers are attached to the
    // buttons found at that moment.
    scriptDoDialogo(texto, d);
    if (primeiro)
        texto << u"<script type=\"text/javascript\" charset=\"UTF-8\" "
                 "src=\"https://cdn.datatables.net/1.13.4/js/jquery.dataTables.min.js\"></script>"_s
              << u"<script type=\"text/javascript\" charset=\"UTF-8\" "
                 "src=\"https://cdn.datatables.net/1.13.4/js/dataTables.bootstrap5.min.js\"></script>"_s;
}

// Builds two script functions in parallel: preenche shows a loaded record and limpa prepares a new
// one. Both cover the fields that entradaDoDialogo described, and their lines are collected first
// so that one loop over the fields serves both.
void DetalhesDaTela::scriptDoDialogo(LineBuffer &texto, const Detalhe &d) const
{
    const model::Table &t = *d.tabela;
    const QString n = QString::number(d.numero);
    auto elemento = [&n](const QString &prefixo, const model::Field &c) {
        return u"document.getElementById(%1)"_s.arg(jsSingleQuoted(prefixo + c.campo + n));
    };
    QStringList preenche, limpa;
    for (const model::Field &c : t.campos) {
        if (!c.deEdicao())
            continue;
        // The feed's data is keyed by the plain field name, while the element id carries the
        // detail's number: dados['QUANT'] goes into QUANT2.
        const QString valor = u"dados[%1]"_s.arg(jsSingleQuoted(c.campo));
        const QString controle = u"\t\tc = %1;"_s.arg(elemento(QString(), c));
        // The null test lets the rest of the form be filled when a field has no element in the
        // page.
        auto atribui = [&controle](QStringList &linhas, const QString &propriedade, const QString &expressao) {
            linhas << controle << u"\t\tif (c) {"_s << u"\t\t\tc.%1 = %2;"_s.arg(propriedade, expressao) << u"\t\t}"_s;
        };
        const QString select = elemento(u"cp"_s, c);
        if (c.tipo == voc::TipoCampoOnOff) {
            preenche << controle << u"\t\tif (c) {"_s << u"\t\t\tc.value = %1;"_s.arg(valor)
                     << u"\t\t\tc.checked = %1 === 'S';"_s.arg(valor) << u"\t\t}"_s;
        } else if (c.busca() && c.tipo != voc::TipoCampoSelectPicker) {
            // A plain list only needs its selected index changed. A selectpicker box draws its own
            // label, so the next branch goes through escolheSelecao, which refreshes it.
            preenche << u"\t\tescolheLista(%1, %2);"_s.arg(select, valor);
        } else if (caixaDeSelecao(c.tipo)) {
            preenche << u"\t\tescolheSelecao(%1, %2);"_s.arg(select, valor);
        } else if (c.visivelNaLista()) {
            atribui(preenche, u"value"_s, valor);
        }

        if (c.tipo == voc::TipoCampoOnOff) {
            atribui(limpa, u"checked"_s, c.valorPadrao == voc::Sim ? u"true"_s : u"false"_s);
        } else if (c.busca()) {
            limpa << u"\t\tprimeiraOpcao(%1);"_s.arg(select);
            // Changing the index does not update the drawn label of a selectpicker, so its prompt
            // text is put back separately.
            if (c.tipo == voc::TipoCampoSelectPicker)
                limpa << u"\t\tescolhaUmaOpcao();"_s;
        } else if (c.visivelNaLista() && c.campo != d.ligacao) {
            // The link keeps the main record's value the dialog was written with.
            QString novo = u"' '"_s;
            // A numeric field with no default becomes 0 and one with default 5 becomes 5; a type
            // not named here gets a single space.
            if (umDe(c.tipo, {voc::TipoCampoNumero, voc::TipoCampoInteiro, voc::TipoCampoDinheiro}))
                novo = valorDeScript(c.valorPadrao, u"0"_s);
            else if (c.tipo == voc::TipoCampoData)
                novo = u"data !== null ? data : date"_s;
            else if (umDe(c.tipo, {voc::TipoCampoHora, u"TIME"_s}))
                novo = valorDeScript(c.valorPadrao, u"' '"_s);
            atribui(limpa, u"value"_s, novo);
        }
    }
    // The enclosing function keeps the helpers private, so several dialogs in one page can each
    // define preenche and limpa.
    texto << u"<script>"_s << u"(function () {"_s << QString::fromUtf16(AjudasDoDialogo)
          << u"\tfunction preenche(dados) {"_s << u"\t\tvar c;"_s;
    for (const QString &linha : preenche)
        texto << linha;
    // Today is put together from local parts, since toISOString would give the UTC day, which can
    // differ in the evening. Months count from 0, hence the + 1, and padding turns 3 into 03 as a
    // date input requires.
    texto << u"\t}"_s << u"\tfunction limpa() {"_s << u"\t\tvar data = new URLSearchParams(window.location.search).get('data');"_s
          << u"\t\tvar hoje = new Date();"_s
          << u"\t\tvar date = hoje.getFullYear() + '-' + String(hoje.getMonth() + 1).padStart(2, '0') + '-' + "
             "String(hoje.getDate()).padStart(2, '0');"_s
          << u"\t\tvar c;"_s;
    for (const QString &linha : limpa)
        texto << linha;
    // For detail 2 this is x2, of length 2, so substring(2) leaves just the record's value. The
    // length is computed because a number of 10 or more makes the prefix longer.
    const QString prefixo = u'x' + n;
    texto << u"\t}"_s
          << QString::fromUtf16(BotoesDoDialogo)
                 .arg(prefixo, QString::number(prefixo.size()), u"OPCAO"_s + n,
                      jsSingleQuoted(t.nome.toLower() + u"_tela_js.php?id="_s))
          << u"})();"_s << u"</script>"_s;
}

// Starts DataTables on each accepted list, so the library must be loaded first, by the first
// dialog or here. The submenu script is written even when there are no details.
void DetalhesDaTela::inicializacaoDasListas(LineBuffer &texto) const
{
    const bool comDialogo = std::any_of(m_detalhes.begin(), m_detalhes.end(),
                                        [](const Detalhe &d) { return d.aceito() && d.editavel(); });
    const bool comLista = std::any_of(m_detalhes.begin(), m_detalhes.end(), [](const Detalhe &d) { return d.aceito(); });
    // The dialogs load DataTables; lists without one load it here.
    if (comLista && !comDialogo)
        texto << u"<script type=\"text/javascript\" charset=\"UTF-8\" "
                 "src=\"https://cdn.datatables.net/1.13.4/js/jquery.dataTables.min.js\"></script>"_s;
    texto << u"<script>"_s << u"$(function () {"_s;
    for (const Detalhe &d : m_detalhes) {
        if (!d.aceito())
            continue;
        // linhaPagina sets the page length only when it parses as an integer; otherwise the option
        // is left out and DataTables uses its own default.
        bool ok = false;
        const int porPagina = d.tabela->linhaPagina.toInt(&ok);
        texto << u"\t$('#%1').DataTable({ language: { url: '/datatables/plug-ins/2.13.1/i18n/pt-BR.json' }%2 });"_s.arg(
            d.tabela->nome.toLower(), ok ? u", pageLength: "_s + QString::number(porPagina) : QString());
    }
    texto << u"});"_s << u"$(document).ready(function () {"_s << abreSubmenus(u"\t"_s) << u"});"_s << u"</script>"_s;
}

// Writes the feeds that the dialogs' scripts request. GeraTelaJsPHP receives only the context, so
// it is called while the dataset stands on the detail's row. `posicao` counts rows in step with
// Detalhe::posicao, which needs the dataset in the same order as the list given to the
// constructor. The cursor is left past the last row.
void DetalhesDaTela::gravaFeeds() const
{
    db::Dataset &t = m_context.dados.Tabelas;
    int posicao = 0;
    for (t.first(); !t.eof(); t.next(), ++posicao) {
        for (const Detalhe &d : m_detalhes) {
            if (d.posicao == posicao && d.aceito() && d.editavel())
                GeraTelaJsPHP(m_context);
        }
    }
}

} // namespace pelmora::generation::php::tela
