#include "TestDatabase.h"

#include <db/Dataset.h>
#include <tools/Mapping.h>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tools;

TEST(Mapping, TheGridsPairByPositionAndTheButtonsByName)
{
    TestDatabase db;
    db.execute(QStringLiteral("create table ORIGEM (NOME varchar(30), ID integer, VALOR double precision);\n"
                              "create table DESTINO (ID integer not null, NOME varchar(30) not null, EXTRA smallint not null, "
                              "USER1 integer, IP1 varchar(15), DATAUSER1 timestamp, VERSAO1 varchar(20))"));
    db::Dataset origem(db.connection());
    origem.selectSql().setText(QStringLiteral("SELECT * FROM ORIGEM"));
    origem.open();
    db::Dataset destino(db.connection());
    destino.selectSql().setText(QStringLiteral("SELECT * FROM DESTINO"));
    destino.open();

    QList<SourceColumn> tab1 = montarGradeOrigem(origem);
    ASSERT_EQ(tab1.size(), 3);
    EXPECT_EQ(tab1[0].ordem, QStringLiteral("1"));
    EXPECT_EQ(tab1[0].campo, QStringLiteral("NOME"));
    EXPECT_EQ(tab1[0].tamanho, QStringLiteral("30"));
    EXPECT_EQ(tab1[2].tipo, QStringLiteral("ftFloat"));

    QList<DestinationColumn> tab2 = montarGradeDestino(destino, tab1);
    QStringList rows;
    for (const DestinationColumn &row : tab2)
        rows << QStringList {row.ordem, row.campo, row.tipo, row.padrao}.join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList {"1|ID|INTEGER|0", "2|NOME|VARCHAR(30)|?", "0|EXTRA|SMALLINT|0", "+|USER1|INTEGER|1",
                                  "+|IP1|VARCHAR(15)|127.0.0.1", "+|DATAUSER1|TIMESTAMP|01/01/2020", "+|VERSAO1|VARCHAR(20)|Zelvora 2.0"}));

    ordenarDestinoPorCampo(tab2, tab1);
    EXPECT_EQ(tab2[0].ordem, QStringLiteral("2"));
    EXPECT_EQ(tab2[1].ordem, QStringLiteral("1"));

    deslocarOrdens(tab2, 1);
    EXPECT_EQ((QStringList {tab2[0].ordem, tab2[1].ordem, tab2[2].ordem, tab2[3].ordem}), (QStringList {"3", "2", "0", "+"}));
    deslocarOrdens(tab2, -1);
    ordenarOrigemPorCampo(tab1, tab2);
    EXPECT_EQ((QStringList {tab1[0].ordem, tab1[1].ordem, tab1[2].ordem}), (QStringList {"1", "2", "3"}));
}

TEST(Mapping, LeftClipCutsOrPadsToTheWidth)
{
    const std::tuple<const char *, int, const char *> cases[] = {{"ABC", 5, "ABC  "}, {"ABCDEF", 4, "ABCD"}, {"", 3, "   "}, {"ção", 4, "ção "}};
    for (const auto &[text, width, expected] : cases)
        EXPECT_EQ(LeftClip(QString::fromUtf8(text), width), QString::fromUtf8(expected)) << text;
}
