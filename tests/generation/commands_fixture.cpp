/*
 * Sets up a designer core over the generation project so that tests can press its command buttons
 * and see what the commands do. SetUp creates the source database, lets the base fixture prepare
 * the project data and then installs the commands on one FirebirdAsp. The other methods reach that
 * object through the pointers it leaves behind. Edits made in the project tables count only after
 * openPage, which filters and reads the datasets again. spyOnWriters swaps the writers for
 * recorders that append to calls.
 */
#include "commands_fixture.h"

#include "designer/FieldBuilder.h"
#include "designer/FieldRows.h"
#include "designer/Projects.h"
#include "generation/commands/DispatchTables.h"
#include "repository/RepositoryFilters.h"

#include "support/ForeignDatabase.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace commands = generation::commands;

void CommandsTest::SetUp()
{
    source = std::make_unique<TestDatabase>();
    source->execute(u"create table CLIENTE (ID integer not null primary key, NOME varchar(60) not null, "
                    "NASCIMENTO date, CPF varchar(11), CIDADE integer, ATIVO varchar(1), FOTO varchar(100), "
                    "CADASTRO timestamp, OBS varchar(200), CAMPOHASH varchar(64), EMAIL varchar(80))"_s);
    source->connection().close();
    // A fatal failure inside the base SetUp only returns from that function; the macro makes this
    // one return as well, before dados is dereferenced.
    ASSERT_NO_FATAL_FAILURE(GenerationTest::SetUp());

    asp = std::make_unique<designer::FirebirdAsp>(
        *dados, ui, designer::FirebirdAsp::Folders {programPath(), dir.path(), dir.file(u"secret.key"_s)});
    designer::installProjectCommands(*asp);
    rows = &designer::installFieldDesign(*asp).rows;
    commands = &commands::installPageCommands(*asp);
    asp->setCodusuario(u"1"_s);
    dados->BancoOrigem.setDatabaseName(source->databaseName());
    dados->BancoOrigem.setParams(source->params());
    // Opening a project points the write side (Destino) at the same application database.
    dados->BancoFirebird.setDatabaseName(source->databaseName());
    dados->BancoFirebird.setParams(source->params());
}

void CommandsTest::TearDown()
{
    // asp was built over dados and ui, so it goes before the base fixture takes those down; rows
    // and commands must not be used afterwards.
    asp.reset();
    GenerationTest::TearDown();
}

void CommandsTest::openPage()
{
    namespace filters = repository::filters;
    filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
    filters::refilter(dados->Paginas, 1, filters::pagesOfSystem(1, 1));
    db::Dataset &tabelas = dados->Tabelas;
    // Closing and reopening runs the query again, which is how rows seeded or deleted since the
    // last call become visible.
    tabelas.close();
    tabelas.params().at(0).setValue(1);
    tabelas.params().at(1).setValue(1);
    tabelas.open();
    tabelas.first();
    rows->xTabelasDataChange();
}

void CommandsTest::setPage(const QString &projeto, const QVariant &linguagem, const QString &tipo,
                           const QString &travado)
{
    update(u"PROJETO"_s, u"PROJETO"_s, 1, {{u"TIPO"_s, projeto}});
    // An empty travado is stored as NULL, so the default argument clears the column.
    update(u"PAGINAS"_s, u"INDICE"_s, 1,
           {{u"LINGUAGEM"_s, linguagem}, {u"TIPO"_s, tipo}, {u"TRAVADO"_s, travado.isEmpty() ? QVariant() : travado}});
    openPage();
}

void CommandsTest::spyOnWriters(const std::function<QString()> &seen)
{
    for (const commands::DispatchTable *table : {&commands::listPageTable(), &commands::editPageTable(),
                                                 &commands::dataScriptTable(), &commands::wholePageTable()}) {
        for (const commands::DispatchRow &row : *table) {
            for (const commands::Step &step : row.steps) {
                // Steps of other kinds keep their real action. seen is called when the writer
                // runs, not when the spy is installed, so it reports the state at that moment.
                if (step.kind == commands::Step::Kind::Writer)
                    commands->writers().add(step.name, [this, seen, id = step.name](generation::GenerationContext &) {
                        calls << (seen ? id + u' ' + seen() : id);
                    });
            }
        }
    }
    for (const QString &name : {u"BitBtn12"_s, u"BotaoGerarPaginas"_s, u"GerarPaginaMenu"_s})
        button(name).setOnClick([this, name](shell::Control &) { calls << u"press "_s + name; });
}

void CommandsTest::addForeignTables()
{
    source->execute(foreignDatabaseScript());
    source->connection().close();
}
