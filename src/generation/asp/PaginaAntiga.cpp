/*
 * Generates the page pair that shows, inserts, changes and deletes one record of a page's first
 * table, with an optional detail list edited in place. HTMLAntiga reads the design into a Pagina,
 * turns down what cannot be generated, and only then has modelo build the HTML template and script
 * build the ASP code. The two texts meet only through names: link_ for form controls, tp_, tpf_
 * and db for values, and the Begin and End blocks that the script parses. A name or condition
 * changed in one must be changed in the other. Pair and picture script are saved after both texts
 * exist.
 */
#include "generation/asp/PaginaAntiga.h"

#include "db/Dataset.h"
#include "generation/asp/ArquivosSuporte.h"
#include "generation/asp/AspText.h"
#include "generation/asp/Fragmentos.h"
#include "generation/asp/MenuASP.h"
#include "generation/asp/ValidacaoAjax.h"
#include "generation/model/PageModel.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "generation/support/SourceTable.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/Vocabulario.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

#include <algorithm>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

const QString Sim = u"S"_s;
// The key column of the detail rows. The script finds a row to change or delete by it, and
// editadosDoFilho keeps it out of the editable columns.
const QString Sequencia = u"SEQUENCIA"_s;
const QString ChaveInvalida = u"Registro inválido.<br>"_s;

// A field row of the page as the page uses it.
struct Campo
{
    // `chave` and `listar` are the stored and the shown column of a field whose choices come from
    // `tabelaOrigem`. For a picture, `chave` is instead the column that finds its record.
    // `valorPopup` holds one choice per line.
    QString campo, titulo, tipoCampo, valorPopup, tabelaOrigem, chave, listar, origem, checado, naoChecado,
        onfocus, onblur, onchange, ajax, tipo, mascara;
    // A value the design leaves empty is 0 here, and controle reads 0 as not given.
    int tamanho = 0, comprimento = 0, linhas = 0;
    bool listado = false, editado = false, obrigatorio = false, checkbox = false, leitura = false, chavePrimaria = false,
         totaliza = false, media = false;

    // A field with a source table and ajax on is not a list: it falls through to the plain text
    // input, which has its validation generated instead.
    bool listaDaOrigem() const { return !tabelaOrigem.isEmpty() && ajax != Sim; }
    bool figura() const { return tipoCampo == u"I"_s; }
    QStringList opcoes() const { return LineBuffer::fromText(valorPopup).lines(); }
    // The name of the form control, link_NOME for NOME. Template and script both take it from
    // here, which keeps what is posted and what is read the same.
    QString nome() const { return u"link_"_s + campo; }
};

// Names are trimmed because they go into statements and control names as they stand, while titles
// and choices keep their blanks. The yes and no columns are true for exactly "S".
Campo campoAntigo(const model::Field &f)
{
    Campo c;
    c.campo = f.campo.trimmed();
    c.titulo = f.titulo;
    c.tipoCampo = f.tipoCampo;
    c.valorPopup = f.valorPopup;
    c.tabelaOrigem = f.tabelaOrigem.trimmed();
    c.chave = f.campoChave.trimmed();
    c.listar = f.mostrarCampo.trimmed();
    c.origem = f.origem.trimmed();
    c.checado = f.valorChecado;
    c.naoChecado = f.valorNaoChecado;
    c.onfocus = f.evento(u"ONFOCUS");
    c.onblur = f.evento(u"ONBLUR");
    c.onchange = f.evento(u"ONCHANGE");
    c.ajax = f.ajax;
    c.tipo = f.tipo;
    c.mascara = f.mascaras.trimmed();
    c.tamanho = f.tamanho.toInt();
    c.comprimento = f.comprimentoEdit.toInt();
    c.linhas = f.dropdownCount.toInt();
    c.listado = f.marcado;
    c.editado = f.marcado1;
    c.obrigatorio = f.obrigatorio == Sim;
    c.checkbox = f.checkBox == Sim;
    c.leitura = f.leitura == Sim;
    c.chavePrimaria = f.chavePrimaria;
    c.totaliza = f.totaliza;
    const QString funcao = f.funcao.trimmed().toUpper();
    // The function's name is accepted with and without its accent, in upper or lower case.
    c.media = funcao == u"MÉDIA"_s || funcao == u"MEDIA"_s;
    return c;
}

// The order of the rows is kept. It sets the order of the form, and the first field stands in for
// the key on a login page without one.
QList<Campo> camposAntigos(db::Dataset &campos)
{
    QList<Campo> lista;
    for (const model::Field &campo : model::readFields(campos))
        lista += campoAntigo(campo);
    return lista;
}

// The table rows of the page in their order.
struct Tabela
{
    // `ligacao` is the detail column that holds the master's key. `mdti` is read from the master
    // and `editavel` from the detail, so a row's meaning depends on its place in the list.
    int indice = 0;
    QString nome, tipo, ligacao, editavel, mdti, botaoEdicao;
};

// A dataset of its own is used, so the shared ones keep their rows and cursor. The order gives the
// tables their roles: the first is the master and the second may be its detail. INDICE settles
// equal ORDEM values, so the roles do not change from one run to the next.
QList<Tabela> tabelasDaPagina(repository::Dados &dados, const QVariant &pagina)
{
    db::Dataset tabelas(dados.BancoProjeto, &dados.TransBancoProjeto);
    tabelas.selectSql().setLines({u"SELECT INDICE, NOME, TIPO, CAMPOLIGACAO, EDITAVEL, MDTI, BOTAOEDICAO FROM TABELAS"_s,
                                  u"WHERE PAGINA = :PAGINA ORDER BY ORDEM, INDICE"_s});
    tabelas.param(u"PAGINA"_s).setValue(pagina);
    tabelas.open();
    QList<Tabela> lista;
    // The values are matched by position, so they must follow the order in which Tabela declares
    // its members.
    for (; !tabelas.eof(); tabelas.next())
        lista += {inteiro(tabelas, u"INDICE"_s), texto(tabelas, u"NOME"_s).trimmed(), texto(tabelas, u"TIPO"_s),
                  texto(tabelas, u"CAMPOLIGACAO"_s).trimmed(), texto(tabelas, u"EDITAVEL"_s), texto(tabelas, u"MDTI"_s),
                  texto(tabelas, u"BOTAOEDICAO"_s)};
    return lista;
}

// The detail's fields are read through a separate dataset because dados.Campos is narrowed to the
// master table at that time.
QList<Campo> camposDaTabela(repository::Dados &dados, const QVariant &pagina, int tabela)
{
    db::Dataset campos(dados.BancoProjeto, &dados.TransBancoProjeto);
    campos.selectSql().setLines(
        {u"SELECT * FROM CAMPOS WHERE PAGINA = :PAGINA AND TABELA = :TABELA ORDER BY LINHA, NUMERO, POSICAOLEFT"_s});
    campos.param(u"PAGINA"_s).setValue(pagina);
    campos.param(u"TABELA"_s).setValue(tabela);
    campos.open();
    return camposAntigos(campos);
}

// The marker of one choice, counted from 1: the third choice of UF has n = 2 and gives {dbUF3x}.
// LinkDetail_Show sets dbUF3x by the same count, so both must split the choices alike.
QString opcaoMarcada(const Campo &c, qsizetype n)
{
    return u"{db%1%2x}"_s.arg(c.campo).arg(n + 1);
}

// The control of an edited field in the form.
QString controle(GenerationContext &context, const Campo &c, const QString &nomeArquivo, const QString &tabela)
{
    // The first kind that fits wins. A field of type C with choices becomes a select made of them,
    // even if it also names a source table, and a field that fits no kind ends as a text input.
    const QString valor = u"{tp_%1}"_s.arg(c.campo);
    if (c.tipoCampo == u"M"_s)
        return u"<textarea name=\"%1\" rows=\"%2\">%3</textarea>"_s.arg(c.nome()).arg(qMax(c.linhas - 1, 1)).arg(valor);
    // The field CIDADE on the page Clientes calls Locate_CIDADE( 'Clientes_Busca_CIDADE.asp' )
    // when the visitor leaves the input.
    if (c.tipoCampo == u"V"_s)
        return u"<input type=\"text\" name=\"%1\" id=\"%1\" value=\"%2\" onBlur=\"Locate_%3( '%4_Busca_%3.asp' )\">"_s.arg(
            c.nome(), valor, c.campo, html(nomeArquivo));
    if (!c.valorPopup.isEmpty() && c.tipoCampo == u"C"_s) {
        QString select = u"<select name=\"%1\" size=\"%2\">"_s.arg(c.nome()).arg(qMax(c.linhas, 1));
        const QStringList opcoes = c.opcoes();
        for (qsizetype n = 0; n < opcoes.size(); ++n)
            select += u"<option value=\"%1\" %2>%1</option>"_s.arg(htmlDeModelo(opcoes.at(n)), opcaoMarcada(c, n));
        return select + u"</select>"_s;
    }
    if (!c.valorPopup.isEmpty() && c.tipoCampo == u"R"_s) {
        QString radios;
        const QStringList opcoes = c.opcoes();
        // The radio buttons share one name, so the browser lets only one be chosen and posts a
        // single value.
        for (qsizetype n = 0; n < opcoes.size(); ++n)
            radios += u"<input type=\"radio\" name=\"%1\" value=\"%2\" %3>%2 "_s.arg(c.nome(), htmlDeModelo(opcoes.at(n)),
                                                                                  opcaoMarcada(c, n));
        return radios;
    }
    if (c.figura())
        return u"<img src=\"%1\">"_s.arg(valor);
    if (c.checkbox)
        return u"<input type=\"checkbox\" name=\"%1\" {%1_CHECKED}>"_s.arg(c.nome());
    if (c.listaDaOrigem()) {
        // Only one option is written, inside a block. The script parses that block once for each
        // row of the source table, so the choices are those of the moment the page is shown.
        QString lista = u"<select name=\"%1\"><!--BeginLinkDetailLB%1--><option value=\"{ID}\" {Selected}>{Value}</option>"
                        "<!--EndLinkDetailLB%1--></select>"_s.arg(c.nome());
        // The notice becomes part of the page, and generation goes on.
        if (c.tabelaOrigem.compare(tabela, Qt::CaseInsensitive) == 0)
            lista += u"<br>Atenção! o Campo \"Tabela origem\" do JOIN é a mesma do Campo \"Origem\"<br>Isto mostra "
                     "aparente incoerência. Favor checar"_s;
        return lista;
    }
    QString eventos;
    for (const auto &[evento, codigo] : {std::pair {u"onfocus"_s, c.onfocus}, std::pair {u"onblur"_s, c.onblur},
                                         std::pair {u"onchange"_s, c.onchange}}) {
        // An event without code leaves no attribute behind.
        if (!codigo.trimmed().isEmpty())
            eventos += u" %1=\"%2\""_s.arg(evento, htmlDeModelo(codigo));
    }
    if (c.ajax == Sim)
        GeraValidacaoAjax(context, c.chave, c.listar);
    // A width the design leaves at 0 is left to the browser, which would otherwise take no text.
    QString medidas;
    if (c.tamanho > 0)
        medidas += u" maxlength=\"%1\""_s.arg(c.tamanho);
    // The integer division gives 25 for 200 and 0 for a width under 8, which then gets no size
    // either.
    if (c.comprimento / 8 > 0)
        medidas += u" size=\"%1\""_s.arg(c.comprimento / 8);
    return u"<input type=\"text\" name=\"%1\"%2 value=\"%3\"%4%5%6>"_s.arg(
        c.nome(), medidas, valor, mascaraDoCampo(c.mascara), eventos, c.leitura ? u" readonly"_s : QString());
}

// What the page writes: its master, the key, the fields and the detail edited in place.
struct Pagina
{
    QString nomeArquivo, titulo, tabela, tipo;
    // The field that identifies the record. A login page without a primary key puts its first
    // field here.
    Campo chave;
    // With a text key the script skips the digits check and offers no next number for a new
    // record.
    bool chaveTexto = false;
    QList<Campo> campos;
    // The detail members below are filled only when this is true, so test it before using them.
    bool comFilho = false;
    Tabela filho;
    QList<Campo> camposDoFilho;
    bool botoes = true;
    SourceTable fonte;
    SourceTable fonteDoFilho;

    // The edited fields of the page's table that the statements write: no picture, and no column
    // the database computes or holds as an array.
    QList<Campo> gravados() const
    {
        QList<Campo> lista;
        for (const Campo &c : campos) {
            // An origin such as CLIENTES.NOME is cut at the dot and its table compared with the
            // page's. A field of another table is shown in the form but left out of INSERT and
            // UPDATE. An empty origin counts as the page's own.
            const bool daTabela = c.origem.isEmpty() || c.origem.section(u'.', 0, 0).compare(tabela, Qt::CaseInsensitive) == 0;
            if (c.editado && daTabela && !c.figura() && fonte.writable(c.campo))
                lista += c;
        }
        return lista;
    }
    // The linking column is left out because the script fills it with the master's key. Template
    // and script both call this function, so the inputs shown match the parameters read.
    QList<Campo> editadosDoFilho() const
    {
        QList<Campo> lista;
        for (const Campo &c : camposDoFilho) {
            if (c.editado && c.campo.compare(Sequencia, Qt::CaseInsensitive) != 0
                && c.campo.compare(filho.ligacao, Qt::CaseInsensitive) != 0 && fonteDoFilho.writable(c.campo))
                lista += c;
        }
        return lista;
    }
};

// The caller must check `recusados` after this call, since the page header can add to it. Building
// the form may also generate ajax validation through controle, so this function does more than
// return text.
LineBuffer modelo(GenerationContext &context, const Pagina &p, QStringList &recusados)
{
    repository::Dados &dados = context.dados;
    QString fundo = texto(dados.Paginas, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = texto(dados.Projeto, u"PANODEFUNDO"_s);
    LineBuffer t;
    t << MontaCabecalhoHTML(context, u"S"_s, recusados)
      << (fundo.isEmpty()
              ? u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" topmargin=\"0\">"_s
              : u"<body class=\"PageBODY\" background=\"figuras/%1\" bgproperties=\"fixed\" topmargin=\"0\">"_s.arg(
                    htmlDeModelo(fundo)))
      << u"<div align=\"center\">"_s
      << u"<table width=\"%1\">"_s.arg(html(texto(dados.Paginas, u"LARGURATAB"_s)))
      << u"<!--BeginFormLinkDetailHeader--><!--EndFormLinkDetailHeader-->"_s << u"<!--BeginFormLinkDetail-->"_s
      << u"<tr><td>"_s << u"<form name=\"LinkDetail\" action=\"{FileName}\" method=\"post\">"_s << u"<table>"_s
      << u"<tr><td colspan=\"2\" align=\"center\"><b>{FormTitle}</b></td></tr>"_s
      << u"<!--BeginLinkDetailError--><tr><td colspan=\"2\"><font color=\"#FF3300\">{sLinkDetailErr}</font></td></tr>"
         "<!--EndLinkDetailError-->"_s;
    // The first place is the button's value, which reaches the script as FormAction and must be
    // spelled as LinkDetailAction compares it. The second is the picture and the third its
    // alternative text.
    const QString imagem = u"<button type=\"submit\" name=\"FormAction\" value=\"%1\"><img src=\"figuras/%2\" alt=\"%3\"></button>"_s;
    // This upper row stands outside the Insert and Edit blocks, so it is shown for new and
    // existing records alike. Its insert button posts the values on display as a new record, which
    // makes a copy.
    if (p.botoes) {
        t << u"<tr><td colspan=\"2\">"_s + imagem.arg(u"insert"_s, u"copiarde.gif"_s, u"Copiar"_s)
                 + imagem.arg(u"update"_s, u"editar.gif"_s, u"Alterar"_s) + imagem.arg(u"delete"_s, u"excluir.gif"_s, u"Excluir"_s)
                 + imagem.arg(u"cancel"_s, u"voltar.gif"_s, u"Voltar"_s) + u"</td></tr>"_s;
    }
    for (const Campo &c : p.campos) {
        if (!c.editado)
            continue;
        const bool daTabela = c.origem.isEmpty() || c.origem.section(u'.', 0, 0).compare(p.tabela, Qt::CaseInsensitive) == 0;
        // The asterisk for a required field is limited to the page's own table because the script
        // tests only the fields it writes. A field with onblur or onchange code gets one as well.
        const bool marca = !c.onblur.trimmed().isEmpty() || !c.onchange.trimmed().isEmpty() || (c.obrigatorio && daTabela);
        t << u"<tr><td align=\"Right\"><b>%1</b>%2</td><td>%3</td></tr>"_s.arg(htmlDeModelo(c.titulo),
                                                                              marca ? u"*"_s : QString(),
                                                                              controle(context, c, p.nomeArquivo, p.tabela));
    }
    if (p.comFilho) {
        const QList<Campo> filhos = p.editadosDoFilho();
        QString titulos;
        for (const Campo &c : filhos)
            titulos += u"<td><b>%1</b></td>"_s.arg(htmlDeModelo(c.titulo));
        // Anything but "N" leaves the detail editable, an empty value included.
        const bool editavel = p.filho.editavel != u"N"_s;
        t << u"<tr><td colspan=\"2\"><table>"_s << u"<tr>"_s + titulos + (editavel ? u"<td><b>Ação</b></td>"_s : QString()) + u"</tr>"_s
          << u"<!--BeginFilhoDListLinks-->"_s;
        QString linha, inclusao, totais;
        for (const Campo &c : filhos) {
            // The row's SEQUENCIA is part of each name. In row 12 the input for QTDE is QTDE_12
            // and the button posts Alterar1-12, from which the script finds the inputs of that
            // row. The suffix 0 belongs to the line for a new row.
            linha += u"<td><input type=\"text\" name=\"%1_{tpf_SEQUENCIA_1}\" value=\"{tpf1_%1_1}\"></td>"_s.arg(c.campo);
            inclusao += u"<td><input type=\"text\" name=\"%1_0\" value=\"\"></td>"_s.arg(c.campo);
            // A column without a total still gets an empty cell, so the totals stay under their
            // own columns.
            totais += c.totaliza ? u"<td>{ttpd_%1_1}</td>"_s.arg(c.campo) : u"<td></td>"_s;
        }
        const QString acoes = editavel ? u"<td>"_s + imagem.arg(u"Alterar1-{tpf_SEQUENCIA_1}"_s, u"gravar.gif"_s, u"Alterar"_s)
                                             + imagem.arg(u"Excluir1-{tpf_SEQUENCIA_1}"_s, u"excluir2.gif"_s, u"Excluir"_s)
                                             + u" <a href=\"%1.asp?SEQUENCIA={tpf_SEQUENCIA_1}\">Ver Item</a></td>"_s.arg(
                                                   html(p.nomeArquivo))
                                       : QString();
        t << u"<tr>"_s + linha + acoes + u"</tr>"_s << u"<!--EndFilhoDListLinks-->"_s;
        if (editavel)
            t << u"<tr>"_s + inclusao + u"<td>"_s + imagem.arg(u"Incluir"_s, u"incluir2.gif"_s, u"Incluir"_s) + u"</td></tr>"_s;
        t << u"<tr>"_s + totais + u"<td>&lt;- Totais</td></tr>"_s << u"</table></td></tr>"_s;
        // The first text of each pair is the action posted and also the alternative text. The loop
        // numbers the blocks from 1, so First is in LinkDetailMov1 and Last in LinkDetailMov4.
        const QStringList movimentos[] = {{u"First"_s, u"mov1.gif"_s}, {u"Prior"_s, u"mov2.gif"_s},
                                          {u"Next"_s, u"mov3.gif"_s},  {u"Last"_s, u"mov4.gif"_s}};
        QString navegacao;
        for (int n = 0; n < 4; ++n)
            navegacao += u"<!--BeginLinkDetailMov%1-->"_s.arg(n + 1)
                + imagem.arg(movimentos[n].at(0), movimentos[n].at(1), movimentos[n].at(0))
                + u"<!--EndLinkDetailMov%1-->"_s.arg(n + 1);
        t << u"<tr><td colspan=\"2\">"_s + navegacao + u"</td></tr>"_s;
    }
    if (p.botoes) {
        // Here the blocks decide: the script parses Insert for a new record and Edit, with Update
        // and Delete inside it, for an existing one.
        t << u"<tr><td colspan=\"2\">"_s << u"<!--BeginLinkDetailInsert-->"_s + imagem.arg(u"insert"_s, u"incluir.gif"_s, u"Incluir"_s)
                 + u"<!--EndLinkDetailInsert-->"_s
          << u"<!--BeginLinkDetailEdit--><!--BeginLinkDetailUpdate-->"_s
                 + imagem.arg(u"update"_s, u"editar2.gif"_s, u"Alterar"_s) + u"<!--EndLinkDetailUpdate--><!--BeginLinkDetailDelete-->"_s
                 + imagem.arg(u"delete"_s, u"excluir.gif"_s, u"Excluir"_s) + u"<!--EndLinkDetailDelete--><!--EndLinkDetailEdit-->"_s
          << u"<!--BeginLinkDetailCancel-->"_s + imagem.arg(u"cancel"_s, u"voltar.gif"_s, u"Voltar"_s)
                 + u"<!--EndLinkDetailCancel-->"_s
          << u"</td></tr>"_s;
    }
    // The hidden fields carry the key of the record shown back to the script, and FormName is what
    // makes the driver run the action. Only the value 'delete' asks for confirmation. A browser
    // that does not report the button submits without asking.
    t << u"</table>"_s << u"<input type=\"hidden\" name=\"FormName\" value=\"LinkDetail\">"_s
      << u"<input type=\"hidden\" name=\"PK_link_%1\" value=\"{link_%1}\">"_s.arg(p.chave.campo)
      << u"<input type=\"hidden\" name=\"link_%1\" value=\"{link_%1}\">"_s.arg(p.chave.campo) << u"</form>"_s
      << u"</td></tr>"_s << u"<!--EndFormLinkDetail-->"_s << u"<!--BeginFormLinkDetailFooter-->"_s
      << u"<script type=\"text/javascript\">"_s << u"var formulario = document.forms['LinkDetail'];"_s
      << u"if (formulario) {"_s << u"    formulario.onsubmit = function (evento) {"_s
      << u"        var botao = evento && evento.submitter;"_s
      << u"        if (botao && botao.value == 'delete')"_s << u"            return confirm('Apagar este Registro?');"_s
      << u"        return true;"_s << u"    };"_s << u"}"_s << u"</script>"_s << u"<!--EndFormLinkDetailFooter-->"_s
      << u"</table>"_s << u"     </div>"_s << u"     {Footer}"_s << u"</body>"_s << u"</html>"_s;
    return t;
}

// A request value as the statement takes it: empty becomes Null.
const QString RotinasDoScript = uR"asp(Function ValorOuNulo(valor)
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
End Sub)asp"_s;

// The value of an edited field read from the request.
QString valorDoPedido(const Campo &c, const QString &nome)
{
    // A box that is not ticked posts nothing, so the empty value has to be turned into the field's
    // unchecked value before ValorOuNulo sees it. If that unchecked value is itself empty, Null is
    // stored.
    if (c.checkbox)
        return u"ValorOuNulo(IIfMarcado(GetParam(\"%1\"), %2, %3))"_s.arg(nome, vb(c.checado), vb(c.naoChecado));
    return u"ValorOuNulo(GetParam(\"%1\"))"_s.arg(nome);
}

// Column and table names are written into the statements as text, so they must have passed the
// refusal check in HTMLAntiga. Values are passed as parameters instead. These are matched by
// position, so each run of AdicionaParametro lines has to follow the question marks of its
// statement.
LineBuffer script(GenerationContext &context, const Pagina &p)
{
    const QString k = p.chave.campo;
    const QString t = p.tabela;
    const QString pagina = p.nomeArquivo + u".asp"_s;
    // The redirect loads the page anew with the key in its address, beginning Clientes.asp?CODIGO=
    // for that page and key. Reloading it then does not post the change a second time.
    const QString volta = u"Response.Redirect %1 & ToURL(sChave) & \"&acao='U'\""_s.arg(vb(pagina + u"?"_s + k + u"="_s));
    LineBuffer s;
    s << u"<%"_s << u"' Nome do Arquivo: %1"_s.arg(pagina) << u"%>"_s << MontaIncludes() << u"<%"_s
      << u"Dim sFileName, sTemplateFileName, sAction, sForm, sLinkDetailErr"_s << u"sFileName = %1"_s.arg(vb(pagina))
      << u"sTemplateFileName = %1"_s.arg(vb(p.nomeArquivo + u".html"_s)) << u"sLinkDetailErr = \"\""_s
      // The visitor's login is checked before anything is read or written.
      << MontaSeguranca(context);
    // The action runs only when the posted FormName is LinkDetail. A first visit posts none and
    // goes straight to LinkDetail_Show.
    conduzModelo(s, {u"LinkDetail_Show"_s},
                 {u"Select Case sForm"_s, u"  Case \"LinkDetail\""_s, u"    LinkDetailAction( sAction )"_s, u"End Select"_s});
    s << QString() << RotinasDoScript << QString() << u"Function IIfMarcado(valor, sim, nao)"_s
      << u"  If IsEmpty(valor) Or (valor & \"\") = \"\" Then IIfMarcado = nao Else IIfMarcado = sim"_s << u"End Function"_s
      << QString();

    // The actions of the form.
    const QList<Campo> gravados = p.gravados();
    // The tests run from the cheapest way out to the statements: cancel leaves for the list page,
    // a change without a key is ignored, a malformed key is reported, then come detail rows, moves
    // between records and finally the record itself. Response.Redirect ends the script, so nothing
    // after a redirect is run.
    s << u"Sub LinkDetailAction( sAction )"_s << u"  Dim sChave, sSQL, rsMov, sMov, sSeq"_s
      << u"  If sAction = \"cancel\" Then Response.Redirect %1"_s.arg(vb(p.nomeArquivo + u"List.asp"_s))
      << u"  sChave = GetParam(\"Link_%1\") & \"\""_s.arg(k)
      << u"  If (sAction = \"update\" Or sAction = \"delete\") And sChave = \"\" Then Exit Sub"_s;
    // ChaveInteira takes 1 to 18 digits, which fit a 64-bit integer. "12a" and "-5" are turned
    // down before they reach a statement. An empty key passes, because a new record has none yet.
    if (!p.chaveTexto)
        s << u"  If sChave <> \"\" And Not ChaveInteira(sChave) Then"_s << u"    sLinkDetailErr = %1"_s.arg(vb(ChaveInvalida))
          << u"    Exit Sub"_s << u"  End If"_s;
    if (p.comFilho) {
        const QList<Campo> filhos = p.editadosDoFilho();
        QStringList atribuicoes, colunas, marcas;
        // The three lists are filled in one pass, so columns, assignments and question marks keep
        // the same order as the parameters added below.
        for (const Campo &c : filhos) {
            atribuicoes << c.campo + u" = ?"_s;
            colunas << c.campo;
            marcas << u"?"_s;
        }
        const QString filho = p.filho.nome;
        // "Excluir1-" has 9 characters, so Mid from the 10th leaves "12" of "Excluir1-12".
        // Deleting needs no editable column and is therefore written outside the next condition.
        s << u"  If Left(sAction, 9) = \"Excluir1-\" Then"_s << u"    AdicionaParametro Mid(sAction, 10)"_s
          << u"    ExecutaLinkDetail %1"_s.arg(vb(u"DELETE FROM %1 WHERE SEQUENCIA = ?"_s.arg(filho)))
          << u"    If sLinkDetailErr = \"\" Then "_s + volta << u"    Exit Sub"_s << u"  End If"_s;
        // Without an editable column the UPDATE would have an empty SET list and the INSERT a
        // dangling comma.
        if (!filhos.isEmpty()) {
            s << u"  If Left(sAction, 9) = \"Alterar1-\" Then"_s << u"    sSeq = Mid(sAction, 10)"_s;
            for (const Campo &c : filhos)
                s << u"    AdicionaParametro ValorOuNulo(GetParam(\"%1_\" & sSeq))"_s.arg(c.campo);
            // The row's SEQUENCIA is added after the column values because its question mark is
            // the last one, in the WHERE clause.
            s << u"    AdicionaParametro sSeq"_s
              << u"    ExecutaLinkDetail %1"_s.arg(vb(u"UPDATE %1 SET %2 WHERE SEQUENCIA = ?"_s.arg(filho, atribuicoes.join(u", "_s))))
              << u"    If sLinkDetailErr = \"\" Then "_s + volta << u"    Exit Sub"_s << u"  End If"_s
              << u"  If sAction = \"Incluir\" Then"_s << u"    AdicionaParametro sChave"_s;
            // The master's key was added just before, matching the linking column at the head of
            // the INSERT. With QTDE and PRECO the columns are the link, QTDE, PRECO and the
            // parameters sChave, QTDE_0, PRECO_0.
            for (const Campo &c : filhos)
                s << u"    AdicionaParametro ValorOuNulo(GetParam(\"%1_0\"))"_s.arg(c.campo);
            s << u"    ExecutaLinkDetail %1"_s.arg(vb(u"INSERT INTO %1 (%2, %3) VALUES (?, %4)"_s.arg(
                     filho, p.filho.ligacao, colunas.join(u", "_s), marcas.join(u", "_s))))
              << u"    If sLinkDetailErr = \"\" Then "_s + volta << u"    Exit Sub"_s << u"  End If"_s;
        }
    }
    // Moves follow the order of the key. With keys 3, 7 and 9, Next from 7 takes the smallest key
    // above it, 9. Next from 9 finds none: MIN gives Null, sMov stays empty, and the page returns
    // to 9. Only Prior and Next add a parameter, since First and Last have no question mark.
    s << u"  sSQL = \"\""_s << u"  Select Case sAction"_s << u"  Case \"First\""_s
      << u"    sSQL = %1"_s.arg(vb(u"SELECT MIN(%1) FROM %2"_s.arg(k, t))) << u"  Case \"Prior\""_s
      << u"    AdicionaParametro sChave"_s << u"    sSQL = %1"_s.arg(vb(u"SELECT MAX(%1) FROM %2 WHERE %1 < ?"_s.arg(k, t)))
      << u"  Case \"Next\""_s << u"    AdicionaParametro sChave"_s
      << u"    sSQL = %1"_s.arg(vb(u"SELECT MIN(%1) FROM %2 WHERE %1 > ?"_s.arg(k, t))) << u"  Case \"Last\""_s
      << u"    sSQL = %1"_s.arg(vb(u"SELECT MAX(%1) FROM %2"_s.arg(k, t))) << u"  End Select"_s
      << u"  If sSQL <> \"\" Then"_s << u"    openrs rsMov, sSQL"_s << u"    sMov = \"\""_s
      << u"    If Not rsMov.EOF Then sMov = rsMov(0) & \"\""_s << u"    rsMov.Close"_s
      << u"    If sMov <> \"\" Then sChave = sMov"_s << u"    "_s + volta << u"  End If"_s
      << u"  If sAction = \"insert\" Or sAction = \"update\" Then"_s;
    // The messages are added up, so the visitor sees all the missing fields at once. Only columns
    // that are written are tested.
    for (const Campo &c : gravados) {
        if (c.obrigatorio)
            s << u"    If (GetParam(\"%1\") & \"\") = \"\" Then sLinkDetailErr = sLinkDetailErr & %2"_s.arg(
                c.nome(), vb(u"Um valor para o Campo "_s + html(c.titulo) + u" * é obrigatório.<br>"_s));
    }
    // Leaving here keeps an incomplete record from the statements below. LinkDetail_Show then
    // shows the messages.
    s << u"    If sLinkDetailErr <> \"\" Then Exit Sub"_s << u"  End If"_s;
    QStringList colunas, marcas, atribuicoes;
    for (const Campo &c : gravados) {
        colunas << c.campo;
        marcas << u"?"_s;
        atribuicoes << c.campo + u" = ?"_s;
    }
    s << u"  Select Case sAction"_s;
    // With no column to write, only the delete case is generated, as the other two statements
    // would have empty lists.
    if (!gravados.isEmpty()) {
        s << u"  Case \"insert\""_s;
        for (const Campo &c : gravados)
            s << u"    AdicionaParametro "_s + valorDoPedido(c, c.nome());
        s << u"    ExecutaLinkDetail %1"_s.arg(
                 vb(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(t, colunas.join(u", "_s), marcas.join(u", "_s))))
          << u"  Case \"update\""_s;
        for (const Campo &c : gravados)
            s << u"    AdicionaParametro "_s + valorDoPedido(c, c.nome());
        // The key comes last, for the WHERE clause, after one parameter for each assignment.
        s << u"    AdicionaParametro sChave"_s
          << u"    ExecutaLinkDetail %1"_s.arg(vb(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(t, atribuicoes.join(u", "_s), k)));
    }
    // There is no redirect after a delete. LinkDetail_Show then looks for the posted key, finds no
    // row and shows the form as for a new record, with the posted values in it.
    s << u"  Case \"delete\""_s << u"    AdicionaParametro sChave"_s
      << u"    ExecutaLinkDetail %1"_s.arg(vb(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(t, k))) << u"  End Select"_s
      << u"End Sub"_s << QString();

    // The record shown.
    QStringList variaveis {u"sChave"_s, u"rsRegistro"_s, u"bEdicao"_s, u"rsLista"_s, u"rsMax"_s, u"valor"_s};
    // The key in the address is tried before the posted one. After an insert action the record is
    // not read, so bEdicao stays False and the form keeps what the visitor typed, which matters
    // when the insert was turned down.
    s << u"Sub LinkDetail_Show()"_s << u"  Dim "_s + variaveis.join(u", "_s)
      << u"  SetVar \"FormTitle\", %1"_s.arg(vb(html(u"Cadastro de "_s + p.titulo)))
      << u"  sChave = GetParam(\"%1\") & \"\""_s.arg(k) << u"  If sChave = \"\" Then sChave = GetParam(\"Link_%1\") & \"\""_s.arg(k)
      << (p.chaveTexto ? QString() : u"  If Not ChaveInteira(sChave) Then sChave = \"\""_s) << u"  bEdicao = False"_s << u"  If sChave <> \"\" And sAction <> \"insert\" Then"_s
      << u"    AdicionaParametro sChave"_s
      << u"    openrs rsRegistro, %1"_s.arg(vb(u"SELECT * FROM %1 WHERE %2 = ?"_s.arg(t, k)))
      << u"    bEdicao = Not rsRegistro.EOF"_s << u"  End If"_s
      << u"  If sLinkDetailErr = \"\" Then"_s << u"    SetVar \"LinkDetailError\", \"\""_s << u"  Else"_s
      << u"    SetVar \"sLinkDetailErr\", sLinkDetailErr"_s << u"    Parse \"LinkDetailError\", False"_s << u"  End If"_s;
    for (const Campo &c : p.campos) {
        if (!c.editado)
            continue;
        // `valor` feeds the branches below: the stored column for an existing record, else the
        // posted value, which is empty on a first visit.
        s << u"  If bEdicao Then valor = rsRegistro(%1) Else valor = GetParam(%2)"_s.arg(vb(c.campo), vb(c.nome()));
        // Only the stored memo is converted, since a posted one is already text.
        if (c.tipoCampo == u"M"_s)
            s << u"  If bEdicao Then valor = BinaryToString(valor)"_s;
        // The template receives an address instead of the picture itself: showme.asp is asked for
        // it by table, column and key. A new record has no picture to ask for.
        if (c.figura()) {
            s << u"  If bEdicao Then SetVar \"tp_%1\", \"showme.asp?where=\" & ToURL(\"%3=\" & rsRegistro(\"%3\")) & "
                 "\"&tabela=%2&campo=%1\" Else SetVar \"tp_%1\", \"\""_s.arg(c.campo, t, c.chave);
        } else if (c.checkbox) {
            // A stored value is compared with the field's checked value. A posted box is ticked if
            // anything arrived at all, because the control has no value of its own and the browser
            // sends a default.
            s << u"  If (bEdicao And (valor & \"\") = %1) Or (Not bEdicao And (valor & \"\") <> \"\") Then"_s.arg(vb(c.checado))
              << u"    SetVar \"%1_CHECKED\", \"CHECKED\""_s.arg(c.nome()) << u"  Else"_s
              << u"    SetVar \"%1_CHECKED\", \"\""_s.arg(c.nome()) << u"  End If"_s;
        } else if (!c.valorPopup.isEmpty() && (c.tipoCampo == u"C"_s || c.tipoCampo == u"R"_s)) {
            const QString marca = c.tipoCampo == u"C"_s ? u"Selected"_s : u"Checked"_s;
            const QStringList opcoes = c.opcoes();
            // Each choice gets its marker set, if only to nothing. For RJ and SP with the value
            // SP, dbUF1x becomes empty and dbUF2x becomes Selected. Values are compared as text,
            // so the match is exact.
            for (qsizetype n = 0; n < opcoes.size(); ++n)
                s << u"  If (valor & \"\") = %1 Then SetVar \"db%2%3x\", \"%4\" Else SetVar \"db%2%3x\", \"\""_s
                         .arg(vb(opcoes.at(n)), c.campo)
                         .arg(n + 1)
                         .arg(marca);
        } else if (c.listaDaOrigem()) {
            // The block is emptied first because parsing with True adds to what it holds. ORDER BY
            // 2 sorts by the shown column. Both sides of the comparison are made text, so a Null
            // value and a numeric key cause no error.
            const QString bloco = u"LinkDetailLB"_s + c.nome();
            s << u"  SetVar \"%1\", \"\""_s.arg(bloco)
              << u"  openrs rsLista, %1"_s.arg(vb(u"SELECT %1, %2 FROM %3 ORDER BY 2"_s.arg(c.chave, c.listar, c.tabelaOrigem)))
              << u"  Do While Not rsLista.EOF"_s << u"    SetVar \"ID\", ToHTML(rsLista(0))"_s
              << u"    SetVar \"Value\", ToHTML(rsLista(1))"_s
              << u"    If (rsLista(0) & \"\") = (valor & \"\") Then SetVar \"Selected\", \"selected\" Else SetVar \"Selected\", \"\""_s
              << u"    Parse \"%1\", True"_s.arg(bloco) << u"    rsLista.MoveNext"_s << u"  Loop"_s << u"  rsLista.Close"_s;
        } else {
            s << u"  SetVar \"tp_%1\", ToHTML(valor)"_s.arg(c.campo);
        }
    }
    // An existing record shows Update and Delete, which are parsed before the Edit block that
    // contains them. A block set to an empty text disappears from the page, which is how the
    // insert button is hidden here and the edit buttons below.
    s << u"  If bEdicao Then"_s << u"    SetVar \"link_%1\", ToHTML(sChave)"_s.arg(k) << u"    SetVar \"LinkDetailInsert\", \"\""_s
      << u"    Parse \"LinkDetailUpdate\", False"_s << u"    Parse \"LinkDetailDelete\", False"_s
      << u"    Parse \"LinkDetailEdit\", False"_s << u"  Else"_s;
    if (p.chaveTexto) {
        s << u"    SetVar \"link_%1\", \"\""_s.arg(k);
    } else {
        // The next key is proposed as the highest plus one, 42 after 41. MAX over an empty table
        // returns one row with Null, and the proposal stays 1.
        s << u"    openrs rsMax, %1"_s.arg(vb(u"SELECT MAX(%1) FROM %2"_s.arg(k, t))) << u"    valor = 1"_s
          << u"    If Not rsMax.EOF Then If Not IsNull(rsMax(0)) Then valor = rsMax(0) + 1"_s << u"    rsMax.Close"_s
          << u"    SetVar \"link_%1\", valor"_s.arg(k);
    }
    s << u"    SetVar \"LinkDetailEdit\", \"\""_s << u"    Parse \"LinkDetailInsert\", False"_s << u"  End If"_s
      << u"  Parse \"LinkDetailCancel\", False"_s;
    if (p.comFilho) {
        const QList<Campo> filhos = p.editadosDoFilho();
        s << u"  Dim rsFilho1, iFilhos"_s;
        for (const Campo &c : filhos) {
            // Each totalled column has a sum of its own, started at 0 so that a record without
            // detail rows shows 0.
            if (c.totaliza)
                s << u"  Dim xtpd_%1_1 : xtpd_%1_1 = 0"_s.arg(c.campo);
        }
        // The row block is emptied first, so a new record shows no detail rows. iFilhos counts the
        // rows for the averages.
        s << u"  iFilhos = 0"_s << u"  SetVar \"FilhoDListLinks\", \"\""_s << u"  If bEdicao Then"_s
          << u"    AdicionaParametro sChave"_s
          << u"    openrs rsFilho1, %1"_s.arg(vb(u"SELECT * FROM %1 WHERE %2 = ?"_s.arg(p.filho.nome, p.filho.ligacao)))
          << u"    Do While Not rsFilho1.EOF"_s << u"      iFilhos = iFilhos + 1"_s
          << u"      SetVar \"tpf_SEQUENCIA_1\", ToHTML(rsFilho1(\"SEQUENCIA\"))"_s;
        for (const Campo &c : filhos) {
            s << u"      SetVar \"tpf1_%1_1\", ToHTML(rsFilho1(%2))"_s.arg(c.campo, vb(c.campo));
            // IsNumeric is False for Null, which CDbl would reject, so a column without a value
            // adds nothing to the sum.
            if (c.totaliza)
                s << u"      If IsNumeric(rsFilho1(%2)) Then xtpd_%1_1 = xtpd_%1_1 + CDbl(rsFilho1(%2))"_s.arg(c.campo, vb(c.campo));
        }
        s << u"      Parse \"FilhoDListLinks\", True"_s << u"      rsFilho1.MoveNext"_s << u"    Loop"_s
          << u"    rsFilho1.Close"_s << u"  End If"_s;
        for (const Campo &c : filhos) {
            if (!c.totaliza)
                continue;
            // The average divides by the number of rows shown: 10, 20 and 30 give 60 / 3 = 20. The
            // test avoids a division by zero when there are none.
            if (c.media)
                s << u"  If iFilhos > 0 Then xtpd_%1_1 = xtpd_%1_1 / iFilhos"_s.arg(c.campo);
            s << u"  SetVar \"ttpd_%1_1\", xtpd_%1_1"_s.arg(c.campo);
        }
        // The move buttons exist in the template only together with the detail, so their blocks
        // are parsed under the same condition.
        for (int n = 1; n <= 4; ++n)
            s << u"  Parse \"LinkDetailMov%1\", False"_s.arg(n);
    }
    // The form block is parsed last, once the values and the inner blocks it contains are set.
    s << u"  Parse \"FormLinkDetail\", False"_s << u"  Parse \"FormLinkDetailFooter\", False"_s << u"End Sub"_s << u"%>"_s;
    return s;
}

QString figuraSemChave(const QString &campo)
{
    return u"O Campo Chave esta em Branco. Para a Exibição imagem\rNormalmente este campo deve ser prenchido com a "
           "chave\rprimaria da tabela. Campo="_s + campo;
}

QString listaIncompleta(const QString &propriedade, const QString &titulo)
{
    return u"Impossivel Compilar pagina\rPropriedade \"%1\" esta vazia\rno Registro %2"_s.arg(propriedade, titulo);
}

} // namespace

QString semChavePrimaria()
{
    return u"Favor informar o Campo que corresponde a chave primaria"_s;
}

// Works in the order read, check, build, save. Problems in the design end the run with a message
// before the pair is saved. The dataset dados.Campos is left narrowed to the master table's
// fields.
void HTMLAntiga(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const QVariant pagina = dados.Paginas.fieldByName(u"INDICE"_s).value();
    const QList<Tabela> tabelas = tabelasDaPagina(dados, pagina);
    if (tabelas.isEmpty())
        return;
    const Tabela &mestre = tabelas.first();
    // The fields have to be narrowed to the master before camposAntigos and keyFields read them
    // below.
    filters::refilter(dados.Campos, 1, filters::fieldRows(pagina, mestre.indice, filters::FieldSelection::All));

    Pagina p;
    p.nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    p.titulo = texto(dados.Paginas, u"TITULO"_s);
    p.tabela = mestre.nome;
    p.tipo = texto(dados.Paginas, u"TIPO"_s);
    p.campos = camposAntigos(dados.Campos);
    const auto chave = std::find_if(p.campos.cbegin(), p.campos.cend(), [](const Campo &c) { return c.chavePrimaria; });
    const bool login = p.tipo == voc::TipoPaginaLogin;
    // Only a login page may do without a primary key, as the statements of other pages would have
    // no column to find the record by.
    if (chave == p.campos.cend() && !login) {
        context.mensagem(semChavePrimaria());
        return;
    }
    if (chave != p.campos.cend())
        p.chave = *chave;
    else
        p.chave = p.campos.isEmpty() ? Campo() : p.campos.first();
    p.fonte = SourceTable::read(dados, p.tabela);
    // The script passes a single key value in its address, hidden field and WHERE clause, so a key
    // of several columns is turned down here.
    if (compositeKey(keyFields(dados.Campos), p.fonte)) {
        context.mensagem(recusaChaveComposta(p.nomeArquivo + u".asp"_s, p.tabela));
        return;
    }
    // On a login page the key counts as text whatever its column type, so its value is not tested
    // for digits.
    p.chaveTexto = login || p.fonte.keyKind(p.chave.campo, p.chave.tipo) == SourceTable::KeyKind::Text;
    for (const Campo &c : p.campos) {
        if (c.listado && c.figura() && c.chave.isEmpty()) {
            context.mensagem(figuraSemChave(c.campo));
            shell::silentStop();
        }
        // A source list matters only on an edited field. It needs both columns, and the message
        // names "Listar Campo" first when both are empty.
        if (!c.editado || !c.listaDaOrigem())
            continue;
        if (c.listar.isEmpty() || c.chave.isEmpty()) {
            context.mensagem(listaIncompleta(c.listar.isEmpty() ? u"Listar Campo"_s : u"Campo Chave"_s, c.titulo));
            shell::silentStop();
        }
    }
    const bool ficha = p.tipo == voc::TipoPaginaFichaBancoDeDado;
    // "N" on the master removes both button rows. A page of the ficha type also needs
    // LINHASUPERIOR at "S", while other types do not look at it.
    p.botoes = mestre.botaoEdicao != u"N"_s && (!ficha || texto(dados.Paginas, u"LINHASUPERIOR"_s) == Sim);
    // The detail is taken only if the page is a ficha, the master asks for it and the second table
    // in order is of type D. A detail further down the list is not considered.
    if (ficha && mestre.mdti == Sim && tabelas.size() > 1 && tabelas.at(1).tipo == u"D"_s) {
        p.comFilho = true;
        p.filho = tabelas.at(1);
        p.camposDoFilho = camposDaTabela(dados, pagina, p.filho.indice);
        p.fonteDoFilho = SourceTable::read(dados, p.filho.nome);
    }

    // These names are put into statements and script code as they stand, so they are checked
    // before a text is built. The whole list is gathered first, so one message can cover all of
    // them.
    QStringList recusados;
    for (const QString &nome : {p.tabela, p.chave.campo})
        anotaSeRecusado(recusados, nome);
    for (const Campo &c : p.campos) {
        if (!c.editado)
            continue;
        anotaSeRecusado(recusados, c.campo);
        // A picture's key column is part of the address built for showme.asp, so it is checked as
        // well.
        if (c.figura())
            anotaSeRecusado(recusados, c.chave);
        if (c.listaDaOrigem()) {
            for (const QString &nome : {c.tabelaOrigem, c.chave, c.listar})
                anotaSeRecusado(recusados, nome);
        }
    }
    if (p.comFilho) {
        for (const QString &nome : {p.filho.nome, p.filho.ligacao})
            anotaSeRecusado(recusados, nome);
        for (const Campo &c : p.editadosDoFilho())
            anotaSeRecusado(recusados, c.campo);
    }
    if (recusa(context, p.nomeArquivo + u".asp"_s, recusados))
        return;

    // The list is tested a second time because modelo passes it to the page header. The refusal is
    // then reported under the template's name, still before either text of the pair is saved.
    const LineBuffer textoDoModelo = modelo(context, p, recusados);
    if (recusa(context, p.nomeArquivo + u".html"_s, recusados))
        return;
    const LineBuffer textoDoScript = script(context, p);
    for (const QString &figura : {u"cancelarfiltro.jpg"_s, u"copiarde.gif"_s, u"incluir.gif"_s, u"editar.gif"_s,
                                  u"editar2.gif"_s, u"excluir.gif"_s, u"voltar.gif"_s, u"mov1.gif"_s, u"mov2.gif"_s,
                                  u"mov3.gif"_s, u"mov4.gif"_s})
        CopiaFigura(context, figura, QString(), u"figuras"_s);
    // The picture script is written whether or not this page has a picture field.
    gravaNoProjeto(context, u"showme.asp"_s, paginaShowme(context));
    // Both texts go through the window's memos, which are emptied first. The script is saved
    // before the template.
    context.Memoasp.clear();
    gravaPeloMemo(context, context.Memoasp, p.nomeArquivo + u".asp"_s, textoDoScript);
    shell::Memo &memoHtml = membro<shell::Memo>(context, u"MemoHtml"_s);
    memoHtml.clear();
    gravaPeloMemo(context, memoHtml, p.nomeArquivo + u".html"_s, textoDoModelo);
}

} // namespace pelmora::generation::asp
