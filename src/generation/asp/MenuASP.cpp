/*
 * Writes the menu files of a generated classic ASP site. GeraMenuASP builds the drop-down header
 * and the home page's template and script in memory, copies the resources they name and then saves
 * the three texts. GeraTelaMenuVertical builds the template and script of a menu page whose links
 * are numbered the same way in both. The generated scripts share one driver, conduzModelo, which
 * relies on the file names nomesDoScript sets before it. Both entry points move the cursors of
 * datasets held in the context, so a caller must not count on its current row afterwards.
 */
#include "generation/asp/MenuASP.h"

#include "db/Dataset.h"
#include "generation/asp/AspText.h"
#include "generation/asp/Fragmentos.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "shell/Controls.h"

#include <QDate>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

const QString MarcaDeTexto = u"+"_s;

// The bar's entries: each row with VERTICAL 0 opens one, the rows of its HORIZONTAL after it are its
// items. An item whose DESCRICAO begins with "+" is text without a link.
void entradasDoMenu(db::Dataset &menu, LineBuffer &saida)
{
    // While an entry is open its list and its outer item are still unclosed in the output, and
    // horizontal holds the HORIZONTAL value its items must share.
    bool aberta = false;
    int horizontal = 0;
    // Closes the list before the entry that contains it. It does nothing when no entry is open, so
    // it can be called before the first entry and after an empty menu.
    const auto fecha = [&] {
        if (aberta)
            saida << u"</ul>"_s << u"</li>"_s;
        aberta = false;
    };
    for (menu.first(); !menu.eof(); menu.next()) {
        const QString descricao = texto(menu, u"DESCRICAO"_s);
        // With an entry of HORIZONTAL 2 open, a row with VERTICAL 1 and HORIZONTAL 2 becomes its
        // item, while one with HORIZONTAL 3 is dropped. The result therefore depends on the order
        // in which the rows arrive.
        if (inteiro(menu, u"VERTICAL"_s) == 0) {
            fecha();
            aberta = true;
            horizontal = inteiro(menu, u"HORIZONTAL"_s);
            // The entry itself only opens its list: its link is "#", and its HTTP value is not
            // read.
            saida << u"<li class=\"submenu\"><a href=\"#\">%1</a>"_s.arg(html(descricao)) << u"<ul class=\"menu\">"_s;
        } else if (aberta && inteiro(menu, u"HORIZONTAL"_s) == horizontal) {
            // The mark is cut off before the text is written, so "+Vendas" shows as "Vendas". Such
            // an item's HTTP value is ignored.
            if (descricao.startsWith(MarcaDeTexto))
                saida << u"<li class=\"item\">%1</li>"_s.arg(html(descricao.mid(MarcaDeTexto.size())));
            else
                saida << u"<li class=\"item\"><a href=\"%1\">%2</a></li>"_s.arg(html(texto(menu, u"HTTP"_s)),
                                                                              html(descricao));
        }
    }
    // No later row closes the last entry, so it is closed here.
    fecha();
}

// The markup is written in three stretches: the opening tags down to the menu's list, the entries,
// and the closing tags. An element opened in the first stretch is closed in the last, so a change
// to one needs its counterpart in the other. The second style sheet is named after TIPOMENU, 2
// giving css/pagina2.css, and copiaRecursos must build the same name.
LineBuffer cabecalhoDoMenu(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    LineBuffer saida;
    saida << u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
             "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"_s
          << u"<html xmlns=\"http://www.w3.org/1999/xhtml\">"_s << u"<head>"_s
          << u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"_s
          << u"<link href=\"css/menu.css\" rel=\"stylesheet\" type=\"text/css\" />"_s
          << u"<link href=\"css/pagina%1.css\" rel=\"stylesheet\" type=\"text/css\" />"_s.arg(
                 html(texto(dados.Projeto, u"TIPOMENU"_s)))
          << u"<script type=\"text/javascript\" src=\"js/menu.js\"></script>"_s << u"<title>Menu do Sistema</title>"_s
          << u"</head>"_s << u"<body onload=\"menuDropDown(4);\">"_s << u"<div align=\"center\">"_s
          << u"<table width=\"%1\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\">"_s.arg(
                 html(texto(dados.Paginas, u"LARGURATAB"_s)))
          << u"<tr>"_s << u"<td>"_s << u"<div id=\"conteudo\">"_s << u"<div id=\"topo\"></div>"_s
          << u"<div id=\"menu\">"_s << u"<!--"_s
          << u"Na classe submenu deverão ser informadas as opções do menu horizontal (barra de menu)."_s
          << u"Na classe menu deverão ser informadas as opções do menu vertical."_s
          << u"Para acrescentar um nível, inclua no item uma nova lista de classe menu."_s << u"-->"_s
          << u"<ul id=\"menu_dropdown\" class=\"menubar\">"_s;
    entradasDoMenu(dados.Menu, saida);
    saida << u"</ul>"_s << u"</div>"_s << u"</div>"_s << u"</td>"_s << u"</tr>"_s << u"<tr>"_s << u"<td>"_s
          << u"<table bgcolor=\"#CACACA\" width=\"100%\">"_s << u"<tr>"_s
          << u"<td width=\"40\"><a href=\"inicio.asp\"><img src=\"img/casa.jpg\" alt=\"Tela Inicial\" border=\"0\" /></a></td>"_s;
    // The project's menu code is markup of the designer's own, written as it stands.
    const QString codigo = texto(dados.Projeto, u"CODIGOMENU"_s).trimmed();
    // Code made of blanks alone is trimmed to nothing and adds no cell to the row.
    if (!codigo.isEmpty())
        saida << u"<td>"_s + codigo + u"</td>"_s;
    saida << u"</tr>"_s << u"</table>"_s << u"</td>"_s << u"</tr>"_s << u"</table>"_s << u"</div>"_s << u"</body>"_s
          << u"</html>"_s;
    return saida;
}

// The background of the page's body: the page's own, else the project's, else fundo1.gif, which
// keeps the fixed background the pages have always given it.
QString fundoDaPagina(GenerationContext &context, const QString &fixo)
{
    // `fixo` is extra attribute text for a background the design chose. It must begin with its own
    // space, because it is placed straight after the closing quote. The default background ignores
    // it.
    QString fundo = texto(context.dados.Paginas, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        fundo = texto(context.dados.Projeto, u"PANODEFUNDO"_s);
    if (fundo.isEmpty())
        return u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" topmargin=\"0\">"_s;
    return u"<body class=\"PageBODY\" background=\"figuras/%1\"%2 topmargin=\"0\">"_s.arg(htmlDeModelo(fundo), fixo);
}

LineBuffer paginaInicial(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    QStringList recusados;
    const QString imagem = texto(dados.Projeto, u"IMAGEM"_s);
    // The picture is copied to the figuras folder because the template refers to it there. Without
    // a picture there is nothing to copy.
    if (!imagem.isEmpty())
        CopiaFigura(context, imagem, context.executableDir + u"/figuras/usuarios"_s, u"figuras"_s);
    LineBuffer saida;
    saida << MontaCabecalhoHTML(context, u"N"_s, recusados) << fundoDaPagina(context, QString())
          << u"<table width=\"%1\" align=\"center\">"_s.arg(html(texto(dados.Paginas, u"LARGURATAB"_s))) << u"<tr>"_s
          << u"<td>"_s
          << u"<p align=\"center\"><font size=\"6\">%1</font></p>"_s.arg(htmlDeModelo(texto(dados.Projeto, u"TITULO"_s)))
          << u"<p align=\"center\"><img src=\"figuras/%1\" border=\"0\"></p>"_s.arg(htmlDeModelo(imagem))
          << u"<p align=\"center\">Copyright: %1 %2</p>"_s.arg(QString::number(QDate::currentDate().year()),
                                                               htmlDeModelo(context.autor))
          << u"</td>"_s << u"</tr>"_s << u"</table>"_s << u"   {Footer}"_s << u"</body>"_s << u"</html>"_s;
    return saida;
}

// The assignments must stand before the text of conduzModelo, which loads sTemplateFileName and
// passes sFileName to the template. For "inicio" they name inicio.asp and inicio.html.
QString nomesDoScript(const QString &nome)
{
    return u"Dim sFileName, sTemplateFileName, sAction, sForm\r\nsFileName = %1\r\nsTemplateFileName = %2"_s.arg(
        vb(nome + u".asp"_s), vb(nome + u".html"_s));
}

// The home page has no routine or action of its own, so the driver only joins the template with
// the footer and header.
LineBuffer scriptInicial()
{
    LineBuffer script;
    script << MontaIncludes() << u"<%"_s << nomesDoScript(u"inicio"_s);
    conduzModelo(script, {});
    script << u"%>"_s;
    return script;
}

// The target folders are the ones the tags of header.html point to: img, js and css. A picture or
// style sheet added to that markup has to be added here too.
void copiaRecursos(GenerationContext &context)
{
    for (const QString &figura : {u"bg_06.gif"_s, u"bg_20.gif"_s, u"fundo_01.jpg"_s, u"round10.gif"_s,
                                  u"round10a.gif"_s, u"seta_dir.gif"_s, u"topo_100.jpg"_s, u"casa.jpg"_s})
        CopiaFigura(context, figura, QString(), u"img"_s);
    CopiaFigura(context, u"menu.js"_s, QString(), u"js"_s);
    CopiaFigura(context, u"menu.css"_s, QString(), u"css"_s);
    CopiaFigura(context, u"pagina"_s + texto(context.dados.Projeto, u"TIPOMENU"_s) + u".css"_s, QString(), u"css"_s);
}

} // namespace

void GeraMenuASP(GenerationContext &context)
{
    // The filter has to be set before cabecalhoDoMenu walks the rows, since that walk takes
    // whatever the dataset holds.
    filters::refilter(context.dados.Menu, 2, filters::activeMenuForAsp());
    // The three texts are complete before the first is saved, so a failure while building one
    // leaves none of them written.
    const LineBuffer cabecalho = cabecalhoDoMenu(context);
    const LineBuffer inicioHtml = paginaInicial(context);
    const LineBuffer inicioAsp = scriptInicial();
    copiaRecursos(context);
    gravaNoProjeto(context, u"header.html"_s, cabecalho);
    gravaNoProjeto(context, u"inicio.html"_s, inicioHtml);
    gravaNoProjeto(context, u"inicio.asp"_s, inicioAsp);
}

// The order is binding. Actions follow the reading of sAction and sForm, which they test, and
// precede the templates, so an action can redirect before a page is made. Routines run after the
// templates are loaded and before "main" is parsed, because they fill its variables. "Header" and
// "Footer" are parsed before "main" for the same reason, and the templates are unloaded only after
// the result is written.
void conduzModelo(LineBuffer &script, const QStringList &rotinas, const QStringList &acoes)
{
    script << u"sAction = GetParam(\"FormAction\")"_s << u"sForm = GetParam(\"FormName\")"_s;
    for (const QString &acao : acoes)
        script << acao;
    script << u"LoadTemplate sAppPath & sTemplateFileName, \"main\""_s << u"LoadTemplate sHeaderFileName, \"Header\""_s
           << u"LoadTemplate sFooterFileName, \"Footer\""_s << u"SetVar \"FileName\", sFileName"_s << u"Footer_Show"_s;
    for (const QString &rotina : rotinas)
        script << rotina;
    script << u"Parse \"Header\", False"_s << u"Parse \"Footer\", False"_s << u"Parse \"main\", False"_s
           << u"Response.Write PrintVar(\"main\")"_s << u"UnloadTemplate"_s;
}

// Text that is not a number counts as 0. The 'g' format drops trailing zeros, so a whole half has
// no decimal point.
QString metadeDaLargura(const QString &largura)
{
    return QString::number(largura.trimmed().toDouble() / 2, 'g', 15);
}

// The descriptions go into the template and the addresses into the script, joined only by their
// position: the third row has n = 2 and uses {Field3} in one and fldField3 in the other. Both
// loops must therefore run over lists read in the same pass.
void GeraTelaMenuVertical(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    db::Dataset &itens = dados.MenuVert;
    const QString nome = texto(dados.Paginas, u"NOMEARQUIVO"_s);
    const QString largura = texto(dados.Paginas, u"LARGURATAB"_s);
    const QString metade = html(metadeDaLargura(largura));

    QStringList descricoes;
    QStringList enderecos;
    // A dataset that is not open counts as a menu without rows, and the page then shows just its
    // title.
    if (itens.isActive()) {
        for (itens.first(); !itens.eof(); itens.next()) {
            descricoes << texto(itens, u"DESCRICAO"_s);
            enderecos << texto(itens, u"HTTP"_s);
        }
    }

    QStringList recusados;
    LineBuffer modelo;
    modelo << MontaCabecalhoHTML(context, u"N"_s, recusados) << fundoDaPagina(context, u" bgproperties=\"fixed\""_s)
           << u"<!--BeginFormAdminMenu-->"_s
           << u"<table width=\"%1\" align=\"center\"><tr><td bgcolor=\"#6CA0F7\" align=\"left\"><font face=\"Verdana\" "
              "size=\"2\"><b>{FormTitle}</b></font></td></tr></table>"_s.arg(html(largura))
           << u"<table align=\"center\">"_s << u"<tr>"_s << u"<td>"_s
           << u"<table width=\"%1\" bordercolor=\"#111111\" align=\"left\">"_s.arg(metade);
    // The number is filled in before the description, so a percent sign in the description is
    // never taken for a place marker.
    for (qsizetype n = 0; n < descricoes.size(); ++n)
        modelo << u"<tr><td><a href=\"{Field%1}\"><font face=\"Tahoma\" size=\"2\" color=\"#395A6A\">%2</font></a></td></tr>"_s
                      .arg(n + 1)
                      .arg(htmlDeModelo(descricoes.at(n)));
    modelo << u"</table>"_s << u"</td>"_s << u"<td>"_s
           << u"<table width=\"%1\" bordercolor=\"#111111\" align=\"left\"><tr><td></td></tr></table>"_s.arg(metade)
           << u"</td>"_s << u"</tr>"_s << u"</table>"_s << u"<!--EndFormAdminMenu-->"_s
           << u"<!--BeginFormAdminMenuFooter-->"_s << u"<!--EndFormAdminMenuFooter-->"_s << u"{Footer}"_s
           << u"</body>"_s << u"</html>"_s;

    LineBuffer script;
    // The security text comes before the driver, so its check runs before a template is loaded.
    script << u"<%"_s << u"' Nome do Arquivo: %1.asp"_s.arg(nome) << u"%>"_s
           << u"<!-- #INCLUDE FILE=\"Common.asp\" -->"_s << u"<!-- #INCLUDE FILE=\"Header1.asp\" -->"_s
           << u"<!-- #INCLUDE FILE=\"Footer.asp\" -->"_s << u"<%"_s << nomesDoScript(nome) << MontaSeguranca(context);
    conduzModelo(script, {u"AdminMenu_Show"_s});
    // The title's variable is always in the list, so the Dim statement is valid even for a menu
    // without rows.
    QStringList campos {u"sFormTitle"_s};
    for (qsizetype n = 0; n < enderecos.size(); ++n)
        campos << u"fldField%1"_s.arg(n + 1);
    script << QString() << u"Sub AdminMenu_Show()"_s << u"  Dim "_s + campos.join(u", "_s)
           << u"  sFormTitle = \"Menu do Administrador\""_s;
    // The address is escaped for the href first and then turned into a script literal. The other
    // way round, the literal's own quotes would be escaped.
    for (qsizetype n = 0; n < enderecos.size(); ++n)
        script << u"  fldField%1 = %2"_s.arg(n + 1).arg(vb(html(enderecos.at(n))));
    script << u"  SetVar \"FormTitle\", sFormTitle"_s;
    for (qsizetype n = 0; n < enderecos.size(); ++n)
        script << u"  SetVar \"Field%1\", fldField%1"_s.arg(n + 1);
    script << u"  Parse \"FormAdminMenu\", False"_s << u"End Sub"_s << u"%>"_s;

    shell::Memo &memo = membro<shell::Memo>(context, u"MemoMenuVertical"_s);
    gravaPeloMemo(context, memo, nome + u".asp"_s, script);
    gravaPeloMemo(context, memo, nome + u".html"_s, modelo);
}

} // namespace pelmora::generation::asp
