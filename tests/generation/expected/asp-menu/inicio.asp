<!-- #INCLUDE FILE="Common.asp" -->
<!-- #INCLUDE FILE="Header.html" -->
<!-- #INCLUDE FILE="Footer.asp" -->
<%
Dim sFileName, sTemplateFileName, sAction, sForm
sFileName = "inicio.asp"
sTemplateFileName = "inicio.html"
sAction = GetParam("FormAction")
sForm = GetParam("FormName")
LoadTemplate sAppPath & sTemplateFileName, "main"
LoadTemplate sHeaderFileName, "Header"
LoadTemplate sFooterFileName, "Footer"
SetVar "FileName", sFileName
Footer_Show
Parse "Header", False
Parse "Footer", False
Parse "main", False
Response.Write PrintVar("main")
UnloadTemplate
%>
