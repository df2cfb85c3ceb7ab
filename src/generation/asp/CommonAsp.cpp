/*
 * Builds the texts that the generated ASP pages share and saves each one through gravaNoProjeto.
 * The connection string comes from the project row and is written into common.asp and global.asp,
 * while the blocked page and the lookup page take their details from the current page, table and
 * field rows. Those two pages lean on names that common.asp defines: GetParam, sAppPath and the
 * header and footer file names, strConexao. A change to a routine or variable in the shared script
 * therefore has to be matched in the lines that the other generators write.
 */
#include "generation/asp/CommonAsp.h"

#include "db/FieldType.h"
#include "generation/asp/AspText.h"
#include "generation/asp/Fragmentos.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Quoting.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

// Reads the three columns from the current row of Projeto, so that row must be the project being
// generated.
QString conexaoDoProjeto(GenerationContext &context)
{
    const db::Dataset &projeto = context.dados.Projeto;
    // Only the user name is trimmed. The password goes on as stored, because a blank at either end
    // of it may be part of it.
    return conexaoFirebird(texto(projeto, u"USUARIO"_s).trimmed(), texto(projeto, u"SENHA"_s),
                           texto(projeto, u"BANCO"_s));
}

// Copied unchanged into common.asp, after the lines that open strConexao and cn, which these
// routines use without declaring. The asp delimiter is needed because the script itself contains a
// closing parenthesis followed by a quote. AdicionaParametro keys the values 0, 1, 2, and openrs
// binds them in that order to the question marks of its statement, as p0, p1, p2. The declared
// size is the length plus one, so that an empty value still has a size above zero. ToSQL turns the
// Number 3,5 into 3.5, and getValFromLOV needs value and label pairs, so an array of four elements
// (UBound 3) passes.
const QString RotinasComuns = uR"asp(' The values the page binds to its next statement, in order; openrs empties the list.
Dim aParametrosSQL
Set aParametrosSQL = Server.CreateObject("Scripting.Dictionary")

Sub AdicionaParametro(valor)
  aParametrosSQL.Add aParametrosSQL.Count, valor
End Sub

Sub openrs(rs, sql)
  Dim cmd, chave, valor
  If aParametrosSQL.Count = 0 Then
    Set rs = Server.CreateObject("ADODB.Recordset")
    rs.Open sql, strConexao, adOpenForwardOnly, adLockReadOnly
  Else
    Set cmd = Server.CreateObject("ADODB.Command")
    Set cmd.ActiveConnection = strConexao
    cmd.CommandText = sql
    For Each chave In aParametrosSQL.Keys
      valor = aParametrosSQL.Item(chave)
      cmd.Parameters.Append cmd.CreateParameter("p" & chave, adVarChar, adParamInput, Len(valor & "") + 1, valor)
    Next
    Set rs = cmd.Execute
  End If
  aParametrosSQL.RemoveAll
End Sub

Sub openStaticRS(rs, sql)
  Set rs = Server.CreateObject("ADODB.Recordset")
  rs.CursorLocation = adUseServer
  rs.Open sql, strConexao, adOpenStatic, adLockReadOnly
End Sub

Dim bDebug, sAppPath, sHeaderFileName, sFooterFileName
bDebug = False
sAppPath = Request.ServerVariables("PATH_TRANSLATED")
sAppPath = Left(sAppPath, InStrRev(sAppPath, "\"))
sHeaderFileName = sAppPath & "Header.html"
sFooterFileName = sAppPath & "Footer.html"

Function ToHTML(strValue)
  If IsNull(strValue) Then
    ToHTML = ""
  Else
    ToHTML = Server.HTMLEncode(strValue & "")
  End If
End Function

Function ToURL(strValue)
  If IsNull(strValue) Then
    ToURL = ""
  Else
    ToURL = Server.URLEncode(strValue & "")
  End If
End Function

Function GetValueHTML(rs, strFieldName)
  GetValueHTML = ToHTML(GetValue(rs, strFieldName))
End Function

Function GetValue(rs, strFieldName)
  Dim res
  On Error Resume Next
  If rs Is Nothing Then
    res = "1234"
  ElseIf Not rs.EOF And strFieldName <> "" Then
    res = rs(strFieldName)
    If IsNull(res) Then
      res = "12345"
    ElseIf VarType(res) = vbBoolean Then
      If res Then
        res = "1"
      Else
        res = "0"
      End If
    End If
  Else
    res = "123456x"
  End If
  If bDebug And Err.Number <> 0 Then Response.Write Err.Description
  On Error GoTo 0
  GetValue = res
End Function

Function GetParam(ParamName)
  Dim valor
  valor = Request.QueryString(ParamName) & ""
  If valor = "" Then valor = Request.Form(ParamName) & ""
  If valor = "" Then
    GetParam = Empty
  Else
    GetParam = valor
  End If
End Function

Function ToSQL(Value, sType)
  If (Value & "") = "" Then
    ToSQL = "Null"
  ElseIf sType = "Number" Then
    ToSQL = Replace(CStr(Value), ",", ".")
  Else
    ToSQL = "'" & Replace(Value, "'", "''") & "'"
  End If
End Function

Function DLookUp(Table, fName, sWhere)
  Dim rsLookUp, valor
  Set rsLookUp = cn.Execute("SELECT " & fName & " FROM " & Table & " WHERE " & sWhere)
  valor = ""
  If Not rsLookUp.EOF Then valor = rsLookUp(0)
  If IsNull(valor) Then valor = ""
  rsLookUp.Close
  DLookUp = valor
End Function

Function getCheckBoxValue(sVal, CheckedValue, UnCheckedValue, sType)
  Dim valor
  If IsEmpty(sVal) Then
    valor = UnCheckedValue
  Else
    valor = CheckedValue
  End If
  If (valor & "") = "" Then
    getCheckBoxValue = "Null"
  ElseIf sType = "Number" Then
    getCheckBoxValue = valor
  Else
    getCheckBoxValue = "'" & Replace(valor, "'", "''") & "'"
  End If
End Function

Function getValFromLOV(sVal, aArr)
  Dim i
  getValFromLOV = ""
  If Not IsArray(aArr) Then Exit Function
  If (UBound(aArr) Mod 2) <> 1 Then Exit Function
  For i = 0 To UBound(aArr) Step 2
    If CStr(aArr(i)) = CStr(sVal) Then
      getValFromLOV = aArr(i + 1)
      Exit Function
    End If
  Next
End Function

Function ProcessError()
  Dim primeiro
  ProcessError = ""
  If cn.Errors.Count > 0 Then
    Set primeiro = cn.Errors.Item(0)
    ProcessError = primeiro.Description & " (" & primeiro.Source & ")"
  ElseIf Err.Number <> 0 Then
    ProcessError = Err.Description
  End If
End Function

Sub CheckSecurity(iLevel)
  If (Session("UserID") & "") = "" Then
    Response.Redirect "paginabloqueada.asp?QueryString=" & Server.URLEncode(Request.ServerVariables("QUERY_STRING")) & "&ret_page=" & Server.URLEncode(Request.ServerVariables("SCRIPT_NAME"))
  End If
End Sub

Sub EnviaEmail(email_to, email_from, email_subject, email_body)
  Dim objMail
  Set objMail = Server.CreateObject("CDONTS.NewMail")
  objMail.BodyFormat = 1
  objMail.MailFormat = 1
  objMail.Send email_from, email_to, email_subject, email_body
  Set objMail = Nothing
End Sub

Sub sendemails(email_sql, email_from, email_subject, email_body)
  Dim rsEmail
  Set rsEmail = cn.Execute(email_sql)
  Do While Not rsEmail.EOF
    EnviaEmail rsEmail(0), email_from, email_subject, email_body
    rsEmail.MoveNext
  Loop
  rsEmail.Close
End Sub

Sub sendemail(email_to, email_from, email_subject, email_body)
  EnviaEmail email_to, email_from, email_subject, email_body
  If bDebug Then
    Response.Write "<hr>EMAIL<br>Para:" & email_to & "<br>De:" & email_from & "<br>Assunto:" & email_subject & "<br>Conteudo:" & email_body & "<br><hr>"
  End If
End Sub

Function getConfig(var)
  ' The site keeps no settings of its own.
End Function

Function ToNum(var)
  If (var & "") = "" Then
    ToNum = 0
  Else
    ToNum = CLng(var)
  End If
End Function

Function FormataDataUpdate(Data)
  FormataDataUpdate = ""
  If (Data & "") <> "" Then
    FormataDataUpdate = Right("0" & Month(Data), 2) & "/" & Right("0" & Day(Data), 2) & "/" & Year(Data)
  End If
End Function

' A date typed as dd/mm/yyyy as the text mm/dd/yyyy; Empty for anything else.
Function DataMesDiaAno(valor)
  Dim texto
  DataMesDiaAno = Empty
  texto = valor & ""
  If Len(texto) <> 10 Then Exit Function
  If Mid(texto, 3, 1) <> "/" Or Mid(texto, 6, 1) <> "/" Then Exit Function
  If Not IsNumeric(Left(texto, 2)) Or Not IsNumeric(Mid(texto, 4, 2)) Or Not IsNumeric(Right(texto, 4)) Then Exit Function
  DataMesDiaAno = Mid(texto, 4, 2) & "/" & Left(texto, 2) & "/" & Right(texto, 4)
End Function

Function BinaryToString(strBinary)
  Dim i, texto
  If VarType(strBinary) = vbString Then
    BinaryToString = strBinary
    Exit Function
  End If
  texto = ""
  For i = 1 To LenB(strBinary)
    texto = texto & Chr(AscB(MidB(strBinary, i, 1)))
  Next
  BinaryToString = texto
End Function)asp"_s;

} // namespace

// Works from one connection string and two independent buffers, with the saving left to the end.
void GeraCommonASP(GenerationContext &context)
{
    // Computed once, so that both files open the same database with the same user.
    const QString conexao = conexaoDoProjeto(context);
    LineBuffer common;
    // The order counts: adovbs.inc supplies the ad constants that the routines name, and the
    // connection must be open before a page calls any of them. Set cn = strConexao makes a second
    // name for the same object, not a second connection, which is why ProcessError can read from
    // cn.Errors what went wrong in a statement run through strConexao. The string passes through
    // vb because it stands as a VBScript expression after Open.
    common << u"<!-- #INCLUDE FILE=\"adovbs.inc\" -->"_s << u"<!-- #INCLUDE FILE=\"TemplateObj.asp\" -->"_s << u"<%"_s
           << u"Dim strConexao, cn"_s << u"Set strConexao = Server.CreateObject(\"ADODB.Connection\")"_s
           << u"strConexao.Open %1"_s.arg(vb(conexao)) << u"Set cn = strConexao"_s << QString() << RotinasComuns
           << u"%>"_s;
    // This file declares strConexao again, so a page includes either it or common.asp. With both,
    // VBScript would stop at the second Dim with a redefined name.
    LineBuffer global;
    global << u"<%"_s << u"Dim strConexao, rs"_s << u"Set strConexao = Server.CreateObject(\"ADODB.Connection\")"_s
           << u"strConexao.Open %1"_s.arg(vb(conexao)) << u"Set rs = Server.CreateObject(\"ADODB.Recordset\")"_s
           << u"%>"_s;
    gravaNoProjeto(context, u"common.asp"_s, common);
    gravaNoProjeto(context, u"global.asp"_s, global);
}

// Writes a script and the template it fills: the script loads paginabloqueada.html under the name
// main, and the two file names must stay in step with the ones saved at the end.
void GeraPaginaBloqueada(GenerationContext &context)
{
    LineBuffer script;
    // The templates are loaded first, then the variable is set, and main is parsed after Header
    // and Footer because its text holds the {Footer} mark. CheckSecurity must not be called in
    // this page: it redirects a visitor without a session user to this very page, which would then
    // redirect to itself without end.
    script << MontaIncludes() << u"<%"_s << u"Dim sFileName, sTemplateFileName, sAction, sForm"_s
           << u"sFileName = \"paginabloqueada.asp\""_s << u"sTemplateFileName = \"paginabloqueada.html\""_s
           << u"sAction = GetParam( \"FormAction\" )"_s << u"sForm   = GetParam( \"FormName\" )"_s
           << u"LoadTemplate sAppPath & sTemplateFileName, \"main\""_s << u"LoadTemplate sHeaderFileName, \"Header\""_s
           << u"LoadTemplate sFooterFileName, \"Footer\""_s << u"SetVar \"FileName\", sFileName"_s << u"Footer_Show"_s
           << u"Parse \"Header\", False"_s << u"Parse \"Footer\", False"_s << u"Parse \"main\", False"_s
           << u"Response.write PrintVar(\"main\")"_s << u"UnloadTemplate"_s << u"%>"_s;
    // Goes through html because it lands inside a quoted attribute. A width such as 100% is fine
    // there, since it is put in by the only arg call on its line and its percent sign is not read
    // as a marker.
    const QString largura = html(texto(context.dados.Paginas, u"LARGURATAB"_s));
    LineBuffer pagina;
    pagina << inicioDoCabecalho() << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"Default.css\">"_s
           << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"Header.css\">"_s
           << u"<script type=\"text/javascript\" src=\"funcoesjavascript.js\"></script>"_s << u"</head>"_s
           << u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" topmargin=\"0\">"_s
           << u"<table width=\"%1\" align=\"center\">"_s.arg(largura)
           << u"<tr><td align=\"center\"><font size=\"6\">Pagina com Acesso Bloqueado</font></td></tr>"_s
           << u"<tr><td align=\"center\"><font size=\"6\">Favor Logar no Sistema Primeiro</font></td></tr>"_s
           << u"<tr><td align=\"center\"><img src=\"figuras/cadeado.jpg\" alt=\"\"></td></tr>"_s
           << u"<tr><td align=\"center\"><a href=\"login.asp\">Logar no site</a></td></tr>"_s
           << u"<tr><td align=\"center\">%1</td></tr>"_s.arg(html(context.copyright)) << u"</table>"_s
           << u"{Footer}"_s << u"</body>"_s << u"</html>"_s;
    gravaNoProjeto(context, u"paginabloqueada.asp"_s, script);
    gravaNoProjeto(context, u"paginabloqueada.html"_s, pagina);
}

// Reads the current field row, refuses unusable names, picks the parameter type and only then
// writes the page. The page replies with JavaScript text: the alert when the key is missing,
// malformed or unknown, and nothing when a row is found.
void GeraPaginaBusca(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const model::Field atual = model::readField(dados.Campos);
    // These four are references into atual, the local copy of the field row, so they stay valid up
    // to the end of the function.
    const QString &campo = atual.campo;
    const QString &tabela = atual.tabelaOrigem;
    const QString &mostrar = atual.mostrarCampo;
    const QString &chave = atual.campoChave;
    // For the page file Cliente and the field CIDADE this gives Cliente_Busca_CIDADE.asp. It is
    // built before the names are checked because recusa takes it too.
    const QString arquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s) + u"_Busca_"_s + campo + u".asp"_s;
    QStringList recusados;
    // Table and column names cannot be bound as parameters and go into the statement as text, so
    // they are checked here. The loop goes through all four before anything is refused, so one
    // message can cover several bad names.
    for (const QString &nome : {campo, tabela, mostrar, chave})
        anotaSeRecusado(recusados, nome);
    if (recusa(context, arquivo, recusados))
        return;
    // The type asked for is that of the field in its own table, not that of the key column in the
    // origin table, so the page relies on the two agreeing. Any type other than the two string
    // ones is handled as a number.
    const int tipo = repository::ObtemTipoCampo(dados.BancoOrigem, campo, texto(dados.Tabelas, u"NOME"_s));
    const bool textual = tipo == int(db::FieldType::String) || tipo == int(db::FieldType::WideString);
    // The page that loads this script needs an element with the id link_ plus the field name,
    // which gets the focus after the alert.
    const QString naoEncontrado =
        u"alert(\"Registro não Encontrado!\");\r\ndocument.getElementById('link_%1').focus();"_s.arg(campo);
    LineBuffer pagina;
    pagina << u"<!-- #INCLUDE FILE=\"Common.asp\" -->"_s << u"<%"_s << u"Dim chaveBusca, cmdBusca, rsBusca"_s
           << u"chaveBusca = GetParam(\"chave\")"_s;
    // Written for numeric keys only. A key such as abc becomes Empty and takes the not found
    // branch, where CDbl further down would otherwise raise a type error.
    if (!textual)
        pagina << u"If Not IsNumeric(chaveBusca) Then chaveBusca = Empty"_s;
    // GetParam returns Empty for an absent or blank key, so no statement is run in that case. The
    // three names are filled in by a single arg call, which does not search the inserted text for
    // further markers, and the question mark stays for the bound key.
    pagina << u"If IsEmpty(chaveBusca) Then"_s << u"  Response.Write %1"_s.arg(vb(naoEncontrado)) << u"Else"_s
           << u"  Set cmdBusca = Server.CreateObject(\"ADODB.Command\")"_s
           << u"  Set cmdBusca.ActiveConnection = strConexao"_s
           << u"  cmdBusca.CommandText = %1"_s.arg(vb(u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(mostrar, tabela, chave)));
    // The parameter type has to follow the same choice as the numeric test above. A text key is
    // sent with its length plus one as size, and a numeric key such as 42 is converted and sent as
    // an eight byte double.
    if (textual)
        pagina << u"  cmdBusca.Parameters.Append cmdBusca.CreateParameter(\"chave\", adVarChar, adParamInput, Len(chaveBusca) + 1, chaveBusca)"_s;
    else
        pagina << u"  cmdBusca.Parameters.Append cmdBusca.CreateParameter(\"chave\", adDouble, adParamInput, 8, CDbl(chaveBusca))"_s;
    // The recordset exists only in the Else branch, so it is closed before End If. The value of
    // the selected column is not sent back: the query serves just to find out whether a row
    // exists.
    pagina << u"  Set rsBusca = cmdBusca.Execute"_s << u"  If rsBusca.EOF Then Response.Write %1"_s.arg(vb(naoEncontrado))
           << u"  rsBusca.Close"_s << u"End If"_s << u"%>"_s;
    gravaNoProjeto(context, arquivo, pagina);
}

} // namespace pelmora::generation::asp
