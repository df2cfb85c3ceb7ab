<!-- #INCLUDE FILE="adovbs.inc" -->
<!-- #INCLUDE FILE="TemplateObj.asp" -->
<%
Dim strConexao, cn
Set strConexao = Server.CreateObject("ADODB.Connection")
strConexao.Open "DRIVER=Firebird/InterBase(r) driver;UID=;PWD=;DBNAME=;"
Set cn = strConexao

' The values the page binds to its next statement, in order; openrs empties the list.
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
End Function
%>
