/*
 * Does decimal and time arithmetic on integers, so that values pass between databases unchanged,
 * and converts them to ordinary Qt values on request. ScaledNumber goes through decimal text to
 * become a double, and changes scale by multiplying or dividing by a power of ten. plainValue()
 * picks the conversion by the variant's registered type.
 */
#include "ExactValue.h"

#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace pelmora::db {

namespace {

// The exponent must not exceed 18, as 10^18 is the largest power of ten a qint64 holds.
qint64 powerOfTen(int exponent)
{
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// numerator / divisor, half-way values to the even neighbour.
qint64 dividedHalfEven(qint64 numerator, qint64 divisor)
{
    qint64 quotient = numerator / divisor;
    const qint64 remainder = numerator % divisor;
    const qint64 twice = std::llabs(remainder) * 2;
    // Division truncates toward zero, so the step goes away from zero by the numerator's sign; the
    // quotient may be 0 and have none. -15 / 10 gives -1 with remainder -5, a tie on an odd
    // quotient, so -2. -5 / 10 stays 0.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

} // namespace

QString ScaledNumber::text() const
{
    if (scale >= 0)
        return QString::number(unscaled);
    const int places = -scale;
    // Negating as unsigned keeps the lowest qint64 valid, whose positive value does not fit in a
    // qint64.
    QString digits = QString::number(unscaled < 0 ? -static_cast<quint64>(unscaled) : static_cast<quint64>(unscaled));
    // Pads so that a digit stands before the point: unscaled -5 at scale -2 becomes 005, then
    // 0.05, then -0.05.
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - places, QLatin1Char('.'));
    return unscaled < 0 ? QLatin1Char('-') + digits : digits;
}

double ScaledNumber::toDouble() const
{
    return text().toDouble();
}

qint64 ScaledNumber::at(int otherScale) const
{
    if (otherScale == scale)
        return unscaled;
    if (otherScale < scale)
        return unscaled * powerOfTen(scale - otherScale);
    // 12345 at scale -3 asked at -2 is divided by 10: a tie on the even 1234, so 1234.
    return dividedHalfEven(unscaled, powerOfTen(otherScale - scale));
}

QString FineTime::text() const
{
    const quint32 seconds = fractions / 10000;
    const QString time = QStringLiteral("%1:%2:%3.%4")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                             .arg(fractions % 10000, 4, 10, QLatin1Char('0'));
    return date.isNull() ? time : date.toString(Qt::ISODate) + QLatin1Char(' ') + time;
}

QVariant FineTime::plain() const
{
    // Ten-thousandths become milliseconds by dropping the last digit: 450011234 is 12:30:01.1234
    // and gives 12:30:01.123.
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(fractions / 10));
    if (date.isNull())
        return time;
    // UTC has no daylight-saving gap, so every time of day exists on every date.
    return QDateTime(date, time, Qt::UTC);
}

QVariant plainValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<ScaledNumber>())
        return value.value<ScaledNumber>().toDouble();
    if (value.userType() == qMetaTypeId<FineTime>())
        return value.value<FineTime>().plain();
    if (value.userType() == qMetaTypeId<RawText>())
        return QString::fromLatin1(value.value<RawText>().bytes);
    return value;
}

double roundHalfEven(double value, int places)
{
    const double power = std::pow(10.0, places);
    // The decimal text of the double decides which side of half-way it lies, as the user reads it.
    const QString text = QString::number(value * power, 'f', 6);
    const double scaled = text.toDouble();
    // Six decimals turn a product such as 101.49999999999999 into 101.5, a tie that goes to 102.
    // floor() also suits negatives: -2.5 gives -3 with rest 0.5, and the odd -3 moves up to -2.
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return whole / power;
}

} // namespace pelmora::db
