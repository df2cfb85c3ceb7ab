<%Response.ContentType = "text/vnd.wap.wml"%><?xml version="1.0"?>
<!DOCTYPE wml PUBLIC "-//WAPFORUM//DTD WML 1.1//EN"
"http://www.wapforum.org/DTD/wml_1.1.xml">
<wml>
<card id="confere">
<do type="accept"><noop/></do>
<p align="center">*** Valida&#231;&#227;o da Senha ***<br/></p>
<p>
<%
local = "DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={se;gr}}edo};DBNAME=C:\Dados\LOJA.FDB"
Set Conn = Server.CreateObject ("ADODB.Connection")
conn.open local
Set cmd = Server.CreateObject("ADODB.Command")
Set cmd.ActiveConnection = conn
cmd.CommandText = "SELECT CAMPOHASH FROM CLIENTE WHERE NOME = ?"
cmd.Parameters.Append cmd.CreateParameter("xnome", 200, 1, 255, Request.Form("xnome"))
Set rs = cmd.Execute
If rs.EOF Then
    Response.Write "Usu&#225;rio n&#227;o Encontrado"
    Response.Write "<do type=""prev"" label=""Voltar""><prev/></do>"
Else
    Set confere = Server.CreateObject("ADODB.Command")
    Set confere.ActiveConnection = conn
    confere.CommandText = "SELECT COUNT(*) FROM CLIENTE WHERE NOME = ? AND CAMPOHASH = ?"
    confere.Parameters.Append confere.CreateParameter("xnome", 200, 1, 255, Request.Form("xnome"))
    confere.Parameters.Append confere.CreateParameter("xsenha", 200, 1, 255, Request.Form("xsenha"))
    Set certo = confere.Execute
    If certo(0) > 0 Then
        Response.Write """Login Efetuado com sucesso""<br/>"
        Response.Write "<a href=""menu.wml?a=1&amp;b=$$x"">""Click aqui para continuar</a>"
    Else
        Response.Write "Senha Incorreta"
        Response.Write "<do type=""prev"" label=""Voltar""><prev/></do>"
    End If
    certo.close
End If
rs.close
set rs=Nothing
%>
</p>
</card>
</wml>
