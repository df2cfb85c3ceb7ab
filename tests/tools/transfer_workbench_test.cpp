/*
 * Drives the transfer workbench through its named controls, with scripted answers in place of
 * dialogs, from a source database to a destination database. Tests fill edits, press buttons and
 * then check three things: the messages shown, the state of the controls, and the databases as
 * other connections or isql-fb see them. The fixture opens the source query before it builds the
 * workbench, which works on that same dataset. The destination starts without tables, so each test
 * makes the ones it needs.
 */
#include "EveryType.h"
#include "TestDatabase.h"
#include "WindowFixture.h"

#include "shell/Controls.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "db/Error.h"
#include "tools/TransferWorkbench.h"

#include <QProcess>
#include <QRegularExpression>

using namespace pelmora;

namespace {

// Holds both databases, the source query and the workbench. The workbench is kept as a plain
// pointer that the fixture does not delete.
class TransferWorkbenchTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        start();
        everytype::create(source, QStringLiteral("T"));
        source.connection().close();
        d().BancoOrigem.setDatabaseName(source.databaseName());
        d().BancoOrigem.setParams(source.params());
        // The dataset reads through BancoOrigem, so the database name and parameters have to be
        // set before it is opened.
        tabela = std::make_unique<db::Dataset>(d().BancoOrigem, &d().IBTransaction2);
        tabela->selectSql().setText(QStringLiteral("SELECT * FROM T"));
        tabela->open();
        workbench = new tools::TransferWorkbench(c(), d(), ui, *tabela, [](const QString &) {}, asp.get());
        c().edit(QStringLiteral("w_BancoDados")).setText(destination.databaseName());
        // The parameters are lines of the form name=value, the user first and the password second.
        // Taking everything from the first equals sign on keeps a value whole that contains one
        // itself: "p=a=b" gives "a=b".
        c().edit(QStringLiteral("w_Usr2")).setText(destination.params().value(0).section(QLatin1Char('='), 1));
        c().edit(QStringLiteral("w_Senha2")).setText(destination.params().value(1).section(QLatin1Char('='), 1));
        c().edit(QStringLiteral("w_DialetoDestino")).setText(QStringLiteral("3"));
        c().checkBox(QStringLiteral("CheckBox6")).setChecked(true);
    }

    void press(const char *button) { c().button(QString::fromLatin1(button)).press(); }

    // Joins the first three cells of each row as "table|rows|generator". A table without a
    // generator ends in a bare bar, as in "UM|0|".
    QStringList listed()
    {
        const shell::StringGrid &grid = c().stringGrid(QStringLiteral("w_TabelasF"));
        QStringList rows;
        for (int r = 0; r < grid.rowCount(); ++r)
            rows << grid.cell(0, r) + QLatin1Char('|') + grid.cell(1, r) + QLatin1Char('|') + grid.cell(2, r);
        return rows;
    }

    // Works on a connection of its own and commits, so the workbench can see the change from its
    // own transaction. Each call carries one statement.
    void onDestination(const QString &sql)
    {
        auto connection = destination.newConnection();
        db::DirectStatement statement(*connection);
        statement.setSql(sql);
        statement.execQuery();
        connection->defaultTransaction().commit();
    }

    // Progress reports are left out, so tests can compare the full list of what the user was told
    // or asked.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &shown : ui.shown())
            if (shown.kind != ScriptedUserInterface::Kind::Progress)
                texts << shown.text;
        return texts;
    }

    int sourceCount(const QString &sql)
    {
        auto connection = source.newConnection();
        db::DirectStatement query(*connection);
        query.setSql(sql);
        query.execQuery();
        // -1 tells a query without rows from a count of 0.
        return query.next() ? query.value(0).toInt() : -1;
    }

    TestDatabase source;
    TestDatabase destination;
    std::unique_ptr<db::Dataset> tabela;
    tools::TransferWorkbench *workbench = nullptr;
};

// The DDL of a database as isql-fb extracts it.
QString extracted(const TestDatabase &db)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-x"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), db.databaseName()});
    isql.waitForFinished(60000);
    // The error output is appended so that a failed extraction shows up in the text that the
    // assertions print.
    return QString::fromUtf8(isql.readAllStandardOutput()) + QString::fromUtf8(isql.readAllStandardError());
}

// The column definitions of a table in extracted DDL, one a line, the constraints left out.
QStringList columnsOf(const QString &ddl, const QString &table)
{
    // An unknown table gives an empty list, so a caller that compares two tables must first check
    // that one of them is not empty.
    const qsizetype start = ddl.indexOf(QStringLiteral("CREATE TABLE %1 (").arg(table));
    if (start < 0)
        return {};
    const qsizetype open = ddl.indexOf(QLatin1Char('('), start);
    // Takes the text between the opening parenthesis and the closing ");". With the parenthesis at
    // 20 and the end at 50, it is 29 characters from 21. A last column that ends in "));" keeps
    // its own parenthesis, because the match begins at the second one.
    const QString body = ddl.mid(open + 1, ddl.indexOf(QStringLiteral(");"), open) - open - 1);
    QStringList columns;
    // Only a comma before a line break separates columns, so the comma inside NUMERIC(18,4) does
    // not split one.
    for (QString line : body.split(QRegularExpression(QStringLiteral(",\\s*\\n")))) {
        // Runs of blanks and line breaks become single blanks, so the layout of the DDL does not
        // count in a comparison.
        line = line.simplified();
        if (!line.startsWith(QStringLiteral("CONSTRAINT")) && !line.startsWith(QStringLiteral("PRIMARY KEY")))
            columns << line;
    }
    return columns;
}

} // namespace

TEST_F(TransferWorkbenchTest, TheScriptsMakeTheSourcesColumnsBehindIndiceWithGeneratorAndTrigger)
{
    press("AbrirTabelaDestino");
    c().edit(QStringLiteral("w_NovaTabela")).setText(QStringLiteral("NOVA"));
    press("BitBtn1");
    press("BitBtn5");
    // The dataset goes first because it reads through BancoOrigem; then the connections to both
    // databases are closed before isql-fb opens the files.
    tabela->close();
    d().BancoOrigem.close();
    d().BancoFirebird.close();
    destination.connection().close();
    const QString made = extracted(destination);
    // the scripts carry each column's type; the source's key becomes an ordinary column
    QStringList expected = columnsOf(extracted(source), QStringLiteral("T")).replaceInStrings(QStringLiteral(" NOT NULL"), QString());
    ASSERT_FALSE(expected.isEmpty());
    // INDICE is added after NOT NULL was removed from the source's columns, so its own NOT NULL
    // stays in the comparison.
    expected.prepend(QStringLiteral("INDICE INTEGER NOT NULL"));
    EXPECT_EQ(columnsOf(made, QStringLiteral("NOVA")), expected) << made.toStdString();
    EXPECT_TRUE(made.contains(QStringLiteral("PRIMARY KEY (INDICE)"))) << made.toStdString();
    EXPECT_TRUE(made.contains(QStringLiteral("CREATE GENERATOR GEN_NOVA;"))) << made.toStdString();
    EXPECT_TRUE(made.contains(QRegularExpression(QStringLiteral("CREATE TRIGGER INS_NOVA FOR NOVA\\s+ACTIVE BEFORE INSERT"))))
        << made.toStdString();
}

TEST_F(TransferWorkbenchTest, ScriptsCreateTheTableAndTheCopyFillsIt)
{
    press("AbrirTabelaDestino");
    EXPECT_TRUE(listed().isEmpty());

    c().edit(QStringLiteral("w_NovaTabela")).setText(QStringLiteral("NOVA"));
    press("BitBtn1");
    press("BitBtn5");
    // One message for each of the three scripts: table, generator and trigger.
    EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Termino de Execução")));
    // The list is read without another press of "AbrirTabelaDestino", so running the scripts has
    // to refresh it. The zeros are the row count and the value of the untouched generator.
    EXPECT_EQ(listed(), QStringList {QStringLiteral("NOVA|0|0")});

    // The row has to be selected first; "BitBtn6" then finds the key and the generator of that
    // table.
    workbench->w_TabelasFSelectCell(0);
    press("BitBtn6");
    EXPECT_EQ(c().edit(QStringLiteral("w_Chave")).text(), QStringLiteral("INDICE"));
    EXPECT_EQ(c().edit(QStringLiteral("w_Generator")).text(), QStringLiteral("GEN_NOVA"));
    EXPECT_TRUE(c().label(QStringLiteral("w_Obs")).isVisible()) << "the new table has INDICE besides the source's columns";
    press("SpeedButton9");
    c().checkBox(QStringLiteral("CheckBox1")).setChecked(true);
    // Answers are queued before the press that asks for them. An empty optional plays the part of
    // the cancel button.
    ui.answerInput(std::nullopt);
    press("BitBtn2");
    EXPECT_EQ(messages().last(), QStringLiteral("Texto")) << "\"Cancelar\" in \"Ajustar Script\" copies and says nothing";
    EXPECT_EQ(everytype::listing(*destination.newConnection(), QStringLiteral("NOVA")).size(), 0);
    // The edited script replaces the proposed one. The source has no INDICE, so that parameter
    // cannot be filled from a source column.
    ui.answerInput(QStringLiteral("insert into NOVA (INDICE, ID, C_NUM, C_TIME) values (:INDICE, :ID, :C_NUM, :C_TIME)"));
    press("BitBtn2");
    EXPECT_EQ(messages().last(), QStringLiteral("Termino da Importação"));
    EXPECT_TRUE(c().memo(QStringLiteral("LogImporta")).text().isEmpty()) << c().memo(QStringLiteral("LogImporta")).text().toStdString();
    // The script copies only some of the columns, so the listings take C_NUM and C_TIME as their
    // third argument to compare like with like.
    EXPECT_EQ(everytype::listing(*destination.newConnection(), QStringLiteral("NOVA"), {QStringLiteral("C_NUM"), QStringLiteral("C_TIME")}),
              everytype::listing(source.connection(), QStringLiteral("T"), {QStringLiteral("C_NUM"), QStringLiteral("C_TIME")}));

    // The generator flag compares numbers: 10 to 9 is a drop.
    const std::pair<const char *, const char *> steps[] = {{"10", "10"}, {"9", "***9"}, {"12", "12"}};
    // Each opening of the destination is judged against the one before it: 9 after 10 is marked
    // "***9", and 12 after 9 is plain again. Compared as text, "9" would sort after "10" and the
    // drop would be missed.
    for (const auto &[value, cell] : steps) {
        onDestination(QStringLiteral("set generator GEN_NOVA to %1").arg(QLatin1String(value)));
        press("AbrirTabelaDestino");
        EXPECT_EQ(listed(), QStringList {QStringLiteral("NOVA|3|") + QLatin1String(cell)});
    }
}

TEST_F(TransferWorkbenchTest, AWrongDialectOrPathKeepsTheList)
{
    onDestination(QStringLiteral("create table UM (ID integer)"));
    press("AbrirTabelaDestino");
    const QStringList before = listed();
    // UM has no generator, hence the empty third cell. A filled list is needed here, since an
    // empty one could not show that it was kept.
    ASSERT_EQ(before, QStringList {QStringLiteral("UM|0|")});
    c().edit(QStringLiteral("w_DialetoDestino")).setText(QStringLiteral("três"));
    EXPECT_THROW(press("AbrirTabelaDestino"), db::Error);
    // The dialect is put right again so that the next failure can come only from the path.
    c().edit(QStringLiteral("w_DialetoDestino")).setText(QStringLiteral("3"));
    c().edit(QStringLiteral("w_BancoDados")).setText(dir.file(QStringLiteral("nao-existe.fdb")));
    EXPECT_THROW(press("AbrirTabelaDestino"), db::Error);
    EXPECT_EQ(listed(), before);
    // The button has to be usable after an exception too, or the user could not try again with
    // corrected entries.
    EXPECT_TRUE(c().button(QStringLiteral("AbrirTabelaDestino")).isEnabled());
}

TEST_F(TransferWorkbenchTest, GeneratorsExportOnlyWhenTheDestinationHasThemAll)
{
    source.execute(QStringLiteral("create generator GEN_NEGATIVO;\nset generator GEN_NEGATIVO to -5"));
    // Creating and setting are separate calls, so the generator is committed before it gets its
    // value.
    onDestination(QStringLiteral("create generator GEN_NEGATIVO"));
    onDestination(QStringLiteral("set generator GEN_NEGATIVO to 9"));
    press("AbrirTabelaDestino");
    press("SpeedButton29");
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().contains(QStringLiteral("GEN_T"))) << messages().last().toStdString();
    // Reads a generator of the destination on a new connection; the step of 0 leaves its value as
    // it is.
    const auto value = [&](const char *generator) {
        auto connection = destination.newConnection();
        db::DirectStatement query(*connection);
        query.setSql(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QLatin1String(generator)));
        query.execQuery();
        query.next();
        return query.value(0).toLongLong();
    };
    // GEN_NEGATIVO exists on both sides, yet it keeps its 9: the missing GEN_T holds back the
    // whole export and not just its own value.
    EXPECT_EQ(value("GEN_NEGATIVO"), 9) << "nothing changes while one is missing";

    onDestination(QStringLiteral("create generator GEN_T"));
    press("SpeedButton29");
    EXPECT_EQ(value("GEN_T"), 3);
    // A negative value is exported as zero: the source stands at -5, and the destination goes from
    // 9 to 0.
    EXPECT_EQ(value("GEN_NEGATIVO"), 0);
}

TEST_F(TransferWorkbenchTest, EmptyingATableCommitsAtOnceAndTriesTheGenerator)
{
    onDestination(QStringLiteral("create table CHEIA (ID integer)"));
    onDestination(QStringLiteral("insert into CHEIA values (1)"));
    onDestination(QStringLiteral("create table COMGEN (ID integer)"));
    onDestination(QStringLiteral("insert into COMGEN values (1)"));
    onDestination(QStringLiteral("create generator GEN_COMGEN"));
    onDestination(QStringLiteral("set generator GEN_COMGEN to 5"));
    press("AbrirTabelaDestino");
    // Reads on a new connection, which would still see the old rows if the workbench had left its
    // deletion uncommitted.
    const auto committed = [&](const QString &sql) {
        auto connection = destination.newConnection();
        db::DirectStatement query(*connection);
        query.setSql(sql);
        query.execQuery();
        query.next();
        return query.value(0).toInt();
    };
    struct Case
    {
        const char *table;
        bool yes;
        int rows;
    };
    // The order matters. Declining first leaves the row of CHEIA in place for the second case to
    // delete. CHEIA has no generator, so that second case also shows that a missing generator does
    // not prevent the emptying.
    for (const Case &c : {Case {"CHEIA", false, 1}, Case {"CHEIA", true, 0}, Case {"COMGEN", true, 0}}) {
        SCOPED_TRACE(c.table);
        // The loop variable c hides the fixture's method of the same name, hence this->.
        this->c().edit(QStringLiteral("w_Destino")).setText(QLatin1String(c.table));
        ui.answerConfirm(c.yes);
        press("BotaoLimpaDestino");
        EXPECT_EQ(committed(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.table))), c.rows);
    }
    EXPECT_TRUE(messages().contains(QStringLiteral("Deseja Realmente Limpar Conteudo da Tabela CHEIA?\r"
                                                   "Além de limpar o conteudo da tabela o sistema tenta zerar o generator")));
    EXPECT_EQ(committed(QStringLiteral("select gen_id(GEN_COMGEN, 0) from rdb$database")), 0);
}

TEST_F(TransferWorkbenchTest, AnUnknownPictureColumnIsSaidOnceAndStopsTheReading)
{
    c().edit(QStringLiteral("w_Campoimagem")).setText(QStringLiteral("NAO_EXISTE"));
    c().checkBox(QStringLiteral("w_Imagem")).setChecked(true);
    // The button is still visible after the box is ticked and hidden after the moves below, so the
    // missing column is noticed when a row is read and not when the box is ticked.
    EXPECT_TRUE(c().button(QStringLiteral("BtLerImagem")).isVisible());
    tabela->next();
    tabela->next();
    // Two moves and a list of exactly one message: the first failure unticks the box, so later
    // rows are not tried.
    EXPECT_EQ(messages(), QStringList {QStringLiteral("A consulta da tabela origem não tem o campo de imagem \"NAO_EXISTE\"")});
    EXPECT_FALSE(c().checkBox(QStringLiteral("w_Imagem")).isChecked());
    EXPECT_FALSE(c().button(QStringLiteral("BtLerImagem")).isVisible());
    EXPECT_FALSE(c().button(QStringLiteral("BtApagarImagem")).isVisible());
}

TEST_F(TransferWorkbenchTest, TheInsertPreviewLeavesOutComputedColumnsAndUsarGeneratorHidesTheTrigger)
{
    onDestination(QStringLiteral("create table CALC (ID integer not null primary key, PRECO numeric(9,2), "
                                 "DOBRO computed by (PRECO * 2), NOME varchar(10))"));
    press("AbrirTabelaDestino");
    // Names the table directly instead of selecting its row in the list.
    workbench->Arquivof = QStringLiteral("CALC");
    workbench->w_TabelasFDblClick();
    shell::PageControl &pages = c().pageControl(QStringLiteral("PageControl7"));
    pages.setActiveTab(c().tabSheet(QStringLiteral("TabSheet4")));
    // Stops the test before an empty handler would be called. The handler is called by hand, so
    // nothing depends on whether setting the tab raises it.
    ASSERT_TRUE(pages.onChange);
    pages.onChange(pages);
    // DOBRO is missing from the columns and from the parameters, because Firebird accepts no value
    // for a computed column.
    EXPECT_EQ(c().memo(QStringLiteral("Memo2")).text(),
              QStringLiteral("insert into CALC (ID, PRECO, NOME) values (:ID, :PRECO, :NOME)"));

    c().checkBox(QStringLiteral("CheckBox1")).setChecked(true);
    EXPECT_FALSE(c().edit(QStringLiteral("w_Trigger")).isVisible());
    EXPECT_FALSE(c().label(QStringLiteral("Label8")).isVisible());
    c().checkBox(QStringLiteral("CheckBox1")).setChecked(false);
    EXPECT_TRUE(c().edit(QStringLiteral("w_Trigger")).isVisible());
}

TEST_F(TransferWorkbenchTest, TheRefreshKeysTheSourceRowsByThePrimaryKeyElseTheFirstColumn)
{
    // In PK_NO_FIM the key is the second column, so simply taking the first would give NOME and
    // fail. SEM_PK has no key and repeats its first column, the case in which that fallback does
    // not identify a row.
    source.execute(QStringLiteral("create table PK_NO_FIM (NOME varchar(10), ID integer not null primary key);\n"
                                  "insert into PK_NO_FIM values ('a', 1);\n"
                                  "create table SEM_PK (GRUPO integer, NOME varchar(10));\n"
                                  "insert into SEM_PK values (7, 'a');\n"
                                  "insert into SEM_PK values (7, 'b')"));
    source.connection().close();
    struct Case
    {
        const char *table;
        const char *key;
        const char *deleteSql;
    };
    for (const Case &k : {Case {"PK_NO_FIM", "ID", "DELETE FROM PK_NO_FIM WHERE ID = :OLD_ID"},
                          Case {"SEM_PK", "GRUPO", "DELETE FROM SEM_PK WHERE GRUPO = :OLD_GRUPO"}}) {
        SCOPED_TRACE(k.table);
        c().memo(QStringLiteral("MemoConsultaOrigem")).setText(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(k.table)));
        press("BitBtn7");
        EXPECT_EQ(c().edit(QStringLiteral("w_chaveprimaria")).text(), QLatin1String(k.key));
        // The delete statement has to follow the key that was just found, since it decides which
        // rows a removal reaches.
        EXPECT_EQ(tabela->writeBack().remove, QLatin1String(k.deleteSql));
    }
    // 7 is the key of two rows: neither is deleted
    EXPECT_THROW(tabela->remove(), db::Error);
    // tabela still stands on SEM_PK, the last case of the loop, where the delete would match both
    // rows. The count comes from another connection, so it shows the committed state.
    EXPECT_EQ(sourceCount(QStringLiteral("select count(*) from SEM_PK")), 2);
}

TEST_F(TransferWorkbenchTest, ANewPageForTheSourceQueryNeedsAnOpenProject)
{
    c().edit(QStringLiteral("w_NovaConsulta")).setText(QStringLiteral("Clientes"));
    press("BitBtn18");
    EXPECT_EQ(messages(), QStringList {QStringLiteral("Favor abrir Primeiro o Projeto")});

    // The rows are inserted with key 0 but referred to as 1, so the keys are assigned by the
    // database, and PROJETO must be inserted before the rows that point to it.
    seed(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, ATIVO) VALUES (0, 'Ana', 'S');\n"
                        "INSERT INTO PROJETO (PROJETO, NOME, TIPO) VALUES (0, 'Loja', 'PHP');\n"
                        "INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO) VALUES (0, 1, 1);\n"
                        "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (0, 1, 'Vendas');\n"));
    d().Projeto.close();
    // The parameter is set while the dataset is closed, so that the opening fetches project 1.
    d().Projeto.param(QStringLiteral("ID")).setValue(1);
    d().Projeto.open();
    d().Sistema.close();
    d().Sistema.param(QStringLiteral("PROJETO")).setValue(1);
    d().Sistema.open();
    ASSERT_FALSE(d().Projeto.isEmpty());
    c().memo(QStringLiteral("MemoConsultaOrigem")).setText(QStringLiteral("SELECT * FROM T"));
    c().edit(QStringLiteral("w_Origem")).setText(QStringLiteral("T"));
    press("BitBtn18");
    const auto pages = committedRows(QStringLiteral("select PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, TABELAPADRAO, STRINGSQL from PAGINAS"));
    ASSERT_EQ(pages.size(), 1);
    // The key of SISTEMA is read back instead of being written as a number. PAGINACAO and TIPO are
    // not entered by the test, so the new page has to get them without the user.
    const QMap<QString, QString> expected {{QStringLiteral("PROJETO"), QStringLiteral("1")}, {QStringLiteral("SISTEMA"), committed(QStringLiteral("select INDICE from SISTEMA")).toString()},
                                           {QStringLiteral("PAGINACAO"), QStringLiteral("20")}, {QStringLiteral("TITULO"), QStringLiteral("Clientes")},
                                           {QStringLiteral("TIPO"), QStringLiteral("Banco de Dados")}, {QStringLiteral("TABELAPADRAO"), QStringLiteral("T")},
                                           {QStringLiteral("STRINGSQL"), QStringLiteral("SELECT * FROM T")}};
    EXPECT_EQ(pages.first(), expected);
}
