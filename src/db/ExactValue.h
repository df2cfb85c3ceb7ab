#pragma once

// Values as Firebird holds them, for passing a row from a select to an insert without loss: a
// NUMERIC or DECIMAL as its scaled integer, a time of day in ten-thousandths of a second, and the
// bytes of a text whose character set is NONE. A statement in exact mode gives and takes these.

#include <QByteArray>
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace pelmora::db {

// unscaled * 10^scale; scale is 0 or negative, as the server declares it.
struct ScaledNumber
{
    qint64 unscaled = 0;
    int scale = 0;

    // The exact decimal text ("-12.3400").
    QString text() const;
    double toDouble() const;
    // The same number at another scale; going to fewer places rounds half-way values to the even
    // neighbour.
    qint64 at(int otherScale) const;
};

// A time of day in ten-thousandths of a second since midnight, with its date for a timestamp.
struct FineTime
{
    QDate date; // null for a TIME
    quint32 fractions = 0;

    QString text() const;
    // The value with milliseconds, as the other routines of the layer know it.
    QVariant plain() const;
};

// The bytes of a text stored without a character set.
struct RawText
{
    QByteArray bytes;
};

// An exact value as the plain value the other routines of the layer take (a double, a QTime or
// QDateTime, a text read as Latin-1); other values as they are.
QVariant plainValue(const QVariant &value);

// Half-way values to the even neighbour: 0.125 at 2 places is 0.12, 0.375 is 0.38.
double roundHalfEven(double value, int places);

} // namespace pelmora::db

Q_DECLARE_METATYPE(pelmora::db::ScaledNumber)
Q_DECLARE_METATYPE(pelmora::db::FineTime)
Q_DECLARE_METATYPE(pelmora::db::RawText)
