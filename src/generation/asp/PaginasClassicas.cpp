/*
 * Writes two kinds of classic ASP page, a bar chart and a login form, from the current page, table
 * and field rows. Each writer first disables the button, takes its two columns from the first and
 * last field row and gives up if a name is refused, before any file is written. The chart page is
 * one script with a fixed number of bars. The login page is a pair: an HTML template with named
 * blocks and an ASP script that fills them, so the block names, form fields and file names of the
 * two texts must agree. The finished buffers go through the memos at the very end.
 */
#include "generation/asp/PaginasClassicas.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "generation/asp/AspText.h"
#include "generation/asp/Fragmentos.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/PageFile.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

// BitBtn16 disabled while a writer runs, enabled again however it ends.
class BotaoOcupado
{
public:
    explicit BotaoOcupado(GenerationContext &context)
        : m_botao(membro<shell::Button>(context, u"BitBtn16"_s))
    {
        // Disabling happens in the constructor, so declaring the object as a writer's first
        // statement covers everything after it.
        m_botao.setEnabled(false);
    }
    // Runs on the normal end, on the early return after a refusal and when an exception unwinds
    // the writer.
    ~BotaoOcupado() { m_botao.setEnabled(true); }
    // A copy would enable the button from its own destructor while the first object still stands
    // for a running writer.
    BotaoOcupado(const BotaoOcupado &) = delete;
    BotaoOcupado &operator=(const BotaoOcupado &) = delete;

private:
    // A reference, not owned: the button has to outlive this object.
    shell::Button &m_botao;
};

// The CAMPO of the first and of the last current field row.
std::pair<QString, QString> primeiroEUltimo(db::Dataset &campos)
{
    // This moves the cursor and leaves it on the last row, so callers must not count on the row
    // that was current before. With a single field row both names are the same.
    campos.first();
    // Held in a string of its own, because the next step moves the dataset off this row.
    const QString primeiro = texto(campos, u"CAMPO"_s);
    campos.last();
    return {primeiro, texto(campos, u"CAMPO"_s)};
}

// The rows the table's statement gives now; a statement that does not run stops the writer with
// the database's message.
int linhasDaConsulta(GenerationContext &context)
{
    // A separate dataset runs the statement, so the open table and field rows keep their place; it
    // works inside IBTransaction1.
    db::Dataset consulta(context.dados.BancoFirebird, &context.dados.IBTransaction1, u"ConsultaSQL"_s);
    try {
        consulta.selectSql().setLines(LineBuffer::fromText(texto(context.dados.Tabelas, u"STRINGSQL"_s)).lines());
        consulta.open();
        return consulta.recordCount();
    } catch (const db::Error &erro) {
        context.mensagem(erro.message());
        // As no value is returned after the catch, silentStop must not come back here.
        shell::silentStop();
    }
}

// The VBScript routine that draws the chart as an HTML table. The arrays are declared with the row
// count as upper bound, so UBound gives the number of bars and the loops stop one short of it.
// With 4 bars each is CInt(1 / 5 * 100) = 20 percent wide, which leaves a share for the scale
// column. Heights are scaled to the largest value: at grafaltura 300, a 20 beside a maximum of 80
// is 75 high. The test on maior avoids a division by zero when no value is above 0. titulo is
// written as it comes, so the caller must escape it.
const QString BarChart = uR"asp(Sub BarChart(data, rotulos, titulo, eixos)
  Dim i, maior, quantos, largura, altura
  quantos = UBound(data)
  maior = 0
  For i = 0 To quantos - 1
    If data(i) > maior Then maior = data(i)
  Next
  largura = CInt(1 / (quantos + 1) * 100)
  Response.Write "<TABLE width=""" & graflargura & """ border=""0"">"
  Response.Write "<TR><TD colspan=""" & (quantos + 2) & """ align=""center""><FONT size=""5"">" & titulo & "</FONT></TD></TR>"
  Response.Write "<TR><TD valign=""top"" align=""right"">" & maior & "</TD>"
  For i = 0 To quantos - 1
    altura = 0
    If maior > 0 Then altura = CInt(data(i) / maior * grafaltura)
    Response.Write "<TD valign=""bottom"" width=""" & largura & "%""><IMG src=""" & barImage & """ width=""100%"" height=""" & altura & """></TD>"
  Next
  Response.Write "</TR>"
  Response.Write "<TR><TD align=""right"" valign=""bottom"">0</TD></TR>"
  Response.Write "<TR><TD colspan=%COLSPAN%><HR></TD></TR>"
  Response.Write "<TR><TD>" & eixos & "</TD>"
  For i = 0 To quantos - 1
    Response.Write "<TD align=""center"">" & ToHTML(rotulos(i)) & "</TD>"
  Next
  Response.Write "</TR></TABLE>"
End Sub)asp"_s;

} // namespace

// Fixes the number of bars when the page is written: the count comes from the table's STRINGSQL,
// the data from the page's own statement. The generated loop therefore stops at whichever ends
// first, the count or the rows, and bars without a row keep empty slots.
void GeraArquivosGrafico(GenerationContext &context)
{
    const BotaoOcupado ocupado(context);
    repository::Dados &dados = context.dados;
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    // Only the outer field rows matter to the chart: the first supplies the bar labels, the last
    // their values. Rows between them are ignored.
    const auto [nomes, valores] = primeiroEUltimo(dados.Campos);
    QStringList recusados;
    anotaSeRecusado(recusados, nomes);
    anotaSeRecusado(recusados, valores);
    // Leaving here comes before the count query, the picture copy and the save, so a refused name
    // changes no file.
    if (recusa(context, nomeArquivo + u".asp"_s, recusados))
        return;
    const int linhas = linhasDaConsulta(context);
    QString fimDePagina = texto(dados.Paginas, u"FIMDEPAGINA"_s);
    // Text in the window's memo wins over the stored field, so what the user has on screen is what
    // the page runs.
    if (context.janela && context.janela->contains(u"DBMemo1"_s))
        fimDePagina = membro<shell::Memo>(context, u"DBMemo1"_s).text();
    QString sql;
    // The buffer has a name so that it stays alive for the whole loop over its lines.
    const LineBuffer linhasDoFim = LineBuffer::fromText(fimDePagina);
    // The statement becomes a single VBScript string, which cannot span lines. The blank after
    // each line keeps words apart: "SELECT A" and "FROM B" become "SELECT A FROM B ".
    for (const QString &linha : linhasDoFim.lines())
        sql += linha + u' ';
    shell::ControlRegistry &janela = *context.janela;
    // The user name comes from the project row and is trimmed; the other two parts are taken from
    // the window's edits as they stand.
    const QString conexao = conexaoFirebird(texto(dados.Projeto, u"USUARIO"_s).trimmed(),
                                            janela.control<shell::Edit>(u"w_Senha1"_s).text(),
                                            janela.control<shell::Edit>(u"w_Path"_s).text(), Espacamento::Espacado);
    // The page's barImage constant points to figuras/grafico.jpg, so the bars have no picture
    // without this copy.
    CopiaFigura(context, u"grafico.jpg"_s, QString(), u"figuras"_s);
    const QString quantos = QString::number(linhas);
    LineBuffer pagina;
    // The one count fills numRegistros and both array bounds, and plus 2 it replaces %COLSPAN%,
    // the same sum the routine makes for the title row. For 4 rows the arrays have slots 0 to 4,
    // of which 0 to 3 are filled, and the colspan is 6. The title is escaped for HTML first and
    // quoted for VBScript second, because BarChart writes it out unescaped; the labels are escaped
    // by the routine itself.
    pagina << u"<%@ LANGUAGE=\"VBSCRIPT\" %>"_s << u"<% Option Explicit %>"_s
           << u"<!-- #INCLUDE FILE=\"Common.asp\" --><!-- #INCLUDE FILE=\"Header.html\" --><!-- #INCLUDE FILE=\"Footer.asp\" -->"_s
           << u"<%"_s << u"Const grafaltura = 300"_s << u"Const graflargura = 600"_s
           << u"Const barImage = \"figuras/grafico.jpg\""_s << QString()
           << QString(BarChart).replace(u"%COLSPAN%"_s, QString::number(linhas + 2)) << QString()
           << u"Dim cnGrafico, rs, numRegistros, i"_s << u"Set cnGrafico = Server.CreateObject(\"ADODB.Connection\")"_s
           << u"cnGrafico.Open %1"_s.arg(vb(conexao)) << u"Set rs = cnGrafico.Execute(%1)"_s.arg(vb(sql))
           << u"numRegistros = %1"_s.arg(quantos) << u"' numRegistros = rs.RecordCount"_s
           << u"Dim VetorNomes(%1), VetorQuantidade(%1)"_s.arg(quantos) << u"i = 0"_s
           << u"Do While i < numRegistros And Not rs.EOF"_s << u"  VetorNomes(i) = rs(%1)"_s.arg(vb(nomes))
           << u"  VetorQuantidade(i) = rs(%1)"_s.arg(vb(valores)) << u"  rs.MoveNext"_s << u"  i = i + 1"_s
           << u"Loop"_s << u"%>"_s << u"<HTML>"_s << u"<BODY>"_s << u"<CENTER>"_s
           << u"<% BarChart VetorQuantidade, VetorNomes, %1, \"Tipo\" %>"_s.arg(
                  vb(html(texto(dados.Paginas, u"TITULO"_s))))
           << u"</CENTER>"_s << u"</BODY>"_s << u"</HTML>"_s << u"<%"_s << u"rs.Close"_s << u"Set rs = Nothing"_s
           << u"%>"_s;
    gravaPeloMemo(context, context.Memoasp, nomeArquivo + u".asp"_s, pagina);
}

namespace {

// The routines of the login script that need no name from the project, so they are a fixed text.
// EnderecoDoSite accepts "menu.asp" but turns down an empty text, a colon, a backslash anywhere or
// a leading "//". EsqueciLigado compares with "1", so an empty text or "0" switches the
// forgotten-password part off. Both Show routines either Parse a block or set it to an empty text.
// Forgot_Show takes the key from login on a first view and from PK_login after an error, so the
// entry survives the round trip.
const QString LoginRotinas = uR"asp(' An address inside the site: no scheme, no other host.
Function EnderecoDoSite(sEndereco)
  EnderecoDoSite = False
  If (sEndereco & "") = "" Then Exit Function
  If InStr(sEndereco, ":") > 0 Or InStr(sEndereco, "\") > 0 Or Left(sEndereco, 2) = "//" Then Exit Function
  EnderecoDoSite = True
End Function

' The forgot-password form is shown, and answered, only when the site sends mail.
Function EsqueciLigado()
  EsqueciLigado = Not (getConfig("email_component") < "1")
End Function

Sub LostTitle_Show()
  SetVar "FormTitle", "Forgot Password ?"
  If Not EsqueciLigado() Then
    SetVar "FormLostTitle", ""
    Exit Sub
  End If
  SetVar "Field1", "<b>Por Favor entre com seu login ou email no campo abaixo.<br>Nós iremos mandar um email com sua senha para você.</b>"
  Parse "FormLostTitle", False
End Sub

Sub Forgot_Show()
  Dim sKey
  If sForgotErr = "" Then
    SetVar "ForgotError", ""
    sKey = GetParam("login")
  Else
    SetVar "sForgotErr", sForgotErr
    Parse "ForgotError", False
    sKey = GetParam("PK_login")
  End If
  SetVar "PK_login", ToHTML(sKey)
  If Not EsqueciLigado() Then
    SetVar "FormForgot", ""
    Exit Sub
  End If
  SetVar "ForgotEdit", ""
  Parse "ForgotInsert", False
  SetVar "ForgotCancel", ""
  SetVar "login", ToHTML(GetParam("login"))
  Parse "FormForgot", False
End Sub)asp"_s;

} // namespace

// Builds both texts completely before saving either. The login statement runs on TABELAPADRAO of
// the page, the forgotten-password search on the current table's NOME; the two can differ, so both
// names are checked.
void GeraArquivosSenha(GenerationContext &context)
{
    const BotaoOcupado ocupado(context);
    repository::Dados &dados = context.dados;
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString tabela = texto(dados.Paginas, u"TABELAPADRAO"_s);
    const QString tabelaAtual = texto(dados.Tabelas, u"NOME"_s);
    const auto [login, senha] = primeiroEUltimo(dados.Campos);
    QStringList recusados;
    // These four names are pasted into SQL text, where a parameter cannot stand in for a name; the
    // values typed by the visitor are bound instead.
    for (const QString &nome : {login, senha, tabela, tabelaAtual})
        anotaSeRecusado(recusados, nome);
    if (recusa(context, nomeArquivo + u".asp"_s, recusados))
        return;
    // Where the visitor is sent after a successful login; it is written into the script as a
    // constant, so a later change needs the page generated again.
    const QString destino = texto(dados.Paginas, u"HTML"_s);
    // For login APELIDO, table MEDICOS and password column SENHA this gives "SELECT APELIDO FROM
    // MEDICOS WHERE APELIDO = ? AND SENHA = ?". The marks are filled in order, so the script must
    // add the login first and the password second.
    const QString consultaLogin = u"SELECT %1 FROM %2 WHERE %1 = ? AND %3 = ?"_s.arg(login, tabela, senha);
    LineBuffer script;
    // Each openrs in this script is preceded by one AdicionaParametro per question mark, in the
    // same order; the forgotten-password searches add sLogin twice because they compare it with
    // two columns. The session values are emptied before the action runs, so a failed login leaves
    // no earlier user signed in. The action comes before the Show routines, since these read the
    // sLoginErr and sForgotErr it sets, and the Parse of main comes last because it gathers the
    // other blocks. rsLogin is closed before the branch, as Response.Redirect ends the script.
    script << u"<%"_s << u"' %1.asp: a página de entrada no sistema"_s.arg(nomeArquivo) << u"%>"_s
           << QString(MontaIncludes()).replace(u"\r\n"_s, QString()) << u"<%"_s
           << u"Dim sFileName, sTemplateFileName, sAction, sForm, sLoginErr, sForgotErr"_s
           << u"sFileName = %1"_s.arg(vb(nomeArquivo + u".asp"_s))
           << u"sTemplateFileName = %1"_s.arg(vb(nomeArquivo + u".html"_s)) << u"Session(\"UserID\") = \"\""_s
           << u"Session(\"EMPRESAID\") = \"\""_s << u"Session(\"UserRights\") = \"\""_s
           << u"sAction = GetParam(\"FormAction\")"_s << u"sForm = GetParam(\"FormName\")"_s << u"sLoginErr = \"\""_s
           << u"sForgotErr = \"\""_s << u"Select Case sForm"_s << u"Case \"Login\""_s << u"  LoginAction sAction"_s
           << u"Case \"Forgot\""_s << u"  If EsqueciLigado() Then ForgotAction sAction"_s << u"End Select"_s
           << u"LoadTemplate sAppPath & sTemplateFileName, \"main\""_s << u"LoadTemplate sHeaderFileName, \"Header\""_s
           << u"LoadTemplate sFooterFileName, \"Footer\""_s << u"SetVar \"FileName\", sFileName"_s << u"Footer_Show"_s
           << u"Login_Show"_s << u"LostTitle_Show"_s << u"Forgot_Show"_s << u"Parse \"Header\", False"_s
           << u"Parse \"Footer\", False"_s << u"Parse \"main\", False"_s << u"Response.Write PrintVar(\"main\")"_s
           << u"cn.Close"_s << u"Set cn = Nothing"_s << u"UnloadTemplate"_s << QString()
           << u"Sub LoginAction(sAction)"_s << u"  Dim sLogin, sPassword, rsLogin, sQueryString, sPage, bAchou"_s
           << u"  sQueryString = GetParam(\"querystring\")"_s << u"  sPage = GetParam(\"ret_page\")"_s
           << u"  Select Case sAction"_s << u"  Case \"login\""_s << u"    sLogin = GetParam(\"Login\") & \"\""_s
           << u"    sPassword = GetParam(\"Password\") & \"\""_s << u"    AdicionaParametro sLogin"_s
           << u"    AdicionaParametro sPassword"_s << u"    openrs rsLogin, %1"_s.arg(vb(consultaLogin))
           << u"    bAchou = Not rsLogin.EOF"_s << u"    rsLogin.Close"_s << u"    If Not bAchou Then"_s
           << u"      sLoginErr = \"Login ou Senha estao incorretos.\""_s << u"    Else"_s
           << u"      Session(\"UserID\") = sLogin"_s << u"      Session(\"UserRights\") = 1"_s
           << u"      Response.Redirect %1"_s.arg(vb(destino)) << u"    End If"_s << u"  Case \"logout\""_s
           << u"    Session(\"UserID\") = \"\""_s << u"    Session(\"EMPRESAID\") = \"\""_s
           << u"    Session(\"UserRights\") = \"\""_s << u"    cn.Close"_s << u"    If EnderecoDoSite(sPage) Then"_s
           << u"      Response.Redirect sPage & \"?\" & sQueryString"_s << u"    Else"_s
           << u"      Response.Redirect sFileName"_s << u"    End If"_s << u"  End Select"_s << u"End Sub"_s << QString()
           << u"Sub Login_Show()"_s << u"  Dim rsUser"_s << u"  SetVar \"FormTitle\", \"Login\""_s
           << u"  SetVar \"sLoginErr\", sLoginErr"_s << u"  SetVar \"querystring\", ToHTML(GetParam(\"querystring\"))"_s
           << u"  SetVar \"ret_page\", ToHTML(GetParam(\"ret_page\"))"_s << u"  If (Session(\"UserID\") & \"\") = \"\" Then"_s
           << u"    SetVar \"LogoutAct\", \"\""_s << u"    SetVar \"UserInd\", \"\""_s
           << u"    SetVar \"Login\", ToHTML(GetParam(\"Login\"))"_s << u"    If sLoginErr = \"\" Then"_s
           << u"      SetVar \"LoginError\", \"\""_s << u"    Else"_s << u"      Parse \"LoginError\", False"_s
           << u"    End If"_s << u"    Parse \"LoginAct\", False"_s << u"  Else"_s << u"    SetVar \"LoginError\", \"\""_s
           << u"    SetVar \"LoginAct\", \"\""_s << u"    AdicionaParametro Session(\"UserID\")"_s
           << u"    openrs rsUser, %1"_s.arg(vb(u"SELECT %1 FROM members WHERE A_MEDICOS = ?"_s.arg(login)))
           << u"    If Not rsUser.EOF Then SetVar \"UserID\", ToHTML(rsUser(0))"_s << u"    rsUser.Close"_s
           << u"    Parse \"UserInd\", False"_s << u"  End If"_s << u"  Parse \"FormLogin\", False"_s << u"End Sub"_s
           << QString() << u"Sub ForgotAction(sAction)"_s << u"  Dim sLogin, rsForgot, sValor, rsMedicos, sBody"_s
           << u"  sLogin = GetParam(\"login\") & \"\""_s << u"  Select Case sAction"_s << u"  Case \"insert\", \"update\""_s
           << u"    AdicionaParametro sLogin"_s << u"    AdicionaParametro sLogin"_s
           << u"    openrs rsForgot, %1"_s.arg(vb(u"SELECT %1 FROM %2 WHERE %1 = ? OR EMAIL = ?"_s.arg(login, tabelaAtual)))
           << u"    sValor = \"\""_s << u"    If Not rsForgot.EOF Then sValor = rsForgot(0) & \"\""_s
           << u"    rsForgot.Close"_s << u"    If sValor = \"\" Then"_s
           << u"      sForgotErr = \"<br>Desculpe. Nós não encontramos seu login ou Email em nossos registros.\""_s
           << u"      Exit Sub"_s << u"    End If"_s << u"    If sAction = \"insert\" Then"_s
           << u"      AdicionaParametro sLogin"_s << u"      AdicionaParametro sLogin"_s
           << u"      openrs rsMedicos, \"SELECT APELIDO, SENHADICOM, EMAIL FROM MEDICOS WHERE APELIDO = ? OR EMAIL = ?\""_s
           << u"      Do While Not rsMedicos.EOF"_s
           << u"        sBody = Replace(Replace(getConfig(\"lost_password_body\") & \"\", \"{login}\", rsMedicos(\"APELIDO\") & \"\"), \"{password}\", rsMedicos(\"SENHADICOM\") & \"\")"_s
           << u"        sendemail rsMedicos(\"EMAIL\"), getConfig(\"sender_email\"), \"Registration confirmation\", sBody"_s
           << u"        rsMedicos.MoveNext"_s << u"      Loop"_s << u"      rsMedicos.Close"_s << u"    End If"_s
           << u"    cn.Close"_s << u"    Response.Redirect \"-Login.asp\""_s << u"  End Select"_s << u"End Sub"_s
           << QString() << LoginRotinas << u"%>"_s;

    QStringList recusadosDoCabecalho;
    QString fundo = texto(dados.Paginas, u"PANODEFUNDO"_s);
    // The page's own background comes first, then the project's. With neither, the body uses
    // fundo1.gif and keeps it fixed while the page scrolls.
    if (fundo.isEmpty())
        fundo = texto(dados.Projeto, u"PANODEFUNDO"_s);
    const QString corpo = fundo.isEmpty()
        ? u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" topmargin=\"0\">"_s
        : u"<body class=\"PageBODY\" background=\"figuras/%1\" topmargin=\"0\">"_s.arg(html(fundo));
    // A pattern for the label cells: arg() returns a new string, so the same pattern serves each
    // label in both forms.
    const QString rotulo = u"<td bgcolor=\"#E2EBEF\"><font face=\"Tahoma\" size=\"1\" color=\"#3A5B6B\">%1</font></td>"_s;
    // The template shows these two pictures from figuras, one beside the form and one as its
    // submit button.
    CopiaFigura(context, u"chave.jpg"_s, QString(), u"figuras"_s);
    CopiaFigura(context, u"entrar.jpg"_s, QString(), u"figuras"_s);
    LineBuffer modelo;
    // The template the script loads as main. A block runs from BeginX to EndX and is addressed by
    // X in the script's SetVar and Parse calls, so a rename must be made in both texts; names in
    // braces are single values. UserInd and LoginAct are alternatives inside one form: each has
    // its own hidden FormAction, logout or login, which selects the case in LoginAction. The
    // hidden FormName, Login or Forgot, decides which action routine runs at all.
    modelo << MontaCabecalhoHTML(context, u"N"_s, recusadosDoCabecalho) << corpo << u"<center>"_s
           << u"<table><tr><td width=\"287\" height=\"61\" align=\"center\"><b>Favor informar o Login e a Senha</b></td></tr></table>"_s
           << u"<table>"_s << u"<tr>"_s << u"<td><img src=\"figuras/chave.jpg\" alt=\"\"></td>"_s << u"<td>"_s
           << u"<!--BeginFormLoginHeader--><!--EndFormLoginHeader-->"_s << u"<!--BeginFormLogin-->"_s
           << u"<form method=\"post\" action=\"{FileName}\" name=\"Login\">"_s
           << u"<table width=\"293\" height=\"135\">"_s
           << u"<!--BeginLoginError--><tr><td colspan=\"2\"><font color=\"#FF3300\">{sLoginErr}</font></td></tr><!--EndLoginError-->"_s
           << u"<!--BeginUserInd-->"_s << u"<tr>"_s + rotulo.arg(u"Usuário:"_s) + u"<td>{UserID}</td></tr>"_s
           << u"<tr><td colspan=\"2\">Deseja fechar a sessão?"_s
           << u"<input type=\"hidden\" name=\"ret_page\" value=\"{ret_page}\">"_s
           << u"<input type=\"hidden\" name=\"querystring\" value=\"{querystring}\">"_s
           << u"<input type=\"hidden\" name=\"FormName\" value=\"Login\">"_s
           << u"<input type=\"hidden\" name=\"FormAction\" value=\"logout\">"_s
           << u"<input type=\"submit\" value=\"Logout\"></td></tr>"_s << u"<!--EndUserInd-->"_s
           << u"<!--BeginLoginAct-->"_s
           << u"<tr>"_s + rotulo.arg(u"Login"_s)
                  + u"<td><input type=\"text\" name=\"Login\" value=\"{Login}\" maxlength=\"50\" size=\"20\"></td></tr>"_s
           << u"<tr>"_s + rotulo.arg(u"Senha"_s)
                  + u"<td><input type=\"password\" name=\"Password\" maxlength=\"50\" size=\"20\"></td></tr>"_s
           << u"<tr><td colspan=\"2\"><input type=\"hidden\" name=\"ret_page\" value=\"{ret_page}\">"_s
           << u"<input type=\"hidden\" name=\"querystring\" value=\"{querystring}\">"_s
           << u"<input type=\"hidden\" name=\"FormName\" value=\"Login\">"_s
           << u"<input type=\"hidden\" name=\"FormAction\" value=\"login\">"_s
           << u"<input type=\"image\" src=\"figuras/entrar.jpg\" width=\"63\" height=\"18\"></td></tr>"_s
           << u"<!--EndLoginAct-->"_s << u"</table>"_s << u"</form>"_s << u"<!--EndFormLogin-->"_s
           << u"<!--BeginFormLoginFooter--><!--EndFormLoginFooter-->"_s << u"</td>"_s << u"</tr>"_s << u"</table>"_s
           << u"<table>"_s << u"<!--BeginFormLostTitleHeader--><!--EndFormLostTitleHeader-->"_s
           << u"<!--BeginFormLostTitle--><tr><td>{FormTitle}</td></tr><tr><td>{Field1}</td></tr><!--EndFormLostTitle-->"_s
           << u"<!--BeginFormLostTitleFooter--><!--EndFormLostTitleFooter-->"_s << u"</table>"_s << u"<table>"_s
           << u"<!--BeginFormForgotHeader--><!--EndFormForgotHeader-->"_s << u"<!--BeginFormForgot-->"_s
           << u"<tr><td><form method=\"get\" name=\"Forgot\" action=\"{FileName}\">"_s
           << u"<table width=\"276\" height=\"73\">"_s
           << u"<!--BeginForgotError--><tr><td colspan=\"2\">{sForgotErr}</td></tr><!--EndForgotError-->"_s
           << u"<tr>"_s + rotulo.arg(u"Login ou Email"_s)
                  + u"<td><input type=\"text\" name=\"login\" maxlength=\"30\" size=\"30\" value=\"{login}\"></td></tr>"_s
           << u"<!--BeginForgotInsert--><tr><td colspan=\"2\"><input type=\"hidden\" name=\"FormAction\" value=\"insert\">"
              "<input type=\"submit\" value=\"Get Password\"></td></tr><!--EndForgotInsert-->"_s
           << u"</table>"_s << u"<input type=\"hidden\" name=\"FormName\" value=\"Forgot\">"_s
           << u"<input type=\"hidden\" name=\"PK_login\" value=\"{PK_login}\">"_s << u"</form></td></tr>"_s
           << u"<!--EndFormForgot-->"_s << u"<!--BeginFormForgotFooter--><!--EndFormForgotFooter-->"_s << u"</table>"_s
           << u"</center>"_s << u"<p></p>"_s << u"<p>{Footer}</p>"_s << u"<p align=\"center\"></p>"_s << u"</body>"_s
           << u"</html>"_s;
    // The template takes MemoHtml and the script Memoasp, so both stay visible side by side. The
    // two file names must keep the same stem, because the script names its template as that stem
    // plus .html.
    gravaPeloMemo(context, membro<shell::Memo>(context, u"MemoHtml"_s), nomeArquivo + u".html"_s, modelo);
    gravaPeloMemo(context, context.Memoasp, nomeArquivo + u".asp"_s, script);
}

} // namespace pelmora::generation::asp
