/*
 * Presses the edit-page and data buttons of a seeded project and checks the ASP and PHP pages they
 * write: as text, by compiling or serving them, and by replaying their SQL on Firebird. A test
 * seeds the field rows, opens the page so the datasets hold them, presses the button and reads the
 * files from the site folder. AspTela does this without the shim; AspTelaSite adds the support
 * files and skips when the shim is unavailable, and AspTelaForeign points the same page at another
 * table. The shim records statements, and runRecordedStatements is what carries them to the
 * database.
 */
#include "asp_files.h"
#include "commands_fixture.h"
#include "php_site.h"

#include "generation/asp/ArquivosSuporte.h"
#include "generation/asp/AspText.h"
#include "generation/asp/TelaASP.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"
#include "shell/UserAction.h"

#include "support/AspShim.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace asp = generation::asp;

// A project of type "ASP" over the customer table, whose application database also has the audit
// columns (VERSAO and IP too, as older tables have them), A_NOME and CODIGO; the site holds the
// support files and the framework stub of tests/fixtures/asp-site.
class AspTela : public CommandsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        // SavePage expects different audit columns for an insert, for an update and for a page
        // that edits a versao2 field, so the unnumbered ones and those ending in 1 and 2 all have
        // to exist.
        source->execute(u"alter table CLIENTE add A_NOME varchar(60), add CODIGO varchar(20), add USER1 integer, "
                        "add DATAUSER1 timestamp, add VERSAO varchar(20), add IP varchar(45), add VERSAO1 varchar(20), "
                        "add IP1 varchar(45), add USER2 integer, add DATAUSER2 timestamp, add VERSAO2 varchar(20), "
                        "add IP2 varchar(45)"_s);
        // The update cases address this record by its key 5 and read it back at the end of their
        // tests.
        source->execute(u"insert into CLIENTE (ID, NOME) values (5, 'Ana')"_s);
        source->connection().close();
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, u"ASP"_s}, {u"BANCO"_s, u"/dados/loja.fdb"_s}});
        // The angle brackets and the apostrophe feed the escaping check on the page title in
        // EditPageRenders.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, u"Clientes <d'Ouro>"_s}});
        context->janela = &c();
        ASSERT_TRUE(QDir().mkpath(siteFile(u"css"_s)));
    }

    // The key ID, then the fields given, each as (CAMPO, LINHA, GRUPO, further columns).
    struct Campo
    {
        QString campo;
        int linha;
        QString grupo;
        // A TIPO pair in this list sets the field's type and is not stored as a further column.
        QList<Coluna> colunas;
    };
    void useFields(const QList<Campo> &campos, const QString &tipoDaChave = u"number"_s)
    {
        seed(u"DELETE FROM CAMPOS;\n"_s);
        addField(1, u"ID"_s, tipoDaChave,
                 {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}, {u"LINHA"_s, 0}, {u"TITULO"_s, u"Código"_s}});
        for (const Campo &campo : campos) {
            QList<Coluna> colunas = {{u"LINHA"_s, campo.linha}, {u"TAMANHO"_s, 20}};
            // Without a group the column is not given at all, which is how the cases without
            // panels are made.
            if (!campo.grupo.isEmpty())
                colunas.append({u"GRUPO"_s, campo.grupo});
            QString tipo = u"text"_s;
            // For example {TIPO, date} makes addField receive the type date, while {TIPOCAMPO, M}
            // is passed on as a column.
            for (const Coluna &coluna : campo.colunas) {
                if (coluna.first == u"TIPO"_s)
                    tipo = coluna.second.toString();
                else
                    colunas.append(coluna);
            }
            addField(1, campo.campo, tipo, colunas);
        }
        openPage();
    }

    // The edit-page command as the user gives it; what it showed, joined.
    QString pressEditPage()
    {
        // Messages pile up over a test, so the count before the press separates this press's
        // messages from older ones. An empty result means the command showed nothing.
        const qsizetype before = messages().size();
        shell::runUserAction(ui, [this] { button(u"BitBtn17"_s).press(); });
        QStringList shown;
        for (const auto &m : messages().mid(before))
            shown << m.text;
        return shown.join(u'\n');
    }

    // The site as a server holds it: the support files, the texts the user copies from the memos and
    // the framework stub.
    void prepareSite()
    {
        // The command and the memos below work on the window's current page, so it is opened
        // first.
        openPage();
        asp::BitBtn12Click(*context);
        writeFile(siteFile(u"adovbs.inc"_s), c().memo(u"MemoAdovbs"_s).text());
        writeFile(siteFile(u"TemplateObj.asp"_s), c().memo(u"MemoTemplate"_s).text());
        // Copied last, so a stub with the same relative path replaces a file written above.
        copySiteFramework(sitePath());
    }
};

// Checks widths on a grid of 12 columns: each field gets 12 divided by the number of rows on its
// line, rounded down. Three rows give col-md-4, two give col-md-6, one gives col-md-12, and seven
// give col-md-1 because 12 / 7 is 1. A row that is not edited still counts in the divisor but gets
// no column, so the first case expects two classes of col-md-4, not col-md-6.
TEST_F(AspTela, EditPageLayout)
{
    const QString md4 = u"col-md-4"_s, md1 = u"col-md-1"_s, md6 = u"col-md-6"_s, md12 = u"col-md-12"_s;
    const struct
    {
        QString nome;
        QList<Campo> campos;
        QStringList colunas; // the column class of every field, in order
        QStringList paineis; // the heading of every panel opened
    } casos[] = {
        {u"three on a line, two edited"_s,
         {{u"NOME"_s, 1, {}, {}}, {u"CPF"_s, 1, {}, {}}, {u"EMAIL"_s, 1, {}, {{u"MARCADO1"_s, u"N"_s}}}},
         {md4, md4},
         {}},
        {u"seven on a line"_s,
         {{u"A1"_s, 1, {}, {}}, {u"A2"_s, 1, {}, {}}, {u"A3"_s, 1, {}, {}}, {u"A4"_s, 1, {}, {}}, {u"A5"_s, 1, {}, {}},
          {u"A6"_s, 1, {}, {}}, {u"A7"_s, 1, {}, {}}},
         {md1, md1, md1, md1, md1, md1, md1},
         {}},
        {u"first group from line 1"_s,
         {{u"NOME"_s, 1, u"Dados"_s, {}}, {u"CPF"_s, 2, u"Dados"_s, {}}, {u"EMAIL"_s, 2, u"Dados"_s, {}},
          {u"FOTO"_s, 3, u"Dados"_s, {}}},
         {md12, md6, md6, md12},
         {u"Dados"_s, u"Dados"_s}},
        {u"first group from line 3, a later group"_s,
         {{u"NOME"_s, 3, u"1 Dados"_s, {}}, {u"CPF"_s, 4, u"1 Dados"_s, {}}, {u"EMAIL"_s, 5, u"2 Contato & <b>"_s, {}},
          {u"FOTO"_s, 6, u"2 Contato & <b>"_s, {}}},
         {md12, md12, md12, md12},
         {u"2 Contato &amp; &lt;b&gt;"_s}},
    };
    static const QRegularExpression coluna(u"<div class=\"(col-md-\\d+)\">"_s);
    // The dot does not match a line break, so a heading is found when it and its closing div stand
    // on one line.
    static const QRegularExpression painel(u"<div class=\"panel-heading\">(.*)</div>"_s);
    for (const auto &caso : casos) {
        useFields(caso.campos);
        // Generating must show no message; otherwise the file read next could be the one left by
        // the case before.
        ASSERT_EQ(pressEditPage(), QString()) << caso.nome.toStdString();
        const QString pagina = ansiText(siteFile(u"Clientes_tela.asp"_s));
        QStringList colunas, paineis;
        for (auto it = coluna.globalMatch(pagina); it.hasNext();)
            colunas << it.next().captured(1);
        for (auto it = painel.globalMatch(pagina); it.hasNext();)
            paineis << it.next().captured(1);
        EXPECT_EQ(colunas, caso.colunas) << caso.nome.toStdString();
        EXPECT_EQ(paineis, caso.paineis) << caso.nome.toStdString();
        // A panel or row left open, or closed twice, shows as unequal counts even when the classes
        // and headings match.
        EXPECT_EQ(pagina.count(u"<div"_s), pagina.count(u"</div>"_s)) << caso.nome.toStdString();
    }
    // The file name keeps the letter case of NOMEARQUIVO; the save script comes with it.
    EXPECT_TRUE(QFileInfo::exists(siteFile(u"Clientes_dados.asp"_s)));
    // This holds on a file system that tells upper from lower case, as the suite's Linux tools
    // expect.
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"clientes_tela.asp"_s)));
    // The memo keeps the page generated last, here that of the final case, without the line break
    // that ends the file.
    EXPECT_EQ(c().memo(u"Memoasp"_s).text() + u"\r\n"_s, ansiText(siteFile(u"Clientes_tela.asp"_s)));
}

// Each field row stands for one way of choosing a control: TIPOCAMPO R, C and M give TEXTO, LISTA
// and MEMO, CHECKBOX S gives CHECAR, and the types date, timestamp-time and onoff give DATA, HORA
// and ONOFF. The PESQUISA field has no CampoPuro call; it pulls in two library files named after
// the table and the column. A field without TITULO is labelled with its column name.
TEST_F(AspTela, FieldControls)
{
    useFields({{u"NOME"_s, 1, {}, {{u"TIPOCAMPO"_s, u"R"_s}, {u"OBRIGATORIO"_s, u"S"_s}, {u"TITULO"_s, u"Nome \"x\""_s}}},
               {u"CIDADE"_s, 2, {}, {{u"TIPOCAMPO"_s, u"C"_s}, {u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"CAMPOCHAVE"_s, u"ID"_s},
                                     {u"MOSTRARCAMPO"_s, u"NOME"_s}}},
               {u"OBS"_s, 3, {}, {{u"TIPOCAMPO"_s, u"M"_s}}},
               {u"ATIVO"_s, 4, {}, {{u"CHECKBOX"_s, u"S"_s}, {u"VALORCHECADO"_s, u"S"_s}}},
               {u"NASCIMENTO"_s, 5, {}, {{u"TIPO"_s, u"date"_s}}},
               {u"CADASTRO"_s, 6, {}, {{u"TIPO"_s, u"timestamp-time"_s}}},
               {u"FOTO"_s, 7, {}, {{u"TIPO"_s, u"onoff"_s}, {u"VALORCHECADO"_s, u"1"_s}}},
               {u"CODIGOPAC"_s, 8, {}, {{u"PESQUISA"_s, u"S"_s}, {u"ALINHAMENTO"_s, u"E"_s}}}});
    ASSERT_EQ(pressEditPage(), QString());
    const QString pagina = ansiText(siteFile(u"Clientes_tela.asp"_s));
    // A quote in a title is doubled, as VBScript string literals need: Nome "x" is written as
    // "Nome ""x""". The two check controls expect size 1 although their rows carry TAMANHO 20, and
    // their checked value takes the place where the list has its source table.
    for (const QString &chamada :
         {u"<%=CampoPuro(\"TEXTO\", Tabela, \"NOME\",\"Nome \"\"x\"\"\", 20, \"S\", Null, Null, Null, Null, Null)%>"_s,
          u"<%=CampoPuro(\"LISTA\", Tabela, \"CIDADE\", \"CIDADE\", 20, \"\", \"CIDADE\", \"ID\", \"NOME\", Null, Null)%>"_s,
          u"<%=CampoPuro(\"MEMO\", Tabela, \"OBS\", \"OBS\", 20, \"\", Null, Null, Null, Null, Null)%>"_s,
          u"<%=CampoPuro(\"CHECAR\", Tabela, \"ATIVO\", \"ATIVO\", 1, \"\", \"S\", Null, Null, Null, Null)%>"_s,
          u"<%=CampoPuro(\"DATA\", Tabela, \"NASCIMENTO\", \"NASCIMENTO\", 20, \"\", Null, Null, Null, Null, Null)%>"_s,
          u"<%=CampoPuro(\"HORA\", Tabela, \"CADASTRO\", \"CADASTRO\", 20, \"\", Null, Null, Null, Null, Null)%>"_s,
          u"<%=CampoPuro(\"ONOFF\", Tabela, \"FOTO\", \"FOTO\", 1, \"\", \"1\", Null, Null, Null, Null)%>"_s,
          u"<td class=\"npe\" valign=\"top\">CODIGOPAC<BR><!-- #INCLUDE virtual=\"lib/CLIENTE_CODIGOPAC.asp\" -->"_s,
          u"<!-- #INCLUDE virtual=\"lib/CLIENTE_PCODIGOPAC.asp\" --></td>"_s, u"function buscapac(site)"_s,
          u"<!-- #INCLUDE virtual=\"atendimento/ajax.js\" -->"_s})
        EXPECT_TRUE(pagina.contains(chamada)) << chamada.toStdString();

    // The lookup's script passes node's check.
    static const QRegularExpression script(u"<script type=\"text/javascript\">(.*?)</script>"_s,
                                           QRegularExpression::DotMatchesEverythingOption);
    const QString js = dir.file(u"busca.js"_s);
    // The pattern is not greedy, so the file holds the body of the first script block with that
    // exact opening tag, without the tags node could not parse.
    writeFile(js, script.match(pagina).captured(1));
    EXPECT_EQ(checked(u"node"_s, {u"--check"_s, js}), QString());

    // The text checks above need no Wine and have run by now; compiling the page is the part that
    // does.
    if (!aspshim::available())
        return;
    ASSERT_NO_FATAL_FAILURE(prepareSite());
    // The page includes both lookup files, so they must exist under the site's lib folder before
    // it can be compiled. The second may be empty, as its content plays no part in the
    // compilation.
    writeFile(siteFile(u"lib/CLIENTE_CODIGOPAC.asp"_s), u"<input type=\"text\" name=\"CODIGOPAC\" id=\"CODIGOPAC\">"_s);
    writeFile(siteFile(u"lib/CLIENTE_PCODIGOPAC.asp"_s), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes_tela.asp"_s), QString());
}

// Each case starts from a design that works, with NOME and CPF on one line, breaks one thing in
// the repository and expects a message and no file. The key cases differ in kind: no column
// marked, two columns marked (ID and CPF), and one column marked that is not the table's primary
// key.
TEST_F(AspTela, DesignsThatGiveNoPage)
{
    const struct
    {
        QString nome;
        QString ajuste;   // run on the repository after the usual fields
        QString mensagem; // contained in what the command shows
    } casos[] = {
        {u"no key field"_s, u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'N';\n"_s,
         u"Favor informar o Campo que corresponde a chave primaria"_s},
        {u"a key of two columns"_s, u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE CAMPO = 'CPF';\n"_s,
         u"tem mais de uma coluna"_s},
        {u"a key that is not the table's"_s,
         u"UPDATE CAMPOS SET CHAVEPRIMARIA = 'N' WHERE CAMPO = 'ID';\n"
         "UPDATE CAMPOS SET CHAVEPRIMARIA = 'S' WHERE CAMPO = 'CPF';\n"_s,
         u"a coluna CPF não é a chave primária da tabela CLIENTE"_s},
        {u"a field without a line"_s, u"UPDATE CAMPOS SET LINHA = NULL WHERE CAMPO = 'CPF';\n"_s,
         u"O campo CPF não tem Linha."_s},
        {u"a connection that is no routine name"_s, u"UPDATE PAGINAS SET CONEXAOASP = 'openrs x, y:Execute';\n"_s,
         u"openrs x, y:Execute não serve"_s},
        {u"a field that is no name"_s, u"UPDATE CAMPOS SET CAMPO = 'CPF = 1' WHERE CAMPO = 'CPF';\n"_s,
         u"CPF = 1 não serve"_s},
    };
    for (const auto &caso : casos) {
        useFields({{u"NOME"_s, 1, {}, {}}, {u"CPF"_s, 1, {}, {}}});
        // The change goes to the repository after useFields has opened the page, so the page is
        // opened again for the datasets to pick it up.
        seed(caso.ajuste);
        openPage();
        // Both files are cleared first, so finding either one afterwards can be put down to this
        // press.
        QFile::remove(siteFile(u"Clientes_tela.asp"_s));
        QFile::remove(siteFile(u"Clientes_dados.asp"_s));
        EXPECT_TRUE(pressEditPage().contains(caso.mensagem)) << caso.nome.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes_tela.asp"_s))) << caso.nome.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes_dados.asp"_s))) << caso.nome.toStdString();
        // A refused command must leave its button ready for another press.
        EXPECT_TRUE(button(u"BitBtn17"_s).isEnabled());
        // useFields rewrites CAMPOS but leaves PAGINAS alone, so the broken connection name is
        // cleared here; otherwise the next case would still carry it and could fail for the wrong
        // reason.
        seed(u"UPDATE PAGINAS SET CONEXAOASP = NULL;\n"_s);
    }
}

TEST_F(AspTela, NumCamposLinhaCountsEveryRowOfTheLine)
{
    useFields({{u"NOME"_s, 1, {}, {}}, {u"CPF"_s, 1, {}, {{u"MARCADO1"_s, u"N"_s}}}, {u"EMAIL"_s, 2, {}, {}}});
    dados->Campos.first();
    EXPECT_EQ(asp::NumCamposLinha(*context, 1), 2);
    EXPECT_EQ(asp::NumCamposLinha(*context, 2), 1);
    EXPECT_EQ(asp::NumCamposLinha(*context, 9), 0);
}

// The pages run under the shim.
class AspTelaSite : public AspTela
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspTela::SetUp());
        // The skip ends this SetUp alone; a derived SetUp goes on after calling it and has to ask
        // IsSkipped itself.
        if (!aspshim::available())
            GTEST_SKIP() << "no Wine prefix (run under scripts/lib/with-test-services)";
        ASSERT_NO_FATAL_FAILURE(prepareSite());
    }

    // Gives one shim line for each pair, so ID with 5 under ShimQuery becomes ShimQuery "ID", "5".
    // There is no line break after the last line, so callers that add more lines begin theirs with
    // one. The single arg call keeps a percent sign in a value from being read as a place marker.
    static QString setup(const QList<std::pair<QString, QString>> &valores, const QString &kind = u"ShimForm"_s)
    {
        QStringList linhas;
        for (const auto &[nome, valor] : valores)
            linhas << u"%1 %2, %3"_s.arg(kind, asp::vb(nome), asp::vb(valor));
        return linhas.join(u"\r\n"_s);
    }
};

// Asks for the page in three ways: with a key, which loads the record; without one, which gives an
// empty form with OPCAO 0 and no hidden ID; and with a key that is not a number, which is refused
// before a statement runs.
TEST_F(AspTelaSite, EditPageRenders)
{
    useFields({{u"NOME"_s, 1, u"Dados"_s, {}}, {u"CPF"_s, 2, u"Dados"_s, {}}, {u"EMAIL"_s, 3, u"Contato"_s, {}}});
    ASSERT_EQ(pressEditPage(), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes_tela.asp"_s), QString());
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes_dados.asp"_s), QString());
    // The name holds angle brackets so that the response shows whether values read from the
    // database are escaped on their way into the form.
    const QString registro = u"ShimAnswer Array(\"ID\", \"NOME\", \"CPF\", \"EMAIL\"), Array(Array(5, \"<Ana>\", \"1\", \"a@b\"))"_s;
    // EMAIL, the one field of group Contato, is expected ahead of the two Dados fields although
    // its line is the last.
    const QString consulta = u"SQL:SELECT ID, EMAIL, NOME, CPF FROM CLIENTE WHERE ID = ?"_s;
    const struct
    {
        // Shim lines run before the page: the query values and, where a record is wanted, the row
        // the shim answers with.
        QString pedido;
        QStringList log;
        QStringList contem;
        QStringList naoContem;
    } casos[] = {
        {setup({{u"ID"_s, u"5"_s}}, u"ShimQuery"_s) + u"\r\n"_s + registro,
         {consulta, u"BIND:5"_s},
         {u"<input type=\"hidden\" name=\"ID\" maxlength=\"6\" size=\"6\" value=\"5\">"_s, u"=&lt;Ana&gt;"_s,
          u"<title>Clientes &lt;d&#039;Ouro&gt;</title>"_s},
         {}},
        {QString(), {consulta, u"BIND:0"_s}, {u"name=\"OPCAO\" value=\"0\""_s}, {u"type=\"hidden\" name=\"ID\""_s}},
        {setup({{u"ID"_s, u"5 OR 1=1"_s}}, u"ShimQuery"_s), {}, {u"Registro inválido."_s}, {u"<form"_s}},
    };
    for (const auto &caso : casos) {
        const aspshim::Run run = aspshim::run(sitePath(), u"Clientes_tela.asp"_s, caso.pedido);
        ASSERT_EQ(run.error, QString()) << caso.pedido.toStdString();
        QStringList log;
        // OPEN: lines tell which connection was used, which is not compared here; what stays is
        // the SQL and its bound values.
        for (const QString &linha : run.log)
            if (!linha.startsWith(u"OPEN:"_s))
                log << linha;
        EXPECT_EQ(log, caso.log) << caso.pedido.toStdString();
        for (const QString &texto : caso.contem)
            EXPECT_TRUE(run.response.contains(texto)) << texto.toStdString() << "\n" << run.response.toStdString();
        for (const QString &texto : caso.naoContem)
            EXPECT_FALSE(run.response.contains(texto)) << texto.toStdString();
        // The refused request answers with a message and no form, so the checks of a complete page
        // do not apply to it.
        if (caso.naoContem.contains(u"<form"_s))
            continue;
        const QString html = dir.file(u"tela.html"_s);
        writeFile(html, run.response);
        // The response is checked, not the ASP source, since the server code in the source is not
        // HTML.
        EXPECT_EQ(checked(u"xmllint"_s, {u"--html"_s, u"--noout"_s, html}), QString());
        EXPECT_EQ(run.response.count(u"<div"_s), run.response.count(u"</div>"_s));
    }
    // The recorded query runs on the application database.
    EXPECT_EQ(runRecordedStatements({{u"SELECT ID, NOME, CPF, EMAIL FROM CLIENTE WHERE ID = ?"_s, {u"5"_s}}},
                                    source->connection()),
              QString());
}

// Posts one form through four generated save scripts, compares the statement and its values with
// what is expected, and then replays the statement on Firebird. The cases cross insert (OPCAO 0)
// and update (OPCAO 5) with a page that does or does not edit versao2.
TEST_F(AspTelaSite, SavePage)
{
    // CIDADE has a source table, so its value is posted as cpCIDADE and not under the column's own
    // name.
    const QList<Campo> campos = {{u"NOME"_s, 1, {}, {}},
                                 {u"NASCIMENTO"_s, 2, {}, {{u"TIPO"_s, u"date"_s}}},
                                 {u"CIDADE"_s, 3, {}, {{u"TABELAORIGEM"_s, u"CIDADE"_s}}},
                                 {u"CPF"_s, 4, {}, {{u"TIPOCAMPO"_s, u"R"_s}}},
                                 {u"CADASTRO"_s, 5, {}, {{u"TIPO"_s, u"timestamp-time"_s}}}};
    // This text would end a quoted literal if it were pasted into the SQL; it has to arrive as a
    // bound value and be stored letter for letter.
    const QString hostil = u"x'); DELETE FROM CLIENTE; --"_s;
    // The values change on their way to the statement: 05/03/2024 is read day first and becomes
    // 2024-03-05, the spaces around 4 are cut, an empty CPF becomes null, and a time alone gets
    // the day 30.12.1899, the zero date of VBScript.
    const QList<std::pair<QString, QString>> postado = {{u"NOME"_s, hostil},      {u"NASCIMENTO"_s, u"05/03/2024"_s},
                                                        {u"cpCIDADE"_s, u" 4 "_s}, {u"CPF"_s, u""_s},
                                                        {u"CADASTRO"_s, u"10:30"_s}, {u"ID"_s, u"5"_s}};
    // A logged-in session, whose user, version and address values are expected in the audit
    // columns.
    const QString logado = u"\r\nShimSession \"logado\", \"SIM\"\r\nShimSession \"USUARIO\", \"7\"\r\n"
                           "ShimSession \"VERSAO\", \"v-1\"\r\nShimSession \"IP\", \"10.0.0.1\""_s;
    const QString campos1 = u"NOME, NASCIMENTO, CIDADE, CPF, CADASTRO"_s;
    // A versao2 field changes the audit columns: an insert then writes VERSAO1 and IP1 instead of
    // VERSAO and IP, and an update writes VERSAO2 and IP2 instead of VERSAO1 and IP1. The field
    // itself does not appear among the edited columns, so VERSAO2 is not set twice in one UPDATE.
    const struct
    {
        QString nome;
        QString conexao;
        bool versao2; // a field VERSAO2 (in small letters) among the edited ones
        QString opcao;
        QString abertura; // the connection the statement went through
        QString sql;
    } casos[] = {
        {u"insert"_s, QString(), false, u"0"_s, u"OPEN:DRIVER="_s,
         u"INSERT INTO CLIENTE (ID, %1, USER1, DATAUSER1, VERSAO, IP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(campos1)},
        {u"update"_s, QString(), false, u"5"_s, u"OPEN:DRIVER="_s,
         u"UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CIDADE = ?, CPF = ?, CADASTRO = ?, USER2 = ?, DATAUSER2 = ?, "
         "VERSAO1 = ?, IP1 = ? WHERE ID = ?"_s},
        {u"insert with versao2"_s, u"openfin"_s, true, u"0"_s, u"OPEN:financeiro"_s,
         u"INSERT INTO CLIENTE (ID, %1, USER1, DATAUSER1, VERSAO1, IP1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(campos1)},
        {u"update with versao2"_s, u"openfin"_s, true, u"5"_s, u"OPEN:financeiro"_s,
         u"UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CIDADE = ?, CPF = ?, CADASTRO = ?, USER2 = ?, DATAUSER2 = ?, "
         "VERSAO2 = ?, IP2 = ? WHERE ID = ?"_s},
    };
    for (const auto &caso : casos) {
        QList<Campo> estes = campos;
        if (caso.versao2)
            estes.append({u"versao2"_s, 6, {}, {}});
        useFields(estes);
        // Without a connection name the column is set to null, which also clears the openfin of a
        // previous case, and the script is expected to open a DRIVER= connection. The page is
        // reopened below because this changes a row it has already read.
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"CONEXAOASP"_s, caso.conexao.isEmpty() ? QVariant() : caso.conexao}});
        openPage();
        ASSERT_EQ(pressEditPage(), QString()) << caso.nome.toStdString();
        EXPECT_EQ(aspshim::compileErrors(sitePath(), u"Clientes_dados.asp"_s), QString()) << caso.nome.toStdString();
        const aspshim::Run run = aspshim::run(sitePath(), u"Clientes_dados.asp"_s,
                                              setup(postado) + u"\r\nShimForm \"OPCAO\", \"%1\""_s.arg(caso.opcao) + logado);
        ASSERT_EQ(run.error, QString()) << caso.nome.toStdString();
        const QList<RecordedStatement> statements = recordedStatements(run.log);
        // Exactly one statement shows that the posted text did not add a second one.
        ASSERT_EQ(statements.size(), 1) << caso.nome.toStdString() << run.log.join(u'\n').toStdString();
        EXPECT_EQ(statements.first().sql, caso.sql) << caso.nome.toStdString();
        // The last connection opened is the one the statement is taken to use; earlier OPEN: lines
        // are not looked at.
        EXPECT_TRUE(run.log.filter(u"OPEN:"_s).last().startsWith(caso.abertura)) << caso.nome.toStdString();
        const QList<QVariant> valores = statements.first().values;
        // Both forms bind ten values: an insert has the key, five fields and four audit values,
        // and an update has five fields, four audit values and the key.
        ASSERT_EQ(valores.size(), 10) << caso.nome.toStdString();
        // An insert binds the key first, so its fields are at 1 to 5 and its audit values at 6 to
        // 9. An update has the fields at 0 to 4, the audit values at 5 to 8 and the key at 9.
        const qsizetype campo = caso.opcao == u"0"_s ? 1 : 0;
        EXPECT_EQ(valores.mid(campo, 5), QList<QVariant>({hostil, u"2024-03-05"_s, u"4"_s, QVariant(), u"30.12.1899 10:30"_s}))
            << caso.nome.toStdString();
        EXPECT_EQ(valores.at(campo + 5), u"7"_s);
        // The value between the user and the version, at campo + 6, is the time of saving and is
        // not compared, because it differs with each run.
        EXPECT_EQ(valores.at(campo + 7), u"v-1"_s);
        EXPECT_EQ(valores.at(campo + 8), u"10.0.0.1"_s);
        EXPECT_EQ(caso.opcao == u"0"_s ? valores.first() : valores.last(), caso.opcao == u"0"_s ? u"9999999"_s : u"5"_s);
        EXPECT_TRUE(run.response.contains(u"Dados gravados."_s));
        // The shim has only recorded the statement; this replay shows that Firebird accepts it
        // with these values, and it commits, so the row can be read after the loop.
        EXPECT_EQ(runRecordedStatements(statements, source->connection()), QString()) << caso.nome.toStdString();
        // The second insert case uses the same key, so the row is removed to leave that key free.
        if (caso.opcao == u"0"_s)
            source->execute(u"delete from CLIENTE where ID = 9999999"_s);
    }
    // Row 5 has been through both update cases by now; VERSAO2 was written by the one with
    // versao2.
    const QVariantMap salvo = firstRow(source->databaseName(), source->params(),
                                       u"SELECT NOME, NASCIMENTO, CPF, USER2, VERSAO2, IP2 FROM CLIENTE WHERE ID = 5"_s);
    EXPECT_EQ(salvo.value(u"NOME"_s).toString(), hostil);
    EXPECT_EQ(salvo.value(u"NASCIMENTO"_s).toDate(), QDate(2024, 3, 5));
    EXPECT_TRUE(salvo.value(u"CPF"_s).isNull());
    EXPECT_EQ(salvo.value(u"VERSAO2"_s).toString(), u"v-1"_s);

    // No session, and a key that is no whole number: no statement.
    const struct
    {
        QString pedido;
        QString resposta;
    } recusas[] = {{u"ShimForm \"OPCAO\", \"5\""_s, u"REDIRECT:/falhaautenticacao.asp"_s},
                   {u"ShimForm \"OPCAO\", \"5\"\r\nShimForm \"ID\", \"5 OR 1=1\""_s + logado, u"Registro inválido."_s}};
    // The first request has no session and is sent to the login failure page. The second is logged
    // in but carries a key that is not a whole number. In both, the log must hold no SQL: line.
    for (const auto &recusa : recusas) {
        const aspshim::Run run = aspshim::run(sitePath(), u"Clientes_dados.asp"_s, recusa.pedido);
        ASSERT_EQ(run.error, QString());
        EXPECT_TRUE(run.response.contains(recusa.resposta)) << run.response.toStdString();
        EXPECT_TRUE(run.log.filter(u"SQL:"_s).isEmpty());
    }
}

// Covers the save script of the data button, which is named after the table and not after the
// page. Its statements write A_NOME and ATIVO, although the page's only field besides the key is
// NOME.
TEST_F(AspTelaSite, ClassicSaveScriptOfTheDataCommand)
{
    // The script's INSERT does not name NOME, so the replay on Firebird would be refused while
    // that column is not null.
    source->execute(u"alter table CLIENTE alter NOME drop not null"_s);
    source->connection().close();
    useFields({{u"NOME"_s, 1, {}, {}}});
    shell::runUserAction(ui, [this] { button(u"BotaoDados"_s).press(); });
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes_dados.php"_s)));
    EXPECT_EQ(aspshim::compileErrors(sitePath(), u"CLIENTE_dados.asp"_s), QString());
    const QString logado = u"\r\nShimSession \"logado\", \"SIM\"\r\nShimSession \"USUARIO\", \"7\"\r\n"
                           "ShimSession \"VERSAO\", \"v-1\"\r\nShimSession \"IP\", \"10.0.0.1\""_s;
    const QString hostil = u"Ana'; DELETE FROM CLIENTE; --"_s;
    const struct
    {
        QString pedido;
        QString sql; // empty: no statement
        // The leading values of the statement, up to the user. The time of saving comes right
        // after the user in both statements, so the list stops before it.
        QList<QVariant> valores;
        QString resposta;
    } casos[] = {
        {setup({{u"OPCAO"_s, u"0"_s}, {u"A_NOME"_s, hostil}, {u"ATIVO"_s, u"S"_s}}) + logado,
         u"INSERT INTO CLIENTE (ID, A_NOME, ATIVO, USER1, DATAUSER1, VERSAO, IP) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
         {u"9999"_s, hostil, u"S"_s, u"7"_s}, u"Dados gravados."_s},
        {setup({{u"OPCAO"_s, u"5"_s}, {u"ID"_s, u"5"_s}, {u"A_NOME"_s, hostil}, {u"ATIVO"_s, u"N"_s}}) + logado,
         u"UPDATE CLIENTE SET A_NOME = ?, ATIVO = ?, USER2 = ?, DATAUSER2 = ?, VERSAO1 = ?, IP1 = ? WHERE ID = ?"_s,
         {hostil, u"N"_s, u"7"_s}, u"Dados gravados."_s},
        {setup({{u"OPCAO"_s, u"5"_s}, {u"ID"_s, u"5'"_s}}) + logado, QString(), {}, u"Registro inválido."_s},
        {setup({{u"OPCAO"_s, u"0"_s}}), QString(), {}, u"REDIRECT:/falhaautenticacao.asp"_s},
    };
    for (const auto &caso : casos) {
        const aspshim::Run run = aspshim::run(sitePath(), u"CLIENTE_dados.asp"_s, caso.pedido);
        ASSERT_EQ(run.error, QString()) << caso.pedido.toStdString();
        EXPECT_TRUE(run.response.contains(caso.resposta)) << run.response.toStdString();
        const QList<RecordedStatement> statements = recordedStatements(run.log);
        // A refused request is done once its answer is checked and no statement is found in the
        // log.
        if (caso.sql.isEmpty()) {
            EXPECT_TRUE(statements.isEmpty()) << caso.pedido.toStdString();
            continue;
        }
        ASSERT_EQ(statements.size(), 1);
        EXPECT_EQ(statements.first().sql, caso.sql);
        // Only as many values as the case lists are compared; the next line then checks the full
        // count of 7: key, two columns and four audit values, with the key first in an insert and
        // last in an update.
        EXPECT_EQ(statements.first().values.mid(0, caso.valores.size()), caso.valores);
        EXPECT_EQ(statements.first().values.size(), 7);
        EXPECT_EQ(runRecordedStatements(statements, source->connection()), QString());
    }
    // The update case has been replayed and committed, so the row must hold the quoted text
    // unchanged and the session's version.
    const QVariantMap salvo = firstRow(source->databaseName(), source->params(),
                                       u"SELECT A_NOME, ATIVO, VERSAO1 FROM CLIENTE WHERE ID = 5"_s);
    EXPECT_EQ(salvo.value(u"A_NOME"_s).toString(), hostil);
    EXPECT_EQ(salvo.value(u"VERSAO1"_s).toString(), u"v-1"_s);
}

// Tries a table that does not exist and a name that is no identifier, for a project type that
// writes ASP and for one that writes PHP. Each press must show one message and leave the site
// without a file.
TEST_F(AspTela, SaveScriptOfAMissingTableWritesNothing)
{
    useFields({{u"NOME"_s, 1, {}, {}}});
    for (const QString &tipo : {u"ASP"_s, u"WAP"_s}) {
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, tipo}});
        const struct
        {
            QString tabela;
            QString mensagem;
        } casos[] = {{u"NENHUMA"_s, u"NENHUMA"_s}, {u"CLIENTE; DROP TABLE X"_s, u"não serve"_s}};
        for (const auto &caso : casos) {
            update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TABELAPADRAO"_s, caso.tabela}});
            // The table name is read from the page's row, so the page is reopened after each
            // change.
            openPage();
            const qsizetype before = messages().size();
            shell::runUserAction(ui, [this] { button(u"BotaoDados"_s).press(); });
            ASSERT_EQ(messages().size(), before + 1) << tipo.toStdString();
            EXPECT_TRUE(messages().last().text.contains(caso.mensagem)) << messages().last().text.toStdString();
        }
    }
    // Only files are listed, so the css folder made in SetUp does not count.
    EXPECT_EQ(QDir(sitePath()).entryList(QDir::Files), QStringList());
}

// The PHP save script of a "DELPHI" or "WAP" project served by php -S with a connection of the test's
// own: Debian's PHP has no ibase extension, so ibase_query runs the statement over PDO Firebird.
TEST_F(AspTela, PhpSaveScriptServed)
{
    // OBS is read-only and must stay out of the statement even when a value is posted for it.
    // CIDADE is a list field and is posted as cpCIDADE.
    useFields({{u"NOME"_s, 1, {}, {}},
               {u"CPF"_s, 1, {}, {}},
               {u"CODIGO"_s, 2, {}, {}},
               {u"CIDADE"_s, 2, {}, {{u"TIPOCAMPO"_s, u"C"_s}}},
               {u"OBS"_s, 3, {}, {{u"LEITURASOMENTE"_s, u"S"_s}}},
               {u"NASCIMENTO"_s, 3, {}, {}}});
    for (const QString &tipo : {u"DELPHI"_s, u"WAP"_s}) {
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, tipo}});
        openPage();
        // Removed before each press, so the second project type is checked on a script of its own
        // and not on the one the first left.
        QFile::remove(siteFile(u"Clientes_dados.php"_s));
        shell::runUserAction(ui, [this] { button(u"BotaoDados"_s).press(); });
        ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
        EXPECT_EQ(phpLintErrors(siteFile(u"Clientes_dados.php"_s)), QString()) << tipo.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"CLIENTE_dados.asp"_s)));
    }
    const QByteArray bytes = fileBytes(siteFile(u"Clientes_dados.php"_s));
    // A byte order mark ahead of the opening PHP tag would be sent as page output before the
    // Location header that the posts below depend on.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString script = QString::fromLatin1(bytes);
    EXPECT_TRUE(script.contains(u"'INSERT INTO CLIENTE (ID, NOME, CPF, CIDADE, CODIGO, NASCIMENTO, USER1, DATAUSER1, "
                                "VERSAO1, IP1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)'"_s))
        << script.toStdString();
    EXPECT_TRUE(script.contains(u"integrity=\"sha384-o+RDsa0aLu++PJvFqy8fFScvbHFLtbvScb8AjopnFD+iEQ7wo/CG0xlczd+2O/em\""_s));
    EXPECT_TRUE(script.contains(u"<meta name=\"author\" content=\"Equipe &quot;Pelmora&quot;\">"_s));

    // The DSN comes from the environment given to the server below. Errors are raised as
    // exceptions, so a statement Firebird refuses breaks off the script and does not pass for a
    // success.
    writeFile(siteFile(u"conexao.php"_s), uR"php(<?php
$pdo = new PDO(getenv('PELMORA_PHP_DSN'), 'SYSDBA', '', [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
function ibase_query($sql, ...$valores)
{
    global $pdo;
    $comando = $pdo->prepare($sql);
    $comando->execute($valores);
    return true;
}
)php"_s);
    writeFile(siteFile(u"entrar.php"_s), QString::fromLatin1(fileBytes(QStringLiteral(PELMORA_PHP_FRAMEWORK_DIR) + u"/entrar.php"_s)));
    dados->BancoOrigem.close();
    dados->BancoFirebird.close();
    source->connection().close();
    PhpSite site(sitePath(), {{u"PELMORA_PHP_DSN"_s, u"firebird:dbname=%1;charset=UTF8"_s.arg(source->databaseName())}});
    ASSERT_TRUE(site.started()) << site.log().toStdString();

    // The fields shared by the two insert posts: the first is sent without a session, the second
    // after signing in. OPCAO is added to each post.
    const FormFields ficha = {{u"NOME"_s, u"Bia'; --"_s}, {u"CPF"_s, u"123.456.789-09"_s}, {u"CODIGO"_s, u"A-1.2"_s},
                              {u"cpCIDADE"_s, u"3"_s}, {u"OBS"_s, u"não gravar"_s}, {u"NASCIMENTO"_s, u""_s}};
    // Without a session the script goes back to index.php. Had it inserted the row anyway, the
    // same post after signing in would meet a key already taken.
    EXPECT_EQ(site.post(u"/Clientes_dados.php"_s, ficha + FormFields {{u"OPCAO"_s, u"0"_s}}).location, u"index.php"_s);
    ASSERT_EQ(site.post(u"/entrar.php"_s, {{u"IDUSUARIO"_s, u"7"_s}}).body, QByteArray("ok"));
    const HttpAnswer inclusao = site.post(u"/Clientes_dados.php"_s, ficha + FormFields {{u"OPCAO"_s, u"0"_s}});
    EXPECT_EQ(inclusao.location, u"Clientes.php"_s) << inclusao.body.toStdString() << site.log().toStdString();
    // No ID is posted: OPCAO carries the key itself, 5, which also marks the post as an update.
    const FormFields alteracao = {{u"OPCAO"_s, u"5"_s}, {u"NOME"_s, u"Ana Maria"_s}, {u"CPF"_s, u""_s},
                                  {u"CODIGO"_s, u"B-2"_s}, {u"cpCIDADE"_s, u""_s}, {u"NASCIMENTO"_s, u"2024-03-05"_s}};
    EXPECT_EQ(site.post(u"/Clientes_dados.php"_s, alteracao).location, u"Clientes.php"_s);
    EXPECT_TRUE(site.post(u"/Clientes_dados.php"_s, {{u"OPCAO"_s, u"5 OR 1=1"_s}}).body.contains("Registro"));

    const QStringList params = source->params();
    const QVariantMap novo = firstRow(source->databaseName(), params,
                                      u"SELECT NOME, CPF, CODIGO, CIDADE, OBS, NASCIMENTO, USER1, VERSAO1 FROM CLIENTE "
                                      "WHERE ID = 9999"_s);
    EXPECT_EQ(novo.value(u"NOME"_s).toString(), u"Bia'; --"_s);
    // The punctuation is cut from the CPF before it is stored, while CODIGO keeps its dash and
    // dot, so the cleaning must not reach every text field.
    EXPECT_EQ(novo.value(u"CPF"_s).toString(), u"12345678909"_s);
    EXPECT_EQ(novo.value(u"CODIGO"_s).toString(), u"A-1.2"_s);
    EXPECT_EQ(novo.value(u"CIDADE"_s).toInt(), 3);
    // A value was posted for OBS, so null here shows that the read-only field was ignored and not
    // merely left empty.
    EXPECT_TRUE(novo.value(u"OBS"_s).isNull());
    EXPECT_TRUE(novo.value(u"NASCIMENTO"_s).isNull());
    EXPECT_EQ(novo.value(u"USER1"_s).toInt(), 7);
    // The form does not post a version; this one comes with the session that entrar.php began.
    EXPECT_EQ(novo.value(u"VERSAO1"_s).toString(), u"teste-1"_s);
    const QVariantMap alterado = firstRow(source->databaseName(), params,
                                          u"SELECT NOME, CPF, CODIGO, CIDADE, NASCIMENTO, USER2, DATAUSER2 FROM CLIENTE "
                                          "WHERE ID = 5"_s);
    EXPECT_EQ(alterado.value(u"NOME"_s).toString(), u"Ana Maria"_s);
    // An empty post clears the column: the CPF and, below, the city become null, not an empty text
    // or zero.
    EXPECT_TRUE(alterado.value(u"CPF"_s).isNull());
    EXPECT_EQ(alterado.value(u"CODIGO"_s).toString(), u"B-2"_s);
    EXPECT_TRUE(alterado.value(u"CIDADE"_s).isNull());
    EXPECT_EQ(alterado.value(u"NASCIMENTO"_s).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(alterado.value(u"USER2"_s).toInt(), 7);
    EXPECT_EQ(alterado.value(u"DATAUSER2"_s).toDateTime().date(), QDate::currentDate());
}

// The edit and save pages over an application database made elsewhere: a text key, no audit columns,
// a computed and an array column the pages never write.
class AspTelaForeign : public AspTelaSite
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AspTelaSite::SetUp());
        // The skip in the base SetUp returns from that method alone, and ASSERT_NO_FATAL_FAILURE
        // does not stop for it, so the seeding below would go on without a prepared site.
        if (IsSkipped())
            return;
        addForeignTables();
        // Table and page keep their index 1 and change their names, so the files become
        // Produto_tela.asp and Produto_dados.asp. The old field rows go first, since they name
        // columns of CLIENTE.
        seed(u"DELETE FROM CAMPOS;\nUPDATE TABELAS SET NOME = 'PRODUTO' WHERE INDICE = 1;\n"
             "UPDATE PAGINAS SET TABELAPADRAO = 'PRODUTO', NOMEARQUIVO = 'Produto' WHERE INDICE = 1;\n"_s);
        addField(1, u"CODIGO"_s, u"TEXTO"_s,
                 {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"LINHA"_s, 1}, {u"TITULO"_s, u"Código"_s}, {u"TAMANHO"_s, 20}});
        addField(1, u"DESCRICAO"_s, u"TEXTO"_s, {{u"LINHA"_s, 1}});
        // DOBRO and this next field, MEDIDAS, are read and shown by the edit page but left out of
        // the INSERT and the UPDATE.
        addField(1, u"DOBRO"_s, u"number"_s, {{u"LINHA"_s, 2}});
        addField(1, u"MEDIDAS"_s, u"TEXTO"_s, {{u"LINHA"_s, 3}});
        addField(1, u"PRECO"_s, u"dinheiro"_s, {{u"LINHA"_s, 4}});
        openPage();
    }
};

// Follows a text key through the edit page and the save script, then replays the statements on
// Firebird. It ends with a table whose key has two columns, for which the data button must refuse
// to write a script.
TEST_F(AspTelaForeign, TextKeyPages)
{
    ASSERT_EQ(pressEditPage(), QString());
    for (const QString &pagina : {u"Produto_tela.asp"_s, u"Produto_dados.asp"_s})
        EXPECT_EQ(aspshim::compileErrors(sitePath(), pagina), QString()) << pagina.toStdString();

    // A new record shows the key's input; an existing one keeps it hidden, escaped.
    const aspshim::Run novo = aspshim::run(sitePath(), u"Produto_tela.asp"_s);
    ASSERT_EQ(novo.error, QString());
    EXPECT_TRUE(novo.response.contains(u"TEXTO(CODIGO|Código|20||Null|Null|Null|Null|Null)="_s))
        << novo.response.toStdString();
    // The key asked for, P-1, differs on purpose from the key in the answered row, P"<1>. The
    // hidden input must show the row's key, escaped, while the statement binds the one from the
    // request.
    const aspshim::Run existente = aspshim::run(
        sitePath(), u"Produto_tela.asp"_s,
        u"ShimQuery \"CODIGO\", \"P-1\"\r\nShimAnswer Array(\"CODIGO\", \"DESCRICAO\"), Array(Array(\"P\"\"<1>\", \"Café\"))"_s);
    ASSERT_EQ(existente.error, QString());
    EXPECT_TRUE(existente.response.contains(u"<input type=\"hidden\" name=\"CODIGO\" value=\"P&quot;&lt;1&gt;\">"_s))
        << existente.response.toStdString();
    EXPECT_EQ(existente.log.filter(u"BIND:"_s), QStringList {u"BIND:P-1"_s});

    // The login flag is enough here, because the table has no audit columns to fill from the
    // session.
    const QString logado = u"\r\nShimSession \"logado\", \"SIM\""_s;
    // DOBRO and MEDIDAS are posted as well, to show that the script ignores them even when the
    // request brings values.
    const aspshim::Run inclusao = aspshim::run(
        sitePath(), u"Produto_dados.asp"_s,
        setup({{u"OPCAO"_s, u"0"_s}, {u"CODIGO"_s, u"P-2"_s}, {u"DESCRICAO"_s, u"Chá"_s}, {u"PRECO"_s, u"3.5"_s},
               {u"DOBRO"_s, u"7"_s}, {u"MEDIDAS"_s, u"1"_s}})
            + logado);
    // OPCAO holds the key of the record to change. CODIGO then appears in the WHERE clause and not
    // among the columns set, so an update does not rename the record.
    const aspshim::Run alteracao = aspshim::run(
        sitePath(), u"Produto_dados.asp"_s,
        setup({{u"OPCAO"_s, u"P-1"_s}, {u"CODIGO"_s, u"P-1"_s}, {u"DESCRICAO"_s, u"Café Forte"_s}, {u"PRECO"_s, u""_s}})
            + logado);
    ASSERT_EQ(inclusao.error, QString());
    ASSERT_EQ(alteracao.error, QString());
    // The insert's statement comes first, which fixes the indexes 0 and 1 used below.
    const QList<RecordedStatement> statements = recordedStatements(inclusao.log) + recordedStatements(alteracao.log);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].sql, u"INSERT INTO PRODUTO (CODIGO, DESCRICAO, PRECO) VALUES (?, ?, ?)"_s);
    EXPECT_EQ(statements[0].values, QList<QVariant>({u"P-2"_s, u"Chá"_s, u"3.5"_s}));
    EXPECT_EQ(statements[1].sql, u"UPDATE PRODUTO SET DESCRICAO = ?, PRECO = ? WHERE CODIGO = ?"_s);
    // The empty PRECO is bound as null, whereas 3.5 above went through as the text that was
    // posted.
    EXPECT_EQ(statements[1].values, QList<QVariant>({u"Café Forte"_s, QVariant(), u"P-1"_s}));
    EXPECT_EQ(runRecordedStatements(statements, source->connection()), QString());
    // Under the shim the edit page's query got a made-up answer, so it is run here on Firebird.
    // The check after it ties this text to the one in the generated page.
    EXPECT_EQ(runRecordedStatements({{u"SELECT CODIGO, DESCRICAO, DOBRO, MEDIDAS, PRECO FROM PRODUTO WHERE CODIGO = ?"_s,
                                      {u"P-1"_s}}},
                                    source->connection()),
              QString());
    EXPECT_TRUE(ansiText(siteFile(u"Produto_tela.asp"_s)).contains(u"\"SELECT CODIGO, DESCRICAO, DOBRO, MEDIDAS, PRECO FROM PRODUTO WHERE CODIGO = ?\""_s));
    const QVariantMap salvo = firstRow(source->databaseName(), source->params(),
                                       u"SELECT DESCRICAO, PRECO FROM PRODUTO WHERE CODIGO = 'P-1'"_s);
    EXPECT_EQ(salvo.value(u"DESCRICAO"_s).toString(), u"Café Forte"_s);
    EXPECT_TRUE(salvo.value(u"PRECO"_s).isNull());

    // The data command's save scripts address a record by the table's first column: not by one
    // column of a two-column key.
    seed(u"UPDATE TABELAS SET NOME = 'ITEMPEDIDO' WHERE INDICE = 1;\n"
         "UPDATE PAGINAS SET TABELAPADRAO = 'ITEMPEDIDO' WHERE INDICE = 1;\n"_s);
    // PEDIDO is the first column of ITEMPEDIDO but only part of its key, so a WHERE on it could
    // match several rows. Both the ASP and the PHP generator must refuse with one message and
    // write no file.
    for (const QString &tipo : {u"ASP"_s, u"DELPHI"_s}) {
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, tipo}});
        openPage();
        const qsizetype before = messages().size();
        shell::runUserAction(ui, [this] { button(u"BotaoDados"_s).press(); });
        ASSERT_EQ(messages().size(), before + 1) << tipo.toStdString();
        EXPECT_TRUE(messages().last().text.contains(u"a coluna PEDIDO não é a chave primária da tabela ITEMPEDIDO"_s))
            << messages().last().text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"ITEMPEDIDO_dados.asp"_s)));
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Produto_dados.php"_s)));
}
