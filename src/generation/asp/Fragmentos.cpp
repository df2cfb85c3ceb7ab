/*
 * Builds pieces of classic ASP pages as text: the HTML head, the page navigator, and the inputs
 * and server code of a search field. The project's datasets supply the data, and QuietWalk puts
 * their cursor back after a loop over the rows. MontaPesquisaHTML() and MontaPesquisaASP() form a
 * pair: the second reads the inputs and fills the placeholders that the first writes, so both need
 * the same field and the same numero. MontaCabecalhoHTML() also writes library files and lookup
 * pages when scripts is "S". Refused field names are gathered in recusados for the caller.
 */
#include "generation/asp/Fragmentos.h"

#include "db/Dataset.h"
#include "db/FieldType.h"
#include "generation/asp/AspText.h"
#include "generation/asp/CommonAsp.h"
#include "generation/model/PageModel.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/Refusals.h"
#include "generation/support/TextRoutines.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

namespace {

const QString Crlf = u"\r\n"_s;

// Walks every row of the dataset with its controls disabled, and gives back the row it stood on and
// the controls however the walk ends.
class QuietWalk
{
public:
    // The bookmark is taken before any row is visited, and only from an active dataset; 0 stands
    // for no position to return to.
    explicit QuietWalk(db::Dataset &dataset)
        : m_dataset(dataset)
        , m_bookmark(dataset.isActive() ? dataset.bookmark() : 0)
    {
        m_dataset.disableControls();
    }
    ~QuietWalk()
    {
        // The visit may have closed the dataset or made the bookmark invalid, so both are tested
        // again. The row is restored before the controls come back, so they do not follow the
        // walk.
        if (m_bookmark != 0 && m_dataset.isActive() && m_dataset.bookmarkValid(m_bookmark))
            m_dataset.gotoBookmark(m_bookmark);
        m_dataset.enableControls();
    }
    QuietWalk(const QuietWalk &) = delete;
    QuietWalk &operator=(const QuietWalk &) = delete;

    template<typename Visit>
    void each(Visit visit)
    {
        if (!m_dataset.isActive())
            return;
        // The visit works on the current row and must leave the cursor there; moving it would make
        // the loop skip or repeat rows.
        for (m_dataset.first(); !m_dataset.eof(); m_dataset.next())
            visit();
    }

private:
    db::Dataset &m_dataset;
    db::Bookmark m_bookmark;
};

// The field row Campos stands on: the fragments are written for the row a walk has reached.
model::Field campoAtual(GenerationContext &context)
{
    return model::readField(context.dados.Campos);
}

bool ehData(GenerationContext &context, const QString &campo)
{
    // The type comes from the source database, not from the page's field row. A column of another
    // type has its typed text bound without date conversion.
    const int tipo = repository::ObtemTipoCampo(context.dados.BancoOrigem, campo,
                                                texto(context.dados.Tabelas, u"NOME"_s));
    return tipo == int(db::FieldType::Date) || tipo == int(db::FieldType::DateTime)
        || tipo == int(db::FieldType::TimeStamp);
}

// commonCheck() has three results: true when there is nothing more to check, false for a missing
// required value, and proceed (2) when the value still needs its own check. Since 2 also counts as
// true in a plain if, a validator must compare the result with proceed. The field to focus is kept
// in the global glb_vfld because setTimeout runs its string in the global scope, where valfield is
// not visible.
const QString ScriptsDeValidacao = uR"asp(<script type="text/javascript">
var nbsp = 160;
var node_text = 3;
var emptyString = /^\s*$/;
var proceed = 2;
var glb_vfld;
function setFocusDelayed() {
    glb_vfld.focus();
}
function setfocus(valfield) {
    glb_vfld = valfield;
    setTimeout('setFocusDelayed()', 100);
}
function trim(str) {
    return str.replace(/^\s+|\s+$/g, '');
}
function msg(fld, msgtype, message) {
    var dispmessage;
    if (emptyString.test(message))
        dispmessage = String.fromCharCode(nbsp);
    else
        dispmessage = message;
    var elem = document.getElementById(fld);
    elem.firstChild.nodeValue = dispmessage;
    elem.className = msgtype;
}
function commonCheck(valfield, infofield, required) {
    if (!document.getElementById)
        return true;
    var elem = document.getElementById(infofield);
    if (!elem.firstChild)
        return true;
    if (elem.firstChild.nodeType != node_text)
        return true;
    if (emptyString.test(valfield.value)) {
        if (required) {
            msg(infofield, "error", "ERROR: required");
            setfocus(valfield);
            return false;
        } else {
            msg(infofield, "warn", "");
            return true;
        }
    }
    return proceed;
}
</script>)asp"_s;

// The page's libraries and the text of its functions.
void bibliotecas(GenerationContext &context, LineBuffer &head)
{
    db::Dataset &funcoes = context.dados.Funcoes;
    // Must come before the walk, which takes no bookmark from a closed dataset and visits none of
    // its rows.
    if (!funcoes.isActive())
        funcoes.open();
    QuietWalk walk(funcoes);
    // Function texts are held back until the walk ends, so that the script tags of all libraries
    // precede them in the head and the functions can rely on any library.
    QStringList textos;
    walk.each([&] {
        const QString lib = texto(funcoes, u"LIB"_s);
        if (!lib.isEmpty()) {
            const QString arquivo = texto(funcoes, u"ARQUIVO"_s);
            const OutputFolder pasta(texto(context.dados.Projeto, u"CAMINHO"_s));
            const QString caminho = pasta.below({u"lib"_s, arquivo});
            // The lib folder may not exist yet in the project, so it is created before the file is
            // saved.
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            saveLines(caminho, LineBuffer::fromText(lib).lines(), FileEncoding::Ansi);
            head << u"<script type=\"text/javascript\" src=\"lib/%1\"></script>"_s.arg(html(arquivo));
        }
        textos << texto(funcoes, u"FUNCAO"_s);
    });
    for (const QString &funcao : textos)
        head << funcao;
}

// The lookup routine and page of every lookup field of the page.
void localizadores(GenerationContext &context, LineBuffer &head, QStringList &recusados)
{
    QuietWalk walk(context.dados.Campos);
    walk.each([&] {
        const model::Field atual = campoAtual(context);
        if (atual.tabelaOrigem.isEmpty() || !atual.marcado1 || atual.tipoCampo != u"V"_s)
            return;
        const QString &campo = atual.campo;
        // The name becomes part of a JavaScript function name and of an element id, so a refused
        // one is noted for the caller and its field skipped.
        anotaSeRecusado(recusados, campo);
        if (!isSqlIdentifier(campo))
            return;
        // Only the context is passed, so the row Campos stands on is what tells which field the
        // page is for; the call has to stay inside the walk.
        GeraPaginaBusca(context);
        // For CIDADE, Locate_CIDADE() reads link_CIDADE and loads Source with ?chave= and the
        // encoded value as a new script element, so the answer runs as JavaScript in the page. An
        // empty value loads nothing.
        head << u"<script type=\"text/javascript\">"_s
             << u"function Locate_%1(Source) {"_s.arg(campo)
             << u"    var valor = document.getElementById('link_%1').value;"_s.arg(campo)
             << u"    if (valor == '')"_s
             << u"        return;"_s
             << u"    var script = document.createElement('script');"_s
             << u"    script.src = Source + '?chave=' + encodeURIComponent(valor);"_s
             << u"    document.getElementsByTagName('head')[0].appendChild(script);"_s
             << u"}"_s
             << u"</script>"_s;
    });
}

QString fonteDaLegenda(const model::Field &campo, const QString &titulo)
{
    QString face = campo.font;
    if (face.isEmpty())
        face = u"Verdana"_s;
    QString tamanho = campo.fontSize;
    if (tamanho.isEmpty())
        tamanho = u"2"_s;
    const QString &cor = campo.fontColor;
    QString atributos = u"face=\"%1\" size=\"%2\""_s.arg(html(face), html(tamanho));
    // A colour of "0" counts as unset, like an empty one, and leaves the attribute out, whereas an
    // empty face or size falls back to Verdana and 2.
    if (!cor.isEmpty() && cor != u"0"_s)
        atributos += u" color=\"%1\""_s.arg(html(cor));
    QString legenda = html(titulo);
    if (campo.fontItalico == u"S"_s)
        legenda = u"<i>"_s + legenda + u"</i>"_s;
    return u"<font %1>%2</font>"_s.arg(atributos, legenda);
}

} // namespace

// The result starts with a space because it is put straight after the closing quote of the value
// attribute; an unknown or empty type adds nothing. For CPF, m_CPF(this,11) runs on key press and
// on change, and v_NR() decides whether the key is accepted.
QString mascaraDoCampo(const QString &tipo)
{
    const QString digitos = u" onkeypress=\"%1;return v_NR(event);\" onkeydown=\"return v_NR(event);\" onchange=\"%1\""_s;
    if (tipo == u"CPF"_s)
        return digitos.arg(u"m_CPF(this,11)"_s);
    if (tipo == u"CNPJ"_s)
        return digitos.arg(u"m_CNPJ(this,14)"_s);
    if (tipo == u"CEP"_s)
        return digitos.arg(u"m_CEP(this,8)"_s);
    if (tipo == u"DATA"_s)
        return u" onkeypress=\"return m_DATA(this,8,event);\" onfocus=\"this.value='';\""_s;
    if (tipo == u"HORA"_s)
        return u" onkeypress=\"return m_HORA(this,6,event);\" onfocus=\"this.value='';\""_s;
    return {};
}

// The position in this list is part of a placeholder name, dblpo plus index plus numero plus x, so
// it must stay a single digit: index 11 with numero 2 and index 1 with numero 12 would both give
// dblpo112x. The list is also the set of operators the generated search code accepts.
const QStringList &operadoresDePesquisa()
{
    static const QStringList operadores {u">="_s, u">"_s, u"="_s, u"<"_s, u"<="_s};
    return operadores;
}

QString MontaIncludes()
{
    return u"<!-- #INCLUDE FILE=\"Common.asp\" -->\r\n<!-- #INCLUDE FILE=\"Header.html\" -->\r\n"
           "<!-- #INCLUDE FILE=\"Footer.asp\" -->"_s;
}

QString MontaSeguranca(GenerationContext &context)
{
    return texto(context.dados.Paginas, u"SEGURANCA"_s) == u"S"_s ? u"CheckSecurity(2)"_s : QString();
}

QString inicioDoCabecalho()
{
    LineBuffer head;
    head << u"<html>"_s << u"<head>"_s << u"<title>Portal @velkaro ... {FormTitle}</title>"_s
         << u"<meta http-equiv=\"pragma\" content=\"no-cache\">"_s << u"<meta http-equiv=\"expires\" content=\"0\">"_s
         << u"<meta http-equiv=\"cache-control\" content=\"no-cache\">"_s
         << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"_s;
    return head.text();
}

QString MontaCabecalhoHTML(GenerationContext &context, const QString &scripts, QStringList &recusados)
{
    repository::Dados &dados = context.dados;
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString tipo = texto(dados.Paginas, u"TIPO"_s);
    // The comparison is exact, so changing either text, even to complete the second, changes which
    // pages match. For a page named clientes, a match links clientesList.css and any other type
    // links clientes.css.
    const bool lista = tipo == u"Banco de Dados"_s || tipo == u"Ficha (Banco de Dado"_s;
    LineBuffer head;
    head << inicioDoCabecalho()
         << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"css\\%1%2.css\">"_s.arg(html(nomeArquivo),
                                                                                   lista ? u"List"_s : QString())
         << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"Default.css\">"_s
         << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"Header.css\">"_s
         << u"<script type=\"text/javascript\" src=\"ajax.js\"></script>"_s
         << u"<script type=\"text/javascript\" src=\"funcoesjavascript.js\"></script>"_s;
    {
        // The inner block ends this walk, so Campos is back on its row before localizadores()
        // starts another walk over it.
        QuietWalk walk(dados.Campos);
        walk.each([&] {
            const model::Field atual = campoAtual(context);
            if (atual.ajax == u"S"_s)
                head << u"<script type=\"text/javascript\" src=\"vld%1.js\"></script>"_s.arg(
                    html(nomeArquivo + atual.campo));
        });
    }
    if (scripts == u"S"_s) {
        head << ScriptsDeValidacao;
        bibliotecas(context, head);
        localizadores(context, head, recusados);
    }
    head << u"</head>"_s;
    return head.text();
}

// The names in braces and the Begin and End comments go out literally; only the colspan is filled
// in here.
QString MontaNavegador(const QString &colspan)
{
    LineBuffer row;
    row << u"<tr>"_s
        << u"<td colspan=\"%1\" bgcolor=\"#CDCDCD\" align=\"center\">"_s.arg(html(colspan))
        << u"<table><tr>"_s << u"<!--BeginLinksNavigator-->"_s
        << u"<td><a {LinksNavigatorFirstPage}href=\"{FileName}?{FormParams}{SortParams}FormLinks_Page={PrevPage}#Links\">Anterior</a></td>"_s
        << u"<td>[ {LinksCurrentPage} ]</td>"_s
        << u"<td><a {LinksNavigatorLastPage}href=\"{FileName}?{FormParams}{SortParams}FormLinks_Page={NextPage}#Links\">Proximo</a></td>"_s
        << u"<!--EndLinksNavigator-->"_s << u"</tr></table>"_s << u"</td>"_s << u"</tr>"_s;
    return row.text();
}

QString MontaPesquisaHTML(GenerationContext &context, const model::Field &atual, int numero)
{
    repository::Dados &dados = context.dados;
    const QString c = html(atual.campo);
    const QString &titulo = atual.titulo;
    const QString tamanho = html(atual.tamanho);
    const QString tipoMascara = atual.mascaras.trimmed();
    QString inicial;
    if (tipoMascara == u"DATA"_s)
        inicial = u"00/00/0000"_s;
    else if (tipoMascara == u"HORA"_s)
        inicial = u"00:00:00"_s;
    // DATA and HORA fields start with a pattern of zeros, which their mask clears on focus. Other
    // fields get a tlp_ placeholder, which MontaPesquisaASP() fills with the value last searched
    // for.
    const QString valor = inicial.isEmpty() ? u"{tlp_%1}"_s.arg(c) : inicial;
    LineBuffer tabela;
    tabela << u"<table width=\"%1\" align=\"center\">"_s.arg(html(texto(dados.Paginas, u"LARGURATAB"_s))) << u"<tr>"_s
           << u"<td width=\"85\">Seleção <input type=\"checkbox\" name=\"pplink_%1\" {lpp_%1_CHECKED}></td>"_s.arg(c)
           << u"<td width=\"130\" align=\"right\">%1</td>"_s.arg(fonteDaLegenda(atual, titulo))
           << u"<td><input type=\"text\" name=\"lp_%1\" maxlength=\"%2\" size=\"%2\" value=\"%3\"%4></td>"_s.arg(
                  c, tamanho, valor, mascaraDoCampo(tipoMascara));
    if (atual.pesquisa == u"I"_s) {
        tabela << u"<td align=\"right\">%1</td>"_s.arg(fonteDaLegenda(atual, u"até "_s + titulo))
               << u"<td><input type=\"text\" name=\"lp1_%1\" maxlength=\"%2\" size=\"%2\" value=\"{tlp1_%1}\"%3></td>"_s.arg(
                      c, tamanho, mascaraDoCampo(tipoMascara));
    } else {
        tabela << u"<td>Operador</td>"_s << u"<td><select name=\"lpo_%1\">"_s.arg(c);
        for (int k = 0; k < operadoresDePesquisa().size(); ++k) {
            const QString operador = html(operadoresDePesquisa()[k]);
            // With numero 3, the first operator gets {dblpo03x} and the last {dblpo43x};
            // MontaPesquisaASP() sets the one that was chosen to Selected.
            tabela << u"<option value=\"%1\" {dblpo%2%3x}>%1</option>"_s.arg(operador).arg(k).arg(numero);
        }
        tabela << u"</select></td>"_s;
    }
    tabela << u"</tr>"_s << u"</table>"_s;
    return tabela.text();
}

QString MontaPesquisaASP(GenerationContext &context, const model::Field &atual, int numero, QStringList &recusados)
{
    const QString &c = atual.campo;
    anotaSeRecusado(recusados, c);
    // The name is built into VBScript variable names such as lpPRECO, so a refused one yields no
    // code at all.
    if (!isSqlIdentifier(c))
        return {};
    // Quote marks are removed from the origin, so "C"."NOME" becomes C.NOME; an empty origin falls
    // back to the field's own name.
    QString coluna = SubstituiTodas(atual.origem, u"\""_s, QString()).trimmed();
    if (coluna.isEmpty())
        coluna = c;
    const bool data = ehData(context, c);
    const bool intervalo = atual.pesquisa == u"I"_s;
    // A typed value as the statement takes it: a date rebuilt as month/day/year, empty when it was
    // not typed as day/month/year.
    const auto valor = [data](const QString &nome) {
        return data ? u"DataMesDiaAno(GetParam(\"%1\"))"_s.arg(nome) : u"GetParam(\"%1\")"_s.arg(nome);
    };
    // A VBScript piece that ends in an open &, so the operator must follow it. For PRECO, an
    // interval adds the text AND PRECO>=? AND PRECO<=? to sSQL, which takes lp first and lp1
    // second as parameters.
    const QString condicao = u"\" AND \" & %1 & "_s.arg(vb(coluna));
    LineBuffer script;
    script << u"Dim fldp%1 : fldp%1 = getCheckBoxValue( GetParam( \"pplink_%1\"), \"S\", \"N\", \"Number\")"_s.arg(c);
    if (intervalo) {
        script << u"Dim lp%1 : lp%1 = %2"_s.arg(c, valor(u"lp_"_s + c))
               << u"Dim lp1%1 : lp1%1 = %2"_s.arg(c, valor(u"lp1_"_s + c))
               << u"If UCase(fldp%1) = \"S\" And Not IsEmpty(lp%1) And Not IsEmpty(lp1%1) Then"_s.arg(c)
               << u"  sSQL = sSQL & %1\">=?\" & %2\"<=?\""_s.arg(condicao, condicao)
               << u"  AdicionaParametro lp%1"_s.arg(c) << u"  AdicionaParametro lp1%1"_s.arg(c) << u"End If"_s;
    } else {
        // An operator cannot be bound as a parameter, so the posted one is joined to sSQL only
        // inside a Case that lists the accepted ones. Any other value adds neither condition nor
        // parameter, which keeps marks and parameters equal in number.
        QStringList aceitos;
        for (const QString &operador : operadoresDePesquisa())
            aceitos << vb(operador);
        script << u"Dim lpo%1 : lpo%1 = GetParam( \"lpo_%1\" )"_s.arg(c)
               << u"Dim lp%1 : lp%1 = %2"_s.arg(c, valor(u"lp_"_s + c))
               << u"If UCase(fldp%1) = \"S\" And Not IsEmpty(lp%1) Then"_s.arg(c) << u"  Select Case lpo%1"_s.arg(c)
               << u"  Case %1"_s.arg(aceitos.join(u", "_s))
               << u"    sSQL = sSQL & %1lpo%2 & \"?\""_s.arg(condicao, c) << u"    AdicionaParametro lp%1"_s.arg(c)
               << u"  End Select"_s << u"End If"_s;
    }
    // From here on the code only restores the form: the checkbox, the typed text and then either
    // the upper limit or the selected operator, under the names MontaPesquisaHTML() wrote.
    script << u"If UCase(fldp%1) = \"S\" Then"_s.arg(c) << u"  SetVar \"lpp_%1_CHECKED\", \"CHECKED\""_s.arg(c)
           << u"Else"_s << u"  SetVar \"lpp_%1_CHECKED\", \"\""_s.arg(c) << u"End If"_s
           << u"SetVar \"tlp_%1\", ToHTML( GetParam( \"lp_%1\" ) )"_s.arg(c);
    if (intervalo) {
        script << u"SetVar \"tlp1_%1\", ToHTML( GetParam( \"lp1_%1\" ) )"_s.arg(c);
    } else {
        script << u"Select Case GetParam( \"lpo_%1\" )"_s.arg(c);
        for (int k = 0; k < operadoresDePesquisa().size(); ++k)
            script << u"  Case %1 : SetVar \"dblpo%2%3x\", \"Selected\""_s.arg(vb(operadoresDePesquisa()[k])).arg(k).arg(numero);
        script << u"End Select"_s;
    }
    return script.text() + u" "_s;
}

} // namespace pelmora::generation::asp
