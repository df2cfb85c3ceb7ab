/*
 * Builds the pages a WAP phone gets from a project: a static menu, an ASP list of a table's rows,
 * and a login card with the ASP page that checks it. Each writer reads the datasets in the
 * context, collects the page line by line in a LineBuffer and saves it once the text is complete.
 * Text from the design passes through xml() where it lands in markup and through vb() where it
 * lands in a script literal. Field and table names go into the generated script and SQL as they
 * are, so the list and login writers check them first and report the bad ones instead of writing.
 */
#include "generation/wml/PaginasWAP.h"

#include "generation/model/PageModel.h"
#include "generation/support/ConnectionString.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/GenerationError.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/Quoting.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QDir>
#include <QList>

namespace pelmora::generation::wml {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// Used for element text and for attribute values between double quotes alike, so the result has to
// hold in both places.
QString xml(const QString &text)
{
    return quoting(QuotedAs::XmlText).quoted(text);
}

// The result is a complete VBScript literal: callers put it straight after an equals sign or
// inside rs(...) and add no quotes of their own.
QString vb(const QString &text)
{
    return quoting(QuotedAs::VbString).quoted(text);
}

// The start of every deck: the declaration and the WML 1.1 document type.
void inicioDoDeck(LineBuffer &deck, const QString &antesDaDeclaracao = QString())
{
    // The prefix shares the declaration's line because XML allows nothing before the declaration,
    // not even a line break.
    deck << antesDaDeclaracao + u"<?xml version=\"1.0\"?>"_s
          << u"<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\""_s
          << u"\"http://www.wapforum.org/DTD/wml_1.1.xml\">"_s
          << u"<wml>"_s;
}

// The ASP pages' first line: the content type set, printing nothing before the declaration.
const QString TipoDoConteudo = u"<%Response.ContentType = \"text/vnd.wap.wml\"%>"_s;

// The ASP pages' connection to the application database, and the function that writes a database
// value as WML text.
void conexaoDaPagina(LineBuffer &pagina, const db::Dataset &projeto)
{
    // These lines are script, so the caller must have opened a <% block already. The connection
    // stays open for the statements that follow; Conn and conn are one variable, as VBScript
    // ignores case.
    pagina << u"local = "_s
                 + vb(conexaoFirebirdOdbc(texto(projeto, u"USUARIO"_s), texto(projeto, u"SENHA"_s),
                                          texto(projeto, u"BANCO"_s)))
          << u"Set Conn = Server.CreateObject (\"ADODB.Connection\")"_s
          << u"conn.open local"_s;
}

// Appending "" turns a database Null into an empty string. AscW gives a signed 16-bit number, so a
// character from 32768 up comes back negative and is raised by 65536: -223 becomes 65313. Control
// characters turn into a space, and "$" is doubled because a single one starts a variable
// reference in WML. What lies above 126 becomes a numeric reference, é (233) being written as
// &#233;, so the page does not depend on the code page.
const char *const FuncaoTextoWml = R"(Function TextoWml(valor)
    Dim s, i, c, codigo
    s = valor & ""
    TextoWml = ""
    For i = 1 To Len(s)
        c = Mid(s, i, 1)
        codigo = AscW(c)
        If codigo < 0 Then codigo = codigo + 65536
        If codigo < 32 Then c = " "
        Select Case c
            Case "&"
                TextoWml = TextoWml & "&amp;"
            Case "<"
                TextoWml = TextoWml & "&lt;"
            Case ">"
                TextoWml = TextoWml & "&gt;"
            Case """"
                TextoWml = TextoWml & "&quot;"
            Case "'"
                TextoWml = TextoWml & "&apos;"
            Case "$"
                TextoWml = TextoWml & "$$"
            Case Else
                If codigo > 126 Then
                    TextoWml = TextoWml & "&#" & codigo & ";"
                Else
                    TextoWml = TextoWml & c
                End If
        End Select
    Next
End Function)";

// The project's wap folder, created with its missing levels.
QString pastaWap(const db::Dataset &projeto)
{
    // mkpath() also succeeds when the folder is already there, so every writer can call this
    // without looking first.
    const QString pasta = OutputFolder(texto(projeto, u"CAMINHO"_s)).below({u"wap"_s});
    QDir().mkpath(pasta);
    return pasta;
}

// The folder has to exist by now, which is why the writers take its path from pastaWap().
void grava(const QString &pasta, const QString &arquivo, const LineBuffer &deck)
{
    saveLines(pasta + u'/' + arquivo, deck.lines(), FileEncoding::Ansi);
}

} // namespace

void GeraMenuWAP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // Escaped once here, since the same text serves as the card's title, the image's alternative
    // text and the heading.
    const QString titulo = xml(texto(dados.Projeto, u"TITULO"_s));
    const QString imagem = texto(dados.Projeto, u"IMAGEM"_s).trimmed();
    LineBuffer deck;
    inicioDoDeck(deck);
    // The two-argument arg() fills both places in one pass, so a title that itself holds "%1" is
    // not expanded a second time.
    deck << u"<card id=\"p1\" title=\"%1\">"_s.arg(titulo) << u"<img src=\"%1\" alt=\"%2\"/>"_s.arg(xml(imagem), titulo)
          << u"<p>"_s << u"<table bgcolor=\"#8080FF\" >"_s
          << u"<tr><td><b><font color=\"#FFFFFF\">%1</font></b></td></tr>"_s.arg(titulo) << u"</table>"_s;
    const QString pasta = pastaWap(dados.Projeto);
    // The copy needs the plain file name, while the deck above holds the escaped one.
    if (!imagem.isEmpty())
        CopiaFigura(context, imagem, context.executableDir + u"/figuras/wap"_s, u"wap"_s);
    deck << u"<table>"_s;
    db::Dataset &menu = dados.Menu;
    // The loop moves the dataset's own cursor and leaves it past the last row.
    for (menu.first(); !menu.eof(); menu.next()) {
        const QString descricao = xml(texto(menu, u"DESCRICAO"_s));
        // A non-zero VERTICAL makes the row a link to its HTTP value. Zero makes it a heading,
        // followed by a row of 24 "=" signs as a rule.
        if (inteiro(menu, u"VERTICAL"_s) != 0)
            deck << u"    <tr><td><a href=\"%1\">%2</a></td></tr>"_s.arg(xml(texto(menu, u"HTTP"_s)), descricao);
        else
            deck << u"   <tr><td><b>%1</b></td></tr>"_s.arg(descricao)
                  << u"   <tr><td>%1</td></tr>"_s.arg(QString(24, u'='));
    }
    deck << u"</table>"_s << u"<table>"_s;
    for (const QString &credito : context.creditosWap)
        deck << u"<tr><td>%1</td></tr>"_s.arg(xml(credito));
    deck << u"</table>"_s << u"</p>"_s << u"</card></wml>"_s;
    grava(pasta, u"index.wml"_s, deck);
}

void GeraListaWAP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // What the page needs of each marked field. The list is walked four times, for the headings,
    // the total variables, the cells and the closing row, and its fixed order keeps the cells
    // under their headings.
    struct Coluna
    {
        QString campo, titulo;
        QString decimais; // empty for a field shown as it is
        // totaliza gives the column a total variable and a cell in the closing row; soma is read
        // where the rows are added up.
        bool totaliza, soma;
    };
    QList<Coluna> colunas;
    FaltasDoDesenho faltas;
    // Fields that are not marked are neither shown nor checked, so a bad name among them does not
    // stop the page.
    for (const model::Field &campo : model::readFields(dados.Campos)) {
        if (!campo.marcado)
            continue;
        // The name becomes part of a script variable, so it has to be a valid identifier: VALOR
        // gives TotalVALOR.
        faltas.anotaNome(campo.campo);
        colunas += {campo.campo, campo.titulo, campo.quantDecimal.trimmed(), campo.totaliza,
                    campo.funcao.trimmed() == u"SOMA"_s};
    }
    const QString arquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s) + u".asp"_s;
    // Leaving here comes before pastaWap(), so a refused page does not create the folder either.
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(arquivo));
        return;
    }
    const QString titulo = xml(texto(dados.Paginas, u"TITULO"_s));
    LineBuffer pagina;
    inicioDoDeck(pagina, TipoDoConteudo);
    // The logo leads back to the menu deck. The last piece opens the script block that the
    // connection lines need.
    pagina << u"<card id=\"lista\" title=\"%1\">"_s.arg(titulo)
           << u"<p align=\"center\"><a href=\"index.wml\"><img src=\"%1\" alt=\"Menu Inicial\"/></a></p>"_s.arg(
                  xml(texto(dados.Projeto, u"IMAGEM"_s).trimmed()))
           << u"<%"_s;
    conexaoDaPagina(pagina, dados.Projeto);
    QString sql;
    // A VBScript literal cannot run over a line end, so the lines of the SQL are joined with a
    // space: "SELECT A" and "FROM B" become "SELECT A FROM B ".
    const LineBuffer linhasDoSql = LineBuffer::fromText(texto(dados.Tabelas, u"STRINGSQL"_s));
    for (const QString &linha : linhasDoSql.lines())
        sql += linha + u' ';
    pagina << u"sql = "_s + vb(sql) << u"Set rs = Server.CreateObject(\"ADODB.Recordset\")"_s
           << u"rs.Open sql, conn, 3,3"_s << QString::fromLatin1(FuncaoTextoWml) << u"%>"_s << u"<p>"_s
           << u"<b>%1</b>"_s.arg(titulo) << u"<table>"_s << u"<tr>"_s;
    // A column with decimals is aligned to the right, in its heading as in its cells.
    for (const Coluna &coluna : colunas)
        pagina << u"<td bgcolor=\"#0000FF\"%1><font color=\"#FFFFFF\">%2</font></td>"_s.arg(
            coluna.decimais.isEmpty() ? QString() : u" align=\"right\""_s, xml(coluna.titulo));
    pagina << u"</tr>"_s << u"<%"_s;
    // arg() replaces each "%1", so the field VALOR gives "Dim TotalVALOR : TotalVALOR = 0".
    for (const Coluna &coluna : colunas)
        if (coluna.totaliza)
            pagina << u"Dim Total%1 : Total%1 = 0"_s.arg(coluna.campo);
    // ADO raises an error when MoveFirst is called on an empty recordset, hence the test for EOF
    // in front of it.
    pagina << u"If Not rs.EOF Then rs.MoveFirst"_s << u"do while not rs.eof"_s << u"%>"_s << u"<tr>"_s;
    for (const Coluna &coluna : colunas) {
        const QString valor = u"rs(%1)"_s.arg(vb(coluna.campo));
        // Joining with "" makes Null compare like an empty string, and both get an empty cell.
        // This also keeps Null away from formatnumber and from the total, which would itself
        // become Null once Null was added.
        pagina << u"<% If %1 & \"\" <> \"\" Then %>"_s.arg(valor);
        if (coluna.decimais.isEmpty()) {
            pagina << u"<td><%= TextoWml(%1) %></td>"_s.arg(valor);
        } else {
            // For a field VALOR with 2 decimals the page holds TextoWml(formatnumber(rs("VALOR"),
            // 2)). The total below adds the raw value, not the rounded text.
            pagina << u"<td align=\"right\"><%= TextoWml(formatnumber(%1, %2)) %></td>"_s.arg(valor, coluna.decimais);
            if (coluna.totaliza && coluna.soma)
                pagina << u"<% Total%1 = Total%1 + %2 %>"_s.arg(coluna.campo, valor);
        }
        pagina << u"<% Else %>"_s << u"<td></td>"_s << u"<% End If %>"_s;
    }
    pagina << u"</tr>"_s << u"<%"_s << u"rs.MoveNext"_s << u"Loop"_s << u"%>"_s << u"<tr>"_s;
    // The closing row has a cell for every column, empty where there is no total, so that each
    // total stands under its own column. A total without decimals set is shown with 0 of them.
    for (const Coluna &coluna : colunas) {
        if (coluna.totaliza)
            pagina << u"<td bgcolor=\"#0000FF\" align=\"right\"><font color=\"#FFFFFF\"><%= TextoWml(formatnumber( "
                      "Total%1, %2 )) %></font></td>"_s.arg(coluna.campo,
                                                            coluna.decimais.isEmpty() ? u"0"_s : coluna.decimais);
        else
            pagina << u"<td bgcolor=\"#0000FF\"></td>"_s;
    }
    pagina << u"</tr>"_s << u"</table>"_s << u"</p>"_s << u"<%"_s << u"rs.close"_s << u"set rs=Nothing"_s << u"%>"_s
           << u"<do type=\"prev\" label=\"Voltar\"><prev/></do>"_s << u"</card></wml>"_s;
    // The folder is made and the file saved only now, with the whole page in memory.
    grava(pastaWap(dados.Projeto), arquivo, pagina);
}

void GeraLoginWAP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    QStringList colunas;
    // Unlike the list page, this takes the unmarked fields too: the first of all names the user
    // and the last holds the password.
    for (const model::Field &campo : model::readFields(dados.Campos))
        colunas += campo.campo;
    const QString tabela = texto(dados.Paginas, u"TABELAPADRAO"_s).trimmed();
    FaltasDoDesenho faltas;
    faltas.anotaNome(tabela);
    // first() and last() must not be called on an empty list, so a table without fields is
    // reported before the two names are checked.
    if (colunas.isEmpty())
        faltas.faltas += u"a tabela %1 não tem campos para o nome e a senha."_s.arg(tabela);
    else
        for (const QString &coluna : {colunas.first(), colunas.last()})
            faltas.anotaNome(coluna);
    if (!faltas.vazia()) {
        context.mensagem(faltas.mensagem(u"login.asp"_s));
        return;
    }
    const QString usuario = colunas.first();
    const QString senha = colunas.last();
    const QString imagem = xml(texto(dados.Projeto, u"IMAGEM"_s).trimmed());
    LineBuffer cartao;
    inicioDoDeck(cartao);
    // $(xnome) and $(xsenha) stand for what was typed in the inputs of those names. login.asp
    // reads the posted fields by the same names, so a change here has to be made there too.
    cartao << u"<card id=\"login\">"_s << u"<do type=\"accept\" label=\"Logar\">"_s
           << u"<go href=\"login.asp\" method=\"post\">"_s << u"<postfield name=\"xnome\" value=\"$(xnome)\"/>"_s
           << u"<postfield name=\"xsenha\" value=\"$(xsenha)\"/>"_s << u"</go>"_s << u"</do>"_s
           << u"<img src=\"%1\" alt=\"%2\"/>"_s.arg(imagem, xml(texto(dados.Projeto, u"TITULO"_s)))
           << u"<p align=\"center\">"_s << u"Login do Sistema<br/><br/>"_s
           << xml(u"Usuário: "_s) + u"<input type=\"text\" name=\"xnome\"/>"_s
           << u"Senha..: <input type=\"password\" name=\"xsenha\"/>"_s << u"</p>"_s << u"</card>"_s << u"</wml>"_s;

    // Ready as a script literal because both failure branches, unknown user and wrong password,
    // write it.
    const QString voltar = vb(u"<do type=\"prev\" label=\"Voltar\"><prev/></do>"_s);
    LineBuffer pagina;
    inicioDoDeck(pagina, TipoDoConteudo);
    pagina << u"<card id=\"confere\">"_s << u"<do type=\"accept\"><noop/></do>"_s
           << u"<p align=\"center\">%1<br/></p>"_s.arg(xml(u"*** Validação da Senha ***"_s)) << u"<p>"_s << u"<%"_s;
    conexaoDaPagina(pagina, dados.Projeto);
    // The first query finds out whether the name has a row; the second counts the rows where name
    // and password both match. The "?" marks are filled by position, so xnome must be appended
    // before xsenha. With table T and columns NOME and CHAVE the second reads SELECT COUNT(*) FROM
    // T WHERE NOME = ? AND CHAVE = ?. Messages are escaped for WML first and quoted for VBScript
    // last, as the script undoes its own quoting before it prints.
    pagina << u"Set cmd = Server.CreateObject(\"ADODB.Command\")"_s << u"Set cmd.ActiveConnection = conn"_s
           << u"cmd.CommandText = "_s + vb(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(senha, tabela, usuario))
           << u"cmd.Parameters.Append cmd.CreateParameter(\"xnome\", 200, 1, 255, Request.Form(\"xnome\"))"_s
           << u"Set rs = cmd.Execute"_s << u"If rs.EOF Then"_s
           << u"    Response.Write "_s + vb(xml(u"Usuário não Encontrado"_s)) << u"    Response.Write "_s + voltar
           << u"Else"_s << u"    Set confere = Server.CreateObject(\"ADODB.Command\")"_s
           << u"    Set confere.ActiveConnection = conn"_s
           << u"    confere.CommandText = "_s
                  + vb(u"SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?"_s.arg(tabela, usuario, senha))
           << u"    confere.Parameters.Append confere.CreateParameter(\"xnome\", 200, 1, 255, Request.Form(\"xnome\"))"_s
           << u"    confere.Parameters.Append confere.CreateParameter(\"xsenha\", 200, 1, 255, Request.Form(\"xsenha\"))"_s
           << u"    Set certo = confere.Execute"_s << u"    If certo(0) > 0 Then"_s
           << u"        Response.Write "_s + vb(u"\"Login Efetuado com sucesso\"<br/>"_s)
           << u"        Response.Write "_s
                  + vb(u"<a href=\"%1\">\"Click aqui para continuar</a>"_s.arg(xml(texto(dados.Paginas, u"HTML"_s))))
           << u"    Else"_s << u"        Response.Write "_s + vb(u"Senha Incorreta"_s)
           << u"        Response.Write "_s + voltar << u"    End If"_s << u"    certo.close"_s << u"End If"_s
           << u"rs.close"_s << u"set rs=Nothing"_s << u"%>"_s << u"</p>"_s << u"</card>"_s << u"</wml>"_s;
    // Both texts are complete before either file is saved; if saving the card throws, login.asp is
    // not written.
    const QString pasta = pastaWap(dados.Projeto);
    grava(pasta, u"login.wml"_s, cartao);
    grava(pasta, u"login.asp"_s, pagina);
}

} // namespace pelmora::generation::wml
