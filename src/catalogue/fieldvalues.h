#pragma once

#include "table.h"

#include <QVariant>
#include <optional>

struct sqlite3_stmt;

// How the table engine holds a column's value: Integer columns as qint32,
// DateTime as double, Text as QString.
namespace FieldValues {

// The value of a column that was never set: 0, 0.0 or the empty text.
QVariant emptyValue(FieldType type);
bool sameValue(FieldType type, const QVariant &a, const QVariant &b);
// The value as the column stores it; none when it does not fit the column's
// type. Texts are cut to the column's size instead.
std::optional<QVariant> toStored(const FieldDef &def, const QVariant &value);
// A column of the statement's current result row.
QVariant readCell(sqlite3_stmt *statement, int column, FieldType type);

} // namespace FieldValues
