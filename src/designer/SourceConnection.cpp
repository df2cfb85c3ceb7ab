/*
 * Connects the source database with what the main window's edits hold and lists its tables on
 * screen. One click runs three steps in a fixed order: connectSource reopens BancoOrigem,
 * listTables reads through that open connection, and showTables brings the work area forward. An
 * error in one step keeps the later ones from running.
 */
#include "designer/SourceConnection.h"

#include "designer/FirebirdAsp.h"
#include "designer/Projects.h"
#include "db/Error.h"
#include "repository/SourceMetadata.h"

#include <QScopeGuard>

namespace pelmora::designer {

using namespace Qt::StringLiterals;

namespace {

// Gives the first column of the first row as text, or a null string when the query returns no row.
// Closing the statement lets listTables use the same one for its next query.
QString firstValue(db::DirectStatement &statement, const QString &sql)
{
    statement.setSql(sql);
    statement.execQuery();
    const QString value = statement.next() ? statement.value(0).toString() : QString();
    statement.close();
    return value;
}

} // namespace

SourceConnection::SourceConnection(FirebirdAsp &window)
    : QObject(&window)
    , m_window(window)
{
    window.controls().button(u"AbrirTabelaOrigem"_s).setOnClick([this](shell::Control &) { AbrirTabelaOrigemClick(); });
}

void SourceConnection::AbrirTabelaOrigemClick()
{
    auto &c = m_window.controls();
    c.tabSheet(u"TabSheet1"_s).setVisible(true);
    shell::Button &button = c.button(u"AbrirTabelaOrigem"_s);
    button.setEnabled(false);
    // The guard enables the button again on each way out, including an error thrown while
    // connecting or counting.
    const auto enableAgain = qScopeGuard([&button] { button.setEnabled(true); });

    try {
        connectSource();
    } catch (const db::Error &error) {
        // Only connection errors get this sentence; an error from the listing below goes on
        // unchanged.
        throw error.withSentence(u"Não foi possível abrir o banco de dados da aplicação:\r"_s);
    }
    listTables(m_window.dados().BancoOrigem.tableNames());
    showTables();
}

void SourceConnection::connectSource()
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    db::Connection &origem = dados.BancoOrigem;
    origem.close();
    origem.setSqlDialect(textoParaInteiro(c.edit(u"w_DialetoOrigem"_s).text()));
    // In external mode the path comes from the current project row instead of the edit, while
    // user, password and dialect still come from the edits.
    origem.setDatabaseName(dados.modoExterno() ? valorAtual(dados.Projeto, u"BANCOEXT"_s).toString()
                                               : c.edit(u"w_Path"_s).text());
    origem.setParams({u"user_name="_s + c.edit(u"w_Usr1"_s).text(), u"password="_s + c.edit(u"w_Senha1"_s).text()});
    origem.open();
}

// The grid is rebuilt row by row: a failing count leaves the rows listed before it.
void SourceConnection::listTables(const QStringList &tables)
{
    auto &c = m_window.controls();
    repository::Dados &dados = m_window.dados();
    db::Connection &origem = dados.BancoOrigem;
    shell::StringGrid &grid = c.stringGrid(u"w_Tabelas"_s);
    shell::ComboBox &lookupTables = c.comboBox(u"DBEdit5"_s);

    QStringList names;
    // Runs on leaving, also by an error, so the lookup box gets the names collected up to then and
    // matches the grid's rows.
    const auto fillLookupList = qScopeGuard([&] { lookupTables.setItems(names); });
    grid.setRowCount(0);
    lookupTables.setItems({});

    bool counting = c.checkBox(u"CheckBox6"_s).isChecked();
    if (counting && m_progress)
        m_progress->begin(int(tables.size()));
    const auto endProgress = qScopeGuard([&] {
        if (counting && m_progress)
            m_progress->end();
    });

    db::DirectStatement statement(origem, &dados.IBTransaction2);
    db::Dataset generators(origem, &dados.IBTransaction2);
    generators.selectSql().setText(u"SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NOME"_s);

    for (int row = 0; row < tables.size(); ++row) {
        const QString name = tables.at(row).trimmed();
        names.append(name);
        grid.setRowCount(row + 1);
        grid.setCell(0, row, name);
        // The name is already in the grid and the list here, so a stop costs only the counts.
        // Clearing counting also keeps the guard from calling end a second time.
        if (counting && m_progress && !m_progress->proceed(row, name)) {
            m_progress->end();
            counting = false;
        }
        if (!counting)
            continue;

        const QString table = repository::identificadorSql(origem, name);
        grid.setCell(1, row, firstValue(statement, u"SELECT COUNT(*) AS NHX_CONTAGEM FROM "_s + table));

        // For a table CLIENTES this looks for GEN_CLIENTES. The lookup comes first because GEN_ID
        // on a generator that does not exist is an error; the step of 0 reads the value without
        // advancing it.
        const QString generator = u"GEN_"_s + name;
        generators.close();
        generators.param(u"NOME"_s).setValue(generator);
        generators.open();
        if (!generators.isEmpty()) {
            grid.setCell(2, row, firstValue(statement, u"SELECT GEN_ID( "_s + repository::identificadorSql(origem, generator)
                                                            + u", 0 ) FROM RDB$DATABASE"_s));
        }
    }
}

void SourceConnection::showTables()
{
    auto &c = m_window.controls();
    c.panel(u"PanelWeb"_s).setVisible(false);
    shell::PageControl &workArea = c.pageControl(u"PageControl1"_s);
    workArea.setVisible(true);
    workArea.setActiveTab(*workArea.tabs().constFirst());
}

} // namespace pelmora::designer
