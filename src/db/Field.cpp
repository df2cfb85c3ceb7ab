/*
 * Gives typed access to a column whose values live in the dataset: a Field keeps only the column's
 * description and hooks. Writes pass through converted(), which brings any input to the form the
 * field type stores, and then go to the dataset. Reads fetch the value from there and convert it
 * to the type asked for. formatValue() makes the display text, for asString() and for callers that
 * have a value but no field.
 */
#include "Field.h"

#include "Dataset.h"
#include "Error.h"
#include "ValueConversion.h"

#include <cmath>

namespace pelmora::db {

Field::Field(Dataset &dataset, const QString &name, FieldType type, int size, bool calculated)
    : m_dataset(&dataset)
    , m_name(name)
    , m_type(type)
    , m_size(size)
    , m_calculated(calculated)
{
}

void Field::describe(FieldType type, int size, bool notNull, const QString &origin, const QString &baseColumn)
{
    // Replaces only what the database declares. The label, the read-only flag and an explicit
    // setRequired() survive, and the last of these still wins over notNull.
    m_type = type;
    m_size = size;
    m_notNull = notNull;
    m_origin = origin;
    m_baseColumn = baseColumn;
}

QVariant Field::value() const
{
    return m_dataset->fieldValue(*this);
}

QVariant Field::oldValue() const
{
    return m_dataset->fieldOldValue(*this);
}

void Field::setValue(const QVariant &value)
{
    // Conversion comes first, so a value it refuses by throwing never reaches the dataset.
    m_dataset->setFieldValue(*this, converted(value));
}

void Field::setAsString(const QString &text)
{
    // The handler replaces the store, so it has to write with setValue(); calling setAsString()
    // from it would come straight back here.
    if (onSetText)
        onSetText(*this, text);
    else
        setValue(text);
}

bool Field::isNull() const
{
    return value().isNull();
}

void Field::clear()
{
    setValue(QVariant());
}

QVariant Field::converted(const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    const bool fromText = value.typeId() == QMetaType::QString;
    const QString text = fromText ? value.toString() : QString();
    // An empty text means NULL for number, date and boolean fields too. A text of blanks is not
    // empty and goes on to the conversion for the type.
    if (fromText && text.isEmpty())
        return QVariant();
    bool ok = true;
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::FixedWideChar: {
        QString result = value.toString();
        // Dates and doubles get the same text as on display, not QVariant's own. With 15
        // significant digits, 0.1 + 0.2 is stored as 0.3 and not 0.30000000000000004.
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::Double)
            result = formatValue(value, value.typeId() == QMetaType::Double ? FieldType::Float
                                        : value.typeId() == QMetaType::QDate ? FieldType::Date : FieldType::DateTime);
        return result.isEmpty() ? QVariant() : QVariant(result);
    }
    case FieldType::Memo:
    case FieldType::FmtMemo:
    case FieldType::WideMemo:
        return value.toString();
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc: {
        // Fractions round with ties away from zero: 2.5 gives 3 and -2.5 gives -3, unlike
        // roundHalfEven().
        return static_cast<int>(std::llround(toNumber(value)));
    }
    case FieldType::Largeint: {
        // Read directly as an integer, because a double holds every whole number only up to 2^53.
        // A text must therefore be a plain integer: 12.0 is refused.
        const qlonglong number = fromText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(value.toString()));
        return number;
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd: {
        return toNumber(value);
    }
    case FieldType::Date:
        return toDate(value);
    case FieldType::Time:
        return toTime(value);
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return toDateTime(value);
    case FieldType::Boolean:
        if (fromText) {
            const QString upper = text.trimmed().toUpper();
            // Any other text, whatever it says, is stored as false.
            return upper == QLatin1String("S") || upper == QLatin1String("TRUE") || upper == QLatin1String("1");
        }
        return value.toBool();
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::TypedBinary: {
        QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        // Bytes and VarBytes are cut to the declared size, and a size of 0 sets no limit. The blob
        // types keep their full length.
        if ((m_type == FieldType::Bytes || m_type == FieldType::VarBytes) && m_size > 0 && bytes.size() > m_size)
            bytes.truncate(m_size);
        return bytes;
    }
    default:
        return value;
    }
}

QString formatValue(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        // Fifteen digits hide binary rounding noise. From 10^15 upward the text switches to
        // exponent form.
        return QString::number(value.toDouble(), 'g', 15);
    case FieldType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime:
    case FieldType::TimeStamp: {
        const QDateTime stamp = value.toDateTime();
        // A stamp at exactly midnight shows as a date alone, so a real midnight looks the same as
        // no time.
        if (stamp.time() == QTime(0, 0))
            return stamp.date().toString(QStringLiteral("dd/MM/yyyy"));
        return stamp.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
        // Latin-1 gives one character for each byte, so no byte sequence fails to decode.
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

QString Field::asString() const
{
    return formatValue(value(), m_type);
}

int Field::asInteger() const
{
    const QVariant v = value();
    // NULL reads as 0, so a caller that must tell the two apart has to ask isNull(). Fractions
    // round as in converted().
    return v.isNull() ? 0 : static_cast<int>(std::llround(toNumber(v)));
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    bool ok = true;
    // Avoids toNumber() for the same reason as the Largeint case of converted(): large values keep
    // their last digits.
    const qint64 number = v.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
    return number;
}

double Field::asFloat() const
{
    const QVariant v = value();
    return v.isNull() ? 0 : toNumber(v);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    // A text column is true only for S, in either case and with blanks around it ignored; TRUE or
    // 1 held as text reads as false here.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toUpper() == QLatin1String("S");
    return v.toBool();
}

QDate Field::asDate() const
{
    // NULL comes back from asDateTime() as a null stamp, whose date is a null QDate.
    return asDateTime().date();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.isNull() ? QDateTime() : toDateTime(v);
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Text is given as UTF-8, the encoding converted() uses when a text is set on a binary field.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

} // namespace pelmora::db
