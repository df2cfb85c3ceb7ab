#pragma once

#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/TelaDetalhesModelo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::generation {
class LineBuffer;
struct GenerationContext;
}

namespace pelmora::generation::php {

// The report page <nomearquivo>.php of the current page: it reads the values its filter form posts,
// composes one statement from the page's design (ConsultaRelatorio.h), runs it on $pdo with every
// value bound and prints the rows with the site's listatabela2, or listatabela3 when a field has a
// group, under a header that repeats the filters. A "Grafico" page sent here gets the report with
// the result also in $tabela2 and $tabela3 and its values column as a sub-heading. Then the page's
// JavaScript files and, when a field carries a filter code, the filter form (FiltroPHP.h). The page
// uses its first table. Saves are not guarded: a failed one ends the command.
void GeraRelatorioPHP(GenerationContext &context);

// The header fragment that repeats the posted filters of the page's first table, every posted value
// escaped; the link value's name is looked up only when one was posted and the link has a table.
QString MontaResumoRelatorio(const QList<tela::TabelaTela> &tabelas);

// What the report and the chart page share.
namespace relatorio {

// The design the pages are made from: the page's tables; with filters when a field of any table
// carries a code (trimmed, "N" too); grouped when a field of the first table has a group. A group
// that does not start with a digit, and a listed lookup without table, key or shown column, are
// shown and stop the command.
struct Desenho
{
    model::Page pagina;
    QList<tela::TabelaTela> tabelas;
    bool temFiltros = false;
    bool agrupado = false;
    const tela::TabelaTela &tabela() const { return tabelas.first(); }
};
Desenho leDesenho(GenerationContext &context);

// The head up to the Bootstrap stylesheet.
void cabecaInicial(const GenerationContext &context, const model::Page &pagina, LineBuffer &texto);
// The opening PHP block up to the list include, with the login check.
void inicioDoPhp(LineBuffer &texto);
// The request variables of the fields; the chart page reads fewer codes.
void variaveisDoPedido(LineBuffer &texto, const tela::TabelaTela &tabela, bool grafico);
// $acesso, $arquivo, $nometab and $retorno of the site's header.
void ajustesDoCabecalho(const model::Page &pagina, LineBuffer &texto, const tela::TabelaTela &tabela);
// The statement run into the named result sets; a refusal of the database is answered in the page.
void executaConsulta(LineBuffer &texto, const QStringList &consulta, const QStringList &resultados);
// The lines of MontaResumoRelatorio.
void resumoDosFiltros(LineBuffer &texto, const QList<tela::TabelaTela> &tabelas);
// The four column arrays of the listed fields (a joined lookup also gives its name column) and the
// list call.
void listaDasColunas(LineBuffer &texto, const tela::TabelaTela &tabela, bool agrupado);
// What the page's statement is built from; none when the design has no table, or names that cannot
// go into SQL or PHP (shown with the file's name; Tabelas is back on its first row).
std::optional<PedidoDeConsulta> pedidoDaPagina(GenerationContext &context, const Desenho &desenho,
                                               PedidoDeConsulta::Pagina pagina);
// Memoasp, the page folder, the page file, the JavaScript files and the filter form.
void gravaPagina(GenerationContext &context, const Desenho &desenho, const LineBuffer &texto);

} // namespace relatorio

} // namespace pelmora::generation::php
