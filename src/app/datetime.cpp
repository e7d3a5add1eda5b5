/*
 * Converts the program's day-count date-time to and from Qt dates and times, and to and from text
 * through one shared set of patterns. Every split into date and time goes through toMsecs, so both
 * parts are derived from the same instant rounded to whole milliseconds. The patterns live in a
 * function-local static, so their defaults hold even before setProcessWide runs.
 */
#include "datetime.h"

#include <cmath>

namespace {

constexpr qint64 MsecsPerDay = 86400000;

const QDate &dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

// Milliseconds since day zero. Rounding, not truncation: a timestamp of
// 10:00:00 must not print as 09:59:59 because its fraction is 0.41666...
qint64 toMsecs(DateTime value)
{
    return qint64(std::llround(value * double(MsecsPerDay)));
}

struct FormatState
{
    QChar separator = QLatin1Char('.');
    QString datePattern = QStringLiteral("dd.MM.yyyy");
    QString timePattern = QStringLiteral("hh:mm:ss");
};

FormatState &formats()
{
    static FormatState state;
    return state;
}

} // namespace

namespace DateTimes {

QDate datePart(DateTime value)
{
    const qint64 ms = toMsecs(value);
    // Floor division, not truncation: -0.25 gives ms = -21600000, ms / MsecsPerDay = 0 with a
    // negative remainder, so days becomes -1, which is 29 December 1899.
    qint64 days = ms / MsecsPerDay;
    if (ms % MsecsPerDay < 0)
        --days;
    return dayZero().addDays(days);
}

QTime timePart(DateTime value)
{
    // The same value's time: -21600000 % 86400000 is -21600000, plus 86400000 gives 64800000 ms,
    // which is 18:00, the matching time of that earlier day.
    qint64 ms = toMsecs(value) % MsecsPerDay;
    if (ms < 0)
        ms += MsecsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

DateTime fromDateAndTime(const QDate &date, const QTime &time)
{
    const double days = double(dayZero().daysTo(date));
    // An invalid time counts as midnight, so the result is a whole day number.
    const double fraction = time.isValid() ? double(time.msecsSinceStartOfDay()) / double(MsecsPerDay) : 0.0;
    return days + fraction;
}

DateTime fromQDateTime(const QDateTime &value)
{
    return fromDateAndTime(value.date(), value.time());
}

DateTime now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

} // namespace DateTimes

namespace Formats {

void setProcessWide()
{
    FormatState &f = formats();
    f.separator = QLatin1Char('.');
    f.datePattern = QStringLiteral("dd.MM.yyyy");
    f.timePattern = QStringLiteral("hh:mm:ss");
}

QChar dateSeparator()
{
    return formats().separator;
}

QString shortDatePattern()
{
    return formats().datePattern;
}

QString shortTimePattern()
{
    return formats().timePattern;
}

QString formatDate(DateTime value)
{
    return DateTimes::datePart(value).toString(formats().datePattern);
}

QString formatTime(DateTime value)
{
    return DateTimes::timePart(value).toString(formats().timePattern);
}

QString formatDateTime(DateTime value)
{
    return formatDate(value) + QLatin1Char(' ') + formatTime(value);
}

QString formatDateTimeShort(DateTime value)
{
    // The test runs on the rounded time, so a value less than half a millisecond from midnight
    // prints as a bare date.
    if (DateTimes::timePart(value) == QTime(0, 0))
        return formatDate(value);
    return formatDateTime(value);
}

QString formatIso(DateTime value)
{
    // Fixed patterns, not the shared ones, so this output does not follow setProcessWide.
    return DateTimes::datePart(value).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
           DateTimes::timePart(value).toString(QStringLiteral("HH:mm:ss"));
}

bool parseDate(const QString &text, DateTime *value)
{
    const QDate date = QDate::fromString(text, formats().datePattern);
    if (!date.isValid())
        return false;
    *value = DateTimes::fromDateAndTime(date, QTime(0, 0));
    return true;
}

} // namespace Formats
