/*
 * Writes a lookup page and its browser script for the current field: the script sends what was
 * typed, and the page looks it up in the table CID and answers with the shown column. The two
 * agree on the words "Null" for no value and "Falso" for no match, so a change to either word must
 * be made on both sides. Names are checked first, and a refusal leaves both files unwritten.
 */
#include "generation/asp/ValidacaoAjax.h"

#include "generation/asp/AspText.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

const QString GetXmlHttpObject = uR"asp(function GetXmlHttpObject() {
    try {
        return new XMLHttpRequest();
    } catch (e) {
        try {
            return new ActiveXObject("Msxml2.XMLHTTP");
        } catch (e2) {
            return new ActiveXObject("Microsoft.XMLHTTP");
        }
    }
})asp"_s;

} // namespace

void GeraValidacaoAjax(GenerationContext &context, const QString &keyColumn, const QString &shownColumn,
                       const QString &)
{
    // For page cliente and field CIDADE the files are vldclienteCIDADE.asp and
    // vldclienteCIDADE.js, with the functions validaCIDADE and stateChangedCIDADE.
    const QString campo = model::readField(context.dados.Campos).campo;
    const QString nome = u"vld"_s + texto(context.dados.Paginas, u"NOMEARQUIVO"_s) + campo;
    QStringList recusados;
    // The names become SQL columns and parts of JavaScript identifiers, neither of which can be
    // bound as a parameter.
    for (const QString &identificador : {campo, keyColumn, shownColumn})
        anotaSeRecusado(recusados, identificador);
    if (recusa(context, nome + u".asp"_s, recusados))
        return;
    LineBuffer pagina;
    // Expiring at once keeps the browser from answering a repeated lookup out of its cache.
    // Joining "" to the result turns a Null column into empty text.
    pagina << u"<!-- #INCLUDE FILE=\"Common.asp\" -->"_s << u"<%"_s << u"Response.expires=-1"_s
           << u"Dim q, cmdValida, rsValida"_s << u"q = GetParam(\"q\")"_s << u"If IsEmpty(q) Then"_s
           << u"  Response.Write \"Null\""_s << u"Else"_s << u"  Set cmdValida = Server.CreateObject(\"ADODB.Command\")"_s
           << u"  Set cmdValida.ActiveConnection = strConexao"_s
           << u"  cmdValida.CommandText = %1"_s.arg(vb(u"SELECT %1 FROM CID WHERE %2 = ?"_s.arg(shownColumn, keyColumn)))
           << u"  cmdValida.Parameters.Append cmdValida.CreateParameter(\"q\", adVarChar, adParamInput, Len(q) + 1, q)"_s
           << u"  Set rsValida = cmdValida.Execute"_s << u"  If rsValida.EOF Then"_s << u"    Response.Write \"Falso\""_s
           << u"  Else"_s << u"    Response.Write rsValida(0) & \"\""_s << u"  End If"_s << u"  rsValida.Close"_s
           << u"End If"_s << u"%>"_s;
    // The request variable is global and carries the field name, so the scripts of several fields
    // can share a page.
    const QString pedido = u"xmlHttp"_s + campo;
    const QString elemento = u"document.forms[\"LinkDetail\"].elements[\"%1\"]"_s.arg(campo);
    LineBuffer script;
    // The page using the script needs a form named LinkDetail that holds the field.
    // encodeURIComponent keeps a value such as A&B whole, which would otherwise be cut at the &.
    // "Falso" only alerts and leaves the typed text, "Null" empties the field, and other answers
    // replace its content.
    script << u"var %1;"_s.arg(pedido) << u"function valida%1(str) {"_s.arg(campo)
           << u"    %1 = GetXmlHttpObject();"_s.arg(pedido) << u"    if (%1 == null) {"_s.arg(pedido)
           << u"        alert(\"Seu browser não suporta AJAX!\");"_s << u"        return;"_s << u"    }"_s
           << u"    var url = \"%1.asp\" + \"?q=\" + encodeURIComponent(str);"_s.arg(nome)
           << u"    %1.onreadystatechange = stateChanged%2;"_s.arg(pedido, campo)
           << u"    %1.open(\"GET\", url, true);"_s.arg(pedido) << u"    %1.send(null);"_s.arg(pedido) << u"}"_s
           << u"function stateChanged%1() {"_s.arg(campo) << u"    if (%1.readyState == 4) {"_s.arg(pedido)
           << u"        var resposta = %1.responseText;"_s.arg(pedido) << u"        if (resposta == \"Falso\")"_s
           << u"            alert(\"Registro não Encontrado!\");"_s << u"        else if (resposta == \"Null\")"_s
           << u"            %1.value = \"\";"_s.arg(elemento) << u"        else"_s
           << u"            %1.value = resposta;"_s.arg(elemento) << u"    }"_s << u"}"_s << GetXmlHttpObject;
    gravaNoProjeto(context, nome + u".asp"_s, pagina);
    gravaNoProjeto(context, nome + u".js"_s, script);
}

} // namespace pelmora::generation::asp
