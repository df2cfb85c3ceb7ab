/*
 * Copies whole tables between embedded and server databases and checks the rows, the log, the
 * generator and the trigger afterwards. A request is built from the two column grids, a test
 * changes the parts it is about, and RowCopy runs it on the destination's default transaction.
 * Results are mostly read through a fresh connection, which sees only what was committed. The
 * later tests use small tables with known values to pin down the conversions and the key
 * condition.
 */
#include "EveryType.h"
#include "TestDatabase.h"

#include "db/Dataset.h"
#include "db/DirectStatement.h"
#include "tools/Mapping.h"
#include "tools/RowCopy.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelmora;
using namespace pelmora::tools;

namespace {

// Lets a test act in the middle of a copy: the function gets the number of rows done, and
// returning false stops the run. Without a function the copy goes on to its end.
class CallbackProgress : public CopyProgress
{
public:
    std::function<bool(qint64)> onRow;
    bool proceed(qint64 done, qint64) override { return onRow ? onRow(done) : true; }
};

// With no row the result is an invalid QVariant, which toInt turns into 0.
QVariant single(db::Connection &connection, const QString &sql)
{
    db::DirectStatement query(connection);
    query.setSql(sql);
    query.execQuery();
    return query.next() ? query.value(0) : QVariant();
}

// The grids as entering the tab builds them from the two tables.
CopyRequest mappedRequest(db::Connection &source, db::Connection &destination, const QString &from, const QString &to)
{
    CopyRequest request;
    request.consultaOrigem = QStringLiteral("SELECT * FROM ") + from;
    request.tabelaDestino = to;
    request.nomeDestino = to;
    db::Dataset origem(source);
    origem.selectSql().setText(request.consultaOrigem);
    origem.open();
    // The source grid has to exist first, because the destination grid is paired against it.
    request.origem = montarGradeOrigem(origem);
    db::Dataset destino(destination);
    destino.selectSql().setText(QStringLiteral("SELECT * FROM ") + to);
    destino.open();
    request.destino = montarGradeDestino(destino, request.origem);
    // The first destination column becomes the key. For an empty grid value(0) yields a default
    // row, so the key is then empty.
    request.chave = request.destino.value(0).campo;
    return request;
}

// Returns a reference into the request, so assigning to a field changes the next copy. A misspelt
// name throws and does not hand back some other column. The reference must not be kept once the
// request is assigned anew.
DestinationColumn &column(CopyRequest &request, const QString &campo)
{
    for (DestinationColumn &row : request.destino)
        if (row.campo == campo)
            return row;
    throw std::logic_error("no such destination column");
}

// Asks through a new connection, so a change of the trigger that was not committed does not count.
// The flag is 0 for an active trigger, and a null reads as 0 too.
bool triggerActive(const TestDatabase &db, const QString &trigger)
{
    auto connection = db.newConnection();
    return single(*connection, QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'").arg(trigger)).toInt() == 0;
}

// The parameter names the kind of database for the source and then for the destination. Both hold
// a table T with the same columns, and the request mapped between them is a member, so a test
// edits it before calling copy.
class EveryTypeCopy : public ::testing::TestWithParam<std::pair<DbTarget, DbTarget>>
{
protected:
    void SetUp() override
    {
        const auto [from, to] = GetParam();
        // The skip comes before any database is made, and a skip in SetUp also keeps the test body
        // from running.
        if ((from == DbTarget::Server || to == DbTarget::Server) && !TestDatabase::serverAvailable())
            GTEST_SKIP() << "no Firebird server on loopback";
        source = std::make_unique<TestDatabase>(from);
        destination = std::make_unique<TestDatabase>(to);
        // One choice serves both tables, so a server on either side narrows the character sets for
        // the source and the destination alike.
        charsets = from == DbTarget::Server || to == DbTarget::Server ? everytype::Charsets::Builtin : everytype::Charsets::All;
        everytype::create(*source, QStringLiteral("T"), true, charsets);
        everytype::create(*destination, QStringLiteral("T"), false, charsets);
        request = mappedRequest(source->connection(), destination->connection(), QStringLiteral("T"), QStringLiteral("T"));
        request.generator = QStringLiteral("GEN_T");
    }

    // Makes a new RowCopy for each run, so a test can copy several times and only the request and
    // the databases carry over.
    CopyResult copy(CopyProgress *progress = nullptr)
    {
        RowCopy rowCopy(source->connection(), destination->connection(), destination->connection().defaultTransaction());
        rowCopy.setProgress(progress);
        return rowCopy.run(request);
    }

    std::unique_ptr<TestDatabase> source;
    std::unique_ptr<TestDatabase> destination;
    everytype::Charsets charsets = everytype::Charsets::All;
    CopyRequest request;
};

} // namespace

TEST_P(EveryTypeCopy, RowsAgreeButForTheConversionsAndTheGeneratorFollowsTheKey)
{
    const CopyResult result = copy();
    EXPECT_EQ(result.message, QStringLiteral("Termino da Importação"));
    EXPECT_TRUE(result.log.isEmpty()) << result.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(result.copied, 3);

    // A text column without a value gets the empty default, a boolean without one is false.
    source->execute(QStringLiteral("update T set C_CHAR_UTF8 = '', C_VAR_UTF8 = '', C_VAR_1252 = '', C_CHAR_1252 = '', "
                                   "C_VAR_8859 = '', C_VAR_NONE = '', C_CHAR_NONE = '', C_BOOL = false where ID = 3"));
    auto reader = destination->newConnection();
    EXPECT_EQ(everytype::listing(*reader, QStringLiteral("T")), everytype::listing(source->connection(), QStringLiteral("T")));
    // GEN_ID with a step of 0 reads the generator without moving it. It stands at 3, the number of
    // the last key copied, so the next key drawn from it will not collide.
    EXPECT_EQ(single(*reader, QStringLiteral("SELECT GEN_ID(GEN_T, 0) FROM RDB$DATABASE")).toInt(), 3);
    EXPECT_TRUE(triggerActive(*destination, QStringLiteral("INS_T")));
}

TEST_P(EveryTypeCopy, AnEndedRunLeavesNoRowAndTheTriggerActive)
{
    const bool server = GetParam().second == DbTarget::Server;
    struct Ending
    {
        const char *name;
        bool needsServer;
    };
    // The order matters: the second ending destroys the destination's own connection, so nothing
    // that needs that connection can come after it. It runs only where the destination is on a
    // server.
    for (const Ending ending : {Ending {"stop", false}, Ending {"attachment ended", true}}) {
        if (ending.needsServer && !server)
            continue;
        SCOPED_TRACE(ending.name);
        // The number has to be fetched before the copy and through the connection that the copy
        // will use, because that is the one to be ended.
        const qint64 attachment = single(destination->connection(), QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
        CallbackProgress progress;
        progress.onRow = [&](qint64 done) {
            // The first row is let through, so the run ends with work already done that must be
            // taken back.
            if (done < 2)
                return true;
            if (!ending.needsServer)
                return false;
            auto other = destination->newConnection();
            db::DirectStatement end(*other);
            // Deleting a row from MON$ATTACHMENTS is how Firebird ends another connection. It is
            // done and committed from a second connection, and the callback then returns true, so
            // the copy goes on and meets the failure itself.
            end.setSql(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(attachment));
            end.execQuery();
            other->defaultTransaction().commit();
            return true;
        };
        const CopyResult result = copy(&progress);
        EXPECT_FALSE(result.completed);
        EXPECT_FALSE(result.message.contains(QStringLiteral("Termino"))) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QStringLiteral("nenhum registro foi gravado"))) << result.message.toStdString();
        // The old connection may be gone by now, so the row count is taken through a new one.
        auto reader = destination->newConnection();
        EXPECT_EQ(single(*reader, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        EXPECT_TRUE(triggerActive(*destination, QStringLiteral("INS_T")));
    }
}

TEST_P(EveryTypeCopy, UsarGeneratorGivesEveryRowTheGeneratorsNextValue)
{
    destination->execute(QStringLiteral("set generator GEN_T to 10"));
    request.usarGenerator = true;
    // With 0 no source column feeds ID, which leaves the key to the generator. Set to 10, it gives
    // the three rows 11, 12 and 13.
    column(request, QStringLiteral("ID")).ordem = QStringLiteral("0");
    const CopyResult result = copy();
    EXPECT_TRUE(result.completed) << result.message.toStdString();
    auto reader = destination->newConnection();
    db::DirectStatement keys(*reader);
    keys.setSql(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    keys.execQuery();
    QList<int> found;
    while (keys.next())
        found << keys.value(0).toInt();
    EXPECT_EQ(found, (QList<int> {11, 12, 13}));
    // The generator stays where the last row left it, and the copy does not move it again.
    EXPECT_EQ(single(*reader, QStringLiteral("SELECT GEN_ID(GEN_T, 0) FROM RDB$DATABASE")).toInt(), 13);
}

TEST_P(EveryTypeCopy, WhatCannotRunIsRefusedBeforeAnythingChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(CopyRequest &)> change;
        const char *said;
    };
    // Each case spoils one part of a request that would otherwise run, and the message must
    // contain the given text, so the refusal names its cause. Decimal places fail both as a word
    // and as the number 21.
    const Case cases[] = {
        {"decimal places", [](CopyRequest &r) { column(r, QStringLiteral("C_DOUBLE")).casasDecimais = QStringLiteral("dois"); }, "Casas Decimais"},
        {"decimal places out of range", [](CopyRequest &r) { column(r, QStringLiteral("C_DOUBLE")).casasDecimais = QStringLiteral("21"); }, "Casas Decimais"},
        {"trigger", [](CopyRequest &r) { r.trigger = QStringLiteral("INS_NENHUM"); }, "INS_NENHUM"},
        {"generator", [](CopyRequest &r) { r.generator = QStringLiteral("GEN_NENHUM"); }, "GEN_NENHUM"},
        {"destination column", [](CopyRequest &r) { column(r, QStringLiteral("C_INT")).campo = QStringLiteral("C_NENHUM"); }, "C_NENHUM"},
    };
    // Kept as a copy and put back before each case, so that one case's change does not reach the
    // next.
    const CopyRequest designed = request;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        request = designed;
        c.change(request);
        const CopyResult result = copy();
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(result.message.contains(QLatin1String(c.said))) << result.message.toStdString();
        auto reader = destination->newConnection();
        // Both the empty table and the active trigger are checked, because a refusal must come
        // before the copy touches either.
        EXPECT_EQ(single(*reader, QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
        EXPECT_TRUE(triggerActive(*destination, QStringLiteral("INS_T")));
    }
}

// Only the second pair has a server as its destination, so the ended attachment is tested there
// alone.
INSTANTIATE_TEST_SUITE_P(Targets, EveryTypeCopy,
                         ::testing::Values(std::pair {DbTarget::Embedded, DbTarget::Embedded},
                                           std::pair {DbTarget::Embedded, DbTarget::Server},
                                           std::pair {DbTarget::Server, DbTarget::Embedded}));

TEST(RowCopy, ConvertsByTheSourceTypeAndLogsARefusedRow)
{
    TestDatabase source;
    TestDatabase destination;
    // The values aim at the conversions. 0.125 and 0.375 are exact in binary and lie halfway
    // between two hundredths, 500 breaks the destination's check, and the blank text and the nulls
    // call for defaults.
    source.execute(QStringLiteral("create table S (ID integer, V double precision, T varchar(10), B boolean);\n"
                                  "insert into S values (1, 0.125, '  a  ', true);\n"
                                  "insert into S values (2, 500, 'x', false);\n"
                                  "insert into S values (3, 0.375, '   ', null);\n"
                                  "insert into S values (4, null, null, false)"));
    destination.execute(QStringLiteral("create table D (ID integer not null primary key, V double precision check (V < 100), "
                                       "T varchar(10), B char(1), FIXO varchar(5), USER1 integer, VERSAO1 varchar(20))"));
    CopyRequest request = mappedRequest(source.connection(), destination.connection(), QStringLiteral("S"), QStringLiteral("D"));
    // The blanks around the 2 must be ignored when the decimal places are read.
    column(request, QStringLiteral("V")).casasDecimais = QStringLiteral(" 2 ");
    column(request, QStringLiteral("V")).padrao = QStringLiteral("7");
    column(request, QStringLiteral("T")).padrao = QStringLiteral("vazio");
    column(request, QStringLiteral("FIXO")).padrao = QStringLiteral("fixo");
    // An empty default for VERSAO1 does not leave the column empty: the rows come out with
    // "Importado...".
    column(request, QStringLiteral("VERSAO1")).padrao = QString();

    RowCopy rowCopy(source.connection(), destination.connection(), destination.connection().defaultTransaction());
    const CopyResult result = rowCopy.run(request);
    EXPECT_EQ(result.message, QStringLiteral("Termino da Importação"));
    // One refused row does not end the run. It is logged with its record number and key, the other
    // three are stored, and the closing message is the normal one.
    ASSERT_EQ(result.log.size(), 1);
    EXPECT_TRUE(result.log[0].startsWith(QStringLiteral("Erro na importação do Registro - (registro 2, chave 2): "))) << result.log[0].toStdString();
    EXPECT_TRUE(result.log[0].contains(QStringLiteral("CHECK"), Qt::CaseInsensitive)) << result.log[0].toStdString();

    db::DirectStatement rows(destination.connection());
    rows.setSql(QStringLiteral("SELECT ID, V, T, B, FIXO, USER1, VERSAO1 FROM D ORDER BY ID"));
    rows.execQuery();
    QStringList found;
    while (rows.next()) {
        QStringList cells;
        // Writing nulls as a word keeps them apart from empty text in the comparison.
        for (int i = 0; i < rows.columnCount(); ++i)
            cells << (rows.value(i).isNull() ? QStringLiteral("null") : rows.value(i).toString());
        found << cells.join(QLatin1Char('|'));
    }
    // 0.125 becomes 0.12 and 0.375 becomes 0.38, so halves go to the even digit. Text is trimmed
    // before the default is considered, so "  a  " gives a and three blanks give vazio. True
    // becomes V, while false and null both become F. Row 4 has no V and gets 7, and FIXO, which
    // has no source column, always gets its default.
    EXPECT_EQ(found, (QStringList {"1|0.12|a|V|fixo|1|Importado...", "3|0.38|vazio|F|fixo|1|Importado...",
                                   "4|7|vazio|F|fixo|1|Importado..."}));
}

TEST(RowCopy, TheKeyConditionFollowsTheKeysType)
{
    // The condition compares a number with 0 and a text with 'A'. NUMERIC(12,2) carries brackets
    // just as VARCHAR(5) does, so their presence does not decide the form. A key that is not in
    // the grid gives an empty condition.
    const QList<DestinationColumn> grid {{"1", "ID", "INTEGER", "", "", ""}, {"2", "COD", "VARCHAR(5)", "", "", ""},
                                         {"3", "VALOR", "NUMERIC(12,2)", "", "", ""}};
    EXPECT_EQ(condicaoChave(grid, QStringLiteral("ID")), QStringLiteral("ID = 0"));
    EXPECT_EQ(condicaoChave(grid, QStringLiteral("COD")), QStringLiteral("COD = 'A'"));
    EXPECT_EQ(condicaoChave(grid, QStringLiteral("VALOR")), QStringLiteral("VALOR = 0"));
    EXPECT_EQ(condicaoChave(grid, QStringLiteral("OUTRO")), QString());
}
