/*
 * Loads a page's repository rows into plain Page, Table and Field values and answers the questions
 * writers ask of them. Column tables pair each text member with its repository column, so one loop
 * fills a whole struct. readTables walks dados.Tabelas and calls readTable on each row, which
 * reads the rows of dados.Campos, then the key, the source table and what follows from both. The
 * datasets in Dados are shared cursors, so these reads move them or depend on where they stand.
 * readProcedures is a separate step on tables already read.
 */
#include "generation/model/PageModel.h"

#include "db/Dataset.h"
#include "generation/support/GenerationContext.h"
#include "repository/Dados.h"
#include "repository/Vocabulario.h"

#include <QVariant>

#include <algorithm>

namespace pelmora::generation::model {

using namespace Qt::StringLiterals;
namespace voc = vocabulario;

bool umDe(const QString &valor, std::initializer_list<QString> valores)
{
    return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

bool Field::daPagina() const
{
    // Blank or non-numeric LINHA converts to 0, so such a row counts as a page field; the query in
    // chaveDaTabela treats a null LINHA the same way.
    return linha.toInt() < 999 && campo != u"CAMPOHASH"_s;
}

bool Field::visivelNaLista() const
{
    // Only an explicit "no" hides the field; a blank column leaves it visible.
    return visivel != voc::Nao;
}

bool Field::somenteLeitura() const
{
    return leitura == voc::Sim;
}

bool Field::busca() const
{
    return tipoEm({voc::TipoCampoLista, voc::TipoCampoListaProc, voc::TipoCampoListaProc2, voc::TipoCampoSelectPicker});
}

bool Field::lista() const
{
    return tipo == voc::TipoCampoLista;
}

bool Field::figura() const
{
    return tipoEm({voc::TipoCampoFoto, voc::TipoCampoImage});
}

bool Field::temEvento() const
{
    return std::any_of(eventos.begin(), eventos.end(), [](const QString &e) { return !e.isEmpty(); });
}

// The name must match an entry of ColunasDeEvento exactly, case included. An unknown name gives
// the same empty text as an event that is not set.
QString Field::evento(QStringView coluna) const
{
    for (std::size_t i = 0; i < ColunasDeEvento.size(); ++i)
        if (coluna == QStringView(ColunasDeEvento[i]))
            return eventos[i];
    return {};
}

QString Field::textoDoEvento() const
{
    QString texto;
    for (std::size_t i = 0; i < eventos.size(); ++i) {
        // Each part starts with its own space, so the result can directly follow other attributes.
        // With ONFOCUS holding a() and ONCLICK holding b() the text is " onfocus=a() onclick=b()";
        // the stored value is added as it is, with no quotes.
        if (!eventos[i].isEmpty())
            texto += u' ' + QString::fromUtf16(ColunasDeEvento[i]).toLower() + u'=' + eventos[i];
    }
    return texto;
}

bool Table::detalhe() const
{
    return tipo == voc::TabelaDetalhe;
}

bool Table::detalheEditavel() const
{
    // A blank EDITAVEL counts as editable.
    return detalhe() && editavel != voc::Nao;
}

QString Table::chave() const
{
    for (const Field &c : campos) {
        if (c.daPagina() && c.chavePrimaria)
            return c.campo;
    }
    // Reached when the field rows were read under a filter that left the key out; readTable fills
    // this member beforehand.
    return chaveDaTabela;
}

QStringList Table::chaves() const
{
    QStringList nomes;
    for (const Field &c : campos) {
        if (c.chavePrimaria)
            nomes << c.campo;
    }
    return nomes;
}

QString Table::ultimaChave() const
{
    const QStringList nomes = chaves();
    return nomes.isEmpty() ? QString() : nomes.last();
}

QString Table::tipoDe(const QString &campo) const
{
    // Searches backwards, so of two rows with the same CAMPO the later one decides, whereas
    // campoNomeado returns the earlier one.
    for (auto c = campos.crbegin(); c != campos.crend(); ++c) {
        if (c->campo == campo)
            return c->tipo;
    }
    return {};
}

// The pointer leads into campos, so it is valid only while this table lives and its list is not
// changed. A link of nothing but spaces counts as none.
const Field *Table::ligacao() const
{
    for (const Field &c : campos) {
        if (!c.ligacao.trimmed().isEmpty())
            return &c;
    }
    return nullptr;
}

const Field *Table::campoNomeado(const QString &campo) const
{
    for (const Field &c : campos) {
        if (c.campo == campo)
            return &c;
    }
    return nullptr;
}

bool temFiltros(const QList<Table> &tabelas)
{
    return std::any_of(tabelas.begin(), tabelas.end(),
                       [](const Table &t) { return t.temCampo([](const Field &c) { return c.comFiltro(); }); });
}

bool Table::temCampo(const std::function<bool(const Field &)> &teste) const
{
    return std::any_of(campos.begin(), campos.end(), teste);
}

QList<Field> Table::filtrados(const std::function<bool(const Field &)> &teste) const
{
    QList<Field> escolhidos;
    std::copy_if(campos.begin(), campos.end(), std::back_inserter(escolhidos), teste);
    return escolhidos;
}

namespace {

// A text column of a repository row and the member it is read into.
template<typename Row>
struct TextColumn
{
    QString Row::*member;
    const char16_t *column;
};

// Adding a text column takes a member in Field and a row here; FieldRowReader sizes its array from
// this table and follows its order.
constexpr TextColumn<Field> FieldColumns[] = {
    {&Field::campo, u"CAMPO"},
    {&Field::titulo, u"TITULO"},
    {&Field::tipo, u"TIPO"},
    {&Field::linha, u"LINHA"},
    {&Field::comprimento, u"COMPRIMENTO"},
    {&Field::tabulacao, u"TABULACAO"},
    {&Field::grupo, u"GRUPO"},
    {&Field::tamanho, u"TAMANHO"},
    {&Field::obrigatorio, u"OBRIGATORIO"},
    {&Field::leitura, u"LEITURASOMENTE"},
    {&Field::pesquisa, u"PESQUISA"},
    {&Field::valorPadrao, u"VALORPADRAO"},
    {&Field::color, u"COLOR"},
    {&Field::tabelaOrigem, u"TABELAORIGEM"},
    {&Field::campoChave, u"CAMPOCHAVE"},
    {&Field::mostrarCampo, u"MOSTRARCAMPO"},
    {&Field::valorPopup, u"VALORPOPUP"},
    {&Field::visivel, u"VISIVEL"},
    {&Field::ligacao, u"LIGACAO"},
    {&Field::funcao, u"FUNCAO"},
    {&Field::quantDecimal, u"QUANTDECIMAL"},
    {&Field::origem, u"ORIGEM"},
    {&Field::comprimentoFiltro, u"COMPRIMENTOFILTRO"},
    {&Field::tipoCampo, u"TIPOCAMPO"},
    {&Field::checkBox, u"CHECKBOX"},
    {&Field::dropdownCount, u"DROPDOWNCOUNT"},
    {&Field::valorChecado, u"VALORCHECADO"},
    {&Field::valorNaoChecado, u"VALORNAOCHECADO"},
    {&Field::mascaras, u"MASCARAS"},
    {&Field::displayFormat, u"DISPLAYFORMAT"},
    {&Field::esquerda, u"ESQUERDA"},
    {&Field::topo, u"TOPO"},
    {&Field::comprimentoEdit, u"COMPRIMENTOEDIT"},
    {&Field::alinhamento, u"ALINHAMENTO"},
    {&Field::wrap, u"WRAP"},
    {&Field::html, u"HTML"},
    {&Field::font, u"FONT"},
    {&Field::fontSize, u"FONTSIZE"},
    {&Field::fontNegrito, u"FONTNEGRITO"},
    {&Field::fontItalico, u"FONTITALICO"},
    {&Field::fontColor, u"FONTCOLOR"},
    {&Field::ajax, u"AJAX"},
};

constexpr TextColumn<Table> TableColumns[] = {
    {&Table::nome, u"NOME"},
    {&Table::tipo, u"TIPO"},
    {&Table::editavel, u"EDITAVEL"},
    {&Table::botaoGravar, u"BOTAOGRAVAR"},
    {&Table::botaoWhatsapp, u"BOTAOWHATSAPP"},
    {&Table::naoMudarSql, u"NAOMUDARSTRINGSQL"},
    {&Table::stringSql, u"STRINGSQL"},
    {&Table::descricao, u"DESCRICAO"},
    {&Table::tipoTabela, u"TIPOTABELA"},
    {&Table::botaoImprime, u"BOTAOIMPRIME"},
    {&Table::linhaPagina, u"LINHAPAGINA"},
    {&Table::campoLigacao, u"CAMPOLIGACAO"},
    {&Table::naoAdicionarWhere, u"NAOADICIONARWHERE"},
    {&Table::graphLabel, u"GRAPH_LABEL"},
    {&Table::graphValor, u"GRAPH_VALOR"},
    {&Table::botaoEdicao, u"BOTAOEDICAO"},
    {&Table::botaoInsert, u"BOTAOINSERT"},
    {&Table::botaoExclusao, u"BOTAOEXCLUSAO"},
};

constexpr TextColumn<Page> PageColumns[] = {
    {&Page::titulo, u"TITULO"},
    {&Page::tipo, u"TIPO"},
    {&Page::nomeArquivo, u"NOMEARQUIVO"},
    {&Page::caminho, u"CAMINHO"},
    {&Page::tabelaPadrao, u"TABELAPADRAO"},
    {&Page::controleAcesso, u"CONTROLEACESSO"},
    {&Page::onLoad, u"ONLOAD"},
    {&Page::stringSql, u"STRINGSQL"},
    {&Page::tipoGrafico, u"TIPOGRAFICO"},
};

template<typename Row, std::size_t N>
void readColumns(Row &row, const db::Dataset &rows, const TextColumn<Row> (&columns)[N])
{
    for (const TextColumn<Row> &c : columns)
        row.*c.member = texto(rows, QString::fromUtf16(c.column));
}

// Reads the field rows of a dataset, each column found once for all its rows.
class FieldRowReader
{
public:
    // Resolves the columns by name once. The reader keeps pointers and references to the dataset's
    // fields, so it must not outlive the dataset.
    explicit FieldRowReader(const db::Dataset &c)
        : m_chavePrimaria(c.fieldByName(u"CHAVEPRIMARIA"_s))
        , m_marcado(c.fieldByName(u"MARCADO"_s))
        , m_marcado1(c.fieldByName(u"MARCADO1"_s))
        , m_totaliza(c.fieldByName(u"TOTALIZA"_s))
        , m_nivelGrupo(c.fieldByName(u"NIVELGRUPO"_s))
    {
        for (std::size_t i = 0; i < std::size(FieldColumns); ++i)
            m_texts[i] = &c.fieldByName(QString::fromUtf16(FieldColumns[i].column));
        for (std::size_t i = 0; i < ColunasDeEvento.size(); ++i)
            m_eventos[i] = &c.fieldByName(QString::fromUtf16(ColunasDeEvento[i]));
    }

    // Takes the values of the row the dataset stands on at the time of the call; moving the
    // dataset between calls is what yields the next row.
    Field read() const
    {
        Field campo;
        for (std::size_t i = 0; i < std::size(FieldColumns); ++i)
            campo.*FieldColumns[i].member = m_texts[i]->asString();
        for (std::size_t i = 0; i < ColunasDeEvento.size(); ++i)
            campo.eventos[i] = m_eventos[i]->asString();
        // The flags are true only for the exact "yes" value; blank or anything else is false.
        campo.chavePrimaria = m_chavePrimaria.asString() == voc::Sim;
        campo.marcado = m_marcado.asString() == voc::Sim;
        campo.marcado1 = m_marcado1.asString() == voc::Sim;
        campo.totaliza = m_totaliza.asString() == voc::Sim;
        campo.nivelGrupo = m_nivelGrupo.asInteger();
        return campo;
    }

private:
    // Entry i belongs to FieldColumns[i], as entry i of m_eventos belongs to ColunasDeEvento[i];
    // read relies on both pairings.
    std::array<const db::Field *, std::size(FieldColumns)> m_texts {};
    std::array<const db::Field *, ColunasDeEvento.size()> m_eventos {};
    const db::Field &m_chavePrimaria;
    const db::Field &m_marcado;
    const db::Field &m_marcado1;
    const db::Field &m_totaliza;
    const db::Field &m_nivelGrupo;
};

} // namespace

// Moves the dataset to its first row and leaves it past the last one, so a caller that needs its
// old position must restore it.
QList<Field> readFields(db::Dataset &c)
{
    QList<Field> campos;
    c.first();
    // With no rows the list is returned empty before any column is looked up.
    if (c.eof())
        return campos;
    const FieldRowReader reader(c);
    for (; !c.eof(); c.next())
        campos += reader.read();
    return campos;
}

Field readField(const db::Dataset &campos)
{
    // Looks every column up again for this single row; for a whole dataset readFields does that
    // only once.
    return FieldRowReader(campos).read();
}

// Runs one lookup per detail table on the same query object. Master tables are skipped and keep
// the value they had.
void readProcedures(repository::Dados &dados, QList<Table> &tabelas)
{
    db::Dataset query(dados.BancoFirebird, &dados.IBTransaction1);
    query.selectSql().setLines(
        {u"SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"_s, u"WHERE RDB$PROCEDURE_NAME = :NOME"_s});
    for (Table &tabela : tabelas) {
        if (!tabela.detalhe())
            continue;
        query.close();
        // Firebird stores unquoted identifiers in upper case and compares them exactly, so the
        // name is raised before the lookup.
        query.param(u"NOME"_s).setValue(tabela.nome.toUpper());
        query.open();
        tabela.procedimento = !query.isEmpty();
    }
}

// The edit page's filter keeps only edit fields, and a key is seldom one of them: the key is read
// among all the table's rows in their designed order.
QString chaveDaTabela(repository::Dados &dados, const QVariant &tabela)
{
    db::Dataset query(dados.BancoProjeto, &dados.TransBancoProjeto);
    // The conditions mirror Field::daPagina: LINHA below 999, null taken as 0, and not CAMPOHASH.
    // The ordering decides which key wins when several rows are flagged, since only the first row
    // is used.
    query.selectSql().setLines({u"SELECT CAMPO FROM CAMPOS"_s,
                                u"WHERE TABELA = :TABELA AND CHAVEPRIMARIA = 'S' AND COALESCE(LINHA, 0) < 999 "
                                u"AND CAMPO <> 'CAMPOHASH'"_s,
                                u"ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO"_s});
    query.param(u"TABELA"_s).setValue(tabela);
    query.setReusesReads(true);
    query.open();
    return query.isEmpty() ? QString() : query.fieldByName(u"CAMPO"_s).asString();
}

Page readPage(repository::Dados &dados)
{
    Page pagina;
    readColumns(pagina, dados.Paginas, PageColumns);
    // Kept as a variant rather than text, so the key retains the type the database gave it.
    pagina.indice = dados.Paginas.fieldByName(u"INDICE"_s).value();
    return pagina;
}

// The order of the steps matters: the fields come first, then the fallback key and the source
// table, because the last two results are computed from them.
Table readTable(repository::Dados &dados)
{
    const db::Dataset &t = dados.Tabelas;
    Table tabela;
    readColumns(tabela, t, TableColumns);
    tabela.indice = t.fieldByName(u"INDICE"_s).value();
    // Reads whatever rows dados.Campos holds at this moment, so that dataset must already show the
    // fields of the current row of Tabelas. It is left past its last row.
    tabela.campos = readFields(dados.Campos);
    // Must be set before chave() is called below, which falls back on it when no key is among the
    // fields read.
    tabela.chaveDaTabela = chaveDaTabela(dados, tabela.indice);
    tabela.origem = SourceTable::read(dados, tabela.nome);
    tabela.chaveComposta = compositeKey(tabela.chaves(), tabela.origem);
    // The kind is judged from the source table together with the TIPO of the key's field row. When
    // the key came from the fallback and has no row in campos, that TIPO is empty.
    tabela.chaveDeTexto =
        tabela.origem.keyKind(tabela.chave(), tabela.tipoDe(tabela.chave())) == SourceTable::KeyKind::Text;
    return tabela;
}

QList<Table> readTables(repository::Dados &dados)
{
    QList<Table> tabelas;
    db::Dataset &t = dados.Tabelas;
    // Moving Tabelas must bring the matching rows into dados.Campos, since readTable does not
    // select them itself. An empty Tabelas gives an empty list.
    for (t.first(); !t.eof(); t.next())
        tabelas += readTable(dados);
    return tabelas;
}

} // namespace pelmora::generation::model
