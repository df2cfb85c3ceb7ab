/*
 * Writes the PHP page that shows one record of a master table and, under it, the linked rows of
 * its detail tables. GeraFichaBDPHP reads the design, has recusas look for faults, and only then
 * lets Ficha write the text and PageFile save it. Ficha works from top to bottom: a prologue that
 * queries the record and lists its fields in $campos, the record itself, then a query and a list
 * per detail. The writing methods rely on recusas having passed.
 */
#include "generation/php/FichaBDPHP.h"

#include "generation/php/PaginasImpressas.h"
#include "generation/support/Refusals.h"
#include "generation/php/TelaDetalhesModelo.h"
#include "generation/support/GenerationContext.h"
#include "generation/support/LineBuffer.h"
#include "generation/support/OutputFolder.h"
#include "generation/support/PageFile.h"
#include "generation/support/SourceText.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using namespace tela;

namespace {

// Gives one element of the page's $campos array. A field that isn't a list passes the bare PHP
// word Null for its source table, key and shown column; a list field passes the three names as
// quoted strings.
QString entradaDaFicha(const model::Field &c)
{
    if (!c.lista())
        return u'[' + chavesDoCampo(c, u"Null"_s, u"Null"_s, u"Null"_s) + u']';
    return u'[' + chavesDoCampo(c, phpSingleQuoted(c.tabelaOrigem), phpSingleQuoted(c.campoChave), phpSingleQuoted(c.mostrarCampo))
        + u']';
}

// The link column of a detail: the first field with a LIGACAO.
const model::Field *ligacao(const model::Table &detalhe)
{
    for (const model::Field &c : detalhe.campos) {
        if (!c.ligacao.trimmed().isEmpty())
            return &c;
    }
    return nullptr;
}

// What keeps a detail's statement from being whole, one message a fault; empty when it is whole.
QStringList faltasDoDetalhe(const model::Table &detalhe)
{
    QStringList faltas;
    if (!ligacao(detalhe))
        faltas += u"a tabela %1 não tem campo de ligação."_s.arg(detalhe.nome);
    return faltas;
}

QStringList faltasDaLista(const model::Field &c)
{
    QStringList faltas;
    if (c.tabelaOrigem.trimmed().isEmpty())
        faltas += u"o campo %1 não tem Tabela Origem."_s.arg(c.campo);
    if (c.campoChave.trimmed().isEmpty())
        faltas += u"o campo %1 não tem Campo Chave."_s.arg(c.campo);
    if (c.mostrarCampo.trimmed().isEmpty())
        faltas += u"o campo %1 não tem campo a listar."_s.arg(c.campo);
    return faltas;
}

// Keeps references to the tables and to the first of them, the master, so the list must not be
// empty and must outlive the object.
class Ficha
{
public:
    Ficha(GenerationContext &context, const model::Page &pagina, const QList<model::Table> &tabelas)
        : m_context(context)
        , m_tabelas(tabelas)
        , m_mestre(tabelas.first())
    {
        m_titulo = pagina.titulo;
        m_acesso = pagina.controleAcesso;
        // One marked master field with a group is enough to lay the whole record out in cards by
        // group.
        for (const model::Field &c : m_mestre.campos)
            m_grupos = m_grupos || (c.marcado && !c.grupo.trimmed().isEmpty());
    }

    LineBuffer escreve()
    {
        cabecaDaPagina(m_texto, m_titulo, m_context.autor);
        m_texto << u"<link rel=\"stylesheet\" href=\"/main.css\">"_s
                << u"<link rel=\"stylesheet\" href=\"/tabelarel.css\">"_s << u"<!-- Bootstrap core CSS -->"_s
                << u"<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"_s << u"</head>"_s
                << u"<body>"_s;
        prologo();
        m_texto << u"<div class='container'>"_s << u"<?php include \"../../cabecalhorelatorio.php\";?>"_s << u"<?php"_s
                << u"echo \"<center><h3><strong>\" . htmlspecialchars($titulo, ENT_QUOTES) . \"</strong></h3></center>\";"_s;
        // The record has to come before the details, since each detail gives $titulo and $campos
        // new values and the record's loops read $campos. All of them write inside the PHP block
        // opened just above and closed after the loop.
        registro();
        for (const model::Table &t : m_tabelas) {
            if (t.detalhe())
                detalhe(t);
        }
        m_texto << u"echo \"</div>\";"_s << u"?>"_s << u"<?php include \"../../rodape.php\"; ?>"_s << u"</div>"_s
                << u"</body>"_s << u"</html>"_s;
        return m_texto;
    }

private:
    void prologo()
    {
        m_texto << u"<?php"_s << u"if ( ! session_id() ) @ session_start();"_s;
        exigeUsuario(m_texto);
        m_texto << u"include \"../../conexao.php\" ;"_s << u"include \"../../common2.php\" ;"_s
                << u"$acesso        = "_s + phpDoubleQuoted(m_acesso) + u';'
                << u"$nometabela    = "_s + phpDoubleQuoted(m_mestre.nome) + u';'
                << u"$chaveprimaria = \"ID\";"_s << u"$titulo        = "_s + phpDoubleQuoted(m_titulo) + u';'
                << u"$atitude       = "_s + leituraDaAtitude() + u';';
        consultaProtegida(m_texto, u"$tabela"_s, phpDoubleQuoted(u"SELECT * FROM "_s + m_mestre.nome + u" WHERE ID = ?"_s),
                          u"[$atitude]"_s);
        QStringList entradas;
        for (const model::Field &c : m_mestre.campos) {
            if (c.marcado)
                entradas += u'\t' + entradaDaFicha(c);
        }
        m_texto << QString() << u"$campos = ["_s << entradas.join(u",\n"_s) << u"];"_s << u"?>"_s;
    }

    // Gives the PHP call that draws one field, $obj being its entry in $campos. row is the PHP
    // expression for the record; completa adds two null arguments at the end.
    static QString chamada(const QString &row, bool completa)
    {
        return u"campopuro($obj[\"TIPO\"], %1, $obj[\"CAMPO\"], $obj[\"CAPTION\"], $obj[\"TAMANHO\"], $obj[\"OBRIGATORIO\"], "
               "$obj[\"TABELAORIGEM\"],$obj[\"CHAVE\"],$obj[\"LISTAR\"]%2)"_s
            .arg(row, completa ? u", null, null"_s : QString());
    }

    void coluna(const QString &recuo, const QString &row, bool completa)
    {
        m_texto << recuo + u"echo \"<div class='col-md-\" . (int) $obj[\"COLUNA\"] . \"'>\" . "_s + chamada(row, completa)
                + u" . \"</div>\";"_s;
    }

    // Writes the loops over the fields: group, line and field when the master has groups,
    // otherwise line and field. The arrays it walks are built by registro under a name that
    // depends on the same m_grupos, so the two must change together.
    void layout(const QString &row, bool completa)
    {
        if (m_grupos) {
            m_texto << u"\tforeach ($camposPorGrupoSubgrupo as $grupo => $linhas) {"_s
                    << u"\t\techo \"<div class='card'><div class='card-header alert alert-primary'><strong>\" . "
                       "htmlspecialchars((string) $grupo, ENT_QUOTES) . \"</strong></div><div class='card-body'>\";"_s
                    << u"\t\tforeach ($linhas as $camposDaLinha) {"_s << u"\t\t\techo \"<div class='row'>\";"_s
                    << u"\t\t\tforeach ($camposDaLinha as $obj) {"_s;
            coluna(u"\t\t\t\t"_s, row, completa);
            m_texto << u"\t\t\t}"_s << u"\t\t\techo \"</div>\";"_s << u"\t\t}"_s << u"\t\techo \"</div></div><br>\";"_s
                    << u"\t}"_s;
        } else {
            m_texto << u"\tforeach ($camposPorLinha as $camposDaLinha) {"_s << u"\t\techo \"<div class=\\\"row\\\">\";"_s
                    << u"\t\tforeach ($camposDaLinha as $obj) {"_s;
            coluna(u"\t\t\t"_s, row, completa);
            m_texto << u"\t\t}"_s << u"\t\techo \"</div>\";"_s << u"\t}"_s;
        }
    }

    void registro()
    {
        if (m_grupos)
            m_texto << u"$camposPorGrupoSubgrupo = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorGrupoSubgrupo[$campo['GRUPO']][$campo['LINHA']][] = $campo;"_s << u"}"_s;
        else
            m_texto << u"$camposPorLinha = [];"_s << u"foreach ($campos as $campo) {"_s
                    << u"\t$camposPorLinha[$campo['LINHA']][] = $campo;"_s << u"}"_s;
        // An $atitude of 0 asks for no record: the else branch draws the fields with an empty
        // string in place of the row. Another value that finds no row draws no field at all.
        m_texto << u"if ($atitude!=\"0\") {"_s << u"foreach ($tabela as $row) {"_s;
        layout(u"$row"_s, !m_grupos);
        m_texto << u"}"_s << u"} else {"_s;
        layout(u"\"\""_s, true);
        m_texto << u"}"_s;
    }

    // Writes one detail's query and its list. Columns, titles and names are gathered in step, so
    // that the same position in each speaks of the same column. Needs a link column, as ligacao's
    // result is used unchecked; recusas turns the page down without one.
    void detalhe(const model::Table &t)
    {
        QStringList colunas, juncoes, titulos, nomes;
        int n = 0;
        for (const model::Field &c : t.campos) {
            if (!c.marcado)
                continue;
            if (c.visivelNaLista()) {
                colunas += u"A."_s + c.campo;
                titulos += phpDoubleQuoted(c.titulo);
                nomes += phpDoubleQuoted(c.campo);
            }
            // A list field also brings the name it points to, even when its own column isn't
            // shown. CIDADE pointing to CIDADES, with key ID and shown column NOME, adds INNER
            // JOIN CIDADES T1 ON T1.ID = A.CIDADE and the column T1.NOME AS CIDADES_NOME. Numbered
            // aliases keep two joins to the same table apart.
            if (c.lista()) {
                const QString alias = u"T%1"_s.arg(++n);
                juncoes += u"INNER JOIN %1 %2 ON %2.%3 = A.%4"_s.arg(c.tabelaOrigem, alias, c.campoChave, c.campo);
                const QString nome = c.tabelaOrigem + u'_' + c.mostrarCampo;
                colunas += u"%1.%2 AS %3"_s.arg(alias, c.mostrarCampo, nome);
                titulos += phpDoubleQuoted(u"Nome do "_s + c.titulo);
                nomes += phpDoubleQuoted(nome);
            }
        }
        const QString sql = u"SELECT "_s + colunas.join(u", "_s) + u" FROM "_s + t.nome + u" A"_s
            + (juncoes.isEmpty() ? QString() : u' ' + juncoes.join(u' ')) + u" WHERE A."_s + ligacao(t)->campo + u" = ?"_s;
        const QString variavel = u"$tab_"_s + t.nome;
        consultaProtegida(m_texto, variavel, phpDoubleQuoted(sql), u"[$atitude]"_s);
        m_texto << u"$titulo = array("_s + titulos.join(u", "_s) + u");"_s
                << u"$campos = array("_s + nomes.join(u", "_s) + u");"_s
                << u"echo listatabelaD("_s + variavel + u", $campos, $titulo);"_s;
    }

    GenerationContext &m_context;
    const QList<model::Table> &m_tabelas;
    const model::Table &m_mestre;
    QString m_titulo, m_acesso;
    bool m_grupos = false;
    LineBuffer m_texto;
};

// The designs that would give a broken statement or page.
FaltasDoDesenho recusas(const QList<model::Table> &tabelas)
{
    FaltasDoDesenho recusa;
    for (const model::Table &t : tabelas) {
        // The first table is checked whatever its kind; the others only when they are details,
        // because the page uses no others.
        if (&t != &tabelas.first() && !t.detalhe())
            continue;
        recusa.anotaNome(t.nome);
        if (t.detalhe())
            recusa.faltas += faltasDoDetalhe(t);
        for (const model::Field &c : t.campos) {
            // Unmarked fields aren't written, except for a detail's link column, which its WHERE
            // names whether marked or not.
            if (!c.marcado && !(t.detalhe() && &c == ligacao(t)))
                continue;
            recusa.anotaNome(c.campo);
            if (c.lista()) {
                recusa.faltas += faltasDaLista(c);
                // Only a detail puts these names into its SQL text; the master passes them on as
                // quoted strings. Blank ones are already among the faults above, so they aren't
                // noted again.
                if (t.detalhe()) {
                    for (const QString &nome : {c.tabelaOrigem, c.campoChave, c.mostrarCampo}) {
                        if (!nome.trimmed().isEmpty())
                            recusa.anotaNome(nome);
                    }
                }
            }
        }
    }
    return recusa;
}

} // namespace

void GeraFichaBDPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const model::Page desenho = model::readPage(dados);
    const QString arquivo = desenho.nomeArquivo.toLower() + u".php"_s;
    const QList<model::Table> tabelas = model::readTables(dados);
    if (tabelas.isEmpty())
        return;
    const FaltasDoDesenho recusa = recusas(tabelas);
    if (!recusa.vazia()) {
        context.mensagem(recusa.mensagem(arquivo));
        return;
    }
    const std::optional<PageFile> files = PageFile::forCurrentPage(context);
    if (!files)
        return;
    // The whole text is built first; the folder and the file come after it.
    const LineBuffer pagina = Ficha(context, desenho, tabelas).escreve();
    files->createFolder(context);
    files->saveUnguarded(arquivo, pagina.lines());
}

} // namespace pelmora::generation::php
