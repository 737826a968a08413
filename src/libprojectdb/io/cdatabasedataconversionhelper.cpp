/*
 * Turns video positions from text to milliseconds and back, and reads date-times from stored
 * values. Nothing here reports an error separately: a video time of 0 means either the start or
 * unreadable text, and a date-time must be tested with isValid().
 */
#include "libprojectdb/io/cdatabasedataconversionhelper.h"

namespace Tavrin::Database {

qint64 CDatabaseDataConversionHelper::videoTimeFromString(const QString &text)
{
    const int first = text.indexOf(QLatin1Char(':'));
    const int last = text.lastIndexOf(QLatin1Char(':'));
    // One colon leaves no minutes between the two: mid() would read the seconds twice.
    if (first < 0 || first == last)
        return 0;
    bool hoursOk = false;
    bool minutesOk = false;
    bool secondsOk = false;
    const qint64 hours = text.left(first).toLongLong(&hoursOk, 10);
    // More than two colons fail here: "1:2:3:4" gives the minutes text "2:3", which is no number,
    // so the result is 0.
    const qint64 minutes = text.mid(first + 1, last - first - 1).toLongLong(&minutesOk, 10);
    const qint64 seconds = text.mid(last + 1).toLongLong(&secondsOk, 10);
    if (!hoursOk || !minutesOk || !secondsOk)
        return 0;
    // The text comes from project databases of any origin: a sum past 64 bits is unreadable too.
    qint64 hourPart = 0;
    qint64 minutePart = 0;
    qint64 total = 0;
    // total holds seconds until the last step: "1:02:03" gives 3600 + 120 + 3 = 3723, then
    // 3723000.
    if (__builtin_mul_overflow(hours, qint64(3600), &hourPart)
        || __builtin_mul_overflow(minutes, qint64(60), &minutePart)
        || __builtin_add_overflow(hourPart, minutePart, &total)
        || __builtin_add_overflow(total, seconds, &total)
        || __builtin_mul_overflow(total, qint64(1000), &total))
        return 0;
    return total;
}

QDateTime CDatabaseDataConversionHelper::dateTimeFromValue(const QVariant &value)
{
    QDateTime dateTime = value.toDateTime();
    if (!dateTime.isValid() && value.userType() == QMetaType::QString)
        dateTime = QDateTime::fromString(value.toString(),
                                         QStringLiteral("yyyy-MM-dd' 'HH:mm:ss.zzz"));
    return dateTime;
}

QString CDatabaseDataConversionHelper::videoTimeToString(qint64 milliseconds)
{
    // The division drops part seconds: 3723999 becomes 3723, which splits into 1 hour, 62 - 60 = 2
    // minutes and 3 seconds, hence "01:02:03".
    const qint64 totalSeconds = milliseconds / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - hours * 60;
    const qint64 seconds = totalSeconds - hours * 3600 - minutes * 60;
    const auto field = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return field(hours) + QLatin1Char(':') + field(minutes) + QLatin1Char(':') + field(seconds);
}

} // namespace Tavrin::Database
