<%
' Nome do Arquivo: ClientesList.asp
%>
<!-- #INCLUDE FILE="Common.asp" -->
<!-- #INCLUDE FILE="Header.html" -->
<!-- #INCLUDE FILE="Footer.asp" -->
<%
'======================================================================
' Salva Pagina e nome do arquivo disponiveis nas variaveis
'----------------------------------------------------------------------
sFileName = "ClientesList.asp"
sTemplateFileName = "ClientesList.html"

' Open Event begin
' Open Event end
' OpenAnyPage Event begin
' OpenAnyPage Event end
' Show begin
sAction = GetParam("FormAction")
sForm = GetParam("FormName")
' Mostra Página
' Ler HTML template para esta página
LoadTemplate sAppPath & sTemplateFileName, "main"
LoadTemplate sHeaderFileName, "Header"
LoadTemplate sFooterFileName, "Footer"
SetVar "FileName", sFileName
' Step through cada Formulário
Footer_Show
Links_Show
' Procesa pagina templates
Parse "Header", False
Parse "Footer", False
Parse "main", False
' Saida da pagina para o browser
Response.write PrintVar("main")
' Show end
' Destroi todas as Variaveis Objetos
strconexao.Close
Set rs = Nothing
Set StrConexao = Nothing
UnloadTemplate
' Close Event begin
' Close Event end

Function NumeroDaPagina(valor)
  Dim texto, i
  NumeroDaPagina = 1
  texto = valor & ""
  If Len(texto) = 0 Or Len(texto) > 9 Then Exit Function
  For i = 1 To Len(texto)
    If InStr("0123456789", Mid(texto, i, 1)) = 0 Then Exit Function
  Next
  If CLng(texto) > 0 Then NumeroDaPagina = CLng(texto)
End Function

Sub CondicoesDaPesquisa(sSQL)
Dim fldpNOME : fldpNOME = getCheckBoxValue( GetParam( "pplink_NOME"), "S", "N", "Number")
Dim lpoNOME : lpoNOME = GetParam( "lpo_NOME" )
Dim lpNOME : lpNOME = GetParam("lp_NOME")
If UCase(fldpNOME) = "S" And Not IsEmpty(lpNOME) Then
  Select Case lpoNOME
  Case ">=", ">", "=", "<", "<="
    sSQL = sSQL & " AND " & "NOME" & lpoNOME & "?"
    AdicionaParametro lpNOME
  End Select
End If
If UCase(fldpNOME) = "S" Then
  SetVar "lpp_NOME_CHECKED", "CHECKED"
Else
  SetVar "lpp_NOME_CHECKED", ""
End If
SetVar "tlp_NOME", ToHTML( GetParam( "lp_NOME" ) )
Select Case GetParam( "lpo_NOME" )
  Case ">=" : SetVar "dblpo01x", "Selected"
  Case ">" : SetVar "dblpo11x", "Selected"
  Case "=" : SetVar "dblpo21x", "Selected"
  Case "<" : SetVar "dblpo31x", "Selected"
  Case "<=" : SetVar "dblpo41x", "Selected"
End Select 
End Sub

Sub Links_Show()
  Dim rs
  Dim sOrder : sOrder = "ORDER BY CLIENTE.NOME "
  Dim sSQL : sSQL = ""
  Dim sFormTitle: sFormTitle = "Lista de Clientes d&#039;Ouro $x {$y} \n &quot;z&quot; &lt;script&gt;alert(1)&lt;/script&gt;"
  Dim iRecordsPerPage : iRecordsPerPage = 20
  Dim iCounter : iCounter = 0
  Dim iPage : iPage = 0
  Dim bEof : bEof = False
  Dim sActionFileName : sActionFileName = "Clientes.asp"
  SetVar "TransitParams", "&tp_indice=" & ToURL( GetParam( "tp_indice" )) & "&tp_descricao=" & ToURL( GetParam( "tp_descricao" )) & "&"
  SetVar "FormParams", "&tp_indice=" & ToURL( GetParam( "tp_indice" )) & "&tp_descricao=" & ToURL( GetParam( "tp_descricao" )) & "&"
  If sAction = "pesquisar" Or ( Mid( sAction & "", 1, 5 ) = "ordem" ) then
    sSQL = "SELECT * FROM CLIENTE WHERE (1=1)"
    CondicoesDaPesquisa sSQL
    sSQL = sSQL & " " & sOrder
  Else
    sSQL = "SELECT * FROM CLIENTE WHERE CLIENTE.ATIVO = 'S' " & sOrder
  End if
  SetVar "FormTitle", sFormTitle
  SetVar "FormAction", sActionFileName
  openrs rs, sSQL
  if rs.eof then
    set rs = nothing
    SetVar "DListLinks", ""
    Parse "LinksNoRecords", False
    SetVar "LinksNavigator", ""
    Parse "FormLinks", False
    exit sub
  end if
  iRecordsPerPage = 20
  iCounter = 0
  iPage = NumeroDaPagina( GetParam( "FormLinks_Page" ) )
  while not rs.eof and iCounter < ( iPage - 1 ) * 20
      rs.movenext
      iCounter = iCounter + 1
  wend
' 1 - Defini as Variaveis de totalização
xtp_SALDO_1 = 0
  iCounter = 0
  If Not rs.eof Then xPai = ToHTML( rs("ID") )
  If GetParam( "ID" ) > 0 Then
      xPai = GetParam( "ID" )
  End If
  SetVar "DListLinks", ""
  Do while not rs.EOF and iCounter < 20
     xGrupo1 = rs("CIDADE").Value
     SetVar "tp_GRUPO1", ToHTML( rs("CIDADE") )
     Do While Not rs.eof And xGrupo1 = rs("CIDADE" ).Value and ( iCounter < 20)
          if ( xPai = ToHTML( rs("ID") ) ) then
	          SetVar "tp_BarColor", "#A5ABFA"
	          SetVar "tp_BarColorFont", "#FFFFFF"
          else
	          SetVar "tp_BarColor", "#FFFFFF"
	          SetVar "tp_BarColorFont", ""
          end if
          if rs("SALDO")<>"" then
              xtp_SALDO_1 = xtp_SALDO_1 + rs("SALDO").Value
          End if
          SetVar "tp_ID_1", ToHTML( rs("ID") )
          SetVar "tp_NOME_1", ToHTML( rs("NOME") )
          SetVar "tp_NASCIMENTO_1", ToHTML( rs("NASCIMENTO") )
          SetVar "tp_CPF_1", ToHTML( rs("CPF") )
          SetVar "tp_CIDADE_1", ToHTML( rs("CIDADE") )
          SetVar "tp_ATIVO_1", ToHTML( rs("ATIVO") )
          SetVar "tp_FOTO_1", ToHTML( rs("FOTO") )
          SetVar "tp_CAMPOHASH_1", ToHTML( rs("CAMPOHASH") )
          SetVar "tp_VIRTUAL_1", ToHTML( rs("VIRTUAL") )
          SetVar "tp_SEXO_1", ToHTML( rs("SEXO") )
          if rs("SALDO")<>"" then
              SetVar "tp_SALDO_1", ToHTML( formatnumber( rs("SALDO"), 2 ) )
          Else
              SetVar "tp_SALDO_1", formatnumber( 0, 2)
          End if
          SetVar "tp_OBS_1", ToHTML( rs("OBS") )
          fldlink_name_URLLink = "Clientes.asp"
          SetVar "link_name_URLLink", fldlink_name_URLLink
          SetVar "tp_pagina", ToHTML( ipage )
          Parse "DListLinks", True
          iCounter = iCounter + 1
          rs.MoveNext
         if rs.eof then exit do
         SetVar "tp_GRUPO1", ""
      Loop
  Loop
' 2 - Guarda os Valores a serem exibidos
   SetVar "ttp_ID_1", "&nbsp;"
   SetVar "ttp_NOME_1", "&nbsp;"
   SetVar "ttp_NASCIMENTO_1", "&nbsp;"
   SetVar "ttp_CPF_1", "&nbsp;"
   SetVar "ttp_CIDADE_1", "&nbsp;"
   SetVar "ttp_ATIVO_1", "&nbsp;"
   SetVar "ttp_FOTO_1", "&nbsp;"
   SetVar "ttp_CAMPOHASH_1", "&nbsp;"
   SetVar "ttp_VIRTUAL_1", "&nbsp;"
   SetVar "ttp_SEXO_1", "&nbsp;"
   SetVar "ttp_SALDO_1", formatnumber( xtp_SALDO_1,2)
   SetVar "ttp_OBS_1", "&nbsp;"
  Dim rsFilho1
  If xPai & "" > "0" And IsNumeric( xPai ) Then
    aParametrosSQL.RemoveAll
    AdicionaParametro CDbl( xPai )
    sfSQL1 = "SELECT * FROM CLIENTE WHERE (CLIENTE.ATIVO = 'S') AND (ITEM.CLIENTE=?) ORDER BY CLIENTE.NOME"
  Else
    sfSQL1 = "SELECT * FROM CLIENTE WHERE (CLIENTE.ATIVO = 'S') AND (ITEM.CLIENTE=0) ORDER BY CLIENTE.NOME"
  End If
  openrs rsFilho1, sfSQL1
  '1 - Defini as Variaveis de totalização do Sub-Detalhe (Master)
  SetVar "FilhoDListLinks1", ""
  Do while not rsFilho1.EOF
	  SetVar "tpf1_ID_1", TOHTML( rsFilho1("ID") )
	  SetVar "tpf1_CLIENTE_1", TOHTML( rsFilho1("CLIENTE") )
	  SetVar "tpf1_DESCRICAO_1", TOHTML( rsFilho1("DESCRICAO") )
	  SetVar "tpf1_QUANTIDADE_1", TOHTML( rsFilho1("QUANTIDADE") )
      Parse "FilhoDListLinks1", True
      rsFilho1.MoveNext
  Loop
     '2 - Guarda os Valores a serem exibidos do sub-detalhe
 SetVar "ttpd_ID_1", "&nbsp;"
 SetVar "ttpd_CLIENTE_1", "&nbsp;"
 SetVar "ttpd_DESCRICAO_1", "&nbsp;"
 SetVar "ttpd_QUANTIDADE_1", "&nbsp;"
  Dim rsFilho2
  If xPai & "" > "0" And IsNumeric( xPai ) Then
    aParametrosSQL.RemoveAll
    AdicionaParametro CDbl( xPai )
    sfSQL2 = "SELECT * FROM CLIENTE WHERE (CLIENTE.ATIVO = 'S') AND (ENDERECO.CLIENTE=?) ORDER BY CLIENTE.NOME"
  Else
    sfSQL2 = "SELECT * FROM CLIENTE WHERE (CLIENTE.ATIVO = 'S') AND (ENDERECO.CLIENTE=0) ORDER BY CLIENTE.NOME"
  End If
  openrs rsFilho2, sfSQL2
  '1 - Defini as Variaveis de totalização do Sub-Detalhe (Master)
  xtpd_CIDADE_1 = 0
  nxtpd_CIDADE_1 = 0
  SetVar "FilhoDListLinks2", ""
  Do while not rsFilho2.EOF
	  SetVar "tpf2_ID_1", TOHTML( rsFilho2("ID") )
	  SetVar "tpf2_CLIENTE_1", TOHTML( rsFilho2("CLIENTE") )
      if rsFilho2( "CIDADE")<>"" then
          xtpd_CIDADE_1 = xtpd_CIDADE_1 + rsFilho2( "CIDADE").Value
          nxtpd_CIDADE_1 = nxtpd_CIDADE_1 + 1
      End if
	  SetVar "tpf2_CIDADE_1", TOHTML( rsFilho2("CIDADE") )
      Parse "FilhoDListLinks2", True
      rsFilho2.MoveNext
  Loop
     '2 - Guarda os Valores a serem exibidos do sub-detalhe
 SetVar "ttpd_ID_1", "&nbsp;"
 SetVar "ttpd_CLIENTE_1", "&nbsp;"
 if nxtpd_CIDADE_1 > 0 then xtpd_CIDADE_1 = xtpd_CIDADE_1 / nxtpd_CIDADE_1
 SetVar "ttpd_CIDADE_1", xtpd_CIDADE_1
  bEof = rs.eof
  if rs.eof and iPage = 1 then
      SetVar "LinksNavigator", ""
  else
      if bEof then
         SetVar "LinksNavigatorLastPage", "_"
      else
         SetVar "NextPage", (iPage + 1)
      end if
      if iPage = 1 then
         SetVar "LinksNavigatorFirstPage", "_"
      else
         SetVar "PrevPage", (iPage - 1)
      end if
      SetVar "LinksCurrentPage", iPage
      Parse "LinksNavigator", False
  end if
  set rs = nothing
  SetVar "LinksNoRecords", ""
  Parse "FormLinks", False
' Links Close Event begin
' Links Close Event end
End Sub
%>
