/*
 * Prepares one SQL text and moves values through its Firebird messages. The constructor records
 * the columns and sizes one output buffer, which execute and fetch both fill and hand to
 * decodeRow. Inputs pass through bindInputs, which builds a message layout to suit the values of
 * that run. Blob contents travel apart from the messages, in m_cursorTransaction, so execute and
 * openCursor set it before binding. A cursor is read by openCursor, then fetch until it returns
 * false; exact mode decides whether decodeRow gives lossless wrappers or plain Qt values.
 */
#include "PreparedStatement.h"

#include "ExactValue.h"
#include "FirebirdApi.h"
#include "ReusedReads.h"
#include "ValueConversion.h"

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>
#include <QTime>

#include <cmath>
#include <cstring>

namespace pelmora::db {

using namespace Firebird;

namespace {

constexpr unsigned CharSetNone = 0;
constexpr unsigned CharSetOctets = 1;
constexpr unsigned CharSetUnicodeFss = 3;
constexpr unsigned CharSetUtf8 = 4;

// Converts byte lengths to character counts, both for the size of a column and for cutting padded
// CHAR values. A character set not listed counts as one byte per character.
int bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case CharSetUtf8:
        return 4;
    case CharSetUnicodeFss:
        return 3;
    case 5: case 6: case 44: case 56: case 57: case 64: case 67: case 68:
        return 2;
    case 69:
        return 4;
    default:
        return 1;
    }
}

QString decodeText(const char *data, qsizetype length, unsigned charSet)
{
    const QByteArray bytes(data, length);
    // These two sets are declared to be UTF-8, so the bytes are decoded as such without a check
    // for errors.
    if (charSet == CharSetUtf8 || charSet == CharSetUnicodeFss)
        return QString::fromUtf8(bytes);
    // For other sets the bytes are tried as UTF-8 first, and a single invalid sequence sends the
    // whole value to Latin-1. The byte E9 alone is not valid UTF-8 and becomes "é", while C3 A9
    // decodes to the same letter in the first attempt.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Removes trailing blanks only; leading blanks, tabs and line breaks stay.
QString rightTrimmed(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

double powerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

// Gives the integer that a column of this scale stores. Scale is zero or negative, so -2 means the
// value times 100.
qint64 scaledInteger(const QVariant &value, int scale)
{
    // A ScaledNumber does its own rescaling, which avoids the trip through double.
    if (value.userType() == qMetaTypeId<ScaledNumber>())
        return value.value<ScaledNumber>().at(scale);
    // Whole numbers keep every digit: a BIGINT does not fit a double.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Short)
        return ScaledNumber {value.toLongLong(), 0}.at(scale);
    // Rounding matters because decimal fractions are inexact in binary: 0.29 times 100 gives
    // 28.999999999999996, which a plain cast would store as 28 instead of 29.
    return static_cast<qint64>(std::llround(toNumber(value) * powerOfTen(-scale)));
}

// Gives the bytes sent for a text parameter. The wrapper types are tested first so that they use
// their own text or bytes; whatever no branch claims goes through QVariant's string conversion.
QByteArray textBytes(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<ScaledNumber>())
        return value.value<ScaledNumber>().text().toUtf8();
    if (value.userType() == qMetaTypeId<FineTime>())
        return value.value<FineTime>().text().toUtf8();
    if (value.userType() == qMetaTypeId<RawText>())
        return value.value<RawText>().bytes;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    // 17 significant digits are enough for a double to be read back as the same value.
    if (value.typeId() == QMetaType::Double)
        return QByteArray::number(value.toDouble(), 'g', 17);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toUtf8();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    // Booleans bound to a text parameter become the letters S and N, not "true" and "false".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QByteArrayLiteral("S") : QByteArrayLiteral("N");
    return value.toString().toUtf8();
}

ISC_TIME encodeTime(const QTime &time)
{
    // Firebird counts fractions of a second in ten-thousandths, so 123 ms is passed as 1230.
    return fb::util()->encodeTime(static_cast<unsigned>(time.hour()), static_cast<unsigned>(time.minute()),
                                  static_cast<unsigned>(time.second()), static_cast<unsigned>(time.msec() * 10));
}

// Passes the stored fractions on untouched, keeping the tenths of a millisecond that QTime cannot
// hold. A caller that needs only the time passes null for date.
ISC_TIME encodeFineTime(const QVariant &value, QDate *date)
{
    const auto fine = value.value<FineTime>();
    // A time without a date still needs a day when it is bound to a timestamp, and gets
    // 1899-12-30.
    if (date)
        *date = fine.date.isNull() ? QDate(1899, 12, 30) : fine.date;
    return fine.fractions;
}

QTime decodeTime(ISC_TIME value)
{
    unsigned hours, minutes, seconds, fractions;
    fb::util()->decodeTime(value, &hours, &minutes, &seconds, &fractions);
    // The division drops the last digit, so 1239 ten-thousandths become 123 ms; exact mode avoids
    // this by not decoding the time.
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                 static_cast<int>(fractions / 10));
}

ISC_DATE encodeDate(const QDate &date)
{
    return fb::util()->encodeDate(static_cast<unsigned>(date.year()), static_cast<unsigned>(date.month()),
                                  static_cast<unsigned>(date.day()));
}

QDate decodeDate(ISC_DATE value)
{
    unsigned year, month, day;
    fb::util()->decodeDate(value, &year, &month, &day);
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

// Copies bytes rather than casting the pointer, so an offset need not meet the alignment of T. The
// caller must pick a T of exactly the width the message has at that offset, since the size written
// follows from T.
template<typename T>
void put(unsigned char *buffer, unsigned offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof value);
}

// Counterpart of put, with the same demand on T.
template<typename T>
T get(const unsigned char *buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

} // namespace

// The transaction serves only the prepare call and is not kept; execute and openCursor receive
// their own. The attachment is kept for blob access and must outlive the blob reads and writes.
PreparedStatement::PreparedStatement(IAttachment *attachment, ITransaction *transaction, const QString &sql, int dialect)
    : m_attachment(attachment)
    , m_sql(sql)
    , m_dialect(dialect)
{
    fb::guarded([&] {
        fb::Status status;
        const QByteArray text = sql.toUtf8();
        m_statement = attachment->prepare(&status, transaction, 0, text.constData(), static_cast<unsigned>(dialect),
                                          IStatement::PREPARE_PREFETCH_METADATA);
        m_type = m_statement->getType(&status);
        m_inputMetadata = m_statement->getInputMetadata(&status);
        m_outputMetadata = m_statement->getOutputMetadata(&status);
        const unsigned count = m_outputMetadata->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            ColumnInfo column;
            column.name = QString::fromUtf8(m_outputMetadata->getAlias(&status, i));
            column.field = QString::fromUtf8(m_outputMetadata->getField(&status, i));
            column.relation = QString::fromUtf8(m_outputMetadata->getRelation(&status, i));
            // The lowest bit only says that the column may be NULL: 449 and 448 are both VARYING.
            // It is removed so that the type can be compared with the SQL_ constants.
            column.sqlType = m_outputMetadata->getType(&status, i) & ~1u;
            column.subType = m_outputMetadata->getSubType(&status, i);
            column.scale = m_outputMetadata->getScale(&status, i);
            column.charSet = m_outputMetadata->getCharSet(&status, i);
            column.nullable = m_outputMetadata->isNullable(&status, i);
            column.type = fieldTypeOf(column.sqlType, column.subType, column.scale, column.charSet);
            const unsigned length = m_outputMetadata->getLength(&status, i);
            // Firebird reports the length in bytes. A UTF-8 column of 40 bytes gets size 10, at
            // four bytes per character.
            if (column.sqlType == SQL_TEXT || column.sqlType == SQL_VARYING)
                column.size = static_cast<int>(length) / bytesPerCharacter(column.charSet);
            // Falls back to the base column's name, so name stays empty only if both are.
            if (column.name.isEmpty())
                column.name = column.field;
            m_columns.push_back(column);
        }
        // One row fits in this buffer, and each fetch overwrites the previous one.
        m_outputBuffer.resize(m_outputMetadata->getMessageLength(&status));
    });
}

// Closes the cursor before the statement it came from is released. An Error must not leave a
// destructor, so a failed close is swallowed.
PreparedStatement::~PreparedStatement()
{
    try {
        closeCursor();
    } catch (const Error &) {
        // the connection is going away; the cursor goes with it
    }
    if (m_inputMetadata)
        m_inputMetadata->release();
    if (m_outputMetadata)
        m_outputMetadata->release();
    if (m_statement)
        m_statement->release();
}

int PreparedStatement::inputCount() const
{
    return fb::guarded([&] {
        fb::Status status;
        return static_cast<int>(m_inputMetadata->getCount(&status));
    });
}

bool PreparedStatement::isSelect() const
{
    // SELECT ... FOR UPDATE has a type code of its own and counts as a select too.
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

bool PreparedStatement::changesStructure() const
{
    return m_type == isc_info_sql_stmt_ddl;
}

// Builds the input message in two passes. The first describes each parameter, because the length
// of a text depends on its value; the second writes the values at the offsets of the finished
// layout. On return the caller owns metadata and must release it. m_cursorTransaction must already
// be set, since blob parameters are written here.
QByteArray PreparedStatement::bindInputs(IMessageMetadata *&metadata, const RowValues &inputs)
{
    fb::Status status;
    const unsigned count = m_inputMetadata->getCount(&status);
    IMetadataBuilder *builder = m_inputMetadata->getBuilder(&status);
    std::vector<QByteArray> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        // Parameters beyond the end of inputs are bound as NULL, and surplus inputs are ignored.
        // The second pass repeats this rule.
        const QVariant value = i < static_cast<unsigned>(inputs.size()) ? inputs.at(static_cast<int>(i)) : QVariant();
        const unsigned type = m_inputMetadata->getType(&status, i) & ~1u;
        // SQL_NULL is the type Firebird gives a marker in "? IS NULL", where no data type can be
        // inferred; a value given there is sent as text.
        const bool textual = type == SQL_TEXT || type == SQL_VARYING || type == SQL_NULL;
        if (value.isNull() && type == SQL_NULL) {
            // A NULL for such a marker still needs a concrete type, so it is described as a
            // nullable one-byte VARYING. Adding 1 sets the null bit.
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, 1);
        } else if (!value.isNull() && textual) {
            const bool octets = type != SQL_NULL && m_inputMetadata->getCharSet(&status, i) == CharSetOctets;
            const bool raw = value.userType() == qMetaTypeId<RawText>();
            texts[i] = textBytes(value);
            // CHAR parameters are sent as VARYING too, with the byte length of the value itself,
            // so "ação" is described with length 6 in UTF-8. An empty text still declares one
            // byte.
            builder->setType(&status, i, SQL_VARYING + 1);
            builder->setLength(&status, i, static_cast<unsigned>(std::max<qsizetype>(1, texts[i].size())));
            // The declared set must match the bytes from textBytes: raw bytes go out as NONE so
            // that they are not transliterated, ordinary text as UTF-8.
            builder->setCharSet(&status, i, octets ? CharSetOctets : raw ? CharSetNone : CharSetUtf8);
        } else {
            // Other types keep their type but are made nullable, so that a NULL can be sent even
            // where the server described the parameter as NOT NULL.
            builder->setType(&status, i, type + 1);
        }
    }
    metadata = builder->getMetadata(&status);
    builder->release();

    // Zero-filled, so the data area of a NULL parameter and any gaps between fields have defined
    // contents.
    QByteArray message(static_cast<qsizetype>(metadata->getMessageLength(&status)), '\0');
    auto *buffer = reinterpret_cast<unsigned char *>(message.data());
    for (unsigned i = 0; i < count; ++i) {
        const QVariant value = i < static_cast<unsigned>(inputs.size()) ? inputs.at(static_cast<int>(i)) : QVariant();
        const bool fineTime = value.userType() == qMetaTypeId<FineTime>();
        const unsigned offset = metadata->getOffset(&status, i);
        const unsigned nullOffset = metadata->getNullOffset(&status, i);
        // -1 in the null indicator marks NULL, and the data area is left alone; 0 marks a value.
        if (value.isNull()) {
            put<short>(buffer, nullOffset, -1);
            continue;
        }
        put<short>(buffer, nullOffset, 0);
        // Read from the rebuilt metadata, not the statement's own: a text value now shows as
        // SQL_VARYING whatever it was before, which is why there is no SQL_TEXT case.
        const unsigned type = metadata->getType(&status, i) & ~1u;
        const int scale = metadata->getScale(&status, i);
        switch (type) {
        case SQL_VARYING: {
            // A VARYING starts with a two-byte length, followed by the bytes without a terminator.
            put<short>(buffer, offset, static_cast<short>(texts[i].size()));
            std::memcpy(buffer + offset + sizeof(short), texts[i].constData(), static_cast<size_t>(texts[i].size()));
            break;
        }
        case SQL_SHORT:
            put<short>(buffer, offset, static_cast<short>(scaledInteger(value, scale)));
            break;
        case SQL_LONG:
            put<ISC_LONG>(buffer, offset, static_cast<ISC_LONG>(scaledInteger(value, scale)));
            break;
        case SQL_INT64:
            put<ISC_INT64>(buffer, offset, scaledInteger(value, scale));
            break;
        case SQL_FLOAT:
            put<float>(buffer, offset, static_cast<float>(toNumber(plainValue(value))));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            put<double>(buffer, offset, toNumber(plainValue(value)));
            break;
        case SQL_TYPE_DATE:
            put<ISC_DATE>(buffer, offset, encodeDate(toDate(plainValue(value))));
            break;
        case SQL_TYPE_TIME:
            // A FineTime skips QTime and so keeps its full precision; other values are limited to
            // milliseconds.
            put<ISC_TIME>(buffer, offset, fineTime ? encodeFineTime(value, nullptr) : encodeTime(toTime(value)));
            break;
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP encoded;
            if (fineTime) {
                // encodeFineTime fills in date, so it has to run before encodeDate.
                QDate date;
                encoded.timestamp_time = encodeFineTime(value, &date);
                encoded.timestamp_date = encodeDate(date);
            } else {
                const QDateTime stamp = toDateTime(value);
                encoded = {encodeDate(stamp.date()), encodeTime(stamp.time())};
            }
            put<ISC_TIMESTAMP>(buffer, offset, encoded);
            break;
        }
        case SQL_BOOLEAN: {
            const QVariant plain = plainValue(value);
            const QString text = plain.toString().trimmed().toUpper();
            // A value that is not a bool is judged by its text: " s " is trimmed and uppercased to
            // "S" and counts as true, while "N", "0" or an empty text give false.
            const bool truth = plain.typeId() == QMetaType::Bool ? plain.toBool()
                                                                 : (text == QLatin1String("S") || text == QLatin1String("TRUE") || text == QLatin1String("1"));
            put<unsigned char>(buffer, offset, truth ? 1 : 0);
            break;
        }
        case SQL_BLOB: {
            const QByteArray data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                  : value.userType() >= QMetaType::User ? textBytes(value)
                                                                        : value.toString().toUtf8();
            // The message carries only the blob's id, so the contents are stored first, in the
            // transaction the statement is about to run in.
            put<ISC_QUAD>(buffer, offset, fb::writeBlob(m_attachment, m_cursorTransaction, data));
            break;
        }
        default:
            throw Error(QStringLiteral("Tipo de parâmetro não suportado (%1)").arg(type));
        }
    }
    return message;
}

// Decodes one message laid out by m_outputMetadata. Byte values are copied out of the buffer, so a
// row stays valid after the next fetch overwrites it.
RowValues PreparedStatement::decodeRow(const unsigned char *buffer)
{
    fb::Status status;
    RowValues row(static_cast<int>(m_columns.size()));
    for (unsigned i = 0; i < m_columns.size(); ++i) {
        const ColumnInfo &column = m_columns[i];
        // A NULL column keeps the invalid QVariant the row was created with.
        if (get<short>(buffer, m_outputMetadata->getNullOffset(&status, i)) != 0)
            continue;
        const unsigned offset = m_outputMetadata->getOffset(&status, i);
        const auto *data = reinterpret_cast<const char *>(buffer + offset);
        QVariant value;
        switch (column.sqlType) {
        case SQL_TEXT: {
            const auto length = static_cast<qsizetype>(m_outputMetadata->getLength(&status, i));
            if (column.charSet == CharSetOctets) {
                value = QByteArray(data, length);
            } else if (m_exact && column.charSet == CharSetNone) {
                // Column set NONE says nothing about the encoding, so exact mode hands over the
                // bytes undecoded, trailing blanks included.
                value = QVariant::fromValue(RawText {QByteArray(data, length)});
            } else {
                QString text = decodeText(data, length, column.charSet);
                // A CHAR is padded to its full byte length: ten ASCII letters in a UTF-8 CHAR(10)
                // come with 30 extra blanks. Cutting to the column size removes that padding, and
                // the trim then takes the blanks of the declared width.
                if (bytesPerCharacter(column.charSet) > 1 && text.size() > column.size)
                    text.truncate(column.size);
                value = rightTrimmed(text);
            }
            break;
        }
        case SQL_VARYING: {
            // The length prefix gives the real size, so nothing is trimmed here: trailing blanks
            // in a VARCHAR belong to the value.
            const auto length = static_cast<qsizetype>(get<unsigned short>(buffer, offset));
            if (column.charSet == CharSetOctets)
                value = QByteArray(data + sizeof(short), length);
            else if (m_exact && column.charSet == CharSetNone)
                value = QVariant::fromValue(RawText {QByteArray(data + sizeof(short), length)});
            else
                value = decodeText(data + sizeof(short), length, column.charSet);
            break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 raw = column.sqlType == SQL_SHORT ? get<short>(buffer, offset)
                             : column.sqlType == SQL_LONG  ? get<ISC_LONG>(buffer, offset)
                                                           : get<ISC_INT64>(buffer, offset);
            // 1234 with scale -2 becomes ScaledNumber {1234, -2} in exact mode and the double
            // 12.34 otherwise.
            if (column.scale < 0 && m_exact)
                value = QVariant::fromValue(ScaledNumber {raw, column.scale});
            else if (column.scale < 0)
                value = static_cast<double>(raw) / powerOfTen(-column.scale);
            else if (column.sqlType == SQL_INT64)
                value = static_cast<qlonglong>(raw);
            else
                value = static_cast<int>(raw);
            break;
        }
        case SQL_FLOAT:
            value = static_cast<double>(get<float>(buffer, offset));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            value = get<double>(buffer, offset);
            break;
        case SQL_TYPE_DATE:
            value = decodeDate(get<ISC_DATE>(buffer, offset));
            break;
        case SQL_TYPE_TIME:
            // FineTime carries ten-thousandths of a second; its null date marks a time without a
            // day.
            if (m_exact)
                value = QVariant::fromValue(FineTime {QDate(), get<ISC_TIME>(buffer, offset)});
            else
                value = decodeTime(get<ISC_TIME>(buffer, offset));
            break;
        case SQL_TIMESTAMP: {
            const auto stamp = get<ISC_TIMESTAMP>(buffer, offset);
            if (m_exact)
                value = QVariant::fromValue(FineTime {decodeDate(stamp.timestamp_date), stamp.timestamp_time});
            else
                value = QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time), Qt::UTC);
            break;
        }
        case SQL_BOOLEAN:
            value = get<unsigned char>(buffer, offset) != 0;
            break;
        case SQL_BLOB: {
            // The whole blob is loaded with the row, so the transaction given to openCursor must
            // still be active while rows are fetched.
            const QByteArray data = fb::readBlob(m_attachment, m_cursorTransaction, get<ISC_QUAD>(buffer, offset));
            if (column.subType == 1 && m_exact && column.charSet == CharSetNone)
                value = QVariant::fromValue(RawText {data});
            else if (column.subType == 1)
                value = decodeText(data.constData(), data.size(), column.charSet);
            else
                value = data;
            break;
        }
        // A type without a case, such as an array, leaves the value invalid, just like NULL.
        default:
            break;
        }
        row[static_cast<int>(i)] = value;
    }
    return row;
}

RowValues PreparedStatement::execute(ITransaction *transaction, const RowValues &inputs, quint64 *rowsAffected)
{
    // Announced before the statement runs, and so also when it then fails.
    if (!isSelect())
        ReusedReads::written();
    return fb::guarded([&] {
        fb::Status status;
        // Set before bindInputs, which writes blobs in it, and used again by decodeRow for blobs
        // in the output row.
        m_cursorTransaction = transaction;
        IMessageMetadata *metadata = nullptr;
        const QByteArray message = bindInputs(metadata, inputs);
        try {
            m_statement->execute(&status, transaction, metadata, const_cast<char *>(message.constData()), m_outputMetadata,
                                 m_outputBuffer.data());
        } catch (...) {
            // bindInputs passed ownership of the metadata, so it is released here as well as after
            // a successful run.
            metadata->release();
            throw;
        }
        metadata->release();
        // Asked for only when the caller wants the count.
        if (rowsAffected)
            *rowsAffected = m_statement->getAffectedRecords(&status);
        // Without output columns the result is an empty row, which callers can tell from a row of
        // NULLs by its size.
        return hasOutput() ? decodeRow(m_outputBuffer.data()) : RowValues();
    });
}

void PreparedStatement::openCursor(ITransaction *transaction, const RowValues &inputs)
{
    if (!isSelect())
        ReusedReads::written();
    fb::guarded([&] {
        // A statement has one cursor at a time, so an earlier one is closed before the transaction
        // changes and the statement is opened again.
        closeCursor();
        fb::Status status;
        m_cursorTransaction = transaction;
        IMessageMetadata *metadata = nullptr;
        const QByteArray message = bindInputs(metadata, inputs);
        try {
            m_cursor = m_statement->openCursor(&status, transaction, metadata, const_cast<char *>(message.constData()), m_outputMetadata, 0);
        } catch (...) {
            metadata->release();
            throw;
        }
        metadata->release();
    });
}

// Returns false without touching row when no cursor is open or the rows have run out.
bool PreparedStatement::fetch(RowValues &row)
{
    if (!m_cursor)
        return false;
    return fb::guarded([&] {
        fb::Status status;
        if (m_cursor->fetchNext(&status, m_outputBuffer.data()) != IStatus::RESULT_OK) {
            // Closing at the end makes cursorOpen false, and later calls return false without
            // reaching the server.
            closeCursor();
            return false;
        }
        row = decodeRow(m_outputBuffer.data());
        return true;
    });
}

void PreparedStatement::closeCursor()
{
    if (!m_cursor)
        return;
    IResultSet *cursor = m_cursor;
    // Cleared before the close, so that if closing throws, a later call or the destructor does not
    // try the same cursor again. Calling this with no open cursor does nothing.
    m_cursor = nullptr;
    fb::guarded([&] {
        fb::Status status;
        cursor->close(&status);
    });
}

} // namespace pelmora::db
