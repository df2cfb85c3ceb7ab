/*
 * Checks the master-detail report writer by comparing lines of the PHP page it generates and by
 * the messages it shows when it refuses a design. The fixture designs a CIDADE master with two
 * details, and each test changes that design with seed() or addField() before the writer runs on
 * freshly read data. There are two kinds of refusal: an incomplete lookup shows a message and
 * throws SilentStop, while a design that would break a statement shows a message and lets the
 * writer return. In both, no PHP file may be left in the page folder.
 */
#include "relatorio_fixture.h"

#include "shell/SilentStop.h"
#include "generation/php/RelatorioMDPHP.h"

#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

class RelatorioMD : public RelatorioTest
{
protected:
    // Calls the base of RelatorioTest directly, because RelatorioTest::SetUp() deletes tables 2
    // and 3, which designMasterDetail() only updates. The sales database that it would have made
    // is therefore created here.
    void SetUp() override
    {
        GenerationTest::SetUp();
        createSalesDatabase(salesPath());
        designMasterDetail();
    }

    QString page() const { return pageText(u"cidades.php"_s); }

    // The lines of the page that start (after tabs) with the text.
    QStringList linesStarting(const QString &start) const
    {
        // Matches keep their order in the page and lose their indentation. A statement written
        // once per table, such as $campos, gives several entries, so the tests pick theirs with
        // mid() or last().
        QStringList found;
        for (const QString &line : page().split(u"\r\n"_s)) {
            if (line.trimmed().startsWith(start))
                found += line.trimmed();
        }
        return found;
    }
};

TEST_F(RelatorioMD, ThePageListsEachMasterRowsDetailsByStatementsThatBindEveryValue)
{
    writeMasterDetail();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_EQ(phpFilesBelow(pageFolder()), (QStringList {u"cidades.php"_s, u"filtro_cidades.php"_s}));
    // The master-detail writer does not add valida.js to the site, unlike the single-table report.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"javascript/valida.js"_s)));
    const QString text = page();
    for (const QString &include : {u"include \"../../common3.php\" ;"_s, u"include \"../../tabelaslist2.php\" ;"_s, u"include \"../../funcoes.php\" ;"_s,
                                   u"$atitude       = \"(1=1)\";"_s, u"$xID1 = valorPostado(\"xCIDADE1\");"_s,
                                   u"$data1 = valorPostado(\"DATA1\");"_s})
        EXPECT_TRUE(text.contains(include)) << include.toStdString();
    // Each design statement is taken apart so that the filters fit inside it. The master has no
    // WHERE and gets (1=1) for the AND lines to follow; the detail's own condition is put in
    // parentheses, so an OR in it could not escape the added filters. ORDER BY is held back and
    // comes last. In the procedure's select, GROUP BY 1, 2 names the positions of PRODUTO and
    // PRODUTO_NOME, and the sum in third place stays out.
    EXPECT_EQ(linesStarting(u"$SQL .="_s),
              (QStringList {u"$SQL .= \"SELECT * FROM CIDADE A\";"_s, u"$SQL .= \" WHERE (1=1)\";"_s,
                            u"$SQL .= \" AND A.ID >= ?\";"_s, u"$SQL .= \" AND A.ID <= ?\";"_s,
                            u"$SQL .= \" ORDER BY A.ID\";"_s,
                            u"$SQL .= \"SELECT V.*, P.NOME AS PRODUTO_NOME FROM VENDA V JOIN PRODUTO P ON P.ID = "
                            "V.PRODUTO WHERE (V.VALOR > 0)\";"_s,
                            u"$SQL .= \" AND CIDADE = ?\";"_s, u"$SQL .= \" AND DATA >= ?\";"_s,
                            u"$SQL .= \" AND DATA <= ?\";"_s, u"$SQL .= \" ORDER BY V.ID\";"_s,
                            u"$SQL .= \"SELECT A.PRODUTO, T1.NOME AS PRODUTO_NOME, SUM(A.VALOR) AS VALOR FROM "
                            "VENDAS_POR_PRODUTO(?) A LEFT JOIN PRODUTO T1 ON T1.ID = A.PRODUTO GROUP BY 1, 2\";"_s}));
    // Bindings must follow the order of the question marks. The first two matches are passed over,
    // as the master's ID interval has the first two placeholders; then come the link value from
    // the master row, the two dates and the procedure's argument.
    EXPECT_EQ(linesStarting(u"$parametros[] = $"_s).mid(2),
              (QStringList {u"$parametros[] = $row[\"ID\"] ?? null;"_s, u"$parametros[] = $data1;"_s,
                            u"$parametros[] = $data2;"_s, u"$parametros[] = $atitude;"_s}));
    // The first match is passed over, and the other two belong to the details. The $resumo arrays
    // below run parallel to them: VALOR is fifth in one and third in the other, and the "2" for
    // its decimals stands in the same place.
    EXPECT_EQ(linesStarting(u"$campos = "_s).mid(1),
              (QStringList {u"$campos = array(\"ID\", \"DATA\", \"CLIENTE\", \"PRODUTO_NOME\", \"VALOR\");"_s,
                            u"$campos = array(\"PRODUTO\", \"PRODUTO_NOME\", \"VALOR\");"_s}));
    EXPECT_EQ(linesStarting(u"$resumo = "_s),
              (QStringList {u"$resumo = array(\"N\", \"N\", \"N\", \"N\", \"2\");"_s,
                            u"$resumo = array(\"N\", \"N\", \"2\");"_s}));
    // COLUNA takes the field's COMPRIMENTO, 2 for ID and 6 for NOME. The last entry has no comma
    // after it.
    EXPECT_EQ(linesStarting(u"['GRUPO'"_s),
              (QStringList {u"['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>2, 'CAMPO'=>'ID', 'TIPO'=>'INTEIRO', 'CAPTION'=>'ID', "
                            "'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, "
                            "'LEITURA'=>'', 'PESQUISA'=>'I', 'EVENTO'=>'', 'VALORPADRAO'=>''],"_s,
                            u"['GRUPO'=>'', 'LINHA'=>1, 'COLUNA'=>6, 'CAMPO'=>'NOME', 'TIPO'=>'TEXTO', 'CAPTION'=>'Nome', "
                            "'TAMANHO'=>null, 'OBRIGATORIO'=>'', 'TABELAORIGEM'=>Null, 'CHAVE'=>Null, 'LISTAR'=>Null, "
                            "'LEITURA'=>'', 'PESQUISA'=>'', 'EVENTO'=>'', 'VALORPADRAO'=>'']"_s}));
}

// A procedure-fed list: its columns and joins by field kind, grouped by the positions of the columns
// that are not sums or counts, and one summary entry per listed column.
TEST_F(RelatorioMD, AProcedureFedListTakesItsColumnsByFieldKind)
{
    // Removes the two fields designMasterDetail() gave this table, so that the expected select
    // comes from the list below alone.
    seed(u"DELETE FROM CAMPOS WHERE TABELA = 3;\n"_s);
    const QList<std::pair<QString, QList<Coluna>>> fields = {
        {u"LIQUIDO"_s, {{u"TIPO"_s, u"DINHEIRO"_s}, {u"FUNCAO"_s, u"SOMA"_s}, {u"QUANTDECIMAL"_s, u"2"_s}}},
        {u"VALOR"_s, {{u"TIPO"_s, u"SOMA"_s}, {u"FUNCAO"_s, u"SOMA"_s}, {u"QUANTDECIMAL"_s, u"1"_s}, {u"VISIVEL"_s, u"N"_s}}},
        {u"ID"_s, {{u"TIPO"_s, u"CONTAGEM"_s}}},
        {u"PRODUTO"_s, {{u"TIPO"_s, u"LISTA"_s}, {u"TABELAORIGEM"_s, u"PRODUTO"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                        {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"OBRIGATORIO"_s, u"S"_s}}},
        {u"CIDADE"_s, {{u"TIPO"_s, u"LISTA"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                       {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"VISIVEL"_s, u"N"_s}}},
        {u"CLIENTE"_s, {}},
        {u"UF"_s, {{u"VISIVEL"_s, u"N"_s}}},
        {u"ESTOQUE"_s, {{u"MARCADO"_s, u"N"_s}}},
        {u"DATA"_s, {{u"LINHA"_s, 999}}},
        {u"DOBRO"_s, {{u"TABULACAO"_s, 9}}},
    };
    for (const auto &[campo, columns] : fields) {
        QList<Coluna> all = columns;
        // The fields share position 1 and DOBRO alone has 9, which keeps it behind DATA; placed
        // earlier it would be selected.
        if (campo != u"DOBRO"_s)
            all += {u"TABULACAO"_s, 1};
        // addField() takes the type as its own argument, so it is removed from the columns; it is
        // found only as the first pair. CLIENTE has no columns of its own, but TABULACAO was added
        // above, so first() has an element to read. A field without a type becomes TEXTO.
        const QString tipo = all.first().first == u"TIPO"_s ? all.takeFirst().second.toString() : u"TEXTO"_s;
        addField(3, campo, tipo, all);
    }
    writeMasterDetail();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // Eight columns are selected. The SUM is second and the COUNT third, so the grouping names the
    // remaining positions 1, 4, 5, 6, 7 and 8.
    EXPECT_TRUE(page().contains(
        u"$SQL .= \"SELECT CAST(A.LIQUIDO as NUMERIC(12,2)) AS LIQUIDO, SUM(A.VALOR) AS VALOR, COUNT(A.ID) AS ID, "
        "A.PRODUTO, T1.NOME AS PRODUTO_NOME, A.CIDADE, T2.NOME AS CIDADE_NOME, A.CLIENTE FROM VENDAS_POR_PRODUTO(?) A "
        "INNER JOIN PRODUTO T1 ON T1.ID = A.PRODUTO LEFT JOIN CIDADE T2 ON T2.ID = A.CIDADE GROUP BY 1, 4, 5, 6, 7, 8\";"_s));
    // Hiding has two effects: VALOR is selected but not listed at all, while CIDADE loses its key
    // and keeps its name column. Six entries remain, and $campos and $resumo below must have six
    // as well.
    EXPECT_EQ(linesStarting(u"$titulo = "_s).last(),
              u"$titulo = array(\"LIQUIDO\", \"ID\", \"PRODUTO\", \"Nome do PRODUTO\", \"Nome do CIDADE\", \"CLIENTE\");"_s);
    EXPECT_EQ(linesStarting(u"$campos = "_s).last(),
              u"$campos = array(\"LIQUIDO\", \"ID\", \"PRODUTO\", \"PRODUTO_NOME\", \"CIDADE_NOME\", \"CLIENTE\");"_s);
    EXPECT_EQ(linesStarting(u"$resumo = "_s).last(), u"$resumo = array(\"2\", \"N\", \"N\", \"N\", \"N\", \"N\");"_s);
}

// A master field on line 999 ends the master's field table there, though later fields have lower lines.
TEST_F(RelatorioMD, TheFieldTableEndsAtTheFirstFieldOnLine999)
{
    // The existing master fields move to position 2 so that OBS, at 1, is read first. The table
    // then ends before any field is written, and the expected list is empty, although the page
    // keeps the code that lays the fields out.
    seed(u"UPDATE CAMPOS SET TABULACAO = 2 WHERE TABELA = 1;\n"_s);
    addField(1, u"OBS"_s, u"TEXTO"_s, {{u"LINHA"_s, 999}, {u"TABULACAO"_s, 1}});
    writeMasterDetail();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_EQ(linesStarting(u"['GRUPO'"_s), QStringList());
    EXPECT_TRUE(page().contains(u"$camposPorLinha[$campo['LINHA']][] = $campo;"_s));
}

TEST_F(RelatorioMD, AnIncompleteLookupIsShownAndStopsTheCommand)
{
    // The same three gaps are tried on the master and on a detail; sem is the column to be
    // emptied.
    const struct
    {
        int tabela;
        QString sem, mensagem;
    } casos[] = {
        {1, u"TABELAORIGEM"_s, u"Tabela Origem para o campo UF está vazia.\nImpossivel Prosseguir"_s},
        {1, u"CAMPOCHAVE"_s, u"O Campo chave para o campo UF está vazio.\nImpossivel Prosseguir"_s},
        {1, u"MOSTRARCAMPO"_s, u"Os valores a seres listado para o campo UF está vazio.\nImpossivel Prosseguir"_s},
        {2, u"TABELAORIGEM"_s, u"Tabela Origem para o campo UF está vazia.\nImpossivel Prosseguir"_s},
        {2, u"CAMPOCHAVE"_s, u"O Campo chave para o campo UF está vazio.\nImpossivel Prosseguir"_s},
        {2, u"MOSTRARCAMPO"_s, u"Os valores a seres listado para o campo UF está vazio.\nImpossivel Prosseguir"_s},
    };
    addField(1, u"UF"_s, u"LISTA"_s, {{u"TABELAORIGEM"_s, u"UF"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
    // Only the edited flag brings the detail's lookup to the check.
    addField(2, u"UF"_s, u"LISTA"_s,
             {{u"TABELAORIGEM"_s, u"UF"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}, {u"MARCADO"_s, u"N"_s}});
    for (const auto &caso : casos) {
        // The table number is part of the trace because the messages are identical for both
        // tables.
        SCOPED_TRACE(caso.mensagem.toStdString() + " " + std::to_string(caso.tabela));
        // The first statement completes both UF lookups again, undoing the previous case, and the
        // second empties one column in one table. Each pass therefore has a single gap and one
        // expected message.
        seed(u"UPDATE CAMPOS SET TABELAORIGEM = 'UF', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NOME' WHERE CAMPO = 'UF';\n"
             "UPDATE CAMPOS SET %1 = NULL WHERE CAMPO = 'UF' AND TABELA = %2;\n"_s.arg(caso.sem)
                 .arg(caso.tabela));
        reload();
        const qsizetype before = messages().size();
        // Called directly because the exception would pass through writeMasterDetail(). The user
        // is told by the message; SilentStop just ends the command.
        EXPECT_THROW(php::GeraRelatorioMDPHP(*context), shell::SilentStop);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().constLast().text, caso.mensagem);
        EXPECT_EQ(phpFilesBelow(pageFolder()), QStringList());
    }
}

TEST_F(RelatorioMD, ADesignThatWouldBreakAStatementIsRefusedWithNothingWritten)
{
    // mudanca breaks the design, volta undoes it and motivo is the part of the message that names
    // the reason. A blank STRINGSQL counts as no SQL, and its volta puts back a simpler statement
    // than the original, which is enough for the cases after it. The last volta has to look for
    // the field under its broken name.
    const struct
    {
        QString mudanca, volta, motivo;
    } casos[] = {
        {u"UPDATE CAMPOS SET LIGACAO = NULL WHERE TABELA = 2"_s, u"UPDATE CAMPOS SET LIGACAO = 'ID' WHERE TABELA = 2 AND CAMPO = 'CIDADE'"_s,
         u"a tabela detalhe VENDA não tem campo de Ligação com a tabela mestre."_s},
        {u"UPDATE TABELAS SET CAMPOLIGACAO = NULL WHERE INDICE = 2"_s, u"UPDATE TABELAS SET CAMPOLIGACAO = 'ID' WHERE INDICE = 2"_s,
         u"a tabela detalhe VENDA não tem Campo Ligação, a coluna da tabela mestre a que se liga."_s},
        {u"UPDATE TABELAS SET STRINGSQL = ' ' WHERE INDICE = 2"_s,
         u"UPDATE TABELAS SET STRINGSQL = 'SELECT * FROM VENDA' WHERE INDICE = 2"_s, u"a tabela detalhe VENDA não tem SQL."_s},
        {u"UPDATE TABELAS SET NOME = 'VENDA X' WHERE INDICE = 2"_s, u"UPDATE TABELAS SET NOME = 'VENDA' WHERE INDICE = 2"_s,
         u"VENDA X não serve como nome"_s},
        {u"UPDATE CAMPOS SET CAMPO = 'NOME\"' WHERE TABELA = 1 AND CAMPO = 'NOME'"_s,
         u"UPDATE CAMPOS SET CAMPO = 'NOME' WHERE TABELA = 1 AND CAMPO = 'NOME\"'"_s, u"NOME\" não serve como nome"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mudanca.toStdString());
        seed(caso.mudanca + u";\n"_s);
        const qsizetype before = messages().size();
        // No exception is expected here: the refusal arrives as one message, and
        // writeMasterDetail() goes on to close the database.
        writeMasterDetail();
        // The design is restored before the checks, so the next case starts with its own fault
        // alone.
        seed(caso.volta + u";\n"_s);
        ASSERT_EQ(messages().size(), before + 1);
        const QString shown = messages().constLast().text;
        EXPECT_TRUE(shown.startsWith(u"O arquivo cidades.php não foi gerado: "_s)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(caso.motivo)) << shown.toStdString();
        EXPECT_EQ(phpFilesBelow(pageFolder()), QStringList());
    }
}

} // namespace
