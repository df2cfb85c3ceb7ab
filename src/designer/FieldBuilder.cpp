/*
 * Turns the columns of a source query into rows of Campos, the field design of a page's table.
 * MontaCampos and MontaCampos2 run the same build with different rules: it settles the row of
 * Tabelas, opens its statement in m_tabela, then adds a Campos row for each column that has none.
 * The row is settled first because the build reads the current rows of Paginas and Tabelas and the
 * open m_tabela. Inside fillNewRow the order of steps matters too, since later steps overwrite
 * values set by earlier ones. While a KeptRows object lives, a build whose inputs have not changed
 * is skipped.
 */
#include "designer/FieldBuilder.h"

#include "db/CurrentRow.h"
#include "db/Error.h"
#include "db/StatementCache.h"
#include "designer/ConverteUTF8.h"
#include "designer/FieldRows.h"
#include "designer/FirebirdAsp.h"
#include "designer/PageCommandButtons.h"
#include "designer/Projects.h"
#include "designer/QueryFieldSync.h"
#include "repository/Dados.h"
#include "repository/RepositoryFilters.h"
#include "repository/SourceMetadata.h"
#include "repository/Vocabulario.h"
#include "shell/UserInterface.h"

#include <QScopeGuard>

#include <algorithm>

namespace pelmora::designer {

using namespace Qt::StringLiterals;
using db::columnText;
using db::columnTextOrEmpty;
namespace voc = vocabulario;
namespace filters = repository::filters;

namespace {

// Callers put the dataset into append or edit before the first call and post after the last one,
// so several columns go out as one row.
void set(db::Dataset &dataset, const QString &column, const QVariant &value)
{
    dataset.fieldByName(column).setValue(value);
}

// Text taken from the source database's catalogue (a table's comment, a column's origin), cut to the
// repository column that keeps it: a long comment must not stop the build, as a longer typed text does.
void setCatalogText(db::Dataset &dataset, const QString &column, const QString &text)
{
    // A size of zero counts as no limit. With a size of 60, a comment of 80 characters keeps its
    // first 60.
    db::Field &field = dataset.fieldByName(column);
    field.setValue(field.size() > 0 ? text.left(field.size()) : text);
}

// A statement's text split into lines, as the dataset keeps it.
QStringList linesOf(const QString &text)
{
    // AbrirArquivoFirebird compares the result with the lines of the open statement, so the text
    // has to be split by the same class that splits the statement.
    db::SqlLines lines;
    lines.setText(text);
    return lines.lines();
}

// The name of a source table as the database stores it; the name as given when it has none, so
// that opening it fails with the database's own words.
QString storedTableName(db::Connection &connection, const QString &tabela)
{
    const QString stored = repository::nomeTabelaNoBanco(connection, tabela);
    return stored.isEmpty() ? tabela.trimmed() : stored;
}

// Besides what the light query reads, this one selects TAMANHO and LISTAGEM, which setCaption asks
// for under the full rules only. The list is built at the first call and shared afterwards.
const QStringList &fullDomainSelect()
{
    static const QStringList lines = {
        u"SELECT CAMPO, TITULO, COMPRIMENTO, TAMANHO, COMPRIMENTOEDIT, QUANTDECIMAL, MASCARA, DISPLAYFORMAT, LISTAGEM"_s,
        u"FROM DOMINIOCAMPO"_s, u"WHERE CAMPO = :CAMPO"_s};
    return lines;
}

// setCaption must not ask this query for TAMANHO or LISTAGEM, as neither is selected; under the
// light rules it takes the grid width from COMPRIMENTO.
const QStringList &lightDomainSelect()
{
    static const QStringList lines = {
        u"SELECT CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL, MASCARA, DISPLAYFORMAT"_s,
        u"FROM DOMINIOCAMPO"_s, u"WHERE CAMPO = :CAMPO"_s};
    return lines;
}

// The column a list shows of the table a foreign key refers to: its NOME, else its first text
// column besides the referenced key, else that key.
QString shownColumn(db::Connection &origem, const ColumnLookups::ForeignKey &foreignKey)
{
    const QList<repository::ColunaDaTabela> colunas = repository::colunasDaTabela(origem, foreignKey.tabela);
    QString texto;
    // The loop goes on after the first text column because a later NOME still wins: ID, SIGLA,
    // NOME gives NOME, while ID, SIGLA, OBS with ID as the key gives SIGLA.
    for (const repository::ColunaDaTabela &coluna : colunas) {
        if (coluna.nome == u"NOME"_s)
            return coluna.nome;
        if (texto.isEmpty() && coluna.tipo == repository::ColunaDaTabela::Tipo::Texto && coluna.nome != foreignKey.chave)
            texto = coluna.nome;
    }
    return texto.isEmpty() ? foreignKey.chave : texto;
}

// Captions that a column name gives whatever the source says of it.
std::optional<QString> fixedTitle(const QString &campo)
{
    // The comparisons are exact, so a name in lower case gets no fixed caption. An empty result
    // lets setCaption go on to the column's description or its name.
    if (campo == u"DESCRICAO"_s || campo == u"A_NOME"_s)
        return u"Descrição"_s;
    if (campo == u"SEQUENCIA"_s)
        return u"Sequência"_s;
    if (campo == u"VERSAO"_s)
        return u"Versão"_s;
    return std::nullopt;
}

// The grid width of a text field by its size.
int widthForSize(int size)
{
    // Up to 60 the size is divided by ten and rounded up: 10 gives 1, 11 gives 2 and 60 gives 6.
    // From 61 on the width jumps to 12. setType sends sizes above 100 to a memo, so they do not
    // get here.
    if (size > 60)
        return 12;
    return size <= 10 ? 1 : (size + 9) / 10;
}

// Each rule pairs column name patterns with the values to write into the Campos row. fillNewRow
// applies them under the full rules only, and after caption and type are set, so a rule's TIPO or
// COMPRIMENTO has the last word over the one derived from the source.
const QList<NameRule> &nameRules()
{
    using P = NameRule::Pattern;
    static const QList<NameRule> rules = {
        {{P {u"ID"_s, false}},
         {{u"TIPO"_s, voc::TipoCampoInteiro}, {u"OBRIGATORIO"_s, voc::Nao}, {u"MARCADO"_s, voc::Sim},
          {u"MARCADO1"_s, voc::Nao}, {u"COMPRIMENTO"_s, 2}}},
        {{P {u"CNPJ"_s, true}}, {{u"TIPO"_s, voc::TipoCampoCnpj}, {u"COMPRIMENTO"_s, 3}}},
        {{P {u"EMAIL"_s, true}}, {{u"TIPO"_s, voc::TipoCampoEmail}, {u"COMPRIMENTO"_s, 6}}},
        {{P {u"CPF"_s, true}}, {{u"TIPO"_s, voc::TipoCampoCpf}, {u"COMPRIMENTO"_s, 3}}},
        {{P {u"SEXO"_s, true}}, {{u"TIPO"_s, voc::TipoCampoSexo}, {u"COMPRIMENTO"_s, 1}}},
        {{P {u"CIDADE"_s, true}, P {u"BAIRRO"_s, true}}, {{u"COMPRIMENTO"_s, 4}, {u"TIPO"_s, voc::TipoCampoTexto}}},
        {{P {u"UF"_s, true}},
         {{u"TIPO"_s, voc::TipoCampoLista}, {u"COMPRIMENTO"_s, 3}, {u"MOSTRARCAMPO"_s, u"NOME"_s},
          {u"TABELAORIGEM"_s, u"UNIDADEFEDERACAO"_s}, {u"CAMPOCHAVE"_s, u"ID"_s}}},
        {{P {u"ATIVO"_s, true}}, {{u"TIPO"_s, voc::TipoCampoOnOff}, {u"COMPRIMENTO"_s, 1}}},
        {{P {u"CEP"_s, true}}, {{u"TIPO"_s, voc::TipoCampoCep}, {u"COMPRIMENTO"_s, 2}, {u"ONBLUR"_s, u"getCEP(this)"_s}}},
        {{P {u"VALOR"_s, true}, P {u"TOTAL"_s, true}}, {{u"TIPO"_s, voc::TipoCampoDinheiro}, {u"COMPRIMENTO"_s, 3}}},
        {{P {u"TELEFONE"_s, true}, P {u"CELULAR"_s, true}},
         {{u"TIPO"_s, voc::TipoCampoTelefone}, {u"COMPRIMENTO"_s, 2}}},
    };
    return rules;
}

// Puts the current row back to browsing and the grid on its first row, whatever ended the build:
// a row left half built is dropped, never posted.
class FieldRowsGuard
{
public:
    // Disables the controls bound to Campos for the length of a build; the destructor enables them
    // again on every way out, an exception included.
    explicit FieldRowsGuard(db::Dataset &campos)
        : m_campos(campos)
    {
        m_campos.disableControls();
    }
    ~FieldRowsGuard()
    {
        // The cancel comes before first(), so that an unfinished row is gone before the cursor
        // moves. Campos may be closed if the filtering failed, hence the test before moving.
        if (m_campos.isEditing())
            m_campos.cancel();
        if (m_campos.isActive())
            m_campos.first();
        m_campos.enableControls();
    }
    // A copy would call enableControls() a second time for a single disableControls().
    FieldRowsGuard(const FieldRowsGuard &) = delete;
    FieldRowsGuard &operator=(const FieldRowsGuard &) = delete;

private:
    db::Dataset &m_campos;
};

} // namespace

// ---- FieldBuilder

namespace {

// Has to choose by the same condition as sourceTransaction, since m_tabela needs a connection and
// a transaction that belong together.
db::Connection &sourceConnection(repository::Dados &dados)
{
    return dados.modoExterno() ? dados.BancoProjeto : dados.BancoOrigem;
}

db::Transaction &sourceTransaction(repository::Dados &dados)
{
    return dados.modoExterno() ? dados.TransBancoProjeto : dados.IBTransaction2;
}

} // namespace

// The window is the QObject parent and deletes the builder. The mode is read here once, to give
// m_tabela its connection and transaction.
FieldBuilder::FieldBuilder(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
    , m_tabela(sourceConnection(window.dados()), &sourceTransaction(window.dados()), u"TabelaFireBird"_s)
{
}

QString FieldBuilder::selectText() const
{
    // As the platform gave a statement's text: every line ends with a line break.
    QString text;
    // The lines SELECT and * become "SELECT\r\n*\r\n". prepareTableRow stores this text in
    // STRINGSQL and later hands it back to AbrirArquivoFirebird as the statement to open.
    for (const QString &line : m_tabela.selectSql().lines())
        text += line + u"\r\n"_s;
    return text;
}

// An empty consulta means all columns of the table. A database error is shown to the user and not
// passed on, so callers test m_tabela.isActive() to learn whether there is a query to read.
void FieldBuilder::AbrirArquivoFirebird(const QString &tabela, const QString &consulta)
{
    // The open query is kept when its text is the same, line by line. NaoTemNovoCampo overrides
    // that and forces a reopening even for an unchanged statement.
    const bool reuse = m_tabela.isActive() && m_tabela.selectSql().lines() == linesOf(consulta)
                    && !m_window.NaoTemNovoCampo;
    if (!reuse) {
        // Cleared before the attempt, so the flag forces one reopening only. If the attempt fails,
        // the next call opens again anyway because m_tabela is not active.
        m_window.NaoTemNovoCampo = false;
        m_tabela.close();
        // The refresh statement set by describeForWorkbench names the table and key of the query
        // it was made for, so it must not outlive that query.
        m_tabela.setWriteBack({});
        m_tabela.selectSql().clear();
        try {
            if (consulta.isEmpty()) {
                // The table name is looked up inside the try block, so a database error from the
                // catalogue is reported in the same way as one from opening the query.
                const QString name = repository::identificadorSql(
                    m_tabela.connection(), storedTableName(m_tabela.connection(), tabela));
                // The lower-case name serves as the alias: for CLIENTE the last line reads "FROM
                // CLIENTE cliente".
                m_tabela.selectSql().setLines({u"SELECT"_s, u"*"_s, u"FROM "_s + name + u" "_s + name.toLower()});
            } else {
                m_tabela.selectSql().setText(consulta);
            }
            // Filled before the open, so a statement that fails stands in the memo beside the
            // error message.
            m_window.controls().memo(u"MemoConsultaOrigem"_s).setLines(m_tabela.selectSql().lines());
            m_tabela.open();
        } catch (const db::Error &error) {
            m_window.ui().showMessage(shell::MessageKind::Error,
                                      u"Não foi possível abrir a consulta da origem:\r"_s + error.message());
        }
    }
    // What follows runs for a reused query as well, since the page row may have changed while the
    // statement stayed the same.
    if (!m_window.dados().modoExterno())
        return;
    const QString tipo = columnTextOrEmpty(m_window.dados().Paginas, u"TIPO"_s);
    if (tipo == voc::TipoPaginaRelatorio || tipo == voc::TipoPaginaFichaBD)
        describeForWorkbench(tabela);
}

// The external mode's workbench: the first column is the key of the table the query reads.
void FieldBuilder::describeForWorkbench(const QString &tabela)
{
    if (!m_tabela.isActive() || m_tabela.fieldCount() == 0)
        return;
    auto &c = m_window.controls();
    const db::Field &first = m_tabela.field(0);
    const QString key = first.fieldName();
    c.edit(u"w_chaveprimaria"_s).setText(key);
    c.edit(u"w_Origem"_s).setText(Arquivo);
    c.edit(u"w_NovaTabela"_s).setText(Arquivo);
    // An origin has the form table, dot, column: "cliente.ID" gives CLIENTE. A first column that
    // is an expression has no origin, and then the caller's table name is used.
    const QString table = first.origin().isEmpty() ? tabela : first.origin().section(u'.', 0, 0).toUpper();
    db::Connection &connection = m_tabela.connection();
    db::WriteBackSql statements;
    // The parameter bears the name of the key column. For CLIENTE with the key ID the statement is
    // SELECT * FROM CLIENTE WHERE ID = :ID.
    statements.refresh = u"SELECT * FROM "_s + repository::identificadorSql(connection, storedTableName(connection, table))
                       + u" WHERE "_s + repository::identificadorSql(connection, key) + u" = :"_s + key;
    m_tabela.setWriteBack(statements);
    m_tabela.open();
}

// With atitude true the row of Tabelas is settled and its query opened first; with false the build
// takes Tabelas and m_tabela as they stand. The full rules add catalogue descriptions, earlier
// definitions and the name rules.
void FieldBuilder::MontaCampos(bool atitude)
{
    build(atitude, Rules::Full);
}

// Takes the same path with fewer sources: without a domain, a caption comes from the fixed titles
// or the column name, and fillNewRow returns before the name rules.
void FieldBuilder::MontaCampos2(bool atitude)
{
    build(atitude, Rules::Light);
}

void FieldBuilder::build(bool atitude, Rules rules)
{
    repository::Dados &dados = m_window.dados();
    const QString tabelaPadrao = columnTextOrEmpty(dados.Paginas, u"TABELAPADRAO"_s);
    if (tabelaPadrao.trimmed().isEmpty()) {
        // A page without a default table still gets its own table rows, never another page's.
        if (atitude)
            abreTabelasDaPagina(dados);
        return;
    }
    if (atitude)
        prepareTableRow(tabelaPadrao, rules);
    // Tested only after prepareTableRow, which may move to another table row or reopen m_tabela;
    // either one can make the recorded build stale.
    if (rowsStillBuilt(rules))
        return;
    // Dropped before the work starts, so a build that throws or finds no open query leaves no
    // record of finished rows behind.
    m_built.reset();
    // One object answers for all columns of this build, and the next build starts with a new one.
    ColumnLookups lookups(dados, rules == Rules::Full ? fullDomainSelect() : lightDomainSelect());
    buildFieldRows(rules, lookups);
    // Recorded at the end, because the rows posted by the build itself change the revision of
    // Campos.
    if (m_tabela.isActive())
        m_built = builtNow(rules);
}

FieldBuilder::KeptRows::KeptRows(FieldBuilder &builder)
    : m_builder(builder)
{
    // A counter and not a flag, so that nested holders work: rebuilding resumes only when the last
    // one is gone. The builder must outlive its holders.
    ++m_builder.m_keptRows;
}

FieldBuilder::KeptRows::~KeptRows()
{
    --m_builder.m_keptRows;
}

// buildFieldRows filters Campos with this line and rowsStillBuilt compares against its text, so
// both have to get it from here.
filters::FilterLine FieldBuilder::fieldRowsFilter(Rules rules) const
{
    const repository::Dados &dados = m_window.dados();
    const QVariant pagina = valorAtual(dados.Paginas, u"INDICE"_s);
    const QVariant tabela = valorAtual(dados.Tabelas, u"INDICE"_s);
    return rules == Rules::Full ? filters::fieldRowsForBuilder(pagina, tabela)
                                : filters::fieldRows(pagina, tabela, filters::FieldSelection::All);
}

FieldBuilder::BuiltRows FieldBuilder::builtNow(Rules rules) const
{
    const db::Dataset &campos = m_window.dados().Campos;
    return {rules, campos.selectSql().line(1), campos.rowsRevision(), m_tabela.rowsRevision(),
            db::StatementCache::structureGeneration()};
}

bool FieldBuilder::rowsStillBuilt(Rules rules) const
{
    // Without a KeptRows holder every call builds again, even directly after a finished build.
    if (m_keptRows == 0 || !m_built)
        return false;
    const db::Dataset &campos = m_window.dados().Campos;
    if (!campos.isActive() || campos.state() != db::DataSetState::Browse || !m_tabela.isActive())
        return false;
    const BuiltRows now = builtNow(rules);
    // The filter is checked twice. The first test fails when the current page or table row has
    // changed, the second when Campos itself was filtered differently since the build.
    return now.rules == m_built->rules && fieldRowsFilter(rules).text == m_built->filter && now.filter == m_built->filter
        && now.campos == m_built->campos && now.tabela == m_built->tabela && now.structure == m_built->structure;
}

// Leaves Tabelas on a row that has a statement, in one of three ways: a missing row is appended, a
// row with a statement is opened as it is, and a row without one gets the whole-table query.
void FieldBuilder::prepareTableRow(const QString &tabelaPadrao, Rules rules)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &tabelas = dados.Tabelas;
    // Tabelas already on the page keeps its row: the user may have chosen a detail table.
    abreTabelasDaPagina(dados);
    // Acts when something throws between append or edit and post. After a successful post the
    // dataset is no longer editing and nothing happens.
    const auto cancelUnposted = qScopeGuard([&tabelas] {
        if (tabelas.isEditing())
            tabelas.cancel();
    });

    if (tabelas.isEmpty()) {
        AbrirArquivoFirebird(tabelaPadrao, QString());
        db::Dataset relation(dados.BancoOrigem, &dados.IBTransaction2);
        // Firebird marks its own tables with a nonzero RDB$SYSTEM_FLAG and keeps a view's
        // definition in RDB$VIEW_BLR, so only a user table yields a description here.
        relation.selectSql().setLines({
            u"SELECT RDB$DESCRIPTION FROM RDB$RELATIONS"_s,
            u"WHERE RDB$RELATION_NAME = :NOME AND RDB$VIEW_BLR IS NULL"_s,
            u"AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0)"_s,
        });
        // The catalogue comparison is exact, so the parameter needs the name as stored, not as
        // typed on the page.
        relation.param(u"NOME"_s).setValue(storedTableName(dados.BancoOrigem, tabelaPadrao));
        // Read before the append, so an error in the catalogue query leaves no new row begun.
        relation.open();
        tabelas.append();
        set(tabelas, u"NOME"_s, tabelaPadrao);
        if (rules == Rules::Full && !relation.isEmpty())
            setCatalogText(tabelas, u"DESCRICAO"_s, ConverteUTF8(relation.field(0).asString()));
        set(tabelas, u"STRINGSQL"_s, selectText());
        tabelas.post();
        return;
    }

    const QString stringSql = columnTextOrEmpty(tabelas, u"STRINGSQL"_s);
    if (!stringSql.isEmpty()) {
        // With a statement given, the table name matters only to describeForWorkbench, as a
        // substitute when the first column has no origin.
        AbrirArquivoFirebird(rules == Rules::Full ? tabelaPadrao : columnTextOrEmpty(tabelas, u"NOME"_s), stringSql);
        return;
    }
    AbrirArquivoFirebird(tabelaPadrao, QString());
    tabelas.edit();
    set(tabelas, u"STRINGSQL"_s, selectText());
    tabelas.post();
}

void FieldBuilder::buildFieldRows(Rules rules, ColumnLookups &lookups)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &campos = dados.Campos;
    const FieldRowsGuard guard(campos);
    // Done before the test of m_tabela, so the grid shows the rows of the current page and table
    // even when the source query could not be opened.
    filters::refilter(campos, 1, fieldRowsFilter(rules));
    if (!m_tabela.isActive())
        return;

    db::Connection &origem = dados.BancoOrigem;
    const QString nome = columnTextOrEmpty(dados.Tabelas, u"NOME"_s);
    // Names, keys and column declarations are the same for the whole table, so they are read once
    // here and not for each column.
    const BuildFacts facts {rules, storedTableName(origem, columnTextOrEmpty(dados.Paginas, u"TABELAPADRAO"_s)),
                            storedTableName(origem, nome), repository::chavesPrimarias(origem, nome),
                            repository::colunasDaTabela(origem, nome)};

    QStringList undescribed;
    for (int i = 0; i < m_tabela.fieldCount(); ++i) {
        const db::Field &column = m_tabela.field(i);
        // A column that already has a row keeps its design; at most an empty ORIGEM is filled in.
        // The locate leaves the cursor on that row, which is the one the edit below changes.
        if (campos.locate(u"CAMPO"_s, column.fieldName())) {
            // An expression has no origin to give back.
            if (columnTextOrEmpty(campos, u"ORIGEM"_s).isEmpty() && !column.origin().isEmpty()) {
                campos.edit();
                setCatalogText(campos, u"ORIGEM"_s, column.origin());
                campos.post();
            }
            continue;
        }
        campos.append();
        // Positions count from 1 over all query columns, not over the new rows: if the first two
        // columns already have rows, the third still gets 3.
        if (!fillNewRow(column, i + 1, facts, lookups))
            undescribed.append(column.fieldName());
        campos.post();
    }
    // The names are collected so that the user gets one message after the loop instead of one for
    // each column.
    if (!undescribed.isEmpty())
        m_window.ui().showMessage(
            shell::MessageKind::Warning,
            u"As colunas abaixo não pertencem à tabela %1 (são expressões ou colunas de outra tabela); "
            "o tipo de cada uma foi tomado da consulta:\r"_s.arg(nome.trimmed())
                + undescribed.join(u"\r"_s));
}

// Fills the row the caller has appended, without posting it. Returns whether the source table
// holds the column; for false, buildFieldRows lists the name in its warning.
bool FieldBuilder::fillNewRow(const db::Field &column, int position, const BuildFacts &facts, ColumnLookups &lookups)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &campos = dados.Campos;
    const bool full = facts.rules == Rules::Full;
    const QString nome = column.fieldName();

    // A. The column and its description in the source database.
    const QString descricao = full ? lookups.description(facts.tabelaPadrao, nome) : QString();
    const QString campo = full ? nome.trimmed() : nome;
    set(campos, u"CAMPO"_s, campo);

    // B. Key: every column of the primary key; a column ID stands for the key of a table that
    // declares none.
    const bool key = facts.chaves.contains(campo.trimmed()) || (full && campo == u"ID"_s && facts.chaves.isEmpty());
    set(campos, u"CHAVEPRIMARIA"_s, voc::simOuNao(key));

    // C. Origin.
    setCatalogText(campos, u"ORIGEM"_s, column.origin());
    if (campo.toUpper() == u"IMPRESSO"_s)
        set(campos, u"ALINHAMENTO"_s, voc::AlinhamentoCentro);

    // D. Foreign key: a list of the referenced table.
    if (const auto foreignKey = lookups.foreignKey(facts.tabela, nome)) {
        set(campos, u"TIPO"_s, voc::TipoCampoLista);
        set(campos, u"MOSTRARCAMPO"_s, shownColumn(m_window.dados().BancoOrigem, *foreignKey));
        set(campos, u"TABELAORIGEM"_s, foreignKey->tabela);
        set(campos, u"CAMPOCHAVE"_s, foreignKey->chave);
        set(campos, u"VISIVEL"_s, voc::Nao);
        if (full)
            set(campos, u"COMPRIMENTO"_s, 4);
    }

    // E. Size.
    set(campos, u"TAMANHO"_s, column.size() != 0 ? column.size() : 10);

    // F. Audit columns stay off the edit page, on a line of their own.
    if (isAuditColumn(campo)) {
        if (!full)
            set(campos, u"MARCADO"_s, voc::Nao);
        set(campos, u"MARCADO1"_s, voc::Nao);
        set(campos, u"LINHA"_s, 999);
    } else {
        set(campos, u"LINHA"_s, position);
    }
    // Under the full rules each new row starts unmarked, and later steps may mark it: the domain's
    // LISTAGEM, an earlier definition, the column NOME or a name rule.
    if (full)
        set(campos, u"MARCADO"_s, voc::Nao);
    set(campos, u"NUMERO"_s, position);

    // G. Required.
    set(campos, u"OBRIGATORIO"_s, voc::simOuNao(column.required()));

    // H. Caption and widths.
    setCaption(campo, descricao, column, facts, lookups);

    // I. Type: from the table's column, or from the query's own description of a column the table
    // does not hold.
    const bool described = !repository::nomeColunaNoBanco(dados.BancoOrigem, facts.tabela, campo).isEmpty();
    setType(described ? repository::ObtemTipoCampo(dados.BancoOrigem, campo, facts.tabela) : column.dataTypeCode(),
            column, facts.rules);
    // Must follow setType, because it reads the TIPO chosen there.
    markFromDeclaration(campo, facts.colunas);
    if (!full)
        return described;

    // J, K, L. Names.
    if (campo == u"NOME"_s)
        set(campos, u"MARCADO"_s, voc::Sim);
    applyFirstNameRule(campos, campo, nameRules());
    if (campo == u"ID"_s || campo == u"NOME"_s || campo == u"CNPJ"_s)
        set(campos, u"GRUPO"_s, u"1 - Dados Gerais"_s);
    return described;
}

// From the name, the domain catalog or, with the full rules, an earlier definition of the column.
void FieldBuilder::setCaption(const QString &campo, const QString &descricao, const db::Field &column,
                              const BuildFacts &facts, ColumnLookups &lookups)
{
    repository::Dados &dados = m_window.dados();
    db::Dataset &campos = dados.Campos;
    const bool full = facts.rules == Rules::Full;
    const db::Dataset *domain = lookups.domain(campo);
    // Without a domain the caption comes from the first source that has one: the fixed titles,
    // then the description under the full rules, then the column name. The edit width is seven
    // times the display width, so 20 gives 140.
    if (!domain) {
        const std::optional<QString> fixed = fixedTitle(campo);
        const QString titulo = fixed                                              ? *fixed
                             : full && !descricao.trimmed().isEmpty() ? ConverteUTF8(descricao)
                                                                      : titleFromName(campo);
        set(campos, u"TITULO"_s, fieldTitle(titulo));
        set(campos, u"COMPRIMENTO"_s, 12);
        set(campos, u"COMPRIMENTOEDIT"_s, displayWidth(column) * 7);
        return;
    }
    if (full) {
        // An earlier definition takes precedence over the domain's own values, but it is looked up
        // only for a column that has a domain.
        if (const db::Dataset *anterior = lookups.earlierDefinition(valorAtual(dados.Projeto, u"PROJETO"_s), campo)) {
            copyEarlierDefinition(campos, *anterior, descricao,
                                  columnTextOrEmpty(dados.Paginas, u"TIPO"_s) == voc::TipoPaginaFichaForms);
            return;
        }
    }
    const auto taken = [domain](const QString &name) { return domain->fieldByName(name).value(); };
    set(campos, u"TITULO"_s, taken(u"TITULO"_s));
    // The full catalog query gives the grid width as TAMANHO; the light one reads COMPRIMENTO.
    const QVariant comprimento = taken(full ? u"TAMANHO"_s : u"COMPRIMENTO"_s);
    // A null width is not copied, so COMPRIMENTO can stay null and setType may still derive one
    // from the column size.
    if (!comprimento.isNull())
        set(campos, u"COMPRIMENTO"_s, comprimento);
    if (!taken(u"COMPRIMENTOEDIT"_s).isNull())
        set(campos, u"COMPRIMENTOEDIT"_s, domain->fieldByName(u"COMPRIMENTOEDIT"_s).asInteger());
    if (columnTextOrEmpty(dados.Projeto, u"TIPO"_s) == voc::LinguagemDelphi)
        set(campos, u"MASCARAS"_s, taken(u"MASCARA"_s));
    set(campos, u"DISPLAYFORMAT"_s, taken(u"DISPLAYFORMAT"_s));
    // An empty LISTAGEM leaves the MARCADO that fillNewRow has set.
    if (full && !columnText(*domain, u"LISTAGEM"_s).isEmpty())
        set(campos, u"MARCADO"_s, taken(u"LISTAGEM"_s));
}

// The code must be a value of db::FieldType, whether it comes from the table or from the query. A
// type without a branch leaves the row as it is.
void FieldBuilder::setType(int code, const db::Field &column, Rules rules)
{
    db::Dataset &campos = m_window.dados().Campos;
    const QString campo = columnText(campos, u"CAMPO"_s);
    // Replaces the TAMANHO that fillNewRow took from the column size, and takes the field off the
    // list.
    const auto memo = [&campos] {
        set(campos, u"TIPO"_s, voc::TipoCampoMemo);
        set(campos, u"TIPOCAMPO"_s, voc::ControleMemo);
        set(campos, u"TAMANHO"_s, 6);
        set(campos, u"MARCADO"_s, voc::Nao);
    };
    const auto type = static_cast<db::FieldType>(code);

    if (rules == Rules::Light) {
        // The light rules set only the control for a blob and leave TIPO alone.
        if (type == db::FieldType::Blob)
            set(campos, u"TIPOCAMPO"_s, isPictureName(campo) ? voc::ControleImagem : voc::ControleMemo);
        else if (type == db::FieldType::Date)
            set(campos, u"TIPO"_s, voc::TipoCampoData);
        else if (type == db::FieldType::WideString)
            set(campos, u"TIPO"_s, voc::TipoCampoTexto);
        return;
    }

    // A name that starts with FOTO comes here whatever its data type, so a text column holding a
    // file name is handled like a blob.
    if (type == db::FieldType::Blob || type == db::FieldType::WideMemo || campo.startsWith(u"FOTO"_s)) {
        if (isPictureName(campo)) {
            set(campos, u"TIPOCAMPO"_s, voc::ControleImagem);
            set(campos, u"TIPO"_s, voc::TipoCampoImage);
            set(campos, u"COMPRIMENTO"_s, 2);
        } else {
            memo();
        }
        return;
    }
    switch (type) {
    case db::FieldType::DateTime:
        set(campos, u"TIPO"_s, voc::TipoCampoTimestamp);
        set(campos, u"COMPRIMENTO"_s, 2);
        break;
    case db::FieldType::WideString:
        // One character is taken as a switch; markFromDeclaration turns it back into text when a
        // CHECK holds its values. A size of 100 is still a text, 101 becomes a memo.
        if (column.size() == 1) {
            set(campos, u"TIPO"_s, voc::TipoCampoOnOff);
        } else if (column.size() > 100) {
            memo();
        } else {
            set(campos, u"TIPO"_s, voc::TipoCampoTexto);
            // A width already set is kept. A column without a domain has 12 by now, so the size
            // decides only where the width was left null.
            if (campos.fieldByName(u"COMPRIMENTO"_s).isNull())
                set(campos, u"COMPRIMENTO"_s, widthForSize(column.size()));
        }
        break;
    case db::FieldType::Smallint:
        set(campos, u"TIPO"_s, voc::TipoCampoInteiro);
        set(campos, u"COMPRIMENTO"_s, 2);
        break;
    case db::FieldType::Integer:
        set(campos, u"TIPO"_s, voc::TipoCampoInteiro);
        set(campos, u"COMPRIMENTO"_s, campo == u"ID"_s ? 2 : 3);
        break;
    case db::FieldType::Date:
        set(campos, u"TIPO"_s, voc::TipoCampoData);
        set(campos, u"COMPRIMENTO"_s, 2);
        break;
    // Times and the decimal types below set TIPO alone and keep the width given by the earlier
    // steps.
    case db::FieldType::Time:
        set(campos, u"TIPO"_s, voc::TipoCampoHora);
        break;
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
    case db::FieldType::FMTBcd:
        set(campos, u"TIPO"_s, voc::TipoCampoNumero);
        break;
    default:
        break;
    }
}

// A computed column is shown but never edited; an array column is neither listed nor edited. A
// one-character column whose values a CHECK holds is a text, not an S/N switch.
void FieldBuilder::markFromDeclaration(const QString &campo, const QList<repository::ColunaDaTabela> &colunas)
{
    db::Dataset &campos = m_window.dados().Campos;
    // A column that is an expression matches no declaration and passes through unchanged.
    for (const repository::ColunaDaTabela &coluna : colunas) {
        if (coluna.nome != campo)
            continue;
        if (coluna.verificada && db::columnText(campos, u"TIPO"_s) == voc::TipoCampoOnOff)
            set(campos, u"TIPO"_s, voc::TipoCampoTexto);
        if (!coluna.calculada && !coluna.matriz)
            continue;
        set(campos, u"LEITURASOMENTE"_s, voc::Sim);
        if (coluna.matriz) {
            set(campos, u"MARCADO"_s, voc::Nao);
            set(campos, u"MARCADO1"_s, voc::Nao);
        }
    }
}

// ---- Installation

FieldDesign installFieldDesign(FirebirdAsp &window)
{
    // The builder is a child of the window, which deletes it. Each call creates a new set of three
    // objects, as no earlier set is looked for.
    auto *builder = new FieldBuilder(window);
    auto *rows = new FieldRows(window);
    auto *sync = new QueryFieldSync(window);
    // The order follows the members of FieldDesign, not the order of creation above.
    return {*builder, *sync, *rows};
}

} // namespace pelmora::designer
