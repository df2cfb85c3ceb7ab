<%
Dim strConexao, rs
Set strConexao = Server.CreateObject("ADODB.Connection")
strConexao.Open "DRIVER=Firebird/InterBase(r) driver;UID=;PWD=;DBNAME=;"
Set rs = Server.CreateObject("ADODB.Recordset")
%>
