#pragma once

#include <QDateTime>
#include <QString>

// The program's date-time: days since 30 December 1899 as a 64-bit floating
// point number whose fraction is the time of day. Log timestamps, catalogue
// start times and print dates are all held this way, without a time zone.
using DateTime = double;

namespace DateTimes {

// 1 January 2000 00:00, the reference of the controller's timestamps.
constexpr DateTime Year2000 = 36526.0;

// Wall-clock fields of a date-time, rounded to the nearest millisecond.
QDate datePart(DateTime value);
QTime timePart(DateTime value);
// Interprets the date and time fields of `value` as they stand (no time zone).
DateTime fromQDateTime(const QDateTime &value);
DateTime fromDateAndTime(const QDate &date, const QTime &time);
// The date-time of the local clock now.
DateTime now();

} // namespace DateTimes

// The process-wide date and time formats, set once at start-up and used by
// every conversion of a date-time to or from text: the date as "dd.mm.yyyy"
// and the time as "hh:mm:ss" (24 hours).
namespace Formats {

void setProcessWide();

QChar dateSeparator();
// Patterns in Qt's notation.
QString shortDatePattern();
QString shortTimePattern();

QString formatDate(DateTime value);
QString formatTime(DateTime value);
// Date, a blank, time.
QString formatDateTime(DateTime value);
// Date, a blank, time; the time is left out when it is exactly midnight.
QString formatDateTimeShort(DateTime value);
// "yyyy-MM-ddTHH:mm:ss", for machine-readable output.
QString formatIso(DateTime value);
// Reads a date written in the short date format; false when it is not one.
bool parseDate(const QString &text, DateTime *value);

} // namespace Formats
