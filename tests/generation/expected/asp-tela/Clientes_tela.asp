
<!DOCTYPE html>
<html lang="pt">
<head>
	<title>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</title>
	<!-- #INCLUDE virtual="lib/css.asp" -->
</head>
<body>
<!-- #INCLUDE virtual="common.asp" -->
	<%
Function NumeroInteiro(valor)
  Dim i
  NumeroInteiro = Len(valor) > 0 And Len(valor) <= 18
  For i = 1 To Len(valor)
    If InStr("0123456789", Mid(valor, i, 1)) = 0 Then NumeroInteiro = False
  Next
End Function
	NomeTabela = "CLIENTE"
	chavePrimaria = "ID"
	titulo = "Clientes d'Ouro $x {$y} \n ""z"" <script>alert(1)</script>"
	Acesso = "Cadastro de Clientes"
	retorno = "Clientes.asp"
	atitude = Request.QueryString(chavePrimaria)
	If Trim(atitude & "") = "" Then atitude = "0"
	If Not NumeroInteiro(atitude) Then
		Response.Write "Registro inválido."
		Response.End
	End If
	SQL = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, SALDO, OBS FROM CLIENTE WHERE ID = ?"
	AdicionaParametro atitude
	openfin Tabela, SQL
	%>

	<!-- #INCLUDE virtual="menuhorizontal.asp" -->
	<div class="container">
		<form name="<%=NomeTabela%>" action="Clientes_dados.asp" method="post">
			<!-- #INCLUDE virtual="atendimento/topotela1.asp" -->
			<%If atitude <> "0" Then%>
			<input type="hidden" name="ID" maxlength="6" size="6" value="<%=ToHTML(Tabela(chavePrimaria))%>">
			<%End If%>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "NOME", "Nome <b>d'Ouro</b>", Null, "S", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "NASCIMENTO", "NASCIMENTO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "CPF", "d'Ouro $x {$y} \n ""z"" <script>alert(1)</script>", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "CIDADE", "Cidade", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "ATIVO", "ATIVO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "FOTO", "FOTO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "CADASTRO", "CADASTRO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "SEXO", "SEXO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "SALDO", "SALDO", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
			<div class="row">
				<div class="col-md-12">
					<%=CampoPuro("TEXTO", Tabela, "OBS", "OBS", Null, "", Null, Null, Null, Null, Null)%>
				</div>
			</div>
		</form>
<p>Fim</p>
	</div>
	<!-- #INCLUDE virtual="rodape.asp" -->
</body>
</html>
