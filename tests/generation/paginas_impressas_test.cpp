/*
 * Tests the writers of three printable PHP pages, the label, the record sheet and the form, and
 * the helpers that add a condition or a bound value to a designer's statement. A page test seeds
 * the design, opens it, writes the file and checks it with php -l. It then closes BancoFirebird,
 * calls serve() for rows, server and login, and fetches the page as a browser would. Refusal tests
 * stop earlier: they expect one message that names the faulty item and no file.
 */
#include "php_site.h"
#include "tela_fixture.h"

#include "generation/php/EtiquetaPHP.h"
#include "generation/php/FichaBDPHP.h"
#include "generation/php/FichaFormsPHP.h"
#include "generation/php/PaginasImpressas.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

using namespace pelmora;
using namespace pelmora::generation;
using namespace Qt::StringLiterals;

namespace {

// Text a page may hold only escaped.
const QString Hostile = u"d'Ouro $x \"z\" <script>alert(1)</script> ?>"_s;

// Doubles the quotes so that a text can stand inside an SQL literal of a seed script: d'Ouro
// becomes d''Ouro and is stored with one quote again.
QString sqlText(QString text)
{
    return text.replace(u'\'', u"''"_s);
}

} // namespace

TEST(CondicaoDoDesenho, JoinsTheConditionToTheStatementsOwn)
{
    // The condition goes before GROUP BY or ORDER BY, in whatever case these are written. An
    // existing condition is put in brackets first: without them, ATIVO='S' OR VIP='S' AND ID = ?
    // would accept each active customer, because AND binds tighter than OR. Keywords inside a
    // subquery or a quoted text, such as 'ORDER BY', must not be taken for the statement's own.
    const struct
    {
        QString sql, esperado;
    } casos[] = {
        {u"SELECT * FROM CLIENTE A"_s, u"SELECT * FROM CLIENTE A WHERE A.ID = ?"_s},
        {u"SELECT * FROM CLIENTE A WHERE A.ATIVO='S' OR A.VIP='S' ORDER BY A.NOME"_s,
         u"SELECT * FROM CLIENTE A WHERE (A.ATIVO='S' OR A.VIP='S') AND A.ID = ? ORDER BY A.NOME"_s},
        {u"SELECT * FROM CLIENTE A order by A.NOME"_s, u"SELECT * FROM CLIENTE A WHERE A.ID = ? order by A.NOME"_s},
        {u"SELECT A.*, (SELECT MAX(X) FROM T WHERE T.C = A.ID) M FROM CLIENTE A WHERE A.NOME = 'ORDER BY'"_s,
         u"SELECT A.*, (SELECT MAX(X) FROM T WHERE T.C = A.ID) M FROM CLIENTE A WHERE (A.NOME = 'ORDER BY') AND A.ID = ?"_s},
        {u"SELECT A.CIDADE, COUNT(*) FROM CLIENTE A GROUP BY A.CIDADE"_s,
         u"SELECT A.CIDADE, COUNT(*) FROM CLIENTE A WHERE A.ID = ? GROUP BY A.CIDADE"_s},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(php::comCondicao(caso.sql, u"A.ID = ?"_s), caso.esperado) << caso.sql.toStdString();
    // A blank condition leaves the statement as it is, with no dangling WHERE.
    EXPECT_EQ(php::comCondicao(u"SELECT 1 FROM X"_s, u" "_s), u"SELECT 1 FROM X"_s);

    // Both the quoted and the bare form become a plain question mark. The quotes have to go as
    // well, or the database would see a one-character text and no parameter.
    const php::SqlComAtitude ligado = php::ligaAtitude(u"SELECT * FROM F A WHERE A.ID = '$atitude' OR A.PAI = $atitude"_s);
    EXPECT_EQ(ligado.sql, u"SELECT * FROM F A WHERE A.ID = ? OR A.PAI = ?"_s);
    // The number of markers is reported because the page must bind its one value once for each of
    // them.
    EXPECT_EQ(ligado.parametros, 2);
}

// The printable pages of the customer page, served with the framework stub by a logged-in user.
class PaginasImpressasTest : public TelaTest
{
protected:
    // The server works on the site folder and database that the base fixture provides, so it is
    // stopped before TelaTest takes these down.
    void TearDown() override
    {
        site.reset();
        TelaTest::TearDown();
    }

    // Checks the file with php -l and answers its text.
    QString written(const QString &relative)
    {
        // Expectations do not stop the method, so a missing or faulty file is reported and the
        // caller still gets a text to compare.
        const QString path = siteFile(relative);
        EXPECT_TRUE(QFileInfo::exists(path)) << relative.toStdString();
        EXPECT_EQ(phpLintErrors(path), QString()) << relative.toStdString();
        return phpText(path);
    }

    // Call once per test, after the page is written: QFile::copy does not overwrite, so a second
    // call would fail on the stub's files. The method returns void because the ASSERT macros need
    // it.
    void serve()
    {
        const QDir framework(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR));
        for (const QString &file : framework.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(framework.filePath(file), siteFile(file))) << file.toStdString();
        // Owners and row numbers are crossed: item 1 belongs to customer 2 and item 2 to customer
        // 1. A detail filtered by its own ID instead of the link would show the wrong row. Only
        // customer 2 has a city, and customer 3 is inactive, for designs whose statement filters
        // on ATIVO.
        execute(u"INSERT INTO CLIENTE (ID, CODIGO, NOME, CPF, ATIVO) VALUES (1, 'C1', 'Cliente 1', '111', 'S');\n"
                "INSERT INTO CLIENTE (ID, CODIGO, NOME, CPF, CIDADE, ATIVO) VALUES (2, 'C2', 'O''Brien <b>', '222', 2, 'S');\n"
                "INSERT INTO CLIENTE (ID, CODIGO, NOME, CPF, ATIVO) VALUES (3, 'C3', 'Inativo', '333', 'N');\n"
                "INSERT INTO ITEM (ID, CLIENTE, DESCRICAO, QUANTIDADE) VALUES (1, 2, 'Açúcar', 3);\n"
                "INSERT INTO ITEM (ID, CLIENTE, DESCRICAO, QUANTIDADE) VALUES (2, 1, 'Café', 1);\n"
                "INSERT INTO ENDERECO (ID, CODIGO, CIDADE) VALUES (7, '2', 2);\n"
                "INSERT INTO ENDERECO (ID, CODIGO, CIDADE) VALUES (8, '1', 1);\n"_s);
        site = std::make_unique<PhpSite>(sitePath(), QList<std::pair<QString, QString>> {
                                                         {u"PELMORA_PHP_DSN"_s, u"firebird:dbname=%1;charset=UTF8"_s.arg(applicationPath())}});
        ASSERT_TRUE(site->started()) << site->log().toStdString();
        // Leaves the user logged in for the requests that follow. Without the session a page
        // answers with a redirect to index.html.
        ASSERT_EQ(site->post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}, {u"IDSISTEMA"_s, u"1"_s}}).body, QByteArray("ok"));
    }

    // PHP can print a warning into a page and still answer 200, so the body is searched as well as
    // the status. A database error that the page itself reports as Erro no banco de dados does not
    // match the pattern.
    QString page(const QString &path, const FormFields &query)
    {
        const HttpAnswer answer = site->get(path, query);
        const QString body = QString::fromUtf8(answer.body);
        static const QRegularExpression notice(u"(Warning|Notice|Deprecated|Fatal error|Parse error):"_s);
        EXPECT_EQ(answer.status, 200) << body.toStdString();
        EXPECT_FALSE(notice.match(body).hasMatch()) << body.toStdString();
        return body;
    }

    // Opens the page again, its tables and their fields read anew.
    void reopenPage()
    {
        // Closing Tabelas first makes a second opening in the same test read rows seeded since the
        // first one.
        dados->Tabelas.close();
        openPage();
    }

    // Reads config.ini again with the line added to its [main] section.
    void configure(const QString &line)
    {
        // The line goes to the end of the file, so it belongs to [main] only as long as that is
        // the last section there. The file is closed before IniFile reads it, which writes out
        // what is still buffered.
        QFile config(dir.file(u"config.ini"_s));
        ASSERT_TRUE(config.open(QIODevice::Append));
        config.write(line.toUtf8() + "\r\n");
        config.close();
        dados->Configx = platform::IniFile(dir.file(u"config.ini"_s));
    }

    // Empty until serve() has run; page() uses it without a check.
    std::unique_ptr<PhpSite> site;
};

class EtiquetaTest : public PaginasImpressasTest
{
protected:
    void SetUp() override
    {
        PaginasImpressasTest::SetUp();
        // Removes the detail tables, which leaves the label with the customer table alone.
        seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"_s);
    }

    QString label()
    {
        php::GeraEtiquetaPHP(*context);
        return written(u"etiqueta/clientes.php"_s);
    }
};

// The cells of each row of the label's field table, as counts.
QList<int> cellsPerRow(const QString &text)
{
    // Looks from the end of the opening tag to the next closing one. The text before the first row
    // is dropped by mid(1), and cells count only when written as a plain td without attributes.
    const QString inicio = u"<table style=\"margin-left: 100px; width: 100%;\">"_s;
    const qsizetype de = text.indexOf(inicio) + inicio.size();
    const QString tabela = text.mid(de, text.indexOf(u"</table>"_s, de) - de);
    QList<int> counts;
    for (const QString &row : tabela.split(u"<tr>"_s).mid(1))
        counts += int(row.count(u"<td>"_s));
    return counts;
}

TEST_F(EtiquetaTest, WritesTheRunsOfLinesOneToThreeThenPassesOverAField)
{
    const struct
    {
        QList<int> linhas;
        QList<int> celulas;
    } casos[] = {
        {{1, 1, 2, 3}, {0, 2, 1, 1}},
        {{1, 1, 2, 3, 4}, {0, 2, 1, 1}},
        {{1, 2, 3, 4, 4}, {0, 1, 1, 1, 0, 0, 0}},
        {{2, 3}, {0, 0, 1, 1}},
    };
    for (const auto &caso : casos) {
        seed(u"DELETE FROM CAMPOS;\n"_s);
        // Numbers the fields F1, F2 and so on, so that several on the same line keep different
        // names.
        int n = 0;
        for (const int linha : caso.linhas)
            addField(1, u"F%1"_s.arg(++n), u"TEXTO"_s, {{u"LINHA"_s, linha}});
        reopenPage();
        EXPECT_EQ(cellsPerRow(label()), caso.celulas) << caso.linhas.size();
    }
}

TEST_F(EtiquetaTest, ShowsTheRequestedRecordsValuesEscapedWithItsBarcode)
{
    // The host has to be set before the label is written, because it becomes part of the page's
    // text.
    configure(u"codigobarras=codigos.example"_s);
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"LINHA"_s, 1}, {u"TITULO"_s, u"Nº"_s}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"LINHA"_s, 1}, {u"TITULO"_s, Hostile}});
    addField(1, u"CPF"_s, u"CPF"_s, {{u"LINHA"_s, 2}});
    openPage();
    const QString text = label();
    EXPECT_TRUE(text.contains(u"<?php"_s));
    EXPECT_TRUE(messages().isEmpty());
    // Tests that go on to a running page close this connection before serve() inserts its rows and
    // starts the server.
    dados->BancoFirebird.close();
    serve();

    // Record 2 is asked for, and the number appears twice: as the value of the ID field and as the
    // data of the barcode image.
    const QString shown = page(u"/etiqueta/clientes.php"_s, {{u"atitude"_s, u"2"_s}});
    EXPECT_TRUE(shown.contains(u"<span class=\"nome\">Nº: 2</span>"_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"<span class=\"nome\">d&#039;Ouro $x &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt; ?&gt;: "
                               "O&#039;Brien &lt;b&gt;</span>"_s));
    EXPECT_TRUE(shown.contains(u"<span class=\"nome\">CPF: 222</span>"_s));
    EXPECT_TRUE(shown.contains(u"src=\"https://codigos.example/barcode.ashx?data=2\""_s));

    // The design's own condition holds; a missing or hostile number finds no record.
    for (const FormFields &query : {FormFields {{u"atitude"_s, u"3"_s}}, FormFields {}, FormFields {{u"atitude"_s, u"1 OR 1=1"_s}},
                                    FormFields {{u"atitude"_s, u"<script>"_s}}}) {
        // Customer 3 exists but is inactive, so the design's filter hides it. In each of these
        // requests the label keeps its layout with empty values and does not repeat what was sent.
        const QString empty = page(u"/etiqueta/clientes.php"_s, query);
        EXPECT_TRUE(empty.contains(u"<span class=\"nome\">CPF: </span>"_s)) << empty.toStdString();
        EXPECT_TRUE(empty.contains(u"barcode.ashx?data=\""_s));
        EXPECT_FALSE(empty.contains(u"<script>"_s));
    }

    // The same request that worked above is refused once the session is gone, so the redirect is
    // due to the login and not to the number.
    site->forgetSession();
    EXPECT_EQ(site->get(u"/etiqueta/clientes.php"_s, {{u"atitude"_s, u"2"_s}}).location, u"index.html"_s);
}

// The label is still written, since label() reads and checks the file. The single message names
// the setting to fill in.
TEST_F(EtiquetaTest, WithoutABarcodeHostTheLabelHasNoImageAndTheWriterSaysSo)
{
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"LINHA"_s, 1}});
    openPage();
    EXPECT_FALSE(label().contains(u"barcode.ashx"_s));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().text.contains(u"[main] codigobarras"_s));
}

TEST_F(EtiquetaTest, RefusesABlankStatementOrAFieldThatIsNoName)
{
    const struct
    {
        const char *caso;
        // The script breaks one thing in an otherwise valid design, and nomeado is the name the
        // message must contain, so that the designer can find the spot.
        QString script, nomeado;
    } casos[] = {
        {"blank statement", u"UPDATE TABELAS SET STRINGSQL = '  ' WHERE INDICE = 1;\n"_s, u"CLIENTE"_s},
        {"no name", u"UPDATE CAMPOS SET CAMPO = 'NO ME' WHERE CAMPO = 'NOME';\n"_s, u"NO ME"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"LINHA"_s, 1}});
        seed(caso.script);
        reopenPage();
        // Messages pile up over the cases, so each case counts from here and expects exactly one
        // more.
        const qsizetype before = messages().size();
        php::GeraEtiquetaPHP(*context);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().last().text.contains(caso.nomeado)) << messages().last().text.toStdString();
        // Holds for both cases because no label is ever written successfully in this test.
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"etiqueta/clientes.php"_s)));
        // Puts the statement back for the next case. The fields need no such step, as the loop
        // starts by deleting them.
        seed(u"UPDATE TABELAS SET STRINGSQL = 'SELECT * FROM CLIENTE A' WHERE INDICE = 1;\n"_s);
    }
}

class FichaTest : public PaginasImpressasTest
{
protected:
    void SetUp() override
    {
        PaginasImpressasTest::SetUp();
        addCustomerPage();
    }

    QString sheet()
    {
        php::GeraFichaBDPHP(*context);
        return written(u"cadastros/cliente/clientes.php"_s);
    }
};

TEST_F(FichaTest, ShowsTheRecordAndEachDetailsOwnRowsOrTheEmptyLayout)
{
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Ficha "_s + Hostile}});
    // An empty COMPRIMENTO must become null in the generated array and not leave a gap in the PHP.
    // The address table is linked by CODIGO, the column that holds the customer's number in the
    // rows of serve().
    seed(u"UPDATE CAMPOS SET TITULO = '%1', COMPRIMENTO = NULL WHERE CAMPO = 'CPF';\n"
         "UPDATE CAMPOS SET CAMPO = 'CODIGO' WHERE TABELA = 3 AND CAMPO = 'CLIENTE';\n"_s.arg(sqlText(Hostile)));
    openPage();
    const QString text = sheet();
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_TRUE(text.contains(u"'COLUNA'=>null, 'CAMPO'=>'CPF'"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"'TABELAORIGEM'=>'CIDADE', 'CHAVE'=>'ID', 'LISTAR'=>'NOME'"_s));
    // The look-up becomes a join that brings the city's name under an alias of its own,
    // CIDADE_NOME, so it cannot collide with the column CIDADE.
    EXPECT_TRUE(text.contains(u"SELECT A.ID, A.CODIGO, A.CIDADE, T1.NOME AS CIDADE_NOME FROM ENDERECO A INNER JOIN CIDADE T1 ON "
                              "T1.ID = A.CIDADE WHERE A.CODIGO = ?"_s));
    dados->BancoFirebird.close();
    serve();

    // Customer 2 owns Açúcar and the address in Olinda. Café and Recife belong to customer 1, and
    // their absence shows that each list uses its own link.
    const QString second = page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"2"_s}});
    EXPECT_TRUE(second.contains(u"name='NOME' id='NOME' value='O&#039;Brien &lt;b&gt;'"_s)) << second.toStdString();
    EXPECT_TRUE(second.contains(u"<strong>Ficha d&#039;Ouro $x &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt; ?&gt;</strong>"_s));
    EXPECT_TRUE(second.contains(u"<td>Açúcar</td>"_s));
    EXPECT_FALSE(second.contains(u"Café"_s));
    EXPECT_TRUE(second.contains(u"<td>Olinda</td>"_s));
    EXPECT_FALSE(second.contains(u"Recife"_s));

    // Zero, no number and a text that is no number all lead to the empty layout: fields without
    // values and lists without a single cell.
    for (const FormFields &query : {FormFields {{u"atitude"_s, u"0"_s}}, FormFields {}, FormFields {{u"atitude"_s, u"1 OR 1=1"_s}}}) {
        const QString empty = page(u"/cadastros/cliente/clientes.php"_s, query);
        EXPECT_TRUE(empty.contains(u"name='NOME' id='NOME' value=''"_s)) << empty.toStdString();
        EXPECT_FALSE(empty.contains(u"<td>"_s));
    }
}

TEST_F(FichaTest, AStatementTheDatabaseRefusesIsShownEscapedAndThePageGoesOn)
{
    // PRECO is in the design of the items but not in their table, so the file passes the syntax
    // check and the statement fails only when the page runs.
    addField(2, u"PRECO"_s, u"NUMERO"_s);
    reopenPage();
    sheet();
    dados->BancoFirebird.close();
    serve();
    const QString shown = page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"2"_s}});
    // The failure is shown in the place of the list. The master fields, the next detail and the
    // footer must still be there, so the error may not end the script.
    EXPECT_TRUE(shown.contains(u"<p>Erro no banco de dados: "_s)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"PRECO"_s));
    EXPECT_TRUE(shown.contains(u"value='O&#039;Brien &lt;b&gt;'"_s));
    // The next detail's list is drawn.
    EXPECT_TRUE(shown.contains(u"<th>Nome do CIDADE</th>"_s));
    EXPECT_TRUE(shown.contains(u"Rodapé"_s));
}

TEST_F(FichaTest, AGroupedSheetShowsACardPerGroupEscaped)
{
    // Puts every master field into one group and removes the details, which the search for
    // listatabelaD confirms.
    seed(u"UPDATE CAMPOS SET GRUPO = '1 - Dados <b>' WHERE TABELA = 1;\n"
         "DELETE FROM TABELAS WHERE INDICE > 1;\n"_s);
    openPage();
    const QString text = sheet();
    EXPECT_TRUE(text.contains(u"$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s));
    // The group name stays as typed in the PHP array, where it is also the key that gathers the
    // fields. It is escaped only on output, which the served page shows.
    EXPECT_TRUE(text.contains(u"'GRUPO'=>'1 - Dados <b>'"_s));
    EXPECT_FALSE(text.contains(u"listatabelaD"_s));
    dados->BancoFirebird.close();
    serve();
    const QString shown = page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"1"_s}});
    // Several fields share the group, yet its title may appear once: a card belongs to the group
    // and not to the field.
    EXPECT_EQ(shown.count(u"<strong>1 - Dados &lt;b&gt;</strong>"_s), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"value='Cliente 1'"_s));
    EXPECT_TRUE(page(u"/cadastros/cliente/clientes.php"_s, {}).contains(u"<strong>1 - Dados &lt;b&gt;</strong>"_s));
}

TEST_F(FichaTest, RefusesADesignThatGivesABrokenStatement)
{
    // Each script spoils one name that the sheet needs to build a statement: a link, a shown
    // column, a source table or the detail's own name.
    const struct
    {
        const char *caso;
        QString script, nomeado;
    } casos[] = {
        {"detail without link", u"UPDATE CAMPOS SET LIGACAO = NULL WHERE TABELA = 2;\n"_s, u"ITEM"_s},
        {"lookup without shown column", u"UPDATE CAMPOS SET MOSTRARCAMPO = NULL WHERE TABELA = 1 AND CAMPO = 'CIDADE';\n"_s,
         u"CIDADE"_s},
        {"detail lookup without table", u"UPDATE CAMPOS SET TABELAORIGEM = NULL WHERE TABELA = 3 AND CAMPO = 'CIDADE';\n"_s,
         u"CIDADE"_s},
        {"detail that is no name", u"UPDATE TABELAS SET NOME = 'ITEM X' WHERE INDICE = 2;\n"_s, u"ITEM X"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        seed(caso.script);
        reopenPage();
        const qsizetype before = messages().size();
        php::GeraFichaBDPHP(*context);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().last().text.contains(caso.nomeado)) << messages().last().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"cadastros/cliente/clientes.php"_s)));
        // The scripts change fields as well as the name of table 2. The fields are deleted and
        // added afresh, and the name is set back separately because addCustomerPage follows with
        // the design intact.
        seed(u"DELETE FROM CAMPOS;\n"_s);
        update(u"TABELAS"_s, u"INDICE"_s, 2, {{u"NOME"_s, u"ITEM"_s}});
        addCustomerPage();
    }
}

class FichaFormsTest : public PaginasImpressasTest
{
protected:
    void SetUp() override
    {
        PaginasImpressasTest::SetUp();
        // The statement asks for customers from the given number on, so one request prints several
        // forms. It has no filter on ATIVO, and customer 3 therefore counts in the results below.
        seed(u"DELETE FROM TABELAS WHERE INDICE > 1;\n"
             "UPDATE TABELAS SET STRINGSQL = 'SELECT * FROM CLIENTE A WHERE A.ID >= ''$atitude'' ORDER BY A.ID' "
             "WHERE INDICE = 1;\n"_s);
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Notificação "_s + Hostile}});
        const QList<Coluna> geral = {{u"TABULACAO"_s, u"1 - Geral"_s}, {u"GRUPO"_s, u"1 - Dados Gerais"_s}};
        // The list is taken by value, so what is appended for one field does not reach the next. A
        // title that starts with digits, such as 01 CPF, gets a numbered item; one such as Obs
        // does not.
        const auto field = [&](const QString &campo, const QString &tipo, const QString &titulo, QList<Coluna> columns = {}) {
            columns += geral;
            columns += Coluna {u"TITULO"_s, titulo};
            addField(1, campo, tipo, columns);
        };
        field(u"CPF"_s, u"CPF"_s, u"01 CPF"_s, {{u"VALORPADRAO"_s, u"Doc"_s}, {u"COMPRIMENTO"_s, 3}});
        field(u"NOME"_s, u"TEXTO"_s, u"02 Nome"_s, {{u"VALORPADRAO"_s, Hostile}});
        field(u"OBS"_s, u"TEXTO"_s, u"Obs"_s, {{u"VALORPADRAO"_s, u"Nada"_s}});
        field(u"NASCIMENTO"_s, u"DATA"_s, u"03 Nascimento"_s);
        field(u"ATIVO"_s, u"COMBO"_s, u"04 Ativo"_s, {{u"COMPRIMENTO"_s, 1}});
        field(u"EXTRA"_s, u"VIRTUAL"_s, u"05 Extra"_s);
        field(u"CODIGO"_s, u"TEXTO"_s, u"Código"_s);
        field(u"ATIVO"_s, u"COMBO"_s, u"Situação"_s);
        field(u"NADA"_s, QString(), u"Sem tipo"_s);
        field(u"CIDADE"_s, u"LISTA"_s, u"06 Cidade"_s, {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"MOSTRARCAMPO"_s, u"NOME"_s}});
        // The only field on the second tab, in a group of the same name as on the first. The
        // group's side cell must therefore appear once per tab.
        addField(1, u"CADASTRO"_s, u"TIMESTAMP"_s, {{u"TABULACAO"_s, u"2 - Encerramento"_s}, {u"GRUPO"_s, u"1 - Dados Gerais"_s}});
    }

    // Opens the page itself, so changes seeded before this call are part of the form.
    QString form()
    {
        openPage();
        php::GeraFichaFormsPHP(*context);
        return written(u"cadastros/cliente/clientes.php"_s);
    }
};

TEST_F(FichaFormsTest, PrintsAFormPerRecordWithTheCellsOfEachKindOfField)
{
    const QString text = form();
    EXPECT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_TRUE(text.contains(u"$SQL = \"SELECT * FROM CLIENTE A WHERE A.ID >= ? ORDER BY A.ID\";"_s)) << text.toStdString();
    // Two tabs give two side cells. The leading number of the group and tab names serves the order
    // and is not printed: 1 - Dados Gerais becomes - Dados Gerais.
    EXPECT_EQ(text.count(u"<td class=\"vertical\">- Dados Gerais</td>"_s), 2);
    EXPECT_TRUE(text.contains(u"<tr><td class=\"topo\">- Encerramento</td></tr>"_s));
    dados->BancoFirebird.close();
    serve();

    // Without a number the three customers each get a form. Olinda appears once, for customer 2,
    // and the two customers without a city show an empty value.
    const QString all = page(u"/cadastros/cliente/clientes.php"_s, {});
    EXPECT_EQ(all.count(u"<h1>SINAN</h1>"_s), 3) << all.toStdString();
    EXPECT_EQ(all.count(u"<b>Olinda</b>"_s), 1);
    EXPECT_EQ(all.count(u"<span class=\"numeroitem\">06</span> Cidade<br><b></b>"_s), 2);

    const QString escapedHostile = u"d&#039;Ouro $x &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt; ?&gt;"_s;
    // Starting at 2, the statement finds customers 2 and 3, hence two forms.
    const QString second = page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"2"_s}});
    EXPECT_EQ(second.count(u"<h1>SINAN</h1>"_s), 2);
    // COMPRIMENTO 3 becomes a colspan of 3. A VALORPADRAO is printed before the value for the CPF
    // field, but stands centred in place of the value for a text field. An empty date keeps its
    // height with a line break, and a field that is virtual or has no type gets the cell style for
    // no data.
    const QStringList cells = {
        u"<td class=\"campo\" colspan=3><span class=\"numeroitem\">01</span> CPF<br>Doc <span class=\"numeroitem\"><b>222</b></span></td>"_s,
        u"<td class=\"campo\"><span class=\"numeroitem\">02</span> Nome<br><center>%1</center></td>"_s.arg(escapedHostile),
        u"<td class=\"campo\">Obs<br><center>Nada</center></td>"_s,
        u"<td class=\"campo\"><span class=\"numeroitem\">03</span> Nascimento<br><b><br></b></td>"_s,
        u"<td class=\"campo\"><span class=\"numeroitem\">04</span> Ativo<br><span class=\"numeroitem\"><b>S</b></span></td>"_s,
        u"<td class=\"camposemdados\"><span class=\"numeroitem\">05</span> Extra<br></td>"_s,
        u"<td class=\"campo\">Código<br><b>C2</b></td>"_s,
        u"<td class=\"campo\"><span class=\"numeroitem2\"><b>S</b></span>&nbsp;Situação</td>"_s,
        u"<td class=\"camposemdados\">Sem tipo<br></td>"_s,
        u"<td class=\"campo\"><span class=\"numeroitem\">06</span> Cidade<br><b>Olinda</b></td>"_s,
        u"<td class=\"numero\">Nº 2</td>"_s,
        u"<h3><center>Notificação %1</center></h2>"_s.arg(escapedHostile),
    };
    for (const QString &cell : cells)
        EXPECT_TRUE(second.contains(cell)) << cell.toStdString() << "\n" << second.toStdString();

    EXPECT_EQ(page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"1 OR 1=1"_s}}).count(u"<h1>SINAN</h1>"_s), 3);
    // No customer number reaches 9, so the page answers normally but prints no form.
    EXPECT_EQ(page(u"/cadastros/cliente/clientes.php"_s, {{u"atitude"_s, u"9"_s}}).count(u"<h1>SINAN</h1>"_s), 0);
}

TEST_F(FichaFormsTest, RefusesABlankStatementOrAnIncompleteLookUp)
{
    const struct
    {
        const char *caso;
        QString script, nomeado;
    } casos[] = {
        {"blank statement", u"UPDATE TABELAS SET STRINGSQL = NULL WHERE INDICE = 1;\n"_s, u"CLIENTE"_s},
        {"look-up without table", u"UPDATE CAMPOS SET TABELAORIGEM = NULL WHERE CAMPO = 'CIDADE';\n"_s, u"CIDADE"_s},
        {"look-up that is no name", u"UPDATE CAMPOS SET MOSTRARCAMPO = 'NOME || 1' WHERE CAMPO = 'CIDADE';\n"_s, u"NOME || 1"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // SetUp has already added the fields, so a script only needs to spoil one value before the
        // page is read again.
        seed(caso.script);
        reopenPage();
        const qsizetype before = messages().size();
        php::GeraFichaFormsPHP(*context);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().last().text.contains(caso.nomeado)) << messages().last().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"cadastros/cliente/clientes.php"_s)));
        // Restores both kinds of damage after each case. A blank statement left in place would
        // otherwise cause the next refusal and hide the look-up being tested.
        seed(u"UPDATE TABELAS SET STRINGSQL = 'SELECT * FROM CLIENTE A' WHERE INDICE = 1;\n"
             "UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', MOSTRARCAMPO = 'NOME' WHERE CAMPO = 'CIDADE';\n"_s);
    }
}
