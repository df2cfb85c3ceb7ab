<%Response.ContentType = "text/vnd.wap.wml"%><?xml version="1.0"?>
<!DOCTYPE wml PUBLIC "-//WAPFORUM//DTD WML 1.1//EN"
"http://www.wapforum.org/DTD/wml_1.1.xml">
<wml>
<card id="lista" title="Clientes d&apos;Ouro $$x {$$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;">
<p align="center"><a href="index.wml"><img src="logo.wbmp" alt="Menu Inicial"/></a></p>
<%
local = "DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={se;gr}}edo};DBNAME=C:\Dados\LOJA.FDB"
Set Conn = Server.CreateObject ("ADODB.Connection")
conn.open local
sql = "SELECT * FROM CLIENTE A WHERE A.ATIVO='S' ORDER BY A.NOME "
Set rs = Server.CreateObject("ADODB.Recordset")
rs.Open sql, conn, 3,3
Function TextoWml(valor)
    Dim s, i, c, codigo
    s = valor & ""
    TextoWml = ""
    For i = 1 To Len(s)
        c = Mid(s, i, 1)
        codigo = AscW(c)
        If codigo < 0 Then codigo = codigo + 65536
        If codigo < 32 Then c = " "
        Select Case c
            Case "&"
                TextoWml = TextoWml & "&amp;"
            Case "<"
                TextoWml = TextoWml & "&lt;"
            Case ">"
                TextoWml = TextoWml & "&gt;"
            Case """"
                TextoWml = TextoWml & "&quot;"
            Case "'"
                TextoWml = TextoWml & "&apos;"
            Case "$"
                TextoWml = TextoWml & "$$"
            Case Else
                If codigo > 126 Then
                    TextoWml = TextoWml & "&#" & codigo & ";"
                Else
                    TextoWml = TextoWml & c
                End If
        End Select
    Next
End Function
%>
<p>
<b>Clientes d&apos;Ouro $$x {$$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</b>
<table>
<tr>
<td bgcolor="#0000FF"><font color="#FFFFFF">Nome d&apos;Ouro $$x {$$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</font></td>
<td bgcolor="#0000FF"><font color="#FFFFFF">C&#243;digo</font></td>
<td bgcolor="#0000FF" align="right"><font color="#FFFFFF">SALDO</font></td>
<td bgcolor="#0000FF" align="right"><font color="#FFFFFF">CIDADE</font></td>
</tr>
<%
Dim TotalSALDO : TotalSALDO = 0
Dim TotalCIDADE : TotalCIDADE = 0
If Not rs.EOF Then rs.MoveFirst
do while not rs.eof
%>
<tr>
<% If rs("NOME") & "" <> "" Then %>
<td><%= TextoWml(rs("NOME")) %></td>
<% Else %>
<td></td>
<% End If %>
<% If rs("ID") & "" <> "" Then %>
<td><%= TextoWml(rs("ID")) %></td>
<% Else %>
<td></td>
<% End If %>
<% If rs("SALDO") & "" <> "" Then %>
<td align="right"><%= TextoWml(formatnumber(rs("SALDO"), 2)) %></td>
<% TotalSALDO = TotalSALDO + rs("SALDO") %>
<% Else %>
<td></td>
<% End If %>
<% If rs("CIDADE") & "" <> "" Then %>
<td align="right"><%= TextoWml(formatnumber(rs("CIDADE"), 0)) %></td>
<% Else %>
<td></td>
<% End If %>
</tr>
<%
rs.MoveNext
Loop
%>
<tr>
<td bgcolor="#0000FF"></td>
<td bgcolor="#0000FF"></td>
<td bgcolor="#0000FF" align="right"><font color="#FFFFFF"><%= TextoWml(formatnumber( TotalSALDO, 2 )) %></font></td>
<td bgcolor="#0000FF" align="right"><font color="#FFFFFF"><%= TextoWml(formatnumber( TotalCIDADE, 0 )) %></font></td>
</tr>
</table>
</p>
<%
rs.close
set rs=Nothing
%>
<do type="prev" label="Voltar"><prev/></do>
</card></wml>
