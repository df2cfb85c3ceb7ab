/*
 * Checks how the source and destination column grids are built from open datasets, paired with
 * each other, and saved as fixed-width text. The first test drives one pair of grids through
 * building, ordering and shifting, so each step works on what the step before left. The file test
 * compares the saved bytes exactly, then feeds them to the readers, which must also refuse the
 * other grid's file.
 */
#include "TestDatabase.h"

#include "db/Dataset.h"
#include "tools/Mapping.h"
#include "tools/MappingFiles.h"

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

    // Pairing starts by position: ID gets 1 although the first source column is NOME, and NOME
    // gets 2. EXTRA gets 0, and the four columns marked with a plus sign come with preset
    // defaults.
    QList<DestinationColumn> tab2 = montarGradeDestino(destino, tab1);
    QStringList rows;
    for (const DestinationColumn &row : tab2)
        rows << QStringList {row.ordem, row.campo, row.tipo, row.padrao}.join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList {"1|ID|INTEGER|0", "2|NOME|VARCHAR(30)|?", "0|EXTRA|SMALLINT|0", "+|USER1|INTEGER|1",
                                  "+|IP1|VARCHAR(15)|127.0.0.1", "+|DATAUSER1|TIMESTAMP|01/01/2020", "+|VERSAO1|VARCHAR(20)|Zelvora 2.0"}));

    // Pairing by name swaps the two numbers, because ID is the second source column and NOME the
    // first.
    ordenarDestinoPorCampo(tab2, tab1);
    EXPECT_EQ(tab2[0].ordem, QStringLiteral("2"));
    EXPECT_EQ(tab2[1].ordem, QStringLiteral("1"));

    // A shift moves only the pairings above zero: 2 and 1 become 3 and 2, while 0 and the plus
    // sign stay.
    deslocarOrdens(tab2, 1);
    EXPECT_EQ((QStringList {tab2[0].ordem, tab2[1].ordem, tab2[2].ordem, tab2[3].ordem}), (QStringList {"3", "2", "0", "+"}));
    deslocarOrdens(tab2, -1);
    ordenarOrigemPorCampo(tab1, tab2);
    EXPECT_EQ((QStringList {tab1[0].ordem, tab1[1].ordem, tab1[2].ordem}), (QStringList {"1", "2", "3"}));
}

TEST(Mapping, LeftClipCutsOrPadsToTheWidth)
{
    // The width counts characters, not UTF-8 bytes: "ção" is five bytes but three characters, so
    // width 4 adds one space.
    const std::tuple<const char *, int, const char *> cases[] = {{"ABC", 5, "ABC  "}, {"ABCDEF", 4, "ABCD"}, {"", 3, "   "}, {"ção", 4, "ção "}};
    for (const auto &[text, width, expected] : cases)
        EXPECT_EQ(LeftClip(QString::fromUtf8(text), width), QString::fromUtf8(expected)) << text;
}

TEST(MappingFiles, SavedBytesLoadBackAndAForeignFileIsRefused)
{
    const QList<SourceColumn> origem {{"1", "DESCRIÇÃO", "ftWideString", "60"},
                                      {"2", "UM_NOME_DE_COLUNA_BEM_MAIS_LONGO_QUE_25", "ftFloat", "8"}};
    const QByteArray saved = esquemaOrigem(origem);
    // The fields are 10, 25, 20 and 10 characters wide, which makes the 65 spaces of the closing
    // line. Accented letters take one byte each, and a name over 25 characters is cut and runs
    // straight into the type.
    const QByteArray expected = QByteArray("Ordem     Campo                    Tipo                Tamanho   \r\n")
                              + "1         DESCRI\xC7\xC3O                ftWideString        60        \r\n"
                              + "2         UM_NOME_DE_COLUNA_BEM_MAIftFloat             8         \r\n"
                              + QByteArray(65, ' ') + "\r\n";
    EXPECT_EQ(saved, expected);
    const auto loaded = lerEsquemaOrigem(saved, nullptr);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->size(), 2);
    // Loading keeps the padding, so a short name comes back 25 characters wide, and the cut name
    // stays cut.
    EXPECT_EQ((*loaded)[0].campo, QStringLiteral("DESCRIÇÃO").leftJustified(25));
    EXPECT_EQ((*loaded)[1].campo, QStringLiteral("UM_NOME_DE_COLUNA_BEM_MAI"));

    const QString trigger = QStringLiteral("INS_UMA_TABELA_DE_NOME_LONGO");
    const QList<DestinationColumn> destino {{"+", "USER1", "INTEGER", "0", "1", ""}, {"1", "VALOR", "DOUBLE PRECISION", "0", "", "2"}};
    const QByteArray savedDestination = esquemaDestino(QStringLiteral("CHAVE_COM_MAIS_DE_VINTE_LETRAS"), trigger, destino);
    // The key and the trigger stand on lines of their own before the header, neither padded nor
    // cut.
    EXPECT_TRUE(savedDestination.startsWith("CHAVE_COM_MAIS_DE_VINTE_LETRAS\r\nINS_UMA_TABELA_DE_NOME_LONGO\r\n"
                                            "Ordem     Campo                    Tipo                Tamanho   Padr\xE3o p/ null      Casas Decimais      \r\n"));
    const auto esquema = lerEsquemaDestino(savedDestination, nullptr);
    ASSERT_TRUE(esquema.has_value());
    EXPECT_EQ(esquema->chave, QStringLiteral("CHAVE_COM_MAIS_DE_VINTE_LETRAS"));
    EXPECT_EQ(esquema->trigger, trigger);
    ASSERT_EQ(esquema->linhas.size(), 2);
    EXPECT_EQ(esquema->linhas[1].casasDecimais.trimmed(), QStringLiteral("2"));
    EXPECT_EQ(esquema->linhas[0].padrao.trimmed(), QStringLiteral("1"));

    QString erro;
    for (const QByteArray &foreign : {QByteArray("qualquer texto\r\n"), QByteArray(), saved}) {
        // Cleared on each pass, so that a message left by the previous file cannot satisfy the
        // check.
        erro.clear();
        EXPECT_FALSE(lerEsquemaDestino(foreign, &erro).has_value());
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_FALSE(lerEsquemaOrigem(savedDestination, &erro).has_value());

    EXPECT_EQ(nomeEsquemaOrigem(QStringLiteral("CLIENTES")), QStringLiteral("CLIE.CXL"));
    EXPECT_EQ(nomeEsquemaDestino(QStringLiteral("CLI")), QStringLiteral("2.CXL"));
}
