/*
 * Seeds a page design in the test database, lets php::GeraServPHP write the PHP feed behind a list
 * page and checks the text of that file. Field and TABELAS rows go in first; generate() then opens
 * the page, runs the generator, puts the file through PHP's syntax check and returns its text for
 * searching. The tests that expect no file call openPage() and the generator themselves. Where a
 * test generates more than once, it closes dados->Tabelas before the design changes and the page
 * is opened again.
 */
#include "generation_fixture.h"

#include "generation/php/ServPHP.h"
#include "generation/support/PageFile.h"

#include <QDir>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

class GenerationServPhp : public GenerationTest
{
protected:
    QString feedPath() const { return siteFile(u"cadastros/cliente/clientes_serv.php"_s); }

    // The folder the list page writer, which runs first, makes.
    void SetUp() override
    {
        GenerationTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(siteFile(u"cadastros/cliente"_s)));
    }

    // The syntax check is a plain expectation, so a feed that does not parse is still returned and
    // the caller's own line checks report as well.
    QString generate()
    {
        openPage();
        php::GeraServPHP(*context);
        const QString feed = phpText(feedPath());
        EXPECT_EQ(phpLintErrors(feedPath()), QString());
        return feed;
    }

    // Each expected text must run up to a CRLF, so anything added at the end of a line is caught.
    // The start and the order are not tied down: a text may match from the middle of a line,
    // anywhere in the feed.
    void expectLines(const QString &feed, const QStringList &lines)
    {
        for (const QString &line : lines)
            EXPECT_TRUE(feed.contains(line + u"\r\n"_s)) << "missing line: " << line.toStdString();
    }
};

TEST_F(GenerationServPhp, FeedsTheListPageFromItsOwnStatement)
{
    addCustomerFields();
    memo.setLines({u"antes"_s});
    const QString feed = generate();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(memo.lines(), QStringList {u"antes"_s}) << "the feed does not go through the memo";
    // The buttons take position 0 of a row, so the keys of $colunas begin at 1 and A.ID lines up
    // with the cell after them. CIDADE sorts by the name shown, T1.NOME, not by the stored key.
    // FOTO and the text 'Ver' are listed as cells only, which gives eight cells after the buttons
    // and six sort keys.
    expectLines(feed, {
        u"include \"../../conexao.php\";"_s,
        u"header(\"Content-Type: application/json\");"_s,
        u"    $colunas = ["_s,
        u"        1 => \"A.ID\","_s,
        u"        2 => \"A.NOME\","_s,
        u"        3 => \"A.NASCIMENTO\","_s,
        u"        4 => \"A.CPF\","_s,
        u"        5 => \"T1.NOME\","_s,
        u"        6 => \"A.ATIVO\","_s,
        u"    ];"_s,
        u"    $stmt = $pdo->prepare(\"SELECT COUNT(*) AS QUANT FROM CLIENTE A WHERE A.ATIVO='S' \");"_s,
        u"        [$condicao, $valores] = condicoesListagem($colunas, $pedido, [\"(A.ATIVO='S')\"]);"_s,
        u"        $origem = \"FROM CLIENTE A\" ."_s,
        u"            \" LEFT JOIN CIDADE T1 ON (T1.ID=A.CIDADE)\" ."_s,
        u"        $ordem = $pedido[\"ordem\"] === null ? \"ORDER BY A.NOME\""_s,
        u"        $sql=\"SELECT FIRST ? SKIP ? \" ."_s,
        u"            \"A.ID, A.NOME, A.NASCIMENTO, A.CPF, A.CIDADE, A.ATIVO, A.FOTO, A.CAMPOHASH, A.OBS, "
        "T1.NOME AS CIDADE_NOME \" ."_s,
        u"        $stmt->execute(array_merge([$pedido[\"quantidade\"], $pedido[\"inicio\"]], $valores));"_s,
        u"            if ($campo[\"ATIVO\"] == 'N') {"_s,
        u"            $chave = htmlspecialchars(json_encode((string) $campo[\"ID\"]), ENT_QUOTES);"_s,
        u"        '<button class=\"botao\" title=Excluir onclick=\"ExclusaoCLIENTE(' . $chave . ')\">"
        "<img src=\"/imagens/lixeira.png\" width=16 height=16></button>' ."_s,
        u"        '</div>',"_s,
        u"        htmlspecialchars($campo[\"ID\"] ?? '', ENT_QUOTES ),"_s,
        u"        htmlspecialchars($campo[\"NOME\"] ?? '', ENT_QUOTES ),"_s,
        u"        htmlspecialchars((string) FormatDate2($campo[\"NASCIMENTO\"]), ENT_QUOTES),"_s,
        u"        htmlspecialchars((string) formatarCPF($campo[\"CPF\"]), ENT_QUOTES),"_s,
        u"        htmlspecialchars($campo[\"CIDADE_NOME\"] ?? '', ENT_QUOTES ),"_s,
        u"        $ativo,"_s,
        u"        \"<img src=/imagens.php?campo=FOTO&tipo=JPG&tabela=CLIENTE&registro=\" . "
        "htmlspecialchars(rawurlencode((string) $campo[\"ID\"]), ENT_QUOTES) . \" width=70 height=100>\","_s,
        u"        'Ver'"_s,
        u"    echo json_encode($output);"_s,
        u"} catch (PDOException $e) {"_s,
        u"    error_log(\"Firebird Error: \" . $e->getMessage());"_s,
    });
    // The empty answer: inert buttons, then one blank a column.
    EXPECT_TRUE(feed.contains(u"<button class=\"botao\" disabled>❓</button></div>',\r\n"_s
                              u"        \" \",\r\n        \" \",\r\n        \" \",\r\n        \" \",\r\n"
                              u"        \" \",\r\n        \" \",\r\n        \" \",\r\n        \" \"\r\n        ];"_s));
    // PHP drops one line end directly after the closing tag, so nothing follows the JSON in the
    // response.
    EXPECT_TRUE(feed.endsWith(u"?>\r\n"_s));
}

TEST_F(GenerationServPhp, TheDesignStatementGivesTheCountAndTheConditions)
{
    struct Case
    {
        const char *sql;
        // "S" takes the design's WHERE out of the count only; the conditions of the list keep it.
        const char *naoAdicionarWhere;
        const char *count;
        const char *conditions;
        const char *order;
        // Occurrences of ATIVO='S' in the whole feed. The first case has one in the count and one
        // in the conditions, so 2; the second loses the one in the count, so 1.
        int conditionsInTheFeed;
    };
    // The last statement gives its table no alias. Its condition stays as written, and the count
    // expected for it has no WHERE although the flag is "N".
    const Case cases[] = {
        {"SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME", "N",
         "SELECT COUNT(*) AS QUANT FROM CLIENTE A WHERE A.ATIVO='S' ", "[\"(A.ATIVO='S')\"]", "\"ORDER BY A.NOME\"", 2},
        {"SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME", "S", "SELECT COUNT(*) AS QUANT FROM CLIENTE",
         "[\"(A.ATIVO='S')\"]", "\"ORDER BY A.NOME\"", 1},
        {"SELECT * FROM CLIENTE", "N", "SELECT COUNT(*) AS QUANT FROM CLIENTE", "[]", "\"ORDER BY A.ID DESC \"", 0},
        {"SELECT * FROM CLIENTE WHERE ATIVO='S'", "N", "SELECT COUNT(*) AS QUANT FROM CLIENTE", "[\"(ATIVO='S')\"]",
         "\"ORDER BY A.ID DESC \"", 1},
    };
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    for (const Case &c : cases) {
        update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"STRINGSQL"_s, QString::fromUtf8(c.sql)},
                                              {u"NAOADICIONARWHERE"_s, QString::fromUtf8(c.naoAdicionarWhere)}});
        const QString feed = generate();
        expectLines(feed, {u"    $stmt = $pdo->prepare(\"%1\");"_s.arg(QString::fromUtf8(c.count)),
                           u"        [$condicao, $valores] = condicoesListagem($colunas, $pedido, %1);"_s.arg(
                               QString::fromUtf8(c.conditions)),
                           u"        $ordem = $pedido[\"ordem\"] === null ? %1"_s.arg(QString::fromUtf8(c.order))});
        EXPECT_EQ(feed.count(u"ATIVO='S'"_s), c.conditionsInTheFeed) << c.sql;
        dados->Tabelas.close();
    }
}

// One lookup changes how all columns are written: ID, DATA becomes A.ID, A.DATA, since a joined
// table could make a bare name ambiguous. The FROM has its alias A either way.
TEST_F(GenerationServPhp, WithoutLookupsTheColumnsAreBareAndEachLookupHasItsAlias)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"DATA"_s, u"TEXTO"_s);
    QString feed = generate();
    expectLines(feed, {u"            \"ID, DATA \" ."_s, u"        $origem = \"FROM CLIENTE A\" ."_s});

    dados->Tabelas.close();
    // The three columns fill one join: TABELAORIGEM is the joined table, CAMPOCHAVE its side of
    // the condition and MOSTRARCAMPO the column shown.
    addField(1, u"CIDADE"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    // Field and source table differ in name here, which shows that the result column is named
    // after the table: ESTADO_DESCRICAO, not UF_DESCRICAO.
    addField(1, u"UF"_s, u"SELECTPICKER"_s,
             {{u"TABELAORIGEM"_s, u"ESTADO"_s}, {u"CAMPOCHAVE"_s, u"SIGLA"_s}, {u"MOSTRARCAMPO"_s, u"DESCRICAO"_s}});
    feed = generate();
    expectLines(feed, {u"            \" LEFT JOIN CIDADE T1 ON (T1.ID=A.CIDADE)\" ."_s,
                       u"            \" LEFT JOIN ESTADO T2 ON (T2.SIGLA=A.UF)\" ."_s,
                       u"            \"A.ID, A.DATA, A.CIDADE, A.UF, T1.NOME AS CIDADE_NOME, T2.DESCRICAO AS ESTADO_DESCRICAO \" ."_s,
                       u"        htmlspecialchars($campo[\"ESTADO_DESCRICAO\"] ?? '', ENT_QUOTES )"_s});
}

// With NAOMUDARSTRINGSQL set, the statement is not taken apart. It becomes the derived table D,
// and the count, the paging, the search condition and the order are applied around it, so a column
// is addressed as D.NOME instead of A.NOME.
TEST_F(GenerationServPhp, TheDesignStatementRunsUnchangedAsATableThatSqlPages)
{
    addCustomerFields();
    update(u"TABELAS"_s, u"INDICE"_s, 1,
           {{u"NAOMUDARSTRINGSQL"_s, u"S"_s},
            {u"STRINGSQL"_s, u"SELECT A.*, 'R$ \"10\"' AS ROTULO FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME"_s}});
    const QString feed = generate();
    // The fixed conditions are an empty list because the WHERE is still inside $desenho. Repeated
    // outside, it would refer to alias A, which is unknown there.
    expectLines(feed, {
        u"        $desenho = \"SELECT A.*, 'R\\$ \\\"10\\\"' AS ROTULO FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME\";"_s,
        u"        [$condicao, $valores] = condicoesListagem($colunas, $pedido, []);"_s,
        u"        $stmt = $pdo->prepare(\"SELECT COUNT(*) AS QUANT FROM (\" . $desenho . \") D \" . $condicao);"_s,
        u"        $sql=\"SELECT FIRST ? SKIP ? D.* FROM (\" . $desenho . \") D \" . $condicao . $ordem;"_s,
        u"        2 => \"D.NOME\","_s,
        u"        5 => \"D.CIDADE_NOME\","_s,
        u"        htmlspecialchars($campo[\"ATIVO\"] ?? '', ENT_QUOTES ),"_s,
        u"        \"<img src=/imagens.php?campo=FOTO&tabela=CLIENTE&tipo=JPG&registro=\" . "
        "htmlspecialchars(rawurlencode((string) $campo[\"ID\"]), ENT_QUOTES) . \" width=70 height=100>\","_s,
    });
    EXPECT_FALSE(feed.contains(u"$ativo"_s));
    EXPECT_FALSE(feed.contains(u"fetchAll"_s)) << "the rows are never all read into PHP";
}

// VIRTUAL may occur twice because its cell is a fixed text, not a column. The text is HTML-escaped
// during generation, and since that turns ' into &#039; it also cannot end the single-quoted PHP
// literal around it.
TEST_F(GenerationServPhp, AVirtualTextGivesItsDefaultOrElseItsTitle)
{
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"VIRTUAL"_s, u"TEXTO"_s, {{u"VALORPADRAO"_s, u"<i>Ver</i>"_s}});
    addField(1, u"VIRTUAL"_s, u"DATA"_s, {{u"TITULO"_s, u"Sem valor 'x'"_s}});
    const QString feed = generate();
    expectLines(feed, {u"        '&lt;i&gt;Ver&lt;/i&gt;',"_s, u"        'Sem valor &#039;x&#039;'"_s});
}

TEST_F(GenerationServPhp, APageItCannotMakeValidGetsAMessageInstead)
{
    struct Case
    {
        const char *campo;
        const char *chave;
        const char *message;
    };
    const Case cases[] = {
        {"NOME", "N", "O arquivo clientes_serv.php não foi gerado: a tabela CLIENTE não tem campo com Chave Primária."},
        {"NOME\"; DROP", "S",
         "O arquivo clientes_serv.php não foi gerado: NOME\"; DROP não serve como nome de tabela ou coluna (use letras, "
         "dígitos e _, começando por letra)."},
    };
    for (const Case &c : cases) {
        // Without this the field of the previous pass would stay in the design beside the one
        // under test.
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, QString::fromUtf8(c.campo), u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, QString::fromUtf8(c.chave)}});
        openPage();
        php::GeraServPHP(*context);
        EXPECT_EQ(messages().last(), plain(QString::fromUtf8(c.message)));
        EXPECT_FALSE(QFileInfo::exists(feedPath()));
        dados->Tabelas.close();
    }
}

TEST_F(GenerationServPhp, AMissingPageFolderIsReportedByTheGuard)
{
    addCustomerFields();
    // SetUp() made only cadastros/cliente, so this path leads to a folder that does not exist. The
    // generator does not create it, and the whole run ends in a single message.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CAMINHO"_s, u"Outra"_s}});
    openPage();
    php::GeraServPHP(*context);
    EXPECT_EQ(messages(), QList({plain(mensagens::ServNaoCriada)}));
}

} // namespace
