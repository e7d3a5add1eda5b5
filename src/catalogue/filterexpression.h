#pragma once

#include "table.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// A filter expression of the table engine, checked against the column
// definitions and turned into an SQL condition over the stored columns, with
// every literal bound as a parameter.
//
// The language:
//   expression := conjunction { "or" conjunction }
//   conjunction := factor { "and" factor }
//   factor     := "(" expression ")" | operand "=" literal
//               | operand "in" "(" literal { "," literal } ")"
//   operand    := column | "Year" "(" column ")" | "Month" "(" column ")"
//   literal    := integer | text
// An integer is a run of decimal digits, negative with a "-" directly in
// front. A text stands in single quotes; a quote inside it is written twice
// ('d''Arc'). Keywords, functions and column names ignore case; texts compare
// exactly. Integer and date-time columns take integers, text columns texts;
// Year and Month take a date-time column and compare with integers. An empty
// expression matches every row.
class FilterExpression
{
public:
    enum class Function
    {
        Value,
        Year,
        Month,
    };

    // Parses `text` against `fields`. On failure `error` says where (the
    // character position, counting from 1) and what was expected.
    static std::optional<FilterExpression> parse(const QString &text, const std::vector<FieldDef> &fields,
                                                 QString *error = nullptr);

    bool isEmpty() const { return !m_root; }
    // The condition, empty for an empty expression; column i is "c<i>".
    const QString &sql() const { return m_sql; }
    // One value per "?" of sql(), in order: qint64, double or QString.
    const std::vector<QVariant> &parameters() const { return m_parameters; }
    // Every column the expression reads.
    const std::vector<int> &columns() const { return m_columns; }
    // Columns that every matching row has equal to one given value (a plain
    // comparison among the top-level "and" terms); lookup indexes serve these.
    const std::vector<int> &equalityColumns() const { return m_equalityColumns; }

    // Whether a row, one value per column as the table stores it, matches;
    // the same answer as the SQL condition.
    bool matches(const std::vector<QVariant> &row) const;

    static QString columnSql(int column);
    // The SQL functions behind Year and Month; the table registers them.
    static const char *const YearFunctionName;
    static const char *const MonthFunctionName;
    // The calendar of the program's date-time; none for values no calendar holds.
    static std::optional<qint64> yearOf(double dateTime);
    static std::optional<qint64> monthOf(double dateTime);

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_sql;
    std::vector<QVariant> m_parameters;
    std::vector<int> m_columns;
    std::vector<int> m_equalityColumns;
};
