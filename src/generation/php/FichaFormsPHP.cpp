/*
 * Writes the PHP page of a printed form, laid out as bands of table cells under tab and group
 * headings. GeraFichaFormsPHP checks the design, reads the page's field rows, and saves the text
 * that Formulario writes. Two views of the fields meet here: the first table's own list gives the
 * order of tabs and groups, while the rows read by camposDasFaixas, from all the page's tables,
 * fill the bands. The generated body stands inside a PHP loop over the query's rows, so its cells
 * read $row, and list cells read $valorL, set just before them.
 */
#include "generation/php/FichaFormsPHP.h"

#include "db/Dataset.h"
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

#include <QDir>

#include <optional>

namespace pelmora::generation::php {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;
using namespace tela;

namespace {

// The class names are a contract with the code below: topo heads a tab, vertical holds a group's
// name, campo and camposemdados are the cells, numeroitem and numeroitem2 the small boxes in them.
const char16_t *const EstiloDoFormulario = uR"css(<style>
body { font-family: Arial, Verdana, sans-serif; }
span { font-size: 16px; font-weight: bold; }
span s1 { font-size: 10px; }
table { width: 800px; font-size: 10px; }
td { vertical-align: top; }
td span.numeroitem { width: 13px; height: 13px; text-align: center; border: 1px solid #333; font-family: Verdana; font-size: 9px; font-weight: bold; display: inline-block; padding: 4px; border-radius: 4px; }
td span.numeroitem2 { width: 11px; height: 11px; text-align: center; border: 1px solid #333; font-family: Verdana; font-size: 8px; font-weight: bold; display: inline-block; padding: 2px 4px; border-radius: 4px; }
td.numero { background-color: silver; padding: 4px 8px; border: none; border-radius: 4px; display: inline-block; font-weight: bold; width: 80px; }
td.topo { border: 3px solid #333; border-radius: 10px; padding: 15px; background-color: #ffeecc; box-shadow: 2px 2px 6px rgba(0, 0, 0, 0.2); line-height: 1.5; width: 800px; }
td.center { text-align: center; }
td.vertical { border: 2px solid #333; writing-mode: vertical-lr; text-orientation: mixed; padding: 10px 5px; text-align: center; white-space: nowrap; font-weight: bold; background-color: silver; }
td.campo { border-left: 1px solid #333; border-right: 1px solid #333; border-bottom: 1px solid #333; border-top: none; padding: 4px 8px; border-radius: 0 0 4px 4px; margin: 0; }
td.camposemdados { border-left: 1px solid #333; border-right: 1px solid #333; margin: 0; }
</style>)css";

// A field of the page's bands, as the repository holds it, with its tab and group (null when unset).
struct CampoDaFaixa
{
    QString campo, titulo, valorPadrao, linha, comprimento, tipo, mostrarCampo, tabelaOrigem;
    std::optional<QString> aba, grupo;

    // Whether the field is in the band of that tab and group; an empty name stands for one unset.
    bool naFaixa(const QString &abaDaFaixa, const QString &grupoDaFaixa) const
    {
        // An unset value is never equal to a name, so a field without a tab stays out of every
        // named tab's bands.
        const auto igual = [](const std::optional<QString> &valor, const QString &nome) {
            return nome.isEmpty() ? !valor.has_value() : valor == nome;
        };
        return igual(aba, abaDaFaixa) && igual(grupo, grupoDaFaixa);
    }
};

// Every field row of the page, of all its tables, in LINHA and NUMERO order.
QList<CampoDaFaixa> camposDasFaixas(repository::Dados &dados, const QVariant &pagina)
{
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    // LINHA has to lead the order, as faixa starts a new table row whenever it changes; NUMERO
    // then puts the cells of a row in sequence.
    query.selectSql().setLines({u"SELECT CAMPO, TITULO, VALORPADRAO, LINHA, COMPRIMENTO, TIPO, MOSTRARCAMPO, TABELAORIGEM, "
                                u"TABULACAO, GRUPO"_s,
                                u"FROM CAMPOS WHERE PAGINA = :PAGINA ORDER BY LINHA, NUMERO"_s});
    query.param(u"PAGINA"_s).setValue(pagina);
    query.open();
    const auto talvez = [&query](const QString &coluna) -> std::optional<QString> {
        const db::Field &field = query.fieldByName(coluna);
        return field.isNull() ? std::nullopt : std::optional<QString>(field.asString());
    };
    QList<CampoDaFaixa> campos;
    // The values follow the order in which the struct declares its members. Eight of them are
    // QString, so two swapped ones would still compile.
    for (query.first(); !query.eof(); query.next())
        campos += CampoDaFaixa {texto(query, u"CAMPO"_s),        texto(query, u"TITULO"_s), texto(query, u"VALORPADRAO"_s),
                                texto(query, u"LINHA"_s),        texto(query, u"COMPRIMENTO"_s), texto(query, u"TIPO"_s),
                                texto(query, u"MOSTRARCAMPO"_s), texto(query, u"TABELAORIGEM"_s),
                                talvez(u"TABULACAO"_s),           talvez(u"GRUPO"_s)};
    query.close();
    return campos;
}

// The record's value of a column, as the page's PHP reads it.
QString coluna(const QString &campo)
{
    return u"($row["_s + phpSingleQuoted(campo) + u"] ?? null)"_s;
}

// The shown value of a field by its type: formatted, escaped, a line break for a missing one.
QString valorDoCampo(const CampoDaFaixa &c)
{
    const QString v = coluna(c.campo);
    const auto formatado = [&](const QString &funcao) {
        return u"<?= htmlspecialchars((string) %1(%2 ?? ''), ENT_QUOTES) ?>"_s.arg(funcao, v);
    };
    // arg puts the column into each %1, so one argument serves both the test and the value.
    if (c.tipo == voc::TipoCampoData)
        return u"<?= %1 === null ? '<br>' : htmlspecialchars((string) FormatDate2(%1), ENT_QUOTES) ?>"_s.arg(v);
    // $valorL is set by the look-up that faixa writes just before this cell.
    if (c.tipo == voc::TipoCampoLista)
        return ecoaEscapado(u"$valorL"_s);
    if (c.tipo == voc::TipoCampoTimestamp)
        return formatado(u"FormatTimeStamp"_s);
    if (c.tipo == voc::TipoCampoCep)
        return formatado(u"FormataCEP"_s);
    if (c.tipo == voc::TipoCampoTelefone)
        return formatado(u"FormataTelefone"_s);
    if (c.tipo == voc::TipoCampoVirtual)
        return u"<br><br>"_s;
    return u"<?= %1 === null ? '<br>' : htmlspecialchars((string) %1, ENT_QUOTES) ?>"_s.arg(v);
}

// Tells whether a title is laid out with its first two characters in a box. The comparison is by
// text, from 01 to 99: 07 Nome is in, while 00 Nome and Nome are out, the latter because letters
// sort after digits. A title of one character is out too.
bool numerado(const QString &titulo)
{
    const QString numero = titulo.left(2);
    return numero.size() == 2 && numero >= u"01"_s && numero <= u"99"_s;
}

// Gives one table cell of the form. The title's number decides first, then the default value, and
// only then the type. For a combo titled 07 Sexo, without a default, the cell holds 07 in a box,
// Sexo, a line break and the record's value in a second box.
QString celula(const CampoDaFaixa &c)
{
    const int comprimento = c.comprimento.toInt();
    const QString cs = comprimento > 1 ? u" colspan="_s + QString::number(comprimento) : QString();
    const QString cheia = u"<td class=\"campo\""_s + cs + u'>';
    const QString vazia = u"<td class=\"camposemdados\""_s + cs + u'>';
    const QString valor = valorDoCampo(c);
    const QString padrao = htmlEscaped(c.valorPadrao);
    const QString titulo = htmlEscaped(c.titulo);
    const bool combo = c.tipo == voc::TipoCampoCombo;
    if (!numerado(c.titulo)) {
        if (!c.valorPadrao.isEmpty())
            return cheia + titulo + u"<br><center>"_s + padrao + u"</center></td>"_s;
        if (combo)
            return cheia + u"<span class=\"numeroitem2\"><b>"_s + valor + u"</b></span>&nbsp;"_s + titulo + u"</td>"_s;
        if (c.tipo.isEmpty())
            return vazia + titulo + u"<br></td>"_s;
        return cheia + titulo + u"<br><b>"_s + valor + u"</b></td>"_s;
    }
    // Cuts the title as stored and escapes the pieces afterwards, so the cut can't fall inside an
    // HTML entity.
    const QString rotulo = u"<span class=\"numeroitem\">"_s + htmlEscaped(c.titulo.left(2)) + u"</span>"_s
        + htmlEscaped(c.titulo.mid(2)) + u"<br>"_s;
    const QString emDestaque = u"<span class=\"numeroitem\"><b>"_s + valor + u"</b></span>"_s;
    if (!c.valorPadrao.isEmpty()) {
        if (c.tipo == voc::TipoCampoTexto)
            return cheia + rotulo + u"<center>"_s + padrao + u"</center></td>"_s;
        return cheia + rotulo + padrao + u' ' + emDestaque + u"</td>"_s;
    }
    if (combo)
        return cheia + rotulo + emDestaque + u"</td>"_s;
    // No value to print: a field without a type, or a virtual one, gets just its label, in the
    // cell style without a bottom border.
    if (c.tipo.isEmpty() || c.tipo == voc::TipoCampoVirtual)
        return vazia + rotulo + u"</td>"_s;
    return cheia + rotulo + u"<b>"_s + valor + u"</b></td>"_s;
}

// The look-up of a LISTA field's shown name, bound to the record's value; an empty name when it finds none.
void buscaDaLista(LineBuffer &texto, const CampoDaFaixa &c)
{
    // Emptied for each field, so a look-up that finds nothing can't show the name left by the one
    // before.
    texto << u"<?php"_s << u"$valorL = '';"_s;
    consultaProtegida(texto, u"$tabelaL"_s,
                      phpDoubleQuoted(u"SELECT FIRST 1 "_s + c.mostrarCampo + u" FROM "_s + c.tabelaOrigem + u" WHERE ID = ?"_s),
                      u'[' + coluna(c.campo) + u']');
    // The key is in capitals because Firebird returns unquoted column names that way.
    texto << u"foreach ($tabelaL as $rowL) {"_s << u"\t$valorL = $rowL["_s + phpSingleQuoted(c.mostrarCampo.toUpper()) + u"];"_s
          << u"}"_s << u"?>"_s;
}

// Start values for secoes. They have to differ from any tab or group in use, the empty name
// included, or the first heading or band would be left out.
const QString NenhumaAba = u"x@@SDFsf"_s;
const QString NenhumGrupo = u"x@@SDFsf:::?"_s;

class Formulario
{
public:
    Formulario(GenerationContext &context, const model::Page &pagina, const model::Table &tabela,
               const SqlComAtitude &sql, const QList<CampoDaFaixa> &faixas)
        : m_context(context)
        , m_tabela(tabela)
        , m_sql(sql)
        , m_faixas(faixas)
    {
        m_titulo = pagina.titulo;
        m_acesso = pagina.controleAcesso;
        m_onLoad = pagina.onLoad;
    }

    LineBuffer escreve()
    {
        cabecaDaPagina(m_texto, m_titulo, m_context.autor);
        m_texto << QString::fromUtf16(EstiloDoFormulario)
                << u"</head>"_s << u"<body>"_s;
        // dados leaves the PHP loop over the rows open and the closing lines below end it, so what
        // is written in between repeats for each row; with no row the body stays empty.
        dados();
        m_texto << m_onLoad << QString();
        cabecalho();
        secoes();
        m_texto << u"<?php"_s << u"} ?>"_s << u"</body>"_s << u"</html>"_s;
        return m_texto;
    }

private:
    void dados()
    {
        // One $atitude for each placeholder counted in m_sql: 2 gives [$atitude, $atitude].
        QStringList argumentos;
        for (int i = 0; i < m_sql.parametros; ++i)
            argumentos += u"$atitude"_s;
        m_texto << u"<?php"_s << u"if ( ! session_id() ) @ session_start();"_s;
        exigeUsuario(m_texto);
        m_texto << u"include \"../../conexao.php\";"_s << u"include \"../../funcoes.php\";"_s
                << u"$acesso = "_s + phpDoubleQuoted(m_acesso) + u';' << u"$nometabela = "_s + phpDoubleQuoted(m_tabela.nome) + u';'
                << u"$chaveprimaria = \"ID\";"_s << u"$titulo = "_s + phpDoubleQuoted(m_titulo) + u';'
                << u"$atitude = "_s + leituraDaAtitude() + u';' << u"$SQL = "_s + phpDoubleQuoted(m_sql.sql) + u';';
        consultaProtegida(m_texto, u"$tabela"_s, u"$SQL"_s, u'[' + argumentos.join(u", "_s) + u']');
        m_texto << u"foreach ($tabela as $row) {"_s << u"?>"_s;
    }

    void cabecalho()
    {
        m_texto << u"<table>"_s << u"<tr>"_s
                << u"<td class=\"center\">Republica Federativa do Brasil<br>Ministério da Saúde</td>"_s
                << u"<td class=\"center\">"_s << u"\t\t<h1>SINAN</h1>"_s
                << u"\t\t<h2>SISTEMA DE INFORMAÇÃO DE AGRAVOS DE NOTIFICAÇÃO</h2>"_s
                << u"\t\t<h3><center>"_s + htmlEscaped(m_titulo) + u"</center></h2>"_s << u"</td>"_s
                << u"<td class=\"numero\">Nº "_s + ecoaEscapado(coluna(u"ID"_s)) + u"</td>"_s << u"</tr>"_s << u"</table>"_s;
    }

    // Walks the first table's fields only to find where a tab or a group changes; faixa prints the
    // cells. A band is written whole at the change, so the fields of one group must stand
    // together, or the same band comes out twice.
    void secoes()
    {
        QString aba = NenhumaAba;
        QString grupo = NenhumGrupo;
        for (const model::Field &c : m_tabela.campos) {
            if (c.tabulacao != aba) {
                aba = c.tabulacao;
                // Starting the group over gives a group of the same name its own band in the new
                // tab.
                grupo = NenhumGrupo;
                // The first two characters of a tab's name aren't printed: 01Dados shows as Dados.
                // faixa does the same with a group's name.
                m_texto << u"<table>"_s << u"<tr><td class=\"topo\">"_s + htmlEscaped(aba.mid(2)) + u"</td></tr>"_s
                        << u"</table>"_s;
            }
            if (c.grupo != grupo) {
                grupo = c.grupo;
                faixa(aba, grupo);
            }
        }
    }

    void faixa(const QString &aba, const QString &grupo)
    {
        m_texto << u"<table>"_s << u"<tr>"_s << u"<td class=\"vertical\">"_s + htmlEscaped(grupo.mid(2)) + u"</td>"_s
                << u"<td>"_s << u"<table>"_s;
        QString linha;
        // A flag of its own, since a first field with an empty LINHA would equal the start value
        // of linha and get no table row.
        bool aberta = false;
        for (const CampoDaFaixa &c : m_faixas) {
            if (!c.naFaixa(aba, grupo))
                continue;
            if (!aberta || c.linha != linha) {
                if (aberta)
                    m_texto << u"</tr>"_s;
                m_texto << u"<tr>"_s;
                linha = c.linha;
                aberta = true;
            }
            if (c.tipo == voc::TipoCampoLista)
                buscaDaLista(m_texto, c);
            m_texto << celula(c);
        }
        if (aberta)
            m_texto << u"</tr>"_s;
        m_texto << u"</table>"_s << u"</td>"_s << u"</tr>"_s << u"</table>"_s;
    }

    GenerationContext &m_context;
    const model::Table &m_tabela;
    SqlComAtitude m_sql;
    QString m_titulo, m_acesso, m_onLoad;
    const QList<CampoDaFaixa> &m_faixas;
    LineBuffer m_texto;
};

// What keeps the page from being whole: the statement, and the look-ups of every field of the page.
FaltasDoDesenho recusas(repository::Dados &dados, const model::Table &tabela)
{
    FaltasDoDesenho recusa;
    if (tabela.stringSql.trimmed().isEmpty())
        recusa.faltas += u"a tabela %1 não tem SQL."_s.arg(tabela.nome);
    // Looks at the list fields of the whole page and not just the first table's, because
    // camposDasFaixas brings them all to the bands, where each one printed gets a look-up.
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    query.selectSql().setLines({u"SELECT CAMPO, TABELAORIGEM, MOSTRARCAMPO FROM CAMPOS"_s,
                                u"WHERE PAGINA = :PAGINA AND TIPO = 'LISTA' ORDER BY LINHA, NUMERO"_s});
    query.param(u"PAGINA"_s).setValue(dados.Paginas.fieldByName(u"INDICE"_s).value());
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        const QString campo = texto(query, u"CAMPO"_s);
        for (const QString &coluna : {u"TABELAORIGEM"_s, u"MOSTRARCAMPO"_s}) {
            // Both names go straight into the look-up's SQL text, so a present one is noted for
            // checking and a blank one is a fault in itself.
            const QString nome = texto(query, coluna);
            if (nome.trimmed().isEmpty())
                recusa.faltas += u"o campo %1 não tem %2."_s.arg(campo, coluna == u"TABELAORIGEM"_s ? u"Tabela Origem"_s
                                                                                           : u"campo a listar"_s);
            else
                recusa.anotaNome(nome);
        }
    }
    query.close();
    return recusa;
}

} // namespace

void GeraFichaFormsPHP(GenerationContext &context)
{
    repository::Dados &dados = context.dados;
    const model::Page desenho = model::readPage(dados);
    const QString arquivo = desenho.nomeArquivo.toLower() + u".php"_s;
    const QList<model::Table> tabelas = model::readTables(dados);
    if (tabelas.isEmpty())
        return;
    const FaltasDoDesenho recusa = recusas(dados, tabelas.first());
    if (!recusa.vazia()) {
        context.mensagem(recusa.mensagem(arquivo));
        return;
    }
    const QList<CampoDaFaixa> faixas = camposDasFaixas(dados, desenho.indice);
    const OutputFolder output(texto(dados.Projeto, u"CAMINHO"_s));
    const QString &tabelaPadrao = desenho.tabelaPadrao;
    // The page's includes climb two folders, so its place two levels below the project's folder
    // must stay.
    const QString pasta = output.below({u"cadastros"_s, tabelaPadrao}, LetterCase::Lower);
    createOneLevel(context, pasta, QDir::toNativeSeparators(pasta));
    // ligaAtitude yields the statement and the number of values to bind to it; recusas has already
    // ruled out a blank one.
    const LineBuffer pagina =
        Formulario(context, desenho, tabelas.first(), ligaAtitude(tabelas.first().stringSql), faixas).escreve();
    saveLines(output.below({u"cadastros"_s, tabelaPadrao, arquivo}, LetterCase::Lower), pagina.lines(),
              FileEncoding::Utf8WithBom);
}

} // namespace pelmora::generation::php
