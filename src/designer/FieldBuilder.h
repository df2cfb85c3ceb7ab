#pragma once

#include "db/Dataset.h"
#include "repository/SourceMetadata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace pelmora::repository {
class Dados;
}

namespace pelmora::designer {

class FirebirdAsp;
class FieldRows;
class QueryFieldSync;

// ---- What the field builders share

// The width a grid column gives a field when nothing else is said: the characters of a text, five
// for a Boolean (the width of "False"), ten for anything else.
int displayWidth(const db::Field &field);

// The audit columns of the repository's rows and DATASINC: field rows of these columns are kept
// off the edit page.
bool isAuditColumn(const QString &campo);

// A caption made of a column name: its first character followed by the rest in lower case
// (NOME_CLIENTE gives "Nome_cliente").
QString titleFromName(const QString &campo);

// A column whose name says it holds a picture: it starts with "FOTO", "IMAGE" or "FIGURA".
bool isPictureName(const QString &campo);

// Captions are kept to the width of CAMPOS.TITULO.
QString fieldTitle(const QString &text);

// Settings a field row takes by its column's name. A pattern matches a name it equals, or, as a
// prefix, a name that starts with it; both case-sensitive.
struct NameRule
{
    struct Pattern
    {
        QString text;
        bool prefix;
    };
    QList<Pattern> patterns;
    QList<std::pair<QString, QVariant>> settings;
};

// Sets, in their order, the settings of the first rule that matches the name.
void applyFirstNameRule(db::Dataset &campos, const QString &campo, const QList<NameRule> &rules);

// What the builders look up about one source column: its description in the source database, the
// foreign key it belongs to, its entry in the domain catalog and its earlier definition in the
// project. Names are bound as parameters; table names are the names the source database stores.
class ColumnLookups
{
public:
    struct ForeignKey
    {
        QString tabela; // the referenced table
        QString chave;  // its key column
    };

    // `domainSelect` is the catalog query, whose lines differ between the builders.
    ColumnLookups(repository::Dados &dados, const QStringList &domainSelect);

    // The column's RDB$DESCRIPTION; empty when it has none or the table has no such column.
    QString description(const QString &tabela, const QString &coluna);
    std::optional<ForeignKey> foreignKey(const QString &tabela, const QString &coluna);
    // The catalog row of the column, or null when the catalog has none.
    const db::Dataset *domain(const QString &campo);
    // The first field row of the project for the same column, in the order TABULACAO, GRUPO,
    // PAGINA, all descending; null when there is none.
    const db::Dataset *earlierDefinition(const QVariant &projeto, const QString &campo);

private:
    const db::Dataset *run(db::Dataset &query, const QList<QVariant> &values);

    db::Dataset m_metadata;
    db::Dataset m_foreignKey;
    db::Dataset m_domain;
    db::Dataset m_earlier;
};

// Takes the earlier definition of the column into the new field row: the caption (the source's
// description when it has one), width, group, type, size, events, default, flags, lookup, line,
// order and visibility; the tab only on "Ficha Forms" pages.
void copyEarlierDefinition(db::Dataset &campos, const db::Dataset &anterior, const QString &descricao,
                           bool fichaForms);

// ---- The source-table opener and the field builder

// Opens a table or query of the source database on TabelaFireBird and builds the field rows of the
// current page's table from its columns.
//
// TabelaFireBird reads through the source connection (BancoOrigem), or through the repository
// connection when config.ini's "externo" is "SIM"; the setting is read once for the run.
//
// A source query that cannot be opened is reported with the database's own text and leaves
// TabelaFireBird closed, so no field row is added. A column that the page's table does not hold (an
// expression, a column of a joined table) still gets its field row, typed by the query's own
// description, and the build names such columns in one message at its end.
class FieldBuilder : public QObject
{
    Q_OBJECT

public:
    explicit FieldBuilder(FirebirdAsp &window);

    db::Dataset &TabelaFireBird() { return m_tabela; }

    // The workbench's selected source table; the external mode writes it into w_Origem and
    // w_NovaTabela.
    QString Arquivo;

    // Opens `consulta`, or the whole table when it is empty. The open query is kept while its lines
    // stay the same, unless the window's NaoTemNovoCampo asks for a reopen.
    void AbrirArquivoFirebird(const QString &tabela, const QString &consulta);

    // Builds the field rows of the current page's current table. With `atitude` the page's table
    // row is made sure of first (created when the page has none) and its query opened; without it
    // the build works on whatever TabelaFireBird holds.
    void MontaCampos(bool atitude);
    // The same with the lighter rules of the table grid's "Criar Campos".
    void MontaCampos2(bool atitude);

private:
    enum class Rules { Full, Light };

    // What one build looks up once.
    struct BuildFacts
    {
        Rules rules;
        QString tabelaPadrao;  // the page's table, as the source database stores its name
        QString tabela;        // the table row's NOME, likewise
        QStringList chaves;    // every primary-key column of the table row's NOME
        QList<repository::ColunaDaTabela> colunas; // its columns as declared
    };

    void build(bool atitude, Rules rules);
    void prepareTableRow(const QString &tabelaPadrao, Rules rules);
    void buildFieldRows(Rules rules, ColumnLookups &lookups);
    // Sets the columns of the row being inserted for the column at `position` (from 1). Returns
    // false when the table row's table does not hold the column.
    bool fillNewRow(const db::Field &column, int position, const BuildFacts &facts, ColumnLookups &lookups);
    void setCaption(const QString &campo, const QString &descricao, const db::Field &column, const BuildFacts &facts,
                    ColumnLookups &lookups);
    void setType(int code, const db::Field &column, Rules rules);
    void markFromDeclaration(const QString &campo, const QList<repository::ColunaDaTabela> &colunas);
    void describeForWorkbench(const QString &tabela);
    QString selectText() const;

    FirebirdAsp &m_window;
    db::Dataset m_tabela;
};

// The field builder, the query synchronisation and the field rows that follow the table row, as the
// main window installs them.
struct FieldDesign
{
    FieldBuilder &builder;
    QueryFieldSync &sync;
    FieldRows &rows;
};

// Adds the members these commands use that the window does not have yet (MemoConsultaOrigem, the
// workbench edits, "Somente Campos Selecionados", "Gravar String da Consulta", the page command
// controls), attaches the commands to the window and returns them. The window owns them.
FieldDesign installFieldDesign(FirebirdAsp &window);

} // namespace pelmora::designer
