/*
 * Checks the button that copies the listed pages of a project into the MENU table of a second
 * database, that of the application. SetUp builds that database, points dados->BancoFirebird at it
 * and sets the current system; the tests then change the page list or the target, press the button
 * and read MENU back. Reading goes through a connection of the test's own, so the rows can still
 * be compared when the command's connection points elsewhere.
 */
#include "commands_fixture.h"

#include "shell/UserAction.h"
#include "generation/commands/MenuAcesso.h"
#include "repository/RepositoryFilters.h"
#include "repository/RepositorySchema.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
namespace filters = repository::filters;

namespace {

// Project 1 with the pages "Clientes", "Pedidos" and "Produtos" of system 1 and the current system
// 2; the application database's MENU already holds "Clientes" for system 2 (under another title)
// and "Pedidos" for system 1 only.
class MenuAcessoTest : public CommandsTest
{
protected:
    void SetUp() override
    {
        // The macro leaves SetUp when the base set-up has failed, so nothing below works on a
        // half-built fixture.
        ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
        // The workstation and version of the insert stamp, set at start-up.
        repository::IPLocal = u"10.0.0.7"_s;
        repository::VersaoSistema = u"Morvesk-1.4"_s;
        seed(u"INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (2, 1, 'Compras');\n"
             "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO) "
             "VALUES (0, 1, 1, 'Pedidos do dia', 'Banco de Dados', 'Pedidos');\n"
             "INSERT INTO PAGINAS (INDICE, PROJETO, SISTEMA, TITULO, TIPO, NOMEARQUIVO) "
             "VALUES (0, 1, 1, 'Produtos', 'Banco de Dados', 'Produtos');\n"_s);
        aplicacao = dir.file(u"APLICACAO.FDB"_s);
        repository::createApplicationMenuDatabase(aplicacao);
        pointAt(aplicacao);
        application.setDatabaseName(aplicacao);
        // The test's connection uses the same parameters as the repository's source connection.
        application.setParams(source->params());
        applicationRun(u"INSERT INTO MENU (SISTEMA, ITEM, DESCRICAO, ATIVO) VALUES (2, 'Clientes', 'Antigo', 'S')"_s);
        applicationRun(u"INSERT INTO MENU (SISTEMA, ITEM, DESCRICAO, ATIVO) VALUES (1, 'Pedidos', 'Pedidos', 'S')"_s);

        generation::commands::installMenuAcesso(*asp);
        filters::refilter(dados->Projeto, 3, filters::projectsOfUser(1));
        filters::refilter(dados->Sistema, 1, filters::systemsOfProject(1));
        // Locating comes after the refilter of Sistema, whose new row set would not keep a
        // position chosen earlier. System 2 is the one the new MENU rows must carry, although the
        // pages belong to system 1.
        ASSERT_TRUE(dados->Sistema.locate(u"INDICE"_s, 2));
        filters::refilter(dados->Paginas, 1, filters::pagesOfProject(1));
    }

    void TearDown() override
    {
        application.close();
        // These two are globals, so a value left here would reach the tests that run afterwards.
        repository::IPLocal.clear();
        repository::VersaoSistema.clear();
        CommandsTest::TearDown();
    }

    void pointAt(const QString &database)
    {
        // The dataset is closed before its connection, and the connection before its database name
        // is changed.
        dados->MenuOrigem.close();
        dados->BancoFirebird.close();
        dados->BancoFirebird.setDatabaseName(database);
    }

    void applicationRun(const QString &sql)
    {
        db::DirectStatement statement(application, &application.defaultTransaction());
        statement.setSql(sql);
        statement.execQuery();
        // Firebird hides uncommitted work from other transactions, so without the commit the
        // command would not see the row or the trigger.
        application.defaultTransaction().commit();
    }

    // The MENU rows as "SISTEMA ITEM DESCRICAO ATIVO", in the order of their keys.
    QStringList menuRows()
    {
        db::Dataset rows(application, &application.defaultTransaction());
        rows.selectSql().setLines({u"SELECT SISTEMA || ' ' || ITEM || ' ' || DESCRICAO || ' ' || ATIVO FROM MENU "
                                   "ORDER BY ID"_s});
        rows.open();
        QStringList found;
        for (; !rows.eof(); rows.next())
            found << rows.field(0).asString();
        // Ending the read transaction gives the next call a new one, which can see what the
        // command has written since.
        application.defaultTransaction().commit();
        return found;
    }

    // The button's handler runs inside runUserAction, and the tests look at messages() afterwards.
    void press() { shell::runUserAction(ui, [this] { button(u"SpeedButton45"_s).press(); }); }

    QString aplicacao;
    db::Connection application;
};

// The rows that SetUp puts in, in the form menuRows() gives them. Expected results are built by
// adding to this list.
const QStringList Before = {u"2 Clientes Antigo S"_s, u"1 Pedidos Pedidos S"_s};

TEST_F(MenuAcessoTest, ListedPagesWithoutARowForTheCurrentSystemGetOneStampedOnce)
{
    EXPECT_EQ(button(u"SpeedButton45"_s).caption(), u"Gerar Menu Acesso"_s);
    press();
    // A page counts as present when system and ITEM match, whatever the title: "Clientes" keeps
    // "Antigo". "Pedidos" exists for system 1 only, so it gets a row for system 2, with the file
    // name as ITEM and the page's title as DESCRICAO.
    EXPECT_EQ(menuRows(), Before + QStringList({u"2 Pedidos Pedidos do dia S"_s, u"2 Produtos Produtos S"_s}));
    db::Dataset stamp(application, &application.defaultTransaction());
    // Keys 1 and 2 belong to the rows of SetUp, so ID > 2 picks the two new ones, and both must
    // carry user, time, address and version.
    stamp.selectSql().setLines({u"SELECT COUNT(*) FROM MENU WHERE ID > 2 AND USER1 = 1 AND DATAUSER1 IS NOT NULL "
                                "AND IP1 = '10.0.0.7' AND VERSAO1 = 'Morvesk-1.4'"_s});
    stamp.open();
    EXPECT_EQ(stamp.field(0).asInteger(), 2);
    stamp.close();
    // The command walks the page list to its end and leaves it there, but closes its own dataset
    // on MENU.
    EXPECT_TRUE(dados->Paginas.eof());
    EXPECT_FALSE(dados->MenuOrigem.isActive());

    press();
    // The second press finds a row for all three pages and adds none: two old rows and two new
    // ones remain.
    EXPECT_EQ(menuRows().size(), 4);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MenuAcessoTest, ATitleSearchAddsOnlyTheListedPages)
{
    // "Produ" leaves only "Produtos" in the list, so "Pedidos" gets no row although it lacks one
    // for system 2.
    filters::refilter(dados->Paginas, 1, filters::pagesByTitle(1, u"Produ"_s));
    press();
    EXPECT_EQ(menuRows(), Before + QStringList({u"2 Produtos Produtos S"_s}));
}

// The cases run in this order on one database. The refused row comes last because it leaves both
// its trigger and the added row behind, which would change what the earlier cases expect.
TEST_F(MenuAcessoTest, ADatabaseThatFailsStopsWithItsMessageAndKeepsTheRowsPostedBefore)
{
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        QString detail;
        QStringList rows;
    } cases[] = {
        {"no table MENU", [this] { pointAt(source->databaseName()); }, u"MENU"_s, Before},
        {"not connected", [this] { pointAt(QString()); }, QString(), Before},
        {"a refused row",
         [this] {
             // The trigger refuses "Produtos" only. "Pedidos" is inserted before it and must stay,
             // which shows that the rows are not undone together.
             applicationRun(u"CREATE EXCEPTION E_RECUSA 'item recusado'"_s);
             applicationRun(u"CREATE TRIGGER MENU_RECUSA FOR MENU ACTIVE BEFORE INSERT POSITION 1 AS BEGIN "
                            "IF (NEW.ITEM = 'Produtos') THEN EXCEPTION E_RECUSA; END"_s);
         },
         u"item recusado"_s, Before + QStringList {u"2 Pedidos Pedidos do dia S"_s}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.prepare();
        // Messages pile up over the cases, so each one is measured against the count before its
        // press.
        const qsizetype before = messages().size();
        press();
        ASSERT_EQ(messages().size(), before + 1);
        const QString shown = messages().constLast().text;
        EXPECT_EQ(messages().constLast().kind, ScriptedUserInterface::Kind::Error);
        // The fixed sentence ends with a carriage return. The text specific to the case is looked
        // for separately in the whole message.
        const QString head = u"Não foi possível gravar o menu de acesso no banco de dados da aplicação:\r"_s;
        EXPECT_TRUE(shown.startsWith(head) && shown.contains(test.detail))
            << shown.toStdString();
        EXPECT_FALSE(dados->MenuOrigem.isActive());
        EXPECT_EQ(menuRows(), test.rows);
        // The third case does not choose a database itself, so it relies on this return to the
        // application's one after the case without a connection.
        pointAt(aplicacao);
    }
}

} // namespace
