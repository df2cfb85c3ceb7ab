/*
 * Designs a page in the repository, has the ASP writers produce its files, and checks the files'
 * text and, through a shim, what the pages do when run. Field and table rows are seeded first, the
 * customer page is then opened so the change is read, and the writer or the list button is run
 * last. Results are read from the window's memos, the user interface's messages, the written files
 * and the shim's response and log. The repository and the site folder are shared by the cases of
 * one test, so the loops reset columns and delete files between cases, and a row added or removed
 * in one case stays for the next.
 */
#include "asp_fixture.h"

#include "generation/asp/AspText.h"
#include "generation/asp/CondicaoSql.h"
#include "generation/asp/ListaClassica.h"
#include "generation/asp/PaginaLista.h"
#include "generation/asp/RelatorioClassico.h"
#include "generation/support/Refusals.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

#include <QRegularExpression>

using namespace pelmora;

// The condition C must end up before GROUP BY, HAVING or ORDER BY. An existing WHERE is put in
// parentheses, because ATIVO='S' OR ID=1 AND (C) would let every active row past C. Keywords
// inside a quoted text, inside a subquery or at the start of a longer name such as ORDERED or
// GROUPS do not count as clauses.
TEST(CondicaoSql, ConditionGoesWhereTheStatementTakesIt)
{
    // The result comes in two halves, so a caller can put text of its own between the condition
    // and the tail.
    const struct
    {
        QString sql;
        // The statement up to and including the condition. Blanks at the end of the input are
        // dropped before WHERE is added.
        QString ate;
        // The tail from the first closing clause on, with one blank in front, or empty when the
        // statement has no such clause.
        QString resto;
    } casos[] = {
        {u"SELECT * FROM CLIENTE "_s, u"SELECT * FROM CLIENTE WHERE (C)"_s, QString()},
        {u"SELECT * FROM CLIENTE WHERE ATIVO='S' OR ID=1 "_s, u"SELECT * FROM CLIENTE WHERE (ATIVO='S' OR ID=1) AND (C)"_s,
         QString()},
        {u"SELECT CIDADE, COUNT(*) FROM CLIENTE GROUP BY CIDADE ORDER BY 2"_s,
         u"SELECT CIDADE, COUNT(*) FROM CLIENTE WHERE (C)"_s, u" GROUP BY CIDADE ORDER BY 2"_s},
        {u"select * from cliente where nome = 'x where y' order by nome"_s,
         u"select * from cliente WHERE (nome = 'x where y') AND (C)"_s, u" order by nome"_s},
        {u"SELECT * FROM (SELECT * FROM CLIENTE WHERE ID > 0 ORDER BY ID) X"_s,
         u"SELECT * FROM (SELECT * FROM CLIENTE WHERE ID > 0 ORDER BY ID) X WHERE (C)"_s, QString()},
        {u"SELECT ID AS ORDERED, GROUPS FROM T -- where\nHAVING COUNT(*) > 1"_s,
         u"SELECT ID AS ORDERED, GROUPS FROM T -- where WHERE (C)"_s, u" HAVING COUNT(*) > 1"_s},
    };
    for (const auto &caso : casos) {
        const asp::ComCondicao feita = asp::colocaCondicao(caso.sql, u"C"_s);
        // The statement is printed with a failure because the loop has no trace of its own to tell
        // the cases apart.
        EXPECT_EQ(feita.ate, caso.ate) << caso.sql.toStdString();
        EXPECT_EQ(feita.resto, caso.resto) << caso.sql.toStdString();
    }
}

namespace {

// Two lines joined by CR and LF, with an ORDER BY so that a condition added by the page has to go
// in the middle, not at the end.
const QString PageSql = u"SELECT * FROM CLIENTE\r\nORDER BY CLIENTE.NOME"_s;

// The blocks of a template that are not closed, or closed twice.
QStringList unpairedBlocks(const QString &text)
{
    // The name takes digits too, so FilhoDListLinks1 and FilhoDListLinks2 are counted as different
    // blocks.
    static const QRegularExpression marker(u"<!--(Begin|End)(\\w+)-->"_s);
    QMap<QString, int> open;
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto found = it.next();
        // Begin adds 1 and End takes 1. A block that appears twice, as the navigator does, is back
        // at 0 when both are closed, while Begin, End, End leaves -1 and is reported.
        open[found.captured(2)] += found.captured(1) == u"Begin"_s ? 1 : -1;
    }
    QStringList wrong;
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        if (it.value() != 0)
            wrong << it.key();
    return wrong;
}

} // namespace

// The customer list over fields of its own: ID the key, NOME searched, CIDADE summed; the detail
// ITEM lists DESCRICAO by its link CLIENTE.
class ListaAsp : public AspTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's SetUp. The wrapper makes this
        // one stop as well instead of seeding a half-built repository.
        ASSERT_NO_FATAL_FAILURE(AspTest::SetUp());
        source->execute(u"create table ITEM (ID integer not null primary key, CLIENTE integer, DESCRICAO varchar(40))"_s);
        source->connection().close();
        // The field rows start from nothing, so the numbers expected in the tests depend only on
        // the fields added below.
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TITULO"_s, u"Código"_s}});
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"S"_s}, {u"TITULO"_s, u"Nome <b>"_s}, {u"ALINHAMENTO"_s, u"E"_s}});
        addField(1, u"CIDADE"_s, u"INTEIRO"_s, {{u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"SOMA"_s}});
        // Key and link of the detail are unmarked: they serve the link to the master but are not
        // listed, which leaves DESCRICAO as the one listed column of ITEM.
        addField(2, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO"_s, u"N"_s}});
        addField(2, u"CLIENTE"_s, u"INTEIRO"_s, {{u"LIGACAO"_s, u"ID"_s}, {u"MARCADO"_s, u"N"_s}});
        addField(2, u"DESCRICAO"_s, u"TEXTO"_s, {{u"TAMANHO"_s, 20}});
        // The page's end text goes into the repository here and into the memo in generate(), so
        // both hold the same statement.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"PAGINACAO"_s, 20}, {u"COLUNAS"_s, 1}, {u"FIMDEPAGINA"_s, PageSql}});
        // The style sheet goes into this folder, and the writer stops when it is missing.
        ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    }

    // Writes the page with the window's memo showing the page's end text, as the designer keeps it.
    void generate(const QString &pageSql = PageSql)
    {
        // The rows are opened again on each call, so anything seeded or updated before generate()
        // is in the files. A change made after it needs another call.
        openCustomer();
        c().memo(u"DBMemo1"_s).setText(pageSql);
        asp::GeraArquivosRelatorio(*context);
    }
};

// Each case starts from one common design and changes a few columns of it. The list page has the
// files ClientesList.*, while the Ficha and Login types get Clientes.* and only one navigator.
TEST_F(ListaAsp, TemplateAndStyleSheet)
{
    const QString acao = u"<b>Ação</b>"_s;
    // The sort buttons are numbered over all cells of a record row: with three listed fields NOME
    // is cl2, and with two columns the last is cl6 (3 x 2), so cl7 must not appear. The width is
    // shared as well, 600 becoming 300 for each column.
    const struct
    {
        QString nome;
        // Columns set on the page's row, over the reset values. The next member does the same for
        // the master table's row.
        QList<Coluna> pagina;
        QList<Coluna> mestre;
        QString campos; // statements on the field rows
        QString prefixo; // of the three files
        // Texts looked for in the template and the style sheet taken together. The script is not
        // searched, so a text that only the .asp file holds would not be found.
        QStringList contem;
        QStringList naoContem;
        // With COLUNAS 2 the rule is written once for each column, so that case expects 2.
        int classes = 1;     // how often .css_NOME is written
        int navegadores = 2; // the top navigator is a list page's
    } casos[] = {
        {u"lista editável"_s, {}, {{u"EDITAVEL"_s, u"S"_s}}, QString(), u"ClientesList"_s,
         {acao, u"Editar/Excluir</a>"_s, u"<b>Adicionar Novo</b>"_s, u"Listagem de Clientes d&#039;Ouro"_s,
          u"colspan=\"4\" height=\"25\""_s, u"<table width=600 align=\"center\""_s, u".fontpesquisa"_s,
          u"<td bgcolor=\"#E6E6E6\" width=\"\" align=\"Left\"><p class=\"css_NOME\">Nome &lt;b&gt;<input height=10 width=10 src=\"figuras/ordem.jpg\" type=\"image\" value=\"cl2\" onclick=\"document.LinkDetail.FormAction.value='ordem2';\"></p></td>"_s,
          u"<a href=\"{link_name_URLLink}?ID={tp_ID_1}&acao='U'&\">"_s, u"<td width=\"85\">Total Geral</td>"_s,
          u"{ttp_CIDADE_1}"_s},
         {u"{tp_ID_2}"_s, u"tp_GRUPO"_s, u"FilhoDListLinks"_s}},
        {u"ficha: página simples"_s, {{u"TIPO"_s, u"Ficha"_s}}, {{u"EDITAVEL"_s, u"S"_s}}, QString(), u"Clientes"_s,
         {u"<!--BeginDListLinks-->"_s},
         {acao, u"Editar/Excluir"_s, u"Adicionar Novo"_s}, 1, 1},
        {u"sem edição nem inclusão"_s, {}, {{u"EDITAVEL"_s, u"S"_s}, {u"BOTAOEDICAO"_s, u"N"_s}, {u"BOTAOINSERT"_s, u"N"_s}},
         QString(), u"ClientesList"_s, {acao, u"Ver Item</a>"_s}, {u"Adicionar Novo"_s, u"Editar/Excluir"_s}},
        {u"não editável"_s, {}, {{u"EDITAVEL"_s, u"N"_s}}, QString(), u"ClientesList"_s, {},
         {acao, u"Ver Item"_s, u"Editar/Excluir"_s}},
        {u"duas colunas"_s, {{u"COLUNAS"_s, 2}}, {{u"EDITAVEL"_s, u"S"_s}}, QString(), u"ClientesList"_s,
         {u"value=\"cl6\""_s, u"{tp_NOME_2}"_s, u"<table width=\"300\" align=\"center\" bgcolor=\"#A7A7A7\""_s},
         {u"value=\"cl7\""_s}, 2, 2},
        {u"colunas vazias contam como uma"_s, {{u"COLUNAS"_s, QVariant()}}, {}, QString(), u"ClientesList"_s,
         {u"{tp_NOME_1}"_s}, {u"{tp_NOME_2}"_s}},
        {u"grupo só no nível 2"_s, {}, {}, u"UPDATE CAMPOS SET NIVELGRUPO = 2 WHERE CAMPO = 'CIDADE';\n"_s,
         u"ClientesList"_s, {u"<b>{tp_GRUPO2}</font></b></td>"_s}, {u"tp_GRUPO1"_s, u"tp_GRUPO3"_s}},
        {u"duas chaves: a última vale"_s, {}, {{u"MENUACESSO"_s, u"C"_s}},
         u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE CAMPO = 'NOME' AND TABELA = 1;\n"_s, u"ClientesList"_s,
         {u"<a href=\"ClientesList.asp?NOME={tp_NOME_1}&FormLinks_Page={tp_pagina}\" style=\"text-decoration : none\">"_s,
          u" bgcolor=\"{tp_BarColor}\" align=\"Center\">"_s},
         {}},
        {u"listas filhas com totais"_s, {}, {{u"MDTI"_s, u"S"_s}, {u"MENUACESSO"_s, u"C"_s}},
         u"UPDATE CAMPOS SET TOTALIZA = 'S', FONTCOLOR = '0' WHERE CAMPO = 'DESCRICAO';\n"
         "DELETE FROM TABELAS WHERE INDICE = 3;\n"_s,
         u"ClientesList"_s,
         {u"    <!--BeginFilhoDListLinks1-->"_s,
          u"<font face=\"Verdana\" color=\"{tpf_BarColorFont}\" size=\"2\"><a href=\"\" style=\"text-decoration : none\">{tpf1_DESCRICAO_1}</a></font>&nbsp;</td>"_s,
          u"<td width=\"85\">Totais</td>"_s, u" color=\"0\" size=\"2\">{ttpd_DESCRICAO_1}</font>&nbsp;</td>"_s},
         {u"FilhoDListLinks2"_s}},
        {u"listas filhas sem totais"_s, {}, {{u"MDTI"_s, u"S"_s}, {u"MENUACESSO"_s, u"C"_s}}, QString(), u"ClientesList"_s,
         {u"<!--BeginFilhoDListLinks1-->"_s}, {u"Totais</td>"_s}},
        {u"mestre-detalhe sem acesso C"_s, {}, {{u"MDTI"_s, u"S"_s}, {u"MENUACESSO"_s, u"A"_s}}, QString(), u"ClientesList"_s,
         {}, {u"FilhoDListLinks"_s, u"tp_BarColor"_s}},
        {u"sem pesquisa nem totais"_s, {}, {},
         u"UPDATE CAMPOS SET PESQUISA = 'N', TOTALIZA = 'N' WHERE TABELA = 1;\n"_s, u"ClientesList"_s,
         {u"<input type=\"hidden\" value=\"pesquisar\" name=\"FormAction\">"_s},
         {u"fontpesquisa"_s, u"Total Geral"_s, u"pesquisa.jpg\" type"_s}},
        {u"login sem chave"_s, {{u"TIPO"_s, u"Login"_s}}, {},
         u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'N' WHERE TABELA = 1;\n"_s, u"Clientes"_s, {u"<!--BeginFormLinks-->"_s},
         {}, 1, 1},
    };
    openCustomer();
    // The support files are needed only to compile the page, so without the shim they are left out
    // and the text checks still run.
    if (aspshim::available()) {
        ASSERT_NO_FATAL_FAILURE(writeSupportFiles());
    }
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        // Files of both names are removed, so a file left by an earlier case cannot pass for the
        // one this case should write.
        for (const QString &prefixo : {u"ClientesList"_s, u"Clientes"_s})
            for (const QString &arquivo : {prefixo + u".html"_s, u"css/"_s + prefixo + u".css"_s, prefixo + u".asp"_s})
                QFile::remove(siteFile(arquivo));
        // The order matters: the wide updates come first, the single fields next and the case's
        // own statements last, so the case wins. The result is ID as the key and not searched,
        // NOME and CIDADE searched, and CIDADE summed. Table 3 is not brought back after the case
        // that deletes it, so the later cases have ITEM as their only detail.
        seed(u"UPDATE CAMPOS SET PESQUISA = 'S', TOTALIZA = 'N', NIVELGRUPO = NULL, CHAVEPRIMARIA = 'N' WHERE TABELA = 1;\n"
             "UPDATE CAMPOS SET TOTALIZA = 'S' WHERE CAMPO = 'CIDADE';\n"
             "UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE CAMPO = 'ID';\n"
             "UPDATE CAMPOS SET TOTALIZA = 'N', FONTCOLOR = NULL WHERE TABELA = 2;\n"
             "UPDATE CAMPOS SET PESQUISA = 'N' WHERE CAMPO = 'ID';\n"_s
             + caso.campos);
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Banco de Dados"_s}, {u"COLUNAS"_s, 1}});
        // Null stands for a column the designer never filled in. Without this reset an EDITAVEL or
        // MDTI set by one case would still be there in the next.
        update(u"TABELAS"_s, u"INDICE"_s, 1,
               {{u"EDITAVEL"_s, QVariant()}, {u"BOTAOEDICAO"_s, QVariant()}, {u"BOTAOINSERT"_s, QVariant()},
                {u"MDTI"_s, QVariant()}, {u"MENUACESSO"_s, QVariant()}});
        // Most cases change only one of the two rows, and an update with no columns has nothing to
        // set.
        if (!caso.pagina.isEmpty())
            update(u"PAGINAS"_s, u"INDICE"_s, 1, caso.pagina);
        if (!caso.mestre.isEmpty())
            update(u"TABELAS"_s, u"INDICE"_s, 1, caso.mestre);
        generate();
        // A refused design shows a message and writes no files, so the test stops here with that
        // message instead of failing on the missing files below.
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        const QString modelo = ansiText(siteFile(caso.prefixo + u".html"_s));
        const QString folha = ansiText(siteFile(u"css/"_s + caso.prefixo + u".css"_s));
        ASSERT_TRUE(QFileInfo::exists(siteFile(caso.prefixo + u".asp"_s)));
        // The memo shows the same text as the file, which has one more line end after the last
        // line. The template is in MemoHtml and the script in the context's output memo.
        EXPECT_EQ(c().memo(u"MemoHtml"_s).text() + u"\r\n"_s, modelo);
        EXPECT_EQ(memo.text() + u"\r\n"_s, ansiText(siteFile(caso.prefixo + u".asp"_s)));
        const QString ambos = modelo + folha;
        for (const QString &texto : caso.contem)
            EXPECT_TRUE(ambos.contains(texto)) << texto.toStdString() << "\n" << modelo.toStdString();
        for (const QString &texto : caso.naoContem)
            EXPECT_FALSE(ambos.contains(texto)) << texto.toStdString();
        // The whole rule is compared because the field has no font settings: this is what the
        // writer puts in for each empty one.
        EXPECT_EQ(folha.count(u".css_NOME\r\n{\r\n    font-family: Verdana;\r\n    font-size: small;\r\n"
                              "    font-weight: normal;\r\n    font-style: normal;\r\n    color: black;\r\n}"_s),
                  caso.classes);
        EXPECT_EQ(modelo.count(u"<!--BeginLinksNavigator-->"_s), caso.navegadores);
        EXPECT_EQ(unpairedBlocks(modelo), QStringList());
        // Without the shim both sides are empty texts, so this check passes and the case still
        // counts for its other checks.
        EXPECT_EQ(aspshim::available() ? aspshim::compileErrors(sitePath(), caso.prefixo + u".asp"_s) : QString(),
                  QString());
    }
}

// A refused design must leave no trace: none of the three files, and the script memo as it was.
// The refusal comes either as a message with a normal return or as a message followed by
// SilentStop.
TEST_F(ListaAsp, DesignsThatGiveNoPage)
{
    const struct
    {
        QString nome;
        QString campos;
        QList<Coluna> pagina;
        QString mensagem;
        // True when the writer ends by throwing SilentStop after its message, false when it shows
        // the message and returns.
        bool para;
    } casos[] = {
        {u"sem chave"_s, u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'N' WHERE TABELA = 1;\n"_s, {},
         u"Favor informar o Campo que corresponde a chave primaria"_s, false},
        {u"paginação zero"_s, QString(), {{u"PAGINACAO"_s, 0}},
         generation::refusals::fileNotWritten(
             u"ClientesList.asp"_s, u"a paginação da página Clientes d'Ouro é menor que 1: nenhum registro seria mostrado."_s),
         false},
        {u"figura sem campo chave"_s, u"UPDATE CAMPOS SET TIPOCAMPO = 'I' WHERE CAMPO = 'NOME';\n"_s, {},
         u"O Campo Chave esta em Branco. Para a Exibição imagem\rNormalmente este campo deve ser prenchido com a chave\r"
         "primaria da tabela. Campo=NOME"_s,
         true},
        {u"nome que não serve"_s, u"UPDATE CAMPOS SET CAMPO = 'NO\"ME' WHERE CAMPO = 'NOME';\n"_s, {},
         generation::recusaNomes(u"ClientesList.asp"_s, {u"NO\"ME"_s}), false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        seed(caso.campos);
        // The page size is set back before the case's own value, or the case with size 0 would
        // make the ones after it fail for that reason too.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"PAGINACAO"_s, 20}});
        if (!caso.pagina.isEmpty())
            update(u"PAGINAS"_s, u"INDICE"_s, 1, caso.pagina);
        // A known text tells a memo left alone from one that was cleared or filled.
        memo.setText(u"antes"_s);
        if (caso.para)
            EXPECT_THROW(generate(), shell::SilentStop);
        else
            generate();
        // Fatal, because last() needs at least one message in the list.
        ASSERT_FALSE(messages().isEmpty());
        // Messages pile up over the cases, so only the last one belongs to this case.
        EXPECT_EQ(messages().last().text, caso.mensagem);
        EXPECT_EQ(memo.text(), u"antes"_s);
        for (const QString &file : {u"ClientesList.html"_s, u"css/ClientesList.css"_s, u"ClientesList.asp"_s})
            EXPECT_FALSE(QFileInfo::exists(siteFile(file))) << file.toStdString();
        // The rows are deleted and added again because one case renames NOME to NO"ME, and an
        // update by name would no longer find it. CIDADE is not added back, so the later cases run
        // with ID and NOME only.
        seed(u"DELETE FROM CAMPOS WHERE TABELA = 1;\n"_s);
        addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
        addField(1, u"NOME"_s, u"TEXTO"_s);
    }
    // The writer makes no folder: without css it names the style sheet and the folder.
    QDir(siteFile(u"css"_s)).removeRecursively();
    // The loop has just rebuilt a valid design, so the missing folder is the only thing left that
    // can stop the writer.
    EXPECT_THROW(generate(), shell::SilentStop);
    // The sheet is named with a backslash as a site path, and the folder with the separators of
    // the system the test runs on.
    EXPECT_EQ(messages().last().text,
              asp::pastaFaltando(u"css\\ClientesList.css"_s, QDir::toNativeSeparators(siteFile(u"css"_s))));
    // The template would go into the site folder, which does exist, yet it is not written either:
    // a missing css folder leaves no part of the page behind.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"ClientesList.html"_s)));
}

// The list page run under the shim with the site's support files and stub rows.
class ListaAspSite : public ListaAsp
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ListaAsp::SetUp());
        // The skip returns from SetUp, so the test body does not run. A class derived from this
        // one would have to ask IsSkipped(), since the skip is not a fatal failure.
        if (!aspshim::available())
            GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
        openCustomer();
        ASSERT_NO_FATAL_FAILURE(writeSupportFiles());
    }

    // Runs the written page with the given VBScript lines, which set the request, the session and
    // the answers. Each line must end in CR and LF, because callers join them as plain text.
    aspshim::Run show(const QString &setup)
    {
        const QString setupPath = u"ShimServerVar \"PATH_TRANSLATED\", \"%1\"\r\n"_s.arg(windowsPath(siteFile(u"ClientesList.asp"_s)));
        aspshim::Run run = aspshim::run(sitePath(), u"ClientesList.asp"_s, setupPath + setup);
        EXPECT_EQ(run.error, QString());
        // Holds for each run, whatever the caller looks for: the template's fields and block marks
        // must all have been filled in or removed. "{tp" does not match inside "{ttp", hence the
        // separate check for totals.
        EXPECT_FALSE(run.response.contains(u"{tp"_s)) << run.response.toStdString();
        EXPECT_FALSE(run.response.contains(u"{ttp"_s));
        EXPECT_FALSE(run.response.contains(u"<!--Begin"_s));
        return run;
    }

    // Stub rows: each a VBScript array of the columns' values.
    static QString answer(const QStringList &columns, const QStringList &rows)
    {
        // Only the column names are quoted here. The rows are VBScript already, so they can hold
        // Null and numbers: column ID with row Array(7) gives ShimAnswer Array("ID"),
        // Array(Array(7)). Answers are used up in the order the page opens its statements, so the
        // list's answer comes before the child list's.
        QStringList quoted;
        for (const QString &column : columns)
            quoted << asp::vb(column);
        return u"ShimAnswer Array(%1), Array(%2)\r\n"_s.arg(quoted.join(u", "_s), rows.join(u", "_s));
    }
    static QStringList customers(int count, int from = 1)
    {
        // Row i is its number, the text r and the number, and the remainder by 3: row 4 is
        // Array(4, "r4", 1).
        QStringList rows;
        for (int i = from; i < from + count; ++i)
            rows << u"Array(%1, \"r%1\", %2)"_s.arg(i).arg(i % 3);
        return rows;
    }
};

TEST_F(ListaAspSite, PagesGroupsAndColumns)
{
    generate();
    const QStringList columns = {u"ID"_s, u"NOME"_s, u"CIDADE"_s};
    // Page 3 of 20 records a page skips 40.
    aspshim::Run run = show(u"ShimQuery \"FormLinks_Page\", \"3\"\r\n"_s + answer(columns, customers(45)));
    // The 45 rows leave r41 to r45 for this page. The signs around the name keep r4 from being
    // found inside r41.
    EXPECT_TRUE(run.response.contains(u">r41<"_s)) << run.response.toStdString();
    EXPECT_TRUE(run.response.contains(u">r45<"_s));
    EXPECT_FALSE(run.response.contains(u">r40<"_s));
    EXPECT_TRUE(run.response.contains(u"[ 3 ]"_s));
    EXPECT_FALSE(run.response.contains(u"Sem Registros"_s));
    // A page number that is no whole number reads as the first page.
    for (const QString &pagina : {u"x"_s, u"-2"_s, u"1e3"_s, u"0"_s}) {
        // 1e3 is in the list because VBScript's own conversion takes it as 1000. With 25 rows the
        // first page ends at r20, so r21 shows whether another page was opened.
        run = show(u"ShimQuery \"FormLinks_Page\", %1\r\n"_s.arg(asp::vb(pagina)) + answer(columns, customers(25)));
        EXPECT_TRUE(run.response.contains(u">r1<"_s)) << pagina.toStdString();
        EXPECT_FALSE(run.response.contains(u">r21<"_s)) << pagina.toStdString();
    }
    // No rows: the "no records" row and no navigator.
    run = show(answer(columns, {}));
    EXPECT_TRUE(run.response.contains(u"Sem Registros"_s));
    EXPECT_FALSE(run.response.contains(u"Anterior"_s));

    // Two columns over three records: the last cells stay empty.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"COLUNAS"_s, 2}});
    // The number of columns is built into the files, so the page has to be written again before it
    // is run.
    generate();
    run = show(answer(columns, customers(3)));
    // Two header cells and two rows of two records.
    EXPECT_EQ(run.response.count(u"<p class=\"css_NOME\">"_s), 6) << run.response.toStdString();
    EXPECT_TRUE(run.response.contains(u">r3<"_s));
    // The fourth cell, beside r3, keeps its paragraph and stays empty, so the table row is
    // complete.
    EXPECT_TRUE(run.response.contains(u"<p class=\"css_NOME\"></p>"_s));

    // Group levels 1 and 2 show their headers on the first record of each group.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"COLUNAS"_s, 1}});
    // Back at one column, CIDADE is the outer group and NOME the inner one.
    seed(u"UPDATE CAMPOS SET NIVELGRUPO = 1 WHERE CAMPO = 'CIDADE';\n"
         "UPDATE CAMPOS SET NIVELGRUPO = 2 WHERE CAMPO = 'NOME';\n"_s);
    generate();
    // The outer values are 1, 1, 1, 2 and the inner ones x, x, y, y. The fourth row keeps y but
    // starts group 2, and a new outer group starts the inner one again, so the header y is
    // expected twice and x once.
    run = show(answer(columns, {u"Array(1, \"x\", 1)"_s, u"Array(2, \"x\", 1)"_s, u"Array(3, \"y\", 1)"_s,
                                u"Array(4, \"y\", 2)"_s}));
    EXPECT_EQ(run.response.count(u"size=\"3\"><b>1</font>"_s), 1) << run.response.toStdString();
    EXPECT_EQ(run.response.count(u"size=\"3\"><b>2</font>"_s), 1);
    EXPECT_EQ(run.response.count(u"size=\"2\"><b>x</font>"_s), 1);
    EXPECT_EQ(run.response.count(u"size=\"2\"><b>y</font>"_s), 2);
    // Level 2 alone compares only its own field.
    seed(u"UPDATE CAMPOS SET NIVELGRUPO = NULL WHERE CAMPO = 'CIDADE';\n"_s);
    generate();
    // With no field at level 1 its name is empty, and a comparison written for it would read
    // rs("") and fail when the page runs.
    EXPECT_FALSE(ansiText(siteFile(u"ClientesList.asp"_s)).contains(u"rs(\"\")"_s));
    run = show(answer(columns, customers(4)));
    EXPECT_TRUE(run.response.contains(u">r4<"_s));
}

TEST_F(ListaAspSite, TotalsSelectionAndChildLists)
{
    // The fields are replaced by a key and five numbers, one for each total function, so one row
    // of totals shows them all.
    seed(u"DELETE FROM CAMPOS WHERE TABELA = 1;\n"_s);
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    const QString funcoes[] = {u"SOMA"_s, u"MÉDIA"_s, u"CONTADOR"_s, u"MINIMO"_s, u"MAXIMO"_s};
    for (int i = 0; i < 5; ++i)
        addField(1, u"V%1"_s.arg(i), u"NUMERO"_s, {{u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, funcoes[i]}});
    // Summed but not listed: a total is kept only for a column that is shown, so the script must
    // hold no counter for it.
    addField(1, u"NAOLISTADO"_s, u"NUMERO"_s, {{u"TOTALIZA"_s, u"S"_s}, {u"MARCADO"_s, u"N"_s}});
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"MDTI"_s, u"S"_s}, {u"MENUACESSO"_s, u"C"_s}});
    generate();
    const QString script = ansiText(siteFile(u"ClientesList.asp"_s));
    // The minimum starts from a large number so that the first value read replaces it. Starting
    // from 0 would give 0 for the rows 4, 2, 9.
    EXPECT_TRUE(script.contains(u"xtp_V3_1 = 999999999"_s));
    EXPECT_FALSE(script.contains(u"xtp_NAOLISTADO_1 = 0"_s));
    QStringList columns = {u"ID"_s, u"V0"_s, u"V1"_s, u"V2"_s, u"V3"_s, u"V4"_s, u"NAOLISTADO"_s};
    // The five columns hold the same values, 4, 2 and 9, so the totals differ only by function:
    // sum 15, average 5, count 3, minimum 2, maximum 9.
    const QStringList rows = {u"Array(1, 4, 4, 4, 4, 4, 1)"_s, u"Array(2, 2, 2, 2, 2, 2, 1)"_s,
                              u"Array(3, 9, 9, 9, 9, 9, 1)"_s};
    const QString itens = answer({u"ID"_s, u"CLIENTE"_s, u"DESCRICAO"_s},
                                 {u"Array(7, 2, \"<script>alert(1)</script> e mais texto\")"_s});
    aspshim::Run run = show(u"ShimQuery \"ID\", \"2\"\r\n"_s + answer(columns, rows) + itens);
    QStringList totais;
    // Takes the cells whose font tag is closed right before the cell ends. The cells of the child
    // list have a &nbsp; in between and are not matched, so only the totals are collected.
    static const QRegularExpression total(u"size=\"2\">([^<]*)</font></td>"_s);
    for (auto it = total.globalMatch(run.response); it.hasNext();)
        totais << it.next().captured(1);
    // The first cell is the one under ID, which has no total and holds just a blank.
    EXPECT_EQ(totais, (QStringList {u"&nbsp;"_s, u"15"_s, u"5"_s, u"3"_s, u"2"_s, u"9"_s})) << run.response.toStdString();
    // The selected record, and the child list of its key, text escaped and cut to its size.
    EXPECT_TRUE(run.response.contains(u"bgcolor=\"#A5ABFA\" align=\"Center\"><p class=\"css_V0\"><a href=\"ClientesList.asp?ID=2&"_s));
    // One record has six listed cells, ID and V0 to V4. A higher count would mean a second record
    // is marked as selected.
    EXPECT_EQ(run.response.count(u"#A5ABFA"_s), 6);
    // The key asked for reaches the child list's statement as a parameter.
    EXPECT_TRUE(run.log.contains(u"BIND:2"_s)) << run.log.join(u"\n"_s).toStdString();
    EXPECT_TRUE(run.response.contains(u"&lt;script&gt;alert("_s));
    EXPECT_FALSE(run.response.contains(u"<script>alert"_s));
    // A page past the last record shows no record and no error.
    run = show(u"ShimQuery \"FormLinks_Page\", \"9\"\r\n"_s + answer(columns, rows) + itens);
    // Page 9 would start after 160 records and there are three, so no record is left to mark.
    EXPECT_FALSE(run.response.contains(u"#A5ABFA"_s));
    // Without a key asked for, the first record of the page is selected.
    run = show(answer(columns, rows) + itens);
    // No ID is in the request, so the child list is bound to the first row's key, 1.
    EXPECT_TRUE(run.log.contains(u"BIND:1"_s)) << run.log.join(u"\n"_s).toStdString();
    // An average over no rows shows 0.
    run = show(answer(columns, {u"Array(1, Null, Null, 1, 1, 1, 1)"_s}));
    // The Nulls in V0 and V1 are no values to count, so the average has nothing to divide by and
    // must still give a number.
    EXPECT_TRUE(run.response.contains(u"size=\"2\">0</font></td>"_s)) << run.response.toStdString();
}

// The HTML5 list page of a project that is not "PHP", written by the list-page command.
class PaginaListaAsp : public AspSite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspSite::SetUp());
        // A skip in the base only ends the base's SetUp, and the wrapper above does not see it.
        // Without this line the seeding would go on for a test that will not run.
        if (IsSkipped())
            return;
        source->execute(u"create table CIDADE (ID integer not null primary key, NOME varchar(40))"_s);
        // CLIENTE gets a second column that points to CIDADE, so the list statement has to join
        // one table twice under two names.
        source->execute(u"alter table CLIENTE add CIDADE2 integer"_s);
        source->execute(u"insert into CIDADE values (1, 'Porto')"_s);
        source->execute(u"insert into CLIENTE (ID, NOME, CIDADE, CIDADE2) values (5, 'Ana', 1, 1)"_s);
        source->connection().close();
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TITULO"_s, u"Código"_s}});
        // The title holds both kinds of quote, which must get through VBScript text and the grid's
        // arguments unchanged.
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"ALINHAMENTO"_s, u"D"_s}, {u"TITULO"_s, u"Nome \"d'Ouro\""_s}});
        addField(1, u"CIDADE"_s, u"LISTA"_s,
                 {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s},
                  {u"ALINHAMENTO"_s, u"E"_s}});
        // The required field is joined with INNER JOIN and the optional CIDADE with LEFT JOIN. X
        // is no known alignment and ends up centred, as does ID, which has none.
        addField(1, u"CIDADE2"_s, u"LISTA"_s,
                 {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s},
                  {u"OBRIGATORIO"_s, u"S"_s}, {u"ALINHAMENTO"_s, u"X"_s}});
        addField(1, u"CPF"_s, u"CPF"_s, {{u"MARCADO"_s, u"N"_s}});
        copySiteFramework(sitePath());
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"PAGINACAO"_s, 20}});
        setPage(u"ASP"_s, QVariant(), u"Banco de Dados"_s, u"S"_s);
        context->janela = &c();
        // The command opens this source query before it writes anything, so it has to run on the
        // application database.
        c().memo(u"MemoConsultaOrigem"_s).setText(u"SELECT * FROM CLIENTE"_s);
    }

    // Reads the statement from the repository through its own connection and transaction, with a
    // new dataset each time, so it shows the stored value and not what the window holds.
    QString stored()
    {
        db::Dataset pagina(dados->BancoProjeto, &dados->TransBancoProjeto);
        pagina.selectSql().setText(u"SELECT STRINGSQL FROM PAGINAS WHERE INDICE = 1"_s);
        pagina.open();
        return pagina.fieldByName(u"STRINGSQL"_s).asString();
    }
};

TEST_F(PaginaListaAsp, ListCommandStoresTheSelectAndWritesThePage)
{
    button(u"BitBtn16"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // CPF is unmarked and missing from the list. The first join keeps the name CIDADE and the
    // second becomes CIDADE_2, and each shown column gets an alias made of that name and NOME. The
    // double blank and the one at the end are part of the stored text.
    const QString select = u"SELECT CLIENTE.ID, CLIENTE.NOME, CLIENTE.CIDADE, CIDADE.NOME AS CIDADENOME, CLIENTE.CIDADE2, "
                           "CIDADE_2.NOME AS CIDADE_2NOME FROM CLIENTE CLIENTE LEFT JOIN CIDADE CIDADE ON "
                           "(CIDADE.ID=CLIENTE.CIDADE)  INNER JOIN CIDADE CIDADE_2 ON (CIDADE_2.ID=CLIENTE.CIDADE2) "_s;
    EXPECT_EQ(stored(), select);
    EXPECT_EQ(c().edit(u"w_chaveprimaria"_s).text(), u"ID"_s);
    // The stored statement runs on the application database.
    db::Dataset rows(dados->BancoOrigem);
    rows.selectSql().setText(select);
    ASSERT_NO_THROW(rows.open());
    // Read by its alias, which shows that the second join has a result column of its own.
    EXPECT_EQ(rows.fieldByName(u"CIDADE_2NOME"_s).asString(), u"Porto"_s);
    rows.close();

    const QString pagina = ansiText(siteFile(u"clientes.asp"_s));
    EXPECT_EQ(c().memo(u"Memoasp"_s).text() + u"\r\n"_s, pagina);
    // One code for each listed field in order: ID without alignment, NOME right, CIDADE left and
    // CIDADE2 with its unknown letter.
    EXPECT_TRUE(pagina.contains(u"vetor(3) = array(\"npc\",\"npd\",\"npe\",\"npc\") ' Alinhamento Campos"_s));
    EXPECT_TRUE(pagina.contains(u"'Clientes_tela.asp?ID=' + encodeURIComponent(registro.id)"_s));
    EXPECT_TRUE(pagina.contains(u"'/deletar.asp?TABELA=CLIENTE&CHAVE=ID&ID=' + encodeURIComponent(registro.id)"_s));
    EXPECT_TRUE(pagina.contains(u"<title>zelvora  - Clientes d&#039;Ouro</title>"_s));
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"clientes.asp"_s), QString());
    // The dot has to match line ends because the script spans many lines, and the short match
    // stops at the first closing tag.
    static const QRegularExpression inlineScript(u"<script type=\"text/javascript\">(.*?)</script>"_s,
                                                 QRegularExpression::DotMatchesEverythingOption);
    // The script is saved to a file of its own because node checks whole files. No output from
    // node means the syntax is valid.
    writeFile(dir.file(u"lista.js"_s), inlineScript.match(pagina).captured(1));
    EXPECT_EQ(checked(u"node"_s, {u"--check"_s, dir.file(u"lista.js"_s)}), QString());

    // The grid is handed the titles and the alignments in step.
    const aspshim::Run run = aspshim::run(
        sitePath(), u"clientes.asp"_s,
        u"ShimServerVar \"PATH_TRANSLATED\", \"%1\""_s.arg(windowsPath(siteFile(u"clientes.asp"_s))));
    ASSERT_EQ(run.error, QString());
    EXPECT_TRUE(run.response.contains(u"[DBGridx(0)=FATURA]"_s)) << run.response.toStdString();
    // The page adds one more blank after the stored statement, which already ends in one.
    EXPECT_TRUE(run.response.contains(u"[DBGridx(1)=%1 ]"_s.arg(select)));
    // A field with no title shows its own name, as CIDADE and CIDADE2 do. Titles, codes and
    // alignment words must each have four entries, since the grid matches them by position.
    EXPECT_TRUE(run.response.contains(u"[DBGridx(2)=Código|Nome \"d'Ouro\"|CIDADE|CIDADE2]"_s));
    EXPECT_TRUE(run.response.contains(u"[DBGridx(3)=npc|npd|npe|npc]"_s));
    EXPECT_TRUE(run.response.contains(u"[DBGridx(4)=centro|direito|esquerdo|centro]"_s));
    EXPECT_TRUE(run.response.contains(u"data-acesso=\"Cadastro de Clientes\""_s));
    EXPECT_TRUE(run.response.contains(u"<span class=\"navbar-brand\">Clientes d'Ouro</span>"_s));
    EXPECT_TRUE(run.log.contains(u"SESSION:Caminho=cadastro->Clientes"_s));
    // The third argument has no effect.
    openPage();
    EXPECT_EQ(asp::MontaPaginaLista(*context, u"ID"_s, u"ID"_s, u"um"_s),
              asp::MontaPaginaLista(*context, u"ID"_s, u"ID"_s, u"outro"_s));
}

TEST_F(PaginaListaAsp, EdgesOfTheListStep)
{
    // An empty access control is shown, and the page is written all the same.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CONTROLEACESSO"_s, u"  "_s}});
    // The page is opened after each change here, because the command works on the rows that were
    // opened and not on the repository's current ones.
    openPage();
    button(u"BitBtn16"_s).press();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first().text, u"Sem definição de controle de acesso"_s);
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"clientes.asp"_s)));
    // The two blanks are reported as no access control, yet they are written into the page as they
    // are.
    EXPECT_TRUE(ansiText(siteFile(u"clientes.asp"_s)).contains(u"Acesso = \"  \""_s));

    // A field set with neither key nor listed field stores and writes nothing.
    QFile::remove(siteFile(u"clientes.asp"_s));
    // The stored statement gets a known text first, so a command that stores an empty or a new one
    // would be noticed. The file of the first part is removed above for the same reason.
    seed(u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'N', MARCADO = 'N';\nUPDATE PAGINAS SET STRINGSQL = 'antes';\n"_s);
    openPage();
    button(u"BitBtn16"_s).press();
    EXPECT_EQ(messages().last().text,
              generation::refusals::fileNotWritten(
                  u"clientes.asp"_s, u"nenhum campo é chave primária ou está marcado para a listagem."_s));
    EXPECT_EQ(stored(), u"antes"_s);
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"clientes.asp"_s)));

    // A source query that does not open stops the command before anything is written.
    c().memo(u"MemoConsultaOrigem"_s).setText(u"SELECT * FROM NENHUMA"_s);
    // ID is a key again, so the check on the fields passes and the source query is what stops the
    // command.
    seed(u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE CAMPO = 'ID';\n"_s);
    openPage();
    EXPECT_THROW(button(u"BitBtn16"_s).press(), shell::SilentStop);
    EXPECT_TRUE(messages().last().text.contains(u"NENHUMA"_s)) << messages().last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"clientes.asp"_s)));
}

// The printable report of the customer table, over an application database with EMPRESAS.
class RelatorioAsp : public AspSite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspSite::SetUp());
        if (IsSkipped())
            return;
        // Has the columns the report's heading reads, so the statements the page sends can be run
        // for real afterwards.
        source->execute(u"create table EMPRESAS (CODIGO integer not null primary key, RAZAOSOCIAL varchar(60), "
                        "ENDERECO varchar(60), NUMERO varchar(10), BAIRRO varchar(40), CIDADE varchar(40), UF char(2), "
                        "CNPJ varchar(18), TELEFONE varchar(20), EMAIL varchar(60))"_s);
        source->execute(u"alter table CLIENTE add EMPRESA integer"_s);
        source->connection().close();
        // The statement has blanks around it, which are gone in the logged one. The quotes are
        // doubled because the text is itself inside an SQL string.
        seed(u"DELETE FROM CAMPOS;\n"
             "UPDATE TABELAS SET STRINGSQL = '  SELECT * FROM CLIENTE WHERE CLIENTE.ATIVO = ''S'' ORDER BY CLIENTE.NOME  ' "
             "WHERE INDICE = 1;\n"
             "UPDATE PAGINAS SET TIPO = 'Relatório' WHERE INDICE = 1;\n"_s);
        // A null MARCADO still lists the field and only N leaves it out, so the report shows NOME
        // and OBS but not CPF.
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"MARCADO"_s, QVariant()}, {u"COMPRIMENTO"_s, 120}, {u"TITULO"_s, u"Nome <b>"_s}});
        addField(1, u"CPF"_s, u"CPF"_s, {{u"MARCADO"_s, u"N"_s}});
        addField(1, u"OBS"_s, u"TEXTO"_s);
        openCustomer();
    }
};

TEST_F(RelatorioAsp, ReportPageAndStyleSheet)
{
    const QString empresas = u"SQL:SELECT RAZAOSOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CNPJ, TELEFONE, EMAIL FROM EMPRESAS"_s;
    // The table's own condition goes into parentheses with the company's after it, both before
    // ORDER BY.
    const QString daEmpresa = u"SQL:SELECT * FROM CLIENTE WHERE (CLIENTE.ATIVO = 'S') AND (CLIENTE.EMPRESA=?) ORDER BY CLIENTE.NOME"_s;
    const struct
    {
        bool login;
        QString vinculo;
        QString sessao;
        // The statements and bound values in the order they run. An empty list means the page
        // redirects before it reads anything.
        QStringList log;
    } casos[] = {
        {false, u"N"_s, QString(), {empresas, u"SQL:SELECT * FROM CLIENTE WHERE CLIENTE.ATIVO = 'S' ORDER BY CLIENTE.NOME"_s}},
        {false, u"S"_s, u"7"_s, {empresas + u" WHERE CODIGO = ?"_s, u"BIND:7"_s, daEmpresa, u"BIND:7"_s}},
        {true, u"S"_s, QString(), {}},
        {true, u"S"_s, u"7"_s, {empresas + u" WHERE CODIGO = ?"_s, u"BIND:7"_s, daEmpresa, u"BIND:7"_s}},
        {true, u"N"_s, u"7"_s, {empresas, u"SQL:SELECT * FROM CLIENTE WHERE CLIENTE.ATIVO = 'S' ORDER BY CLIENTE.NOME"_s}},
    };
    // Cases without a login page come first because the login row, once added, stays in the
    // repository for the rest of the test.
    for (const auto &caso : casos) {
        SCOPED_TRACE((caso.vinculo + (caso.login ? u" login "_s : u" "_s) + caso.sessao).toStdString());
        // Matched by INDICE, so the second and later login cases update row 90 instead of adding
        // another.
        if (caso.login)
            seed(u"UPDATE OR INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO) "
                 "VALUES (90, 1, 1, 'Entrar', 'Login', 'login') MATCHING (INDICE);\n"_s);
        update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"VINCULOEMPRESA"_s, caso.vinculo}});
        openCustomer();
        asp::GeraArquivoReport(*context);
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        const QString script = ansiText(siteFile(u"Clientes.asp"_s));
        EXPECT_EQ(memo.text() + u"\r\n"_s, script);
        // The redirect depends only on the project having a login page. The link to the company
        // decides what is bound, not whether this line is written.
        EXPECT_EQ(script.count(u"Response.Redirect \"acessonegado.asp\""_s), caso.login ? 1 : 0);
        EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes.asp"_s), QString());
        // The first answer is for the company and has no rows, the second is for the report's
        // records. The values test markup that must be escaped and a Null that must give an empty
        // cell.
        QString setup = u"ShimAnswer Array(), Array()\r\n"
                        "ShimAnswer Array(\"NOME\", \"OBS\"), Array(Array(\"<script>x</script>\", Null), Array(\"Bia\", \"ok\"))\r\n"_s;
        if (!caso.sessao.isEmpty())
            setup += u"ShimSession \"EMPRESAID\", \"%1\"\r\n"_s.arg(caso.sessao);
        const aspshim::Run run = aspshim::run(sitePath(), u"Clientes.asp"_s, setup);
        ASSERT_EQ(run.error, QString());
        // The log also holds other entries, so only statements and bound values are compared.
        QStringList log = run.log.filter(QRegularExpression(u"^(SQL|BIND):"_s));
        EXPECT_EQ(log, caso.log);
        if (caso.log.isEmpty()) {
            // A login page and a linked company but no company in the session: the visitor is sent
            // away and no statement runs.
            EXPECT_EQ(run.response.trimmed(), u"REDIRECT:acessonegado.asp"_s);
            continue;
        }
        // The shim only answers with stub rows. Running the recorded statements on the application
        // database shows that they are valid there.
        EXPECT_EQ(runRecordedStatements(recordedStatements(run.log), source->connection()), QString());
        EXPECT_TRUE(run.response.contains(u"<td>&lt;script&gt;x&lt;/script&gt;</td>\r\n<td></td>"_s)) << run.response.toStdString();
        EXPECT_TRUE(run.response.contains(u"<tr><td> - </td></tr>"_s)) << "an empty company gives empty cells";
        EXPECT_TRUE(run.response.contains(u"<th>Nome &lt;b&gt;</th>\r\n<th>OBS</th>\r\n</tr>"_s));
        EXPECT_TRUE(run.response.contains(u"<col width=\"120\">"_s));
        // The span equals the number of listed fields, NOME and OBS.
        EXPECT_TRUE(run.response.contains(u"<td colspan=\"2\">Informações Adicionais"_s));
    }
    const QString folha = ansiText(siteFile(u"rel.css"_s));
    EXPECT_TRUE(folha.startsWith(u"/* CONFIGURAÇÃO DA PÁGINA */\r\n@page\r\n{\r\n\tmargin: 2cm\r\n\tpadding: 0;\r\n}\r\n\r\nbody\r\n"_s))
        << folha.toStdString();
    EXPECT_TRUE(folha.contains(u"}\r\n\r\n/* TABELA EXTERNA DO RELATÓRIO */\r\ntable#tabrelatorio\r\n{\r\n\tborder: 0;\r\n"
                               "\tborder-spacing : 0;\r\n}"_s));
    EXPECT_TRUE(folha.endsWith(u"table#tabrelatorio table.tabdados tfoot tr td\r\n{\r\n\tfont-weight: normal;\r\n"
                               "\ttext-align: left;\r\n\tcolor: gray;\r\n}\r\n\r\n"_s));
}

TEST_F(ListaAspSite, StatementsBindEveryRequestAndSessionValueAndRun)
{
    source->execute(u"alter table CLIENTE add EMPRESA integer"_s);
    source->connection().close();
    // Four shapes of statement: no condition, a condition with OR, grouping without a condition,
    // and grouping with one. The grouped ones name their results ID, NOME and CIDADE, so the same
    // template fits them all.
    const QString pageSqls[] = {
        PageSql,
        u"SELECT CLIENTE.ID, CLIENTE.NOME, CLIENTE.CIDADE\r\nFROM CLIENTE\r\nWHERE CLIENTE.ATIVO = 'S' OR CLIENTE.ID > 0\r\n"
        "ORDER BY CLIENTE.NOME"_s,
        u"SELECT CLIENTE.CIDADE AS ID, MAX(CLIENTE.NOME) AS NOME, COUNT(*) AS CIDADE\r\nFROM CLIENTE\r\n"
        "GROUP BY CLIENTE.CIDADE\r\nORDER BY 1"_s,
        u"SELECT CLIENTE.CIDADE AS ID, MAX(CLIENTE.NOME) AS NOME, COUNT(*) AS CIDADE FROM CLIENTE WHERE CLIENTE.ID > 0\r\n"
        "GROUP BY CLIENTE.CIDADE"_s,
    };
    const QString hostile = u"x' OR '1'='1"_s;
    // No request, a search whose value holds quotes, and a sort whose operator is no operator. A
    // value can be bound but an operator is part of the statement's text, so the page may only use
    // operators it knows.
    const QString requests[] = {
        QString(),
        u"ShimForm \"FormAction\", \"pesquisar\"\r\nShimForm \"pplink_NOME\", \"on\"\r\nShimForm \"lpo_NOME\", \"=\"\r\n"
        "ShimForm \"lp_NOME\", %1\r\n"_s.arg(asp::vb(hostile)),
        u"ShimForm \"FormAction\", \"ordem2\"\r\nShimForm \"pplink_NOME\", \"on\"\r\nShimForm \"lpo_NOME\", \"' OR 1=1 --\"\r\n"
        "ShimForm \"lp_NOME\", \"a\"\r\n"_s,
    };
    // The mode without login has to be first, as the login row stays once it is added.
    const struct
    {
        bool login;
        QString vinculo;
    } modos[] = {{false, u"S"_s}, {true, u"S"_s}, {true, u"N"_s}};
    for (const auto &modo : modos) {
        if (modo.login)
            seed(u"UPDATE OR INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO) "
                 "VALUES (90, 1, 1, 'Entrar', 'Login', 'login') MATCHING (INDICE);\n"_s);
        update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"VINCULOEMPRESA"_s, modo.vinculo}});
        for (const QString &pageSql : pageSqls) {
            update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"FIMDEPAGINA"_s, pageSql}});
            generate(pageSql);
            for (const QString &request : requests) {
                SCOPED_TRACE((pageSql + u" | "_s + request + (modo.login ? u" login "_s : u" "_s) + modo.vinculo).toStdString());
                const aspshim::Run run = show(u"ShimSession \"EMPRESAID\", \"3\"\r\n"_s + request
                                              + answer({u"ID"_s, u"NOME"_s, u"CIDADE"_s}, customers(2)));
                const QStringList sql = run.log.filter(u"SQL:"_s);
                // One statement for each run, so the checks below can look at the first entry
                // alone.
                ASSERT_EQ(sql.size(), 1) << run.log.join(u"\n"_s).toStdString();
                EXPECT_FALSE(sql.first().contains(u"'1'='1"_s)) << sql.first().toStdString();
                EXPECT_FALSE(sql.first().contains(u"--"_s)) << sql.first().toStdString();
                // In the list the company condition needs both the login page and the link, unlike
                // the report, which uses the link alone.
                const bool empresa = modo.login && modo.vinculo == u"S"_s;
                // One WHERE wherever a condition was placed; the plain list of a page without one keeps its text.
                EXPECT_EQ(sql.first().count(u"WHERE"_s, Qt::CaseInsensitive),
                          request.isEmpty() && !empresa ? pageSql.count(u"WHERE"_s) : 1)
                    << sql.first().toStdString();
                const QStringList binds = run.log.filter(u"BIND:"_s);
                if (empresa) {
                    // Parameters are bound by position and the company's comes first. value(0)
                    // gives an empty text when nothing was bound, so the check fails instead of
                    // reading past the list.
                    EXPECT_EQ(binds.value(0), u"BIND:3"_s);
                }
                if (request.contains(hostile)) {
                    // The whole search text comes through as one bound value, quotes included,
                    // after the company's.
                    EXPECT_EQ(binds.constLast(), u"BIND:"_s + hostile);
                }
                EXPECT_EQ(runRecordedStatements(recordedStatements(run.log), source->connection()), QString()) << run.log.join(u"\n"_s).toStdString();
            }
        }
    }
}

// The list page over an application database made elsewhere: a text key, its detail linked by
// text, a picture addressed by the text key.
class ListaAspForeign : public AspSite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspSite::SetUp());
        if (IsSkipped())
            return;
        addForeignTables();
        // Table 3 is removed so that ESTOQUE is the only detail. MDTI and MENUACESSO together turn
        // on the child list.
        seed(u"DELETE FROM CAMPOS;\nDELETE FROM TABELAS WHERE INDICE = 3;\n"
             "UPDATE TABELAS SET NOME = 'PRODUTO', MDTI = 'S', MENUACESSO = 'C' WHERE INDICE = 1;\n"
             "UPDATE TABELAS SET NOME = 'ESTOQUE' WHERE INDICE = 2;\n"
             "UPDATE PAGINAS SET TABELAPADRAO = 'PRODUTO', PAGINACAO = 20 WHERE INDICE = 1;\n"_s);
        addField(1, u"CODIGO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
        addField(1, u"DESCRICAO"_s, u"TEXTO"_s, {{u"PESQUISA"_s, u"S"_s}});
        addField(1, u"PRECO"_s, u"DINHEIRO"_s, {{u"QUANTDECIMAL"_s, 2}, {u"TOTALIZA"_s, u"S"_s}});
        // A picture field needs its key field named, or the writer stops with a message.
        addField(1, u"DESTAQUE"_s, u"FOTO"_s, {{u"TIPOCAMPO"_s, u"I"_s}, {u"CAMPOCHAVE"_s, u"CODIGO"_s}});
        // The detail has no key of its own here: the link to CODIGO is all the child list needs.
        addField(2, u"PRODUTO"_s, u"TEXTO"_s, {{u"LIGACAO"_s, u"CODIGO"_s}});
        addField(2, u"SALDO"_s, u"NUMERO"_s, {{u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"MÉDIA"_s}});
        ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
        openCustomer();
    }
};

TEST_F(ListaAspForeign, TextKeyAndItsDetail)
{
    const QString pageSql = u"SELECT PRODUTO.CODIGO, PRODUTO.DESCRICAO, PRODUTO.PRECO, PRODUTO.DESTAQUE, ESTOQUE.SALDO\r\n"
                            "FROM PRODUTO\r\nLEFT JOIN ESTOQUE ON ESTOQUE.PRODUTO = PRODUTO.CODIGO\r\nORDER BY PRODUTO.CODIGO"_s;
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"FIMDEPAGINA"_s, pageSql}});
    openCustomer();
    // Set after the page is opened and with the same text as the repository, the same order
    // generate() keeps.
    c().memo(u"DBMemo1"_s).setText(pageSql);
    asp::GeraArquivosRelatorio(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The key is passed on as text. A number type would not hold a key such as P-1.
    EXPECT_TRUE(ansiText(siteFile(u"ClientesList.asp"_s)).contains(u"AdicionaParametro CStr( xPai )"_s));
    // The key asked for is not among the rows, but the stub answers whatever the statement asks,
    // so the child list is still filled. The first answer is for the list and the second for the
    // detail's two rows.
    const QString setup = u"ShimServerVar \"PATH_TRANSLATED\", \"%1\"\r\nShimQuery \"CODIGO\", \"P-1' --\"\r\n"
                          "ShimForm \"FormAction\", \"pesquisar\"\r\nShimForm \"pplink_DESCRICAO\", \"on\"\r\n"
                          "ShimForm \"lpo_DESCRICAO\", \">=\"\r\nShimForm \"lp_DESCRICAO\", \"C' OR ''='\"\r\n"
                          "ShimAnswer Array(\"CODIGO\", \"DESCRICAO\", \"PRECO\", \"DESTAQUE\", \"SALDO\"), "
                          "Array(Array(\"P-1\", \"Café\", 12.5, \"*\", 7))\r\n"
                          "ShimAnswer Array(\"PRODUTO\", \"SALDO\"), Array(Array(\"P-1\", 7), Array(\"P-1\", 2))\r\n"_s
                              .arg(windowsPath(siteFile(u"ClientesList.asp"_s)));
    const aspshim::Run run = aspshim::run(sitePath(), u"ClientesList.asp"_s, setup);
    ASSERT_EQ(run.error, QString());
    // The list's search value is bound first and the child list's key second, each as one value
    // with its quotes and dashes.
    EXPECT_EQ(run.log.filter(u"BIND:"_s), (QStringList {u"BIND:C' OR ''='"_s, u"BIND:P-1' --"_s}));
    // The picture's address carries the condition CODIGO=P-1 encoded, so the equals sign and the
    // dash cannot be taken for parts of the address.
    EXPECT_TRUE(run.response.contains(u"src=showme.asp?where=CODIGO%3DP%2D1&tabela=PRODUTO&campo=DESTAQUE"_s))
        << run.response.toStdString();
    // The detail's values 7 and 2 average to 4.5. The decimal sign depends on the regional
    // settings the script runs with, so both forms are accepted.
    EXPECT_TRUE(run.response.contains(u">4.5</font>"_s) || run.response.contains(u">4,5</font>"_s))
        << "the average of the detail's rows";
    EXPECT_EQ(runRecordedStatements(recordedStatements(run.log), source->connection()), QString());
}

TEST_F(ListaAsp, ListCommandOfAClassicPageInAPhpProject)
{
    // Table 3 of the page is ENDERECO. The whole command runs here and not just the writer, so the
    // application database gets this table besides ITEM.
    source->execute(u"create table ENDERECO (ID integer not null primary key, CLIENTE integer, CIDADE integer)"_s);
    source->connection().close();
    const struct
    {
        QString tipo;
        QStringList arquivos;
    } casos[] = {{u"Banco de Dados"_s, {u"ClientesList.html"_s, u"css/ClientesList.css"_s, u"ClientesList.asp"_s}},
                 {u"Relatório"_s, {u"Clientes.asp"_s, u"rel.css"_s}}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        // The project is PHP and the page's own type is ASP: the page's type decides which writer
        // the button runs.
        setPage(u"PHP"_s, u"ASP"_s, caso.tipo, u"S"_s);
        c().memo(u"DBMemo1"_s).setText(PageSql);
        button(u"BitBtn16"_s).press();
        for (const QString &arquivo : caso.arquivos)
            EXPECT_TRUE(QFileInfo::exists(siteFile(arquivo))) << arquivo.toStdString();
        // The command has to hand the button back when it ends, or the user could not write the
        // page a second time.
        EXPECT_TRUE(button(u"BitBtn16"_s).isEnabled());
    }
    // A stop inside the writer gives the button back.
    seed(u"UPDATE CAMPOS SET TIPOCAMPO = 'I' WHERE CAMPO = 'NOME';\n"_s);
    // The first case wrote this file, so it must go before its absence can show that the stopped
    // command wrote nothing.
    QFile::remove(siteFile(u"ClientesList.asp"_s));
    setPage(u"PHP"_s, u"ASP"_s, u"Banco de Dados"_s);
    EXPECT_THROW(button(u"BitBtn16"_s).press(), shell::SilentStop);
    // The exception leaves the command early, so the button must be enabled again on that way out
    // too.
    EXPECT_TRUE(button(u"BitBtn16"_s).isEnabled());
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"ClientesList.asp"_s)));
}
