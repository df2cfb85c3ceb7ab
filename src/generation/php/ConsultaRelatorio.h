#pragma once

#include "generation/php/TelaDetalhesModelo.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The one statement of a report-like PHP page, composed from the page's design and the filter values
// the page's form posts. The page prepares it on $pdo and binds every value; nothing from the
// request goes into its text.
namespace pelmora::generation::php::relatorio {

using tela::CampoTela;
using tela::TabelaTela;

// N of a filter field: its lookup table when it has one, else its own column. The name of the
// posted value and of the page variable that holds it.
QString nomeDoFiltro(const CampoTela &campo);

// A statement's top level, outside quotes, comments and parentheses: what comes before its WHERE,
// the WHERE condition (without the keyword), "GROUP BY …" (with HAVING) and "ORDER BY …" to the end.
struct PartesSql
{
    QString inicio, condicao, agrupamento, ordem;
};
PartesSql separaSql(const QString &sql);

// The page variable each named parameter of the designer's SQL takes; a name not listed is null.
using ParametrosNomeados = QHash<QString, QString>;
const ParametrosNomeados &parametrosDoRelatorio();
const ParametrosNomeados &parametrosDoGrafico();

// A text of SQL whose named parameters are each a "?", with the PHP value of every "?" in order.
struct SqlComValores
{
    QString sql;
    QStringList valores;
};
SqlComValores trocaParametros(const QString &sql, const ParametrosNomeados &parametros);

// What the statement is built from.
struct PedidoDeConsulta
{
    QString sqlDaPagina;       // Paginas.STRINGSQL: the designer's statement, or blank for a built one
    const TabelaTela *tabela = nullptr;
    bool temFiltros = false;   // some field of the page carries a filter code ("N" too)
    // The report page filters on every code and joins a lookup inner only when it is required; the
    // chart page filters on the designer's statement not at all, joins every lookup inner and knows
    // fewer named parameters.
    enum class Pagina { Relatorio, Grafico } pagina = Pagina::Relatorio;
};

// The PHP lines that leave the statement in $SQL and its values in $parametros. They read the
// request variables the page set before (nomeDoFiltro), and for each multiple-selection field also
// set $x<N>Selecionado, the posted values joined by ",". An empty filter restricts nothing.
QStringList linhasDaConsulta(const PedidoDeConsulta &pedido);

// The PHP lines that add " AND <sql>" to $SQL and the request variable to $parametros when the
// variable was posted and is not empty (nor "0" when zero restricts nothing).
QStringList condicaoSePostada(const QString &variavel, const QString &sql, bool zeroNaoFiltra = false);

// The names the statement writes into SQL or PHP that are not identifiers; each once.
QStringList nomesRecusados(const PedidoDeConsulta &pedido);

} // namespace pelmora::generation::php::relatorio
