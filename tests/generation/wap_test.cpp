#include "commands_fixture.h"
#include "wml_checks.h"

#include "generation/support/ConnectionString.h"
#include "generation/wml/PaginasWAP.h"
#include "repository/RepositoryFilters.h"

#include "support/AspShim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace wml = generation::wml;

TEST(ConnectionString, BracesAValueThatCouldEndItsKey)
{
    const struct
    {
        QString value, written;
    } casos[] = {
        {u"segredo"_s, u"segredo"_s},       {u"se;gredo"_s, u"{se;gredo}"_s}, {u"a}b"_s, u"{a}}b}"_s},
        {u"{x"_s, u"{{x}"_s},               {u" x"_s, u"{ x}"_s},             {QString(), QString()},
        {u"C:\\Dados\\A.FDB"_s, u"C:\\Dados\\A.FDB"_s},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(generation::odbcValue(caso.value), caso.written) << caso.value.toStdString();
    EXPECT_EQ(generation::conexaoFirebirdOdbc(u" SYSDBA "_s, u"x;PWD=y"_s, u"/d/a.fdb"_s),
              u"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={x;PWD=y};DBNAME=/d/a.fdb"_s);
}

// The WAP writers run straight on the customer page, or on a page over the database made elsewhere.
class WapPages : public CommandsTest
{
protected:
    QString wap(const QString &file) const { return siteFile(u"wap/"_s + file); }
    QString written(const QString &file) const { return QString::fromLatin1(fileBytes(wap(file))); }
    void reopen()
    {
        openPage();
        repository::filters::refilter(dados->Menu, 2, repository::filters::menuOfSystem(1, 1));
    }
};

// Without a logo nothing is copied and the img keeps an empty source; the folder is made with its
// missing levels; headings get their row of "=", links their line.
TEST_F(WapPages, MenuWithoutLogoMakesTheFolderAndKeepsTheImgLine)
{
    const QString deeper = sitePath() + u"/novo/projeto"_s;
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, deeper}, {u"TITULO"_s, u"Usuário"_s}});
    seed(u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP, SUBMENU) "
         "VALUES (0, 1, 1, 'x', 0, 0, 'S', 'Vendas', NULL, 'N');\n"
         "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP, SUBMENU) "
         "VALUES (0, 1, 1, 'x', 0, 2, 'S', 'Pedidos', 'pedidos.asp', 'N');\n"_s);
    reopen();
    wml::GeraMenuWAP(*context);
    const QString deck = QString::fromLatin1(fileBytes(deeper + u"/wap/index.wml"_s));
    EXPECT_TRUE(deck.contains(u"<card id=\"p1\" title=\"Usu&#225;rio\">\r\n<img src=\"\" alt=\"Usu&#225;rio\"/>\r\n"_s));
    EXPECT_TRUE(deck.contains(u"   <tr><td><b>Vendas</b></td></tr>\r\n   <tr><td>========================</td></tr>\r\n"
                              "    <tr><td><a href=\"pedidos.asp\">Pedidos</a></td></tr>\r\n"_s));
    EXPECT_EQ(QDir(deeper + u"/wap"_s).entryList(QDir::Files), QStringList {u"index.wml"_s});
    EXPECT_EQ(wmlProblems(deeper + u"/wap/index.wml"_s), QString());
}

// A total is summed only for "SOMA"; another function leaves it 0. An empty value gives an empty
// cell, and rs.MoveFirst runs only over rows.
TEST_F(WapPages, ListSumsOnlyTheSumTotals)
{
    addField(1, u"NOME"_s, u"TEXTO"_s);
    addField(1, u"SALDO"_s, u"DINHEIRO"_s, {{u"QUANTDECIMAL"_s, 2}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"SOMA"_s}});
    addField(1, u"CIDADE"_s, u"INTEIRO"_s, {{u"QUANTDECIMAL"_s, 0}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"MAIOR"_s}});
    reopen();
    wml::GeraListaWAP(*context);
    const QString page = written(u"Clientes.asp"_s);
    EXPECT_TRUE(page.contains(u"<% TotalSALDO = TotalSALDO + rs(\"SALDO\") %>"_s));
    EXPECT_FALSE(page.contains(u"TotalCIDADE = TotalCIDADE +"_s));
    EXPECT_TRUE(page.contains(u"TextoWml(formatnumber( TotalCIDADE, 0 ))"_s));
    EXPECT_TRUE(page.contains(u"<% Else %>\r\n<td></td>\r\n<% End If %>"_s));
    EXPECT_TRUE(page.contains(u"If Not rs.EOF Then rs.MoveFirst"_s));
    EXPECT_FALSE(page.contains(u"<td> <td>"_s));
}

// One field is both the name and the password column; the statements prepare on a database made
// elsewhere, with a text key.
TEST_F(WapPages, LoginOnAForeignTableBindsBothValues)
{
    addForeignTables();
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"PAIS"_s}, {u"STRINGSQL"_s, u"SELECT * FROM PRODUTO"_s}});
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TABELAPADRAO"_s, u"PAIS"_s}});
    addField(1, u"CODIGO"_s, u"TEXTO"_s);
    reopen();
    wml::GeraLoginWAP(*context);
    const QString page = written(u"login.asp"_s);
    EXPECT_TRUE(page.contains(u"cmd.CommandText = \"SELECT CODIGO FROM PAIS WHERE CODIGO = ?\""_s));
    EXPECT_TRUE(page.contains(u"confere.CommandText = \"SELECT COUNT(*) FROM PAIS WHERE CODIGO = ? AND CODIGO = ?\""_s));
    EXPECT_EQ(prepareAspStatements(page, source->connection()), QString());
    EXPECT_EQ(wmlProblems(wap(u"login.wml"_s)), QString());

    addField(1, u"DESCRICAO"_s, u"TEXTO"_s);
    addField(1, u"MEDIDAS"_s, u"INTEIRO"_s, {{u"QUANTDECIMAL"_s, 0}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"SOMA"_s}});
    reopen();
    wml::GeraListaWAP(*context);
    EXPECT_EQ(prepareAspStatements(written(u"Clientes.asp"_s), source->connection()), QString());
}

// A name that cannot be an identifier, or a login table without fields, writes nothing and says why.
TEST_F(WapPages, RefusesWhatCannotBeWritten)
{
    const struct
    {
        QString campo, tabela;
        void (*writer)(generation::GenerationContext &);
        QString arquivo, motivo;
    } casos[] = {
        {u"NOME; DROP"_s, u"CLIENTE"_s, wml::GeraListaWAP, u"Clientes.asp"_s, u"NOME; DROP não serve"_s},
        {u"NOME; DROP"_s, u"CLIENTE"_s, wml::GeraLoginWAP, u"login.asp"_s, u"NOME; DROP não serve"_s},
        {u"NOME"_s, u"CLI ENTE"_s, wml::GeraLoginWAP, u"login.asp"_s, u"CLI ENTE não serve"_s},
        {QString(), u"CLIENTE"_s, wml::GeraLoginWAP, u"login.asp"_s, u"a tabela CLIENTE não tem campos"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.motivo.toStdString());
        seed(u"DELETE FROM CAMPOS;\n"_s);
        if (!caso.campo.isEmpty())
            addField(1, caso.campo, u"TEXTO"_s);
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TABELAPADRAO"_s, caso.tabela}});
        reopen();
        const qsizetype before = messages().size();
        caso.writer(*context);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().last().text.contains(caso.arquivo + u" não foi gerado"_s)) << messages().last().text.toStdString();
        EXPECT_TRUE(messages().last().text.contains(caso.motivo)) << messages().last().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(wap(caso.arquivo)));
    }
}

// The deck checks refuse what the writers must never write: a raw Windows-1252 byte, an HTML-only
// entity, the broken empty cell.
TEST(WmlChecks, RefuseWhatAPhoneCannotRead)
{
    QTemporaryDir dir;
    const struct
    {
        QByteArray body;
        bool passes;
    } casos[] = {
        {"Usu&#225;rio $$x", true},
        {"Usu\xe1rio", false},
        {"Na&ccedil;&#227;o", false},
        {"<table columns=\"1\"><tr><td> <td></tr></table>", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.body.toStdString());
        QFile deck(dir.filePath(u"deck.wml"_s));
        ASSERT_TRUE(deck.open(QIODevice::WriteOnly));
        deck.write("<?xml version=\"1.0\"?>\r\n<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\"\r\n"
                   "\"http://www.wapforum.org/DTD/wml_1.1.xml\">\r\n<wml><card id=\"a\"><p>"
                   + caso.body + "</p></card></wml>\r\n");
        deck.close();
        EXPECT_EQ(wmlProblems(deck.fileName()).isEmpty(), caso.passes);
    }
}

// The WAP pages run under the classic ASP shim with stub rows; what they print is a deck the WML
// checks pass.
class WapPagesRun : public WapPages
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WapPages::SetUp());
        if (!aspshim::available())
            GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
    }

    aspshim::Run run(const QString &page, const QString &setup)
    {
        EXPECT_EQ(aspshim::compileErrors(sitePath() + u"/wap"_s, page), QString()) << page.toStdString();
        aspshim::Run run = aspshim::run(sitePath() + u"/wap"_s, page, setup);
        EXPECT_EQ(run.error, QString()) << setup.toStdString();
        QFile printed(wap(u"printed.wml"_s));
        EXPECT_TRUE(printed.open(QIODevice::WriteOnly));
        printed.write(run.response.toLatin1());
        printed.close();
        EXPECT_EQ(wmlProblems(printed.fileName()), QString()) << setup.toStdString() << "\n" << run.response.toStdString();
        return run;
    }
};

TEST_F(WapPagesRun, ListShowsRowsTotalsAndEmptyValues)
{
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Nome & $"_s}});
    addField(1, u"SALDO"_s, u"DINHEIRO"_s, {{u"QUANTDECIMAL"_s, 2}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"SOMA"_s}});
    addField(1, u"CIDADE"_s, u"INTEIRO"_s, {{u"QUANTDECIMAL"_s, 0}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"MAIOR"_s}});
    reopen();
    wml::GeraListaWAP(*context);
    const struct
    {
        QString rows;
        QStringList shown;
        qsizetype emptyCells;
    } casos[] = {
        {u"Array(\"Ana & <Bia> $1\", 10.5, 3), Array(\"\", 2, Null)"_s,
         {u"<td>Ana &amp; &lt;Bia&gt; $$1</td>"_s, u"<td align=\"right\">10.50</td>"_s,
          u"<td align=\"right\">3</td>"_s, u"<td align=\"right\">2.00</td>"_s,
          u"<font color=\"#FFFFFF\">12.50</font>"_s, u"<font color=\"#FFFFFF\">0</font>"_s},
         2},
        {QString(), {u"<font color=\"#FFFFFF\">0.00</font>"_s, u"<font color=\"#FFFFFF\">Nome &amp; $$</font>"_s}, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rows.toStdString());
        const aspshim::Run page = run(u"Clientes.asp"_s,
                                      u"ShimAnswer Array(\"NOME\", \"SALDO\", \"CIDADE\"), Array(%1)"_s.arg(caso.rows));
        for (const QString &text : caso.shown)
            EXPECT_TRUE(page.response.contains(text)) << text.toStdString() << "\n" << page.response.toStdString();
        EXPECT_EQ(page.response.count(u"<td></td>"_s), caso.emptyCells);
        EXPECT_TRUE(page.log.contains(u"SQL:SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME "_s))
            << page.log.join(u'\n').toStdString();
    }
}

TEST_F(WapPagesRun, LoginAnswersEachCaseWithBoundValues)
{
    addField(1, u"NOME"_s, u"TEXTO"_s);
    addField(1, u"CAMPOHASH"_s, u"TEXTO"_s);
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"HTML"_s, u"inicio.wml"_s}});
    reopen();
    wml::GeraLoginWAP(*context);
    const QString hostile = u"' OR '1'='1"_s;
    const struct
    {
        QString nome, senha, answers, shown;
    } casos[] = {
        {u"ze"_s, u"x"_s, u"ShimAnswer Array(\"CAMPOHASH\"), Array()"_s, u"Usu&#225;rio n&#227;o Encontrado"_s},
        {u"ana"_s, u"errada"_s,
         u"ShimAnswer Array(\"CAMPOHASH\"), Array(Array(\"certa\"))\r\nShimAnswer Array(\"N\"), Array(Array(0))"_s,
         u"Senha Incorreta"_s},
        {u"ana"_s, u"certa"_s,
         u"ShimAnswer Array(\"CAMPOHASH\"), Array(Array(\"certa\"))\r\nShimAnswer Array(\"N\"), Array(Array(1))"_s,
         u"\"Login Efetuado com sucesso\"<br/><a href=\"inicio.wml\">\"Click aqui para continuar</a>"_s},
        {hostile, hostile, u"ShimAnswer Array(\"CAMPOHASH\"), Array()"_s, u"Encontrado"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.shown.toStdString());
        const QString setup = u"ShimForm \"xnome\", \"%1\"\r\nShimForm \"xsenha\", \"%2\"\r\n%3"_s.arg(
            QString(caso.nome).replace(u'"', u"\"\""_s), QString(caso.senha).replace(u'"', u"\"\""_s), caso.answers);
        const aspshim::Run page = run(u"login.asp"_s, setup);
        EXPECT_TRUE(page.response.contains(caso.shown)) << page.response.toStdString();
        for (const QString &line : page.log) {
            if (line.startsWith(u"SQL:"_s)) {
                EXPECT_FALSE(line.contains(caso.nome)) << line.toStdString();
            }
        }
        EXPECT_TRUE(page.log.contains(u"BIND:"_s + caso.nome)) << page.log.join(u'\n').toStdString();
    }
}
