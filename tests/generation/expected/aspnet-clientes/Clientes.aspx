<%@ Import Namespace="System.Data" %>
<%@ Import Namespace="System.Data.Odbc" %>
<!-- #INCLUDE FILE="Header.html" -->
<html>
<head>
<title>Portal @velkaro - {FormTitle}</title>
<meta name="generator" content="Pelmora">
<style type="text/css">
body, .bd { background-color: #FFFFFF; color: #004080; font-family: Arial; font-size: 12px; }
.tbl { background-color: #FFFFFF; }
a:link { color: #FF0000; }
a:active { color: #0000FF; }
a:visited { color: #800080; }
.hr { background-color: #336699; color: #FFFFFF; }
.hr a:link, .hr a:active, .hr a:visited { color: #FFFFFF; }
.dr { background-color: #FFFFFF; color: #000000; }
.sr { background-color: #FFFFCF; color: #000000; }
</style>
</head>
<body class="PageBODY" background="figuras/ceu.png" bgproperties="fixed" topmargin="0">
<script runat="server">
Dim i As Integer
Dim j As Integer
Dim connection As OdbcConnection
Dim command As OdbcCommand
Dim reader As OdbcDataReader
Dim row As trow
Dim rows As New ArrayList()
Dim fields As New ArrayList()
Dim showrecs As Integer
Dim pagerange As Integer
Dim pagenum As Integer
Dim startrec As Integer
Dim reccount As Integer
Dim count As Integer
Dim checkstr As String = ""
Dim startpage As Integer
Dim pagecount As Integer
Dim rangecount As Integer
Dim a As String = ""
Dim recid As Integer
Dim order As String = ""
Dim ordtype As String = ""
Dim ordtypestr As String = ""
Dim aspfilter As String = ""
Dim filterfield As String = ""
Dim filterstr As String = ""
Dim wholeonly As Boolean
Dim sql As String = ""
' The card's statement to run at the next post, its key value and the caption of its submit button.
Dim cardinsql As String = ""
Dim keyvalue As String = ""
Dim submitvalue As String = ""

Public Class tfield
    Private _Fieldname As String
    Private _Caption As String
    Private _IsCanOrder As Boolean
    Public Sub New(ByVal AFieldname As String, ByVal ACaption As String, ByVal AIsCanOrder As Boolean)
        _Fieldname = AFieldname
        _Caption = ACaption
        _IsCanOrder = AIsCanOrder
    End Sub
    Public ReadOnly Property Fieldname() As String
        Get
            Return _Fieldname
        End Get
    End Property
    Public ReadOnly Property Caption() As String
        Get
            Return _Caption
        End Get
    End Property
    Public ReadOnly Property IsCanOrder() As Boolean
        Get
            Return _IsCanOrder
        End Get
    End Property
End Class

Public Class trow
    Private _p_ID As String
    Private _p_NOME As String
    Private _p_NASCIMENTO As String
    Private _p_CPF As String
    Private _p_CIDADE As String
    Private _p_ATIVO As String
    Private _p_FOTO As String
    Private _p_CADASTRO As String
    Private _p_CAMPOHASH As String
    Private _p_SEXO As String
    Private _p_SALDO As String
    Private _p_OBS As String
    Public Sub New(ByVal Ap_ID As String, ByVal Ap_NOME As String, ByVal Ap_NASCIMENTO As String, ByVal Ap_CPF As String, ByVal Ap_CIDADE As String, ByVal Ap_ATIVO As String, ByVal Ap_FOTO As String, ByVal Ap_CADASTRO As String, ByVal Ap_CAMPOHASH As String, ByVal Ap_SEXO As String, ByVal Ap_SALDO As String, ByVal Ap_OBS As String)
        _p_ID = Ap_ID
        _p_NOME = Ap_NOME
        _p_NASCIMENTO = Ap_NASCIMENTO
        _p_CPF = Ap_CPF
        _p_CIDADE = Ap_CIDADE
        _p_ATIVO = Ap_ATIVO
        _p_FOTO = Ap_FOTO
        _p_CADASTRO = Ap_CADASTRO
        _p_CAMPOHASH = Ap_CAMPOHASH
        _p_SEXO = Ap_SEXO
        _p_SALDO = Ap_SALDO
        _p_OBS = Ap_OBS
    End Sub
    Public ReadOnly Property p_ID() As String
        Get
            Return _p_ID
        End Get
    End Property
    Public ReadOnly Property p_NOME() As String
        Get
            Return _p_NOME
        End Get
    End Property
    Public ReadOnly Property p_NASCIMENTO() As String
        Get
            Return _p_NASCIMENTO
        End Get
    End Property
    Public ReadOnly Property p_CPF() As String
        Get
            Return _p_CPF
        End Get
    End Property
    Public ReadOnly Property p_CIDADE() As String
        Get
            Return _p_CIDADE
        End Get
    End Property
    Public ReadOnly Property p_ATIVO() As String
        Get
            Return _p_ATIVO
        End Get
    End Property
    Public ReadOnly Property p_FOTO() As String
        Get
            Return _p_FOTO
        End Get
    End Property
    Public ReadOnly Property p_CADASTRO() As String
        Get
            Return _p_CADASTRO
        End Get
    End Property
    Public ReadOnly Property p_CAMPOHASH() As String
        Get
            Return _p_CAMPOHASH
        End Get
    End Property
    Public ReadOnly Property p_SEXO() As String
        Get
            Return _p_SEXO
        End Get
    End Property
    Public ReadOnly Property p_SALDO() As String
        Get
            Return _p_SALDO
        End Get
    End Property
    Public ReadOnly Property p_OBS() As String
        Get
            Return _p_OBS
        End Get
    End Property
End Class

Sub connect(ByVal conn As OdbcConnection)
    conn.ConnectionString = "DRIVER=Firebird/InterBase(r) driver;UID=SYSDBA;PWD={se;gr}}edo};DBNAME=C:\Dados\LOJA.FDB;CHARSET=NONE;CLIENT=fbclient.dll"
    conn.Open()
End Sub

Sub page_load(ByVal sender As Object, ByVal e As EventArgs)
    connection = New OdbcConnection()
    connect(connection)
    showrecs = 20
    pagerange = 10
    order = requesttext(Request.QueryString("order"))
    ordtype = requesttext(Request.QueryString("type"))
    If order = "" Then
        order = requesttext(Session("order"))
    End If
    If ordtype = "" Then
        ordtype = requesttext(Session("type"))
    End If
    If Not islistfield(order) Then
        order = ""
    End If
    If ordtype <> "asc" AndAlso ordtype <> "desc" Then
        ordtype = ""
    End If
    If Request.Form("filter") Is Nothing Then
        aspfilter = requesttext(Session("filter"))
    Else
        aspfilter = Request.Form("filter")
    End If
    If Request.Form("filter_field") Is Nothing Then
        filterfield = requesttext(Session("filter_field"))
    Else
        filterfield = Request.Form("filter_field")
    End If
    If Not islistfield(filterfield) Then
        filterfield = ""
    End If
    If Request.QueryString("order") IsNot Nothing OrElse Request.QueryString("recid") IsNot Nothing OrElse Request.QueryString("page") IsNot Nothing Then
        wholeonly = IsEqual(Session("wholeonly"), True)
    Else
        wholeonly = requesttext(Request.Form("wholeonly")) <> ""
    End If
    a = requesttext(Request.QueryString("a"))
    recid = requestnumber(Request.QueryString("recid"), 0, 0, 2000000000)
    pagenum = requestnumber(Request.QueryString("page"), 1, 1, 100000000)
    Select Case requesttext(Request.Form("insql"))
        Case "insert"
            sql_insert()
        Case "update"
            sql_update()
        Case "delete"
            sql_delete()
    End Select
    Select Case a
        Case "add"
            addrec()
        Case "view"
            viewrec()
        Case "edit"
            editrec()
        Case "del"
            deleterec()
        Case Else
            selct()
    End Select
    Session("order") = order
    Session("type") = ordtype
    Session("filter") = aspfilter
    Session("filter_field") = filterfield
    Session("wholeonly") = wholeonly
    connection.Close()
End Sub
</script>
<div id="fmmainselect" runat="server" visible="false">
<table width="640" align="center" cellspacing="0" cellpadding="4"><tr><td bgColor="#6666FF"><font color="#FFFFFF" size="4">Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</font></td></tr></table>
<p align="center">Registros Mostrados <%= startrec + 1 %> - <%= reccount %> of <%= count %></p>
<form name="frmFilter" action="Clientes.aspx" method="post">
<table class="bd" width="640" align="center" cellspacing="1" cellpadding="4">
<tr>
<td><b>Filtro</b>&nbsp;</td>
<td><input type="text" name="filter" value="<%= Server.HtmlEncode(aspfilter) %>"></td>
<td><select name="filter_field">
<option value="">Todos os Campos</option>
<% For Each f As tfield In fields %>
<option value="<%= Server.HtmlEncode(f.Fieldname) %>"<% If IsEqual(f.Fieldname, filterfield) Then %> selected<% End If %>><%= Server.HtmlEncode(f.Caption) %></option>
<% Next %>
</select></td>
<td><input type="checkbox" name="wholeonly"<%= checkstr %>>Somente Palavra Exata</td>
</tr>
<tr><td>&nbsp;</td><td colspan="3"><input type="submit" name="action" value="Filtar">&nbsp;<a href="Clientes.aspx?a=reset">Cancelar Filtro</a></td></tr>
</table>
</form>
<% showpagenav() %>
<table class="tbl" width="640" align="center" border="0" cellspacing="1" cellpadding="5">
<tr>
<% For Each f As tfield In fields %>
<td class="hr"><% If f.IsCanOrder Then %><a href="Clientes.aspx?order=<%= Server.UrlEncode(f.Fieldname) %>&type=<%= ordtypestr %>"><%= Server.HtmlEncode(f.Caption) %></a><% Else %><%= Server.HtmlEncode(f.Caption) %><% End If %></td>
<% Next %>
<td class="hr">&nbsp;</td>
<td class="hr">&nbsp;</td>
<td class="hr">&nbsp;</td>
</tr>
<% For i = 0 To rows.Count - 1 %>
<% row = CType(rows(i), trow) %>
<tr class="<%= IIf(i Mod 2 = 0, "dr", "sr") %>">
<td><%= Server.HtmlEncode(row.p_ID) %></td>
<td><%= Server.HtmlEncode(row.p_NOME) %></td>
<td><%= Server.HtmlEncode(row.p_NASCIMENTO) %></td>
<td><%= Server.HtmlEncode(row.p_CPF) %></td>
<td><%= Server.HtmlEncode(row.p_CIDADE) %></td>
<td><%= Server.HtmlEncode(row.p_ATIVO) %></td>
<td><%= Server.HtmlEncode(row.p_FOTO) %></td>
<td><%= Server.HtmlEncode(row.p_CAMPOHASH) %></td>
<td><%= Server.HtmlEncode(row.p_SEXO) %></td>
<td><%= Server.HtmlEncode(row.p_SALDO) %></td>
<td><%= Server.HtmlEncode(row.p_OBS) %></td>
<td><a href="Clientes.aspx?a=view&recid=<%= i + startrec %>">Ver</a></td>
<td><a href="Clientes.aspx?a=edit&recid=<%= i + startrec %>">Edita</a></td>
<td><a href="Clientes.aspx?a=del&recid=<%= i + startrec %>">Apaga</a></td>
</tr>
<% Next %>
</table>
<% showpagenav() %>
</div>
<div id="fmshowcard" runat="server" visible="false">
<form name="frmCard" action="Clientes.aspx" method="post">
<div id="fmcardaction" runat="server" visible="false"><input type="hidden" name="insql" value="<%= cardinsql %>"></div>
<div id="fmpkcontrols" runat="server" visible="false"><input type="hidden" name="xID" value="<%= Server.HtmlEncode(keyvalue) %>"></div>
<div id="fmshowrecnav" runat="server" visible="false">
<table width="780" align="center" cellspacing="0" cellpadding="4"><tr><td bgColor="#6666FF"><font color="#FFFFFF" size="4">Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;</font></td></tr></table>
<table class="bd" align="center"><tr>
<td><a href="Clientes.aspx">Indice da Página</a>&nbsp;</td>
<td><div id="fmshowpriorrec" runat="server" visible="false"><a href="Clientes.aspx?a=<%= Server.HtmlEncode(a) %>&recid=<%= recid - 1 %>">Registo Anterior</a>&nbsp;</div></td>
<td><div id="fmshownextrec" runat="server" visible="false"><a href="Clientes.aspx?a=<%= Server.HtmlEncode(a) %>&recid=<%= recid + 1 %>">Próximo Registro</a></div></td>
</tr></table>
</div>
<div id="fmshowrow" runat="server" visible="false">
<table class="tbl" width="640" align="center" border="0" cellspacing="1" cellpadding="5">
<tr><td width="329"><b>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_NOME)) %></td></tr>
<tr><td width="329"><b>NASCIMENTO&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_NASCIMENTO)) %></td></tr>
<tr><td width="329"><b>d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_CPF)) %></td></tr>
<tr><td width="125"><b>Cidade</b></td><td maxlength=""><select size="" name="link_CIDADE">
<!--BeginLinkDetailLBlink_CIDADE-->
<option value="{ID}" {Selected}>{Value}</option>
<!--EndLinkDetailLBlink_CIDADE-->
</select></td></tr>
<tr><td width="329"><b>ATIVO&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_ATIVO)) %></td></tr>
<tr><td width="329"><b>FOTO&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_FOTO)) %></td></tr>
<tr><td width="329"><b>CADASTRO&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_CADASTRO)) %></td></tr>
<tr></tr>
<tr><td width="329"><b>SALDO&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_SALDO)) %></td></tr>
<tr><td width="329"><b>OBS&nbsp;</b></td>
<td><%= Server.HtmlEncode(Trim(row.p_OBS)) %></td></tr>
</table>
</div>
<div id="fmshowroweditor" runat="server" visible="false">
<table class="tbl" width="640" align="center" border="0" cellspacing="1" cellpadding="5">
<tr><td width="329"><b>Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt;&nbsp;</b></td>
<td><input type="text" name="NOME" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_NOME)) %>"></td></tr>
<tr><td width="329"><b>NASCIMENTO&nbsp;</b></td>
<td><input type="text" name="NASCIMENTO" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_NASCIMENTO)) %>"></td></tr>
<tr><td width="329"><b>d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;&nbsp;</b></td>
<td><input type="text" name="CPF" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_CPF)) %>"></td></tr>
<tr><td width="125"><b>Cidade</b></td><td maxlength=""><select size="" name="link_CIDADE">
<!--BeginLinkDetailLBlink_CIDADE-->
<option value="{ID}" {Selected}>{Value}</option>
<!--EndLinkDetailLBlink_CIDADE-->
</select></td></tr>
<tr><td width="329"><b>ATIVO&nbsp;</b></td>
<td><input type="text" name="ATIVO" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_ATIVO)) %>"></td></tr>
<tr><td width="329"><b>FOTO&nbsp;</b></td>
<td><input type="text" name="FOTO" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_FOTO)) %>"></td></tr>
<tr><td width="329"><b>CADASTRO&nbsp;</b></td>
<td><input type="text" name="CADASTRO" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_CADASTRO)) %>"></td></tr>
<tr></tr>
<tr><td width="329"><b>SALDO&nbsp;</b></td>
<td><input type="text" name="SALDO" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_SALDO)) %>"></td></tr>
<tr><td width="329"><b>OBS&nbsp;</b></td>
<td><input type="text" name="OBS" maxlength="" size="" value="<%= Server.HtmlEncode(Trim(row.p_OBS)) %>"></td></tr>
</table>
</div>
<div id="fmsubmit" runat="server" visible="false"><p align="center"><input type="submit" name="action" value="<%= Server.HtmlEncode(submitvalue) %>"></p></div>
</form>
</div>
<div id="fmeditnav" runat="server" visible="false">
<p align="center"><a href="Clientes.aspx?a=add">Adiciona Registro</a>&nbsp;<a href="Clientes.aspx?a=edit&recid=<%= recid %>">Edita Registro</a>&nbsp;<a href="Clientes.aspx?a=del&recid=<%= recid %>">Apaga Registro</a></p>
</div>
</body>
</html>
<!-- #INCLUDE FILE="Footer.html" -->
<script runat="server">
Sub selct()
    If a = "reset" Then
        aspfilter = ""
        filterfield = ""
        wholeonly = False
        order = ""
        ordtype = ""
    End If
    If wholeonly Then
        checkstr = " checked"
    Else
        checkstr = ""
    End If
    If ordtype = "asc" Then
        ordtypestr = "desc"
    Else
        ordtypestr = "asc"
    End If
    count = sql_getrecordcount()
    sql_select()
    pagecount = (count + showrecs - 1) \ showrecs
    startrec = showrecs * (pagenum - 1)
    If startrec < count Then
        For j = 1 To startrec
            reader.Read()
        Next
    End If
    reccount = Math.Min(showrecs * pagenum, count)
    fmmainselect.Visible = True
    fields.Clear()
    fields.Add(New tfield("ID", "Código", True))
    fields.Add(New tfield("NOME", "Nome <b>d'Ouro</b>", True))
    fields.Add(New tfield("NASCIMENTO", "NASCIMENTO", True))
    fields.Add(New tfield("CPF", "d'Ouro $x {$y} \n ""z"" <script>alert(1)<" & "/script>", True))
    fields.Add(New tfield("CIDADE", "Cidade", True))
    fields.Add(New tfield("ATIVO", "ATIVO", True))
    fields.Add(New tfield("FOTO", "FOTO", True))
    fields.Add(New tfield("CAMPOHASH", "CAMPOHASH", True))
    fields.Add(New tfield("SEXO", "SEXO", True))
    fields.Add(New tfield("SALDO", "SALDO", True))
    fields.Add(New tfield("OBS", "OBS", True))
    rows.Clear()
    j = startrec
    Do While j < reccount AndAlso reader.Read()
        rows.Add(New trow(fieldvaluetohtml(reader("ID")), fieldvaluetohtml(reader("NOME")), fieldvaluetohtml(reader("NASCIMENTO")), fieldvaluetohtml(reader("CPF")), fieldvaluetohtml(reader("CIDADE")), fieldvaluetohtml(reader("ATIVO")), fieldvaluetohtml(reader("FOTO")), fieldvaluetohtml(reader("CADASTRO")), fieldvaluetohtml(reader("CAMPOHASH")), fieldvaluetohtml(reader("SEXO")), fieldvaluetohtml(reader("SALDO")), fieldvaluetohtml(reader("OBS"))))
        j = j + 1
    Loop
    reader.Close()
End Sub

Sub showpagenav()
    Dim lastpage As Integer
    Dim n As Integer
    Response.Write("<table class=""bd"" border=""0"" cellspacing=""1"" cellpadding=""4""><tr>")
    Response.Write("<td><a href=""Clientes.aspx?a=add"">Adiciona Registro</a>&nbsp;</td>")
    If pagenum > 1 Then
        Response.Write("<td><a href=""Clientes.aspx?page=" & (pagenum - 1) & """>&lt;&lt;&nbsp;Prev</a>&nbsp;</td>")
    End If
    If pagecount > 1 Then
        rangecount = (pagecount + pagerange - 1) \ pagerange
        For n = 0 To rangecount - 1
            startpage = n * pagerange + 1
            lastpage = Math.Min(startpage + pagerange - 1, pagecount)
            If pagenum >= startpage AndAlso pagenum <= lastpage Then
                For i = startpage To lastpage
                    If i = pagenum Then
                        Response.Write("<td><b>" & i & "</b></td>")
                    Else
                        Response.Write("<td><a href=""Clientes.aspx?page=" & i & """>" & i & "</a></td>")
                    End If
                Next
            Else
                Response.Write("<td><a href=""Clientes.aspx?page=" & startpage & """>" & startpage & "..." & lastpage & "</a></td>")
            End If
        Next
    End If
    If pagenum < pagecount Then
        Response.Write("<td><a href=""Clientes.aspx?page=" & (pagenum + 1) & """>Next&nbsp;&gt;&gt;</a></td>")
    End If
    Response.Write("</tr></table>")
End Sub

Sub showrecnav(ByVal isFull As Boolean)
    fmshowrecnav.Visible = True
    fmshowpriorrec.Visible = isFull AndAlso recid > 0
    fmshownextrec.Visible = isFull AndAlso recid < count - 1
End Sub

Sub fillrowbyrecid(ByVal rdr As OdbcDataReader)
    Dim found As Boolean = False
    If rdr IsNot Nothing Then
        For j = 0 To recid
            found = rdr.Read()
            If Not found Then
                Exit For
            End If
        Next
    End If
    If found Then
        row = New trow(fieldvaluetohtml(rdr("ID")), fieldvaluetohtml(rdr("NOME")), fieldvaluetohtml(rdr("NASCIMENTO")), fieldvaluetohtml(rdr("CPF")), fieldvaluetohtml(rdr("CIDADE")), fieldvaluetohtml(rdr("ATIVO")), fieldvaluetohtml(rdr("FOTO")), fieldvaluetohtml(rdr("CADASTRO")), fieldvaluetohtml(rdr("CAMPOHASH")), fieldvaluetohtml(rdr("SEXO")), fieldvaluetohtml(rdr("SALDO")), fieldvaluetohtml(rdr("OBS")))
    Else
        row = New trow("", "", "", "", "", "", "", "", "", "", "", "")
    End If
End Sub

Sub addrec()
    showrecnav(False)
    fmshowcard.Visible = True
    fmcardaction.Visible = True
    cardinsql = "insert"
    fillrowbyrecid(Nothing)
    fmshowroweditor.Visible = True
    submitvalue = "Gravar Novo Registro"
    fmsubmit.Visible = True
End Sub

Sub viewrec()
    count = sql_getrecordcount()
    sql_select()
    fmshowcard.Visible = True
    fillrowbyrecid(reader)
    showrecnav(True)
    fmshowrow.Visible = True
    fmeditnav.Visible = True
    reader.Close()
End Sub

Sub editrec()
    count = sql_getrecordcount()
    sql_select()
    fillrowbyrecid(reader)
    fmshowcard.Visible = True
    fmcardaction.Visible = True
    cardinsql = "update"
    fmpkcontrols.Visible = True
    keyvalue = row.p_ID
    submitvalue = "Gravar"
    fmsubmit.Visible = True
    showrecnav(True)
    fmshowroweditor.Visible = True
    reader.Close()
End Sub

Sub deleterec()
    count = sql_getrecordcount()
    sql_select()
    fillrowbyrecid(reader)
    fmshowcard.Visible = True
    fmcardaction.Visible = True
    cardinsql = "delete"
    fmpkcontrols.Visible = True
    keyvalue = row.p_ID
    submitvalue = "Confirma Exclusão?"
    fmsubmit.Visible = True
    showrecnav(True)
    fmshowrow.Visible = True
    reader.Close()
End Sub

Sub sql_select()
    Dim markers As Integer = 0
    If aspfilter = "" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE"
    ElseIf filterfield = "ID" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE ID LIKE ?"
        markers = 1
    ElseIf filterfield = "NOME" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE NOME LIKE ?"
        markers = 1
    ElseIf filterfield = "NASCIMENTO" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE NASCIMENTO LIKE ?"
        markers = 1
    ElseIf filterfield = "CPF" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE CPF LIKE ?"
        markers = 1
    ElseIf filterfield = "CIDADE" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE CIDADE LIKE ?"
        markers = 1
    ElseIf filterfield = "ATIVO" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE ATIVO LIKE ?"
        markers = 1
    ElseIf filterfield = "FOTO" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE FOTO LIKE ?"
        markers = 1
    ElseIf filterfield = "CAMPOHASH" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE CAMPOHASH LIKE ?"
        markers = 1
    ElseIf filterfield = "SEXO" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE SEXO LIKE ?"
        markers = 1
    ElseIf filterfield = "SALDO" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE SALDO LIKE ?"
        markers = 1
    ElseIf filterfield = "OBS" Then
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE OBS LIKE ?"
        markers = 1
    Else
        sql = "SELECT ID, NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, CAMPOHASH, SEXO, SALDO, OBS FROM CLIENTE WHERE NOME LIKE ? OR NASCIMENTO LIKE ? OR CPF LIKE ? OR CIDADE LIKE ? OR ATIVO LIKE ? OR FOTO LIKE ? OR CADASTRO LIKE ? OR SEXO LIKE ? OR SALDO LIKE ? OR OBS LIKE ?"
        markers = 10
    End If
    command = New OdbcCommand(sql & sqlorder(), connection)
    addfilter(command, markers)
    reader = command.ExecuteReader()
End Sub

Function sql_getrecordcount() As Integer
    Dim markers As Integer = 0
    If aspfilter = "" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE"
    ElseIf filterfield = "ID" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE ID LIKE ?"
        markers = 1
    ElseIf filterfield = "NOME" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE NOME LIKE ?"
        markers = 1
    ElseIf filterfield = "NASCIMENTO" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE NASCIMENTO LIKE ?"
        markers = 1
    ElseIf filterfield = "CPF" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE CPF LIKE ?"
        markers = 1
    ElseIf filterfield = "CIDADE" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE CIDADE LIKE ?"
        markers = 1
    ElseIf filterfield = "ATIVO" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE ATIVO LIKE ?"
        markers = 1
    ElseIf filterfield = "FOTO" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE FOTO LIKE ?"
        markers = 1
    ElseIf filterfield = "CAMPOHASH" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE CAMPOHASH LIKE ?"
        markers = 1
    ElseIf filterfield = "SEXO" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE SEXO LIKE ?"
        markers = 1
    ElseIf filterfield = "SALDO" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE SALDO LIKE ?"
        markers = 1
    ElseIf filterfield = "OBS" Then
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE OBS LIKE ?"
        markers = 1
    Else
        sql = "SELECT COUNT(ID) FROM CLIENTE WHERE NOME LIKE ? OR NASCIMENTO LIKE ? OR CPF LIKE ? OR CIDADE LIKE ? OR ATIVO LIKE ? OR FOTO LIKE ? OR CADASTRO LIKE ? OR SEXO LIKE ? OR SALDO LIKE ? OR OBS LIKE ?"
        markers = 10
    End If
    command = New OdbcCommand(sql, connection)
    addfilter(command, markers)
    Return CInt(command.ExecuteScalar())
End Function

Function sqlorder() As String
    Dim direction As String = ""
    If ordtype = "asc" Then
        direction = " ASC"
    ElseIf ordtype = "desc" Then
        direction = " DESC"
    End If
    Select Case order
        Case "ID"
            Return " ORDER BY ID" & direction
        Case "NOME"
            Return " ORDER BY NOME" & direction
        Case "NASCIMENTO"
            Return " ORDER BY NASCIMENTO" & direction
        Case "CPF"
            Return " ORDER BY CPF" & direction
        Case "CIDADE"
            Return " ORDER BY CIDADE" & direction
        Case "ATIVO"
            Return " ORDER BY ATIVO" & direction
        Case "FOTO"
            Return " ORDER BY FOTO" & direction
        Case "CAMPOHASH"
            Return " ORDER BY CAMPOHASH" & direction
        Case "SEXO"
            Return " ORDER BY SEXO" & direction
        Case "SALDO"
            Return " ORDER BY SALDO" & direction
        Case "OBS"
            Return " ORDER BY OBS" & direction
    End Select
    Return ""
End Function

Function islistfield(ByVal name As String) As Boolean
    Select Case name
        Case "ID", "NOME", "NASCIMENTO", "CPF", "CIDADE", "ATIVO", "FOTO", "CAMPOHASH", "SEXO", "SALDO", "OBS"
            Return True
    End Select
    Return False
End Function

Sub sql_insert()
    command = New OdbcCommand("INSERT INTO CLIENTE (NOME, NASCIMENTO, CPF, ATIVO, FOTO, CADASTRO, SALDO, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", connection)
    command.Parameters.AddWithValue("@NOME", postedvalue("NOME"))
    command.Parameters.AddWithValue("@NASCIMENTO", postedvalue("NASCIMENTO"))
    command.Parameters.AddWithValue("@CPF", postedvalue("CPF"))
    command.Parameters.AddWithValue("@ATIVO", postedvalue("ATIVO"))
    command.Parameters.AddWithValue("@FOTO", postedvalue("FOTO"))
    command.Parameters.AddWithValue("@CADASTRO", postedvalue("CADASTRO"))
    command.Parameters.AddWithValue("@SALDO", postedvalue("SALDO"))
    command.Parameters.AddWithValue("@OBS", postedvalue("OBS"))
    command.ExecuteNonQuery()
End Sub

Sub sql_update()
    Dim key As Object = postedkey()
    If IsDBNull(key) Then
        command = New OdbcCommand("UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, SALDO = ?, OBS = ? WHERE ID IS NULL", connection)
    Else
        command = New OdbcCommand("UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, SALDO = ?, OBS = ? WHERE ID = ?", connection)
    End If
    command.Parameters.AddWithValue("@NOME", postedvalue("NOME"))
    command.Parameters.AddWithValue("@NASCIMENTO", postedvalue("NASCIMENTO"))
    command.Parameters.AddWithValue("@CPF", postedvalue("CPF"))
    command.Parameters.AddWithValue("@ATIVO", postedvalue("ATIVO"))
    command.Parameters.AddWithValue("@FOTO", postedvalue("FOTO"))
    command.Parameters.AddWithValue("@CADASTRO", postedvalue("CADASTRO"))
    command.Parameters.AddWithValue("@SALDO", postedvalue("SALDO"))
    command.Parameters.AddWithValue("@OBS", postedvalue("OBS"))
    If Not IsDBNull(key) Then
        command.Parameters.AddWithValue("@xID", key)
    End If
    command.ExecuteNonQuery()
End Sub

Sub sql_delete()
    Dim key As Object = postedkey()
    If IsDBNull(key) Then
        command = New OdbcCommand("DELETE FROM CLIENTE WHERE ID IS NULL", connection)
    Else
        command = New OdbcCommand("DELETE FROM CLIENTE WHERE ID = ?", connection)
    End If
    If Not IsDBNull(key) Then
        command.Parameters.AddWithValue("@xID", key)
    End If
    command.ExecuteNonQuery()
End Sub

Function postedkey() As Object
    Dim value As String = Request.Form("xID")
    If value Is Nothing OrElse value = "" Then
        Return DBNull.Value
    End If
    Dim number As Long
    If Long.TryParse(value, System.Globalization.NumberStyles.AllowLeadingSign, System.Globalization.CultureInfo.InvariantCulture, number) Then
        Return number
    End If
    Return DBNull.Value
End Function

Function postedvalue(ByVal name As String) As Object
    Dim value As String = Request.Form(name)
    If value Is Nothing OrElse value = "" Then
        Return DBNull.Value
    End If
    Return value
End Function

Sub addfilter(ByVal cmd As OdbcCommand, ByVal markers As Integer)
    Dim n As Integer
    filterstr = aspfilter
    If Not wholeonly Then
        filterstr = "%" & aspfilter & "%"
    End If
    For n = 1 To markers
        cmd.Parameters.AddWithValue("@filter" & n, filterstr)
    Next
End Sub

Function fieldvaluetohtml(ByVal value As Object) As String
    If IsDBNull(value) Then
        Return ""
    End If
    Return value.ToString()
End Function

Function IsEqual(ByVal p1 As Object, ByVal p2 As Object) As Boolean
    Try
        Return p1 = p2
    Catch
        Return False
    End Try
End Function

Function requesttext(ByVal value As Object) As String
    If value Is Nothing Then
        Return ""
    End If
    Return value.ToString()
End Function

Function requestnumber(ByVal value As String, ByVal fallback As Integer, ByVal lowest As Integer, ByVal highest As Integer) As Integer
    Dim number As Integer
    If Integer.TryParse(value, System.Globalization.NumberStyles.None, System.Globalization.CultureInfo.InvariantCulture, number) AndAlso number >= lowest AndAlso number <= highest Then
        Return number
    End If
    Return fallback
End Function
</script>
