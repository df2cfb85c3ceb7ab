/*
 * Writes a complete VB.NET page over ODBC, with list, filter, paging and record card, as text
 * lines that end up in one .aspx file. GeraPaginaDotNet turns the field rows into Campo values,
 * refuses names or keys the page could not work with, and sorts the rest into the lists of a
 * Desenho. The helpers then each append one part of the script or markup to a shared LineBuffer.
 * These parts rely on each other by name: panel ids, posted input names, page variables and the p_
 * properties must match across helpers. In the written page, page_load runs a posted statement
 * first and then one view, and the markup renders what that view left in the page variables.
 */
#include "generation/aspnet/PaginaDotNet.h"

#include "generation/model/PageModel.h"
#include "generation/support/ConnectionString.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/Quoting.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceTable.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace pelmora::generation::aspnet {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// A VB.NET string literal that may stand in a server script, which the first "</script>" would end.
QString vb(const QString &text)
{
    // The split comes after quoting, because the quotes it inserts must stay real VB quotes and
    // not be doubled. A text a</script> becomes "a<" & "/script>", so the result can be a
    // concatenation and not a single literal. The captured word keeps its original letter case.
    static const QRegularExpression fimDoScript(u"</(script)"_s, QRegularExpression::CaseInsensitiveOption);
    return quoting(QuotedAs::VbString).quoted(text).replace(fimDoScript, u"<\" & \"/\\1"_s);
}

QString html(const QString &text)
{
    return quoting(QuotedAs::Html).quoted(text);
}

// One field row reduced to what the page needs. The texts stay unescaped here; each writer applies
// html(), vb() or id() for the place where the text lands.
struct Campo
{
    QString campo, titulo, tipo, tamanho, origem, onFocus, onBlur, tipoCampo, tabelaOrigem, dropDownCount;
    bool listado = false, editado = false, chave = false, obrigatorio = false, leitura = false, checkBox = false,
         valorPopup = false;

    // A field the card edits in a text input posted under the field's own name.
    bool entrada() const { return !valorPopup && tipoCampo != u"I"_s && !checkBox && tabelaOrigem.isEmpty(); }
    // Each handler brings its own leading and trailing space, so the result can follow another
    // attribute directly, and it is empty when the field has no handlers.
    QString eventos() const
    {
        QString texto;
        if (!onFocus.isEmpty())
            texto += u" onFocus=\"%1\" "_s.arg(html(onFocus));
        if (!onBlur.isEmpty())
            texto += u" onBlur=\"%1\" "_s.arg(html(onBlur));
        return texto;
    }
};

// The Sim flags become booleans by exact comparison, so other values count as no. The source table
// is trimmed and the popup value is tested after trimming, so a blank text counts as none when
// linhasDoCartao picks the kind of input.
Campo campoDaPagina(const model::Field &f)
{
    Campo c;
    c.campo = f.campo;
    c.titulo = f.titulo;
    c.tipo = f.tipo;
    c.tamanho = f.tamanho;
    c.origem = f.origem;
    c.onFocus = f.evento(u"ONFOCUS");
    c.onBlur = f.evento(u"ONBLUR");
    c.tipoCampo = f.tipoCampo;
    c.tabelaOrigem = f.tabelaOrigem.trimmed();
    c.dropDownCount = f.dropdownCount;
    c.listado = f.marcado;
    c.editado = f.marcado1;
    c.chave = f.chavePrimaria;
    c.obrigatorio = f.obrigatorio == voc::Sim;
    c.leitura = f.leitura == voc::Sim;
    c.checkBox = f.checkBox == voc::Sim;
    c.valorPopup = !f.valorPopup.trimmed().isEmpty();
    return c;
}

// The field sets of the page, from the field rows and what the database says of the table.
struct Desenho
{
    QString arquivo; // NOMEARQUIVO as written
    QString tabela;  // the SQL name of the table
    QString titulo;
    QString largura;
    QString chave;
    // Decides whether the written postedkey returns the posted key as text or parses it as a whole
    // number.
    bool chaveDeTexto = false;
    QList<Campo> edicao;  // the card's rows
    QList<Campo> lista;   // the list's columns
    QList<Campo> linha;   // what a row carries: the list's, the card's and the key, in field order
    QList<Campo> gravados; // the card's inputs a statement writes
    QList<Campo> filtro;   // the columns a filter for all fields compares
    QStringList ordenaveis; // the listed fields the list can be ordered by
};

// Column names go through here wherever they enter a statement. Desenho::tabela has already been
// quoted and is inserted as it stands.
QString id(const QString &nome)
{
    return quoting(QuotedAs::SqlIdentifier).quoted(nome);
}

// The template is applied to the quoted name of each field, then the parts are joined. Fields A
// and B with the template "%1 = ?" give the SET list A = ?, B = ?, with both names in their quoted
// form.
QString colunas(const QList<Campo> &campos, const QString &modelo = u"%1"_s, const QString &separador = u", "_s)
{
    QStringList partes;
    for (const Campo &c : campos)
        partes += modelo.arg(id(c.campo));
    return partes.join(separador);
}

// The ORDER BY of each field the list can be ordered by, as a text of its own.
void ordens(LineBuffer &p, const QStringList &nomes)
{
    // The requested field name only selects a Case; the column in the ORDER BY is fixed when the
    // page is generated. Request text therefore does not become part of the statement.
    for (const QString &nome : nomes)
        p << u"        Case "_s + vb(nome) << u"            Return "_s + vb(u" ORDER BY "_s + id(nome)) + u" & direction"_s;
}

// The list or count statement under each filter form, into sql, with the number of its markers.
void sqlFiltrado(LineBuffer &p, const Desenho &d, const QString &inicio)
{
    // The generated branches run from no filter, through one listed field, to all fields.
    // page_load reduces filterfield to a listed name or an empty text, so the Else branch serves
    // the choice of all fields. markers must equal the number of question marks in the chosen
    // statement, because addfilter adds that many parameters: three filter fields give three LIKE
    // ? terms and markers = 3.
    p << u"    Dim markers As Integer = 0"_s << u"    If aspfilter = \"\" Then"_s << u"        sql = "_s + vb(inicio);
    for (const Campo &c : d.lista) {
        p << u"    ElseIf filterfield = "_s + vb(c.campo) + u" Then"_s
          << u"        sql = "_s + vb(u"%1 WHERE %2 LIKE ?"_s.arg(inicio, id(c.campo))) << u"        markers = 1"_s;
    }
    p << u"    Else"_s;
    // Without fields to compare, a WHERE would have no condition, so the plain statement is used
    // and markers stays 0.
    if (d.filtro.isEmpty()) {
        p << u"        sql = "_s + vb(inicio);
    } else {
        p << u"        sql = "_s + vb(inicio + u" WHERE "_s + colunas(d.filtro, u"%1 LIKE ?"_s, u" OR "_s))
          << u"        markers = %1"_s.arg(d.filtro.size());
    }
    p << u"    End If"_s;
}

// A trow of the row fields as the reader gives them, or of empty texts when there is no reader.
QString novaLinha(const Desenho &d, const QString &leitor)
{
    // The values follow the order of d.linha, which is also the order of the constructor
    // parameters written by classes(). The arguments are matched by position, so both must walk
    // the same list.
    QStringList valores;
    for (const Campo &c : d.linha)
        valores += leitor.isEmpty() ? u"\"\""_s : u"fieldvaluetohtml(%1(%2))"_s.arg(leitor, vb(c.campo));
    return u"New trow(%1)"_s.arg(valores.join(u", "_s));
}

// Writes the two small classes the page keeps its data in: tfield describes a list column for the
// headings and the filter choice, and trow holds the texts of one record. Reading the records into
// trow objects lets the markup use them after the reader and the connection are closed.
void classes(LineBuffer &p, const Desenho &d)
{
    p << u"Public Class tfield"_s << u"    Private _Fieldname As String"_s << u"    Private _Caption As String"_s
      << u"    Private _IsCanOrder As Boolean"_s
      << u"    Public Sub New(ByVal AFieldname As String, ByVal ACaption As String, ByVal AIsCanOrder As Boolean)"_s
      << u"        _Fieldname = AFieldname"_s << u"        _Caption = ACaption"_s << u"        _IsCanOrder = AIsCanOrder"_s
      << u"    End Sub"_s;
    // The property reads the private member of the same name with an underscore in front. For a
    // field NOME the property p_NOME reads _p_NOME, which the constructor fills from Ap_NOME.
    const auto propriedade = [&p](const QString &nome, const QString &tipo) {
        p << u"    Public ReadOnly Property %1() As %2"_s.arg(nome, tipo) << u"        Get"_s
          << u"            Return _%1"_s.arg(nome) << u"        End Get"_s << u"    End Property"_s;
    };
    propriedade(u"Fieldname"_s, u"String"_s);
    propriedade(u"Caption"_s, u"String"_s);
    propriedade(u"IsCanOrder"_s, u"Boolean"_s);
    p << u"End Class"_s << QString() << u"Public Class trow"_s;
    QStringList parametros;
    for (const Campo &c : d.linha) {
        p << u"    Private _p_%1 As String"_s.arg(c.campo);
        parametros += u"ByVal Ap_%1 As String"_s.arg(c.campo);
    }
    p << u"    Public Sub New(%1)"_s.arg(parametros.join(u", "_s));
    for (const Campo &c : d.linha)
        p << u"        _p_%1 = Ap_%1"_s.arg(c.campo);
    p << u"    End Sub"_s;
    for (const Campo &c : d.linha)
        propriedade(u"p_"_s + c.campo, u"String"_s);
    p << u"End Class"_s;
}

// These become members of the page class, shared by the subs and the markup. ASP.NET creates a
// page object per request, so they start afresh each time, and what must outlast a request goes
// through Session in page_load.
void declaracoes(LineBuffer &p)
{
    p << u"Dim i As Integer"_s << u"Dim j As Integer"_s << u"Dim connection As OdbcConnection"_s
      << u"Dim command As OdbcCommand"_s << u"Dim reader As OdbcDataReader"_s << u"Dim row As trow"_s
      << u"Dim rows As New ArrayList()"_s << u"Dim fields As New ArrayList()"_s;
    for (const char16_t *inteiro : {u"showrecs", u"pagerange", u"pagenum", u"startrec", u"reccount", u"count"})
        p << u"Dim %1 As Integer"_s.arg(QStringView(inteiro));
    p << u"Dim checkstr As String = \"\""_s;
    for (const char16_t *inteiro : {u"startpage", u"pagecount", u"rangecount"})
        p << u"Dim %1 As Integer"_s.arg(QStringView(inteiro));
    p << u"Dim a As String = \"\""_s << u"Dim recid As Integer"_s;
    // The texts start as empty strings and not as Nothing, so that the comparisons and the Session
    // copies have a value even in views that do not set them.
    for (const char16_t *textoDaPagina : {u"order", u"ordtype", u"ordtypestr", u"aspfilter", u"filterfield", u"filterstr"})
        p << u"Dim %1 As String = \"\""_s.arg(QStringView(textoDaPagina));
    p << u"Dim wholeonly As Boolean"_s << u"Dim sql As String = \"\""_s
      << u"' The card's statement to run at the next post, its key value and the caption of its submit button."_s
      << u"Dim cardinsql As String = \"\""_s << u"Dim keyvalue As String = \"\""_s << u"Dim submitvalue As String = \"\""_s;
}

// The written page_load takes order and direction from the link, else from Session, and drops
// values that are not a listed field or asc/desc. For the filter it tests for Nothing and not for
// an empty text, so a posted empty filter clears the stored one. Browsers do not post an unticked
// checkbox, so wholeonly comes from Session only when the request carries order, recid or page.
void pageLoad(LineBuffer &p, const QString &conexao)
{
    // A posted insert, update or delete runs before the view is chosen, so the view already counts
    // and reads the changed table. Session is written after the view, because selct empties filter
    // and order on a reset. The connection closes before the markup renders, so a view must have
    // copied its records by then.
    p << u"Sub connect(ByVal conn As OdbcConnection)"_s << u"    conn.ConnectionString = "_s + vb(conexao)
      << u"    conn.Open()"_s << u"End Sub"_s << QString()
      << uR"(Sub page_load(ByVal sender As Object, ByVal e As EventArgs)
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
End Sub)"_s;
}

void selct(LineBuffer &p, const Desenho &d)
{
    p << uR"(Sub selct()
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
    fields.Clear())"_s;
    for (const Campo &c : d.lista)
        p << u"    fields.Add(New tfield(%1, %2, %3))"_s.arg(vb(c.campo), vb(c.titulo),
                                                          d.ordenaveis.contains(c.campo) ? u"True"_s : u"False"_s);
    // AndAlso stops before reading past the page, and the loop also ends if the reader gives fewer
    // records than were counted. j goes on from startrec because reccount is a position in the
    // whole list and not a number of rows on this page.
    p << u"    rows.Clear()"_s << u"    j = startrec"_s << u"    Do While j < reccount AndAlso reader.Read()"_s
      << u"        rows.Add(%1)"_s.arg(novaLinha(d, u"reader"_s)) << u"        j = j + 1"_s
      << u"    Loop"_s << u"    reader.Close()"_s << u"End Sub"_s;
}

// Pages are shown in blocks of ten. With 23 pages there are three blocks; on page 12 the block 11
// to 20 is written page by page, and the others appear as 1...10 and 21...23, linking to their
// first page. The written sub counts in the page variable i, as the row loop of the markup does,
// so it must be called outside that loop.
void navegacao(LineBuffer &p, const Desenho &d)
{
    const QString pagina = html(d.arquivo) + u".aspx"_s;
    // The text passed here is already a VB expression. Callers quote fixed parts with vb() or
    // write the VB quotes themselves, as nothing is quoted here.
    const auto escreve = [&p](const QString &recuo, const QString &texto) {
        p << recuo + u"Response.Write("_s + texto + u')';
    };
    p << u"Sub showpagenav()"_s << u"    Dim lastpage As Integer"_s << u"    Dim n As Integer"_s;
    escreve(u"    "_s, vb(u"<table class=\"bd\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\"><tr>"_s));
    escreve(u"    "_s, vb(u"<td><a href=\"%1?a=add\">Adiciona Registro</a>&nbsp;</td>"_s.arg(pagina)));
    p << u"    If pagenum > 1 Then"_s;
    escreve(u"        "_s, vb(u"<td><a href=\"%1?page="_s.arg(pagina)) + u" & (pagenum - 1) & "_s
                                + vb(u"\">&lt;&lt;&nbsp;Prev</a>&nbsp;</td>"_s));
    p << u"    End If"_s << u"    If pagecount > 1 Then"_s << u"        rangecount = (pagecount + pagerange - 1) \\ pagerange"_s
      << u"        For n = 0 To rangecount - 1"_s << u"            startpage = n * pagerange + 1"_s
      << u"            lastpage = Math.Min(startpage + pagerange - 1, pagecount)"_s
      << u"            If pagenum >= startpage AndAlso pagenum <= lastpage Then"_s
      << u"                For i = startpage To lastpage"_s << u"                    If i = pagenum Then"_s;
    escreve(u"                        "_s, u"\"<td><b>\" & i & \"</b></td>\""_s);
    p << u"                    Else"_s;
    // In VB a doubled quote inside a literal stands for one quote, so """>" yields the quote that
    // closes href followed by the bracket.
    escreve(u"                        "_s, vb(u"<td><a href=\"%1?page="_s.arg(pagina)) + u" & i & \"\"\">\" & i & \"</a></td>\""_s);
    p << u"                    End If"_s << u"                Next"_s << u"            Else"_s;
    escreve(u"                "_s, vb(u"<td><a href=\"%1?page="_s.arg(pagina))
                                     + u" & startpage & \"\"\">\" & startpage & \"...\" & lastpage & \"</a></td>\""_s);
    p << u"            End If"_s << u"        Next"_s << u"    End If"_s << u"    If pagenum < pagecount Then"_s;
    escreve(u"        "_s, vb(u"<td><a href=\"%1?page="_s.arg(pagina)) + u" & (pagenum + 1) & "_s
                                + vb(u"\">Next&nbsp;&gt;&gt;</a></td>"_s));
    p << u"    End If"_s;
    escreve(u"    "_s, u"\"</tr></table>\""_s);
    p << u"End Sub"_s;
}

// In the written card code recid is a zero-based position in the filtered and ordered list, not a
// key. fillrowbyrecid reads recid + 1 records, so recid 2 leaves the third one in row. showrecnav
// compares recid with count, so count must be set before it is called with True; with count 5, the
// link to the next record disappears at recid 4.
void cartao(LineBuffer &p, const Desenho &d)
{
    p << uR"(Sub showrecnav(ByVal isFull As Boolean)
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
    If found Then)"_s;
    // Continues the If found Then left open by the text above. When the reader runs out or is
    // Nothing, row still becomes a trow of empty texts, because the card markup reads its
    // properties without testing for Nothing.
    p << u"        row = "_s + novaLinha(d, u"rdr"_s) << u"    Else"_s
      << u"        row = "_s + novaLinha(d, QString()) << u"    End If"_s << u"End Sub"_s << QString();
    const QString chave = u"row.p_"_s + d.chave;
    // addrec leaves fmpkcontrols hidden, so a new record posts no old key. viewrec leaves
    // fmcardaction and fmsubmit hidden, which makes the card read-only, and shows the edit links
    // instead. A server control that is not visible renders nothing, so its inputs are not posted
    // either.
    p << uR"(Sub addrec()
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
)"_s;
    // Editing and deleting differ only in the action, the button caption and the panel shown.
    // keyvalue is taken after fillrowbyrecid, since it reads the row loaded there. The statement
    // itself runs at the next post, when page_load finds the action in insql.
    const auto alteracao = [&](const QString &nome, const QString &acao, const QString &botao, const QString &painel) {
        p << u"Sub %1()"_s.arg(nome) << u"    count = sql_getrecordcount()"_s << u"    sql_select()"_s
          << u"    fillrowbyrecid(reader)"_s << u"    fmshowcard.Visible = True"_s << u"    fmcardaction.Visible = True"_s
          << u"    cardinsql = "_s + vb(acao) << u"    fmpkcontrols.Visible = True"_s << u"    keyvalue = "_s + chave
          << u"    submitvalue = "_s + vb(botao) << u"    fmsubmit.Visible = True"_s << u"    showrecnav(True)"_s
          << u"    %1.Visible = True"_s.arg(painel) << u"    reader.Close()"_s << u"End Sub"_s << QString();
    };
    alteracao(u"editrec"_s, u"update"_s, u"Gravar"_s, u"fmshowroweditor"_s);
    // Deletion shows the text panel and not the inputs, so the post carries the action and the key
    // but no field values.
    alteracao(u"deleterec"_s, u"delete"_s, u"Confirma Exclusão?"_s, u"fmshowrow"_s);
}

// Writes the subs that talk to the database and the helpers they share. ODBC binds parameters by
// position and ignores their names, so in each statement the parameters must be added in the order
// of the question marks.
void comandos(LineBuffer &p, const Desenho &d)
{
    const QString colunasDaLinha = colunas(d.linha);
    p << u"Sub sql_select()"_s;
    // The selected columns come from d.linha, the same list novaLinha uses to read the reader by
    // column name. A field added to one must be in the other.
    sqlFiltrado(p, d, u"SELECT %1 FROM %2"_s.arg(colunasDaLinha, d.tabela));
    p << u"    command = New OdbcCommand(sql & sqlorder(), connection)"_s << u"    addfilter(command, markers)"_s
      << u"    reader = command.ExecuteReader()"_s << u"End Sub"_s << QString() << u"Function sql_getrecordcount() As Integer"_s;
    // The count is built with the same filter branches as the select, so the paging and the record
    // links work on the same conditions. It needs no ordering.
    sqlFiltrado(p, d, u"SELECT COUNT(%1) FROM %2"_s.arg(id(d.chave), d.tabela));
    p << u"    command = New OdbcCommand(sql, connection)"_s << u"    addfilter(command, markers)"_s
      << u"    Return CInt(command.ExecuteScalar())"_s << u"End Function"_s << QString();

    // An order outside the Case list falls through to the empty text, which leaves the select
    // without ORDER BY. With no direction chosen the clause ends at the column, and the database
    // applies its ascending default.
    p << u"Function sqlorder() As String"_s << u"    Dim direction As String = \"\""_s << u"    If ordtype = \"asc\" Then"_s
      << u"        direction = \" ASC\""_s << u"    ElseIf ordtype = \"desc\" Then"_s << u"        direction = \" DESC\""_s
      << u"    End If"_s << u"    Select Case order"_s;
    ordens(p, d.ordenaveis);
    p << u"    End Select"_s << u"    Return \"\""_s << u"End Function"_s << QString();

    p << u"Function islistfield(ByVal name As String) As Boolean"_s;
    // A Case needs at least one value, so with no listed fields the Select block is left out and
    // the function answers False for every name.
    if (!d.lista.isEmpty()) {
        QStringList listados;
        for (const Campo &c : d.lista)
            listados += vb(c.campo);
        p << u"    Select Case name"_s << u"        Case "_s + listados.join(u", "_s) << u"            Return True"_s
          << u"    End Select"_s;
    }
    p << u"    Return False"_s << u"End Function"_s << QString();

    // Walks the same list that produced the column names in the statement, which keeps values and
    // question marks in step. An empty input reaches the database as NULL through postedvalue.
    const auto valores = [&p](const QList<Campo> &campos) {
        for (const Campo &c : campos)
            p << u"    command.Parameters.AddWithValue(%1, postedvalue(%2))"_s.arg(vb(u'@' + c.campo), vb(c.campo));
    };
    p << u"Sub sql_insert()"_s;
    // SQL does not accept an empty column list, so a card without writable inputs inserts a row of
    // defaults. Otherwise there is one question mark per column: three columns give VALUES (?, ?,
    // ?).
    if (d.gravados.isEmpty())
        p << u"    command = New OdbcCommand(%1, connection)"_s.arg(vb(u"INSERT INTO %1 DEFAULT VALUES"_s.arg(d.tabela)));
    else
        p << u"    command = New OdbcCommand(%1, connection)"_s.arg(vb(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                 d.tabela, colunas(d.gravados), QStringList(d.gravados.size(), u"?"_s).join(u", "_s))));
    valores(d.gravados);
    p << u"    command.ExecuteNonQuery()"_s << u"End Sub"_s << QString();

    // Shared by update and delete. A comparison with = does not match NULL, so a DBNull key
    // selects a second statement with IS NULL, which has no marker for the key.
    const auto porChave = [&](const QString &nome, const QString &inicio, bool comValores) {
        p << u"Sub %1()"_s.arg(nome) << u"    Dim key As Object = postedkey()"_s << u"    If IsDBNull(key) Then"_s
          << u"        command = New OdbcCommand(%1, connection)"_s.arg(vb(u"%1 WHERE %2 IS NULL"_s.arg(inicio, id(d.chave))))
          << u"    Else"_s
          << u"        command = New OdbcCommand(%1, connection)"_s.arg(vb(u"%1 WHERE %2 = ?"_s.arg(inicio, id(d.chave))))
          << u"    End If"_s;
        if (comValores)
            valores(d.gravados);
        // The key is added last because the WHERE stands after the SET list, and it is added only
        // for the statement that has a marker for it.
        p << u"    If Not IsDBNull(key) Then"_s << u"        command.Parameters.AddWithValue(%1, key)"_s.arg(vb(u"@x"_s + d.chave))
          << u"    End If"_s << u"    command.ExecuteNonQuery()"_s << u"End Sub"_s << QString();
    };
    // page_load calls sql_update by name, so the sub must exist even when there is nothing to set;
    // an UPDATE with an empty SET list would not be valid SQL.
    if (d.gravados.isEmpty())
        p << u"Sub sql_update()"_s << u"End Sub"_s << QString();
    else
        porChave(u"sql_update"_s, u"UPDATE %1 SET %2"_s.arg(d.tabela, colunas(d.gravados, u"%1 = ?"_s)), true);
    porChave(u"sql_delete"_s, u"DELETE FROM %1"_s.arg(d.tabela), false);

    // Reads the hidden x input that paineis writes, which holds the key as it was when the card
    // was opened.
    p << u"Function postedkey() As Object"_s << u"    Dim value As String = Request.Form(%1)"_s.arg(vb(u'x' + d.chave))
      << u"    If value Is Nothing OrElse value = \"\" Then"_s << u"        Return DBNull.Value"_s << u"    End If"_s;
    // A numeric key is parsed apart from the server's regional settings, with only a leading sign
    // allowed: -12 is accepted, while 1.5 gives DBNull.
    if (d.chaveDeTexto)
        p << u"    Return value"_s;
    else
        p << u"    Dim number As Long"_s
          << u"    If Long.TryParse(value, System.Globalization.NumberStyles.AllowLeadingSign, "
             "System.Globalization.CultureInfo.InvariantCulture, number) Then"_s
          << u"        Return number"_s << u"    End If"_s << u"    Return DBNull.Value"_s;
    p << u"End Function"_s << QString();

    // addfilter wraps the text unless whole matches are wanted: ana becomes %ana%, or stays ana.
    // Despite its name fieldvaluetohtml does not encode; the markup does that with
    // Server.HtmlEncode where it prints. IsEqual answers False when the two values cannot be
    // compared. requestnumber falls back on malformed or out-of-range input; at the page limit of
    // 100000000, showrecs * pagenum is 2000000000, which still fits an Integer.
    p << uR"(Function postedvalue(ByVal name As String) As Object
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
End Function)"_s;
}

// Marks a required field only if its origin starts with the page's own table name. For the table
// CLIENTES, CLIENTES.NOME gets the asterisk and CIDADES.NOME does not. The comparison needs the
// plain table name, not the SQL form kept in Desenho.
QString marca(const Campo &c, const QString &tabela)
{
    return c.obrigatorio && c.origem.trimmed().startsWith(tabela.trimmed()) ? u"<font color=\"#FF0000\">*</font>"_s
                                                                            : QString();
}

// One table row of the card per edit field; `editor` gives the inputs, else the values as text.
void linhasDoCartao(LineBuffer &p, const Desenho &d, const QString &tabela, bool editor)
{
    // The label column is sized from the longest title at 7 pixels a character, so a title of 12
    // characters gives 84. The length is taken before escaping, since an entity shows as one
    // character.
    int rotulo = 0;
    for (const Campo &c : d.edicao)
        rotulo = std::max(rotulo, int(c.titulo.size()));
    const QString largura = QString::number(7 * rotulo);
    for (const Campo &c : d.edicao) {
        const QString titulo = html(c.titulo);
        const QString eventos = c.eventos();
        const QString mark = marca(c, tabela);
        // The order of the tests decides the kind of input when a field fits several. The last
        // branch must stay the exact complement of the others as Campo::entrada() states it: only
        // there is the input posted under the field's own name, which postedvalue reads for the
        // insert and the update.
        if (c.valorPopup) {
            p << u"<tr></tr>"_s;
        } else if (c.tipoCampo == u"I"_s) {
            p << u"<tr><td><b>%1</b></td><td><IMG src={tp_%2}%3}></td></tr>"_s.arg(titulo, c.campo, eventos);
        } else if (c.checkBox) {
            p << u"<tr><td><b>%1</b></td><td><input type=\"checkbox\"%2{link_%3_CHECKED} name=\"link_%3\">%4</td></tr>"_s.arg(
                titulo, eventos, c.campo, mark);
        } else if (!c.tabelaOrigem.isEmpty()) {
            p << u"<tr><td width=\"125\"><b>%1</b></td><td maxlength=\"%2\"><select size=\"%3\"%4 name=\"link_%5\">"_s.arg(
                     titulo, html(c.tamanho), html(c.dropDownCount), eventos, c.campo)
              << u"<!--BeginLinkDetailLBlink_%1-->"_s.arg(c.campo)
              << u"<option value=\"{ID}\" {Selected}>{Value}</option>"_s << u"<!--EndLinkDetailLBlink_%1-->"_s.arg(c.campo)
              << u"</select>%1</td></tr>"_s.arg(mark);
        } else {
            // The same expression serves the value attribute and the plain cell, so it is encoded
            // for both. Trim removes the padding that fixed-width columns return.
            const QString valor = u"<%= Server.HtmlEncode(Trim(row.p_%1)) %>"_s.arg(c.campo);
            p << u"<tr><td width=\"%1\"><b>%2&nbsp;</b></td>"_s.arg(largura, titulo);
            // The size fills both maxlength and size. Browsers still post a readonly input, so
            // such a field keeps its place in the statements and is written back with the value
            // shown.
            if (editor)
                p << u"<td><input type=\"text\" name=\"%1\"%2 maxlength=\"%3\" size=\"%3\"%4 value=\"%5\">%6</td></tr>"_s.arg(
                    c.campo, c.leitura ? u" readonly"_s : QString(), html(c.tamanho), eventos, valor, mark);
            else
                p << u"<td>%1%2</td></tr>"_s.arg(valor, mark);
        }
    }
}

// Both arguments must already be escaped, as they go into the markup unchanged.
QString barraDeTitulo(const QString &largura, const QString &titulo)
{
    return u"<table width=\"%1\" align=\"center\" cellspacing=\"0\" cellpadding=\"4\"><tr><td bgColor=\"#6666FF\">"
           "<font color=\"#FFFFFF\" size=\"4\">%2</font></td></tr></table>"_s.arg(largura, titulo);
}

// Writes the panels, which start invisible; the subs of the script make visible those a view
// needs. The ids here are the variable names used there, so renaming one means changing both.
void paineis(LineBuffer &p, const Desenho &d, const QString &tabelaDoDesenho)
{
    const QString pagina = html(d.arquivo) + u".aspx"_s;
    const QString largura = html(d.largura);
    const QString titulo = html(d.titulo);
    const QString tabela = u"<table class=\"tbl\" width=\"%1\" align=\"center\" border=\"0\" cellspacing=\"1\" "
                           "cellpadding=\"5\">"_s.arg(largura);
    // The expressions are evaluated while rendering, after page_load, so they show the final
    // values of count, fields and rows. The input names filter, filter_field and wholeonly are the
    // ones page_load reads. The filter choice and the headings both walk fields, which holds the
    // same listed fields that islistfield accepts.
    p << u"<div id=\"fmmainselect\" runat=\"server\" visible=\"false\">"_s << barraDeTitulo(largura, titulo)
      << u"<p align=\"center\">Registros Mostrados <%= startrec + 1 %> - <%= reccount %> of <%= count %></p>"_s
      << u"<form name=\"frmFilter\" action=\"%1\" method=\"post\">"_s.arg(pagina)
      << u"<table class=\"bd\" width=\"%1\" align=\"center\" cellspacing=\"1\" cellpadding=\"4\">"_s.arg(largura)
      << u"<tr>"_s << u"<td><b>Filtro</b>&nbsp;</td>"_s
      << u"<td><input type=\"text\" name=\"filter\" value=\"<%= Server.HtmlEncode(aspfilter) %>\"></td>"_s
      << u"<td><select name=\"filter_field\">"_s << u"<option value=\"\">Todos os Campos</option>"_s
      << u"<% For Each f As tfield In fields %>"_s
      << u"<option value=\"<%= Server.HtmlEncode(f.Fieldname) %>\"<% If IsEqual(f.Fieldname, filterfield) Then %> "
         "selected<% End If %>><%= Server.HtmlEncode(f.Caption) %></option>"_s
      << u"<% Next %>"_s << u"</select></td>"_s
      << u"<td><input type=\"checkbox\" name=\"wholeonly\"<%= checkstr %>>Somente Palavra Exata</td>"_s << u"</tr>"_s
      << u"<tr><td>&nbsp;</td><td colspan=\"3\"><input type=\"submit\" name=\"action\" value=\"Filtar\">&nbsp;"
         "<a href=\"%1?a=reset\">Cancelar Filtro</a></td></tr>"_s.arg(pagina)
      << u"</table>"_s << u"</form>"_s << u"<% showpagenav() %>"_s << tabela << u"<tr>"_s
      << u"<% For Each f As tfield In fields %>"_s
      << u"<td class=\"hr\"><% If f.IsCanOrder Then %><a href=\"%1?order=<%= Server.UrlEncode(f.Fieldname) %>&type=<%= "
         "ordtypestr %>\"><%= Server.HtmlEncode(f.Caption) %></a><% Else %><%= Server.HtmlEncode(f.Caption) %><% End If "
         "%></td>"_s.arg(pagina)
      << u"<% Next %>"_s << u"<td class=\"hr\">&nbsp;</td>"_s << u"<td class=\"hr\">&nbsp;</td>"_s
      << u"<td class=\"hr\">&nbsp;</td>"_s << u"</tr>"_s << u"<% For i = 0 To rows.Count - 1 %>"_s
      << u"<% row = CType(rows(i), trow) %>"_s << u"<tr class=\"<%= IIf(i Mod 2 = 0, \"dr\", \"sr\") %>\">"_s;
    for (const Campo &c : d.lista)
        p << u"<td><%= Server.HtmlEncode(row.p_%1) %></td>"_s.arg(c.campo);
    // The link carries the position in the whole list, not on the page: the third row of page 2
    // has i = 2 and startrec = 20, so recid is 22, which fillrowbyrecid then counts to.
    for (const auto &[acao, texto] : {std::pair {u"view"_s, u"Ver"_s}, {u"edit"_s, u"Edita"_s}, {u"del"_s, u"Apaga"_s}})
        p << u"<td><a href=\"%1?a=%2&recid=<%= i + startrec %>\">%3</a></td>"_s.arg(pagina, acao, texto);
    p << u"</tr>"_s << u"<% Next %>"_s << u"</table>"_s << u"<% showpagenav() %>"_s << u"</div>"_s;

    // The old key is posted as x plus the field name, apart from an input for the key field
    // itself. An update can thus set a new key while its WHERE still finds the record by the old
    // one. The links to the neighbouring records repeat a, so moving on stays in the same view,
    // edit or delete mode.
    p << u"<div id=\"fmshowcard\" runat=\"server\" visible=\"false\">"_s
      << u"<form name=\"frmCard\" action=\"%1\" method=\"post\">"_s.arg(pagina)
      << u"<div id=\"fmcardaction\" runat=\"server\" visible=\"false\"><input type=\"hidden\" name=\"insql\" "
         "value=\"<%= cardinsql %>\"></div>"_s
      << u"<div id=\"fmpkcontrols\" runat=\"server\" visible=\"false\"><input type=\"hidden\" name=\"x%1\" "
         "value=\"<%= Server.HtmlEncode(keyvalue) %>\"></div>"_s.arg(d.chave)
      << u"<div id=\"fmshowrecnav\" runat=\"server\" visible=\"false\">"_s << barraDeTitulo(u"780"_s, titulo)
      << u"<table class=\"bd\" align=\"center\"><tr>"_s
      << u"<td><a href=\"%1\">Indice da Página</a>&nbsp;</td>"_s.arg(pagina)
      << u"<td><div id=\"fmshowpriorrec\" runat=\"server\" visible=\"false\"><a href=\"%1?a=<%= Server.HtmlEncode(a) "
         "%>&recid=<%= recid - 1 %>\">Registo Anterior</a>&nbsp;</div></td>"_s.arg(pagina)
      << u"<td><div id=\"fmshownextrec\" runat=\"server\" visible=\"false\"><a href=\"%1?a=<%= Server.HtmlEncode(a) "
         "%>&recid=<%= recid + 1 %>\">Próximo Registro</a></div></td>"_s.arg(pagina)
      << u"</tr></table>"_s << u"</div>"_s;
    // Both versions of the card rows are written into the page, and the view makes one of them
    // visible. Since the hidden one is not rendered, its inputs do not reach the browser.
    for (const bool editor : {false, true}) {
        p << u"<div id=\"%1\" runat=\"server\" visible=\"false\">"_s.arg(editor ? u"fmshowroweditor"_s : u"fmshowrow"_s)
          << tabela;
        linhasDoCartao(p, d, tabelaDoDesenho, editor);
        p << u"</table>"_s << u"</div>"_s;
    }
    p << u"<div id=\"fmsubmit\" runat=\"server\" visible=\"false\"><p align=\"center\"><input type=\"submit\" "
         "name=\"action\" value=\"<%= Server.HtmlEncode(submitvalue) %>\"></p></div>"_s
      << u"</form>"_s << u"</div>"_s;

    // Stands outside the card's form and is shown by viewrec alone, as these are links to other
    // modes and post nothing.
    p << u"<div id=\"fmeditnav\" runat=\"server\" visible=\"false\">"_s
      << u"<p align=\"center\"><a href=\"%1?a=add\">Adiciona Registro</a>&nbsp;<a href=\"%1?a=edit&recid=<%= recid "
         "%>\">Edita Registro</a>&nbsp;<a href=\"%1?a=del&recid=<%= recid %>\">Apaga Registro</a></p>"_s.arg(pagina)
      << u"</div>"_s;
}

// The row classes dr and sr alternate in the list markup. The longer .hr selectors win over the
// general link colours, which keeps the heading links white on blue.
const char16_t *const Estilo = uR"(<style type="text/css">
body, .bd { background-color: #FFFFFF; color: #004080; font-family: Arial; font-size: 12px; }
.tbl { background-color: #FFFFFF; }
a:link { color: #FF0000; }
a:active { color: #0000FF; }
a:visited { color: #800080; }
.hr { background-color: #336699; color: #FFFFFF; }
.hr a:link, .hr a:active, .hr a:visited { color: #FFFFFF; }
.dr { background-color: #FFFFFF; color: #000000; }
.sr { background-color: #FFFFCF; color: #000000; }
</style>)";

} // namespace

// Reads and checks first, then sorts the fields, then writes. Each refusal puts out a message and
// returns before a line is built, so a refused page leaves an existing file as it was.
void GeraPaginaDotNet(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    Desenho d;
    d.arquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    d.titulo = texto(dados.Paginas, u"TITULO"_s);
    d.largura = texto(dados.Paginas, u"LARGURATAB"_s);
    const QString tabela = texto(dados.Tabelas, u"NOME"_s);
    const QString arquivo = d.arquivo + u".aspx"_s;
    QList<Campo> campos;
    for (const model::Field &campo : model::readFields(dados.Campos))
        campos += campoDaPagina(campo);
    const SourceTable origem = SourceTable::read(dados, tabela);

    // Names are checked up front because they are later written unescaped into VB identifiers such
    // as _p_NOME and into name attributes. The loop goes through all the fields before the test,
    // so one message can cover several names.
    FaltasDoDesenho faltas;
    faltas.anotaNome(tabela);
    QStringList chaves;
    for (const Campo &c : campos) {
        faltas.anotaNome(c.campo);
        if (c.chave)
            chaves += c.campo;
    }
    if (!faltas.nomes.isEmpty()) {
        context.mensagem(faltas.mensagem(arquivo));
        return;
    }
    // The card's update and delete find their record by the key, so a page without one is refused.
    if (chaves.isEmpty()) {
        context.mensagem(recusaSemChave(arquivo, tabela));
        return;
    }
    // The written statements compare a single key column and the card posts a single key value, so
    // a key of several columns has no place in them.
    if (compositeKey(chaves, origem)) {
        context.mensagem(recusaChaveComposta(arquivo, tabela));
        return;
    }
    // Quoted once here. The plain name stays in tabela, which marca() needs for its comparison
    // with the field origins.
    d.tabela = id(tabela);
    d.chave = chaves.last();
    for (const Campo &c : campos) {
        // What the database lacks, or holds as an array, the page can neither read nor write.
        const auto coluna = origem.column(c.campo);
        // When the table is not known, a missing column proves nothing, so the field is kept on
        // the word of its field row alone.
        if ((origem.known() && !coluna) || (coluna && coluna->matriz))
            continue;
        if (c.chave)
            d.chaveDeTexto = origem.keyKind(c.campo, c.tipo) == SourceTable::KeyKind::Text;
        // The key is carried even when it is neither listed nor edited, because the card reads
        // keyvalue from the row. The single test adds a field once even if it belongs to several
        // sets; a second entry would declare the same trow member twice.
        if (c.listado || c.editado || c.chave)
            d.linha += c;
        if (c.listado) {
            d.lista += c;
            // A blob column stays in the list, but its heading gets no ordering link and sqlorder
            // gets no Case for it. A column without database information counts as orderable.
            if (!coluna || coluna->tipo != repository::ColunaDaTabela::Tipo::Blob)
                d.ordenaveis += c.campo;
        }
        if (!c.editado)
            continue;
        d.edicao += c;
        d.filtro += c;
        // Fields left out here still appear on the card; they are just absent from the INSERT and
        // UPDATE.
        if (c.entrada() && origem.writable(c.campo))
            d.gravados += c;
    }

    LineBuffer p;
    p << u"<%@ Import Namespace=\"System.Data\" %>"_s << u"<%@ Import Namespace=\"System.Data.Odbc\" %>"_s
      << u"<!-- #INCLUDE FILE=\"Header.html\" -->"_s << u"<html>"_s << u"<head>"_s
      << u"<title>Portal @velkaro - {FormTitle}</title>"_s << u"<meta name=\"generator\" content=\"Pelmora\">"_s
      << QString::fromUtf16(Estilo) << u"</head>"_s;
    // The page's own background goes first, then the project's, then the fixed file name; a value
    // of blanks counts as missing.
    QString fundo = texto(dados.Paginas, u"PANODEFUNDO"_s).trimmed();
    if (fundo.isEmpty())
        fundo = texto(dados.Projeto, u"PANODEFUNDO"_s).trimmed();
    if (fundo.isEmpty())
        fundo = u"fundo1.gif"_s;
    p << u"<body class=\"PageBODY\" background=\"figuras/%1\" bgproperties=\"fixed\" topmargin=\"0\">"_s.arg(html(fundo))
      << u"<script runat=\"server\">"_s;
    // The script is written in two blocks around the markup. ASP.NET compiles both into the same
    // page class, so page_load can call subs that appear only in the second block.
    declaracoes(p);
    p << QString();
    classes(p, d);
    p << QString();
    // A project without a user falls back to SYSDBA, Firebird's standard administrator account.
    QString usuario = texto(dados.Projeto, u"USUARIO"_s).trimmed();
    if (usuario.isEmpty())
        usuario = u"SYSDBA"_s;
    pageLoad(p, conexaoFirebirdOdbc(usuario, texto(dados.Projeto, u"SENHA"_s), context.w_Path)
                    + u";CHARSET=NONE;CLIENT=fbclient.dll"_s);
    p << u"</script>"_s;
    paineis(p, d, tabela);
    p << u"</body>"_s << u"</html>"_s << u"<!-- #INCLUDE FILE=\"Footer.html\" -->"_s << u"<script runat=\"server\">"_s;
    selct(p, d);
    p << QString();
    navegacao(p, d);
    p << QString();
    cartao(p, d);
    comandos(p, d);
    p << u"</script>"_s;

    const QString caminho = OutputFolder(texto(dados.Projeto, u"CAMINHO"_s)).below({arquivo});
    saveLines(caminho, passaPeloMemo(context, p), FileEncoding::Ansi);
}

} // namespace pelmora::generation::aspnet
