<%
' Nome do Arquivo: Clientes.asp
%>
<!-- #INCLUDE FILE="Common.asp" -->
<!-- #INCLUDE FILE="Header1.asp" -->
<!-- #INCLUDE FILE="Footer.asp" -->
<%
Dim sFileName, sTemplateFileName, sAction, sForm
sFileName = "Clientes.asp"
sTemplateFileName = "Clientes.html"

sAction = GetParam("FormAction")
sForm = GetParam("FormName")
LoadTemplate sAppPath & sTemplateFileName, "main"
LoadTemplate sHeaderFileName, "Header"
LoadTemplate sFooterFileName, "Footer"
SetVar "FileName", sFileName
Footer_Show
AdminMenu_Show
Parse "Header", False
Parse "Footer", False
Parse "main", False
Response.Write PrintVar("main")
UnloadTemplate

Sub AdminMenu_Show()
  Dim sFormTitle, fldField1, fldField2
  sFormTitle = "Menu do Administrador"
  fldField1 = "clientes.asp?a=1&amp;b=2"
  fldField2 = "pedidos.asp"
  SetVar "FormTitle", sFormTitle
  SetVar "Field1", fldField1
  SetVar "Field2", fldField2
  Parse "FormAdminMenu", False
End Sub
%>
