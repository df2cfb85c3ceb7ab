<%@ LANGUAGE="VBSCRIPT" %>
<%
Response.Expires = 0
Response.Buffer = True
Response.Clear
Response.ContentType = "image/jpg"
Dim cnFoto, cmdFoto, rsFoto, sCampo, sTabela, sWhere, sChave, sValor, iIgual
Set cnFoto = Server.CreateObject("ADODB.Connection")
cnFoto.Open "DRIVER=Firebird/InterBase(r) driver; UID=; PWD=; DBNAME= ;"
sCampo = Request("campo") & ""
sTabela = Request("tabela") & ""
sWhere = Request("where") & ""
iIgual = InStr(sWhere, "=")
sChave = ""
If iIgual > 0 Then
  sChave = Trim(Left(sWhere, iIgual - 1))
  sValor = Mid(sWhere, iIgual + 1)
End If
If Identificador(sCampo) And Identificador(sTabela) And Identificador(sChave) Then
  If BlobBinario(sTabela, sCampo) Then
    Set cmdFoto = Server.CreateObject("ADODB.Command")
    Set cmdFoto.ActiveConnection = cnFoto
    cmdFoto.CommandText = "SELECT " & sCampo & " FROM " & sTabela & " WHERE " & sChave & " = ?"
    cmdFoto.Parameters.Append cmdFoto.CreateParameter("valor", 200, 1, Len(sValor) + 1, sValor)
    Set rsFoto = cmdFoto.Execute
    If Not rsFoto.EOF Then
      If Not IsNull(rsFoto(sCampo)) Then Response.BinaryWrite rsFoto(sCampo)
    End If
    rsFoto.Close
  End If
End If
cnFoto.Close
Response.End

Function Identificador(texto)
  Dim i
  Identificador = False
  If Len(texto) = 0 Then Exit Function
  If InStr(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", Left(texto, 1), 0) = 0 Then Exit Function
  For i = 1 To Len(texto)
    If InStr(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_", Mid(texto, i, 1), 0) = 0 Then Exit Function
  Next
  Identificador = True
End Function

' Only a binary blob column is streamed: no text column can be read by naming it.
Function BlobBinario(tabela, campo)
  Dim cmdTipo, rsTipo
  Set cmdTipo = Server.CreateObject("ADODB.Command")
  Set cmdTipo.ActiveConnection = cnFoto
  cmdTipo.CommandText = "SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"
  cmdTipo.Parameters.Append cmdTipo.CreateParameter("tabela", 200, 1, 31, UCase(tabela))
  cmdTipo.Parameters.Append cmdTipo.CreateParameter("campo", 200, 1, 31, UCase(campo))
  Set rsTipo = cmdTipo.Execute
  BlobBinario = False
  If Not rsTipo.EOF Then
    If rsTipo(0) = 261 Then BlobBinario = (rsTipo(1) & "" <> "1")
  End If
  rsTipo.Close
End Function
%>
