/*
 * Tests the window that compares Firebird generators and carries them from a source database to a
 * destination, using two real databases with known, differing values. The fixture builds both
 * sides and points the data module at the destination before the window is installed and
 * activated. Results are checked twice: in the window's own datasets, and through a separate
 * connection that shows what really reached the destination.
 */
#include "tools_fixture.h"

#include "db/Dataset.h"
#include "shell/ControlRegistry.h"
#include "tools/CadGenerator.h"

using namespace pelmora;
using namespace Qt::StringLiterals;
using Kind = ScriptedUserInterface::Kind;
using Shown = ScriptedUserInterface::Shown;

namespace {

using Generators = QList<std::pair<QString, qint64>>;

// Walks the dataset from its first row and leaves it at the end, so a test that relies on the
// current row must position it again. Names are trimmed so that the blank padding of Firebird's
// system columns does not break the comparison.
Generators listed(db::Dataset &query, const QString &valor)
{
    Generators rows;
    for (query.first(); !query.eof(); query.next())
        rows.append({query.fieldByName(tools::CadGenerator::NomeColuna).asString().trimmed(),
                     query.fieldByName(valor).value().toLongLong()});
    return rows;
}

// Moves row by row to the generator, as the user's clicks in the grid do.
bool goTo(db::Dataset &query, const QString &name)
{
    for (query.first(); !query.eof(); query.next())
        if (query.fieldByName(tools::CadGenerator::NomeColuna).asString().trimmed() == name)
            return true;
    return false;
}

} // namespace

// Source: GEN_CLIENTE 3, GEN_PEDIDO 7 and GEN_GRANDE beyond 32 bits; destination: GEN_CLIENTE 1.
class CadGeneratorTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ToolsTest::SetUp());
        source->connection().open();
        // 2147483653 is 2^31 + 5, six more than the largest signed 32-bit integer, so a value cut
        // to 32 bits anywhere on the way would show.
        source->execute(u"create generator GEN_GRANDE;\nset generator GEN_GRANDE to 2147483653"_s);
        source->connection().close();
        destino = std::make_unique<TestDatabase>();
        destino->execute(u"create generator GEN_CLIENTE;\nset generator GEN_CLIENTE to 1"_s);
        destino->connection().close();
        // The destination must be in place before FormActivate below, after which the tests expect
        // both lists to be filled.
        dados->BancoFirebird.setDatabaseName(destino->databaseName());
        dados->BancoFirebird.setParams(destino->params());
        dados->BancoFirebird.setSqlDialect(3);
        cad = &tools::installCadGenerator(*asp);
        cad->FormActivate();
    }

    // The destination's generators as a connection of the test's own reads them.
    Generators destinationValues()
    {
        auto connection = destino->newConnection();
        db::Dataset names(*connection);
        // System generators carry a dollar sign in their names, so this pattern leaves only the
        // user's.
        names.selectSql().setText(u"select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where RDB$GENERATOR_NAME not like '%$%' "
                                  "order by 1"_s);
        Generators values;
        for (names.open(); !names.eof(); names.next()) {
            const QString name = names.field(0).asString();
            db::Dataset value(*connection);
            // GEN_ID with a step of 0 returns the current value without advancing it, so reading
            // does not disturb what is being checked.
            value.selectSql().setText(u"select GEN_ID(%1, 0) from RDB$DATABASE"_s.arg(name));
            value.open();
            values.append({name, value.field(0).value().toLongLong()});
        }
        return values;
    }

    std::unique_ptr<TestDatabase> destino;
    tools::CadGenerator *cad = nullptr;
};

TEST_F(CadGeneratorTest, ListsBothSidesWithWholeValuesAndNoSystemGenerators)
{
    EXPECT_EQ(listed(cad->Origem, tools::CadGenerator::Valor),
              (Generators {{u"GEN_CLIENTE"_s, 3}, {u"GEN_GRANDE"_s, 2147483653LL}, {u"GEN_PEDIDO"_s, 7}}));
    EXPECT_EQ(listed(cad->Destino, tools::CadGenerator::ValorDestino), (Generators {{u"GEN_CLIENTE"_s, 1}}));
}

// GEN_GRANDE does not exist in the destination, so its SET GENERATOR fails and the message quotes
// the statement. The next update must still work after that failure, taking GEN_CLIENTE from 1 to
// 3.
TEST_F(CadGeneratorTest, UpdatingOneNamesTheStatementTheDestinationRefuses)
{
    ASSERT_TRUE(goTo(cad->Origem, u"GEN_GRANDE"_s));
    cad->SpeedButton1Click();
    ASSERT_TRUE(goTo(cad->Origem, u"GEN_CLIENTE"_s));
    cad->SpeedButton1Click();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Error, u"Erro ao executar:SET GENERATOR GEN_GRANDE TO 2147483653"_s}}));
    EXPECT_EQ(destinationValues(), (Generators {{u"GEN_CLIENTE"_s, 3}}));
    EXPECT_EQ(listed(cad->Destino, tools::CadGenerator::ValorDestino), (Generators {{u"GEN_CLIENTE"_s, 3}}));
}

// The structure step creates the missing generators at 0 and leaves the existing GEN_CLIENTE at 1.
// It runs twice, so the second pass also shows that a structure already complete brings no error
// and no change. Only the update of all then copies the values.
TEST_F(CadGeneratorTest, SynchronisingTheStructureThenUpdatingAllMakesTheDestinationEqual)
{
    // The focus on either grid changes neither command.
    for (bool foco : {true, false}) {
        cad->setOrigemComFoco(foco);
        cad->SpeedButton3Click();
        EXPECT_EQ(destinationValues(), (Generators {{u"GEN_CLIENTE"_s, 1}, {u"GEN_GRANDE"_s, 0}, {u"GEN_PEDIDO"_s, 0}}));
    }
    cad->setOrigemComFoco(true);
    cad->SpeedButton2Click();
    const Generators source = {{u"GEN_CLIENTE"_s, 3}, {u"GEN_GRANDE"_s, 2147483653LL}, {u"GEN_PEDIDO"_s, 7}};
    EXPECT_EQ(destinationValues(), source);
    EXPECT_EQ(listed(cad->Destino, tools::CadGenerator::ValorDestino), source);
    EXPECT_TRUE(ui.shown().isEmpty());
}

TEST_F(CadGeneratorTest, TheDestinationFollowsTheUsersMovesInTheSourceGridOnly)
{
    // Gives the destination all three names first; otherwise there would be no matching row to
    // follow to.
    cad->SpeedButton3Click();
    const auto destinationName = [&] { return cad->Destino.fieldByName(tools::CadGenerator::NomeColuna).asString().trimmed(); };
    cad->Destino.first();
    // Without the focus on the source grid, moving the source to GEN_PEDIDO leaves the destination
    // on its first row, GEN_CLIENTE.
    cad->setOrigemComFoco(false);
    ASSERT_TRUE(goTo(cad->Origem, u"GEN_PEDIDO"_s));
    EXPECT_EQ(destinationName(), u"GEN_CLIENTE"_s);
    cad->setOrigemComFoco(true);
    for (const QString &name : {u"GEN_PEDIDO"_s, u"GEN_GRANDE"_s}) {
        ASSERT_TRUE(goTo(cad->Origem, name));
        EXPECT_EQ(destinationName(), name);
    }
}

TEST_F(CadGeneratorTest, TheMenuItemShowsTheWindow)
{
    // The answer is queued before the press, because a modal form with no scripted answer fails
    // the test.
    ui.answerModal(shell::ModalResult::None);
    c().button(u"SincronizarGenerator1"_s).press();
    EXPECT_EQ(ui.shown(), (QList<Shown> {{Kind::Modal, tools::CadGenerator::FormName}}));
}
