<!DOCTYPE html>
<html>
<head>
<!-- #INCLUDE virtual="lib/css.asp" -->
<!-- #INCLUDE virtual="lib/alertify.asp" -->
</head>
<body>
<%
If Session("logado") <> "SIM" Then Response.Redirect "/falhaautenticacao.asp"
%>
<!-- #INCLUDE virtual="common.asp" -->
<div id="container">
<br><br><br>
<center><img src="/figuras/save.gif" width="256" height="256" alt="">
<h2>Gravando Dados</h2></center>
<%
Function NumeroInteiro(valor)
  Dim i
  NumeroInteiro = Len(valor) > 0 And Len(valor) <= 18
  For i = 1 To Len(valor)
    If InStr("0123456789", Mid(valor, i, 1)) = 0 Then NumeroInteiro = False
  Next
End Function
Retorno = "Clientes.asp"
agora = Now
timestamp = Year(agora) & "-" & Right("0" & Month(agora), 2) & "-" & Right("0" & Day(agora), 2) & " " & Right("0" & Hour(agora), 2) & ":" & Right("0" & Minute(agora), 2) & ":" & Right("0" & Second(agora), 2)
usuario = Session("USUARIO")
versao = Session("VERSAO")
ip = Session("IP")
v_NOME = Request.Form("NOME")
If Trim(v_NOME & "") = "" Then v_NOME = Null Else v_NOME = PreparaDados(v_NOME)
v_NASCIMENTO = Request.Form("NASCIMENTO")
If Trim(v_NASCIMENTO & "") = "" Then v_NASCIMENTO = Null Else v_NASCIMENTO = PreparaDados(v_NASCIMENTO)
v_CPF = Request.Form("CPF")
If Trim(v_CPF & "") = "" Then v_CPF = Null Else v_CPF = PreparaDados(v_CPF)
v_CIDADE = Request.Form("cpCIDADE")
If Trim(v_CIDADE & "") = "" Then v_CIDADE = Null Else v_CIDADE = PreparaDados(v_CIDADE)
v_ATIVO = Request.Form("ATIVO")
If Trim(v_ATIVO & "") = "" Then v_ATIVO = Null Else v_ATIVO = PreparaDados(v_ATIVO)
v_FOTO = Request.Form("FOTO")
If Trim(v_FOTO & "") = "" Then v_FOTO = Null Else v_FOTO = PreparaDados(v_FOTO)
v_CADASTRO = Request.Form("CADASTRO")
If Trim(v_CADASTRO & "") = "" Then v_CADASTRO = Null Else v_CADASTRO = PreparaDados(v_CADASTRO)
v_SEXO = Request.Form("SEXO")
If Trim(v_SEXO & "") = "" Then v_SEXO = Null Else v_SEXO = PreparaDados(v_SEXO)
v_SALDO = Request.Form("SALDO")
If Trim(v_SALDO & "") = "" Then v_SALDO = Null Else v_SALDO = PreparaDados(v_SALDO)
v_OBS = Request.Form("OBS")
If Trim(v_OBS & "") = "" Then v_OBS = Null Else v_OBS = PreparaDados(v_OBS)
If Request.Form("OPCAO") = "0" Then
  Sql = "INSERT INTO CLIENTE (ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, SALDO, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
  valores = Array(9999999, v_NOME, v_NASCIMENTO, v_CPF, v_CIDADE, v_ATIVO, v_FOTO, v_CADASTRO, v_SEXO, v_SALDO, v_OBS)
  Set cmdInclusao = Server.CreateObject("ADODB.Command")
  Set cmdInclusao.ActiveConnection = strConexaoFinanceiro
  cmdInclusao.CommandText = Sql
  For i = 0 To UBound(valores)
    cmdInclusao.Parameters.Append cmdInclusao.CreateParameter("p" & i, adVarChar, adParamInput, Len(valores(i) & "") + 1, valores(i))
  Next
  cmdInclusao.Execute
Else
  chave = Trim(Request.Form("ID") & "")
  If Not NumeroInteiro(chave) Then
    Response.Write "Registro inválido."
    Response.End
  End If
  Sql = "UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, CIDADE = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, SEXO = ?, SALDO = ?, OBS = ? WHERE ID = ?"
  valores = Array(v_NOME, v_NASCIMENTO, v_CPF, v_CIDADE, v_ATIVO, v_FOTO, v_CADASTRO, v_SEXO, v_SALDO, v_OBS, chave)
  For i = 0 To UBound(valores)
    AdicionaParametro valores(i)
  Next
  openfin alteracao, Sql
end if%>
<!-- #INCLUDE virtual="lib/msg_gravar.asp" -->
<!-- #INCLUDE virtual="rodape.asp" -->
</div>
</body>
</html>
