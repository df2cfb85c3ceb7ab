/*
 * Writes a printable report page and its style sheet rel.css. GeraArquivoReport copies the marked
 * field rows into a list, completes the table's statement with a company condition where the table
 * is tied to one, and emits a script part that opens the company record and the data, followed by
 * the HTML that prints them. TemSenha decides whether the page starts with a session check. The
 * parameters in the generated script are queued just before the statement that uses them, so those
 * lines must keep their order.
 */
#include "generation/asp/RelatorioClassico.h"

#include "db/Dataset.h"
#include "generation/asp/AspText.h"
#include "generation/asp/CondicaoSql.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;

// Tells whether the project has a page of the login type. Only the existence of a row counts; its
// contents are not read.
bool TemSenha(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    // A dataset of its own, so the Paginas row being generated stays current.
    db::Dataset consulta(dados.BancoProjeto, &dados.TransBancoProjeto);
    consulta.selectSql().setLines({u"SELECT TIPO FROM PAGINAS"_s, u"WHERE PROJETO = :PROJETO AND TIPO = :TIPO"_s});
    consulta.param(u"PROJETO"_s).setValue(dados.Projeto.fieldByName(u"PROJETO"_s).value());
    consulta.param(u"TIPO"_s).setValue(vocabulario::TipoPaginaLogin);
    consulta.open();
    return !consulta.isEmpty();
}

namespace {

// A copy of one marked field row. The page needs the columns in three separate loops, and the
// copies spare it from walking the dataset each time.
struct Coluna
{
    QString campo, titulo, comprimento;
};

// Shared by both company queries. DaEmpresa fetches columns by name in the generated page, so a
// column printed in the heading has to be in this list.
const QString CamposDaEmpresa = u"RAZAOSOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CNPJ, TELEFONE, EMAIL"_s;

// Builds the sheet from a table of selectors and declarations. The header and footer groups given
// to thead and tfoot let a browser repeat them on each printed page.
LineBuffer folhaDeImpressao()
{
    const struct
    {
        QString seletor;
        QStringList declaracoes;
    } regras[] = {
        {u"@page"_s, {u"margin: 2cm"_s, u"padding: 0;"_s}},
        {u"body"_s, {u"font-family: Arial;"_s, u"font-size:10pt;"_s, u"padding: 3px;"_s, u"margin:0px;"_s}},
        {u"thead"_s, {u"display: table-header-group;"_s, u"background-color: #e5e5e5;"_s}},
        {u"tfoot"_s, {u"display: table-footer-group;"_s, u"overflow:visible;"_s, u"background-color: #e5e5e5;"_s}},
        {u"table#tabrelatorio"_s, {u"border: 0;"_s, u"border-spacing : 0;"_s}},
        {u"table#tabrelatorio th"_s, {u"background-color:transparent;"_s, u"padding: 1cm;"_s, u"white-space: nowrap;"_s}},
        {u"table#tabrelatorio td"_s, {u"background-color: transparent;"_s}},
        {u"table#tabrelatorio tfoot tr th"_s,
         {u"font-weight: normal;"_s, u"text-align: left;"_s, u"white-space: normal;"_s}},
        {u"table#tabrelatorio table.tabdados"_s,
         {u"border-collapse: collapse;"_s, u"border: solid 3px gray;"_s, u"border-spacing:0;"_s}},
        {u"table#tabrelatorio table.tabdados th"_s,
         {u"border-color: gray;"_s, u"background-color: #99ffff;"_s, u"padding: 3px;"_s}},
        {u"table#tabrelatorio table.tabdados td"_s, {u"border-color: gray;"_s, u"padding: 3px;"_s}},
        {u"table#tabrelatorio table.tabdados tfoot tr td"_s,
         {u"font-weight: normal;"_s, u"text-align: left;"_s, u"color: gray;"_s}},
    };
    LineBuffer folha;
    folha << u"/* CONFIGURAÇÃO DA PÁGINA */"_s;
    for (const auto &regra : regras) {
        // The section comment is set before the first rule of the outer table; the match is exact,
        // so the longer selectors that begin the same way do not repeat it.
        if (regra.seletor == u"table#tabrelatorio"_s)
            folha << u"/* TABELA EXTERNA DO RELATÓRIO */"_s;
        folha << regra.seletor << u"{"_s;
        for (const QString &declaracao : regra.declaracoes)
            folha << u'\t' + declaracao;
        folha << u"}"_s << QString();
    }
    return folha;
}

} // namespace

void GeraArquivoReport(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const QString nomeArquivo = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString tabela = texto(dados.Tabelas, u"NOME"_s);
    // Anything but the vocabulary's no ties the report to the company, an empty field included.
    const bool porEmpresa = texto(dados.Tabelas, u"VINCULOEMPRESA"_s) != vocabulario::Nao;
    const QString arquivo = nomeArquivo + u".asp"_s;
    QList<Coluna> colunas;
    db::Dataset &campos = dados.Campos;
    // Fields are kept in row order, which becomes the column order of the report. With closed
    // field rows the list stays empty.
    if (campos.isActive())
        for (campos.first(); !campos.eof(); campos.next())
            if (texto(campos, u"MARCADO"_s) != vocabulario::Nao)
                colunas += {texto(campos, u"CAMPO"_s), texto(campos, u"TITULO"_s), texto(campos, u"COMPRIMENTO"_s)};
    QStringList recusados;
    // The table's name is checked only when it is about to be put into the condition below;
    // otherwise it does not enter the page.
    if (porEmpresa)
        anotaSeRecusado(recusados, tabela);
    if (recusa(context, arquivo, recusados))
        return;

    QString consulta = texto(dados.Tabelas, u"STRINGSQL"_s).trimmed();
    // The condition adds a question mark to the statement, which the second AdicionaParametro in
    // the script fills. For table VENDAS it reads VENDAS.EMPRESA=?.
    if (porEmpresa)
        consulta = colocaCondicao(consulta, tabela + u".EMPRESA=?"_s).texto();
    LineBuffer s;
    s << u"<%"_s << u"'=================================================="_s << u"' %1"_s.arg(arquivo)
      << u"' Relatório para impressão"_s << u"'=================================================="_s << u"%>"_s
      << QString() << u"<!-- #INCLUDE FILE=\"Common.asp\" -->"_s << QString() << u"<%"_s;
    // Only a project with a login page has a session to test. Without EMPRESAID the visitor is
    // redirected before any query is opened.
    if (TemSenha(context))
        s << u"If (Session(\"EMPRESAID\") & \"\") = \"\" Then"_s << u"  Response.Redirect \"acessonegado.asp\""_s
          << u"Else"_s << u"  versaoCNPJ = Session(\"EMPRESAID\")"_s << u"End If"_s;
    s << u"Dim Empresa, rs"_s;
    // The company number is added twice, once for the company query and again after it has opened,
    // for the data query that follows. Without the tie neither statement gets a parameter, and the
    // heading uses the first row of EMPRESAS.
    if (porEmpresa)
        s << u"AdicionaParametro Session(\"EMPRESAID\")"_s
          << u"openrs Empresa, %1"_s.arg(vb(u"SELECT "_s + CamposDaEmpresa + u" FROM EMPRESAS WHERE CODIGO = ?"_s))
          << u"AdicionaParametro Session(\"EMPRESAID\")"_s;
    else
        s << u"openrs Empresa, %1"_s.arg(vb(u"SELECT "_s + CamposDaEmpresa + u" FROM EMPRESAS"_s));
    s << u"openrs rs, %1"_s.arg(vb(consulta)) << QString()
      << u"' A column of the company record, empty when there is none."_s << u"Function DaEmpresa(coluna)"_s
      << u"  DaEmpresa = \"\""_s << u"  If Not Empresa.EOF Then DaEmpresa = ToHTML(Empresa(coluna))"_s
      << u"End Function"_s << u"%>"_s;

    // The footer's name can be set in the configuration; when the key is absent, context.autor is
    // printed. The web address falls back to an empty text.
    const QString empresaDoRelatorio =
        dados.Configx.readString(u"main"_s, u"empresarelatorio"_s, context.autor);
    const QString enderecoWeb = dados.Configx.readString(u"main"_s, u"enderecoweb"_s, QString());
    s << u"<html>"_s << u"<head>"_s << u"<title>Sistema de Relatórios</title>"_s
      << u"<meta http-equiv=\"pragma\" content=\"no-cache\">"_s << u"<meta http-equiv=\"expires\" content=\"0\">"_s
      << u"<meta http-equiv=\"cache-control\" content=\"no-cache\">"_s
      << u"<meta http-equiv=\"Content-Type\" content=\"text/html\">"_s
      << u"<link rel=\"stylesheet\" type=\"text/css\" href=\"rel.css\">"_s << u"</head>"_s << u"<body>"_s
      << u"<table id=\"tabrelatorio\">"_s
      << u"<caption>Relatórios - %1</caption>"_s.arg(html(texto(dados.Projeto, u"NOME"_s)))
      << u"<colgroup><col width=\"20%\"><col width=\"50%\"><col width=\"30%\"></colgroup>"_s << u"<thead>"_s
      << u"<tr>"_s << u"<th>*** Logo ***</th>"_s << u"<th>"_s << u"<table>"_s
      << u"<tr><td><%= DaEmpresa(\"RAZAOSOCIAL\") %></td></tr>"_s
      << u"<tr><td><%= DaEmpresa(\"ENDERECO\") %> <%= DaEmpresa(\"NUMERO\") %> <%= DaEmpresa(\"BAIRRO\") %></td></tr>"_s
      << u"<tr><td><%= DaEmpresa(\"CIDADE\") %> - <%= DaEmpresa(\"UF\") %></td></tr>"_s
      << u"<tr><td>email: <%= DaEmpresa(\"EMAIL\") %></td></tr>"_s << u"</table>"_s << u"</th>"_s << u"<th>"_s
      << u"<table>"_s << u"<tr><td>C.N.P.J :</td><td><%= DaEmpresa(\"CNPJ\") %></td></tr>"_s
      << u"<tr><td>Telefone:</td><td><%= DaEmpresa(\"TELEFONE\") %></td></tr>"_s << u"</table>"_s << u"</th>"_s
      << u"</tr>"_s << u"</thead>"_s << u"<tbody>"_s << u"<tr>"_s << u"<td colspan=\"3\">"_s
      << u"<table class=\"tabdados\">"_s << u"<caption>%1</caption>"_s.arg(html(texto(dados.Paginas, u"TITULO"_s)))
      << u"<colgroup>"_s;
    // Widths, titles and cells are written by three loops over the same list, so they line up
    // column by column.
    for (const Coluna &coluna : colunas)
        s << u"<col width=\"%1\">"_s.arg(html(coluna.comprimento));
    s << u"</colgroup>"_s << u"<thead>"_s << u"<tr>"_s;
    for (const Coluna &coluna : colunas)
        s << u"<th>%1</th>"_s.arg(html(coluna.titulo));
    s << u"</tr>"_s << u"</thead>"_s << u"<tbody>"_s << u"<% Do While Not rs.EOF %>"_s << u"<tr>"_s;
    // The column name is quoted here as a VBScript string; the value is read and escaped when the
    // page runs, once for each record.
    for (const Coluna &coluna : colunas)
        s << u"<td><%= ToHTML(rs(%1)) %></td>"_s.arg(vb(coluna.campo));
    // The remark row spans as many columns as were listed, so it follows the field selection
    // without further change.
    s << u"</tr>"_s << u"<%"_s << u"  rs.MoveNext"_s << u"Loop"_s << u"%>"_s << u"</tbody>"_s << u"<tfoot>"_s
      << u"<tr><td colspan=\"%1\">Informações Adicionais, Comentários, Referências</td></tr>"_s.arg(colunas.size())
      << u"</tfoot>"_s << u"</table>"_s << u"</td>"_s << u"</tr>"_s << u"</tbody>"_s << u"<tfoot>"_s << u"<tr>"_s
      << u"<th>%1</th>"_s.arg(html(empresaDoRelatorio)) << u"<th><%= Now() %></th>"_s
      << u"<th>%1</th>"_s.arg(html(arquivo)) << u"</tr>"_s
      << u"<tr><th colspan=\"3\">%1</th></tr>"_s.arg(html(enderecoWeb)) << u"</tfoot>"_s << u"</table>"_s
      << u"</body>"_s << u"</html>"_s;
    gravaPeloMemo(context, context.Memoasp, arquivo, s);
    // The page links to rel.css by its bare name, so the sheet is saved with the project's output.
    // Its text does not depend on the report, and one file serves them all.
    gravaNoProjeto(context, u"rel.css"_s, folhaDeImpressao());
}

} // namespace pelmora::generation::asp
