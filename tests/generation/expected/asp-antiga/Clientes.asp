<%
' Nome do Arquivo: Clientes.asp
%>
<!-- #INCLUDE FILE="Common.asp" -->
<!-- #INCLUDE FILE="Header.html" -->
<!-- #INCLUDE FILE="Footer.asp" -->
<%
Dim sFileName, sTemplateFileName, sAction, sForm, sLinkDetailErr
sFileName = "Clientes.asp"
sTemplateFileName = "Clientes.html"
sLinkDetailErr = ""

sAction = GetParam("FormAction")
sForm = GetParam("FormName")
Select Case sForm
  Case "LinkDetail"
    LinkDetailAction( sAction )
End Select
LoadTemplate sAppPath & sTemplateFileName, "main"
LoadTemplate sHeaderFileName, "Header"
LoadTemplate sFooterFileName, "Footer"
SetVar "FileName", sFileName
Footer_Show
LinkDetail_Show
Parse "Header", False
Parse "Footer", False
Parse "main", False
Response.Write PrintVar("main")
UnloadTemplate

Function ValorOuNulo(valor)
  If (valor & "") = "" Then
    ValorOuNulo = Null
  Else
    ValorOuNulo = valor
  End If
End Function

Function ChaveInteira(valor)
  Dim i, c
  ChaveInteira = Len(valor & "") > 0 And Len(valor & "") < 19
  For i = 1 To Len(valor & "")
    c = Mid(valor, i, 1)
    If c < "0" Or c > "9" Then ChaveInteira = False
  Next
End Function

Sub ExecutaLinkDetail(sSQL)
  Dim rsExecuta
  On Error Resume Next
  openrs rsExecuta, sSQL
  sLinkDetailErr = sLinkDetailErr & ProcessError()
  On Error Goto 0
End Sub

Function IIfMarcado(valor, sim, nao)
  If IsEmpty(valor) Or (valor & "") = "" Then IIfMarcado = nao Else IIfMarcado = sim
End Function

Sub LinkDetailAction( sAction )
  Dim sChave, sSQL, rsMov, sMov, sSeq
  If sAction = "cancel" Then Response.Redirect "ClientesList.asp"
  sChave = GetParam("Link_ID") & ""
  If (sAction = "update" Or sAction = "delete") And sChave = "" Then Exit Sub
  If sChave <> "" And Not ChaveInteira(sChave) Then
    sLinkDetailErr = "Registro inválido.<br>"
    Exit Sub
  End If
  If Left(sAction, 9) = "Excluir1-" Then
    AdicionaParametro Mid(sAction, 10)
    ExecutaLinkDetail "DELETE FROM ITEM WHERE SEQUENCIA = ?"
    If sLinkDetailErr = "" Then Response.Redirect "Clientes.asp?ID=" & ToURL(sChave) & "&acao='U'"
    Exit Sub
  End If
  If Left(sAction, 9) = "Alterar1-" Then
    sSeq = Mid(sAction, 10)
    AdicionaParametro ValorOuNulo(GetParam("DESCRICAO_" & sSeq))
    AdicionaParametro ValorOuNulo(GetParam("QUANTIDADE_" & sSeq))
    AdicionaParametro sSeq
    ExecutaLinkDetail "UPDATE ITEM SET DESCRICAO = ?, QUANTIDADE = ? WHERE SEQUENCIA = ?"
    If sLinkDetailErr = "" Then Response.Redirect "Clientes.asp?ID=" & ToURL(sChave) & "&acao='U'"
    Exit Sub
  End If
  If sAction = "Incluir" Then
    AdicionaParametro sChave
    AdicionaParametro ValorOuNulo(GetParam("DESCRICAO_0"))
    AdicionaParametro ValorOuNulo(GetParam("QUANTIDADE_0"))
    ExecutaLinkDetail "INSERT INTO ITEM (CLIENTE, DESCRICAO, QUANTIDADE) VALUES (?, ?, ?)"
    If sLinkDetailErr = "" Then Response.Redirect "Clientes.asp?ID=" & ToURL(sChave) & "&acao='U'"
    Exit Sub
  End If
  sSQL = ""
  Select Case sAction
  Case "First"
    sSQL = "SELECT MIN(ID) FROM CLIENTE"
  Case "Prior"
    AdicionaParametro sChave
    sSQL = "SELECT MAX(ID) FROM CLIENTE WHERE ID < ?"
  Case "Next"
    AdicionaParametro sChave
    sSQL = "SELECT MIN(ID) FROM CLIENTE WHERE ID > ?"
  Case "Last"
    sSQL = "SELECT MAX(ID) FROM CLIENTE"
  End Select
  If sSQL <> "" Then
    openrs rsMov, sSQL
    sMov = ""
    If Not rsMov.EOF Then sMov = rsMov(0) & ""
    rsMov.Close
    If sMov <> "" Then sChave = sMov
    Response.Redirect "Clientes.asp?ID=" & ToURL(sChave) & "&acao='U'"
  End If
  If sAction = "insert" Or sAction = "update" Then
    If (GetParam("link_NOME") & "") = "" Then sLinkDetailErr = sLinkDetailErr & "Um valor para o Campo Nome &lt;b&gt;d&#039;Ouro&lt;/b&gt; * é obrigatório.<br>"
    If sLinkDetailErr <> "" Then Exit Sub
  End If
  Select Case sAction
  Case "insert"
    AdicionaParametro ValorOuNulo(GetParam("link_NOME"))
    AdicionaParametro ValorOuNulo(GetParam("link_NASCIMENTO"))
    AdicionaParametro ValorOuNulo(GetParam("link_CPF"))
    AdicionaParametro ValorOuNulo(GetParam("link_CIDADE"))
    AdicionaParametro ValorOuNulo(GetParam("link_ATIVO"))
    AdicionaParametro ValorOuNulo(GetParam("link_FOTO"))
    AdicionaParametro ValorOuNulo(GetParam("link_CADASTRO"))
    AdicionaParametro ValorOuNulo(GetParam("link_SEXO"))
    AdicionaParametro ValorOuNulo(GetParam("link_SALDO"))
    AdicionaParametro ValorOuNulo(GetParam("link_OBS"))
    ExecutaLinkDetail "INSERT INTO CLIENTE (NOME, NASCIMENTO, CPF, CIDADE, ATIVO, FOTO, CADASTRO, SEXO, SALDO, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
  Case "update"
    AdicionaParametro ValorOuNulo(GetParam("link_NOME"))
    AdicionaParametro ValorOuNulo(GetParam("link_NASCIMENTO"))
    AdicionaParametro ValorOuNulo(GetParam("link_CPF"))
    AdicionaParametro ValorOuNulo(GetParam("link_CIDADE"))
    AdicionaParametro ValorOuNulo(GetParam("link_ATIVO"))
    AdicionaParametro ValorOuNulo(GetParam("link_FOTO"))
    AdicionaParametro ValorOuNulo(GetParam("link_CADASTRO"))
    AdicionaParametro ValorOuNulo(GetParam("link_SEXO"))
    AdicionaParametro ValorOuNulo(GetParam("link_SALDO"))
    AdicionaParametro ValorOuNulo(GetParam("link_OBS"))
    AdicionaParametro sChave
    ExecutaLinkDetail "UPDATE CLIENTE SET NOME = ?, NASCIMENTO = ?, CPF = ?, CIDADE = ?, ATIVO = ?, FOTO = ?, CADASTRO = ?, SEXO = ?, SALDO = ?, OBS = ? WHERE ID = ?"
  Case "delete"
    AdicionaParametro sChave
    ExecutaLinkDetail "DELETE FROM CLIENTE WHERE ID = ?"
  End Select
End Sub

Sub LinkDetail_Show()
  Dim sChave, rsRegistro, bEdicao, rsLista, rsMax, valor
  SetVar "FormTitle", "Cadastro de Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;"
  sChave = GetParam("ID") & ""
  If sChave = "" Then sChave = GetParam("Link_ID") & ""
  If Not ChaveInteira(sChave) Then sChave = ""
  bEdicao = False
  If sChave <> "" And sAction <> "insert" Then
    AdicionaParametro sChave
    openrs rsRegistro, "SELECT * FROM CLIENTE WHERE ID = ?"
    bEdicao = Not rsRegistro.EOF
  End If
  If sLinkDetailErr = "" Then
    SetVar "LinkDetailError", ""
  Else
    SetVar "sLinkDetailErr", sLinkDetailErr
    Parse "LinkDetailError", False
  End If
  If bEdicao Then valor = rsRegistro("NOME") Else valor = GetParam("link_NOME")
  SetVar "tp_NOME", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("NASCIMENTO") Else valor = GetParam("link_NASCIMENTO")
  SetVar "tp_NASCIMENTO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("CPF") Else valor = GetParam("link_CPF")
  SetVar "tp_CPF", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("CIDADE") Else valor = GetParam("link_CIDADE")
  SetVar "LinkDetailLBlink_CIDADE", ""
  openrs rsLista, "SELECT ID, NOME FROM CIDADE ORDER BY 2"
  Do While Not rsLista.EOF
    SetVar "ID", ToHTML(rsLista(0))
    SetVar "Value", ToHTML(rsLista(1))
    If (rsLista(0) & "") = (valor & "") Then SetVar "Selected", "selected" Else SetVar "Selected", ""
    Parse "LinkDetailLBlink_CIDADE", True
    rsLista.MoveNext
  Loop
  rsLista.Close
  If bEdicao Then valor = rsRegistro("ATIVO") Else valor = GetParam("link_ATIVO")
  SetVar "tp_ATIVO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("FOTO") Else valor = GetParam("link_FOTO")
  SetVar "tp_FOTO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("CADASTRO") Else valor = GetParam("link_CADASTRO")
  SetVar "tp_CADASTRO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("SEXO") Else valor = GetParam("link_SEXO")
  SetVar "tp_SEXO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("SALDO") Else valor = GetParam("link_SALDO")
  SetVar "tp_SALDO", ToHTML(valor)
  If bEdicao Then valor = rsRegistro("OBS") Else valor = GetParam("link_OBS")
  SetVar "tp_OBS", ToHTML(valor)
  If bEdicao Then
    SetVar "link_ID", ToHTML(sChave)
    SetVar "LinkDetailInsert", ""
    Parse "LinkDetailUpdate", False
    Parse "LinkDetailDelete", False
    Parse "LinkDetailEdit", False
  Else
    openrs rsMax, "SELECT MAX(ID) FROM CLIENTE"
    valor = 1
    If Not rsMax.EOF Then If Not IsNull(rsMax(0)) Then valor = rsMax(0) + 1
    rsMax.Close
    SetVar "link_ID", valor
    SetVar "LinkDetailEdit", ""
    Parse "LinkDetailInsert", False
  End If
  Parse "LinkDetailCancel", False
  Dim rsFilho1, iFilhos
  iFilhos = 0
  SetVar "FilhoDListLinks", ""
  If bEdicao Then
    AdicionaParametro sChave
    openrs rsFilho1, "SELECT * FROM ITEM WHERE CLIENTE = ?"
    Do While Not rsFilho1.EOF
      iFilhos = iFilhos + 1
      SetVar "tpf_SEQUENCIA_1", ToHTML(rsFilho1("SEQUENCIA"))
      SetVar "tpf1_DESCRICAO_1", ToHTML(rsFilho1("DESCRICAO"))
      SetVar "tpf1_QUANTIDADE_1", ToHTML(rsFilho1("QUANTIDADE"))
      Parse "FilhoDListLinks", True
      rsFilho1.MoveNext
    Loop
    rsFilho1.Close
  End If
  Parse "LinkDetailMov1", False
  Parse "LinkDetailMov2", False
  Parse "LinkDetailMov3", False
  Parse "LinkDetailMov4", False
  Parse "FormLinkDetail", False
  Parse "FormLinkDetailFooter", False
End Sub
%>
