<%
' Clientes.asp: a página de entrada no sistema
%>
<!-- #INCLUDE FILE="Common.asp" --><!-- #INCLUDE FILE="Header.html" --><!-- #INCLUDE FILE="Footer.asp" -->
<%
Dim sFileName, sTemplateFileName, sAction, sForm, sLoginErr, sForgotErr
sFileName = "Clientes.asp"
sTemplateFileName = "Clientes.html"
Session("UserID") = ""
Session("EMPRESAID") = ""
Session("UserRights") = ""
sAction = GetParam("FormAction")
sForm = GetParam("FormName")
sLoginErr = ""
sForgotErr = ""
Select Case sForm
Case "Login"
  LoginAction sAction
Case "Forgot"
  If EsqueciLigado() Then ForgotAction sAction
End Select
LoadTemplate sAppPath & sTemplateFileName, "main"
LoadTemplate sHeaderFileName, "Header"
LoadTemplate sFooterFileName, "Footer"
SetVar "FileName", sFileName
Footer_Show
Login_Show
LostTitle_Show
Forgot_Show
Parse "Header", False
Parse "Footer", False
Parse "main", False
Response.Write PrintVar("main")
cn.Close
Set cn = Nothing
UnloadTemplate

Sub LoginAction(sAction)
  Dim sLogin, sPassword, rsLogin, sQueryString, sPage, bAchou
  sQueryString = GetParam("querystring")
  sPage = GetParam("ret_page")
  Select Case sAction
  Case "login"
    sLogin = GetParam("Login") & ""
    sPassword = GetParam("Password") & ""
    AdicionaParametro sLogin
    AdicionaParametro sPassword
    openrs rsLogin, "SELECT ID FROM CLIENTE WHERE ID = ? AND OBS = ?"
    bAchou = Not rsLogin.EOF
    rsLogin.Close
    If Not bAchou Then
      sLoginErr = "Login ou Senha estao incorretos."
    Else
      Session("UserID") = sLogin
      Session("UserRights") = 1
      Response.Redirect "inicio.asp"
    End If
  Case "logout"
    Session("UserID") = ""
    Session("EMPRESAID") = ""
    Session("UserRights") = ""
    cn.Close
    If EnderecoDoSite(sPage) Then
      Response.Redirect sPage & "?" & sQueryString
    Else
      Response.Redirect sFileName
    End If
  End Select
End Sub

Sub Login_Show()
  Dim rsUser
  SetVar "FormTitle", "Login"
  SetVar "sLoginErr", sLoginErr
  SetVar "querystring", ToHTML(GetParam("querystring"))
  SetVar "ret_page", ToHTML(GetParam("ret_page"))
  If (Session("UserID") & "") = "" Then
    SetVar "LogoutAct", ""
    SetVar "UserInd", ""
    SetVar "Login", ToHTML(GetParam("Login"))
    If sLoginErr = "" Then
      SetVar "LoginError", ""
    Else
      Parse "LoginError", False
    End If
    Parse "LoginAct", False
  Else
    SetVar "LoginError", ""
    SetVar "LoginAct", ""
    AdicionaParametro Session("UserID")
    openrs rsUser, "SELECT ID FROM members WHERE A_MEDICOS = ?"
    If Not rsUser.EOF Then SetVar "UserID", ToHTML(rsUser(0))
    rsUser.Close
    Parse "UserInd", False
  End If
  Parse "FormLogin", False
End Sub

Sub ForgotAction(sAction)
  Dim sLogin, rsForgot, sValor, rsMedicos, sBody
  sLogin = GetParam("login") & ""
  Select Case sAction
  Case "insert", "update"
    AdicionaParametro sLogin
    AdicionaParametro sLogin
    openrs rsForgot, "SELECT ID FROM CLIENTE WHERE ID = ? OR EMAIL = ?"
    sValor = ""
    If Not rsForgot.EOF Then sValor = rsForgot(0) & ""
    rsForgot.Close
    If sValor = "" Then
      sForgotErr = "<br>Desculpe. Nós não encontramos seu login ou Email em nossos registros."
      Exit Sub
    End If
    If sAction = "insert" Then
      AdicionaParametro sLogin
      AdicionaParametro sLogin
      openrs rsMedicos, "SELECT APELIDO, SENHADICOM, EMAIL FROM MEDICOS WHERE APELIDO = ? OR EMAIL = ?"
      Do While Not rsMedicos.EOF
        sBody = Replace(Replace(getConfig("lost_password_body") & "", "{login}", rsMedicos("APELIDO") & ""), "{password}", rsMedicos("SENHADICOM") & "")
        sendemail rsMedicos("EMAIL"), getConfig("sender_email"), "Registration confirmation", sBody
        rsMedicos.MoveNext
      Loop
      rsMedicos.Close
    End If
    cn.Close
    Response.Redirect "-Login.asp"
  End Select
End Sub

' An address inside the site: no scheme, no other host.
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
End Sub
%>
