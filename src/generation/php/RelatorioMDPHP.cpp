/*
 * Writes a master-detail report page in PHP from the current page's design. The design is read
 * into one structure, checked for incomplete lookups and for names or settings that would break
 * the SQL, and only then turned into text, which is saved once it is whole. The generated page
 * runs the master query once and, inside the loop over its rows, one query per detail table. The
 * checks have to come first, because the writing code uses links and names without testing them
 * again.
 */
#include "generation/php/RelatorioMDPHP.h"

#include "generation/php/ConsultaRelatorio.h"
#include "generation/php/FiltroPHP.h"
#include "generation/php/PaginasImpressas.h"
#include "generation/php/RelatorioPHP.h"
#include "generation/php/TelaDetalhesModelo.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/SilentStop.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using namespace tela;
using relatorio::PedidoDeConsulta;

namespace {

// The fields of the walks that build the field table, the joins and the columns: every field up to
// the first one on line 999 or below.
QList<CampoTela> ateALinha999(const QList<CampoTela> &campos)
{
    QList<CampoTela> antes;
    for (const CampoTela &c : campos) {
        if (c.linha.toInt() >= 999)
            break;
        antes += c;
    }
    return antes;
}

// What the page is made from: its tables, the master first; with filters when a field of any table
// carries a code; grouped when a listed master field has a group.
struct DesenhoMD
{
    model::Page pagina;
    QList<TabelaTela> tabelas;
    bool temFiltros = false;
    bool agrupado = false;
    // Needs at least one table; leDesenhoMD and GeraRelatorioMDPHP test for an empty list before
    // the first use.
    const TabelaTela &mestre() const { return tabelas.first(); }
};

DesenhoMD leDesenhoMD(repository::Dados &dados)
{
    DesenhoMD desenho;
    desenho.pagina = model::readPage(dados);
    desenho.tabelas = leTabelas(dados);
    desenho.temFiltros = model::temFiltros(desenho.tabelas);
    if (!desenho.tabelas.isEmpty()) {
        for (const CampoTela &c : ateALinha999(desenho.mestre().campos))
            desenho.agrupado = desenho.agrupado || (c.listado() && !c.grupo.trimmed().isEmpty());
    }
    return desenho;
}

// A listed lookup of the master, or an edited one of a detail, without table, key or shown column:
// its first missing part is shown and the command stops.
void paraNaListaIncompleta(GenerationContext &context, const DesenhoMD &desenho)
{
    const auto confere = [&context](const CampoTela &c) {
        const QStringList avisos = avisosDeListaIncompleta(c);
        if (c.lista() && !avisos.isEmpty()) {
            context.mensagem(avisos.first());
            shell::silentStop();
        }
    };
    for (const CampoTela &c : ateALinha999(desenho.mestre().campos)) {
        if (c.listado())
            confere(c);
    }
    for (const TabelaTela &t : desenho.tabelas) {
        if (!t.detalhe())
            continue;
        const QList<CampoTela> listados = ateALinha999(t.campos);
        for (const CampoTela &c : t.campos) {
            const bool listado = c.listado() && std::any_of(listados.begin(), listados.end(), [&c](const CampoTela &l) {
                return l.campo == c.campo;
            });
            if (c.marcado1 || listado)
                confere(c);
        }
    }
}

bool filtroDoDetalhe(const CampoTela &c)
{
    // These are the codes detalhe() turns into conditions. The two places must change together, or
    // a column name would reach the SQL without having passed recusas().
    return umDe(c.pesquisa, {voc::PesquisaIntervaloData, voc::PesquisaIntervalo, voc::PesquisaUnica});
}

// The master's statement: its designed one when the design says not to change it, else every column of
// the table; the posted filters join its condition, its ORDER BY ends it.
PedidoDeConsulta pedidoDoMestre(const DesenhoMD &desenho)
{
    const TabelaTela &mestre = desenho.mestre();
    const QString sql = mestre.naoMudarSql == voc::Sim ? mestre.stringSql : u"SELECT * FROM "_s + mestre.nome + u" A"_s;
    // The request holds a pointer into desenho.tabelas, so desenho must outlive it and the table
    // list must not change meanwhile.
    return PedidoDeConsulta {sql, &mestre, desenho.temFiltros, PedidoDeConsulta::Pagina::Relatorio};
}

// The designs whose statements or page would be broken.
FaltasDoDesenho recusas(const DesenhoMD &desenho)
{
    FaltasDoDesenho recusa;
    recusa.nomes = relatorio::nomesRecusados(pedidoDoMestre(desenho));
    for (const TabelaTela &t : desenho.tabelas) {
        if (!t.detalhe())
            continue;
        const QString quem = u"a tabela detalhe "_s + t.nome;
        recusa.anotaNome(t.nome);
        // Link, Campo Ligação and SQL are asked only of details not read from a procedure.
        // detalhe() follows ligacao() without a null test, so a missing link field has to be
        // refused here.
        if (!t.procedimento) {
            if (const CampoTela *l = t.ligacao())
                recusa.anotaNome(l->campo);
            else
                recusa.faltas += refusals::noLink(quem);
            if (t.campoLigacao.trimmed().isEmpty())
                recusa.faltas += quem + u" não tem Campo Ligação, a coluna da tabela mestre a que se liga."_s;
            else
                recusa.anotaNome(t.campoLigacao);
            if (t.stringSql.trimmed().isEmpty())
                recusa.faltas += quem + u" não tem SQL."_s;
        }
        for (const CampoTela &c : ateALinha999(t.campos)) {
            if (!c.listado())
                continue;
            recusa.anotaNome(c.campo);
            if (c.lista()) {
                for (const QString &nome : {c.tabelaOrigem, c.campoChave, c.mostrarCampo})
                    recusa.anotaNome(nome);
            }
        }
        for (const CampoTela &c : t.campos) {
            if (!filtroDoDetalhe(c))
                continue;
            recusa.anotaNome(c.campo);
            if (!c.tabelaOrigem.isEmpty())
                recusa.anotaNome(c.tabelaOrigem);
        }
    }
    return recusa;
}

// The columns a detail's procedure gives, and what its list shows of them.
struct ColunasDoDetalhe
{
    QStringList selecao;
    QList<int> agrupaveis; // the positions, from 1, of the columns that are not aggregates
    // The three lists run in step: each shown column adds one entry to every one of them.
    QStringList titulos, campos, resumos;
    QStringList juncoes;
};

// Fills the SELECT side and the display side in one walk. A visible plain field A, a sum B and a
// lookup C showing NOME of X give A.A, SUM(A.B) AS B, A.C and T1.NOME AS X_NOME, so agrupaveis
// holds 1, 3 and 4. Only a procedure detail uses the SELECT side; one with its own SQL takes just
// titles, fields and summaries.
ColunasDoDetalhe colunasDoDetalhe(const TabelaTela &t)
{
    ColunasDoDetalhe d;
    const auto coluna = [&d](const QString &sql, bool agregada) {
        d.selecao += sql;
        // Taken after the append, so the size is the new column's position counted from 1, as
        // GROUP BY wants it.
        if (!agregada)
            d.agrupaveis += int(d.selecao.size());
    };
    int n = 0;
    for (const CampoTela &c : ateALinha999(t.campos)) {
        if (!c.listado())
            continue;
        const QString resumo = phpDoubleQuoted(c.funcao.isEmpty() ? u"N"_s : c.quantDecimal);
        // Serves both as the SELECT alias and as the entry in campos, so the two always agree:
        // CLIENTE and NOME give CLIENTE_NOME.
        const QString nome = c.tabelaOrigem + u'_' + c.mostrarCampo;
        // LIQUIDO is tested by name before the type, so it is cast and never summed or counted,
        // whatever its type says.
        if (c.campo == u"LIQUIDO"_s)
            coluna(u"CAST(A.LIQUIDO as NUMERIC(12,2)) AS LIQUIDO"_s, false);
        else if (c.tipo == voc::TipoCampoSoma)
            coluna(u"SUM(A.%1) AS %1"_s.arg(c.campo), true);
        else if (c.tipo == voc::TipoCampoContagem)
            coluna(u"COUNT(A.%1) AS %1"_s.arg(c.campo), true);
        else if (c.lista() || c.visivelNaLista())
            coluna(u"A."_s + c.campo, false);
        if (c.lista()) {
            // Aliases are numbered per lookup, so two lookups on the same table become T1 and T2
            // and stay apart.
            const QString alias = u"T%1"_s.arg(++n);
            coluna(u"%1.%2 AS %3"_s.arg(alias, c.mostrarCampo, nome), false);
            // INNER drops the rows whose lookup finds no match, while LEFT keeps them with a null
            // name; only a mandatory field gets INNER.
            d.juncoes += u"%1 JOIN %2 %3 ON %3.%4 = A.%5"_s.arg(c.obrigatorio == voc::Sim ? u"INNER"_s : u"LEFT"_s,
                                                                 c.tabelaOrigem, alias, c.campoChave, c.campo);
        }
        if (c.visivelNaLista()) {
            d.titulos += phpDoubleQuoted(c.titulo);
            d.campos += phpDoubleQuoted(c.campo);
            d.resumos += resumo;
        }
        if (c.lista()) {
            d.titulos += phpDoubleQuoted(u"Nome do "_s + c.titulo);
            d.campos += phpDoubleQuoted(nome);
            d.resumos += phpDoubleQuoted(u"N"_s);
        }
    }
    return d;
}

// Closes the head that cabecaDaPagina left open and ends inside a PHP block with the session
// started, which exigeUsuario needs right after it.
const char16_t *const FolhasDoRelatorio = uR"php(<link rel="stylesheet" href="/main.css">
<link rel="stylesheet" href="/css/onoff.css">
<link rel="stylesheet" href="/tabelarel.css">
<!-- Bootstrap core CSS -->
<link rel="stylesheet" href="/bootstrap-5.1.3-dist/css/bootstrap.css">
<script src="/bootstrap-5.1.3-dist/js/jquery.min.js"></script>
<script src="/bootstrap-5.1.3-dist/js/bootstrap.min.js"></script>
</head>
<body>
<?php
if ( ! session_id() ) @ session_start();)php";

// Writes the page into m_texto from top to bottom. The methods append in call order, and the PHP
// they write relies on variables set by earlier lines, such as $row and $linhas. Use an object for
// one escreve() call, since a second would append another page to the same buffer. The design is
// held by reference and must outlive the object.
class RelatorioMD
{
public:
    RelatorioMD(GenerationContext &context, const DesenhoMD &desenho)
        : m_context(context)
        , m_desenho(desenho)
    {
    }

    LineBuffer escreve()
    {
        const QString &titulo = m_desenho.pagina.titulo;
        const TabelaTela &mestre = m_desenho.mestre();
        cabecaDaPagina(m_texto, titulo, m_context.autor);
        m_texto << QString::fromUtf16(FolhasDoRelatorio);
        exigeUsuario(m_texto);
        // The filters' header formats dates with the site's formatters.
        m_texto << u"include \"../../conexao.php\" ;"_s << u"include \"../../common3.php\" ;"_s
                << u"include \"../../funcoes.php\" ;"_s;
        if (temDetalhe())
            m_texto << u"include \"../../tabelaslist2.php\" ;"_s;
        // The fields of all tables are merged into a copy of the master because variaveisDoPedido
        // also declares the PHP function valorPostado; one call per table would declare it twice,
        // a fatal error in PHP.
        TabelaTela todas = mestre;
        for (qsizetype i = 1; i < m_desenho.tabelas.size(); ++i)
            todas.campos += m_desenho.tabelas.at(i).campos;
        relatorio::variaveisDoPedido(m_texto, todas, false);
        // $titulo is text only until the heading is printed; detalhe() later reuses the name for
        // its list of column titles.
        m_texto << u"$acesso        = "_s + phpDoubleQuoted(m_desenho.pagina.controleAcesso) + u';'
                << u"$nometabela    = "_s + phpDoubleQuoted(mestre.nome) + u';' << u"$chaveprimaria = \"ID\";"_s
                << u"$atitude       = \"(1=1)\";"_s << u"$titulo        = "_s + phpDoubleQuoted(titulo) + u';';
        relatorio::executaConsulta(m_texto, relatorio::linhasDaConsulta(pedidoDoMestre(m_desenho)), {u"tabela"_s});
        m_texto << u"include \"../../cabecalhorelatorio.php\";"_s
                << u"echo \"<h4><center>\" . htmlspecialchars($titulo, ENT_QUOTES) . \"</center></h4>\";"_s << u"?>"_s;
        // Must stand after the closing PHP tag, as the summary is HTML with PHP blocks of its own.
        relatorio::resumoDosFiltros(m_texto, m_desenho.tabelas);
        QStringList entradas;
        for (const CampoTela &c : ateALinha999(mestre.campos)) {
            if (c.listado())
                entradas += entrada(c) + u',';
        }
        if (!entradas.isEmpty())
            entradas.last().chop(1);
        m_texto << u"<?php"_s << QString() << u"$campos = ["_s;
        for (const QString &linha : entradas)
            m_texto << linha;
        m_texto << u"];"_s << u"?>"_s
                << u"<br><br><br>"_s << u"<div id='page-container'>"_s << u"<div class='container'>"_s << u"<?php"_s;
        registros();
        m_texto << u"echo \"</div>\";"_s << u"echo \"</div>\";"_s << u"?>"_s << u"</body>"_s << u"</html>"_s;
        return m_texto;
    }

private:
    bool temDetalhe() const
    {
        return std::any_of(m_desenho.tabelas.begin(), m_desenho.tabelas.end(), [](const TabelaTela &t) { return t.detalhe(); });
    }

    static QString entrada(const CampoTela &c)
    {
        const bool lista = c.lista();
        const auto q = phpSingleQuoted;
        return u"\t["_s
            + chavesDoCampo(c, lista ? q(c.tabelaOrigem) : u"Null"_s, lista ? q(c.campoChave) : u"Null"_s,
                            lista ? q(c.mostrarCampo) : u"Null"_s)
            + u", 'LEITURA'=>%1, 'PESQUISA'=>%2, 'EVENTO'=>'', 'VALORPADRAO'=>%3]"_s.arg(q(c.leitura), q(c.pesquisa),
                                                                                        q(c.valorPadrao));
    }

    void linhasDoCartao(const QString &recuo)
    {
        // Expects $linhas to map each line to its fields and $row to hold the master record; both
        // branches of registros() set $linhas first.
        m_texto << recuo + u"foreach ($linhas as $camposDaLinha) {"_s << recuo + u"\techo \"<div class='row'>\";"_s
                << recuo + u"\tforeach ($camposDaLinha as $obj) {"_s
                << recuo
                       + u"\t\techo \"<div class='col-md-\" . (int) $obj[\"COLUNA\"] . \"'>\" . campopuro($obj[\"TIPO\"], "
                         "$row, $obj[\"CAMPO\"], $obj[\"CAPTION\"], $obj[\"TAMANHO\"], $obj[\"OBRIGATORIO\"], "
                         "$obj[\"TABELAORIGEM\"],$obj[\"CHAVE\"],$obj[\"LISTAR\"],$obj[\"LEITURA\"],$obj[\"PESQUISA\"],"
                         "$obj[\"EVENTO\"],$obj[\"VALORPADRAO\"]) . \"</div>\";"_s
                << recuo + u"\t}"_s << recuo + u"\techo \"</div>\";"_s << recuo + u'}';
    }

    void registros()
    {
        const QString cabecalho = u"<div class='card'><div class='card-header alert alert-primary' >"_s;
        // The fields are regrouped before the row loop because detalhe() overwrites $campos inside
        // it; from the second row on, the master's fields would otherwise be lost.
        if (m_desenho.agrupado) {
            m_texto << u"$camposPorGrupoSubgrupo = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s << u"}"_s;
        } else {
            m_texto << u"$camposPorLinha = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorLinha[$campo['LINHA']][] = $campo;"_s << u"}"_s;
        }
        // Both blocks stay open until the end of registros(), so the details are written inside
        // the row loop, where $row supplies their link value.
        m_texto << u"if ($atitude!=\"0\") {"_s << u"foreach ($tabela as $row) {"_s;
        if (m_desenho.agrupado) {
            m_texto << u"\tforeach ($camposPorGrupoSubgrupo as $grupo => $linhas) {"_s
                    << u"\t\techo \""_s + cabecalho + u"<strong>\" . htmlspecialchars((string) $grupo, ENT_QUOTES) . \"</strong>\";"_s;
            linhasDoCartao(u"\t\t"_s);
            m_texto << u"\t\techo \"</div></div>\";"_s << u"\t}"_s;
        } else {
            m_texto << u"\t$linhas = $camposPorLinha;"_s << u"\techo \""_s + cabecalho + u"\";"_s;
            linhasDoCartao(u"\t"_s);
            m_texto << u"\techo \"</div></div>\";"_s;
        }
        for (const TabelaTela &t : m_desenho.tabelas) {
            if (t.detalhe())
                detalhe(t);
        }
        m_texto << u"}"_s << u"}"_s;
    }

    // Appends the designed text to $SQL, its named parameters bound.
    void acrescenta(const QString &sql)
    {
        if (sql.isEmpty())
            return;
        // The markers are positional, so every piece added to $SQL must add its values to
        // $parametros at the same point and in the same order.
        const relatorio::SqlComValores trocado = relatorio::trocaParametros(sql, relatorio::parametrosDoRelatorio());
        m_texto << u"\t$SQL .= "_s + phpDoubleQuoted(trocado.sql) + u';';
        for (const QString &valor : trocado.valores)
            m_texto << u"\t$parametros[] = "_s + valor + u';';
    }

    void condicoes(const QStringList &linhas)
    {
        for (const QString &linha : linhas)
            m_texto << u'\t' + linha;
    }

    void detalhe(const TabelaTela &t)
    {
        const ColunasDoDetalhe colunas = colunasDoDetalhe(t);
        // Both are reset because the master's query and the other details use the same names, and
        // the lines below only append to them.
        m_texto << u"\t$SQL = \"\";"_s << u"\t$parametros = [];"_s;
        if (t.procedimento) {
            QString sql = u"SELECT "_s + (colunas.selecao.isEmpty() ? u"A.*"_s : colunas.selecao.join(u", "_s)) + u" FROM "_s
                + t.nome + u"(?) A"_s;
            for (const QString &juncao : colunas.juncoes)
                sql += u' ' + juncao;
            // For a procedure the designed SQL is not run; it only tells, by the word GROUP in
            // capitals, whether to group. Columns 1, 3 and 4 then give GROUP BY 1, 3, 4.
            if (t.stringSql.contains(u"GROUP"_s) && !colunas.agrupaveis.isEmpty()) {
                QStringList posicoes;
                for (const int p : colunas.agrupaveis)
                    posicoes += QString::number(p);
                sql += u" GROUP BY "_s + posicoes.join(u", "_s);
            }
            m_texto << u"\t$SQL .= "_s + phpDoubleQuoted(sql) + u';' << u"\t$parametros[] = $atitude;"_s;
        } else {
            const relatorio::PartesSql partes = relatorio::separaSql(t.stringSql);
            // There is a WHERE in either case, so what follows can start with AND; the brackets
            // keep an OR in the designed condition from getting round the link below.
            acrescenta(partes.inicio + (partes.condicao.isEmpty() ? u" WHERE (1=1)"_s : u" WHERE ("_s + partes.condicao + u')'));
            // A column missing from $row binds null, and an equality with null matches no row, so
            // the list comes out empty instead of unfiltered.
            m_texto << u"\t$SQL .= "_s + phpDoubleQuoted(u" AND "_s + t.ligacao()->campo + u" = ?"_s) + u';'
                    << u"\t$parametros[] = $row["_s + phpDoubleQuoted(t.campoLigacao) + u"] ?? null;"_s;
            for (const CampoTela &c : t.campos) {
                const QString n = relatorio::nomeDoFiltro(c);
                if (c.pesquisa == voc::PesquisaIntervaloData) {
                    // The variables are those variaveisDoPedido fills, so the names must follow
                    // its pattern: $data1 and $data2 for dates, and $x, the filter name and 1 or 2
                    // for the ends of a range.
                    condicoes(relatorio::condicaoSePostada(u"$data1"_s, c.campo + u" >= ?"_s));
                    condicoes(relatorio::condicaoSePostada(u"$data2"_s, c.campo + u" <= ?"_s));
                } else if (c.pesquisa == voc::PesquisaIntervalo) {
                    condicoes(relatorio::condicaoSePostada(u"$x"_s + n + u'1', c.campo + u" >= ?"_s));
                    condicoes(relatorio::condicaoSePostada(u"$x"_s + n + u'2', c.campo + u" <= ?"_s));
                } else if (c.pesquisa == voc::PesquisaUnica) {
                    condicoes(relatorio::condicaoSePostada(u"$x"_s + n, c.campo + u" = ?"_s, true));
                }
            }
            // Grouping and order must follow the last condition. Either may be empty: trimmed()
            // removes the spare space, and the one put back below keeps the text off the
            // condition. If both are empty, acrescenta() adds nothing.
            const QString fim = QStringList {partes.agrupamento, partes.ordem}.join(u' ').trimmed();
            acrescenta(fim.isEmpty() ? fim : u' ' + fim);
        }
        // recusas() has checked the table name, so it can form part of a PHP variable name.
        const QString variavel = u"$tab_"_s + t.nome;
        consultaProtegida(m_texto, variavel, u"$SQL"_s, u"$parametros"_s, u"\t"_s);
        m_texto << u"\t$titulo = array("_s + colunas.titulos.join(u", "_s) + u");"_s
                << u"\t$campos = array("_s + colunas.campos.join(u", "_s) + u");"_s
                << u"\t$resumo = array("_s + colunas.resumos.join(u", "_s) + u");"_s
                << u"\techo \"<div class='card'><div class='card-body'>\";"_s
                << u"\techo listatabela2("_s + variavel + u", $campos, $titulo, $resumo);"_s
                << u"\techo \"</div></div><br>\";"_s;
    }

    GenerationContext &m_context;
    const DesenhoMD &m_desenho;
    LineBuffer m_texto;
};

} // namespace

void GeraRelatorioMDPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    DesenhoMD desenho = leDesenhoMD(dados);
    if (desenho.tabelas.isEmpty())
        return;
    paraNaListaIncompleta(context, desenho);
    // Has to precede recusas(), which asks for link and SQL only where procedimento is not set.
    model::readProcedures(dados, desenho.tabelas);
    const QString arquivo = desenho.pagina.nomeArquivo.toLower() + u".php"_s;
    const FaltasDoDesenho recusa = recusas(desenho);
    dados.Tabelas.first();
    if (!recusa.vazia()) {
        context.mensagem(recusa.mensagem(arquivo));
        return;
    }
    const std::optional<PageFile> arquivos = PageFile::forCurrentPage(context);
    if (!arquivos)
        return;
    const LineBuffer pagina = RelatorioMD(context, desenho).escreve();
    arquivos->createFolder(context);
    arquivos->saveUnguarded(arquivo, passaPeloMemo(context, pagina));
    if (desenho.temFiltros)
        GeraFiltroPHP(context);
}

} // namespace pelmora::generation::php
