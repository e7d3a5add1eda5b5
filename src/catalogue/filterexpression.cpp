/*
 * Parses a small filter language against a table's field definitions: comparisons of a column, or
 * of Year(...) or Month(...) of a date column, with "=" and one literal or "IN" and a list, joined
 * by "and" and "or" and grouped with parentheses. tokenise cuts the text into tokens, Parser
 * builds a tree of Node, and parse() then walks that tree three times: SqlWriter turns it into an
 * SQL condition with positional parameters, collectColumns lists the columns it uses, and
 * single-value equalities that every match must meet are noted. The tree itself is kept and
 * shared, so matches can test a row in memory.
 */
#include "filterexpression.h"

#include "datetime.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <limits>

// The SQL names under which the generated condition calls the year and month functions; the
// database connection that runs that SQL must provide functions of these names.
const char *const FilterExpression::YearFunctionName = "corvanta_year";
const char *const FilterExpression::MonthFunctionName = "corvanta_month";

// One node of the parsed tree. An And or Or holds its terms in children; a Compare holds the
// column's index and type, the function applied to it, and one value for "=" or several for "IN".
struct FilterExpression::Node
{
    enum class Kind
    {
        And,
        Or,
        Compare,
    };
    Kind kind = Kind::Compare;
    std::vector<Node> children;
    int column = -1;
    Function function = FilterExpression::Function::Value;
    FieldType type = FieldType::Integer; // of the column
    std::vector<QVariant> values;
};

namespace {

using Node = FilterExpression::Node;

// Far beyond any expression the program builds, low enough that neither the
// parser's recursion nor SQLite's limits on expression depth and bound
// parameters can be reached.
constexpr int MaxDepth = 32;
// Counts literals across the whole expression, not per list.
constexpr int MaxValues = 1000;

// Date-times this far from day zero lie outside every calendar year we print.
constexpr double MaxCalendarDays = 1.0e7;

enum class TokenKind
{
    End,
    Word,
    Number,
    Text,
    Open,
    Close,
    Comma,
    Equals,
    Other,            // a character outside the language
    NumberTooLarge,   // digits beyond 64 bits
    UnterminatedText, // a quote without its closing quote
};

// start and length are in UTF-16 units of the source text; error messages use them to give the
// position and to quote the token.
struct Token
{
    TokenKind kind = TokenKind::End;
    int start = 0;
    int length = 0;
    qint64 number = 0;
    QString text; // a text literal without quotes, a word as written
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A text as it comes back from storage (UTF-8): lone surrogates become
// U+FFFD, so that comparing in memory and in SQL gives the same answer.
QString storable(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

// The result always ends with one End token, which lets the parser read current() and peek()
// without bounds checks. A minus sign starts a number only when a digit follows it directly;
// otherwise it becomes an Other token.
std::vector<Token> tokenise(const QString &text)
{
    std::vector<Token> tokens;
    const int n = int(text.size());
    int i = 0;
    while (true) {
        while (i < n && text.at(i).isSpace())
            ++i;
        Token t;
        t.start = i;
        if (i >= n) {
            tokens.push_back(t);
            return tokens;
        }
        const QChar c = text.at(i);
        if (isWordStart(c)) {
            while (i < n && isWordChar(text.at(i)))
                ++i;
            t.kind = TokenKind::Word;
            t.text = text.mid(t.start, i - t.start);
        } else if (isDigit(c) || (c == QLatin1Char('-') && i + 1 < n && isDigit(text.at(i + 1)))) {
            const bool negative = c == QLatin1Char('-');
            if (negative)
                ++i;
            // Magnitude up to 2^63, which only a negative number may reach.
            const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1u : 0u);
            quint64 magnitude = 0;
            bool tooLarge = false;
            while (i < n && isDigit(text.at(i))) {
                const quint64 digit = quint64(text.at(i).unicode() - u'0');
                // The test is magnitude * 10 + digit > limit rearranged so it cannot overflow.
                // Digits after an overflow are still consumed, so the whole number stays one
                // token. Example: "9223372036854775808" is too large, "-9223372036854775808" is
                // accepted as qint64's minimum.
                if (magnitude > (limit - digit) / 10)
                    tooLarge = true;
                else
                    magnitude = magnitude * 10 + digit;
                ++i;
            }
            t.kind = tooLarge ? TokenKind::NumberTooLarge : TokenKind::Number;
            if (!tooLarge)
                t.number = negative ? qint64(0 - magnitude) : qint64(magnitude);
        } else if (c == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == QLatin1Char('\'')) {
                    // Two quotes inside a text stand for one: 'it''s' reads as it's.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('\'')) {
                        t.text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += text.at(i);
                ++i;
            }
            t.kind = closed ? TokenKind::Text : TokenKind::UnterminatedText;
            // An unterminated text runs to the end of the input and is kept, so the parser can
            // report the missing quote where it meets the token.
            t.text = storable(t.text);
        } else {
            ++i;
            if (c == QLatin1Char('('))
                t.kind = TokenKind::Open;
            else if (c == QLatin1Char(')'))
                t.kind = TokenKind::Close;
            else if (c == QLatin1Char(','))
                t.kind = TokenKind::Comma;
            else if (c == QLatin1Char('='))
                t.kind = TokenKind::Equals;
            else {
                t.kind = TokenKind::Other;
                // A surrogate pair is taken as one unknown character, so an error message quotes
                // it whole.
                if (c.isHighSurrogate() && i < n && text.at(i).isLowSurrogate())
                    ++i;
            }
        }
        t.length = i - t.start;
        tokens.push_back(t);
    }
}

class Parser
{
    // Messages are translated under the context "Table".
    Q_DECLARE_TR_FUNCTIONS(Table)

public:
    Parser(const QString &text, const std::vector<FieldDef> &fields)
        : m_text(text), m_fields(fields), m_tokens(tokenise(text))
    {
    }

    // Grammar: an or-list of and-lists of factors, where a factor is a parenthesised or-list or
    // one comparison. An empty or blank text succeeds and leaves root empty.
    bool parse(std::optional<Node> &root)
    {
        if (current().kind == TokenKind::End)
            return true; // an empty expression: no condition
        Node node;
        if (!parseOr(node))
            return false;
        if (current().kind != TokenKind::End)
            return expected(tr("\"and\", \"or\" oder das Ende des Ausdrucks"));
        root = std::move(node);
        return true;
    }

    const QString &error() const { return m_error; }

private:
    // advance never moves past the final End token, so current() and peek() always point into
    // m_tokens.
    const Token &current() const { return m_tokens[m_index]; }
    const Token &peek() const { return m_tokens[std::min(m_index + 1, m_tokens.size() - 1)]; }
    void advance()
    {
        if (m_index + 1 < m_tokens.size())
            ++m_index;
    }

    bool isKeyword(const Token &t, const char *word) const
    {
        return t.kind == TokenKind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool fail(int start, const QString &detail)
    {
        m_error = tr("Fehler im Filterausdruck an Stelle %1: %2").arg(start + 1).arg(detail);
        return false;
    }

    // "X erwartet, gefunden Y"; lexical faults at this point take precedence.
    bool expected(const QString &what)
    {
        // Example: for "a = 'x" the fault reported is the missing closing quote, not that a text
        // was expected.
        const Token &t = current();
        if (t.kind == TokenKind::UnterminatedText)
            return fail(t.start, tr("Dem Text fehlt das schließende Anführungszeichen."));
        if (t.kind == TokenKind::NumberTooLarge)
            return fail(t.start, tr("Die Zahl %1 ist zu groß.").arg(m_text.mid(t.start, t.length)));
        QString found;
        if (t.kind == TokenKind::End) {
            found = tr("das Ende des Ausdrucks");
        } else {
            QString shown = m_text.mid(t.start, t.length);
            // Only the first 20 characters of a long token are quoted.
            if (shown.size() > 20)
                shown = shown.left(20) + QStringLiteral("...");
            found = QLatin1Char('"') + shown + QLatin1Char('"');
        }
        return fail(t.start, tr("%1 erwartet, gefunden: %2.").arg(what, found));
    }

    bool parseOr(Node &out) { return parseList(out, Node::Kind::Or, "or"); }

    bool parseAnd(Node &out) { return parseList(out, Node::Kind::And, "and"); }

    // A run of terms joined by one keyword; nested runs of the same kind are
    // flattened, so that the SQL stays shallow and top-level terms are visible.
    bool parseList(Node &out, Node::Kind kind, const char *keyword)
    {
        // Example: "a=1 or (b=2 or c=3)" becomes one Or with three Compare children; "a=1 and b=2"
        // is an or-list of one term, so the And node itself is returned.
        std::vector<Node> terms;
        while (true) {
            Node term;
            if (!(kind == Node::Kind::Or ? parseAnd(term) : parseFactor(term)))
                return false;
            if (term.kind == kind) {
                for (Node &child : term.children)
                    terms.push_back(std::move(child));
            } else {
                terms.push_back(std::move(term));
            }
            if (!isKeyword(current(), keyword))
                break;
            advance();
        }
        if (terms.size() == 1) {
            out = std::move(terms.front());
        } else {
            out.kind = kind;
            out.children = std::move(terms);
        }
        return true;
    }

    bool parseFactor(Node &out)
    {
        if (current().kind != TokenKind::Open)
            return parseComparison(out);
        // m_depth counts open parentheses; the limit keeps the mutual recursion of parseOr,
        // parseList and parseFactor bounded.
        if (++m_depth > MaxDepth)
            return fail(
                current().start,
                tr("Der Ausdruck ist zu tief verschachtelt (mehr als %1 Klammerebenen).").arg(MaxDepth));
        advance();
        if (!parseOr(out))
            return false;
        if (current().kind != TokenKind::Close)
            return expected(tr("\"and\", \"or\" oder \")\""));
        advance();
        --m_depth;
        return true;
    }

    bool parseColumn(Node &out)
    {
        const Token &t = current();
        if (t.kind != TokenKind::Word)
            return expected(tr("Ein Spaltenname"));
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(t.text, Qt::CaseInsensitive) == 0) {
                out.column = int(i);
                out.type = m_fields[i].type;
                advance();
                return true;
            }
        }
        return fail(t.start, tr("Die Spalte \"%1\" gibt es nicht.").arg(t.text));
    }

    bool parseOperand(Node &out)
    {
        const Token &t = current();
        // A word counts as a function only when "(" follows it, so "year = 2020" compares a column
        // named year.
        if (t.kind == TokenKind::Word && peek().kind == TokenKind::Open) {
            if (isKeyword(t, "year"))
                out.function = FilterExpression::Function::Year;
            else if (isKeyword(t, "month"))
                out.function = FilterExpression::Function::Month;
            else
                return fail(
                    t.start,
                    tr("Die Funktion \"%1\" gibt es nicht; bekannt sind Year und Month.").arg(t.text));
            // The first advance skips the function name, the second the "(".
            advance();
            advance();
            const int columnStart = current().start;
            if (!parseColumn(out))
                return false;
            if (out.type != FieldType::DateTime)
                return fail(columnStart, tr("Year und Month brauchen eine Datumsspalte; \"%1\" ist keine.")
                                             .arg(m_fields[size_t(out.column)].name));
            if (current().kind != TokenKind::Close)
                return expected(tr("\")\""));
            advance();
            return true;
        }
        if (t.kind != TokenKind::Word)
            return expected(tr("Ein Spaltenname, Year(...), Month(...) oder \"(\""));
        return parseColumn(out);
    }

    bool parseLiteral(Node &out)
    {
        const Token &t = current();
        // Only a plain Text column takes a quoted text; Year and Month, and Integer and DateTime
        // columns, take a whole number.
        const bool wantsText =
            out.function == FilterExpression::Function::Value && out.type == FieldType::Text;
        if (t.kind == TokenKind::Number || t.kind == TokenKind::Text) {
            if ((t.kind == TokenKind::Text) != wantsText) {
                const QString column = m_fields[size_t(out.column)].name;
                if (wantsText)
                    return fail(t.start, tr("Die Spalte \"%1\" enthält Texte; der Wert gehört in einfache "
                                            "Anführungszeichen.")
                                             .arg(column));
                if (out.function != FilterExpression::Function::Value)
                    return fail(t.start,
                                tr("Year und Month werden mit einer Zahl verglichen, nicht mit einem Text."));
                return fail(t.start,
                            tr("Die Spalte \"%1\" enthält Zahlen; ein Text passt nicht dazu.").arg(column));
            }
            if (++m_values > MaxValues)
                return fail(t.start, tr("Der Ausdruck enthält zu viele Werte (mehr als %1).").arg(MaxValues));
            if (t.kind == TokenKind::Text)
                out.values.push_back(t.text);
            else if (out.function == FilterExpression::Function::Value && out.type == FieldType::DateTime)
                out.values.push_back(double(t.number)); // compared as the column stores it
            else
                out.values.push_back(t.number);
            advance();
            return true;
        }
        return expected(wantsText ? tr("Ein Text in einfachen Anführungszeichen") : tr("Eine ganze Zahl"));
    }

    bool parseComparison(Node &out)
    {
        out.kind = Node::Kind::Compare;
        if (!parseOperand(out))
            return false;
        // "=" takes exactly one literal; "IN" takes one or more, and an empty "IN ()" fails in
        // parseLiteral because ")" is not a literal.
        if (current().kind == TokenKind::Equals) {
            advance();
            return parseLiteral(out);
        }
        if (!isKeyword(current(), "in"))
            return expected(tr("\"=\" oder \"IN\""));
        advance();
        if (current().kind != TokenKind::Open)
            return expected(tr("\"(\""));
        advance();
        while (true) {
            if (!parseLiteral(out))
                return false;
            if (current().kind == TokenKind::Close)
                break;
            if (current().kind != TokenKind::Comma)
                return expected(tr("\",\" oder \")\""));
            advance();
        }
        advance();
        return true;
    }

    const QString &m_text;
    const std::vector<FieldDef> &m_fields;
    std::vector<Token> m_tokens;
    size_t m_index = 0;
    int m_depth = 0;
    int m_values = 0;
    QString m_error;
};

// The day number of 1 January of the year at midnight, as DateTimes counts date-times.
double dayOf(int year)
{
    return DateTimes::fromDateAndTime(QDate(year, 1, 1), QTime(0, 0));
}

class SqlWriter
{
public:
    QString sql;
    std::vector<QVariant> parameters;

    void write(const Node &node)
    {
        if (node.kind == Node::Kind::Compare)
            writeComparison(node);
        else
            writeRun(node.children, 0, node.children.size(),
                     node.kind == Node::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }

private:
    // Halves the run, so that the SQL nests logarithmically however many
    // terms an "or" joins.
    void writeRun(const std::vector<Node> &terms, size_t begin, size_t end, QLatin1String op)
    {
        // A run is never empty: parseList only builds And and Or nodes with at least two terms.
        // Example: four terms a, b, c, d joined by "or" give "((a OR b) OR (c OR d))".
        if (end - begin == 1) {
            write(terms[begin]);
            return;
        }
        const size_t middle = begin + (end - begin) / 2;
        sql += QLatin1Char('(');
        writeRun(terms, begin, middle, op);
        sql += op;
        writeRun(terms, middle, end, op);
        sql += QLatin1Char(')');
    }

    void writeValues(const QString &operand, const std::vector<QVariant> &values)
    {
        sql += operand;
        // The parameters are appended in the order their placeholders appear in the text, which
        // positional binding relies on.
        if (values.size() == 1) {
            sql += QLatin1String("=?");
        } else {
            sql += QLatin1String(" IN (");
            for (size_t i = 0; i < values.size(); ++i)
                sql += i ? QLatin1String(",?") : QLatin1String("?");
            sql += QLatin1Char(')');
        }
        parameters.insert(parameters.end(), values.begin(), values.end());
    }

    void writeComparison(const Node &node)
    {
        const QString column = FilterExpression::columnSql(node.column);
        if (node.function == FilterExpression::Function::Value) {
            writeValues(column, node.values);
            return;
        }
        const QString call = QLatin1String(node.function == FilterExpression::Function::Year
                                               ? FilterExpression::YearFunctionName
                                               : FilterExpression::MonthFunctionName) +
                             QLatin1Char('(') + column + QLatin1Char(')');
        // Example: Year(c2) IN (2020, 2022) gives "(c2 BETWEEN ? AND ? AND corvanta_year(c2) IN
        // (?,?))" with the bounds dayOf(2020) - 1 and dayOf(2023) + 1 bound before the two years.
        // Years outside 1 to 9999 skip the range and get only the function test.
        if (node.function == FilterExpression::Function::Year) {
            qint64 low = std::numeric_limits<qint64>::max();
            qint64 high = std::numeric_limits<qint64>::min();
            for (const QVariant &v : node.values) {
                low = std::min(low, v.toLongLong());
                high = std::max(high, v.toLongLong());
            }
            if (low >= 1 && high <= 9999) {
                // A day's margin around the years: a range an index on the
                // column can serve, wider than the exact test that follows.
                sql += QLatin1Char('(') + column + QLatin1String(" BETWEEN ? AND ? AND ");
                parameters.push_back(dayOf(int(low)) - 1.0);
                parameters.push_back(dayOf(int(high) + 1) + 1.0);
                writeValues(call, node.values);
                sql += QLatin1Char(')');
                return;
            }
        }
        writeValues(call, node.values);
    }
};

// Each column is listed once, in the order of first use.
void collectColumns(const Node &node, std::vector<int> &columns)
{
    if (node.kind == Node::Kind::Compare) {
        if (std::find(columns.begin(), columns.end(), node.column) == columns.end())
            columns.push_back(node.column);
        return;
    }
    for (const Node &child : node.children)
        collectColumns(child, columns);
}

// Only a plain column compared with "=" to one value counts; "IN" and Year or Month do not.
bool isEquality(const Node &node)
{
    return node.kind == Node::Kind::Compare && node.function == FilterExpression::Function::Value &&
           node.values.size() == 1;
}

// Evaluates the tree on a row of stored values indexed by column; a column index outside the row
// never matches.
bool matchesNode(const Node &node, const std::vector<QVariant> &row)
{
    switch (node.kind) {
    case Node::Kind::And:
        return std::all_of(node.children.begin(), node.children.end(),
                           [&](const Node &child) { return matchesNode(child, row); });
    case Node::Kind::Or:
        return std::any_of(node.children.begin(), node.children.end(),
                           [&](const Node &child) { return matchesNode(child, row); });
    case Node::Kind::Compare:
        break;
    }
    if (node.column < 0 || size_t(node.column) >= row.size())
        return false;
    const QVariant &cell = row[size_t(node.column)];
    // A cell whose year or month cannot be taken, such as NaN or a date beyond MaxCalendarDays,
    // never matches.
    if (node.function != FilterExpression::Function::Value) {
        const std::optional<qint64> part = node.function == FilterExpression::Function::Year
                                               ? FilterExpression::yearOf(cell.toDouble())
                                               : FilterExpression::monthOf(cell.toDouble());
        return part && std::any_of(node.values.begin(), node.values.end(),
                                   [&](const QVariant &v) { return v.toLongLong() == *part; });
    }
    switch (node.type) {
    case FieldType::Integer: {
        const qint64 value = cell.toLongLong();
        return std::any_of(node.values.begin(), node.values.end(),
                           [&](const QVariant &v) { return v.toLongLong() == value; });
    }
    case FieldType::DateTime: {
        const double value = cell.toDouble();
        return std::any_of(node.values.begin(), node.values.end(),
                           [&](const QVariant &v) { return v.toDouble() == value; });
    }
    case FieldType::Text: {
        const QString value = cell.toString();
        return std::any_of(node.values.begin(), node.values.end(),
                           [&](const QVariant &v) { return v.toString() == value; });
    }
    }
    return false;
}

} // namespace

// On failure returns none and, when error is given, sets it to the parser's message; an empty text
// yields an expression with no SQL and no tree, which matches every row.
std::optional<FilterExpression> FilterExpression::parse(const QString &text,
                                                        const std::vector<FieldDef> &fields, QString *error)
{
    Parser parser(text, fields);
    std::optional<Node> root;
    if (!parser.parse(root)) {
        if (error)
            *error = parser.error();
        return std::nullopt;
    }
    FilterExpression result;
    if (!root)
        return result;
    SqlWriter writer;
    writer.write(*root);
    result.m_sql = std::move(writer.sql);
    result.m_parameters = std::move(writer.parameters);
    collectColumns(*root, result.m_columns);
    // Equality columns are recorded only where every matching row must meet them: the root itself
    // or a direct term of a top-level And. Terms under an Or are left out, since another branch
    // may match without them. A column compared in two terms appears twice.
    if (isEquality(*root)) {
        result.m_equalityColumns.push_back(root->column);
    } else if (root->kind == Node::Kind::And) {
        for (const Node &term : root->children) {
            if (isEquality(term))
                result.m_equalityColumns.push_back(term.column);
        }
    }
    result.m_root = std::make_shared<const Node>(std::move(*root));
    return result;
}

bool FilterExpression::matches(const std::vector<QVariant> &row) const
{
    return !m_root || matchesNode(*m_root, row);
}

// Columns are named "c" followed by their index, for example column 3 as "c3".
QString FilterExpression::columnSql(int column)
{
    return QLatin1Char('c') + QString::number(column);
}

std::optional<qint64> FilterExpression::yearOf(double dateTime)
{
    // NaN, infinities and date-times more than MaxCalendarDays from day zero give no year.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > MaxCalendarDays)
        return std::nullopt;
    return DateTimes::datePart(dateTime).year();
}

std::optional<qint64> FilterExpression::monthOf(double dateTime)
{
    // The same limits as yearOf apply, so both functions give a part for exactly the same
    // date-times.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > MaxCalendarDays)
        return std::nullopt;
    return DateTimes::datePart(dateTime).month();
}
