/*
 * Writes the PHP script that answers a list page's requests with JSON rows, built from the table's
 * list description and its design statement. GeraServPHP checks the names and the key first, then
 * a single-use Feed appends the script piece by piece to one line buffer. The script counts the
 * table, then reads rows in one of two ways: the design statement wrapped as a derived table, or a
 * statement composed from columns, joins and conditions. Both ways leave a PHP while loop open,
 * which the row writer fills and escreve() closes, so the order of these calls is fixed.
 */
#include "generation/php/ServPHP.h"

#include "generation/php/ListaColunas.h"
#include "generation/php/Login.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceText.h"
#include "generation/support/TextRoutines.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// Reading the request, the same in every feed.
const char *const pedidoListagem = R"php(function textoPedido($valor)
{
    $texto = is_string($valor) ? trim($valor) : "";
    if (strlen($texto) > 1000) {
        recusaPedido("Pesquisa longa demais");
    }
    return $texto;
}

function recusaPedido($mensagem)
{
    http_response_code(400);
    echo json_encode(["error" => $mensagem]);
    exit;
}

// O pedido da tabela: página, pesquisa e ordem, só pelas colunas que a página oferece.
function pedidoListagem(array $colunas)
{
    $pedido = [
        "draw" => (int) textoPedido($_GET["draw"] ?? "1"),
        "inicio" => max(0, (int) textoPedido($_GET["start"] ?? "0")),
        "quantidade" => (int) textoPedido($_GET["length"] ?? "2000"),
        "busca" => textoPedido($_GET["search"]["value"] ?? ""),
        "buscas" => [],
        "ordem" => null,
        "direcao" => "ASC",
    ];
    if ($pedido["quantidade"] < 1 || $pedido["quantidade"] > 2000) {
        $pedido["quantidade"] = 2000;
    }
    $pedidas = $_GET["columns"] ?? [];
    foreach (is_array($pedidas) ? $pedidas : [] as $indice => $coluna) {
        $valor = is_array($coluna) ? textoPedido($coluna["search"]["value"] ?? "") : "";
        if ($valor === "") {
            continue;
        }
        if (!isset($colunas[$indice])) {
            recusaPedido("Pesquisa por coluna não permitida");
        }
        $pedido["buscas"][$indice] = $valor;
    }
    if (isset($_GET["order"][0]["column"])) {
        $indice = textoPedido($_GET["order"][0]["column"]);
        $direcao = strtoupper(textoPedido($_GET["order"][0]["dir"] ?? "asc"));
        if (!preg_match('/^[0-9]+$/', $indice) || !isset($colunas[(int) $indice]) || !in_array($direcao, ["ASC", "DESC"], true)) {
            recusaPedido("Ordenação não permitida");
        }
        $pedido["ordem"] = (int) $indice;
        $pedido["direcao"] = $direcao;
    }
    return $pedido;
}
)php";

// The search as conditions of the feed's own statement, each value a parameter. Every column is
// searched as UTF-8 text, so that a number or a date compares with a text of accents.
const char *const condicoesListagem = R"php(
function pesquisaListagem($coluna)
{
    return "CAST(" . $coluna . " AS VARCHAR(8191) CHARACTER SET UTF8) CONTAINING CAST(? AS VARCHAR(1000))";
}

function condicoesListagem(array $colunas, array $pedido, array $condicoes)
{
    $valores = [];
    if ($pedido["busca"] !== "") {
        $partes = [];
        foreach ($colunas as $coluna) {
            $partes[] = pesquisaListagem($coluna);
            $valores[] = $pedido["busca"];
        }
        $condicoes[] = $partes ? "(" . implode(" OR ", $partes) . ")" : "1=0";
    }
    foreach ($pedido["buscas"] as $indice => $valor) {
        $condicoes[] = pesquisaListagem($colunas[$indice]);
        $valores[] = $valor;
    }
    return [$condicoes ? "WHERE " . implode(" AND ", $condicoes) . " " : "", $valores];
}
)php";

// Opens a div that is not closed here: linha() ends the cell with its own closing tag, and
// respostaVazia() has it inside its literal.
const QString grupoDeBotoes = u"<div class=\"btn-group\" role=group aria-label=grupobottom>"_s;

// The design statement's parts: from `inicio` up to just before "ORDER BY " or to the end.
QString trecho(const QString &sql, const QString &inicio)
{
    // The match is case-sensitive and the result keeps `inicio` itself. With "WHERE ", the text
    // "SELECT X FROM T WHERE X=1 ORDER BY X" gives "WHERE X=1 ", trailing space included; without
    // a match the result is empty.
    const qsizetype de = sql.indexOf(inicio);
    if (de < 0)
        return {};
    // The search starts at `de`, so an ORDER BY standing before the wanted part does not cut it.
    const qsizetype ate = sql.indexOf(u"ORDER BY "_s, de);
    return ate < 0 ? sql.mid(de) : sql.mid(de, ate - de);
}

// Writes one script. It keeps a reference to the list description, which must outlive it, and
// escreve() adds to the same buffer on every call, so an object serves for one call.
class Feed
{
public:
    // The edit and delete buttons are on unless the design says exactly voc::Nao, so a blank
    // setting keeps them; the two SQL switches are off unless it says exactly voc::Sim.
    Feed(repository::Dados &dados, const TabelaLista &lista)
        : m_lista(lista)
        , m_sql(lista.tabela.stringSql)
        , m_tabelaPadrao(texto(dados.Paginas, u"TABELAPADRAO"_s))
        , m_naoAdicionaWhere(lista.tabela.naoAdicionarWhere == voc::Sim)
        , m_desenho(lista.tabela.naoMudarSql == voc::Sim)
        , m_editar(lista.tabela.botaoEdicao != voc::Nao)
        , m_excluir(lista.tabela.botaoExclusao != voc::Nao)
    {
    }

    // The request helpers are written ahead of the try block that calls them. Inside it, a
    // PDOException from a count or from the rows becomes a 500 answer with a JSON error.
    LineBuffer escreve()
    {
        m_texto << u"<?php"_s
                << u"// As linhas de %1 para a página de listagem, em JSON"_s.arg(m_lista.nome)
                << loginDoFeed()
                << u"include \"../../conexao.php\";"_s << u"include \"../../funcoes.php\";"_s
                << u"header(\"Content-Type: application/json\");"_s << u"header(\"X-Content-Type-Options: nosniff\");"_s
                << u"header(\"X-Frame-Options: DENY\");"_s << QString() << QString::fromUtf8(pedidoListagem)
                << QString::fromUtf8(condicoesListagem) << u"try {"_s;
        // colunas() has to come first: it also writes the line that sets $pedido, and the $output
        // array of contagem() reads $pedido["draw"].
        colunas();
        contagem();
        m_texto << u"    if ($row_qnt > 0) {"_s;
        // Either branch ends with an open while loop holding the current record in $campo. linha()
        // writes the loop's body and the brace after it closes the loop.
        if (m_desenho)
            linhasDoDesenho();
        else
            linhasProprias();
        linha();
        m_texto << u"        }"_s << u"    } else {"_s;
        respostaVazia();
        m_texto << u"    }"_s << u"    echo json_encode($output);"_s << u"} catch (PDOException $e) {"_s
                << u"    http_response_code(500);"_s << u"    error_log(\"Firebird Error: \" . $e->getMessage());"_s
                << u"    echo json_encode([\"error\" => \"Erro no banco de dados: \" . $e->getMessage()]);"_s << u"}"_s
                << u"?>"_s;
        return m_texto;
    }

private:
    // The keys are the column positions in the browser's table, where 0 is the button cell, hence
    // i + 1. A column that is not sortable leaves a gap: with three columns and the second not
    // sortable the keys are 1 and 3, so a sort or a non-empty search on 0 or 2 finds no entry and
    // is refused.
    void colunas()
    {
        m_texto << u"    $colunas = ["_s;
        for (qsizetype i = 0; i < m_lista.colunas.size(); ++i) {
            const ColunaLista &coluna = m_lista.colunas.at(i);
            // In design mode the conditions stand outside the derived table, where just its alias
            // D and its output names can be seen; the composed statement uses the column's own SQL
            // expression.
            if (coluna.ordenavel())
                m_texto << u"        %1 => %2,"_s.arg(QString::number(i + 1),
                                                      phpDoubleQuoted(m_desenho ? u"D."_s + coluna.chaveLinha
                                                                                : coluna.colunaSql));
        }
        m_texto << u"    ];"_s << u"    $pedido = pedidoListagem($colunas);"_s;
    }

    // The total ignores the search. A design condition is taken along from "A WHERE ", so the
    // alias its columns use comes with it: "SELECT A.ID FROM CLIENTE A WHERE A.ID>5 ORDER BY A.ID"
    // on CLIENTE counts "FROM CLIENTE A WHERE A.ID>5 ". The filtered count starts equal to the
    // total and is replaced when the row code counts again.
    void contagem()
    {
        QString sql = u"SELECT COUNT(*) AS QUANT FROM "_s + m_tabelaPadrao;
        if (!m_naoAdicionaWhere && m_sql.contains(u"A WHERE "_s))
            sql += u' ' + trecho(m_sql, u"A WHERE "_s);
        m_texto << u"    $stmt = $pdo->prepare(%1);"_s.arg(phpDoubleQuoted(sql)) << u"    $stmt->execute();"_s
                << u"    $row_qnt = (int) $stmt->fetchColumn();"_s << u"    $output = ["_s
                << u"        \"draw\" => $pedido[\"draw\"],"_s << u"        \"recordsTotal\" => $row_qnt,"_s
                << u"        \"recordsFiltered\" => $row_qnt,"_s << u"        \"data\" => []"_s << u"    ];"_s;
    }

    // The design's statement runs as it stands, as a derived table that the search, sort and page
    // apply to in SQL; the filtered count is taken over the same conditions.
    void linhasDoDesenho()
    {
        // The count and the page share $condicao and $valores, so they describe the same rows.
        // FIRST and SKIP stand before the conditions in the statement, so their values must lead
        // the array: length 25 and start 50 bind 25, 50 and then the searched texts. Without a
        // requested sort no outer ORDER BY is added.
        m_texto << u"        $desenho = %1;"_s.arg(phpDoubleQuoted(m_sql))
                << u"        [$condicao, $valores] = condicoesListagem($colunas, $pedido, []);"_s
                << u"        $stmt = $pdo->prepare(\"SELECT COUNT(*) AS QUANT FROM (\" . $desenho . \") D \" . $condicao);"_s
                << u"        $stmt->execute($valores);"_s
                << u"        $output[\"recordsFiltered\"] = (int) $stmt->fetchColumn();"_s
                << u"        $ordem = $pedido[\"ordem\"] === null ? \"\" : \"ORDER BY \" . $colunas[$pedido[\"ordem\"]] . \" \" . "
                   "$pedido[\"direcao\"];"_s
                << u"        $sql=\"SELECT FIRST ? SKIP ? D.* FROM (\" . $desenho . \") D \" . $condicao . $ordem;"_s
                << u"        $stmt = $pdo->prepare($sql);"_s
                << u"        $stmt->execute(array_merge([$pedido[\"quantidade\"], $pedido[\"inicio\"]], $valores));"_s
                << u"        while ($campo = $stmt->fetch(PDO::FETCH_ASSOC)) {"_s;
    }

    void linhasProprias()
    {
        QString colunas;
        for (const QString &coluna : m_lista.selecao)
            colunas += coluna + u", "_s;
        // With no join there is one table, so the selected columns do not need their alias. The
        // FROM still declares A, which keeps the default order and the design's conditions valid.
        if (m_lista.juncoes.isEmpty()) {
            for (int i = 0; i < 100; ++i)
                colunas = SubstituiPrimeira(colunas, u"A."_s, QString());
        }
        // Drops the ", " left after the last column; the space that must stand before FROM is
        // added again where the statement is written.
        colunas.chop(2);

        // The 6 is the length of "WHERE ", so the bare condition remains, or an empty text when
        // the design has none. It goes into parentheses because the searches are joined to it with
        // AND: "A.X=1 OR A.Y=2" would otherwise bind the search to its second half alone.
        const QString onde = trecho(m_sql, u"WHERE "_s).mid(6).trimmed();
        // The design's own order is used when it has one, otherwise the key descending. The key
        // carries the alias A because a joined table may have a column of the same name.
        const QString ordemPadrao = m_sql.contains(u"ORDER BY "_s) ? m_sql.mid(m_sql.indexOf(u"ORDER BY "_s))
                                                                      : u"ORDER BY A."_s + m_lista.chave + u" DESC "_s;
        m_texto << u"        [$condicao, $valores] = condicoesListagem($colunas, $pedido, [%1]);"_s.arg(
            onde.isEmpty() ? QString() : phpDoubleQuoted(u'(' + onde + u')'));
        // $origem is one PHP concatenation over several lines, used by both the count and the
        // page. Each piece ends in a dot, so the closing " \" \";" is needed to finish the
        // expression, and it also separates the tables from WHERE or ORDER BY.
        m_texto << u"        $origem = "_s + phpDoubleQuoted(u"FROM "_s + m_lista.nome + u" A"_s) + u" ."_s;
        for (const QString &juncao : m_lista.juncoes)
            m_texto << u"            "_s + phpDoubleQuoted(juncao) + u" ."_s;
        // Without a search the filtered count already equals the total in $output, so the second
        // count runs just when a general or a column search was sent.
        m_texto << u"            \" \";"_s << u"        if ($pedido[\"busca\"] !== \"\" || $pedido[\"buscas\"]) {"_s
                << u"            $stmt = $pdo->prepare(\"SELECT COUNT(*) AS QUANT \" . $origem . $condicao);"_s
                << u"            $stmt->execute($valores);"_s
                << u"            $output[\"recordsFiltered\"] = (int) $stmt->fetchColumn();"_s << u"        }"_s
                << u"        $ordem = $pedido[\"ordem\"] === null ? %1"_s.arg(phpDoubleQuoted(ordemPadrao))
                << u"            : \"ORDER BY \" . $colunas[$pedido[\"ordem\"]] . \" \" . $pedido[\"direcao\"];"_s
                << u"        $sql=\"SELECT FIRST ? SKIP ? \" ."_s << u"            "_s + phpDoubleQuoted(colunas + u' ') + u" ."_s
                << u"            $origem ."_s << u"            $condicao ."_s << u"            $ordem;"_s
                << u"        $stmt = $pdo->prepare($sql);"_s
                << u"        $stmt->execute(array_merge([$pedido[\"quantidade\"], $pedido[\"inicio\"]], $valores));"_s
                << u"        while ($campo = $stmt->fetch(PDO::FETCH_ASSOC)) {"_s;
        // Written at the top of the open loop, so the image variables are set for each record
        // before linha() writes the cells. The design branch does not set them.
        marcadores();
    }

    void marcadores()
    {
        // Each marker sets a default image and then tests the field, so null or an unexpected
        // value shows the default: active for $ativo, sexof2 for $sexo, occupied for the bed. A
        // variable other than the first two falls into the last branch, so a new kind needs a
        // branch before it.
        for (const Marcador &marcador : m_lista.marcadores) {
            const QString v = marcador.variavel;
            const QString c = u"$campo[\"%1\"]"_s.arg(marcador.campo);
            if (v == u"$ativo"_s) {
                m_texto << u"            $ativo = \"<img src=/imagens/ativo_s.png>\";"_s
                        << u"            if (%1 == 'N') {"_s.arg(c) << u"                $ativo = \"<img src=/imagens/ativo_n.png>\";"_s
                        << u"            }"_s;
            } else if (v == u"$sexo"_s) {
                m_texto << u"            $sexo = \"<img src=/imagens/sexof2.png>\";"_s << u"            if (%1 == 'M') {"_s.arg(c)
                        << u"                $sexo = \"<img src=/imagens/sexom2.png>\";"_s
                        << u"            } elseif (%1 == 'A') {"_s.arg(c) << u"                $sexo = \"<img src=/imagens/sexomf2.png>\";"_s
                        << u"            }"_s;
            } else {
                m_texto << u"            $LeitoDisponivel = \"<img src=/imagens/leito_ocupado.png>\";"_s
                        << u"            if (%1 == 'S') {"_s.arg(c)
                        << u"                $LeitoDisponivel = \"<img src=/imagens/leito_livre.png>\";"_s << u"            }"_s;
            }
        }
    }

    QString botao(const QString &titulo, const QString &funcao, const QString &conteudo) const
    {
        // The piece ends in a dot and must be followed by another string. The title is written
        // without quotes, so it has to be a single word.
        return u"'<button class=\"botao\" title=%1 onclick=\"%2(' . $chave . ')\">%3</button>' ."_s.arg(titulo, funcao, conteudo);
    }

    void linha()
    {
        // The key becomes a JavaScript string literal escaped for an HTML attribute: 15 turns into
        // &quot;15&quot;, which the browser reads back as alterar("15"). Keys made of letters
        // therefore work like numbers.
        m_texto << u"            $chave = htmlspecialchars(json_encode((string) $campo[\"%1\"]), ENT_QUOTES);"_s.arg(m_lista.chave)
                << u"            $output[\"data\"][] = ["_s;
        QStringList celulas = {u"'"_s + grupoDeBotoes + u"' ."_s};
        if (m_editar)
            celulas += botao(u"Editar"_s, u"alterar"_s, u"<img src=\"/imagens/editar.png\" width=16 height=16>"_s);
        if (m_excluir)
            celulas += botao(u"Excluir"_s, u"Exclusao"_s + m_lista.nome, u"<img src=\"/imagens/lixeira.png\" width=16 height=16>"_s);
        celulas += botao(u"Auditoria"_s, u"audit"_s + m_lista.nome, u"❓"_s);
        celulas += u"'</div>'"_s;
        // The last piece is held back and put first in `valores`, so that celulasDaLinha() writes
        // the comma that ends the button cell.
        for (qsizetype i = 0; i + 1 < celulas.size(); ++i)
            m_texto << u"        "_s + celulas.at(i);
        QStringList valores = {celulas.last()};
        // The cells follow the order of m_lista.colunas, the same order that gave the keys in
        // colunas(); changing one alone would sort and search the wrong column.
        for (const ColunaLista &coluna : m_lista.colunas)
            valores += m_desenho ? coluna.celulaDesenho : coluna.celula;
        celulasDaLinha(valores);
    }

    void respostaVazia()
    {
        QStringList valores = {u"'"_s + grupoDeBotoes
                               + u"<button class=\"botao\" disabled><img src=\"/imagens/editar.png\" width=16 height=16></button>"
                                 "<button class=\"botao\" disabled><img src=\"/imagens/lixeira.png\" width=16 height=16></button>"
                                 "<button class=\"botao\" disabled>❓</button></div>'"_s};
        // Keeps the row as wide as a real one: three columns give the button cell and three
        // blanks.
        for (qsizetype i = 0; i < m_lista.colunas.size(); ++i)
            valores += u"\" \""_s;
        m_texto << u"        $output[\"data\"][] = ["_s;
        celulasDaLinha(valores);
    }

    // One cell a line, with a comma after every one but the last.
    void celulasDaLinha(const QStringList &valores)
    {
        for (qsizetype i = 0; i < valores.size(); ++i)
            m_texto << u"        "_s + valores.at(i) + (i + 1 < valores.size() ? u","_s : QString());
        m_texto << u"        ];"_s;
    }

    const TabelaLista &m_lista;
    QString m_sql;
    QString m_tabelaPadrao;
    bool m_naoAdicionaWhere;
    bool m_desenho;
    bool m_editar;
    bool m_excluir;
    LineBuffer m_texto;
};

} // namespace

void GeraServPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // The list description is read from the current row, so the page's first table has to be
    // selected before leTabelaLista().
    dados.Tabelas.first();
    const TabelaLista lista = leTabelaLista(dados);
    const QString arquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s).toLower() + u"_serv.php"_s;
    QStringList recusados = lista.nomesRecusados;
    // This name goes unquoted into the count's FROM and is not part of the list description, so it
    // is checked here and reported together with the other refused names.
    const QString tabelaPadrao = texto(dados.Paginas, u"TABELAPADRAO"_s);
    if (!isSqlIdentifier(tabelaPadrao))
        recusados += tabelaPadrao;
    if (!recusados.isEmpty()) {
        context.mensagem(recusaNomes(arquivo, recusados));
        return;
    }
    // Without a key the row buttons would have no record to pass and the default order no column.
    if (lista.chave.isEmpty()) {
        context.mensagem(recusaSemChave(arquivo, lista.nome));
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    // Reached after every check has passed, so a refused page gets no file from here. `lista`
    // outlives the temporary Feed that refers to it.
    files->save(context, arquivo, Feed(dados, lista).escreve().lines(), mensagens::ServNaoCriada);
}

} // namespace pelmora::generation::php
