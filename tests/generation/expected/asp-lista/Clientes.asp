<%
'==================================================
' Clientes.asp
' Relatório para impressão
'==================================================
%>

<!-- #INCLUDE FILE="Common.asp" -->

<%
Dim Empresa, rs
openrs Empresa, "SELECT RAZAOSOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CNPJ, TELEFONE, EMAIL FROM EMPRESAS"
openrs rs, "SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME"

' A column of the company record, empty when there is none.
Function DaEmpresa(coluna)
  DaEmpresa = ""
  If Not Empresa.EOF Then DaEmpresa = ToHTML(Empresa(coluna))
End Function
%>
<html>
<head>
<title>Sistema de Relatórios</title>
<meta http-equiv="pragma" content="no-cache">
<meta http-equiv="expires" content="0">
<meta http-equiv="cache-control" content="no-cache">
<meta http-equiv="Content-Type" content="text/html">
<link rel="stylesheet" type="text/css" href="rel.css">
</head>
<body>
<table id="tabrelatorio">
<caption>Relatórios - Loja</caption>
<colgroup><col width="20%"><col width="50%"><col width="30%"></colgroup>
<thead>
<tr>
<th>*** Logo ***</th>
<th>
<table>
<tr><td><%= DaEmpresa("RAZAOSOCIAL") %></td></tr>
<tr><td><%= DaEmpresa("ENDERECO") %> <%= DaEmpresa("NUMERO") %> <%= DaEmpresa("BAIRRO") %></td></tr>
<tr><td><%= DaEmpresa("CIDADE") %> - <%= DaEmpresa("UF") %></td></tr>
<tr><td>email: <%= DaEmpresa("EMAIL") %></td></tr>
</table>
</th>
<th>
<table>
<tr><td>C.N.P.J :</td><td><%= DaEmpresa("CNPJ") %></td></tr>
<tr><td>Telefone:</td><td><%= DaEmpresa("TELEFONE") %></td></tr>
</table>
</th>
</tr>
</thead>
<tbody>
<tr>
<td colspan="3">
<table class="tabdados">
<caption>Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</caption>
<colgroup>
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
<col width="">
</colgroup>
<thead>
<tr>
<th>Código</th>
<th>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;</th>
<th>NASCIMENTO</th>
<th>d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</th>
<th>Cidade</th>
<th>ATIVO</th>
<th>FOTO</th>
<th>CAMPOHASH</th>
<th>Ação extra</th>
<th>SEXO</th>
<th>SALDO</th>
<th>OBS</th>
</tr>
</thead>
<tbody>
<% Do While Not rs.EOF %>
<tr>
<td><%= ToHTML(rs("ID")) %></td>
<td><%= ToHTML(rs("NOME")) %></td>
<td><%= ToHTML(rs("NASCIMENTO")) %></td>
<td><%= ToHTML(rs("CPF")) %></td>
<td><%= ToHTML(rs("CIDADE")) %></td>
<td><%= ToHTML(rs("ATIVO")) %></td>
<td><%= ToHTML(rs("FOTO")) %></td>
<td><%= ToHTML(rs("CAMPOHASH")) %></td>
<td><%= ToHTML(rs("VIRTUAL")) %></td>
<td><%= ToHTML(rs("SEXO")) %></td>
<td><%= ToHTML(rs("SALDO")) %></td>
<td><%= ToHTML(rs("OBS")) %></td>
</tr>
<%
  rs.MoveNext
Loop
%>
</tbody>
<tfoot>
<tr><td colspan="12">Informações Adicionais, Comentários, Referências</td></tr>
</tfoot>
</table>
</td>
</tr>
</tbody>
<tfoot>
<tr>
<th>Equipe &quot;Pelmora&quot;</th>
<th><%= Now() %></th>
<th>Clientes.asp</th>
</tr>
<tr><th colspan="3"></th></tr>
</tfoot>
</table>
</body>
</html>
