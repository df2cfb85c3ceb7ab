/*
 * Writes the PHP lines with which a report or graph page builds its $SQL text and the $parametros
 * list bound to it. linhasDaConsulta hands the request to Montagem, which either assembles a
 * SELECT from the table's fields or takes the page's own SQL, split by separaSql so that
 * conditions can go in before its grouping and ordering. The placeholders are positional question
 * marks, so every piece of SQL must be written in order, together with its values. Named
 * parameters become PHP variables through trocaParametros. nomesRecusados goes over the same
 * fields separately and collects names that are refused.
 */
#include "generation/php/ConsultaRelatorio.h"

#include "db/SqlText.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Vocabulario.h"

#include <optional>

namespace pelmora::generation::php::relatorio {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

// A field with a lookup table is filtered under that table's name, others under their own; the PHP
// variables and check box names are built from the result.
QString nomeDoFiltro(const CampoTela &campo)
{
    return campo.tabelaOrigem.isEmpty() ? campo.campo : campo.tabelaOrigem;
}

namespace {

bool caractereDeNome(QChar c)
{
    // The dollar sign counts because Firebird allows it in identifiers, so a keyword next to one
    // is part of a longer name.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Whether the keyword (one or two words) starts at `at` as whole words; its length when it does.
std::optional<qsizetype> palavraEm(const QString &sql, qsizetype at, const QString &primeira, const QString &segunda)
{
    // A name character just before means the match would begin inside a word, as in MYWHERE.
    if (at > 0 && caractereDeNome(sql.at(at - 1)))
        return std::nullopt;
    if (QStringView(sql).mid(at, primeira.size()).compare(primeira, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    qsizetype fim = at + primeira.size();
    if (segunda.isEmpty())
        return fim < sql.size() && caractereDeNome(sql.at(fim)) ? std::nullopt : std::optional(fim - at);
    qsizetype depois = fim;
    while (depois < sql.size() && sql.at(depois).isSpace())
        ++depois;
    // At least one white space must stand between the two words, and any number may. For GROUP and
    // BY with three spaces between them the length returned is 5 + 3 + 2 = 10.
    if (depois == fim || QStringView(sql).mid(depois, segunda.size()).compare(segunda, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    fim = depois + segunda.size();
    return fim < sql.size() && caractereDeNome(sql.at(fim)) ? std::nullopt : std::optional(fim - at);
}

// Where a quoted text or a comment that starts at `at` ends; `at` itself when none starts there.
qsizetype pulaTextoOuComentario(const QString &sql, qsizetype at)
{
    const QChar c = sql.at(at);
    const qsizetype tamanho = sql.size();
    if (c == u'\'' || c == u'"') {
        qsizetype fim = at + 1;
        while (fim < tamanho) {
            if (sql.at(fim) == c) {
                // A doubled quote is an escaped one and does not end the text. For 'it''s'
                // starting at 0, the pair at 3 and 4 is stepped over and the closing quote at 6
                // gives 7.
                if (fim + 1 < tamanho && sql.at(fim + 1) == c) {
                    fim += 2;
                    continue;
                }
                return fim + 1;
            }
            ++fim;
        }
        // A quote that is never closed swallows the rest, so no keyword is found after it.
        return tamanho;
    }
    if (c == u'-' && at + 1 < tamanho && sql.at(at + 1) == u'-') {
        const qsizetype fim = sql.indexOf(u'\n', at);
        // The line break itself is not skipped; the caller goes on from it as ordinary white
        // space.
        return fim < 0 ? tamanho : fim;
    }
    if (c == u'/' && at + 1 < tamanho && sql.at(at + 1) == u'*') {
        // The search starts after the opening pair, so the star of the opening cannot also serve
        // to close the comment.
        const qsizetype fim = sql.indexOf(u"*/"_s, at + 2);
        return fim < 0 ? tamanho : fim + 2;
    }
    return at;
}

} // namespace

// The condition and its value are added inside the same PHP if, so the number of question marks
// and of bound values stay equal whether or not the filter was posted. The piece starts with AND,
// so a WHERE must already have been written. With $xID, "A.ID = ?" and zeroNaoFiltra set, a posted
// 7 adds " AND A.ID = ?" and binds 7, while an empty text or 0 adds nothing.
QStringList condicaoSePostada(const QString &variavel, const QString &sql, bool zeroNaoFiltra)
{
    QString teste = u"isset(%1) && %1 !== \"\""_s.arg(variavel);
    if (zeroNaoFiltra)
        teste += u" && "_s + variavel + u" != \"0\""_s;
    return {u"if ("_s + teste + u") {"_s, u"\t$SQL .= "_s + phpDoubleQuoted(u" AND "_s + sql) + u';',
            u"\t$parametros[] = "_s + variavel + u';', u"}"_s};
}

// Cuts a SELECT at its outermost WHERE, GROUP BY and ORDER BY. The condition is returned without
// its keyword, but grouping and ordering keep theirs, so callers add WHERE themselves and append
// the other two as they are. A HAVING after GROUP BY stays with the grouping. Clauses that are
// absent come back empty.
PartesSql separaSql(const QString &sql)
{
    // A position of -1 means the clause has not been found.
    qsizetype onde = -1, tamanhoOnde = 0, grupo = -1, ordem = -1;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const qsizetype depois = pulaTextoOuComentario(sql, i);
        // Quoted texts and comments are jumped over whole, so keywords and parentheses inside them
        // do not count.
        if (depois != i) {
            i = depois;
            continue;
        }
        const QChar c = sql.at(i);
        // Only keywords at depth 0 are considered, which leaves the WHERE of a subquery, or an
        // ORDER BY inside OVER (...), in the part that contains it.
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        else if (nivel == 0 && ordem < 0) {
            // Only the first WHERE counts, and only ahead of any GROUP BY; once ORDER BY is found
            // nothing more is searched.
            if (onde < 0 && grupo < 0) {
                if (const auto n = palavraEm(sql, i, u"WHERE"_s, QString())) {
                    onde = i;
                    tamanhoOnde = *n;
                }
            }
            if (grupo < 0 && palavraEm(sql, i, u"GROUP"_s, u"BY"_s))
                grupo = i;
            if (palavraEm(sql, i, u"ORDER"_s, u"BY"_s))
                ordem = i;
        }
        ++i;
    }
    const qsizetype fim = sql.size();
    const qsizetype fimDoGrupo = ordem < 0 ? fim : ordem;
    // Each part ends where the next clause present begins. In "SELECT X FROM T WHERE A=1 GROUP BY
    // X ORDER BY X" WHERE is at 16, GROUP at 26 and ORDER at 37, so the condition is the 26 - 16 -
    // 5 = 5 characters from 21, trimmed to "A=1".
    const qsizetype fimDaCondicao = grupo >= 0 ? grupo : fimDoGrupo;
    PartesSql partes;
    partes.inicio = sql.left(onde >= 0 ? onde : fimDaCondicao).trimmed();
    if (onde >= 0)
        partes.condicao = sql.mid(onde + tamanhoOnde, fimDaCondicao - onde - tamanhoOnde).trimmed();
    if (grupo >= 0)
        partes.agrupamento = sql.mid(grupo, fimDoGrupo - grupo).trimmed();
    if (ordem >= 0)
        partes.ordem = sql.mid(ordem).trimmed();
    return partes;
}

const ParametrosNomeados &parametrosDoRelatorio()
{
    // Being static, the map outlives each Montagem, which keeps only a reference to it.
    static const ParametrosNomeados parametros = {
        {u"DATA1"_s, u"$data1"_s},
        {u"DATA2"_s, u"$data2"_s},
        {u"PROFISSIONAL1"_s, u"$xPROFISSIONAL1"_s},
        {u"PROFISSIONAL2"_s, u"$xPROFISSIONAL2"_s},
        {u"CONVENIO1"_s, u"$xCONVENIO1"_s},
        {u"CONVENIO2"_s, u"$xCONVENIO2"_s},
        {u"ESTOQUE"_s, u"$xESTOQUE"_s},
        {u"ESTOQUE1"_s, u"$xESTOQUE1"_s},
        {u"ESTOQUE2"_s, u"$xESTOQUE2"_s},
        {u"PRODUTO"_s, u"$xPRODUTO"_s},
        {u"PRODUTO1"_s, u"$xPRODUTO1"_s},
        {u"PRODUTO2"_s, u"$xPRODUTO2"_s},
        {u"CONTACORRENTE"_s, u"$xCONTACORRENTE"_s},
        {u"NATUREZAOPERACAO"_s, u"$xNATUREZAOPERACAO"_s},
        {u"CENTROCUSTO"_s, u"$xCENTROCUSTO"_s},
    };
    return parametros;
}

// Has no stock, product, operation or cost centre entries, but has the ESPECIALIDADE pair; a name
// missing from the map in use is bound as null by trocaParametros.
const ParametrosNomeados &parametrosDoGrafico()
{
    static const ParametrosNomeados parametros = {
        {u"DATA1"_s, u"$data1"_s},
        {u"DATA2"_s, u"$data2"_s},
        {u"PROFISSIONAL1"_s, u"$xPROFISSIONAL1"_s},
        {u"PROFISSIONAL2"_s, u"$xPROFISSIONAL2"_s},
        {u"CONTACORRENTE"_s, u"$xCONTACORRENTE"_s},
        {u"CONVENIO1"_s, u"$xCONVENIO1"_s},
        {u"CONVENIO2"_s, u"$xCONVENIO2"_s},
        {u"ESPECIALIDADE1"_s, u"$xESPECIALIDADE1"_s},
        {u"ESPECIALIDADE2"_s, u"$xESPECIALIDADE2"_s},
    };
    return parametros;
}

SqlComValores trocaParametros(const QString &sql, const ParametrosNomeados &parametros)
{
    const db::ParsedSql lido = db::parseParameters(sql);
    SqlComValores resultado {lido.sql, {}};
    // Goes by placeholder, not by distinct name, so a parameter used twice in the SQL gives two
    // values, in the order of its question marks.
    for (const int posicao : lido.positions) {
        const QString variavel = parametros.value(lido.names.at(posicao));
        resultado.valores += variavel.isEmpty() ? u"null"_s : variavel + u" ?? null"_s;
    }
    return resultado;
}

namespace {

bool codigoDeFiltro(const CampoTela &campo)
{
    // Narrower than CampoTela's test for any non-blank PESQUISA: only these five codes count.
    return tela::umDe(campo.pesquisa, {voc::PesquisaIntervaloData, voc::PesquisaIntervalo, voc::PesquisaUnica,
                                       voc::PesquisaTexto, voc::PesquisaMultiplaCheck});
}

bool listaNaConsulta(const CampoTela &campo)
{
    return campo.listado() && campo.lista();
}

// The PHP lines that add to $SQL and $parametros.
class Montagem
{
public:
    explicit Montagem(const PedidoDeConsulta &pedido)
        : m_pedido(pedido)
        , m_tabela(*pedido.tabela)
        , m_grafico(pedido.pagina == PedidoDeConsulta::Pagina::Grafico)
        , m_parametros(m_grafico ? parametrosDoGrafico() : parametrosDoRelatorio())
    {
    }

    // Appends to m_linhas, so it is meant to be called once per object. The two resets come first
    // because everything later only adds to $SQL and $parametros.
    QStringList linhas()
    {
        m_linhas << u"$SQL = \"\";"_s << u"$parametros = [];"_s;
        const QString doDesenho = m_pedido.sqlDaPagina.trimmed();
        if (doDesenho.isEmpty())
            consultaMontada();
        else
            consultaDoDesenho(doDesenho);
        return m_linhas;
    }

private:
    void consultaMontada()
    {
        texto(u"SELECT "_s + colunas().join(u", "_s) + u" FROM "_s + m_tabela.nome + u" A"_s + juncoes());
        // The always true condition lets each filter begin with AND, whichever of them are posted.
        texto(u" WHERE (1=1)"_s);
        condicoes(false);
        selecoesMultiplas();
        // From the table's own SQL only the ordering is used here; it must follow the conditions.
        const PartesSql daTabela = separaSql(m_tabela.stringSql);
        if (!daTabela.ordem.isEmpty())
            texto(u' ' + daTabela.ordem);
    }

    // Puts the page's SQL through in up to three ways: filter conditions, check box selections,
    // and clauses borrowed from the table. A graph gets none of them. NAOADICIONARWHERE set to
    // "yes" turns off the first and the last, but not the selections.
    void consultaDoDesenho(const QString &sql)
    {
        const bool acrescentaOnde = m_tabela.naoAdicionarWhere != voc::Sim;
        const bool filtra = !m_grafico && acrescentaOnde && m_pedido.temFiltros;
        const bool seleciona = !m_grafico && m_tabela.temCampo([](const CampoTela &c) {
            return c.pesquisa == voc::PesquisaMultiplaCheck;
        });
        const bool completa = !m_grafico && acrescentaOnde;
        if (!filtra && !seleciona && !completa) {
            // Nothing is to be inserted, so the SQL is written whole, without being taken apart.
            texto(sql);
            return;
        }
        const PartesSql desenho = separaSql(sql);
        texto(desenho.inicio);
        if (filtra || seleciona)
            texto(desenho.condicao.isEmpty() ? u" WHERE (1=1)"_s : u" WHERE ("_s + desenho.condicao + u')');
        else if (!desenho.condicao.isEmpty())
            texto(u" WHERE "_s + desenho.condicao);
        if (filtra)
            condicoes(true);
        if (seleciona)
            selecoesMultiplas();
        if (completa) {
            const PartesSql daTabela = separaSql(m_tabela.stringSql);
            // The page's own clause wins; the table's is used only where the page has none.
            const QString agrupamento = desenho.agrupamento.isEmpty() ? daTabela.agrupamento : desenho.agrupamento;
            const QString ordem = desenho.ordem.isEmpty() ? daTabela.ordem : desenho.ordem;
            if (!agrupamento.isEmpty())
                texto(u' ' + agrupamento);
            if (!ordem.isEmpty())
                texto(u' ' + ordem);
        } else {
            // Reached when only the check box selections apply: the SQL was split to make room for
            // them, so its own clauses are put back.
            if (!desenho.agrupamento.isEmpty())
                texto(u' ' + desenho.agrupamento);
            if (!desenho.ordem.isEmpty())
                texto(u' ' + desenho.ordem);
        }
    }

    QStringList colunas() const
    {
        QStringList colunas;
        int n = 0;
        for (const CampoTela &c : m_tabela.campos) {
            if (!c.listado())
                continue;
            if (c.visivelNaLista())
                colunas += u"A."_s + c.campo;
            // Numbered apart from visibility: a hidden LISTA field still yields its looked-up
            // column. The first one, with CLIENTE as table and NOME as shown column, gives T1.NOME
            // AS CLIENTE_NOME.
            if (c.lista())
                colunas += u"T%1.%2 AS %3_%2"_s.arg(++n).arg(c.mostrarCampo, c.tabelaOrigem);
        }
        if (colunas.isEmpty())
            colunas += u"A.*"_s;
        return colunas;
    }

    QString juncoes() const
    {
        QString juncoes;
        int n = 0;
        for (const CampoTela &c : m_tabela.campos) {
            // This test must select the same fields, in the same order, as the LISTA branch of
            // colunas; otherwise the T numbers there would point at other joins.
            if (!listaNaConsulta(c))
                continue;
            // An inner join drops rows whose lookup finds no match; an optional field in a report
            // uses LEFT so that they stay.
            const bool interna = m_grafico || c.obrigatorio == voc::Sim;
            juncoes += u" %1 JOIN %2 T%3 ON T%3.%4 = A.%5"_s.arg(interna ? u"INNER"_s : u"LEFT"_s, c.tabelaOrigem)
                           .arg(++n)
                           .arg(c.campoChave, c.campo);
        }
        return juncoes;
    }

    void condicoes(bool doDesenho)
    {
        for (const CampoTela &c : m_tabela.campos) {
            const QString n = nomeDoFiltro(c);
            const QString coluna = u"A."_s + c.campo;
            if (c.pesquisa == voc::PesquisaIntervaloData) {
                // All date intervals of the page share one pair of variables, whatever the field
                // is called.
                intervalo(coluna, u"$data1"_s, u"$data2"_s);
            } else if (c.pesquisa == voc::PesquisaIntervalo) {
                // In the page's own SQL a one-character ORIGEM is used as the table alias: B with
                // VALOR gives B.VALOR. Otherwise the alias is A, so the design must name its main
                // table so.
                const QString qualificada = doDesenho && c.origem.size() == 1 ? c.origem + u'.' + c.campo : coluna;
                intervalo(qualificada, u"$x"_s + n + u'1', u"$x"_s + n + u'2');
            } else if (c.pesquisa == voc::PesquisaUnica) {
                // A posted 0 counts as no choice made.
                m_linhas << condicaoSePostada(u"$x"_s + n, coluna + u" = ?"_s, true);
            } else if (c.pesquisa == voc::PesquisaTexto && !doDesenho && !m_grafico) {
                // Applied only in the assembled report query. The variable carries the column's
                // name directly, without the x prefix or the lookup table's name.
                m_linhas << condicaoSePostada(u'$' + c.campo, coluna + u" = ?"_s);
            }
        }
    }

    void intervalo(const QString &coluna, const QString &de, const QString &ate)
    {
        // Both bounds are inclusive and tested separately, so posting just one leaves the other
        // side open.
        m_linhas << condicaoSePostada(de, coluna + u" >= ?"_s) << condicaoSePostada(ate, coluna + u" <= ?"_s);
    }

    // Every row of the lookup table whose check box was posted restricts the rows to its value; no
    // box ticked restricts nothing.
    void selecoesMultiplas()
    {
        if (m_grafico)
            return;
        for (const CampoTela &c : m_tabela.campos) {
            if (c.pesquisa != voc::PesquisaMultiplaCheck)
                continue;
            const QString n = nomeDoFiltro(c);
            const QString marcados = u"$x"_s + n + u"Marcados"_s;
            // The generated PHP looks through the lookup table for posted boxes named like
            // ckPRODUTO_ID_5, so the page needs an open $pdo and the table needs ID and NOME.
            // Three ticked boxes give IN (?, ?, ?) and three bound values. The PHP if around it
            // avoids an empty IN list, which is not valid SQL.
            m_linhas << marcados + u" = [];"_s
                     << u"foreach ($pdo->query("_s + phpDoubleQuoted(u"SELECT ID, NOME FROM "_s + n + u" ORDER BY NOME"_s)
                            + u") as $linha) {"_s
                     << u"\t$marca = "_s + phpDoubleQuoted(u"ck"_s + n + u"_ID_"_s) + u" . $linha[\"ID\"];"_s
                     << u"\tif (isset($_POST[$marca]) && is_string($_POST[$marca])) {"_s
                     << u"\t\t"_s + marcados + u"[] = $_POST[$marca];"_s << u"\t}"_s << u"}"_s
                     << u"$x"_s + n + u"Selecionado = implode(\",\", "_s + marcados + u");"_s
                     << u"if ("_s + marcados + u") {"_s
                     << u"\t$SQL .= "_s + phpDoubleQuoted(u" AND A."_s + c.campo + u" IN ("_s)
                            + u" . implode(\", \", array_fill(0, count("_s + marcados + u"), \"?\")) . \")\";"_s
                     << u"\tarray_push($parametros, ..."_s + marcados + u");"_s << u"}"_s;
        }
    }

    // Writes a fixed piece of SQL and, right after it, the values of the parameters it names,
    // which keeps $parametros in step with the question marks. Filter conditions do not come
    // through here, as they bring their own.
    void texto(const QString &sql)
    {
        const SqlComValores trocado = trocaParametros(sql, m_parametros);
        m_linhas << u"$SQL .= "_s + phpDoubleQuoted(trocado.sql) + u';';
        for (const QString &valor : trocado.valores)
            m_linhas << u"$parametros[] = "_s + valor + u';';
    }

    const PedidoDeConsulta &m_pedido;
    const TabelaTela &m_tabela;
    // Declared before m_parametros because that member's initializer reads it, and members are
    // initialized in declaration order.
    const bool m_grafico;
    const ParametrosNomeados &m_parametros;
    QStringList m_linhas;
};

} // namespace

QStringList linhasDaConsulta(const PedidoDeConsulta &pedido)
{
    return Montagem(pedido).linhas();
}

// Uses the same tests as the query builder, such as listaNaConsulta and the one-character ORIGEM,
// so a change in which names Montagem writes must be repeated here. An empty list means no name
// was refused.
QStringList nomesRecusados(const PedidoDeConsulta &pedido)
{
    QStringList recusados;
    const TabelaTela &tabela = *pedido.tabela;
    anotaSeRecusado(recusados, tabela.nome);
    for (const CampoTela &c : tabela.campos) {
        const bool filtro = codigoDeFiltro(c);
        if (c.listado() || filtro)
            anotaSeRecusado(recusados, c.campo);
        if (filtro && !c.tabelaOrigem.isEmpty())
            anotaSeRecusado(recusados, c.tabelaOrigem);
        if (listaNaConsulta(c)) {
            for (const QString &nome : {c.tabelaOrigem, c.campoChave, c.mostrarCampo})
                anotaSeRecusado(recusados, nome);
        }
        if (c.pesquisa == voc::PesquisaIntervalo && c.origem.size() == 1)
            anotaSeRecusado(recusados, c.origem);
    }
    return recusados;
}

} // namespace pelmora::generation::php::relatorio
