/*
 * Builds a classic ASP list page for the current Paginas row as three texts: an HTML template, a
 * style sheet and a VBScript page. leTabelas first copies the table and field rows into plain
 * structures, GeraArquivosRelatorio checks them, and one ListaClassica then makes all three texts
 * before any of them is saved. Template and script meet only through names: a placeholder such as
 * {tp_NOME_1} or a block such as DListLinks written by one must be set or parsed under the same
 * name by the other. A change to a suffix, a prefix or a condition on one side therefore needs the
 * same change on its counterpart.
 */
#include "generation/asp/ListaClassica.h"

#include "db/Dataset.h"
#include "db/FieldType.h"
#include "generation/asp/AspText.h"
#include "generation/asp/CondicaoSql.h"
#include "generation/asp/Fragmentos.h"
#include "generation/asp/RelatorioClassico.h"
#include "generation/model/PageModel.h"
#include "generation/support/Figuras.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/Refusals.h"
#include "generation/support/TextRoutines.h"
#include "repository/Dados.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "shell/SilentStop.h"

#include <cmath>

namespace pelmora::generation::asp {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

namespace {

// A field row as the list uses it, with the search inputs and script lines of a search field.
struct Campo : model::Field
{
    // Filled only for the search fields of the first table. An empty text means that the field
    // adds nothing to the search form or to CondicoesDaPesquisa.
    QString pesquisaHtml, pesquisaAsp;

    // Every row flagged MARCADO, audit columns too.
    bool naLista() const { return marcado; }
    bool imagem() const { return tipoCampo == u"I"_s; }
    QString alinhado() const { return ObtemAlinhamento(alinhamento); }
    QString funcaoAparada() const { return funcao.trimmed(); }
};

// One Tabelas row with its fields, copied out so that the later steps need not move the datasets
// again.
struct Tabela
{
    QString nome, tipo, editavel, botaoEdicao, botaoInsert, mdti, menuAcesso, vinculoEmpresa;
    QList<Campo> campos;

    // Counts a totalled field even when it is not listed, whereas m_totalizados asks for both.
    bool algumTotal() const
    {
        for (const Campo &campo : campos)
            if (campo.totaliza)
                return true;
        return false;
    }
};

// The page's tables from the first row of Tabelas, each with the field rows the table-change
// handler loads; the search fields of the master get their inputs and script lines, numbered in
// field order. Tabelas is left on its first row.
QList<Tabela> leTabelas(GenerationContext &context, QStringList &recusados)
{
    repository::Dados &dados = context.dados;
    db::Dataset &t = dados.Tabelas;
    if (!t.isActive())
        t.open();
    QList<Tabela> tabelas;
    for (t.first(); !t.eof(); t.next()) {
        Tabela tabela;
        tabela.nome = texto(t, u"NOME"_s);
        tabela.tipo = texto(t, u"TIPO"_s);
        tabela.editavel = texto(t, u"EDITAVEL"_s);
        tabela.botaoEdicao = texto(t, u"BOTAOEDICAO"_s);
        tabela.botaoInsert = texto(t, u"BOTAOINSERT"_s);
        tabela.mdti = texto(t, u"MDTI"_s);
        tabela.menuAcesso = texto(t, u"MENUACESSO"_s);
        tabela.vinculoEmpresa = texto(t, u"VINCULOEMPRESA"_s);
        db::Dataset &c = dados.Campos;
        int pesquisa = 0;
        // With Campos closed the table is still added, only without fields, so callers must expect
        // an empty field list.
        if (c.isActive()) {
            for (const model::Field &lido : model::readFields(c)) {
                Campo campo {lido, {}, {}};
                // The table joins the list after its fields, so the list is empty only while the
                // first row is read. The search fragments have to be built here and not later,
                // because they work on the current table, and the row moves on at the end of this
                // pass.
                if (tabelas.isEmpty() && (campo.pesquisa == voc::Sim || campo.pesquisa == u"I"_s)) {
                    ++pesquisa;
                    campo.pesquisaHtml = MontaPesquisaHTML(context, campo, pesquisa);
                    campo.pesquisaAsp = MontaPesquisaASP(context, campo, pesquisa, recusados);
                }
                tabela.campos += campo;
            }
        }
        tabelas += tabela;
    }
    t.first();
    return tabelas;
}

// Design text in a template: HTML-escaped, and its braces as references, so that the template
// engine takes no part of it for a placeholder.
QString noModelo(const QString &texto)
{
    // The braces must be replaced after the escaping. The other way round, the ampersand of the
    // new references would itself be escaped and the reader would see the reference instead of the
    // brace.
    return html(texto).replace(u'{', u"&#123;"_s).replace(u'}', u"&#125;"_s);
}

// Text that is empty or not a plain whole number gives 0, which the callers use as zero decimals,
// no cut or zero width.
int numero(const QString &valor)
{
    return valor.trimmed().toInt();
}

// The five style lines of a field row.
QStringList estiloDoCampo(const Campo &campo)
{
    // An empty font, size or colour falls back to Verdana, small and black. The colour "0" also
    // counts as black, so an untouched numeric setting does not reach the style sheet.
    return {campo.font.isEmpty() ? u"    font-family: Verdana;"_s : u"    font-family: %1;"_s.arg(campo.font),
            campo.fontSize.isEmpty() ? u"    font-size: small;"_s : u"    font-size: %1pt;"_s.arg(campo.fontSize),
            campo.fontNegrito == voc::Sim ? u"    font-weight: bold;"_s : u"    font-weight: normal;"_s,
            campo.fontItalico == voc::Sim ? u"    font-style: italic;"_s : u"    font-style: normal;"_s,
            campo.color.isEmpty() || campo.color == u"0"_s ? u"    color: black;"_s
                                                            : u"    color:%1;"_s.arg(campo.color)};
}

// "<font face=… color=… size=…>" and the bold and italic openings; the closings in `fecha`.
QString abreFonte(const Campo &campo, const QString &cor, QString &fecha)
{
    // Bold is opened before italic, so the closings are built in reverse: append for bold, prepend
    // for italic, giving </i></b> when both are set. The </font> is not part of `fecha`; each
    // caller writes it after the closings.
    const QString face = campo.font.isEmpty() ? u"face=\"Verdana\""_s : u"face=\"%1\""_s.arg(html(campo.font));
    const QString tamanho =
        campo.fontSize.isEmpty() ? u" size=\"2\""_s : u" size=\"%1\""_s.arg(html(campo.fontSize));
    QString abre = u"<font "_s + face + cor + tamanho + u'>';
    fecha.clear();
    if (campo.fontNegrito == voc::Sim) {
        abre += u"<b>"_s;
        fecha += u"</b>"_s;
    }
    if (campo.fontItalico == voc::Sim) {
        abre += u"<i>"_s;
        fecha.prepend(u"</i>"_s);
    }
    return abre;
}

// The field's own link around a cell's content, when its HTML is set: `marca` names its placeholder.
struct Ligacao
{
    QString abre, fecha;
};

Ligacao ligacaoHtml(const Campo &campo, const QString &marca)
{
    // Without HTML both halves stay empty, so the callers can join them into the cell without a
    // test of their own.
    if (campo.html.isEmpty())
        return {};
    return {u"<a href={%1}>"_s.arg(marca), u"</a>"_s};
}

// The cell of a listed picture, its address in the placeholder `marca`; `fim` stands before </td>.
QString celulaDeFigura(const Campo &campo, const QString &marca, const Ligacao &ligacao, const QString &fim)
{
    // The field's comprimento serves as the width of both the cell and the picture, and
    // dropdownCount as the picture's height.
    const QString largura = html(campo.comprimento);
    return u"                <td width=\"%1\" align=\"%2\">"_s.arg(largura, campo.alinhado()) + ligacao.abre
        + u"<IMG src={%1} align=\"%2\" height=\"%3\" width=\"%4\">"_s.arg(marca, campo.alinhado(),
                                                                           html(campo.dropdownCount), largura)
        + ligacao.fecha + fim + u"</td>"_s;
}

QString corDoTotal(const Campo &campo)
{
    return campo.fontColor.isEmpty() ? QString() : u" color=\"%1\""_s.arg(html(campo.fontColor));
}

// The lines of a page SQL text, as the page's end text holds them.
struct LinhasSql
{
    // The methods below recognise a clause by the start of its line, so each clause of the page's
    // SQL has to begin on a line of its own.
    QStringList linhas;

    // The comparison is case-sensitive and starts at the first character. Only simples passes a
    // trimmed line here; the others need the keyword in capitals without leading blanks.
    static bool comeca(const QString &linha, const QString &palavra) { return linha.startsWith(palavra); }
    static bool ascDesc(const QString &linha) { return linha == u"ASC"_s || linha == u"DESC"_s; }

    QString ordem() const
    {
        QString texto;
        for (const QString &linha : linhas)
            if (comeca(linha, u"ORDER"_s))
                texto += linha;
        return texto;
    }
    QString grupo() const
    {
        // Assigned, not appended: with several GROUP BY lines the last one counts.
        QString texto;
        for (const QString &linha : linhas)
            if (comeca(linha, u"GROUP BY"_s))
                texto = linha.trimmed();
        return texto;
    }
    // The lines of a search: without WHERE, GROUP BY, ORDER, ASC and DESC lines.
    QString daPesquisa() const
    {
        QString texto;
        for (const QString &linha : linhas)
            if (!comeca(linha, u"GROUP BY"_s) && !comeca(linha, u"ORDER"_s) && !comeca(linha, u"WHERE"_s)
                && !ascDesc(linha))
                texto += linha + u' ';
        return texto;
    }
    // The first line unchanged, then every further line that is not empty and is no ORDER line, trimmed.
    QString simples() const
    {
        QString texto;
        // The first line is taken even when it is empty or indented. The lines "SELECT *", "  FROM
        // T", "" and "ORDER BY N" give "SELECT * FROM T " with one blank at the end, ready for the
        // order text that the script joins on.
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QString aparada = linhas[i].trimmed();
            if (i == 0)
                texto += linhas[i] + u' ';
            else if (!aparada.isEmpty() && !comeca(aparada, u"ORDER"_s))
                texto += aparada + u' ';
        }
        return texto;
    }
    QString semOrdem() const
    {
        QString texto;
        for (const QString &linha : linhas)
            if (!comeca(linha, u"ORDER"_s))
                texto += linha + u' ';
        return texto;
    }
};

// Holds the page's settings and tables and turns them into the three texts. The object needs at
// least one table, since mestre() takes the first without a test; the caller returns before
// construction when there is none. The counts and flags gathered in the constructor decide which
// parts appear, and modelo and script test the same ones so that both sides stay in step.
class ListaClassica
{
public:
    ListaClassica(GenerationContext &context, QList<Tabela> tabelas)
        : m_context(context)
        , m_tabelas(std::move(tabelas))
    {
        const db::Dataset &p = context.dados.Paginas;
        m_tipo = texto(p, u"TIPO"_s);
        m_nomeArquivo = texto(p, u"NOMEARQUIVO"_s);
        m_titulo = texto(p, u"TITULO"_s);
        m_largura = texto(p, u"LARGURATAB"_s);
        // At least one column, because larguraDosTotais divides by this number and the column
        // loops would otherwise write no cells.
        m_colunas = std::max(1, inteiro(p, u"COLUNAS"_s));
        m_paginacao = inteiro(p, u"PAGINACAO"_s);
        m_lista = m_tipo == voc::TipoPaginaBancoDeDados || m_tipo == voc::TipoPaginaFichaBancoDeDado;
        // The stored end text is only the fallback: when the window has DBMemo1, the text in that
        // control is used instead.
        QString fim = texto(p, u"FIMDEPAGINA"_s);
        if (context.janela && context.janela->contains(u"DBMemo1"_s))
            fim = membro<shell::Memo>(context, u"DBMemo1"_s).text();
        m_sql.linhas = LineBuffer::fromText(fim).lines();
        m_senha = TemSenha(context);
        // One pass over the master's fields collects the counts, the group columns, the key and
        // the search flag. Where several fields claim the same group level or the primary key, the
        // last one in field order is kept.
        for (const Campo &campo : mestre().campos) {
            if (campo.naLista())
                ++m_listados;
            if (campo.naLista() && campo.totaliza)
                ++m_totalizados;
            // Levels 1 to 3 map to the array places 0 to 2; a field with another level takes no
            // part in the grouping.
            if (campo.nivelGrupo >= 1 && campo.nivelGrupo <= 3)
                m_grupos[campo.nivelGrupo - 1] = campo.campo;
            if (campo.chavePrimaria)
                m_chave = campo.campo;
            if (campo.pesquisa == voc::Sim || campo.pesquisa == u"I"_s)
                m_temPesquisa = true;
        }
    }

    const Tabela &mestre() const { return m_tabelas.first(); }
    const QString &chave() const { return m_chave; }
    bool lista() const { return m_lista; }
    int paginacao() const { return m_paginacao; }
    // For the two database page types the suffix follows "List": a page named Cliente gives
    // ClienteList.asp, and for other types Cliente.asp. The template, style sheet and script must
    // all take their names from here, since the script loads its template by this name.
    QString nome(const QString &sufixo) const { return m_nomeArquivo + (m_lista ? u"List"_s : QString()) + sufixo; }

    // The names the texts put into SQL and script as identifiers.
    QStringList nomesRecusados() const
    {
        QStringList recusados;
        // Child tables are checked only when the page shows them, because detalhes is empty
        // otherwise.
        for (const Tabela &tabela : detalhesComOMestre()) {
            anotaSeRecusado(recusados, tabela.nome);
            for (const Campo &campo : tabela.campos) {
                anotaSeRecusado(recusados, campo.campo);
                // The key column of a picture is also needed as a name, because camposDaColuna
                // builds both a variable (fld followed by the name) and the picture's address from
                // it.
                if (campo.imagem() && campo.naLista() && !campo.campoChave.isEmpty())
                    anotaSeRecusado(recusados, campo.campoChave);
            }
        }
        return recusados;
    }

    // The first listed picture field without the key column its address needs.
    QString figuraSemChave() const
    {
        // Only the master's pictures are looked at, since only their addresses are built from a
        // key column. An empty result means that each has one.
        for (const Campo &campo : mestre().campos)
            if (campo.naLista() && campo.imagem() && campo.campoChave.isEmpty())
                return campo.campo;
        return {};
    }

    LineBuffer modelo();
    LineBuffer estilo() const;
    LineBuffer script() const;

private:
    // Child lists need both settings, whereas a selectable record needs only the access "C". A
    // page can therefore highlight and select records without having any child list.
    bool filhos() const { return mestre().mdti == voc::Sim && mestre().menuAcesso == u"C"_s; }
    bool selecao() const { return mestre().menuAcesso == u"C"_s; }
    bool acoes() const { return m_lista && mestre().editavel != voc::Nao; }
    // The company filter applies on pages with a password unless the table says no; an empty
    // setting counts as yes.
    bool empresa() const { return m_senha && mestre().vinculoEmpresa != voc::Nao; }
    QList<Tabela> detalhes() const
    {
        QList<Tabela> lista;
        // The search starts at the second table because the first is the master, and it keeps only
        // tables of type "D". The position in this list, counted from 1, is the number in the
        // child's placeholders and variables.
        if (filhos())
            for (qsizetype i = 1; i < m_tabelas.size(); ++i)
                if (m_tabelas[i].tipo == u"D"_s)
                    lista += m_tabelas[i];
        return lista;
    }
    QList<Tabela> detalhesComOMestre() const { return QList<Tabela> {mestre()} + detalhes(); }
    QString larguraDosTotais() const
    {
        // The page width is shared among the columns and rounded, halves going to the even number
        // under the default rounding mode: 750 over 4 columns is 187.5 and gives 188, while 690
        // over 4 is 172.5 and gives 172.
        return QString::number(static_cast<long long>(std::rint(double(numero(m_largura)) / m_colunas)));
    }
    // The question mark is bound to a statement parameter, so each query holding this condition
    // must be matched by one AdicionaParametro for the company, added in the same place in the
    // order.
    QString condicaoDaEmpresa() const { return mestre().nome + u".EMPRESA=?"_s; }

    void celulasDoRegistro(LineBuffer &t) const;
    void listasFilhas(LineBuffer &t) const;
    void totalGeral(LineBuffer &t) const;

    void declaracoes(LineBuffer &s) const;
    void consulta(LineBuffer &s) const;
    void laco(LineBuffer &s) const;
    void camposDaColuna(LineBuffer &s, int coluna) const;
    void scriptDosFilhos(LineBuffer &s) const;
    void navegador(LineBuffer &s) const;

    GenerationContext &m_context;
    QList<Tabela> m_tabelas;
    QString m_tipo, m_nomeArquivo, m_titulo, m_largura, m_chave;
    // Field names for group levels 1 to 3, an empty text where the level is not used. Gaps are
    // allowed: levels 1 and 3 may be set without 2.
    std::array<QString, 3> m_grupos;
    int m_colunas = 1;
    int m_paginacao = 0;
    int m_listados = 0;
    int m_totalizados = 0;
    bool m_lista = false;
    bool m_senha = false;
    bool m_temPesquisa = false;
    LinhasSql m_sql;
};

LineBuffer ListaClassica::modelo()
{
    const db::Dataset &projeto = m_context.dados.Projeto;
    const QString largura = html(m_largura);
    LineBuffer t;
    // The head is asked for without scripts. Refused names were already dealt with by
    // GeraArquivosRelatorio, so this list is only there to satisfy the call.
    QStringList recusadosDoCabecalho;
    t << MontaCabecalhoHTML(m_context, u"N"_s, recusadosDoCabecalho);
    const QString fundoDaPagina = texto(m_context.dados.Paginas, u"PANODEFUNDO"_s);
    const QString fundoDoProjeto = texto(projeto, u"PANODEFUNDO"_s);
    // The page's own background comes before the project's; the default picture is used only when
    // both are empty.
    if (!fundoDaPagina.isEmpty())
        t << u"<body class=\"PageBODY\" background=\"figuras/%1\">"_s.arg(html(fundoDaPagina));
    else if (!fundoDoProjeto.isEmpty())
        t << u"<body class=\"PageBODY\" background=\"figuras/%1\">"_s.arg(html(fundoDoProjeto));
    else
        t << u"<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" topmargin=\"0\">"_s;
    // The form posts back to the page itself, as the script sets {FileName} to its own file name.
    // FormAction starts as "pesquisar", and the picture buttons change it just before sending;
    // consulta picks its query from the value that arrives.
    t << u"<div align=\"center\">"_s << u"        <!--BeginFormLinksHeader-->"_s << u"        <!--EndFormLinksHeader-->"_s
      << u"        <!--BeginFormLinks-->"_s
      << u"        <form name=\"LinkDetail\" action=\"{FileName}\" method=\"post\">"_s
      << u"        <input type=\"hidden\" value=\"pesquisar\" name=\"FormAction\">"_s;
    if (m_temPesquisa) {
        // The cancel button sends "cancelapesquisar", which matches neither test in consulta, so
        // the request falls into the branch with the unfiltered query.
        t << u"        <table width=%1 align=\"center\" cellpadding=\"0\" cellspacing=\"0\">"_s.arg(largura)
          << u"        <tr>"_s
          << u"            <td colspan=\"5\" bgColor=\"#8080ff\" height=\"25\"><p class=\"fontpesquisa\"><b>Campo(s) Chave para Pesquisa nos Registros</b></p></td>"_s
          << u"            <td align=\"Left\" bgColor=\"#8080ff\">"_s
          << u"                <input height=\"16\" width=\"24\" src=\"figuras/pesquisa.jpg\" type=\"image\" value=\"pesquisar\" onclick=\"document.LinkDetail.FormAction.value='pesquisar';\">"_s
          << u"            </td>"_s << u"            <td align=\"Left\" bgColor=\"#8080ff\">"_s
          << u"                <input height=\"16\" width=\"24\" src=\"figuras/cancelarfiltro.jpg\" type=\"image\" value=\"CancelaPesquisar\" onclick=\"document.LinkDetail.FormAction.value='cancelapesquisar';\">"_s
          << u"            </td>"_s << u"        </tr>"_s << u"        </table>"_s;
        for (const Campo &campo : mestre().campos)
            if (!campo.pesquisaHtml.isEmpty())
                t << campo.pesquisaHtml;
    }
    // One column more than the listed fields, for the action column.
    t << u"        <table width=\"%1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">"_s.arg(largura)
      << u"          <tr>"_s
      << u"                <td bgcolor=\"#8080ff\" colspan=\"%1\" height=\"25\"> <p class=\"css_titulo\">Listagem de %2</p></td>"_s
             .arg(m_listados + 1)
             .arg(noModelo(m_titulo))
      << u"          </tr>"_s << u" "_s << u"          <tr>"_s;
    // The count runs on across the repeated columns: with three listed fields and two columns, the
    // first heading of the second column sends "ordem4". In consulta the first five letters are
    // enough to reach the search branch.
    int ordem = 0;
    for (int j = 1; j <= m_colunas; ++j) {
        if (acoes())
            t << u"                <td bgcolor=\"#E6E6E6\" width=\"85\" align=\"Left\"><font face=\"Verdana\" size=\"1\" color=\"#000000\"><b>Ação</b></font></td>"_s;
        for (const Campo &campo : mestre().campos) {
            if (!campo.naLista())
                continue;
            ++ordem;
            // Copied inside the loop, so a page without a listed field does not get the picture.
            CopiaFigura(m_context, u"ordem.jpg"_s, QString(), u"figuras"_s);
            t << u"                <td bgcolor=\"#E6E6E6\" width=\"%1\" align=\"%2\"><p class=\"css_%3\">%4<input height=10 width=10 src=\"figuras/ordem.jpg\" type=\"image\" value=\"cl%5\" onclick=\"document.LinkDetail.FormAction.value='ordem%5';\"></p></td>"_s
                     .arg(html(campo.comprimento), campo.alinhado(), campo.campo, noModelo(campo.titulo))
                     .arg(ordem);
        }
    }
    t << u"          </form>"_s << u"          </tr>"_s;
    // The upper navigator and the link for a new record belong to the database list types. The
    // navigator below the list is written for every type.
    if (m_lista) {
        t << MontaNavegador(QString::number(m_listados + 1));
        if (mestre().editavel != voc::Nao) {
            t << u" "_s;
            if (mestre().botaoInsert != voc::Nao)
                t << u"          <tr>"_s
                  << u"                 <td align=\"Left\"><a href=\"{FormAction}?{TransitParams}acao='I'\"><font face=\"Verdana\" size=\"2\" color=\"#FFA500\"><b>Adicionar Novo</b></font></a></td>"_s
                  << u"          </tr>"_s;
        }
    }
    // The script parses this block once for each row of records, so the rows written up to
    // EndDListLinks, group headings included, are repeated each time.
    t << u"          <!--BeginDListLinks-->"_s;
    // One heading row for each group level; laco fills the placeholder for the first record of a
    // group and empties it for the records that follow.
    const QString grupos[] = {
        u"              <td bgcolor=\"#FFFFCC\"><font face=\"Verdana\" size=\"3\"><b>{tp_GRUPO1}</font></b></td>"_s,
        u"              <td bgcolor=\"#FFFFCC\"><font face=\"Verdana\" size=\"2\"><b>{tp_GRUPO2}</font></b></td>"_s,
        u"              <td bgcolor=\"#FFFFCC\"><font face=\"Verdana\" size=\"2\">{tp_GRUPO3}</font></td>"_s};
    for (int n = 0; n < 3; ++n)
        if (!m_grupos[n].isEmpty())
            t << u"          <tr>"_s << grupos[n] << u"          </tr>"_s;
    t << u"          <tr>"_s;
    celulasDoRegistro(t);
    t << u"          </tr>"_s << u"          <!--EndDListLinks-->"_s << u"          <!--BeginLinksNoRecords-->"_s
      << u"          <tr>"_s
      << u"            <td colspan=\"7\"><p align=\"center\"><font face=\"Verdana\" size=\"1\" color=\"#FFA500\"><b>Sem Registros</b></font></td>"_s
      << u"          </tr>"_s << u"          <!--EndLinksNoRecords-->"_s;
    if (filhos())
        listasFilhas(t);
    t << u"    </table>"_s << u"    <!--EndFormLinks-->"_s << u"    <!--BeginFormLinksFooter-->"_s
      << u"    <!--EndFormLinksFooter-->"_s << u"   </td>"_s << u"  </tr>"_s << u"</table>"_s;
    if (m_totalizados > 0)
        totalGeral(t);
    t << u"          <table align=\"center\" width=\"%1\" cellpadding=\"0\" cellspacing=\"0\">"_s.arg(largura)
      << MontaNavegador(u"1"_s) << u"          </table>"_s << u"</div>"_s << u"{Footer}"_s << u"</body>"_s
      << u"</html>"_s;
    return t;
}

void ListaClassica::celulasDoRegistro(LineBuffer &t) const
{
    const QList<Campo> &campos = mestre().campos;
    for (int j = 1; j <= m_colunas; ++j) {
        if (acoes() && !campos.isEmpty()) {
            // The edit link passes the first field of the table, by name and by the value
            // camposDaColuna puts in its placeholder. With botaoEdicao set to no, only the wording
            // changes; the link stays.
            const Campo &f = campos.first();
            t << u"                <td height=\"20\" width=\"85\" align=\"%1\"><p class=\"css_%2\"><a href=\"{link_name_URLLink}?%2={tp_%2_%3}&acao='U'&\">%4</a></p></td>"_s
                     .arg(f.alinhado(), f.campo)
                     .arg(j)
                     .arg(mestre().botaoEdicao == voc::Nao ? u"Ver Item"_s : u"Editar/Excluir"_s);
        }
        for (const Campo &campo : campos) {
            if (!campo.naLista())
                continue;
            // Field and column number together make the placeholder unique within a row: NOME in
            // the second column becomes tp_NOME_2, with htp_NOME_2 for its link. camposDaColuna
            // must use the same form.
            const QString sufixo = u"%1_%2"_s.arg(campo.campo).arg(j);
            const Ligacao ligacao = ligacaoHtml(campo, u"htp_"_s + sufixo);
            const QString largura = html(campo.comprimento);
            if (campo.imagem()) {
                t << celulaDeFigura(campo, u"tp_"_s + sufixo, ligacao, QString());
                continue;
            }
            QString abreSelecao, fechaSelecao, cor;
            // On a selectable page the cell text links back to the list with the record's key and
            // the current page number, so that the choice does not throw the reader back to page
            // one. laco sets {tp_pagina} and the bar colour for each row.
            if (selecao()) {
                abreSelecao = u"<a href=\"%1List.asp?%2={tp_%2_%3}&FormLinks_Page={tp_pagina}\" style=\"text-decoration : none\">"_s
                                  .arg(html(m_nomeArquivo), m_chave)
                                  .arg(j);
                fechaSelecao = u"</a>"_s;
                cor = u" bgcolor=\"{tp_BarColor}\""_s;
            }
            t << u"                <td width=\"%1\""_s.arg(largura) + cor + u" align=\"%1\">"_s.arg(campo.alinhado())
                    + ligacao.abre + u"<p class=\"css_%1\">"_s.arg(campo.campo) + abreSelecao + u"{tp_%1}"_s.arg(sufixo)
                    + fechaSelecao + ligacao.fecha + u"</p></td>"_s;
        }
    }
}

// Writes a heading table and a repeated block for each child. The number g in the block name and
// in the placeholders is the one scriptDosFilhos counts with, and both walk the same list from
// detalhes.
void ListaClassica::listasFilhas(LineBuffer &t) const
{
    const QList<Tabela> filhas = detalhes();
    const QString larguraDoProjeto = html(texto(m_context.dados.Projeto, u"LARGURA"_s));
    for (qsizetype g = 1; g <= filhas.size(); ++g) {
        const Tabela &filha = filhas[g - 1];
        t << u"    <tr>"_s << u"       <td>"_s
          << u"          <table width=\"%1\" align=\"left\" border=0 bgcolor=\"#E6E6E6\" cellpadding=\"0\" cellspacing=\"0\">"_s
                 .arg(larguraDoProjeto)
          << u"          <tr>"_s;
        for (const Campo &campo : filha.campos)
            if (campo.naLista())
                t << u"          <td width=\"%1\" align=\"%2\">%3&nbsp;</td>"_s.arg(html(campo.comprimento),
                                                                                 campo.alinhado(), noModelo(campo.titulo));
        t << u"          </tr>"_s << u"          </table>"_s << u"    </td>"_s << u"    </tr>"_s
          << u"    <!--BeginFilhoDListLinks%1-->"_s.arg(g) << u"    <tr>"_s << u"    <td>"_s
          << u"    <table align=\"left\" border=0 cellpadding=\"0\" cellspacing=\"0\">"_s << u"    <tr>"_s;
        for (const Campo &campo : filha.campos) {
            if (!campo.naLista())
                continue;
            // The child number comes first, so two child tables may share a field name: NOME in
            // the second child becomes tpf2_NOME_1.
            const QString sufixo = u"%1_%2_1"_s.arg(g).arg(campo.campo);
            const Ligacao ligacao = ligacaoHtml(campo, u"htpf"_s + sufixo);
            if (campo.imagem()) {
                t << celulaDeFigura(campo, u"tpf"_s + sufixo, ligacao, u"&nbsp;"_s);
                continue;
            }
            QString fecha;
            const QString abre = abreFonte(campo, u" color=\"{tpf_BarColorFont}\""_s, fecha);
            t << u"                <td width=\"%1\" bgcolor=\"{tpf_BarColor}\" align=\"%2\">"_s.arg(html(campo.comprimento),
                                                                                           campo.alinhado())
                    + ligacao.abre + abre + u"<a href=\"\" style=\"text-decoration : none\">"_s + u"{tpf%1}"_s.arg(sufixo)
                    + fecha + u"</a>"_s + u"</font>"_s + ligacao.fecha + u"&nbsp;</td>"_s;
        }
        t << u"    </tr>"_s << u"    </table>"_s << u"    </td>"_s << u"    </tr>"_s
          << u"    <!--EndFilhoDListLinks%1-->"_s.arg(g);
    }
    // The totals row belongs to the last child table alone. scriptDosFilhos makes the same test,
    // and the two must agree or the ttpd_ placeholders would be left unfilled.
    if (filhas.isEmpty() || !filhas.last().algumTotal())
        return;
    t << u"    <table width=\"%1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">"_s.arg(larguraDosTotais())
      << u"      <tr>"_s << u"\t<td>"_s << u"\t<table align=\"left\" bgcolor=\"#E6E6E6\" cellpadding=\"0\" cellspacing=\"0\">"_s
      << u"\t<tr>"_s << u"                 <td width=\"85\">Totais</td>"_s << u"                 <td width=\"85\">&nbsp;</td>"_s;
    for (const Campo &campo : filhas.last().campos) {
        if (!campo.naLista())
            continue;
        QString fecha;
        const QString abre = abreFonte(campo, corDoTotal(campo), fecha);
        t << u"                 <td width=\"%1\" align=\"%2\">"_s.arg(html(campo.comprimento), campo.alinhado()) + abre
                + u"{ttpd_%1_1}"_s.arg(campo.campo) + fecha + u"</font>&nbsp;</td>"_s;
    }
    t << u"\t</tr>"_s << u"\t</table>"_s << u"\t</td>"_s << u"      </tr>"_s;
}

void ListaClassica::totalGeral(LineBuffer &t) const
{
    t << u"<table width=\"%1\" align=\"center\" bgcolor=\"#A7A7A7\" cellpadding=\"0\" cellspacing=\"0\">"_s.arg(
             larguraDosTotais())
      << u"  <tr>"_s << u"     <td width=\"85\">Total Geral</td>"_s;
    // A cell is written for each listed field, totalled or not, to keep the columns in line;
    // mostraTotal puts a blank in those without a total.
    for (const Campo &campo : mestre().campos) {
        if (!campo.naLista())
            continue;
        QString fecha;
        const QString abre = abreFonte(campo, corDoTotal(campo), fecha);
        t << u"\t <td width=\"%1\" align=\"%2\">"_s.arg(html(campo.comprimento), campo.alinhado()) + abre
                + u"{ttp_%1_1}"_s.arg(campo.campo) + fecha + u"</font></td>"_s;
    }
    t << u"    </tr>"_s << u"</table>"_s;
}

LineBuffer ListaClassica::estilo() const
{
    LineBuffer e;
    if (m_temPesquisa)
        e << u".fontpesquisa"_s << u"{"_s << u"    font-family:Verdana;"_s << u"    font-size=9pt"_s << u"}"_s;
    const QList<Campo> &campos = mestre().campos;
    e << u".css_titulo"_s << u"{"_s;
    // The heading has no font settings of its own and takes those of the last field.
    if (!campos.isEmpty())
        e << estiloDoCampo(campos.last()).join(u"\r\n"_s);
    e << u"}"_s;
    // Fields that are not listed get a class too, because the edit link uses the class of the
    // first field whether it is listed or not.
    for (int j = 1; j <= m_colunas; ++j)
        for (const Campo &campo : campos)
            e << u".css_"_s + campo.campo << u"{"_s << estiloDoCampo(campo).join(u"\r\n"_s) << u"}"_s;
    return e;
}

// How a total follows its field's function: `total` the variable, `valor` the record's field.
void acumula(LineBuffer &s, const Campo &campo, const QString &total, const QString &valor, const QString &recuo)
{
    // Writes the statements for one record. With the values 4, empty and 8, a sum reaches 12 and
    // an average also counts 2 rows, which mostraTotal later turns into 6. A Null value changes
    // neither minimum nor maximum nor sum, because a VBScript comparison with Null does not count
    // as true.
    const QString funcao = campo.funcaoAparada();
    const QString valorDoCampo = valor + u".Value"_s;
    if (funcao == voc::FuncaoMinimo || funcao == voc::FuncaoMaximo) {
        s << recuo + (funcao == voc::FuncaoMinimo ? u"'Mínimo"_s : u"'Maximo"_s)
          << recuo + u"if %1 %2 %3 then"_s.arg(total, funcao == voc::FuncaoMinimo ? u">"_s : u"<"_s, valorDoCampo)
          << recuo + u"    %1 = %2"_s.arg(total, valorDoCampo) << recuo + u"End if"_s;
    } else if (funcao == voc::FuncaoContador) {
        // Counts the record itself, whether or not the field holds a value.
        s << recuo + u"%1 = %1 + 1"_s.arg(total);
    } else {
        // A sum; an average also counts the rows it sums, and shows the sum divided by them.
        s << recuo + u"if %1<>\"\" then"_s.arg(valor) << recuo + u"    %1 = %1 + %2"_s.arg(total, valorDoCampo);
        if (funcao == voc::FuncaoMedia)
            s << recuo + u"    n%1 = n%1 + 1"_s.arg(total);
        s << recuo + u"End if"_s;
    }
}

// The start value of a total, and of the row count of an average.
void iniciaTotal(LineBuffer &s, const Campo &campo, const QString &total, const QString &recuo)
{
    // A minimum must start high, or no value would be smaller than the start; every other function
    // starts at 0.
    s << recuo + u"%1 = %2"_s.arg(total, campo.funcaoAparada() == voc::FuncaoMinimo ? u"999999999"_s : u"0"_s);
    if (campo.funcaoAparada() == voc::FuncaoMedia)
        s << recuo + u"n%1 = 0"_s.arg(total);
}

// The value a total shows.
void mostraTotal(LineBuffer &s, const Campo &campo, const QString &marca, const QString &total, const QString &recuo)
{
    if (!campo.totaliza) {
        s << recuo + u"SetVar \"%1\", \"&nbsp;\""_s.arg(marca);
        return;
    }
    // The division replaces the sum by the average in the same variable, so this may run only
    // once, after the last record. With no row counted the division is skipped and 0 is shown.
    if (campo.funcaoAparada() == voc::FuncaoMedia)
        s << recuo + u"if n%1 > 0 then %1 = %1 / n%1"_s.arg(total);
    if (campo.quantDecimal.isEmpty())
        s << recuo + u"SetVar \"%1\", %2"_s.arg(marca, total);
    else
        s << recuo + u"SetVar \"%1\", formatnumber( %2,%3)"_s.arg(marca, total).arg(numero(campo.quantDecimal));
}

// The page's main part comes first and the procedures follow, which VBScript allows because it
// knows all procedures of the page before running it. Links_Show is put together from declaracoes,
// consulta, laco, scriptDosFilhos and navegador in an order that matters, since each uses
// variables or the recordset position the earlier ones leave behind.
LineBuffer ListaClassica::script() const
{
    const QString traco = u"'"_s + QString(70, u'=');
    LineBuffer s;
    s << u"<%"_s << u"' Nome do Arquivo: %1List.asp"_s.arg(m_nomeArquivo) << u"%>"_s << MontaIncludes() << u"<%"_s
      << traco << u"' Salva Pagina e nome do arquivo disponiveis nas variaveis"_s << u"'"_s + QString(70, u'-')
      << u"sFileName = %1"_s.arg(vb(nome(u".asp"_s))) << u"sTemplateFileName = %1"_s.arg(vb(nome(u".html"_s)))
      << MontaSeguranca(m_context) << u"' Open Event begin"_s;
    // A visitor without a company in the session is sent away before any query runs; the company
    // condition of consulta relies on that session value.
    if (m_senha)
        s << u"if ( Session(\"EMPRESAID\") <> Empty ) then"_s << u"\tversaoCNPJ = Session(\"EMPRESAID\")"_s
          << u"else"_s << u"\tResponse.redirect \"acessonegado.asp\""_s << u"end If"_s;
    // The templates are loaded before Links_Show fills their blocks. Header and footer are parsed
    // before main, because main takes in their finished text, and the connection is closed only
    // after the page has been sent.
    s << u"' Open Event end"_s << u"' OpenAnyPage Event begin"_s << u"' OpenAnyPage Event end"_s
      << u"' Show begin"_s << u"sAction = GetParam(\"FormAction\")"_s << u"sForm = GetParam(\"FormName\")"_s
      << u"' Mostra Página"_s << u"' Ler HTML template para esta página"_s
      << u"LoadTemplate sAppPath & sTemplateFileName, \"main\""_s << u"LoadTemplate sHeaderFileName, \"Header\""_s
      << u"LoadTemplate sFooterFileName, \"Footer\""_s << u"SetVar \"FileName\", sFileName"_s
      << u"' Step through cada Formulário"_s << u"Footer_Show"_s << u"Links_Show"_s
      << u"' Procesa pagina templates"_s << u"Parse \"Header\", False"_s << u"Parse \"Footer\", False"_s
      << u"Parse \"main\", False"_s << u"' Saida da pagina para o browser"_s << u"Response.write PrintVar(\"main\")"_s
      << u"' Show end"_s << u"' Destroi todas as Variaveis Objetos"_s << u"strconexao.Close"_s
      << u"Set rs = Nothing"_s << u"Set StrConexao = Nothing"_s << u"UnloadTemplate"_s << u"' Close Event begin"_s
      << u"' Close Event end"_s << QString()
      // A page number that is not a positive whole number reads as the first page.
      << u"Function NumeroDaPagina(valor)"_s << u"  Dim texto, i"_s << u"  NumeroDaPagina = 1"_s
      << u"  texto = valor & \"\""_s << u"  If Len(texto) = 0 Or Len(texto) > 9 Then Exit Function"_s
      << u"  For i = 1 To Len(texto)"_s << u"    If InStr(\"0123456789\", Mid(texto, i, 1)) = 0 Then Exit Function"_s
      << u"  Next"_s << u"  If CLng(texto) > 0 Then NumeroDaPagina = CLng(texto)"_s << u"End Function"_s << QString();
    // The search fields' conditions, each added when its box was ticked.
    s << u"Sub CondicoesDaPesquisa(sSQL)"_s;
    for (const Campo &campo : mestre().campos)
        if (!campo.pesquisaAsp.isEmpty())
            s << campo.pesquisaAsp;
    s << u"End Sub"_s << QString() << u"Sub Links_Show()"_s;
    declaracoes(s);
    consulta(s);
    // An empty result shows the block for no records, blanks the row and navigator parts and
    // leaves the procedure, so nothing after it has to cope with an empty first page. Otherwise
    // the earlier pages are skipped record by record: page 3 with 10 records a page moves past 20.
    s << u"  SetVar \"FormTitle\", sFormTitle"_s << u"  SetVar \"FormAction\", sActionFileName"_s
      << u"  openrs rs, sSQL"_s << u"  if rs.eof then"_s << u"    set rs = nothing"_s << u"    SetVar \"DListLinks\", \"\""_s
      << u"    Parse \"LinksNoRecords\", False"_s << u"    SetVar \"LinksNavigator\", \"\""_s
      << u"    Parse \"FormLinks\", False"_s << u"    exit sub"_s << u"  end if"_s
      << u"  iRecordsPerPage = %1"_s.arg(m_paginacao) << u"  iCounter = 0"_s
      << u"  iPage = NumeroDaPagina( GetParam( \"FormLinks_Page\" ) )"_s
      << u"  while not rs.eof and iCounter < ( iPage - 1 ) * %1"_s.arg(m_paginacao) << u"      rs.movenext"_s
      << u"      iCounter = iCounter + 1"_s << u"  wend"_s;
    // The totals start after the skipped records, so they cover the records this page shows and
    // not those of earlier pages.
    if (m_totalizados > 0) {
        s << u"' 1 - Defini as Variaveis de totalização"_s;
        for (const Campo &campo : mestre().campos)
            if (campo.naLista() && campo.totaliza)
                iniciaTotal(s, campo, u"xtp_%1_1"_s.arg(campo.campo), QString());
    }
    // Set back to 0 because the skipping used the same counter; from here on it counts the records
    // shown.
    s << u"  iCounter = 0"_s;
    // xPai is the selected record's key: the first record of the page, unless the request names
    // another. laco compares it to colour the row, and scriptDosFilhos uses it to restrict the
    // child queries, so it must be set before both.
    if (selecao())
        // A page past the last record has no first record to select.
        s << u"  If Not rs.eof Then xPai = ToHTML( rs(%1) )"_s.arg(vb(m_chave)) << u"  If GetParam( %1 ) > 0 Then"_s.arg(vb(m_chave))
          << u"      xPai = GetParam( %1 )"_s.arg(vb(m_chave)) << u"  End If"_s;
    laco(s);
    s << u"' 2 - Guarda os Valores a serem exibidos"_s;
    if (m_totalizados > 0)
        for (const Campo &campo : mestre().campos)
            if (campo.naLista())
                mostraTotal(s, campo, u"ttp_%1_1"_s.arg(campo.campo), u"xtp_%1_1"_s.arg(campo.campo), u"   "_s);
    if (filhos())
        scriptDosFilhos(s);
    // Runs after the record loop, because it reads from rs.eof whether further records remain. The
    // child lists use recordsets of their own and do not move this one.
    navegador(s);
    s << u"  set rs = nothing"_s << u"  SetVar \"LinksNoRecords\", \"\""_s << u"  Parse \"FormLinks\", False"_s
      << u"' Links Close Event begin"_s << u"' Links Close Event end"_s << u"End Sub"_s << u"%>"_s;
    return s;
}

void ListaClassica::declaracoes(LineBuffer &s) const
{
    // The text ends in an ampersand so that a template can put its next parameter right behind the
    // placeholder, as the link for a new record does with acao.
    const QString passagem = u"  SetVar \"%1\", \"&tp_indice=\" & ToURL( GetParam( \"tp_indice\" )) & \"&tp_descricao=\" & "
                             "ToURL( GetParam( \"tp_descricao\" )) & \"&\""_s;
    s << u"  Dim rs"_s << u"  Dim sOrder : sOrder = %1"_s.arg(vb(m_sql.ordem() + u' ')) << u"  Dim sSQL : sSQL = \"\""_s
      << u"  Dim sFormTitle: sFormTitle = %1"_s.arg(vb(html(u"Lista de "_s + m_titulo)))
      << u"  Dim iRecordsPerPage : iRecordsPerPage = %1"_s.arg(m_paginacao) << u"  Dim iCounter : iCounter = 0"_s
      << u"  Dim iPage : iPage = 0"_s << u"  Dim bEof : bEof = False"_s
      << u"  Dim sActionFileName : sActionFileName = %1"_s.arg(vb(m_nomeArquivo + u".asp"_s))
      << passagem.arg(u"TransitParams"_s) << passagem.arg(u"FormParams"_s);
}

void ListaClassica::consulta(LineBuffer &s) const
{
    // The condition is set into the query so that the search conditions can follow it: `ate` is
    // the text up to that point and `resto` what comes after. Without a company filter, 1=1 takes
    // its place, so there is always a condition for the others to join.
    const ComCondicao pesquisa =
        colocaCondicao(m_sql.daPesquisa(), empresa() ? condicaoDaEmpresa() : u"1=1"_s);
    // A search or a click on a heading takes this branch; a first visit or a cancelled search
    // takes the other.
    s << u"  If sAction = \"pesquisar\" Or ( Mid( sAction & \"\", 1, 5 ) = \"ordem\" ) then"_s
      << u"    sSQL = %1"_s.arg(vb(pesquisa.ate));
    // Parameters are bound by position. The company's question mark stands in the part before the
    // search conditions, so its value has to be added before CondicoesDaPesquisa adds its own.
    if (empresa())
        s << u"    AdicionaParametro Session(\"EMPRESAID\")"_s;
    // VBScript passes the argument by reference, so the procedure lengthens this very sSQL.
    s << u"    CondicoesDaPesquisa sSQL"_s;
    const QString grupo = m_sql.grupo();
    // daPesquisa left out the grouping, which must come after all conditions; it is put back here,
    // between the rest of the query and the order.
    s << u"    sSQL = sSQL & %1 & sOrder"_s.arg(vb(pesquisa.resto + u' ' + (grupo.isEmpty() ? QString() : grupo + u' ')));
    s << u"  Else"_s;
    QString simples = m_sql.simples();
    if (empresa())
        simples = colocaCondicao(simples, condicaoDaEmpresa()).texto();
    // sOrder is joined directly, so the text must end in a blank or its last word would run into
    // ORDER.
    s << u"    sSQL = %1 & sOrder"_s.arg(vb(simples.endsWith(u' ') ? simples : simples + u' '));
    if (empresa())
        s << u"    AdicionaParametro Session(\"EMPRESAID\")"_s;
    s << u"  End if"_s;
}

void ListaClassica::laco(LineBuffer &s) const
{
    // A page past the last record shows an empty list, not the row's placeholders.
    s << u"  SetVar \"DListLinks\", \"\""_s << u"  Do while not rs.EOF and iCounter < %1"_s.arg(m_paginacao);
    // Each used group level opens a loop of its own inside the one before and repeats the
    // conditions of all outer levels. With A and B as groups, the inner loop runs while xGrupo1
    // equals A and xGrupo2 equals B. The page limit stands in every loop, since an inner one could
    // otherwise run past the end of the page.
    QStringList comparacoes;
    QList<int> niveis;
    for (int n = 1; n <= 3; ++n) {
        const QString &grupo = m_grupos[n - 1];
        if (grupo.isEmpty())
            continue;
        niveis << n;
        comparacoes << u"xGrupo%1 = rs(%2 ).Value"_s.arg(n).arg(vb(grupo));
        s << u"     xGrupo%1 = rs(%2).Value"_s.arg(n).arg(vb(grupo))
          << u"     SetVar \"tp_GRUPO%1\", ToHTML( rs(%2) )"_s.arg(n).arg(vb(grupo))
          << u"     Do While Not rs.eof And %1 and ( iCounter < %2)"_s.arg(comparacoes.join(u" and "_s)).arg(m_paginacao);
    }
    if (selecao())
        s << u"          if ( xPai = ToHTML( rs(%1) ) ) then"_s.arg(vb(m_chave))
          << u"\t          SetVar \"tp_BarColor\", \"#A5ABFA\""_s << u"\t          SetVar \"tp_BarColorFont\", \"#FFFFFF\""_s
          << u"          else"_s << u"\t          SetVar \"tp_BarColor\", \"#FFFFFF\""_s
          << u"\t          SetVar \"tp_BarColorFont\", \"\""_s << u"          end if"_s;
    // Each column shows a further record of the same row. With two columns the counter rises by
    // one here and by one at the end of the row, so a page of 10 records has five rows.
    for (int j = 1; j <= m_colunas; ++j) {
        if (j == 1) {
            camposDaColuna(s, j);
            continue;
        }
        // A further column of the row: past the last record its cells stay empty.
        s << u"          iCounter = iCounter + 1"_s << u"          rs.MoveNext"_s << u"          if not rs.eof then"_s;
        camposDaColuna(s, j);
        s << u"          else"_s;
        for (const Campo &campo : mestre().campos) {
            if (!campo.naLista())
                continue;
            // Emptied because the values of the previous row would otherwise show again in the
            // unused cells. The link placeholder is cleared under the same condition under which
            // camposDaColuna sets it.
            s << u"          SetVar \"tp_%1_%2\", \"\""_s.arg(campo.campo).arg(j);
            if (!campo.html.isEmpty() && !campo.imagem())
                s << u"          SetVar \"htp_%1_%2\", \"\""_s.arg(campo.campo).arg(j);
        }
        s << u"          end if"_s;
    }
    // With several columns the record pointer may already stand at the end when the row closes,
    // and moving on from there would raise an error. With one column the loop condition has just
    // ruled that out.
    s << u"          SetVar \"tp_pagina\", ToHTML( ipage )"_s << u"          Parse \"DListLinks\", True"_s
      << u"          iCounter = iCounter + 1"_s
      << (m_colunas > 1 ? u"          if not rs.eof then rs.MoveNext"_s : u"          rs.MoveNext"_s);
    // Loops close from the innermost outwards. VBScript evaluates both sides of And, so going back
    // to the loop condition at the end of the records would still read a field; exit do prevents
    // that. Emptying the headings of this level and those above makes each appear once: when only
    // group 2 changes, heading 1 stays blank while heading 2 is filled anew.
    for (qsizetype k = niveis.size() - 1; k >= 0; --k) {
        s << u"         if rs.eof then exit do"_s;
        for (int n = niveis[k]; n >= 1; --n)
            s << u"         SetVar \"tp_GRUPO%1\", \"\""_s.arg(n);
        s << u"      Loop"_s;
    }
    s << u"  Loop"_s;
}

void ListaClassica::camposDaColuna(LineBuffer &s, int j) const
{
    const QString nomeTabela = mestre().nome;
    // Adds the current record to the totals. It runs once for every column, so each record shown
    // is counted once.
    for (const Campo &campo : mestre().campos)
        if (campo.totaliza)
            acumula(s, campo, u"xtp_%1_1"_s.arg(campo.campo), u"rs(%1)"_s.arg(vb(campo.campo)), u"          "_s);
    for (const Campo &campo : mestre().campos) {
        if (!campo.naLista())
            continue;
        const QString c = campo.campo;
        const QString marca = u"tp_%1_%2"_s.arg(c).arg(j);
        const QString valor = u"rs(%1)"_s.arg(vb(c));
        if (campo.tipoCampo == u"M"_s) {
            // A field of this type is read once into a variable and converted from binary to text
            // before it is escaped.
            s << u"          xtfld%1 = %2"_s.arg(c, valor)
              << u"          SetVar \"%1\", ToHTML( BinaryToString(xtfld%2) )"_s.arg(marca, c);
            continue;
        }
        if (campo.imagem()) {
            const QString cc = campo.campoChave;
            s << u"          fld%1 = ToURL( rs(%2) )"_s.arg(cc, vb(cc))
              << u"          SetVar \"%1\", \"showme.asp?where="_s.arg(marca) + cc + u"%3D\"&fld"_s + cc
                     + u"&\"&tabela="_s + nomeTabela + u"&campo="_s + c + u'"';
            continue;
        }
        if (!campo.quantDecimal.isEmpty()) {
            const int casas = numero(campo.quantDecimal);
            // An empty or Null value is shown as zero with the field's number of decimals.
            s << u"          if %1<>\"\" then"_s.arg(valor)
              << u"              SetVar \"%1\", ToHTML( formatnumber( %2, %3 ) )"_s.arg(marca, valor).arg(casas)
              << u"          Else"_s << u"              SetVar \"%1\", formatnumber( 0, %2)"_s.arg(marca).arg(casas)
              << u"          End if"_s;
        } else {
            s << u"          SetVar \"%1\", ToHTML( %2 )"_s.arg(marca, valor);
        }
        // The field's HTML text goes into the script without quotes, so it has to be a VBScript
        // expression, which is evaluated for every record.
        if (!campo.html.isEmpty())
            s << u"          SetVar \"htp_%1_%2\", ToHTML( %3 )"_s.arg(c).arg(j).arg(campo.html);
    }
    // Points to the page without the List ending, the target of the edit link in each row.
    s << u"          fldlink_name_URLLink = %1"_s.arg(vb(m_nomeArquivo + u".asp"_s))
      << u"          SetVar \"link_name_URLLink\", fldlink_name_URLLink"_s;
}

void ListaClassica::scriptDosFilhos(LineBuffer &s) const
{
    const QList<Tabela> filhas = detalhes();
    const bool totais = !filhas.isEmpty() && filhas.last().algumTotal();
    repository::Dados &dados = m_context.dados;
    for (qsizetype g = 1; g <= filhas.size(); ++g) {
        const Tabela &filha = filhas[g - 1];
        // The name of the child column that refers to the master record. If several fields carry a
        // link, the last one is used.
        QString ligacao;
        for (const Campo &campo : filha.campos)
            if (!campo.ligacao.isEmpty())
                ligacao = campo.campo;
        const QString rsFilho = u"rsFilho%1"_s.arg(g);
        const QString sql = u"sfSQL%1"_s.arg(g);
        s << u"  Dim %1"_s.arg(rsFilho);
        if (ligacao.isEmpty()) {
            s << u"  %1 = %2"_s.arg(sql, vb(m_sql.semOrdem() + m_sql.ordem()));
        } else {
            // The column's type in the source database decides how the key is passed: as text
            // through CStr or as a number through CDbl.
            const int tipo = repository::ObtemTipoCampo(dados.BancoOrigem, ligacao, filha.nome);
            const bool textual = tipo == int(db::FieldType::String) || tipo == int(db::FieldType::WideString);
            const QString coluna = filha.nome + u'.' + ligacao;
            const auto restrita = [&](const QString &valor) {
                // The condition is put into the SQL without its ORDER lines, and the order is
                // added after it. For table ITENS with link column PEDIDO it reads ITENS.PEDIDO=?
                // when a record is selected and ITENS.PEDIDO=0 when none is.
                const QString texto = colocaCondicao(m_sql.semOrdem(), coluna + u'=' + valor).texto();
                return vb(texto + u' ' + m_sql.ordem());
            };
            // An empty xPai fails the comparison and leads to the fixed key 0. A numeric column
            // also needs IsNumeric, as CDbl would stop the page on other text. RemoveAll comes
            // before the new value so that the only question mark meets that value and none from
            // an earlier query.
            s << (textual ? u"  If xPai & \"\" > \"0\" Then"_s : u"  If xPai & \"\" > \"0\" And IsNumeric( xPai ) Then"_s)
              << u"    aParametrosSQL.RemoveAll"_s
              << (textual ? u"    AdicionaParametro CStr( xPai )"_s : u"    AdicionaParametro CDbl( xPai )"_s)
              << u"    %1 = %2"_s.arg(sql, restrita(u"?"_s)) << u"  Else"_s
              << u"    %1 = %2"_s.arg(sql, restrita(textual ? u"'0'"_s : u"0"_s))
              << u"  End If"_s;
        }
        s << u"  openrs %1, %2"_s.arg(rsFilho, sql);
        if (totais) {
            s << u"  '1 - Defini as Variaveis de totalização do Sub-Detalhe (Master)"_s;
            for (const Campo &campo : filha.campos)
                if (campo.naLista() && campo.totaliza)
                    iniciaTotal(s, campo, u"xtpd_%1_1"_s.arg(campo.campo), u"  "_s);
        }
        // Cleared first so that a child without records leaves an empty list in the page instead
        // of the block's placeholders.
        s << u"  SetVar \"FilhoDListLinks%1\", \"\""_s.arg(g) << u"  Do while not %1.EOF"_s.arg(rsFilho);
        for (const Campo &campo : filha.campos) {
            const QString c = campo.campo;
            const QString valor = u"%1(%2)"_s.arg(rsFilho, vb(c));
            if (campo.totaliza)
                acumula(s, campo, u"xtpd_%1_1"_s.arg(c), u"%1( %2)"_s.arg(rsFilho, vb(c)), u"      "_s);
            // The primary key gets its placeholder filled even when it is not listed.
            if (!campo.naLista() && !campo.chavePrimaria)
                continue;
            const QString marca = u"tpf%1_%2_1"_s.arg(g).arg(c);
            // Decimals come first, with zero for an empty value. Other fields are cut to tamanho
            // characters unless they may wrap, and a size that is missing or zero leaves the text
            // whole.
            if (!campo.quantDecimal.isEmpty()) {
                const int casas = numero(campo.quantDecimal);
                s << u"      if %1 <> \"\" then"_s.arg(valor)
                  << u"\t      SetVar \"%1\", TOHTML( formatnumber( %2, %3 ) )"_s.arg(marca, valor).arg(casas)
                  << u"      Else"_s << u"          SetVar \"%1\", formatnumber( 0, %2)"_s.arg(marca).arg(casas)
                  << u"      End if"_s;
            } else if (campo.wrap != voc::Sim && numero(campo.tamanho) > 0) {
                s << u"\t  SetVar \"%1\", MID( TOHTML( %2 ), 1, %3)"_s.arg(marca, valor).arg(numero(campo.tamanho));
            } else {
                s << u"\t  SetVar \"%1\", TOHTML( %2 )"_s.arg(marca, valor);
            }
            if (!campo.html.isEmpty())
                s << u"      SetVar \"htpf%1_%2_1\", ToHTML( %3 )"_s.arg(g).arg(c, campo.html);
        }
        s << u"      Parse \"FilhoDListLinks%1\", True"_s.arg(g) << u"      %1.MoveNext"_s.arg(rsFilho) << u"  Loop"_s
          << u"     '2 - Guarda os Valores a serem exibidos do sub-detalhe"_s;
        if (totais)
            for (const Campo &campo : filha.campos)
                if (campo.naLista())
                    mostraTotal(s, campo, u"ttpd_%1_1"_s.arg(campo.campo), u"xtpd_%1_1"_s.arg(campo.campo), u" "_s);
    }
}

void ListaClassica::navegador(LineBuffer &s) const
{
    // On page 1 with no records left, everything fits on a single page and the navigator
    // disappears. Otherwise a next page is offered only while records remain and a previous one
    // only after page 1; the "_" marks the side without a target.
    s << u"  bEof = rs.eof"_s << u"  if rs.eof and iPage = 1 then"_s << u"      SetVar \"LinksNavigator\", \"\""_s
      << u"  else"_s << u"      if bEof then"_s << u"         SetVar \"LinksNavigatorLastPage\", \"_\""_s << u"      else"_s
      << u"         SetVar \"NextPage\", (iPage + 1)"_s << u"      end if"_s << u"      if iPage = 1 then"_s
      << u"         SetVar \"LinksNavigatorFirstPage\", \"_\""_s << u"      else"_s
      << u"         SetVar \"PrevPage\", (iPage - 1)"_s << u"      end if"_s << u"      SetVar \"LinksCurrentPage\", iPage"_s
      << u"      Parse \"LinksNavigator\", False"_s << u"  end if"_s;
}

QString mensagemDaFigura(const QString &campo)
{
    return u"O Campo Chave esta em Branco. Para a Exibição imagem\rNormalmente este campo deve ser prenchido com a "
           "chave\rprimaria da tabela. Campo="_s
        + campo;
}

} // namespace

// Order of work: read the tables, check what would make the page useless or unwritable, build the
// three texts, then save. Each check ends the run with a message before any of the three is saved;
// a page without tables ends silently.
void GeraArquivosRelatorio(GenerationContext &context)
{
    CopiaFigura(context, u"pesquisa.jpg"_s, QString(), u"figuras"_s);
    QStringList recusados;
    QList<Tabela> tabelas = leTabelas(context, recusados);
    if (tabelas.isEmpty())
        return;
    ListaClassica pagina(context, std::move(tabelas));
    // The key is needed for the selection link and the child lists; a login page is exempt.
    if (pagina.chave().isEmpty() && texto(context.dados.Paginas, u"TIPO"_s) != voc::TipoPaginaLogin) {
        context.mensagem(u"Favor informar o Campo que corresponde a chave primaria"_s);
        return;
    }
    const QString script = pagina.nome(u".asp"_s);
    // MontaPesquisaASP may already have noted some of these names, so each is added only if it is
    // not yet there and is reported once.
    for (const QString &nome : pagina.nomesRecusados())
        if (!recusados.contains(nome))
            recusados += nome;
    if (recusa(context, script, recusados))
        return;
    // The page size is the upper limit of the record loop, and with 0 not even the first record
    // would satisfy iCounter < 0.
    if (pagina.paginacao() < 1) {
        context.mensagem(refusals::fileNotWritten(
            script, u"a paginação da página %1 é menor que 1: nenhum registro seria mostrado."_s.arg(
                        texto(context.dados.Paginas, u"TITULO"_s))));
        return;
    }
    const QString figura = pagina.figuraSemChave();
    if (!figura.isEmpty()) {
        context.mensagem(mensagemDaFigura(figura));
        // No return follows here, so the generation has to end inside this call; without a key
        // column the picture's address could not be built.
        shell::silentStop();
    }
    // All three are finished before the first is written, so a stop while building leaves no
    // template without its script.
    const LineBuffer modelo = pagina.modelo();
    const LineBuffer estilo = pagina.estilo();
    const LineBuffer codigo = pagina.script();
    const QString folha = u"css\\"_s + pagina.nome(u".css"_s);
    // Dealt with before the first of the three files is saved, since the style sheet goes into a
    // folder of its own, for example css\ClienteList.css.
    exigePasta(context, folha);
    gravaPeloMemo(context, membro<shell::Memo>(context, u"MemoHtml"_s), pagina.nome(u".html"_s), modelo);
    gravaNoProjeto(context, folha, estilo);
    gravaPeloMemo(context, context.Memoasp, script, codigo);
}

} // namespace pelmora::generation::asp
