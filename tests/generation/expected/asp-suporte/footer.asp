<%
Sub Footer_Show()
  SetVar "FormTitle", ""
  If (Session("EMPRESAID") & "") = "" Then
    SetVar "versao", ToHTML("Não Definida")
  Else
    SetVar "versao", ToHTML(Session("EMPRESAID"))
  End If
  Parse "Footer", False
  Parse "FormFooter", False
End Sub
%>
