/*
 * Tests the writer that generates an ASP .NET page from repository rows, and first the checker
 * those tests lean on. The checker is run against a small correct page and against copies with one
 * fault each, so that its verdict on generated pages means something. The fixture then sets field
 * rows, opens the page, runs the writer and reads the saved file back as text. That text goes
 * through the syntax checker, its SQL is prepared on a real database, and single fragments are
 * compared. Refused pages are recognised by a message and a missing file, a failed save by an
 * exception.
 */
#include "commands_fixture.h"
#include "wml_checks.h"

#include "generation/aspnet/PaginaDotNet.h"
#include "generation/support/GenerationError.h"

#include "support/AspxCheck.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// The fault cases edit this text by exact match, spaces and line breaks included, so changing the
// page means checking each `from` below. It mixes a script block, inline code blocks, a doubled
// quote inside a string and void tags such as <br>, to give the checker something of each to
// accept.
const QString Minimal = uR"(<%@ Import Namespace="System.Data" %>
<!-- #INCLUDE FILE="Header.html" -->
<html><body>
<script runat="server">
Dim i As Integer
Public Class trow
    Private _p_ID As String
    Public ReadOnly Property p_ID() As String
        Get
            Return _p_ID
        End Get
    End Property
End Class
Sub page_load(ByVal sender As Object, ByVal e As EventArgs)
    If i = 0 Then
        show()
    End If
    painel.Visible = True
End Sub
Sub show()
    For i = 0 To 3
        Response.Write("<b>" & i & "</b>")
    Next
End Sub
</script>
<div id="painel" runat="server"><% For i = 0 To 1 %><p><%= Server.HtmlEncode("a""b") %></p><% Next %></div>
<table><tr><td><br><img src="x"></td></tr></table>
</body></html>
)"_s;

} // namespace

// The checker passes a small good page and finds each kind of fault put into it.
TEST(AspxCheck, FindsEachKindOfFault)
{
    // The unedited page must give no problem at all; otherwise a fault reported below could come
    // from the page itself and not from the edit.
    EXPECT_EQ(aspxcheck::problems(Minimal), QString());
    const struct
    {
        // `from` is replaced by `to`, and `problem` is a part of the report that must follow. For
        // example, removing "<% Next %>" before "</div>" leaves "For i = 0 To 1" open, which is
        // reported as a for not closed in the code blocks.
        QString from, to, problem;
    } casos[] = {
        {u"<% Next %>"_s, u"<% Next "_s, u"<% not closed"_s},
        {u"</script>\n<div"_s, u"\n<div"_s, u"not closed"_s},
        {u"        show()\n    End If"_s, u"        show()\n"_s, u"not closed"_s},
        {u"    Next\nEnd Sub"_s, u"    Loop\nEnd Sub"_s, u"Loop without its do"_s},
        {u"<% Next %></div>"_s, u"</div>"_s, u"for not closed in the code blocks"_s},
        {u"(\"<b>\" & i"_s, u"(\"<b> & i"_s, u"string not closed"_s},
        {u"(\"a\"\"b\")"_s, u"(\"a\"\"b\""_s, u"parentheses not balanced"_s},
        {u"Sub show()"_s, u"Sub page_load()"_s, u"page_load defined twice"_s},
        {u"        show()"_s, u"        mostra()"_s, u"mostra is not defined"_s},
        {u"<%= Server"_s, u"<%= row.p_NOME & Server"_s, u"member p_NOME is not defined"_s},
        {u"    painel.Visible"_s, u"    paine1.Visible"_s, u"server element paine1 is not defined"_s},
        {u"<table>"_s, u"<div id=\"painel\" runat=\"server\"></div><table>"_s, u"id painel defined twice"_s},
        {u"</td></tr></table>"_s, u"</tr></table>"_s, u"</tr> closes <td>"_s},
        {u"<br>"_s, u"<b>"_s, u"closes <b>"_s},
        {u"Import Namespace"_s, u"Imports Namespace"_s, u"unknown directive"_s},
        {u"Namespace=\"System.Data\""_s, u"Namespace=System.Data\""_s, u"unknown directive"_s},
        {u"    If i = 0 Then\n"_s, u"    If i = 0\n"_s, u"If without Then"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.problem.toStdString());
        // Replacing text that does not occur changes nothing, so a stale `from` would look like a
        // checker that misses the fault. This stops the test with the real cause instead.
        ASSERT_TRUE(Minimal.contains(caso.from));
        // The replacement works in place, so it is done on a copy and each case starts again from
        // the correct page.
        const QString found = aspxcheck::problems(QString(Minimal).replace(caso.from, caso.to));
        // Only a part of the report is compared because one edit can cause more than one fault:
        // renaming show to page_load duplicates page_load and also leaves the call to show()
        // without a definition.
        EXPECT_TRUE(found.contains(caso.problem)) << found.toStdString();
    }
    // Only strings of the Visual Basic code count, in page order: attribute values such as
    // "painel" are not among them, and the doubled quote in "a""b" comes back as one.
    EXPECT_EQ(aspxcheck::stringLiterals(Minimal), (QStringList {u"<b>"_s, u"</b>"_s, u"a\"b"_s}));
}

// The customer page in language "ASP .NET", written straight by the writer.
class AspNetPage : public CommandsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here to keep the rest from running on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        // The semicolon is deliberate: it separates the entries of a connection string, so this
        // password shows whether the writer puts braces around it.
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"SENHA"_s, u"se;nha"_s}});
        update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"LINGUAGEM"_s, u"ASP .NET"_s}, {u"LARGURATAB"_s, 600}});
        // This text is expected again as DBNAME in the connection string of the generated page.
        context->w_Path = u"servidor:/dados/loja.fdb"_s;
    }

    // Call this after the test's rows are in place: it opens the page, runs the writer and returns
    // the file's text. It can be called several times in one test.
    QString write()
    {
        openPage();
        // A file left by an earlier call would hide a refusal, since the tests take a missing file
        // as proof that nothing was written.
        QFile::remove(siteFile(u"Clientes.aspx"_s));
        generation::aspnet::GeraPaginaDotNet(*context);
        // Latin-1 turns each byte into one character, so the line break checks see exactly what
        // was saved.
        return QString::fromLatin1(fileBytes(siteFile(u"Clientes.aspx"_s)));
    }

    // The page is well formed and every statement it holds prepares on the application database.
    void expectSound(const QString &page)
    {
        // Both helpers answer with an empty string when they find nothing wrong, so a failing
        // comparison prints the faults themselves.
        EXPECT_EQ(aspxcheck::problems(page), QString());
        EXPECT_EQ(prepareStatements(aspxcheck::sqlStatements(page), source->connection()), QString());
    }
};

// Each kind of card row, and fields only listed or only edited: the page stays well formed, rows
// carry both sets, and only what the card posts under a field's own name is written.
TEST_F(AspNetPage, EveryKindOfFieldGivesAWellFormedPage)
{
    // MARCADO puts a field in the list and MARCADO1 on the edit card. With "N" in one of them,
    // EMAIL is only listed and NASCIMENTO only edited; CAMPOHASH has "N" in both and must not
    // appear in the page at all.
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"MARCADO1"_s, u"N"_s}});
    addField(1, u"NOME"_s, u"TEXTO"_s,
             {{u"OBRIGATORIO"_s, u"S"_s}, {u"ORIGEM"_s, u"CLIENTE.NOME"_s}, {u"TAMANHO"_s, 60},
              {u"ONFOCUS"_s, u"marca(\"n\")"_s}, {u"ONBLUR"_s, u"limpa()"_s}});
    addField(1, u"CIDADE"_s, u"LISTA"_s, {{u"TABELAORIGEM"_s, u"CIDADE"_s}, {u"DROPDOWNCOUNT"_s, 1}});
    addField(1, u"ATIVO"_s, u"ONOFF"_s, {{u"CHECKBOX"_s, u"S"_s}});
    addField(1, u"FOTO"_s, u"FOTO"_s, {{u"TIPOCAMPO"_s, u"I"_s}});
    addField(1, u"OBS"_s, u"TEXTO"_s, {{u"VALORPOPUP"_s, u"A\r\nB"_s}});
    addField(1, u"CPF"_s, u"CPF"_s, {{u"LEITURASOMENTE"_s, u"S"_s}, {u"OBRIGATORIO"_s, u"S"_s}, {u"ORIGEM"_s, u"OUTRA.CPF"_s}});
    addField(1, u"EMAIL"_s, u"EMAIL"_s, {{u"MARCADO1"_s, u"N"_s}});
    addField(1, u"NASCIMENTO"_s, u"DATA"_s, {{u"MARCADO"_s, u"N"_s}});
    addField(1, u"CAMPOHASH"_s, u"TEXTO"_s, {{u"MARCADO"_s, u"N"_s}, {u"MARCADO1"_s, u"N"_s}});
    const QString page = write();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    expectSound(page);

    // CIDADE and ATIVO are on the card but post as link_CIDADE and link_ATIVO, so they are not
    // written. CPF is read-only yet still posts under its own name, so it stays. ID and EMAIL are
    // not on the card.
    EXPECT_TRUE(page.contains(u"\"INSERT INTO CLIENTE (NOME, CPF, NASCIMENTO) VALUES (?, ?, ?)\""_s));
    EXPECT_TRUE(page.contains(u"\"UPDATE CLIENTE SET NOME = ?, CPF = ?, NASCIMENTO = ? WHERE ID = ?\""_s));
    // In SQL a comparison with null is never true, so "ID = ?" could not match a null key; that
    // case needs its own statement.
    EXPECT_TRUE(page.contains(u"\"DELETE FROM CLIENTE WHERE ID IS NULL\""_s));
    EXPECT_TRUE(page.contains(u"\"SELECT ID, NOME, CIDADE, ATIVO, FOTO, OBS, CPF, EMAIL, NASCIMENTO FROM CLIENTE WHERE EMAIL LIKE ?\""_s));
    // The search over all fields follows the edit card: NASCIMENTO is searched though it is not
    // listed, while ID and EMAIL are missing. The choice of a single field follows the list
    // instead, so EMAIL has its own query above and NASCIMENTO is not offered.
    EXPECT_TRUE(page.contains(u"WHERE NOME LIKE ? OR CIDADE LIKE ? OR ATIVO LIKE ? OR FOTO LIKE ? OR OBS LIKE ? OR CPF "
                              "LIKE ? OR NASCIMENTO LIKE ?\""_s));
    EXPECT_FALSE(page.contains(u"filterfield = \"NASCIMENTO\""_s));
    EXPECT_TRUE(page.contains(u"            Return \" ORDER BY EMAIL\" & direction"_s));
    EXPECT_FALSE(page.contains(u"CAMPOHASH"_s));
    EXPECT_TRUE(page.contains(u"<td><%= Server.HtmlEncode(row.p_EMAIL) %></td>"_s));
    EXPECT_FALSE(page.contains(u"<td><%= Server.HtmlEncode(row.p_NASCIMENTO) %></td>"_s));
    EXPECT_FALSE(page.contains(u"name=\"EMAIL\""_s));
    // TAMANHO 60 gives both maxlength and size, and the quotes in the ONFOCUS code become &quot;
    // so that they do not end the attribute. The asterisk marks the required field; CPF below is
    // also OBRIGATORIO but gets none.
    EXPECT_TRUE(page.contains(u"<input type=\"text\" name=\"NOME\" maxlength=\"60\" size=\"60\" onFocus=\"marca(&quot;n&quot;)\" "
                              " onBlur=\"limpa()\"  value=\"<%= Server.HtmlEncode(Trim(row.p_NOME)) %>\"><font "
                              "color=\"#FF0000\">*</font></td>"_s));
    EXPECT_TRUE(page.contains(u"<input type=\"text\" name=\"CPF\" readonly maxlength"_s));
    EXPECT_FALSE(page.contains(u"p_CPF)) %>\"><font"_s));
    EXPECT_TRUE(page.contains(u"<select size=\"1\" name=\"link_CIDADE\">"_s));
    EXPECT_TRUE(page.contains(u"<input type=\"checkbox\"{link_ATIVO_CHECKED} name=\"link_ATIVO\">"_s));
    EXPECT_TRUE(page.contains(u"<td><IMG src={tp_FOTO}}></td>"_s));
    EXPECT_EQ(page.count(u"<tr></tr>"_s), 2);
    EXPECT_TRUE(page.contains(u"conn.ConnectionString = \"DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={se;nha};"
                              "DBNAME=servidor:/dados/loja.fdb;CHARSET=NONE;CLIENT=fbclient.dll\""_s));
    // The key is an integer here, so its text is parsed before it is bound; the page with a text
    // key further down must not contain this call.
    EXPECT_TRUE(page.contains(u"Long.TryParse(value"_s));
    EXPECT_TRUE(page.contains(u"\r\n"_s));
    EXPECT_FALSE(page.contains(QRegularExpression(u"[^\r]\n"_s)));
    // One break for each memo line means that the last line ends with a break too.
    EXPECT_EQ(memo.lines().size(), page.count(u"\r\n"_s));

    // A page whose rows are only listed, or only edited, and a key that is neither.
    for (const QString &marcado : {u"MARCADO"_s, u"MARCADO1"_s}) {
        SCOPED_TRACE(marcado.toStdString());
        seed(u"UPDATE CAMPOS SET %1 = 'N';\n"_s.arg(marcado));
        // The blanks around the name must be gone in the connection string, which is expected to
        // hold "UID=pedro;".
        update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"USUARIO"_s, u" pedro "_s}});
        const QString one = write();
        expectSound(one);
        EXPECT_TRUE(one.contains(u"driver;UID=pedro;PWD="_s));
    }
}

// Quotes, markup and ampersands in the title and captions: the page stays well formed and shows
// them as text.
TEST_F(AspNetPage, HostileTitlesAndCaptionsAreEscaped)
{
    const QString hostile = u"O'Neil & \"Filhos\" <script>alert(1)</script>"_s;
    update(u"PAGINAS"_s, u"INDICE"_s, 1, {{u"TITULO"_s, hostile}, {u"PANODEFUNDO"_s, u"a\"b.gif"_s}});
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}, {u"TITULO"_s, hostile}});
    addField(1, u"NOME"_s, u"TEXTO"_s, {{u"TITULO"_s, hostile}, {u"CHECKBOX"_s, u"S"_s}});
    const QString page = write();
    expectSound(page);
    // HTML ends a script block at the first closing tag, even inside a string of the code. Two is
    // the number of the page's own closing tags, so none may come from the title or the captions.
    EXPECT_EQ(page.count(u"</script>"_s), 2);
    EXPECT_TRUE(page.contains(u"<font color=\"#FFFFFF\" size=\"4\">O&#039;Neil &amp; &quot;Filhos&quot; "
                              "&lt;script&gt;alert(1)&lt;/script&gt;</font>"_s));
    // Inside the code the rules are those of Visual Basic, not HTML: quotes are doubled, the
    // ampersand and apostrophe stay, and the closing tag is split into two joined strings so that
    // it never appears whole.
    EXPECT_TRUE(page.contains(u"New tfield(\"ID\", \"O'Neil & \"\"Filhos\"\" <script>alert(1)<\" & \"/script>\", True)"_s));
    EXPECT_TRUE(page.contains(u"<td><b>O&#039;Neil &amp;"_s));
    EXPECT_TRUE(page.contains(u"background=\"figuras/a&quot;b.gif\""_s));
}

// A name that cannot be an identifier, a table without a key and a key of two columns write nothing.
TEST_F(AspNetPage, RefusesWhatCannotAddressOneRecord)
{
    const struct
    {
        // An empty `chave` means that no key field is added. `motivo` is the expected reason, and
        // its text also decides whether `campo` becomes a second key column.
        QString campo, chave, motivo;
    } casos[] = {
        {u"NOME; DROP"_s, u"ID"_s, u"NOME; DROP não serve"_s},
        {u"NOME"_s, QString(), u"a tabela CLIENTE não tem campo com Chave Primária"_s},
        {u"NOME"_s, u"ID"_s, u"a chave primária da tabela CLIENTE tem mais de uma coluna"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.motivo.toStdString());
        seed(u"DELETE FROM CAMPOS;\n"_s);
        if (!caso.chave.isEmpty())
            addField(1, caso.chave, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
        addField(1, caso.campo, u"TEXTO"_s,
                 {{u"CHAVEPRIMARIA"_s, caso.motivo.contains(u"mais de uma"_s) ? u"S"_s : u"N"_s}});
        // Messages pile up over the cases, so each one is measured against the count before its
        // own run: a refusal shows exactly one message.
        const qsizetype before = messages().size();
        write();
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_TRUE(messages().last().text.contains(u"Clientes.aspx não foi gerado"_s)) << messages().last().text.toStdString();
        EXPECT_TRUE(messages().last().text.contains(caso.motivo)) << messages().last().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.aspx"_s)));
    }
}

// On a database made elsewhere: a text key is bound as text, a computed column is shown but never
// written, an array is left out, a text blob is not an order; a key of two columns in the database
// is refused though one field row is the key.
TEST_F(AspNetPage, WorksOnAForeignTable)
{
    addForeignTables();
    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"PRODUTO"_s}});
    addField(1, u"CODIGO"_s, u"TEXTO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    for (const QString &campo : {u"DESCRICAO"_s, u"PRECO"_s, u"DESTAQUE"_s, u"NOTAS"_s, u"DOBRO"_s, u"MEDIDAS"_s, u"PAIS"_s})
        addField(1, campo, u"TEXTO"_s);
    const QString page = write();
    ASSERT_TRUE(messages().isEmpty()) << messages().first().text.toStdString();
    expectSound(page);
    // CODIGO is the key and is still inserted, unlike ID on the customer page, because its row
    // does not switch MARCADO1 off.
    EXPECT_TRUE(page.contains(u"\"INSERT INTO PRODUTO (CODIGO, DESCRICAO, PRECO, DESTAQUE, NOTAS, PAIS) VALUES (?, ?, ?, ?, ?, ?)\""_s));
    EXPECT_TRUE(page.contains(u"p_DOBRO"_s));
    EXPECT_FALSE(page.contains(u"MEDIDAS"_s));
    EXPECT_FALSE(page.contains(u"ORDER BY NOTAS"_s));
    EXPECT_TRUE(page.contains(u"ORDER BY DOBRO"_s));
    EXPECT_FALSE(page.contains(u"Long.TryParse(value"_s));

    update(u"TABELAS"_s, u"INDICE"_s, 1, {{u"NOME"_s, u"ITEMPEDIDO"_s}});
    seed(u"DELETE FROM CAMPOS;\n"_s);
    addField(1, u"PEDIDO"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    addField(1, u"QUANTIDADE"_s, u"INTEIRO"_s);
    write();
    // Reading the last message of an empty list is not allowed, so the test stops here if the
    // writer showed none.
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().text.contains(u"mais de uma coluna"_s)) << messages().last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(siteFile(u"Clientes.aspx"_s)));
}

// The writer makes no folder: without the project's folder the save fails and the command ends.
TEST_F(AspNetPage, AMissingProjectFolderEndsTheCommand)
{
    // A valid key gets the writer past its refusals, which end in a message; only then does it
    // reach the save, whose failure is thrown.
    addField(1, u"ID"_s, u"INTEIRO"_s, {{u"CHAVEPRIMARIA"_s, u"S"_s}});
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"CAMINHO"_s, sitePath() + u"/falta"_s}});
    openPage();
    EXPECT_THROW(generation::aspnet::GeraPaginaDotNet(*context), generation::GenerationError);
    EXPECT_FALSE(QFileInfo::exists(sitePath() + u"/falta"_s));
}
