/*
 * Runs the page generator's commands on small projects built in a database and holds the whole
 * output folder against a kept copy. The fixtures fill the project's own tables and the customer
 * source database, then open the page; a test changes rows, opens the page again, presses command
 * buttons or calls a writer directly, and checks the messages shown. compareWithExpected then
 * compares the list of files and the bytes of each one, and firstDifference names the line where
 * they part. Several tests also lint the output or prepare its SQL on the source database, which a
 * match with kept text would not prove. Commands of one test write into the same site folder, so
 * their files add up until a test removes them.
 */
#include "commands_fixture.h"
#include "delphi_checks.h"
#include "wml_checks.h"

#include "shell/UserAction.h"
#include "generation/commands/ProjectBuild.h"
#include "repository/RepositoryFilters.h"

#include "generation/asp/ListaClassica.h"
#include "generation/asp/PaginasClassicas.h"
#include "generation/commands/MenuVertical.h"
#include "generation/commands/PaginasAntigas.h"
#include "generation/asp/RelatorioClassico.h"

#include "support/AspxCheck.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace pelmora;
using namespace Qt::StringLiterals;

// The whole output of a page set is kept under tests/generation/expected/<set>/ and compared byte for
// byte. With PELMORA_REWRITE_EXPECTED=1 in the environment the test writes what the writers made
// there instead, for review in the diff.

namespace {

// An unset variable or one that is not a number reads as 0, so a plain run compares.
bool rewriting()
{
    return qEnvironmentVariableIntValue("PELMORA_REWRITE_EXPECTED") == 1;
}

// Every file below the folder, relative to it, sorted.
QStringList filesBelow(const QString &folder)
{
    // QDirIterator promises no order, so the sort is what lets two lists from different folders be
    // compared with a plain equality. Hidden files are not listed, as the filter does not ask for
    // them.
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Where two texts part: empty when they are equal, else the first line that differs in both.
QString firstDifference(const QByteArray &expected, const QByteArray &written)
{
    // Past this return the texts are known to differ, so the search below stops either at two
    // unequal lines or at the end of the shorter text.
    if (expected == written)
        return QString();
    // Splitting at the line feed alone leaves a carriage return at the end of its line, so a file
    // that differs just in line endings still shows a difference. A text that ends in a line feed
    // gets an empty last line.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = written.split('\n');
    qsizetype line = 0;
    while (line < want.size() && line < got.size() && want.at(line) == got.at(line))
        ++line;
    // Past the last line it says so in words, which sets a missing line apart from an empty one.
    const auto show = [](const QList<QByteArray> &lines, qsizetype at) {
        if (at >= lines.size())
            return u"(end of file)"_s;
        // A copy, because replace works in place and the list is const. The byte order mark and
        // the carriage return are spelled out since they would not be visible in a test log.
        QByteArray text = lines.at(at);
        return QString::fromUtf8(text.replace("\xEF\xBB\xBF", "[BOM]").replace('\r', "\\r"));
    };
    // The number goes in first and the two texts together in one call. With one call for each
    // text, a "%1" inside a generated line would be taken for a marker and replaced.
    return u"line %1\n  expected: %2\n  written:  %3"_s.arg(line + 1).arg(show(want, line), show(got, line));
}

// Compares the tree written below `written` with the expected set, or rewrites the set.
void compareWithExpected(const QString &set, const QString &written)
{
    // The macro has to be a string literal set by the build, as QStringLiteral takes nothing else.
    const QString expected = QStringLiteral(PELMORA_EXPECTED_DIR) + u'/' + set;
    const QStringList files = filesBelow(written);
    if (rewriting()) {
        // The old set goes first, so a file the writers no longer make also disappears from the
        // kept copy.
        QDir(expected).removeRecursively();
        for (const QString &file : files) {
            const QString target = expected + u'/' + file;
            // A failed assertion leaves this function but not the test that called it; it also
            // requires a function that returns void.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
            QFile out(target);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << target.toStdString();
            out.write(fileBytes(written + u'/' + file));
        }
        // A rewriting run compares nothing here, so it says nothing about whether the output
        // changed.
        return;
    }
    // Catches files that are missing or new. It is an EXPECT so that the contents of the files
    // present on both sides are still compared afterwards.
    EXPECT_EQ(files, filesBelow(expected));
    for (const QString &file : files) {
        // A file without a kept counterpart has already failed the list comparison above, so it is
        // not reported a second time.
        if (!QFileInfo::exists(expected + u'/' + file))
            continue;
        // Comparing the difference with an empty string, and not the bytes with each other, makes
        // a failure print the one line that matters instead of two whole files.
        EXPECT_EQ(firstDifference(fileBytes(expected + u'/' + file), fileBytes(written + u'/' + file)), QString())
            << file.toStdString();
    }
}

// Text a page may hold only escaped.
const QString Hostile = u"d'Ouro $x {$y} \\n \"z\" <script>alert(1)</script>"_s;

} // namespace

// The customer page with lookups on the master and a detail, masks, a picture field and a
// background picture, a value list, and the hostile text in the page's and the fields' captions.
class ExpectedOutput : public CommandsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function; the wrapper stops
        // this one too, before it works on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addCustomerFields();
        addField(1, u"SEXO"_s, u"COMBO"_s, {{u"VALORPOPUP"_s, u"Masculino\r\nFeminino\r\nOutro"_s}});
        addField(1, u"SALDO"_s, u"DINHEIRO"_s, {{u"MASCARAS"_s, u"DINHEIRO (R$ 0,00)"_s}});
        // The seeded statements put the text between single quotes, so its apostrophe is doubled:
        // d'Ouro becomes d''Ouro and is stored as d'Ouro again. The update call below is given the
        // text as it is.
        const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Clientes "_s + Hostile}});
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"PANODEFUNDO"_s, u"ceu.png"_s}});
        seed(u"UPDATE CAMPOS SET TITULO = '%1', MASCARAS = 'CPF' WHERE CAMPO = 'CPF';\n"
             "UPDATE CAMPOS SET TITULO = '%1' WHERE CAMPO = 'DESCRICAO';\n"
             "UPDATE CAMPOS SET TABELAORIGEM = 'CIDADE', CAMPOCHAVE = 'ID', MOSTRARCAMPO = 'NOME' "
             "WHERE TABELA = 3 AND CAMPO = 'CIDADE';\n"_s.arg(hostile));
        // The fields SEXO and SALDO added above need their columns in the customer table itself,
        // which lives in the source database and not among the project's tables.
        source->execute(u"alter table CLIENTE add SEXO varchar(10), add SALDO numeric(15, 2)"_s);
        source->connection().close();
        // The name must match PANODEFUNDO set above. The three bytes are no real image; they are
        // enough for a file that is to be found and copied.
        QFile picture(programPath() + u"/figuras/ceu.png"_s);
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("PNG");
        picture.close();
        // Comes after the rows are written. Tests that change rows later call it again before they
        // run the command that depends on them.
        openPage();
    }
};

TEST_F(ExpectedOutput, TudoWritesThePhpPageSetAsKept)
{
    button(u"BotaoTudo"_s).press();
    // The text streamed after an assertion is evaluated only when it fails, so first() is not
    // reached on an empty list.
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"php-clientes"_s, sitePath());
}

// The customer page of a "DELPHI" page set with a two-group menu, the hostile text in the project's
// title, a menu caption and the fields' captions.
class ExpectedDelphiOutput : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addCustomerFields();
        addField(1, u"SEXO"_s, u"COMBO"_s, {{u"TIPOCAMPO"_s, u"C"_s}, {u"VALORPOPUP"_s, u"Masculino\r\nFeminino\r\nOutro"_s}});
        const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"TIPO"_s, u"DELPHI"_s}, {u"TITULO"_s, u"Loja "_s + Hostile}, {u"BANCO"_s, u"C:\\Dados\\LOJA.FDB"_s},
                {u"USUARIO"_s, u"SYSDBA"_s}, {u"SENHA"_s, u"segredo"_s}, {u"DIALETO"_s, 3}});
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LINGUAGEM"_s, u"DELPHI"_s}});
        // HORIZONTAL numbers the menu group and VERTICAL the place in it, with 0 for the heading:
        // (0,0) Cadastro holds (0,1) Clientes, and (1,0) Relatórios holds (1,1) Clientes. Headings
        // have no page, items point to page 1. The hostile text goes in with its apostrophe
        // doubled.
        seed(u"UPDATE CAMPOS SET TITULO = '%1' WHERE CAMPO = 'CPF';\n"
             "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, PAGINA, SUBMENU) "
             "VALUES (0, 1, 1, 'x', 0, 0, 'S', 'Cadastro', NULL, 'N');\n"
             "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, PAGINA, SUBMENU) "
             "VALUES (0, 1, 1, 'x', 0, 1, 'S', '&Clientes %1', 1, 'N');\n"
             "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, PAGINA, SUBMENU) "
             "VALUES (0, 1, 1, 'x', 1, 0, 'S', 'Relatórios', NULL, 'N');\n"
             "INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, PAGINA, SUBMENU) "
             "VALUES (0, 1, 1, 'x', 1, 1, 'S', 'Clientes', 1, 'N');\n"_s.arg(hostile));
        // CIDADE and the SEXO column must exist in the source database, because the test prepares
        // the statements of the generated forms there.
        source->execute(u"create table CIDADE (ID integer not null primary key, NOME varchar(60));\n"
                        "alter table CLIENTE add SEXO varchar(10)"_s);
        source->connection().close();
        // Needed before a test presses GerarPaginaMenu; each of the tests that press it has this
        // call behind it.
        generation::commands::installProjectBuild(*asp);
        openPage();
        // Narrows the menu to the rows seeded above, which belong to project 1 and system 1. It
        // follows openPage so that opening the page does not come after the filter.
        repository::filters::refilter(dados->Menu, 2, repository::filters::menuOfSystem(1, 1));
    }
};

// Writes the menu as a "DELPHI" project and the list forms as a "PHP" one into the same folder,
// then checks the forms, their SQL and the whole tree.
TEST_F(ExpectedDelphiOutput, MenuAndListCommandsWriteTheDelphiClientAsKept)
{
    // Takes the folder out of the tree, so that it is not part of what is compared at the end.
    QDir(sitePath() + u"/cadastros"_s).removeRecursively();
    shell::runUserAction(ui, [this] { button(u"GerarPaginaMenu"_s).press(); });
    // The list command writes a Delphi page's forms in a project of type "PHP".
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"PHP"_s}});
    openPage();
    shell::runUserAction(ui, [this] { button(u"BitBtn16"_s).press(); });
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The checkers return the problems they find as text, so an empty string means none.
    EXPECT_EQ(checkDelphiFolder(sitePath()), QString());
    EXPECT_EQ(prepareFormStatements(sitePath(), source->connection()), QString());
    compareWithExpected(u"delphi-clientes"_s, sitePath());
}

// Three steps fill one folder: two buttons write the support files, then the page is turned into a
// "Login" page and its writer is called directly. The comparison covers what all of them left.
TEST_F(ExpectedOutput, ClassicSupportFilesAndLoginPageAsKept)
{
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    button(u"BitBtn12"_s).press();
    button(u"BotaoGerarPaginas"_s).press();
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Login"_s}, {u"HTML"_s, u"inicio.asp"_s}});
    openPage();
    // The writer is called directly with the context and not through a button, so the test sets
    // janela itself.
    context->janela = &c();
    generation::asp::GeraArquivosSenha(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"asp-suporte"_s, sitePath());
}

// Writes the edit page and save script as an "ASP" project, then the save script again after the
// type has changed, so the kept set holds the scripts of both types.
TEST_F(ExpectedOutput, ClassicEditPageAndSaveScriptsAsKept)
{
    source->execute(u"alter table CLIENTE add A_NOME varchar(60)"_s);
    source->connection().close();
    QDir(sitePath() + u"/cadastros"_s).removeRecursively();
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"ASP"_s}});
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CONEXAOASP"_s, u"openfin"_s}, {u"FIMDEPAGINA"_s, u"<p>Fim</p>"_s}});
    openPage();
    button(u"BitBtn17"_s).press();
    button(u"BotaoDados"_s).press();
    // A project of another type gets the PHP save script.
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"WAP"_s}});
    openPage();
    button(u"BotaoDados"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The two save scripts differ in name by Clientes and CLIENTE, so the second does not
    // overwrite the first. Latin-1 maps each byte to one character, so decoding cannot fail
    // whatever the file holds.
    for (const QString &page : {u"Clientes_tela.asp"_s, u"Clientes_dados.asp"_s, u"CLIENTE_dados.asp"_s})
        EXPECT_EQ(prepareAspStatements(QString::fromLatin1(fileBytes(siteFile(page))), source->connection()), QString())
            << page.toStdString();
    compareWithExpected(u"asp-tela"_s, sitePath());
}

// An "ASP" project's menu over two systems, an item shown as text ("+") and the hostile text in a
// heading, an item and an address; and the customer page as a vertical menu of two items. The
// copyright year of the home page is kept as AAAA.
TEST_F(ExpectedOutput, ClassicMenuAndVerticalMenuPageAsKept)
{
    const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
    seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (2, 1, 'Compras');\n"
         "UPDATE PROJETO SET TIPO = 'ASP', TIPOMENU = '2', TITULO = 'Loja %1', CODIGOMENU = '<b>v2</b>' "
         "WHERE PROJETO = 1;\n"
         "UPDATE PAGINAS SET TIPO = 'Menu Vertical', LARGURATAB = 781 WHERE INDICE = 1;\n"
         "INSERT INTO MENUVERTICAL (INDICE, PROJETO, PAGINA, ITEM, VERTICAL, ATIVO, DESCRICAO, HTTP) "
         "VALUES (0, 1, 1, 'x', 1, 'S', 'Clientes %1', 'clientes.asp?a=1&b=2');\n"
         "INSERT INTO MENUVERTICAL (INDICE, PROJETO, PAGINA, ITEM, VERTICAL, ATIVO, DESCRICAO, HTTP) "
         "VALUES (0, 1, 1, 'x', 2, 'S', 'Pedidos', 'pedidos.asp');\n"_s.arg(hostile));
    // Each row gives system, horizontal, vertical, caption and address, in the order of the
    // markers %1 to %5 below. Vertical 0 is a heading; its null string becomes '' in the
    // statement, an empty address and not NULL.
    const QStringList linhas[] = {{u"1"_s, u"1"_s, u"0"_s, u"Cadastros %1"_s.arg(hostile), QString()},
                                  {u"1"_s, u"1"_s, u"1"_s, u"Clientes"_s, u"clientes.asp?a=1&b=\"2\""_s},
                                  {u"1"_s, u"1"_s, u"2"_s, u"+Listas & mais"_s, u"x.asp"_s},
                                  {u"2"_s, u"2"_s, u"0"_s, u"Compras"_s, QString()},
                                  {u"2"_s, u"2"_s, u"1"_s, hostile, u"pedidos.asp"_s}};
    QString menu;
    for (const QStringList &linha : linhas)
        menu += u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP) "
                "VALUES (0, 1, %1, 'x', %2, %3, 'S', '%4', '%5');\n"_s.arg(linha.at(0), linha.at(1), linha.at(2),
                                                                           linha.at(3), linha.at(4));
    seed(menu);
    generation::commands::installProjectBuild(*asp);
    generation::commands::installMenuVertical(*asp).MenuVerticalEnter();
    openPage();
    button(u"GerarPaginaMenu"_s).press();
    button(u"BitBtn10"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The year changes with the calendar and the kept copy does not, so it is masked in the
    // written file itself, where both the comparison and a rewriting run see it. If the text is
    // not found nothing is replaced, and the comparison shows the line.
    QByteArray inicio = fileBytes(siteFile(u"inicio.html"_s));
    inicio.replace("Copyright: " + QByteArray::number(QDate::currentDate().year()), "Copyright: AAAA");
    QFile kept(siteFile(u"inicio.html"_s));
    // Opening for writing empties the file, which is why its bytes were read beforehand.
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(inicio);
    kept.close();
    compareWithExpected(u"asp-menu"_s, sitePath());
}

// The customer page as the older record form, with its items edited in place.
TEST_F(ExpectedOutput, OlderRecordPageAsKept)
{
    // The item table is keyed by SEQUENCIA here, unlike the ID key the list test gives it.
    source->execute(u"create table ITEM (SEQUENCIA integer not null primary key, CLIENTE integer, "
                    "DESCRICAO varchar(60), QUANTIDADE numeric(15, 2))"_s);
    source->connection().close();
    seed(u"UPDATE PAGINAS SET TIPO = 'Ficha (Banco de Dado', LINHASUPERIOR = 'S' WHERE INDICE = 1;\n"
         "UPDATE TABELAS SET MDTI = 'S' WHERE INDICE = 1;\n"_s);
    openPage();
    context->janela = &c();
    generation::commands::installPaginasAntigas(*asp).HTMLAntiga();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"asp-antiga"_s, sitePath());
}

// The classic list page of the customer table, grouped by city, searched by name, its balance
// totalled, with the child lists of the selected customer; then the page as a printable report.
TEST_F(ExpectedOutput, ClassicListAndReportPagesAsKept)
{
    QDir(sitePath() + u"/cadastros"_s).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    source->execute(u"create table ITEM (ID integer not null primary key, CLIENTE integer, DESCRICAO varchar(40), "
                    "QUANTIDADE integer)"_s);
    source->execute(u"create table ENDERECO (ID integer not null primary key, CLIENTE integer, CIDADE integer)"_s);
    source->connection().close();
    seed(u"UPDATE CAMPOS SET PESQUISA = 'S' WHERE TABELA = 1 AND CAMPO = 'NOME';\n"
         "UPDATE CAMPOS SET TOTALIZA = 'S', FUNCAO = 'SOMA', QUANTDECIMAL = 2 WHERE TABELA = 1 AND CAMPO = 'SALDO';\n"
         "UPDATE CAMPOS SET NIVELGRUPO = 1 WHERE TABELA = 1 AND CAMPO = 'CIDADE';\n"
         "UPDATE CAMPOS SET TOTALIZA = 'S', FUNCAO = 'MÉDIA' WHERE TABELA = 3 AND CAMPO = 'CIDADE';\n"
         "UPDATE TABELAS SET MDTI = 'S', MENUACESSO = 'C', VINCULOEMPRESA = 'N' WHERE INDICE = 1;\n"_s);
    // The same statement is stored in the page's row and typed into the memo below, so both places
    // the writers could take it from agree.
    const QString pageSql = u"SELECT * FROM CLIENTE\r\nWHERE CLIENTE.ATIVO = 'S'\r\nORDER BY CLIENTE.NOME"_s;
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"PAGINACAO"_s, 20}, {u"FIMDEPAGINA"_s, pageSql}});
    openPage();
    context->janela = &c();
    c().memo(u"DBMemo1"_s).setText(pageSql);
    generation::asp::GeraArquivosRelatorio(*context);
    // The list page is already written at this point; changing the type and opening the page again
    // lets the report be added beside it in the same folder.
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, u"Relatório"_s}});
    openPage();
    generation::asp::GeraArquivoReport(*context);
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    compareWithExpected(u"asp-lista"_s, sitePath());
}

// A "WAP" project with a logo, two menu headings and three links, the hostile text in its title, a
// heading, a link's address, the page's title and a caption; the list page totals one field by sum
// and another by a function that is not a sum; the login checks NOME against CAMPOHASH.
class ExpectedWapOutput : public CommandsTest
{
protected:
    // Declares its own short list of fields instead of the shared customer fields, so that each
    // column on the WAP list page is there for a reason: a key, a sum, a total that is no sum, and
    // a column that is not marked.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TITULO"_s, u"Nome "_s + Hostile}});
        addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TITULO"_s, u"Código"_s}});
        addField(1, u"SALDO"_s, u"DINHEIRO"_s,
                 {{u"QUANTDECIMAL"_s, 2}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"SOMA"_s}});
        addField(1, u"CIDADE"_s, u"INTEIRO"_s,
                 {{u"QUANTDECIMAL"_s, 0}, {u"TOTALIZA"_s, u"S"_s}, {u"FUNCAO"_s, u"MEDIA"_s}});
        addField(1, u"CAMPOHASH"_s, u"TEXTO"_s, {{u"MARCADO"_s, u"N"_s}});
        const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
        // The password holds a semicolon and a closing brace, which separate entries and end a
        // quoted value in an ODBC connection string.
        update(u"PROJETO"_s, u"PROJETO"_s, 1,
               {{u"TIPO"_s, u"WAP"_s}, {u"TITULO"_s, u"Loja "_s + Hostile}, {u"IMAGEM"_s, u"logo.wbmp"_s},
                {u"BANCO"_s, u"C:\\Dados\\LOJA.FDB"_s}, {u"USUARIO"_s, u"SYSDBA"_s}, {u"SENHA"_s, u"se;gr}edo"_s}});
        // In WML an ampersand starts an entity and a dollar sign a variable, so this address needs
        // both escaped.
        update(u"PAGINAS"_s, u"INDICE"_s, 1,
               {{u"LINGUAGEM"_s, u"WAP"_s}, {u"TITULO"_s, u"Clientes "_s + Hostile}, {u"HTML"_s, u"menu.wml?a=1&b=$x"_s}});
        QString menu;
        // Each row gives vertical, address and caption. The address is a piece of SQL with its own
        // quotes, so that a heading can pass a bare NULL.
        const QStringList linhas[] = {{u"0"_s, u"NULL"_s, u"Cadastros & <Listas>"_s},
                                      {u"1"_s, u"'clientes.asp?a=1&b=2'"_s, u"Clientes $ \"VIP\""_s},
                                      {u"1"_s, u"'login.wml'"_s, u"Entrar"_s},
                                      {u"0"_s, u"NULL"_s, u"Relatórios"_s},
                                      {u"1"_s, u"'saldos.asp'"_s, hostile}};
        // Markers are filled by number and not by place: %3, the caption, stands before %2, the
        // address, in the statement.
        for (const QStringList &linha : linhas)
            menu += u"INSERT INTO MENU (INDICE, PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP, "
                    "SUBMENU) VALUES (0, 1, 1, 'x', 0, %1, 'S', '%3', %2, 'N');\n"_s.arg(linha.at(0), linha.at(1), linha.at(2));
        seed(menu);
        source->execute(u"alter table CLIENTE add SALDO numeric(15, 2)"_s);
        source->connection().close();
        ASSERT_TRUE(QDir().mkpath(programPath() + u"/figuras/wap"_s));
        QFile logo(programPath() + u"/figuras/wap/logo.wbmp"_s);
        ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
        logo.write("WBMP");
        logo.close();
        generation::commands::installProjectBuild(*asp);
        openPage();
        repository::filters::refilter(dados->Menu, 2, repository::filters::menuOfSystem(1, 1));
    }
};

TEST_F(ExpectedWapOutput, MenuListAndLoginCommandsWriteTheWapPagesAsKept)
{
    QDir(sitePath() + u"/cadastros"_s).removeRecursively();
    shell::runUserAction(ui, [this] { button(u"GerarPaginaMenu"_s).press(); });
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"PHP"_s}});
    // Other page types of a "WAP" page write nothing.
    for (const QString &tipo : {u"Relatório"_s, u"Login"_s, u"Banco de Dados"_s}) {
        // The files of each round stay in the folder, so the comparison after the loop covers the
        // three types together and would show a file from a type that should write none.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, tipo}});
        openPage();
        shell::runUserAction(ui, [this] { button(u"BitBtn16"_s).press(); });
    }
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    const QString wap = sitePath() + u"/wap/"_s;
    for (const QString &deck : {u"index.wml"_s, u"login.wml"_s})
        EXPECT_EQ(wmlProblems(wap + deck), QString()) << deck.toStdString();
    for (const QString &page : {u"Clientes.asp"_s, u"login.asp"_s}) {
        const QString text = QString::fromLatin1(fileBytes(wap + page));
        EXPECT_EQ(prepareAspStatements(text, source->connection()), QString()) << page.toStdString();
        QFile printed(wap + page + u".wml"_s);
        ASSERT_TRUE(printed.open(QIODevice::WriteOnly));
        // The page is a script, not a deck, so what lies outside its script blocks is put into a
        // file of its own for the WML check, which takes a path. It is closed before the check so
        // that all of it is on disk.
        printed.write(markupOutsideBlocks(text).toLatin1());
        printed.close();
        EXPECT_EQ(wmlProblems(printed.fileName()), QString()) << page.toStdString();
        // Must go before the comparison, which would list it as an extra file. The check above is
        // an EXPECT, so a failure there does not skip this.
        printed.remove();
    }
    compareWithExpected(u"wap-loja"_s, sitePath());
}

// The customer page in language "ASP .NET" of a "PHP" project: the list command writes the one-file
// page, whatever the page's type, and copies the background picture.
TEST_F(ExpectedOutput, ListCommandWritesTheAspNetPageAsKept)
{
    QDir(sitePath() + u"/cadastros"_s).removeRecursively();
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"SENHA"_s, u"se;gr}edo"_s}});
    c().edit(u"w_Path"_s).setText(u"C:\\Dados\\LOJA.FDB"_s);
    for (const QString &tipo : {u"Relatório"_s, u"Login"_s, u"Banco de Dados"_s}) {
        SCOPED_TRACE(tipo.toStdString());
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LINGUAGEM"_s, u"ASP .NET"_s}, {u"TIPO"_s, tipo}, {u"LARGURATAB"_s, 640}});
        openPage();
        shell::runUserAction(ui, [this] { button(u"BitBtn16"_s).press(); });
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        const QString page = QString::fromLatin1(fileBytes(siteFile(u"Clientes.aspx"_s)));
        EXPECT_EQ(aspxcheck::problems(page), QString());
        EXPECT_EQ(prepareStatements(aspxcheck::sqlStatements(page), source->connection()), QString());
        // All three types are held against the same set, which is how the test shows that the type
        // makes no difference. In a rewriting run each round replaces the set and the last one
        // stays.
        compareWithExpected(u"aspnet-clientes"_s, sitePath());
    }
}

// Covers equal texts, a lost carriage return, a lost byte order mark, an empty last line on either
// side and a text that ends early.
TEST(ExpectedOutputComparison, NamesTheFirstLineThatDiffers)
{
    EXPECT_EQ(firstDifference("a\r\nb\r\n", "a\r\nb\r\n"), QString());
    EXPECT_EQ(firstDifference("a\r\nb\r\nc", "a\r\nb\nc"), u"line 2\n  expected: b\\r\n  written:  b"_s);
    EXPECT_EQ(firstDifference("\xEF\xBB\xBF<?php\r\n", "<?php\r\n"),
              u"line 1\n  expected: [BOM]<?php\\r\n  written:  <?php\\r"_s);
    // The line feed at the end gives the expected text an empty second line, so the message shows
    // an empty line and not the end of the file, as it does two cases below.
    EXPECT_EQ(firstDifference("a\r\n", "a\r\nb"), u"line 2\n  expected: \n  written:  b"_s);
    EXPECT_EQ(firstDifference("a\r\nb", "a\r\n"), u"line 2\n  expected: b\n  written:  "_s);
    EXPECT_EQ(firstDifference("a\nb", "a\nb\nc"), u"line 3\n  expected: (end of file)\n  written:  c"_s);
    EXPECT_EQ(firstDifference("a", "a\r\n"), u"line 1\n  expected: a\n  written:  a\\r"_s);
}

// "Tudo" on the printable page types writes their files as kept; the label's barcode host is not set,
// which its writer says.
TEST_F(ExpectedOutput, TudoWritesThePrintablePagesAsKept)
{
    // Each case names the page type, its kept set and a part of each message that must appear, in
    // order; an empty list means that none may.
    const struct
    {
        QString tipo, set;
        QStringList mensagens;
    } casos[] = {
        {u"Etiqueta"_s, u"php-etiqueta"_s, {u"[main] codigobarras"_s}},
        {u"Ficha (BD)"_s, u"php-ficha-bd"_s, {}},
        {u"Ficha Forms"_s, u"php-ficha-forms"_s, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tipo.toStdString());
        // Empties the site so that each set holds the files of its own type alone; the cadastros
        // folder is then made again for the command.
        ASSERT_TRUE(QDir(sitePath()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(sitePath() + u"/cadastros"_s));
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TIPO"_s, caso.tipo}});
        openPage();
        // Messages pile up over the rounds, so only those added after this count belong to the
        // current type.
        const qsizetype before = messages().size();
        button(u"BotaoTudo"_s).press();
        const auto shown = messages().mid(before);
        // Fatal on purpose: the loop below indexes the expected list by the messages shown. The
        // conditional guards first() for the case where a message was expected and none came.
        ASSERT_EQ(shown.size(), caso.mensagens.size()) << (shown.isEmpty() ? std::string() : shown.first().text.toStdString());
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown.at(i).text.contains(caso.mensagens.at(i))) << shown.at(i).text.toStdString();
        compareWithExpected(caso.set, sitePath());
    }
}

// The customer page as a report: a text, a date-interval and a multiple-selection filter, a group
// whose text would break out of a PHP string, and the hostile captions; also as a chart.
class ExpectedReportOutput : public ExpectedOutput
{
protected:
    void asReport(const QString &tipo)
    {
        const QString hostile = QString(Hostile).replace(u'\'', u"''"_s);
        // Gives three fields a filter code: T, D and M. After SQL and C++ quoting, GRAPH_VALOR is
        // stored as d'O $x"?><script>, whose quotes and ?> could end a PHP string or block if
        // written as they are.
        seed(u"UPDATE PAGINAS SET TIPO = '%1', TIPOGRAFICO = 'Pizza', LINGUAGEM = 'PHP' WHERE INDICE = 1;\n"
             "UPDATE TABELAS SET GRAPH_LABEL = 'NOME', GRAPH_VALOR = 'd''O $x\"?><script>' WHERE INDICE = 1;\n"
             "UPDATE CAMPOS SET PESQUISA = 'T' WHERE TABELA = 1 AND CAMPO = 'NOME';\n"
             "UPDATE CAMPOS SET PESQUISA = 'D' WHERE TABELA = 1 AND CAMPO = 'NASCIMENTO';\n"
             "UPDATE CAMPOS SET PESQUISA = 'M', GRUPO = '1 %2 ?>' WHERE TABELA = 1 AND CAMPO = 'CIDADE';\n"_s.arg(tipo, hostile));
        openPage();
    }
};

TEST_F(ExpectedReportOutput, TudoWritesTheReportPageSetAsKept)
{
    asReport(u"Relatório"_s);
    button(u"BotaoTudo"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The files are listed relative to the site folder, and each must pass the PHP syntax check on
    // its own; matching the kept copy would not show that.
    for (const QString &file : phpFilesBelow(sitePath()))
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString()) << file.toStdString();
    compareWithExpected(u"php-relatorio"_s, sitePath());
}

// The customer page as a master-detail report: each detail linked to the customer's ID, the item list
// with an ORDER BY of its own.
TEST_F(ExpectedReportOutput, TudoWritesTheMasterDetailReportAsKept)
{
    asReport(u"Relatório MD"_s);
    // The item statement ends in ORDER BY, so a condition for the link cannot simply be appended
    // to it. The address statement joins two tables under aliases and returns a column that
    // ENDERECO does not have.
    seed(u"UPDATE TABELAS SET CAMPOLIGACAO = 'ID', STRINGSQL = 'SELECT * FROM ITEM ORDER BY ID' WHERE NOME = 'ITEM';\n"
         "UPDATE TABELAS SET CAMPOLIGACAO = 'ID', STRINGSQL = 'SELECT E.*, C.NOME AS CIDADE_NOME FROM ENDERECO E "
         "LEFT JOIN CIDADE C ON C.ID = E.CIDADE' WHERE NOME = 'ENDERECO';\n"
         "UPDATE CAMPOS SET PESQUISA = 'U' WHERE TABELA = 2 AND CAMPO = 'QUANTIDADE';\n"_s);
    // asReport has already opened the page, but these rows were changed after that.
    openPage();
    button(u"BotaoTudo"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    for (const QString &file : phpFilesBelow(sitePath()))
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString()) << file.toStdString();
    compareWithExpected(u"php-relatorio-md"_s, sitePath());
}

// Both commands write clientes.php, so the chart is linted and compared first, before the edit
// command puts the report in its place.
TEST_F(ExpectedReportOutput, TheChartPageIsWrittenByTheListCommandAndReplacedByTheEditCommandsReport)
{
    asReport(u"Grafico"_s);
    button(u"BitBtn16"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    for (const QString &file : phpFilesBelow(sitePath()))
        EXPECT_EQ(phpLintErrors(siteFile(file)), QString()) << file.toStdString();
    compareWithExpected(u"php-grafico"_s, sitePath());
    button(u"BitBtn17"_s).press();
    const QString replaced = phpText(siteFile(u"cadastros/cliente/clientes.php"_s));
    // One text found only in the chart's version must be gone and one from the report must be
    // there, so an unchanged or empty file fails.
    EXPECT_FALSE(replaced.contains(u"echo grafico("_s));
    EXPECT_TRUE(replaced.contains(u"$tabela3 = $consulta->fetchAll();"_s));
}

TEST_F(ExpectedReportOutput, APageWithoutFilterCodesGetsNoFilterForm)
{
    // Sets the type directly instead of through asReport, which would also give the fields their
    // filter codes.
    seed(u"UPDATE PAGINAS SET TIPO = 'Relatório', LINGUAGEM = 'PHP' WHERE INDICE = 1;\n"_s);
    openPage();
    button(u"BotaoTudo"_s).press();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    // The exact list is compared, so an extra PHP file, such as one for a filter form, fails the
    // test.
    EXPECT_EQ(phpFilesBelow(siteFile(u"cadastros"_s)), QStringList {u"cliente/clientes.php"_s});
}
