/*
 * Converts variants to numbers, dates and times, branching on the stored type first and parsing
 * text after that. toDateTime() does the work for dates, and toDate() takes the date part of its
 * result. Text is trimmed and tried against a fixed list of formats, the first valid match
 * winning, and a value that fits none raises an Error.
 */
#include "ValueConversion.h"

#include "Error.h"

namespace pelmora::db {

namespace {

// UTC has no daylight saving gaps, so any valid date and time is kept as written, whatever the
// machine's zone.
QDateTime zoneless(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

double toNumber(const QVariant &value)
{
    bool ok = true;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // "12,5" becomes "12.5" and reads as 12.5. Empty text fails the conversion and raises the
        // Error below instead of giving 0.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        number = text.toDouble(&ok);
    } else if (value.typeId() == QMetaType::Bool) {
        number = value.toBool() ? 1 : 0;
    } else {
        number = value.toDouble(&ok);
    }
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor numérico válido").arg(value.toString()));
    return number;
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        return zoneless(stamp.date(), stamp.time());
    }
    case QMetaType::QDate:
        return zoneless(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A lone time needs some date to form a stamp, so toDate() of a QTime gives 30 December
        // 1899.
        return zoneless(QDate(1899, 12, 30), value.toTime());
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss.zzz",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime stamp = QDateTime::fromString(text, QLatin1String(format));
        if (stamp.isValid())
            return zoneless(stamp.date(), stamp.time());
    }
    // These texts carry no time, so "05/03/2024" becomes 5 March 2024 at midnight.
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return zoneless(date, QTime(0, 0));
    }
    throw Error(QStringLiteral("'%1' não é uma data válida").arg(text));
}

QDate toDate(const QVariant &value)
{
    return toDateTime(value).date();
}

QTime toTime(const QVariant &value)
{
    // Typed values return before any parsing. Text must be a time alone: one that also holds a
    // date matches no format and raises the Error.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    for (const char *format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    throw Error(QStringLiteral("'%1' não é uma hora válida").arg(text));
}

} // namespace pelmora::db
