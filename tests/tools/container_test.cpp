/*
 * Tests copying tables from a template database into the project's source database, once against
 * the embedded engine and once against a server. Each test connects to the template, picks a table
 * from the list and starts the copy. The outcome is then judged by the messages shown and by the
 * structure or rows found in the source. The template's tables are chosen for awkward first
 * columns, because the copy turns the first column into an integer key fed by a generator and a
 * trigger.
 */
#include "tools_fixture.h"

#include "db/Dataset.h"
#include "shell/ControlRegistry.h"
#include "shell/Controls.h"
#include "tools/Container.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

namespace {

// The template database: MODELO_CLIENTE with two rows and columns of the kinds the copy narrows,
// UNICA with its one column spelled in lower case, COM_INDICE whose first column is a text INDICE.
std::unique_ptr<TestDatabase> makeTemplate(DbTarget target)
{
    auto database = std::make_unique<TestDatabase>(target);
    database->execute(
        u"create table MODELO_CLIENTE (CODIGO integer not null primary key, NOME varchar(40), "
        "VALOR numeric(18,4), GRANDE bigint, OBS blob sub_type text);\n"
        "insert into MODELO_CLIENTE values (10, 'Ana', 12.3456, 9000000000, 'primeira');\n"
        "insert into MODELO_CLIENTE values (25, 'Bia', null, null, null);\n"
        "create table UNICA (\"codigo\" integer);\n"
        "create table COM_INDICE (INDICE varchar(10), NOME varchar(20))"_s);
    database->connection().close();
    return database;
}

// Splits a database name into the separate fields the window's settings want.
// "host/3050:/dir/x.fdb" gives server "host", port "3050" and path "/dir/x.fdb"; without a slash
// the port stays empty. A null password means the database's own, while an empty one that is not
// null is used as it is.
tools::BancoModelo modeloDe(const TestDatabase &database, const QString &senha)
{
    tools::BancoModelo modelo;
    const QString nome = database.databaseName();
    const qsizetype doisPontos = nome.indexOf(u':');
    // A colon at index 1 is a drive letter, as in "C:/x.fdb", and that whole name is a local path.
    if (doisPontos > 1) { // "host/port:path"
        const QString servidor = nome.left(doisPontos);
        modelo.servidor = servidor.section(u'/', 0, 0);
        modelo.porta = servidor.section(u'/', 1);
        modelo.caminho = nome.mid(doisPontos + 1);
    } else {
        modelo.caminho = nome;
    }
    const QStringList params = database.params();
    modelo.usuario = params.at(0).section(u'=', 1);
    modelo.senha = senha.isNull() ? params.at(1).section(u'=', 1) : senha;
    return modelo;
}

} // namespace

class ContainerTest : public ToolsTest, public testing::WithParamInterface<DbTarget>
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the null container is not
        // touched.
        if (GetParam() == DbTarget::Server && !TestDatabase::serverAvailable())
            GTEST_SKIP() << "no Firebird server";
        ASSERT_NO_FATAL_FAILURE(ToolsTest::SetUp());
        modelo = makeTemplate(GetParam());
        container = &tools::installContainer(*asp, modeloDe(*modelo, QString()));
    }

    // Does what a user does: selects the row, then double-clicks it. Its assertion ends only this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void choose(const QString &tabela)
    {
        const qsizetype row = container->w_Tabelas.indexOf(tabela);
        ASSERT_GE(row, 0) << tabela.toStdString();
        container->w_TabelasSelectCell(int(row));
        container->w_TabelasDblClick();
    }

    // The source database's rows, each column as text (empty for null).
    QList<QStringList> sourceRows(const QString &sql)
    {
        // A new connection reads what the copy has committed, apart from any state the window
        // keeps.
        auto connection = source->newConnection();
        db::Dataset query(*connection);
        query.selectSql().setText(sql);
        QList<QStringList> rows;
        for (query.open(); !query.eof(); query.next()) {
            QStringList row;
            for (int i = 0; i < query.fieldCount(); ++i)
                row << query.field(i).asString();
            rows << row;
        }
        return rows;
    }

    std::unique_ptr<TestDatabase> modelo;
    tools::Container *container = nullptr;
};

// Copies all three tables without their rows and checks the source's extracted DDL. The key column
// is forced to INTEGER NOT NULL whatever it was: the lower-case column of UNICA comes out as
// CODIGO, and the varchar INDICE of COM_INDICE becomes an integer. The other columns keep their
// types.
TEST_P(ContainerTest, CopiesTheStructureWithItsGeneratorAndTrigger)
{
    container->BitBtn1Click();
    EXPECT_EQ(container->w_Tabelas, (QStringList {u"COM_INDICE"_s, u"MODELO_CLIENTE"_s, u"UNICA"_s}));
    ASSERT_NO_FATAL_FAILURE(choose(u"MODELO_CLIENTE"_s));
    EXPECT_EQ(container->MemoConsultaOrigem,
              (QStringList {u"SELECT"_s,
                            u"modelo_cliente.CODIGO,modelo_cliente.NOME,modelo_cliente.VALOR,modelo_cliente.GRANDE,modelo_cliente.OBS"_s,
                            u"FROM MODELO_CLIENTE modelo_cliente"_s}));
    ASSERT_EQ(container->w_Campos.size(), 5);
    EXPECT_EQ(container->w_Campos.first(), (QStringList {u"CODIGO"_s, u"S"_s, QString(), QString()}));
    container->BitBtn2Click();
    for (const QString tabela : {u"UNICA"_s, u"COM_INDICE"_s}) {
        ASSERT_NO_FATAL_FAILURE(choose(tabela));
        container->BitBtn2Click();
    }
    EXPECT_EQ(ui.shown(), QList<Shown>(3, {Kind::Information, u"Final de Copia de Tabela"_s}));
    EXPECT_TRUE(container->BitBtn2Enabled);
    // CheckBox1 was left off, so the table must exist but be empty.
    EXPECT_EQ(sourceValue(u"select count(*) from MODELO_CLIENTE"_s).toInt(), 0);

    const QString ddl = extractedDdl();
    for (const char *expected :
         {"CREATE TABLE MODELO_CLIENTE (CODIGO INTEGER NOT NULL,", "NOME VARCHAR(40),",
          "VALOR NUMERIC(18, 4),", "GRANDE BIGINT,", "OBS BLOB SUB_TYPE TEXT", "CREATE GENERATOR GEN_MODELO_CLIENTE;",
          "CREATE TRIGGER INS_MODELO_CLIENTE FOR MODELO_CLIENTE", "NEW.CODIGO = GEN_ID( GEN_MODELO_CLIENTE, 1);",
          "CREATE TABLE UNICA (CODIGO INTEGER NOT NULL", "NEW.CODIGO = GEN_ID( GEN_UNICA, 1);",
          "CREATE TABLE COM_INDICE (INDICE INTEGER NOT NULL,", "NEW.INDICE = GEN_ID( GEN_COM_INDICE, 1);"})
        EXPECT_TRUE(ddl.contains(QString::fromLatin1(expected))) << expected << "\n" << ddl.toStdString();
}

// The copied rows have keys 10 and 25, so the generator must stand at 25 afterwards. The later
// insert gives no CODIGO, and the trigger numbers it 26; a generator left at 0 would have given 1.
TEST_P(ContainerTest, CopiesTheRowsWhenAskedAndNumbersTheNextInsertAfterThem)
{
    container->BitBtn1Click();
    ASSERT_NO_FATAL_FAILURE(choose(u"MODELO_CLIENTE"_s));
    container->CheckBox1 = true;
    container->BitBtn2Click();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Information, u"Final de Copia de Tabela"_s}}));
    source->connection().open();
    source->execute(u"insert into MODELO_CLIENTE (NOME) values ('Caio')"_s);
    source->connection().close();
    EXPECT_EQ(sourceRows(u"select CODIGO, NOME, VALOR, GRANDE, OBS from MODELO_CLIENTE order by CODIGO"_s),
              (QList<QStringList> {{u"10"_s, u"Ana"_s, u"12.3456"_s, u"9000000000"_s, u"primeira"_s},
                                   {u"25"_s, u"Bia"_s, QString(), QString(), QString()},
                                   {u"26"_s, u"Caio"_s, QString(), QString(), QString()}}));
}

// The second copy meets a table, generator and trigger that already exist. Each of the three steps
// reports its own error and the copy still goes on to the closing message, so that message alone
// does not mean success. The button must be enabled again even so.
TEST_P(ContainerTest, AnExistingTableGivesItsThreeMessagesAndTheEnd)
{
    container->BitBtn1Click();
    ASSERT_NO_FATAL_FAILURE(choose(u"UNICA"_s));
    container->BitBtn2Click();
    container->CheckBox1 = true;
    container->BitBtn2Click();
    const QString tabela = u"CREATE TABLE UNICA( CODIGO INTEGER NOT NULL PRIMARY KEY\r);\r"_s;
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Information, u"Final de Copia de Tabela"_s},
                                         {Kind::Error, u"Erro ao Criar a Tabela UNICA\n"_s + tabela},
                                         {Kind::Error, u"Erro ao criar Generator"_s},
                                         {Kind::Error, u"Erro ao criar o Trigger"_s},
                                         {Kind::Information, u"Final de Copia de Tabela"_s}}));
    EXPECT_TRUE(container->BitBtn2Enabled);
}

TEST_P(ContainerTest, ARefusedPasswordKeepsTheListAndSaysSo)
{
    container->BitBtn1Click();
    const QStringList listed = container->w_Tabelas;
    tools::BancoModelo errado = modeloDe(*modelo, u"errada"_s);
    if (GetParam() == DbTarget::Embedded) // the embedded engine checks no password
        errado.caminho += u".falta"_s;
    tools::Container outro(*asp, errado);
    // The list is filled by hand in a second window whose settings are wrong, so its survival
    // shows that a failed connection does not clear it.
    outro.w_Tabelas = listed;
    outro.BitBtn1Click();
    EXPECT_EQ(outro.w_Tabelas, listed);
    // Exactly one message also proves that the first, successful connection showed none.
    ASSERT_EQ(ui.shown().size(), 1);
    EXPECT_EQ(ui.shown().first().kind, Kind::Error);
    EXPECT_TRUE(ui.shown().first().text.startsWith(u"Não foi possível conectar ao banco de modelos "_s));
}

TEST_P(ContainerTest, TheMenuItemAndTheManipulatorShowTheWindow)
{
    // One answer for each of the two ways to open the window; an unused one would fail the test
    // when the fake is destroyed.
    for (int i = 0; i < 2; ++i)
        ui.answerModal(shell::ModalResult::None);
    c().button(u"BaixarUnidade1"_s).press();
    mc().button(u"SpeedButton2"_s).press();
    EXPECT_EQ(ui.shown(), QList<Shown>(2, {Kind::Modal, tools::Container::FormName}));
}

// Names the runs by target, Embedded or Server, instead of by index.
INSTANTIATE_TEST_SUITE_P(Targets, ContainerTest, testing::Values(DbTarget::Embedded, DbTarget::Server),
                         [](const testing::TestParamInfo<DbTarget> &info) { return targetName(info.param).toStdString(); });
