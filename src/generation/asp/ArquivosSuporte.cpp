/*
 * Produces the texts that the pages of a generated ASP site share: style sheets, a template
 * engine, a picture page and a page footer. Two commands drive it. One has other writers create
 * their files, then puts fixed texts into memos of the window; the other builds texts line by line
 * and saves them in the project's folder, passing all but the picture page through a memo. The
 * texts depend on one another by name: the footer script fills a placeholder in the HTML footer,
 * whose style class the footer style sheet defines, and it calls routines of the template engine.
 */
#include "generation/asp/ArquivosSuporte.h"

#include "generation/asp/AspText.h"
#include "generation/asp/CommonAsp.h"
#include "generation/asp/ConstantesAdo.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Quoting.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"
#include "shell/Controls.h"
#include "shell/ControlRegistry.h"
#include "shell/SilentStop.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

// Needs a window in the context: membro throws std::logic_error when there is none.
shell::Memo &memo(GenerationContext &context, const QString &nome)
{
    return membro<shell::Memo>(context, nome);
}

const QString DefaultCss = uR"asp($.SearchRecordSeparatorTD { background-color: #FFFFFF; }
.SearchFormTABLE { border-style: outset; border-width: 1; }
.SearchFormHeaderTD { background-color: #FF8080; text-align: center; }
// font 12
.SearchFormHeaderFONT { font-family: Verdana; font-size: 12pt; color: #FFFFFF; font-weight: bold; }
.SearchFieldCaptionTD { background-color: #FF8080; }
// font 10
.SearchFieldCaptionFONT { font-family: Verdana; font-size: 9pt; color: #000000; }
.SearchDataTD { background-color: #E6E6E6; }
.SearchDataFONT { font-family: Verdana; font-size: 9pt; color: #000000; }
.SearchColumnTD { background-color: #FF8080; }
.SearchColumnFONT { font-family: Verdana; font-size: 9pt; color: #000000; font-weight: bold; }
.AdminMenuFormHeaderTD { background-color: #FF8080; text-align: center; }
.AdminMenuFormHeaderFONT { font-family: Verdana; font-size: 9pt; color: #FFFFFF; font-weight: bold; }
.AdminMenuDataTD { background-color: #E6E6E6; font-family: Verdana; font-size: 9pt; }
.AdminColumnTD { background-color: #FF8080; font-family: Verdana; font-size: 9pt; }
.FormHeaderFONT { font-family: Verdana; font-size: 9pt; color: #FFFFFF; font-weight: bold; }
.FormHeaderTD { background-color: #FF8080; text-align: center; })asp"_s;

// The raw string opens directly with its first rule, so the memo's text starts without an empty
// line.
const QString HeaderCss = uR"asp(.HeaderDataTD { background-color: #FFFFFF; }
.HeaderDataFONT { font-family: Verdana; font-size: 10pt; color: #FFFFFF; }
.HeaderColumnFONT { font-size: 10pt; color: #000000; font-weight: bold; }
.HeaderColumnTD { background-color: #000000; })asp"_s;

// LoadTemplate must run first, as it creates the dictionaries the other routines use. It moves
// each block into its own entry and leaves a placeholder: "A<!--BeginRow-->x{N}<!--EndRow-->B"
// becomes "A{Row}B", with Row holding "x{N}". FillTemplate makes one pass and does not scan
// inserted values again, so an inner block must be parsed before the outer one; an unparsed block
// appears with its raw placeholders. Parse with True appends, which repeats a row. UnloadTemplate
// ends by setting objFSO to Empty because IsObject is still true for Nothing, and the next
// LoadTemplate would then create no dictionaries.
const QString TemplateObj = uR"asp(<%
' Template engine of the classic pages. A template is an HTML file whose placeholders are names in
' braces and whose blocks lie between <!--BeginName--> and <!--EndName-->.
'   LoadTemplate sAppPath & "pagina.html", "main"
'   SetVar "FormTitle", "Clientes"
'   Parse "main", False
'   Response.Write PrintVar("main")
'   UnloadTemplate
Dim objFSO, DBlocks, ParsedBlocks

Sub LoadTemplate(sPath, sName)
  Dim oFile, sBlock
  If Not IsObject(objFSO) Then
    Set objFSO = Server.CreateObject("Scripting.FileSystemObject")
    Set DBlocks = Server.CreateObject("Scripting.Dictionary")
    Set ParsedBlocks = Server.CreateObject("Scripting.Dictionary")
  End If
  If objFSO.FileExists(sPath) Then
    Set oFile = objFSO.OpenTextFile(sPath, 1)
    If oFile.AtEndOfStream Then
      DBlocks.Item(sName) = ""
    Else
      DBlocks.Item(sName) = oFile.ReadAll
    End If
    oFile.Close
    sBlock = NextDBlockName(sName)
    Do While sBlock <> ""
      SetBlock sName, sBlock
      sBlock = NextDBlockName(sName)
    Loop
  End If
End Sub

Sub SetBlock(sTplName, sBlockName)
  Dim sTpl, sBeginTag, sEndTag, iBegin, iEnd, sNested
  sBeginTag = "<!--Begin" & sBlockName & "-->"
  sEndTag = "<!--End" & sBlockName & "-->"
  sTpl = DBlocks.Item(sTplName)
  iBegin = InStr(sTpl, sBeginTag)
  If iBegin = 0 Then Exit Sub
  iEnd = InStr(iBegin, sTpl, sEndTag)
  If iEnd = 0 Then Exit Sub
  If Not DBlocks.Exists(sBlockName) Then
    DBlocks.Item(sBlockName) = Mid(sTpl, iBegin + Len(sBeginTag), iEnd - iBegin - Len(sBeginTag))
  End If
  DBlocks.Item(sTplName) = Left(sTpl, iBegin - 1) & "{" & sBlockName & "}" & Mid(sTpl, iEnd + Len(sEndTag))
  sNested = NextDBlockName(sBlockName)
  Do While sNested <> ""
    SetBlock sBlockName, sNested
    sNested = NextDBlockName(sBlockName)
  Loop
End Sub

Sub UnloadTemplate()
  Set objFSO = Nothing
  Set DBlocks = Nothing
  Set ParsedBlocks = Nothing
  objFSO = Empty
End Sub

Function GetVar(sName)
  GetVar = ""
  If DBlocks.Exists(sName) Then GetVar = DBlocks.Item(sName)
End Function

Sub SetVar(sName, sValue)
  ParsedBlocks.Item(sName) = Replace(Replace(sValue & "", "{", "&#123;"), "}", "&#125;")
End Sub

Sub Parse(sTplName, bRepeat)
  Dim sFilled
  sFilled = FillTemplate(GetVar(sTplName))
  If bRepeat And ParsedBlocks.Exists(sTplName) Then
    ParsedBlocks.Item(sTplName) = ParsedBlocks.Item(sTplName) & sFilled
  Else
    ParsedBlocks.Item(sTplName) = sFilled
  End If
End Sub

Function PrintVar(sName)
  PrintVar = ""
  If ParsedBlocks.Exists(sName) Then PrintVar = ParsedBlocks.Item(sName)
End Function

' A placeholder's name holds none of the characters of script and style braces.
Function IsPlaceholder(sName)
  Dim i
  IsPlaceholder = False
  If sName = "" Then Exit Function
  For i = 1 To Len(sName)
    If InStr(" ;:=({" & vbCr & vbLf & vbTab, Mid(sName, i, 1)) > 0 Then Exit Function
  Next
  IsPlaceholder = True
End Function

Function PlaceholderValue(sName)
  If ParsedBlocks.Exists(sName) Then
    PlaceholderValue = ParsedBlocks.Item(sName)
  Else
    PlaceholderValue = GetVar(sName)
  End If
End Function

Function FillTemplate(sText)
  Dim iPos, iOpen, iClose, sName, sOut
  sOut = ""
  iPos = 1
  Do
    iOpen = InStr(iPos, sText, "{")
    If iOpen = 0 Then Exit Do
    iClose = InStr(iOpen + 1, sText, "}")
    If iClose = 0 Then Exit Do
    sName = Mid(sText, iOpen + 1, iClose - iOpen - 1)
    If IsPlaceholder(sName) Then
      sOut = sOut & Mid(sText, iPos, iOpen - iPos) & PlaceholderValue(sName)
      iPos = iClose + 1
    Else
      sOut = sOut & Mid(sText, iPos, iOpen - iPos + 1)
      iPos = iOpen + 1
    End If
  Loop
  FillTemplate = sOut & Mid(sText, iPos)
End Function

Function NextDBlockName(sTemplateName)
  Dim sTpl, iBegin, iClose, sName
  NextDBlockName = ""
  sTpl = GetVar(sTemplateName)
  iBegin = InStr(sTpl, "<!--Begin")
  If iBegin = 0 Then Exit Function
  iClose = InStr(iBegin, sTpl, "-->")
  If iClose = 0 Then Exit Function
  sName = Mid(sTpl, iBegin + 9, iClose - iBegin - 9)
  If InStr(iClose, sTpl, "<!--End" & sName & "-->") > 0 Then NextDBlockName = sName
End Function

Sub PrintAll()
  Dim sKey
  Response.Write "<table border=""1"">"
  For Each sKey In DBlocks.Keys
    Response.Write "<tr><td>" & Server.HTMLEncode(sKey) & "</td><td>" & Server.HTMLEncode(DBlocks.Item(sKey)) & "</td><td>" & Server.HTMLEncode(PrintVar(sKey)) & "</td></tr>"
  Next
  Response.Write "</table>"
End Sub
%>)asp"_s;

// Helpers placed at the end of the picture page; BlobBinario uses that page's open connection
// cnFoto. Identificador accepts a letter followed by letters, digits or underscores, so "FOTO_1"
// passes while "1FOTO", "A B" and an empty text do not. BlobBinario looks the column up in
// Firebird's system tables, with both names in upper case because unquoted names are stored that
// way. An unknown column gives False. A null subtype counts as binary, since joining it to an
// empty string gives "", which differs from "1".
const QString ShowmeRotinas = uR"asp(Function Identificador(texto)
  Dim i
  Identificador = False
  If Len(texto) = 0 Then Exit Function
  If InStr(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", Left(texto, 1), 0) = 0 Then Exit Function
  For i = 1 To Len(texto)
    If InStr(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_", Mid(texto, i, 1), 0) = 0 Then Exit Function
  Next
  Identificador = True
End Function

' Only a binary blob column is streamed: no text column can be read by naming it.
Function BlobBinario(tabela, campo)
  Dim cmdTipo, rsTipo
  Set cmdTipo = Server.CreateObject("ADODB.Command")
  Set cmdTipo.ActiveConnection = cnFoto
  cmdTipo.CommandText = "SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"
  cmdTipo.Parameters.Append cmdTipo.CreateParameter("tabela", 200, 1, 31, UCase(tabela))
  cmdTipo.Parameters.Append cmdTipo.CreateParameter("campo", 200, 1, 31, UCase(campo))
  Set rsTipo = cmdTipo.Execute
  BlobBinario = False
  If Not rsTipo.EOF Then
    If rsTipo(0) = 261 Then BlobBinario = (rsTipo(1) & "" <> "1")
  End If
  rsTipo.Close
End Function)asp"_s;

LineBuffer showme(GenerationContext &context)
{
    const db::Dataset &projeto = context.dados.Projeto;
    // Espacado puts a blank after each separator, and the last argument puts one before the
    // database, so this part reads "DBNAME= " followed by the path.
    const QString conexao = conexaoFirebird(texto(projeto, u"USUARIO"_s).trimmed(), texto(projeto, u"SENHA"_s).trimmed(),
                                            texto(projeto, u"BANCO"_s), Espacamento::Espacado, u" "_s);
    // The request's "where" is split at its first "=": "CODIGO=12" gives the key CODIGO and the
    // value 12, and "NOME=a=b" keeps "a=b" as the value. Without "=" the key stays empty,
    // Identificador rejects it and the page sends no picture. Names cannot be bound as parameters,
    // so column, table and key are checked and joined into the SQL, while the value is bound to
    // "?". The parameter's size is the length plus one, which keeps it above zero for an empty
    // value. The helper functions can follow Response.End because VBScript knows a page's
    // procedures before its first statement runs.
    LineBuffer pagina;
    pagina << u"<%@ LANGUAGE=\"VBSCRIPT\" %>"_s << u"<%"_s << u"Response.Expires = 0"_s << u"Response.Buffer = True"_s
           << u"Response.Clear"_s << u"Response.ContentType = \"image/jpg\""_s
           << u"Dim cnFoto, cmdFoto, rsFoto, sCampo, sTabela, sWhere, sChave, sValor, iIgual"_s
           << u"Set cnFoto = Server.CreateObject(\"ADODB.Connection\")"_s << u"cnFoto.Open %1"_s.arg(vb(conexao))
           << u"sCampo = Request(\"campo\") & \"\""_s << u"sTabela = Request(\"tabela\") & \"\""_s
           << u"sWhere = Request(\"where\") & \"\""_s << u"iIgual = InStr(sWhere, \"=\")"_s << u"sChave = \"\""_s
           << u"If iIgual > 0 Then"_s << u"  sChave = Trim(Left(sWhere, iIgual - 1))"_s
           << u"  sValor = Mid(sWhere, iIgual + 1)"_s << u"End If"_s
           << u"If Identificador(sCampo) And Identificador(sTabela) And Identificador(sChave) Then"_s
           << u"  If BlobBinario(sTabela, sCampo) Then"_s << u"    Set cmdFoto = Server.CreateObject(\"ADODB.Command\")"_s
           << u"    Set cmdFoto.ActiveConnection = cnFoto"_s
           << u"    cmdFoto.CommandText = \"SELECT \" & sCampo & \" FROM \" & sTabela & \" WHERE \" & sChave & \" = ?\""_s
           << u"    cmdFoto.Parameters.Append cmdFoto.CreateParameter(\"valor\", 200, 1, Len(sValor) + 1, sValor)"_s
           << u"    Set rsFoto = cmdFoto.Execute"_s << u"    If Not rsFoto.EOF Then"_s
           << u"      If Not IsNull(rsFoto(sCampo)) Then Response.BinaryWrite rsFoto(sCampo)"_s << u"    End If"_s
           << u"    rsFoto.Close"_s << u"  End If"_s << u"End If"_s << u"cnFoto.Close"_s << u"Response.End"_s
           << QString() << ShowmeRotinas << u"%>"_s;
    return pagina;
}

// The class letraFont is the one the credits paragraph in footerHtml carries, so the two names
// must change together.
LineBuffer footerCss()
{
    LineBuffer css;
    css << u".letraFont"_s << u"{"_s;
    for (const QString &declaracao : {u"font-family: Tahoma, Verdana, Arial, Helvetica;"_s, u"font-size: 9pt;"_s,
                                      u"color: white;"_s, u"font-weight: bold;"_s, u"text-align: center;"_s})
        css << u"\t"_s + declaracao;
    css << u"}"_s;
    return css;
}

// WML is XML, so the credits are quoted as XML text: a bare "&" or "<" in them would make the
// whole deck unreadable to the browser.
LineBuffer footerWml(const QString &creditos)
{
    LineBuffer wml;
    wml << u"<?xml version=\"1.0\"?>"_s
        << u"<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\" \"http://www.wapforum.org/DTD/wml_1.1.xml\">"_s
        << u"<wml>"_s << u"<card id=\"footer\" title=\"Rodape\">"_s << u"<p>"_s << u"<table columns=\"1\">"_s
        << u"<tr><td>%1</td></tr>"_s.arg(quoting(QuotedAs::XmlText).quoted(creditos)) << u"</table>"_s << u"</p>"_s
        << u"</card>"_s << u"</wml>"_s;
    return wml;
}

// The text {versao} is a placeholder for the template engine, not for QString::arg. The script
// from footerAsp gives it a value through SetVar, so the name must be the same in both. The style
// sheet link is relative and matches the css\footer.css that the same command saves.
LineBuffer footerHtml(const QString &creditos)
{
    LineBuffer pagina;
    pagina << u"<html>"_s << u"<head>"_s << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"css/footer.css\">"_s
           << u"</head>"_s << u"<table width=\"790\" align=\"center\">"_s
           << u"<tr><td bgcolor=\"#8080ff\"><p class=\"letraFont\">%1</p></td></tr>"_s.arg(html(creditos))
           << u"<tr><td bgcolor=\"#8080ff\">Sessão: <input type=\"text\" name=\"link_versao\" size=\"18\" "
              "maxlength=\"18\" value=\"{versao}\"></td></tr>"_s
           << u"</table>"_s << u"</html>"_s;
    return pagina;
}

// Footer_Show needs a page that has already called LoadTemplate, because SetVar and Parse work on
// the dictionaries created there. Joining the session value to "" turns a missing one into an
// empty text, so one comparison covers both cases. Footer is parsed before FormFooter: a {Footer}
// placeholder in the latter then receives the filled text instead of the raw block.
LineBuffer footerAsp()
{
    LineBuffer script;
    script << u"<%"_s << u"Sub Footer_Show()"_s << u"  SetVar \"FormTitle\", \"\""_s
           << u"  If (Session(\"EMPRESAID\") & \"\") = \"\" Then"_s << u"    SetVar \"versao\", ToHTML(\"Não Definida\")"_s
           << u"  Else"_s << u"    SetVar \"versao\", ToHTML(Session(\"EMPRESAID\"))"_s << u"  End If"_s
           << u"  Parse \"Footer\", False"_s << u"  Parse \"FormFooter\", False"_s << u"End Sub"_s << u"%>"_s;
    return script;
}

// Saves through the memo; a file whose folder is missing stops the command with a message that
// names both.
void gravaNaPasta(GenerationContext &context, shell::Memo &memo, const QString &arquivo, const LineBuffer &texto)
{
    // The check comes first, so that a missing folder stops the command before the memo's content
    // is replaced.
    exigePasta(context, arquivo);
    gravaPeloMemo(context, memo, arquivo, texto);
}

} // namespace

LineBuffer paginaShowme(GenerationContext &context)
{
    return showme(context);
}

QString templateObj()
{
    return TemplateObj;
}

QString pastaFaltando(const QString &arquivo, const QString &pasta)
{
    // Both values go into one arg call: with two chained calls, a "%2" inside the file name would
    // be taken for the second placeholder.
    return u"O arquivo %1 não foi gravado: falta a pasta %2."_s.arg(arquivo, pasta);
}

void BitBtn12Click(GenerationContext &context)
{
    GeraPaginaBloqueada(context);
    CopiaFigura(context, u"cadeado.jpg"_s, QString(), u"figuras"_s);
    const QString adovbs = constantesAdo();
    GeraCommonASP(context);
    // The memos are set after the page writers have returned, so an exception from one of those
    // calls leaves this function before it changes them.
    memo(context, u"MemoAdovbs"_s).setText(adovbs);
    memo(context, u"MemoDefault"_s).setText(DefaultCss);
    memo(context, u"MemoHeader"_s).setText(HeaderCss);
    memo(context, u"MemoTemplate"_s).setText(TemplateObj);
}

void BotaoGerarPaginasClick(GenerationContext &context)
{
    // The picture page goes straight to the project folder, without a memo and without the folder
    // check that the other files pass.
    gravaNoProjeto(context, u"showme.asp"_s, showme(context));
    // The style sheet and the footer template share this memo. Each save replaces its content, so
    // after the command it shows the footer template.
    shell::Memo &footer2 = memo(context, u"MemoFooter2"_s);
    gravaNaPasta(context, footer2, u"css\\footer.css"_s, footerCss());
    if (texto(context.dados.Projeto, u"TIPO"_s) == vocabulario::LinguagemWap)
        gravaNaPasta(context, footer2, u"wap\\footer.wml"_s, footerWml(context.creditos));
    else
        gravaNaPasta(context, footer2, u"footer.html"_s, footerHtml(context.creditos));
    // The footer script is written for both kinds of project and has its own memo, so the template
    // stays visible in the other one.
    gravaNaPasta(context, memo(context, u"MemoFooter1"_s), u"footer.asp"_s, footerAsp());
}

} // namespace pelmora::generation::asp
