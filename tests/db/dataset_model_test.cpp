/*
 * Checks a Qt table model that shows a dataset's rows through a data source and sends cell edits
 * back into it. The test walks one dataset through its life: closed, opened, edited through the
 * model, appended to and cancelled. Its steps depend on one another, since model and dataset share
 * the current row and the edit state.
 */
#include "TestDatabase.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/Error.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

TEST(DatasetModel, FollowsTheDatasetAndEditsThroughIt)
{
    TestDatabase db;
    db.execute(QStringLiteral("create table T (ID integer, NOME varchar(10), QUANDO date);\n"
                              "insert into T values (1, 'um', '2026-01-02');\n"
                              "insert into T values (2, 'dois', null)"));
    Dataset dataset(db.connection());
    dataset.selectSql().setText(QStringLiteral("select * from T order by ID"));
    dataset.setWriteBack(buildWriteBack(QStringLiteral("T"), QStringLiteral("ID"), {"ID", "NOME", "QUANDO"}));
    DataSource source(&dataset);
    DatasetModel model(source);
    // Only one header text is given for two columns, so the second header comes from the field's
    // display label set below.
    model.setColumns({QStringLiteral("NOME"), QStringLiteral("QUANDO")}, {QStringLiteral("Nome")});
    EXPECT_EQ(model.rowCount(), 0) << "a closed dataset shows no rows";

    dataset.open();
    dataset.fieldByName("QUANDO").setDisplayLabel(QStringLiteral("Data"));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Data"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("02/01/2026"));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("dois"));

    int reportedRow = -1;
    QObject::connect(&model, &DatasetModel::currentRowChanged, [&](int row) { reportedRow = row; });
    // Editing a cell of another row first makes that row current, which is why row 1 is reported,
    // and then puts the dataset in edit state.
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("DOIS"), Qt::EditRole));
    EXPECT_EQ(dataset.state(), DataSetState::Edit);
    EXPECT_EQ(reportedRow, 1);
    // Model rows count from 0 and recNo from 1, so row 0 is record 1.
    model.moveTo(0);
    EXPECT_EQ(dataset.recNo(), 1) << "leaving the row posts it";
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("DOIS"));

    dataset.append();
    EXPECT_EQ(model.rowCount(), 3) << "the row being inserted is shown";
    EXPECT_EQ(model.currentRow(), 2);
    dataset.cancel();
    EXPECT_EQ(model.rowCount(), 2);

    QStringList caught;
    // The runner wraps the model's edits, so an error thrown by a field handler is caught here and
    // setData answers false.
    model.setActionRunner([&](const std::function<void()> &action) {
        try {
            action();
        } catch (const Error &error) {
            caught.append(error.message());
        }
    });
    dataset.fieldByName("NOME").onValidate = [](Field &) { throw Error(QStringLiteral("recusado")); };
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(caught, (QStringList {QStringLiteral("recusado")}));
}
