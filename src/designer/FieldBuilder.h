#pragma once

#include "db/Dataset.h"
#include "designer/FieldRules.h"
#include "repository/RepositoryFilters.h"
#include "repository/SourceMetadata.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmora::designer {

class FirebirdAsp;
class FieldRows;
class QueryFieldSync;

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

    // While one lives (a page of the whole-project build, which builds its field rows and then runs
    // the page command that builds them again), a build that would find the rows the last one left,
    // on the same source query and structure, leaves them as they are instead of reading them again:
    // it would find every column's row and change none.
    class KeptRows
    {
    public:
        explicit KeptRows(FieldBuilder &builder);
        ~KeptRows();
        KeptRows(const KeptRows &) = delete;
        KeptRows &operator=(const KeptRows &) = delete;

    private:
        FieldBuilder &m_builder;
    };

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

    // What the last completed build of the field rows worked on.
    struct BuiltRows
    {
        Rules rules;
        QString filter;         // the field rows' line 1
        quint64 campos;         // their rows' revision when the build ended
        quint64 tabela;         // the source query's
        quint64 structure;      // the structure generation
    };

    void build(bool atitude, Rules rules);
    // The filter of the rows a build works on: the current page's current table's.
    repository::filters::FilterLine fieldRowsFilter(Rules rules) const;
    BuiltRows builtNow(Rules rules) const;
    bool rowsStillBuilt(Rules rules) const;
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
    std::optional<BuiltRows> m_built;
    int m_keptRows = 0;
};

// The field builder, the query synchronisation and the field rows that follow the table row, as the
// main window installs them.
struct FieldDesign
{
    FieldBuilder &builder;
    QueryFieldSync &sync;
    FieldRows &rows;
};

// Attaches the commands to the window's members and returns them. The window owns them.
FieldDesign installFieldDesign(FirebirdAsp &window);

} // namespace pelmora::designer
