/*
 * Exercises the dataset against a real Firebird database: opening and parameters, editing and
 * write-back, master and detail, cached updates, navigation, events and field lookup. The suite
 * runs once per target, embedded and server, and each test starts from a new database filled by
 * the same script. Rows posted by a dataset go through the connection's default transaction, so
 * tests read them back with a separate query on that connection, or on a second one to prove a
 * commit. Expected keys and row orders follow from the order of the script's inserts.
 */
#include "TestDatabase.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "db/Error.h"

#include <gtest/gtest.h>

#include <memory>

using namespace pelmora::db;

namespace {

// A small page/table pair shaped like the repository's: keys from generators by trigger, whatever
// the client sends.
const char *const Fixture = R"(
create generator GEN_PAGINAS;
create generator GEN_TABELAS;
create table PAGINAS (INDICE integer not null primary key, PROJETO integer, TITULO varchar(80), TIPO varchar(20));
create table TABELAS (INDICE integer not null primary key, PROJETO integer, PAGINA integer, NOME varchar(40), DESCRICAO varchar(60), ORDEM smallint, TIPO char(1));
create trigger PAGINAS_BI for PAGINAS before insert as begin NEW.INDICE = gen_id(GEN_PAGINAS, 1); end;
create trigger TABELAS_BI for TABELAS before insert as begin NEW.INDICE = gen_id(GEN_TABELAS, 1); end;
insert into PAGINAS (INDICE, PROJETO, TITULO, TIPO) values (0, 1, 'Clientes', 'Cadastro');
insert into PAGINAS (INDICE, PROJETO, TITULO, TIPO) values (0, 1, 'Pedidos', 'Cadastro');
insert into PAGINAS (INDICE, PROJETO, TITULO, TIPO) values (0, 1, 'Relatorio', 'Relatório');
insert into PAGINAS (INDICE, PROJETO, TITULO, TIPO) values (0, 2, 'Outro projeto', 'Cadastro');
insert into TABELAS (INDICE, PROJETO, PAGINA, NOME, DESCRICAO, ORDEM, TIPO) values (0, 1, 1, 'CLIENTE', null, 0, 'M');
insert into TABELAS (INDICE, PROJETO, PAGINA, NOME, DESCRICAO, ORDEM, TIPO) values (0, 1, 2, 'PEDIDO', 'Pedidos', 0, 'M');
insert into TABELAS (INDICE, PROJETO, PAGINA, NOME, DESCRICAO, ORDEM, TIPO) values (0, 1, 2, 'ITEM', 'Itens', 1, 'D');
)";

// The parameter picks the database target; the two dataset builders and the two reading helpers
// are shared by the tests below.
class DatasetTest : public testing::TestWithParam<DbTarget>
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the null db is not touched
        // when there is no server.
        if (GetParam() == DbTarget::Server && !TestDatabase::serverAvailable())
            GTEST_SKIP() << "no Firebird server for the tests (PELMORA_TEST_FB_SERVER)";
        db = std::make_unique<TestDatabase>(GetParam());
        // The script holds accented text such as 'Relatório', so it has to be decoded as UTF-8.
        // The inserts send INDICE 0, which the triggers replace: the pages get keys 1 to 4 and the
        // tables 1 to 3. The PAGINA values 1 and 2 in the script rely on that numbering.
        db->execute(QString::fromUtf8(Fixture));
    }

    std::unique_ptr<Dataset> paginas()
    {
        auto dataset = std::make_unique<Dataset>(db->connection(), nullptr, QStringLiteral("Paginas"));
        dataset->selectSql().setLines({QStringLiteral("SELECT * from PAGINAS"), QStringLiteral("WHERE PROJETO = :PROJETO"),
                                       QStringLiteral("ORDER BY TITULO"), QStringLiteral("ASC")});
        dataset->setWriteBack(buildWriteBack(QStringLiteral("PAGINAS"), QStringLiteral("INDICE"),
                                             {"INDICE", "PROJETO", "TITULO", "TIPO"}));
        // The true marks the key as assigned by the server: a post may leave INDICE unset, and
        // after an insert the field holds the value the trigger gave.
        dataset->setKeyField(QStringLiteral("INDICE"), true);
        return dataset;
    }

    // The parameter is called INDICE, like the key column of PAGINAS, so that a master on that
    // table can fill it by name. TIPO DESC puts 'M' before 'D', so the main table leads its
    // details.
    std::unique_ptr<Dataset> tabelas()
    {
        auto dataset = std::make_unique<Dataset>(db->connection(), nullptr, QStringLiteral("Tabelas"));
        dataset->selectSql().setLines({QStringLiteral("SELECT INDICE, PROJETO, PAGINA, NOME, COALESCE( DESCRICAO, NOME) AS DESCRICAO, ORDEM, TIPO"),
                                       QStringLiteral("FROM TABELAS"), QStringLiteral("WHERE PAGINA = :INDICE"),
                                       QStringLiteral("ORDER BY TIPO DESC, ORDEM, NOME")});
        dataset->setWriteBack(buildWriteBack(QStringLiteral("TABELAS"), QStringLiteral("INDICE"),
                                             {"INDICE", "PROJETO", "PAGINA", "NOME", "DESCRICAO", "ORDEM", "TIPO"}));
        dataset->setKeyField(QStringLiteral("INDICE"), true);
        return dataset;
    }

    // Gives the first column of the first row, or an invalid QVariant when there is no row. On the
    // default connection it also sees work not yet committed; pass another connection to prove
    // that something was committed.
    QVariant scalar(const QString &sql, Connection *connection = nullptr)
    {
        DirectStatement query(connection ? *connection : db->connection());
        query.setSql(sql);
        query.execQuery();
        return query.next() ? query.value(0) : QVariant();
    }

    // Reads the column by moving the dataset itself, which is left at its end. A test that goes on
    // to work on a certain row has to move there first. An empty dataset gives an empty list.
    static QStringList column(Dataset &dataset, const QString &name)
    {
        QStringList values;
        for (dataset.first(); !dataset.eof(); dataset.next())
            values.append(dataset.fieldByName(name).asString());
        return values;
    }

    std::unique_ptr<TestDatabase> db;
};

TEST_P(DatasetTest, ReplacingALineClosesAndTheReopenUsesTheNewText)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    EXPECT_EQ(column(*dataset, "TITULO"), (QStringList {"Clientes", "Pedidos", "Relatorio"}));

    // Lines count from 0, so this replaces "ASC". Changing the text closes the dataset at once,
    // and the next open runs the new query.
    dataset->selectSql().setLine(3, QStringLiteral("DESC"));
    EXPECT_FALSE(dataset->isActive());
    dataset->open();
    EXPECT_EQ(column(*dataset, "TITULO"), (QStringList {"Relatorio", "Pedidos", "Clientes"}));
    EXPECT_EQ(dataset->param("PROJETO").asInteger(), 1) << "a bound value survives a change of the text";

    // The new condition has a literal in place of :PROJETO, so the parameter list becomes empty.
    // The 02 is read as the number 2, which selects the single page of the other project.
    dataset->selectSql().setLine(1, QStringLiteral("WHERE PROJETO=02"));
    dataset->open();
    EXPECT_EQ(dataset->params().count(), 0);
    EXPECT_EQ(column(*dataset, "TITULO"), (QStringList {"Outro projeto"}));
}

TEST_P(DatasetTest, ParametersByNameAndPositionAndUnboundAreNull)
{
    Dataset dataset(db->connection());
    dataset.selectSql().setText(QStringLiteral(
        "select TITULO from PAGINAS where (PROJETO = :P or :P is null) and TIPO = :TIPO /* :nao */ order by TITULO"));
    // The repeated :P counts once and the :nao inside the SQL comment is not a parameter, which
    // leaves P at position 0 and TIPO at position 1.
    ASSERT_EQ(dataset.params().count(), 2);
    dataset.params().at(1).setAsString(QStringLiteral("Cadastro"));
    // P was never set and is sent as null, so "P is null" holds and pages of both projects pass.
    // Only the TIPO condition filters, dropping 'Relatorio'.
    dataset.open();
    EXPECT_EQ(column(dataset, "TITULO"), (QStringList {"Clientes", "Outro projeto", "Pedidos"}));

    dataset.close();
    // Parameter names ignore letter case, so "p" reaches :P. With 2 bound, the null branch no
    // longer holds and one page is left.
    dataset.param("p").setValue(2);
    dataset.open();
    EXPECT_EQ(column(dataset, "TITULO"), (QStringList {"Outro projeto"}));
}

TEST_P(DatasetTest, AnExpressionColumnIsWrittenBackByName)
{
    auto dataset = tabelas();
    dataset->param("INDICE").setValue(1);
    dataset->open();
    // The stored DESCRICAO is null, so COALESCE shows NOME in its place. The column is an
    // expression without an origin in the table, and the write-back can match it only by its name.
    EXPECT_EQ(dataset->fieldByName("DESCRICAO").asString(), QStringLiteral("CLIENTE"));
    EXPECT_TRUE(dataset->fieldByName("DESCRICAO").origin().isEmpty());

    dataset->edit();
    // Only ORDEM is changed, yet the update also writes DESCRICAO: the null in the table becomes
    // the 'CLIENTE' that was shown.
    dataset->fieldByName("ORDEM").setValue(3);
    dataset->post();
    EXPECT_EQ(scalar("select DESCRICAO from TABELAS where NOME = 'CLIENTE'").toString(), QStringLiteral("CLIENTE"))
        << "the shown value of the expression is what is stored";

    dataset->edit();
    dataset->fieldByName("DESCRICAO").setValue(QStringLiteral("Cadastro de clientes"));
    dataset->post();
    // Commits and runs the query again, so the values checked next come from the server and not
    // from the edit buffer.
    dataset->commitReopenAndReturn();
    EXPECT_EQ(dataset->fieldByName("DESCRICAO").asString(), QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(dataset->fieldByName("ORDEM").asInteger(), 3);
}

TEST_P(DatasetTest, ANewRowKeepsItsServerKeyAndStaysCurrentAfterTheReopen)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    dataset->append();
    // This key is sent to the server but does not last, because the trigger overwrites INDICE on
    // insert. The script used up keys 1 to 4, so the new row gets 5.
    dataset->fieldByName("INDICE").setValue(999999);
    dataset->fieldByName("PROJETO").setValue(1);
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Bancos"));
    dataset->post();
    EXPECT_EQ(dataset->fieldByName("INDICE").asInteger(), 5) << "the insert learns the key the trigger assigned";

    // The row has to be found again by its key after the reopen, which works only if the field
    // already holds 5 and not 999999. Its position changes too: appended at the end, 'Bancos'
    // sorts before 'Clientes'.
    dataset->commitReopenAndReturn();
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Bancos"));
    EXPECT_EQ(dataset->fieldByName("INDICE").asInteger(), 5);
    EXPECT_EQ(dataset->recNo(), 1) << "ordered by title, the new row comes first";

    // A second connection cannot see uncommitted rows, so finding the title there proves the
    // commit.
    auto other = db->newConnection();
    EXPECT_EQ(scalar("select TITULO from PAGINAS where INDICE = 5", other.get()).toString(), QStringLiteral("Bancos"))
        << "durable for another connection";
}

TEST_P(DatasetTest, DeleteLeavesTheNextRowOrTheLastCurrent)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    // Starts from the middle of three rows, so there is a next row, 'Relatorio', to become current
    // after the delete.
    dataset->locate(QStringLiteral("TITULO"), QStringLiteral("Pedidos"));
    dataset->remove();
    dataset->commitReopenAndReturn();
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Relatorio"));
    EXPECT_EQ(dataset->recordCount(), 2);

    dataset->remove();
    dataset->commitReopenAndReturn();
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Clientes")) << "deleting the last row moves back";
    // Removes the only row left. An empty dataset is at both its beginning and its end, and a
    // further remove raises an error.
    dataset->remove();
    dataset->commitReopenAndReturn();
    EXPECT_TRUE(dataset->isEmpty());
    EXPECT_TRUE(dataset->eof() && dataset->bof());
    EXPECT_THROW(dataset->remove(), Error);
    // The page of project 2 was outside the query and must still be there.
    EXPECT_EQ(scalar("select count(*) from PAGINAS").toInt(), 1);
}

// The pages come in title order with keys 1, 2 and 3, and the detail asks for the tables of the
// current key. Page 1 has CLIENTE, page 2 has PEDIDO and ITEM, and page 3 has none.
TEST_P(DatasetTest, TheDetailFollowsItsMaster)
{
    auto master = paginas();
    DataSource masterSource(master.get());
    auto detail = tabelas();
    // Links the detail to the master's data source: its :INDICE parameter is now taken from the
    // master's current row, so the test never sets it.
    detail->setDataSource(&masterSource);
    master->param("PROJETO").setValue(1);
    master->open();
    detail->open();
    EXPECT_EQ(column(*detail, "NOME"), (QStringList {"CLIENTE"}));

    QStringList seenByHandler;
    // A null field means that the row as a whole changed; changes of a single field are left out.
    // The handler reads the detail, so it would record the previous page's tables if it ran before
    // the detail was queried again.
    masterSource.onDataChange = [&](DataSource &, Field *field) {
        if (!field)
            seenByHandler.append(detail->isEmpty() ? QString() : detail->fieldByName("NOME").asString());
    };
    master->next();
    EXPECT_EQ(column(*detail, "NOME"), (QStringList {"PEDIDO", "ITEM"})) << "the master row leads, then the details";
    master->next();
    EXPECT_TRUE(detail->isEmpty());
    EXPECT_EQ(seenByHandler, (QStringList {"PEDIDO", QString()})) << "the handler runs after the detail followed";

    // The calls to disableControls nest. After two of them the first enableControls still leaves
    // the controls disabled, and the detail keeps the empty result of page 3 although the master
    // already stands on page 2. The second call lifts the last level and brings the detail up to
    // date.
    master->disableControls();
    master->first();
    master->disableControls();
    master->next();
    master->enableControls();
    EXPECT_TRUE(detail->isEmpty()) << "no re-query while controls are disabled";
    master->enableControls();
    EXPECT_EQ(column(*detail, "NOME"), (QStringList {"PEDIDO", "ITEM"}));
}

TEST_P(DatasetTest, TheMasterSetsOnlyItsOwnColumnsAndRequeriesOnlyWhenTheyChange)
{
    auto master = paginas();
    DataSource masterSource(master.get());
    Dataset detail(db->connection());
    // PAGINA is bound to :INDICE, which the master has as a column, while :PREFIXO has no match
    // there and stays under the test's control.
    detail.selectSql().setText(QStringLiteral("select NOME from TABELAS where PAGINA = :INDICE and NOME starting with :PREFIXO"));
    detail.setDataSource(&masterSource);
    detail.param("PREFIXO").setValue(QStringLiteral("IT"));
    int opens = 0;
    detail.afterOpen = [&](Dataset &) { ++opens; };
    master->param("PROJETO").setValue(1);
    master->open();
    // Moves to 'Pedidos', key 2. Of its tables PEDIDO and ITEM only the second starts with 'IT'.
    master->next();
    detail.open();
    EXPECT_EQ(column(detail, "NOME"), (QStringList {"ITEM"})) << "a parameter the master has no column for keeps its value";

    // Forgets the open just made, so that the count covers only what the master's edit, post and
    // close cause.
    opens = 0;
    master->edit();
    // TITULO is not a parameter of the detail and INDICE stays 2, so there is no reason to query
    // again.
    master->fieldByName("TITULO").setValue(QStringLiteral("Pedidos de venda"));
    master->post();
    master->close();
    EXPECT_EQ(opens, 0) << "editing, posting or closing the master leaves the detail's rows as they are";
    EXPECT_TRUE(detail.isActive());
}

TEST_P(DatasetTest, ARefusedPostKeepsStateAndBuffer)
{
    auto dataset = tabelas();
    dataset->param("INDICE").setValue(2);
    dataset->open();
    dataset->fieldByName("NOME").setRequired(true);
    dataset->fieldByName("PAGINA").setRequired(true);
    // The server-assigned key is marked required as well, to show further down that a post accepts
    // it empty.
    dataset->fieldByName("INDICE").setRequired(true);

    dataset->append();
    dataset->fieldByName("PAGINA").setValue(2);
    dataset->fieldByName("DESCRICAO").setValue(QStringLiteral("sem nome"));
    try {
        dataset->post();
        FAIL() << "a post without the required NOME must be refused";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Campo 'NOME' deve ter um valor"));
    }
    // A refused post leaves the dataset in insert state with the typed values, so the user can
    // correct the row and post again.
    EXPECT_EQ(dataset->state(), DataSetState::Insert);
    EXPECT_EQ(dataset->fieldByName("DESCRICAO").asString(), QStringLiteral("sem nome"));

    // An error thrown from beforePost stops the post the same way, now with NOME filled in so that
    // the required check is not what refuses it.
    dataset->beforePost = [](Dataset &) { throw Error(QStringLiteral("recusado")); };
    dataset->fieldByName("NOME").setValue(QStringLiteral("PAGAMENTO"));
    EXPECT_THROW(dataset->post(), Error);
    EXPECT_EQ(dataset->state(), DataSetState::Insert);
    // The throwing handler has to be removed, or the valid post below would be refused too.
    dataset->beforePost = {};

    dataset->post();
    EXPECT_EQ(dataset->state(), DataSetState::Browse) << "the server-assigned key is not required of the client";

    dataset->edit();
    // The text has 53 characters against the 40 of the column. The length is checked at the post,
    // not when the value is set, so the field accepts it first.
    const QString overlong = QStringLiteral("CLIENTE_COM_UM_NOME_BEM_MAIOR_QUE_O_TAMANHO_DA_COLUNA");
    dataset->fieldByName("NOME").setValue(overlong);
    EXPECT_EQ(dataset->fieldByName("NOME").asString(), overlong) << "the typed text is kept, never cut";
    try {
        dataset->post();
        ADD_FAILURE() << "a text longer than its column was posted";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("O valor do campo 'NOME' tem %1 caracteres; o campo aceita no máximo 40").arg(overlong.size()));
    }
    EXPECT_EQ(dataset->state(), DataSetState::Edit);
    EXPECT_EQ(dataset->fieldByName("NOME").asString(), overlong);
    // The empty text becomes null, so this post fails on the required check and no longer on the
    // length.
    dataset->fieldByName("NOME").setValue(QString());
    EXPECT_TRUE(dataset->fieldByName("NOME").isNull()) << "an empty text is stored as null";
    EXPECT_THROW(dataset->post(), Error);
    EXPECT_EQ(dataset->state(), DataSetState::Edit);
    // Goes back to the values of the last successful post, not to those read when the dataset was
    // opened.
    dataset->cancel();
    EXPECT_EQ(dataset->fieldByName("NOME").asString(), QStringLiteral("PAGAMENTO"));
}

TEST_P(DatasetTest, AServerErrorKeepsTheEditAndCarriesFirebirdsText)
{
    // The three names in the script differ, so the constraint can be added to the filled table.
    db->execute(QStringLiteral("alter table TABELAS add constraint TABELAS_NOME unique (NOME)"));
    auto dataset = tabelas();
    dataset->param("INDICE").setValue(2);
    dataset->open();
    dataset->edit();
    // The current row is PEDIDO. CLIENTE belongs to page 1, outside this query, so the duplicate
    // can be found only by the server.
    dataset->fieldByName("NOME").setValue(QStringLiteral("CLIENTE"));
    try {
        dataset->post();
        FAIL() << "a duplicate must be refused by the server";
    } catch (const Error &error) {
        // The constraint's name appears in Firebird's own message, and a gdsCode other than 0
        // marks the error as coming from the server.
        EXPECT_TRUE(error.message().contains(QStringLiteral("TABELAS_NOME"))) << error.message().toStdString();
        EXPECT_NE(error.gdsCode(), 0);
    }
    EXPECT_EQ(dataset->state(), DataSetState::Edit);
    EXPECT_EQ(dataset->fieldByName("NOME").asString(), QStringLiteral("CLIENTE"));
}

TEST_P(DatasetTest, ALockConflictFailsAtOnceWithFirebirdsText)
{
    auto other = db->newConnection();
    DirectStatement first(db->connection());
    first.setSql(QStringLiteral("update PAGINAS set TITULO = 'A' where INDICE = 1"));
    // Leaves the update uncommitted, so the row stays locked by this connection's transaction
    // while the second one tries to write it.
    first.execQuery();

    DirectStatement second(*other);
    second.setSql(QStringLiteral("update PAGINAS set TITULO = 'B' where INDICE = 1"));
    try {
        second.execQuery();
        FAIL() << "the second writer must fail at once";
    } catch (const Error &error) {
        // Firebird may word the refusal as a lock conflict or as an update conflict, so either
        // text is accepted.
        EXPECT_TRUE(error.message().contains(QStringLiteral("lock conflict"))
                    || error.message().contains(QStringLiteral("update conflicts")))
            << error.message().toStdString();
    }
    // Ends the pending update of the first connection and releases the row.
    db->connection().defaultTransaction().commitRetaining();
}

TEST_P(DatasetTest, CachedUpdatesAreAppliedOrDiscarded)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    // From here on a post or a remove changes only the local rows, until applyUpdates sends them
    // or cancelUpdates drops them.
    dataset->setCachedUpdates(true);
    dataset->open();
    dataset->edit();
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Clientes e fornecedores"));
    dataset->post();
    // Moves to 'Relatorio', so that the batch holds one change of each kind: an update, a delete
    // and an insert.
    dataset->last();
    dataset->remove();
    dataset->append();
    dataset->fieldByName("PROJETO").setValue(1);
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Zonas"));
    dataset->post();
    EXPECT_TRUE(dataset->updatesPending());
    EXPECT_EQ(scalar("select count(*) from PAGINAS where PROJETO = 1").toInt(), 3) << "nothing reaches the server yet";

    // Drops all three changes: the old title returns, the removed row is back and the new one is
    // gone.
    dataset->cancelUpdates();
    EXPECT_FALSE(dataset->updatesPending());
    EXPECT_EQ(column(*dataset, "TITULO"), (QStringList {"Clientes", "Pedidos", "Relatorio"}));

    // Reading the column left the dataset at its end. Without this the edit would change
    // 'Relatorio' and not 'Clientes'.
    dataset->first();
    dataset->edit();
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Clientes e fornecedores"));
    dataset->post();
    dataset->last();
    dataset->remove();
    dataset->append();
    dataset->fieldByName("PROJETO").setValue(1);
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Zonas"));
    dataset->post();
    dataset->applyUpdates();
    db->connection().defaultTransaction().commitRetaining();
    EXPECT_FALSE(dataset->updatesPending());
    // Closing drops the local rows, so the list below is what the server holds, in its own sort
    // order.
    dataset->close();
    dataset->open();
    EXPECT_EQ(column(*dataset, "TITULO"), (QStringList {"Clientes e fornecedores", "Pedidos", "Zonas"}));
}

TEST_P(DatasetTest, NavigationLocateAndBookmarks)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    EXPECT_TRUE(dataset->bof());
    EXPECT_FALSE(dataset->eof());
    // Moving before the first row has no effect: the dataset stays on record 1 with bof set. The
    // same holds for next on the last row below.
    dataset->prior();
    EXPECT_TRUE(dataset->bof());
    EXPECT_EQ(dataset->recNo(), 1);
    dataset->last();
    EXPECT_TRUE(dataset->eof());
    EXPECT_EQ(dataset->recNo(), 3);
    dataset->next();
    EXPECT_EQ(dataset->recNo(), 3);
    EXPECT_EQ(dataset->recordCount(), 3);

    EXPECT_TRUE(dataset->locate(QStringLiteral("TITULO"), QStringLiteral("pedidos"), LocateOption::CaseInsensitive));
    // The bookmark keeps the place of 'Pedidos' while the searches below move elsewhere.
    const Bookmark mark = dataset->bookmark();
    // Without CaseInsensitive, 'pedidos' does not match 'Pedidos'.
    EXPECT_FALSE(dataset->locate(QStringLiteral("TITULO"), QStringLiteral("pedidos")));
    // Several columns are separated by semicolons, with the values in the same order. PartialKey
    // lets 'Rel' match the beginning of 'Relatorio'.
    EXPECT_TRUE(dataset->locate(QStringLiteral("PROJETO;TITULO"), QVariantList {1, QStringLiteral("Rel")}, LocateOption::PartialKey));
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Relatorio"));
    dataset->gotoBookmark(mark);
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Pedidos"));
}

// Locate on rows not read yet: it reads on to the row it finds, the first of equal ones, and the
// rows after it are still there to read.
TEST_P(DatasetTest, LocateOnUnreadRowsFindsTheFirstMatchAndLeavesTheRestReadable)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    EXPECT_TRUE(dataset->locate(QStringLiteral("TITULO"), QStringLiteral("Pedidos")));
    EXPECT_EQ(dataset->recNo(), 2);
    dataset->next();
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Relatorio"));
    EXPECT_EQ(dataset->recordCount(), 3);
    // All three rows have PROJETO 1 and the dataset stands on the last, so answering record 1
    // shows that the search starts from the top and not from the current row.
    EXPECT_TRUE(dataset->locate(QStringLiteral("PROJETO"), 1));
    EXPECT_EQ(dataset->recNo(), 1);

    // Reopening makes the rows unread again, so the failing search has to fetch them all before it
    // can give up. That explains the count of 3, while the current row stays where it was.
    dataset->close();
    dataset->open();
    EXPECT_FALSE(dataset->locate(QStringLiteral("TITULO"), QStringLiteral("Nenhuma")));
    EXPECT_EQ(dataset->recordCount(), 3);
    EXPECT_EQ(dataset->recNo(), 1);
}

TEST_P(DatasetTest, EventsRunInThePlatformsOrder)
{
    auto dataset = paginas();
    dataset->param("PROJETO").setValue(1);
    QStringList events;
    // Makes a handler that appends its own name. The list is captured by reference, so all
    // handlers write to the same one in the order they run; name is copied and points to a string
    // literal that outlives them.
    auto record = [&](const char *name) { return [&events, name](Dataset &) { events.append(QString::fromLatin1(name)); }; };
    dataset->afterOpen = record("afterOpen");
    dataset->beforeScroll = record("beforeScroll");
    dataset->afterScroll = record("afterScroll");
    dataset->beforeInsert = record("beforeInsert");
    // Gives the new row its project before afterInsert runs, so the test has to type only the
    // title.
    dataset->onNewRecord = [&](Dataset &d) {
        events.append(QStringLiteral("onNewRecord"));
        d.fieldByName("PROJETO").setValue(1);
    };
    dataset->afterInsert = record("afterInsert");
    dataset->beforePost = record("beforePost");
    dataset->afterPost = record("afterPost");
    dataset->beforeEdit = record("beforeEdit");
    dataset->afterEdit = record("afterEdit");
    dataset->beforeDelete = record("beforeDelete");
    dataset->afterDelete = record("afterDelete");
    dataset->open();
    dataset->next();
    dataset->append();
    dataset->fieldByName("TITULO").setValue(QStringLiteral("Novo"));
    // Leaves the changed new row, which posts it first: beforePost and afterPost come before the
    // two scroll events.
    dataset->first();
    dataset->edit();
    // Removes the row while it is in edit state but unchanged, so no post events appear between
    // afterEdit and beforeDelete. The scroll events of the move to the next row are interleaved
    // with the delete events.
    dataset->remove();
    EXPECT_EQ(events, (QStringList {"afterOpen", "afterScroll", "beforeScroll", "afterScroll", "beforeInsert",
                                    "onNewRecord", "afterInsert", "beforePost", "afterPost", "beforeScroll",
                                    "afterScroll", "beforeEdit", "afterEdit", "beforeDelete", "beforeScroll",
                                    "afterDelete", "afterScroll"}))
        << "moving off a changed row posts it";
    EXPECT_EQ(scalar("select count(*) from PAGINAS where TITULO = 'Novo'").toInt(), 1);
}

TEST_P(DatasetTest, CalculatedFieldsAndFieldHandlers)
{
    auto dataset = paginas();
    dataset->addCalculatedField(QStringLiteral("TemTitulo"), FieldType::WideString, 1);
    // Works the field out from the row's other fields. This handler is the one place where a
    // calculated field may be set; the same call from outside raises an error further down.
    dataset->onCalcFields = [](Dataset &d) {
        d.fieldByName("TemTitulo").setValue(d.fieldByName("TITULO").isNull() ? QStringLiteral("N") : QStringLiteral("S"));
    };
    QStringList changes;
    dataset->param("PROJETO").setValue(1);
    dataset->open();
    // Runs before the new value is accepted, and throwing from it brings back the previous value.
    dataset->fieldByName("TITULO").onValidate = [](Field &f) {
        if (f.asString().startsWith(QLatin1Char('#')))
            throw Error(QStringLiteral("título inválido"));
    };
    dataset->fieldByName("TITULO").onChange = [&](Field &f) { changes.append(f.asString()); };
    EXPECT_EQ(dataset->fieldByName("TemTitulo").asString(), QStringLiteral("S"));
    dataset->edit();
    EXPECT_THROW(dataset->fieldByName("TITULO").setValue(QStringLiteral("#x")), Error);
    EXPECT_EQ(dataset->fieldByName("TITULO").asString(), QStringLiteral("Clientes")) << "a refused value is undone";
    // Clearing passes the validation, because an empty text does not start with '#', and the
    // calculated field turns from 'S' to 'N' without a post.
    dataset->fieldByName("TITULO").clear();
    EXPECT_EQ(dataset->fieldByName("TemTitulo").asString(), QStringLiteral("N")) << "recalculated while editing";
    // There is one entry, from the clear. The refused '#x' never reached onChange.
    EXPECT_EQ(changes, (QStringList {QString()}));
    EXPECT_THROW(dataset->fieldByName("TemTitulo").setValue(QStringLiteral("S")), Error);
    dataset->cancel();
    dataset->close();
    dataset->open();
    EXPECT_NE(dataset->findField(QStringLiteral("TemTitulo")), nullptr) << "calculated fields outlive a reopen";
    EXPECT_FALSE(dataset->fieldByName("TITULO").onChange == nullptr) << "so do the handlers of stored fields";
}

TEST_P(DatasetTest, FieldsByNameIgnoreLetterCaseAndTheFirstOfTwoNamesWins)
{
    Dataset dataset(db->connection());
    // The result has two columns named INDICE, at positions 0 and 1, and two quoted aliases that
    // keep their letter case and accent. The calculated field follows the query's own columns, at
    // position 4.
    dataset.selectSql().setText(QString::fromUtf8(
        "select P.INDICE, T.INDICE, P.TITULO as \"Título\", T.NOME as \"nome\" "
        "from PAGINAS P join TABELAS T on T.PAGINA = P.INDICE where T.NOME = 'ITEM'"));
    dataset.addCalculatedField(QStringLiteral("Rotulo"), FieldType::WideString, 10);
    dataset.open();
    // An index of -1 stands for a field that must not be found. Letter case is ignored for
    // accented letters too, so 'TÍTULO' finds 'Título', but the accent itself counts and 'TITULO'
    // does not.
    const struct
    {
        const char *name;
        int index;
    } cases[] = {{"INDICE", 0}, {"indice", 0}, {"Título", 2}, {"TÍTULO", 2}, {"título", 2},
                 {"NOME", 3},   {"Nome", 3},   {"ROTULO", 4}, {"TITULO", -1}, {"INDICE2", -1}};
    for (const auto &c : cases) {
        const Field *field = dataset.findField(QString::fromUtf8(c.name));
        EXPECT_EQ(field ? field->index() : -1, c.index) << c.name;
    }
    EXPECT_EQ(dataset.field(1).fieldName(), QStringLiteral("INDICE")) << "the second of a name is there by position";

    // Keeps a reference across the close and the change of query, to check that code holding a
    // field can go on using it while its name remains in the result.
    Field &indice = dataset.fieldByName(QStringLiteral("INDICE"));
    dataset.close();
    dataset.selectSql().setText(QStringLiteral("select NOME, INDICE from TABELAS"));
    dataset.open();
    EXPECT_EQ(&dataset.fieldByName(QStringLiteral("indice")), &indice) << "a field of a name that stays is kept";
    // The same field object now reports its place in the new query, where INDICE comes second; the
    // calculated field moves up to 2 behind the two columns.
    EXPECT_EQ(indice.index(), 1);
    EXPECT_EQ(dataset.fieldByName(QStringLiteral("Rotulo")).index(), 2);
    EXPECT_EQ(dataset.findField(QString::fromUtf8("Título")), nullptr);
}

// Runs every test above once per target, with the target's name as the suffix. GoogleTest needs
// these suffixes to be unique and made of letters, digits and underscores, so targetName has to
// keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, DatasetTest, testing::Values(DbTarget::Embedded, DbTarget::Server),
                         [](const testing::TestParamInfo<DbTarget> &info) { return targetName(info.param).toStdString(); });

} // namespace
