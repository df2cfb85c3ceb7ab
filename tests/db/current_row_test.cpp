/*
 * Checks how a single column of a dataset's current row is read as display text, through one
 * lookup that raises an error on an unknown column and one that answers with an empty string. The
 * fixture fills a one-row table and leaves the dataset closed. The tests then bind the key and
 * open it, on key 7 for a row or key 8 for none.
 */
#include "TestDatabase.h"

#include "db/CurrentRow.h"
#include "db/Dataset.h"
#include "db/Error.h"

#include <gtest/gtest.h>

using namespace pelmora::db;

namespace {

class CurrentRow : public testing::Test
{
protected:
    void SetUp() override
    {
        db.execute(QStringLiteral("create table PAGINAS (INDICE integer not null primary key, TITULO varchar(80), "
                                  "CRIADA date, NOTA varchar(10));\n"
                                  "insert into PAGINAS values (7, 'Clientes', '2024-03-05', null);\n"));
        paginas.selectSql().setLines({QStringLiteral("SELECT * FROM PAGINAS WHERE INDICE = :INDICE")});
    }

    TestDatabase db;
    Dataset paginas {db.connection(), nullptr, QStringLiteral("Paginas")};
};

TEST_F(CurrentRow, GivesTheColumnAsTheFieldShowsIt)
{
    paginas.params().at(0).setValue(7);
    paginas.open();
    // Both lookups must agree wherever the column exists, so the same checks run through each; a
    // null NOTA reads as empty text.
    for (const auto text : {columnText, columnTextOrEmpty}) {
        EXPECT_EQ(text(paginas, QStringLiteral("INDICE")), QStringLiteral("7"));
        EXPECT_EQ(text(paginas, QStringLiteral("TITULO")), QStringLiteral("Clientes"));
        EXPECT_EQ(text(paginas, QStringLiteral("CRIADA")), QStringLiteral("05/03/2024"));
        EXPECT_EQ(text(paginas, QStringLiteral("NOTA")), QString());
    }
}

TEST_F(CurrentRow, AnUnknownColumnFailsOrIsEmptyAsAsked)
{
    EXPECT_EQ(columnTextOrEmpty(paginas, QStringLiteral("TITULO")), QString()) << "closed";
    paginas.params().at(0).setValue(8);
    paginas.open();
    EXPECT_EQ(columnTextOrEmpty(paginas, QStringLiteral("TITULO")), QString()) << "no row";
    EXPECT_EQ(columnText(paginas, QStringLiteral("TITULO")), QString()) << "no row";
    EXPECT_EQ(columnTextOrEmpty(paginas, QStringLiteral("NOME")), QString());
    // The unknown column is reported even though there is no current row, and the message starts
    // with the dataset's name.
    try {
        columnText(paginas, QStringLiteral("NOME"));
        ADD_FAILURE() << "an unknown column was answered";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Paginas: Campo 'NOME' não encontrado"));
    }
}

} // namespace
