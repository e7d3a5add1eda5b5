/*
 * Converts column values between the forms callers pass in, the form the table engine keeps in
 * memory and the form SQLite hands back, per column type: qint32 for Integer, double for DateTime
 * and QString for Text. toStored is the way in: it refuses what cannot fit the column's type and
 * cuts texts to the column's size. readCell turns a column of a result row back into the same
 * in-memory form, so that sameValue compares values of like kind whichever way they arrived.
 */
#include "fieldvalues.h"

#include "datetime.h"

#include <QMetaType>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace FieldValues {

namespace {

// Texts are stored as UTF-8; a lone surrogate would not come back as it went
// in, so it becomes U+FFFD at once. Cutting never splits a surrogate pair.
QString storableText(const QString &text, int size)
{
    // The round trip through UTF-8 turns lone surrogates into U+FFFD before the size is checked,
    // so the cut counts the UTF-16 units of the stored text. Example: size 3 and "ab" followed by
    // a surrogate pair; truncating to 3 leaves a high surrogate at the end, which is chopped,
    // giving "ab".
    QString s = QString::fromUtf8(text.toUtf8());
    if (size > 0 && s.size() > size) {
        s.truncate(size);
        if (s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}

} // namespace

QVariant emptyValue(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QVariant(qint32(0));
    case FieldType::DateTime:
        return QVariant(0.0);
    case FieldType::Text:
        return QVariant(QString());
    }
    return {};
}

bool sameValue(FieldType type, const QVariant &a, const QVariant &b)
{
    switch (type) {
    case FieldType::Integer:
        return a.toLongLong() == b.toLongLong();
    case FieldType::DateTime:
        return a.toDouble() == b.toDouble();
    case FieldType::Text:
        return a.toString() == b.toString();
    }
    return false;
}

std::optional<QVariant> toStored(const FieldDef &def, const QVariant &value)
{
    // An invalid variant stands for an unset value and becomes the type's empty value, not a
    // refusal.
    if (!value.isValid())
        return emptyValue(def.type);
    const int id = value.metaType().id();
    const bool isFloat = id == QMetaType::Double || id == QMetaType::Float;
    const bool isNumber = isFloat || id == QMetaType::Int || id == QMetaType::UInt ||
                          id == QMetaType::LongLong || id == QMetaType::ULongLong || id == QMetaType::Short ||
                          id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::ULong ||
                          id == QMetaType::Char || id == QMetaType::SChar || id == QMetaType::UChar ||
                          id == QMetaType::Bool;
    switch (def.type) {
    case FieldType::Text:
        if (!value.canConvert<QString>())
            return std::nullopt;
        return QVariant(storableText(value.toString(), def.size));
    case FieldType::Integer: {
        // Floating values are accepted only when whole and within qint32: 3.0 gives 3, while 3.5,
        // NaN or 3e9 give none.
        if (isFloat) {
            const double d = value.toDouble();
            if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min() ||
                d > std::numeric_limits<qint32>::max())
                return std::nullopt;
            return QVariant(qint32(d));
        }
        if (!isNumber && id != QMetaType::QString)
            return std::nullopt;
        bool ok = false;
        // Strings are trimmed first, so " 42 " gives 42. Unsigned 64-bit values are capped at 2^40
        // before the signed cast, so a huge unsigned value cannot wrap to a negative number that
        // would pass the range check; the cap lies above qint32's maximum and is refused just
        // below.
        const qlonglong n = id == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                            : id == QMetaType::ULongLong || id == QMetaType::ULong
                                ? qlonglong(std::min<qulonglong>(value.toULongLong(&ok), qulonglong(1) << 40))
                                : value.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return QVariant(qint32(n));
    }
    case FieldType::DateTime: {
        double d = 0;
        // A QDate counts as midnight at the start of that day.
        if (id == QMetaType::QDateTime)
            d = DateTimes::fromQDateTime(value.toDateTime());
        else if (id == QMetaType::QDate)
            d = DateTimes::fromDateAndTime(value.toDate(), QTime(0, 0));
        else if (isNumber)
            d = value.toDouble();
        else
            return std::nullopt;
        // SQLite would store a NaN as null; no date-time is infinite either.
        if (!std::isfinite(d))
            return std::nullopt;
        return QVariant(d);
    }
    }
    return std::nullopt;
}

QVariant readCell(sqlite3_stmt *statement, int column, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
        return QVariant(qint32(sqlite3_column_int64(statement, column)));
    case FieldType::DateTime:
        return QVariant(sqlite3_column_double(statement, column));
    case FieldType::Text: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // The byte count is passed with the pointer, so the text is read exactly as stored rather
        // than up to its first null byte.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
    return {};
}

} // namespace FieldValues
