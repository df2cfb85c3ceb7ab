/*
 * Checks the conversion of Windows bitmaps to JPEG and the reading and writing of a picture column
 * on the current row of a dataset. Bitmaps are built in memory, reach the table through a
 * temporary file and CarregaFoto, and come back through ObtemImagem, which also replaces a stored
 * bitmap with its JPEG. A trigger on FOTOS counts the updates of each row, so the tests can tell a
 * write from a mere read.
 */
#include "TestDatabase.h"
#include "TempDir.h"

#include <db/Dataset.h>
#include <db/DirectStatement.h>
#include <db/Error.h>
#include <tools/PictureCodec.h>
#include <tools/PictureColumn.h>

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tools;

namespace {

// The type sets how many bytes are written, so the callers name it. A bare 1 would be an int and
// take four bytes where a 16-bit header field needs two.
template <typename T>
void put(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

// A small Windows bitmap: a palette of `1 << bits` grey levels below 24 bits, pixels in a pattern.
QByteArray bitmap(int bits, int width, int height, bool topDown = false, quint32 compression = 0)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    // Bitmap rows are padded to a multiple of four bytes. Three pixels of 24 bits need 9 bytes,
    // and (72 + 31) / 32 = 3 words gives 12.
    const int stride = ((width * bits + 31) / 32) * 4;
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
    // each palette entry: 54 at 24 bits, 54 + 1024 = 1078 at 8 bits.
    const quint32 offset = 14 + 40 + 4 * colours;
    QByteArray bytes("BM");
    put<quint32>(bytes, offset + stride * height);
    put<quint32>(bytes, 0);
    put<quint32>(bytes, offset);
    put<quint32>(bytes, 40);
    put<qint32>(bytes, width);
    // A negative height is how the format marks rows stored from the top down.
    put<qint32>(bytes, topDown ? -height : height);
    put<quint16>(bytes, 1);
    put<quint16>(bytes, static_cast<quint16>(bits));
    put<quint32>(bytes, compression);
    put<quint32>(bytes, stride * height);
    put<qint32>(bytes, 2835);
    put<qint32>(bytes, 2835);
    put<quint32>(bytes, 0);
    put<quint32>(bytes, 0);
    for (int c = 0; c < colours; ++c) {
        // Spreads the levels evenly from 0 to 255: at 4 bits entry 1 is 17 and entry 15 is 255.
        // The loop runs only when there are at least two colours, so the divisor is never zero.
        const char level = static_cast<char>(c * 255 / (colours - 1));
        bytes.append(level).append(level).append(level).append('\0');
    }
    for (int y = 0; y < height; ++y) {
        QByteArray row(stride, '\0');
        // Fills bytes and not pixels, padding included, so one loop serves every bit depth.
        for (int x = 0; x < stride; ++x)
            row[x] = static_cast<char>((x * 37 + y * 11) & 0xFF);
        bytes.append(row);
    }
    return bytes;
}

// Looks only at the two-byte start marker, which is less than isJpeg demands.
bool startsJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8");
}

// Gives the first column of the first row, or an invalid QVariant when there is no row, which then
// reads as 0 or as empty bytes.
QVariant single(db::Connection &connection, const QString &sql)
{
    db::DirectStatement query(connection);
    query.setSql(sql);
    query.execQuery();
    return query.next() ? query.value(0) : QVariant();
}

} // namespace

TEST(PictureCodec, UncompressedBitmapsBecomeJpegAndOthersAreRefused)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool converts;
    };
    // The run-length case differs from an accepted one only in its compression field. The cut one
    // declares 54 + 30 * 92 = 2814 bytes but keeps 200, and the text shares just the opening
    // letters BM with a bitmap.
    const Case cases[] = {
        {"1 bit", bitmap(1, 13, 5), true},
        {"4 bits", bitmap(4, 7, 3), true},
        {"8 bits top down", bitmap(8, 5, 4, true), true},
        {"24 bits", bitmap(24, 3, 3), true},
        {"32 bits", bitmap(32, 4, 2), true},
        {"run-length 8 bits", bitmap(8, 5, 4, false, 1), false},
        {"16 bits", bitmap(16, 4, 4), false},
        {"cut short", bitmap(24, 30, 30).left(200), false},
        {"text", QByteArray("BM is not a picture, only text that starts like one........................"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QByteArray> jpeg = bitmapToJpeg(c.bytes);
        ASSERT_EQ(jpeg.has_value(), c.converts);
        if (jpeg) {
            EXPECT_TRUE(startsJpeg(*jpeg));
            EXPECT_TRUE(isJpeg(*jpeg));
        }
        EXPECT_FALSE(isJpeg(c.bytes));
    }
    // The right marker at the front is not enough: isJpeg also refuses bytes that cannot be
    // decoded.
    EXPECT_FALSE(isJpeg(QByteArray("\xFF\xD8\xFF\xE0 and then nothing a decoder can read")));
}

class PictureColumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // EDICOES rises by one with each update of a FOTOS row, whoever makes it. SEM_CHAVE has no
        // primary key and holds GRUPO 7 twice, for the test of ambiguous keys.
        db.execute(QStringLiteral(
            "create table FOTOS (ID integer not null primary key, NOME varchar(20), FOTO blob sub_type 0, EDICOES integer default 0);\n"
            "create trigger FOTOS_EDICAO for FOTOS before update as begin NEW.EDICOES = OLD.EDICOES + 1; end;\n"
            "create table SEM_CHAVE (GRUPO integer, FOTO blob sub_type 0);\n"
            "insert into FOTOS (ID, NOME) values (1, 'bitmap');\n"
            "insert into FOTOS (ID, NOME) values (2, 'nula');\n"
            "insert into FOTOS (ID, NOME, FOTO) values (3, 'texto', 'nao sou imagem');\n"
            "insert into SEM_CHAVE (GRUPO) values (7);\n"
            "insert into SEM_CHAVE (GRUPO) values (7);\n"
            "insert into SEM_CHAVE (GRUPO) values (8);\n"));
        // Storing the bitmap is itself an update, so row 1 starts with one edit while the other
        // rows have none.
        store(1, bitmap(24, 16, 8));
    }

    void store(int id, const QByteArray &bytes)
    {
        QFile file(dir.path() + QStringLiteral("/in.bin"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The ID can serve as the record number because the rows are ordered by ID and the IDs run
        // from 1 to 3.
        open(QStringLiteral("SELECT * FROM FOTOS ORDER BY ID"), id);
        PictureColumn(rows, QStringLiteral("FOTO")).CarregaFoto(file.fileName());
    }

    void open(const QString &sql, int recNo)
    {
        rows.close();
        rows.selectSql().setText(sql);
        rows.open();
        rows.setRecNo(recNo);
    }

    QByteArray stored(int id)
    {
        return single(db.connection(), QStringLiteral("select FOTO from FOTOS where ID = %1").arg(id)).toByteArray();
    }

    int edits(int id)
    {
        return single(db.connection(), QStringLiteral("select EDICOES from FOTOS where ID = %1").arg(id)).toInt();
    }

    TestDatabase db;
    TempDir dir;
    // Declared after db because it is built on its connection, and so it is also destroyed before
    // it.
    db::Dataset rows {db.connection()};
};

TEST_F(PictureColumnTest, AShownBitmapIsStoredBackAsJpegOnceAndNullShowsNothing)
{
    open(QStringLiteral("SELECT ID, FOTO FROM FOTOS ORDER BY ID"), 1);
    PictureColumn foto(rows, QStringLiteral("FOTO"));
    const int before = edits(1);
    const QByteArray shown = foto.ObtemImagem();
    EXPECT_TRUE(startsJpeg(shown));
    // The shown bytes are the stored bytes, so the JPEG was written back and not only made for
    // display. The update count proves a single write.
    EXPECT_EQ(stored(1), shown);
    EXPECT_EQ(edits(1), before + 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    // A second connection sees only committed data, so this proves that the write was committed.
    auto other = db.newConnection();
    EXPECT_EQ(single(*other, QStringLiteral("select FOTO from FOTOS where ID = 1")).toByteArray(), shown);

    // The column now holds a JPEG, so showing it again returns the same bytes without another
    // update.
    EXPECT_EQ(foto.ObtemImagem(), shown);
    EXPECT_EQ(edits(1), before + 1);

    rows.setRecNo(2);
    EXPECT_TRUE(foto.ObtemImagem().isEmpty());
    EXPECT_EQ(edits(2), 0);

    rows.setRecNo(3);
    // Bytes that are neither a JPEG nor a convertible bitmap raise an error, and the column keeps
    // them unchanged.
    EXPECT_THROW(foto.ObtemImagem(), db::Error);
    EXPECT_EQ(stored(3), QByteArray("nao sou imagem"));
}

TEST_F(PictureColumnTest, AFileIsStoredByteForByte)
{
    // At 70000 bytes the content is longer than the 65535 bytes one Firebird blob segment can
    // hold. Since 7 is odd, the pattern runs through all 256 byte values, zero included, and it
    // shows that CarregaFoto does not require a picture.
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i * 7));
    store(2, bytes);
    EXPECT_EQ(stored(2), bytes);
    EXPECT_EQ(edits(3), 0);
}

TEST_F(PictureColumnTest, AKeyThatSelectsMoreOrLessThanOneRowWritesNothing)
{
    QFile file(dir.path() + QStringLiteral("/foto.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*bitmapToJpeg(bitmap(8, 4, 4)));
    file.close();

    // without a primary key the first column is the key: 7 is on two rows, 8 on one
    open(QStringLiteral("SELECT * FROM SEM_CHAVE ORDER BY GRUPO"), 1);
    EXPECT_THROW(PictureColumn(rows, QStringLiteral("FOTO")).CarregaFoto(file.fileName()), db::Error);
    EXPECT_EQ(single(db.connection(), QStringLiteral("select count(*) from SEM_CHAVE where FOTO is not null")).toInt(), 0);
    // Record 3 is the row with GRUPO 8, which the key finds exactly once, so the same call now
    // succeeds.
    rows.setRecNo(3);
    PictureColumn(rows, QStringLiteral("FOTO")).CarregaFoto(file.fileName());
    EXPECT_EQ(single(db.connection(), QStringLiteral("select GRUPO from SEM_CHAVE where FOTO is not null")).toInt(), 8);

    // a query that leaves out the key cannot say which row to write
    open(QStringLiteral("SELECT NOME, FOTO FROM FOTOS ORDER BY ID"), 2);
    EXPECT_THROW(PictureColumn(rows, QStringLiteral("FOTO")).CarregaFoto(file.fileName()), db::Error);
    EXPECT_TRUE(stored(2).isEmpty());
}
