<!DOCTYPE html>
<html lang="pt">
<head>
<meta charset="ISO-8859-1">
   <title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
<meta name="viewport" content="width=device-width, initial-scale=1, shrink-to-fit=no">
<meta name="description" content="Ravoz Odiderovoroz">
<meta name="author" content="Equipe &quot;Pelmora&quot;">
  
   <!-- Bootstrap core CSS -->
<link href="/bootstrap-4.1.2/dist/css/bootstrap.min.css" rel="stylesheet">
<script src="/bootstrap-4.1.2/dist/js/bootstrap.min.js" integrity="sha384-o+RDsa0aLu++PJvFqy8fFScvbHFLtbvScb8AjopnFD+iEQ7wo/CG0xlczd+2O/em" crossorigin="anonymous"></script>
</head>
<body>
	<!-- #INCLUDE virtual="common.asp" -->
	<div class="container">
<br><br><br>
<center><img src="/figuras/save.gif" width="256" height="256" alt="">
<h2>Gravando Dados</h2></center>
<%
If Session("logado") <> "SIM" Then Response.Redirect "/falhaautenticacao.asp"
Function NumeroInteiro(valor)
  Dim i
  NumeroInteiro = Len(valor) > 0 And Len(valor) <= 18
  For i = 1 To Len(valor)
    If InStr("0123456789", Mid(valor, i, 1)) = 0 Then NumeroInteiro = False
  Next
End Function
NomeTabela = "CLIENTE"
chavePrimaria = "ID"
Retorno = "CLIENTE.asp"
agora = Now
timestamp = Year(agora) & "-" & Right("0" & Month(agora), 2) & "-" & Right("0" & Day(agora), 2) & " " & Right("0" & Hour(agora), 2) & ":" & Right("0" & Minute(agora), 2) & ":" & Right("0" & Second(agora), 2)
usuario = Session("USUARIO")
versao = Session("VERSAO")
ip = Session("IP")
If Request.Form("OPCAO") = "0" Then
  Sql = "INSERT INTO CLIENTE (ID, A_NOME, ATIVO) VALUES (?, ?, ?)"
  AdicionaParametro 9999
  AdicionaParametro Request.Form("A_NOME")
  AdicionaParametro Request.Form("ATIVO")
  openrs TabInc, Sql
Else
  chave = Trim(Request.Form(chavePrimaria) & "")
  If Not NumeroInteiro(chave) Then
    Response.Write "Registro inválido."
    Response.End
  End If
  Sql = "UPDATE CLIENTE SET A_NOME = ?, ATIVO = ? WHERE ID = ?"
  AdicionaParametro Request.Form("A_NOME")
  AdicionaParametro Request.Form("ATIVO")
  AdicionaParametro chave
  openrs alteracao, Sql
End If
'Response.write Sql
%>
<!-- #INCLUDE virtual="lib/msg_gravar.asp" -->
	</div>
<!-- #INCLUDE virtual="rodape.asp" -->
</body>
</html>
