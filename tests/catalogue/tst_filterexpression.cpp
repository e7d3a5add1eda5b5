/*
 * Runs the filter language end to end against one shared Table of six columns and eight rows,
 * which initTestCase fills once and leaves with filtering on. matchingRows sets each expression as
 * the table's filter and compares the shown rows and record count. It then turns filtering off and
 * checks that FilterExpression::parse and matches pick the same rows in memory. malformed compares
 * parse's exact message and position, and failedExpressionKeepsFilter checks that a rejected
 * setFilter leaves the filter, count and current row as they were. yearMonthBoundaries checks
 * yearOf and monthOf against SQL filtering on a one-row table, and equalityColumns checks which
 * column indexes parse reports as top-level equality comparisons.
 */
#include "datetime.h"
#include "filterexpression.h"
#include "table.h"

#include <QTest>

// The filter language, checked end to end: what a table shows under an
// expression, that the in-memory evaluation agrees with it, and what a
// malformed expression is told.
class TestFilterExpression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchingRows_data();
    void matchingRows();
    void malformed_data();
    void malformed();
    void failedExpressionKeepsFilter();
    void yearMonthBoundaries_data();
    void yearMonthBoundaries();
    void equalityColumns_data();
    void equalityColumns();

private:
    // Walks the table from first to next and collects Dateiname of each row it shows under the
    // current filter. This moves the table's cursor.
    QStringList shownRows();
    // Appends and posts one row. Maschinentyp is set to 2 for every row added here.
    void addRow(const QString &label, DateTime start, qint32 device, qint32 cycle, const QString &code);

    // Shared by every test function. initTestCase fills it once, and each test only changes its
    // filter or filtering state.
    Table m_table;
};

namespace {

// The order sets the indexes that equalityColumns reports: Start 0, Geraetenummer 1, Zyklusnummer
// 2, Dateiname 3, Reinigung 4, Maschinentyp 5.
std::vector<FieldDef> columns()
{
    return {
        {QStringLiteral("Start"), FieldType::DateTime, 0},
        {QStringLiteral("Geraetenummer"), FieldType::Integer, 0},
        {QStringLiteral("Zyklusnummer"), FieldType::Integer, 0},
        {QStringLiteral("Dateiname"), FieldType::Text, 30},
        {QStringLiteral("Reinigung"), FieldType::Text, 20},
        {QStringLiteral("Maschinentyp"), FieldType::Integer, 0},
    };
}

// Builds a DateTime from calendar parts, with hour and minute defaulting to midnight.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return DateTimes::fromDateAndTime(QDate(year, month, day), QTime(hour, minute));
}

// 23:59:59.9996 on 30 June 2018: the program's date-time rounds it to the
// millisecond, which is midnight of 1 July.
const DateTime LastInstantOfJune2018 = at(2018, 7, 1) - 0.0004 / 86400.0;

} // namespace

// A failing QVERIFY here returns only from this helper: the test is marked failed, but the caller
// goes on.
void TestFilterExpression::addRow(const QString &label, DateTime start, qint32 device, qint32 cycle,
                                  const QString &code)
{
    // insert opens a new row, setValue fills it column by column by name, and post stores it.
    QVERIFY(m_table.insert());
    m_table.setValue(QStringLiteral("Dateiname"), label);
    m_table.setValue(QStringLiteral("Start"), start);
    m_table.setValue(QStringLiteral("Geraetenummer"), device);
    m_table.setValue(QStringLiteral("Zyklusnummer"), cycle);
    m_table.setValue(QStringLiteral("Reinigung"), code);
    m_table.setValue(QStringLiteral("Maschinentyp"), 2);
    QVERIFY(m_table.post());
}

void TestFilterExpression::initTestCase()
{
    // Columns and the lookup index are declared before createDataSet, and rows are added only
    // after it.
    QVERIFY(m_table.setFieldDefs(columns()));
    // Covers the Geraetenummer and Zyklusnummer pair that the duplicate-check expressions compare.
    m_table.addLookupIndex({QStringLiteral("Geraetenummer"), QStringLiteral("Zyklusnummer")});
    QVERIFY(m_table.createDataSet());
    // Each row serves particular cases: newyearseve and newyear straddle a year boundary, newyear
    // has a negative value, and lowercase, quote and umlaut test text matching.
    addRow(QStringLiteral("june"), at(2018, 6, 15, 10), 123, 42, QStringLiteral("OK"));
    addRow(QStringLiteral("newyearseve"), at(2020, 12, 31, 23, 59), 123, 43, QStringLiteral("FEHLER"));
    addRow(QStringLiteral("newyear"), at(2021, 1, 1), -5, 7, QStringLiteral("FILTERWECHSEL"));
    addRow(QStringLiteral("roundsintojuly"), LastInstantOfJune2018, 9, 1, QStringLiteral("QZ_PRUEF_OK"));
    addRow(QStringLiteral("lowercase"), at(2019, 3, 1), 7, 2, QStringLiteral("ok"));
    addRow(QStringLiteral("quote"), at(2019, 3, 2), 8, 3, QStringLiteral("it's"));
    addRow(QStringLiteral("umlaut"), at(2019, 3, 3), 8, 4, QStringLiteral("Prüfung"));
    // A zero start, zero numbers and a null QString; the "unset columns hold empty values" row
    // expects these to match '' and 0.
    addRow(QStringLiteral("unset"), 0.0, 0, 0, QString());
    // Filtering stays on from here. matchingRows switches it off for a while and back on.
    m_table.setFiltered(true);
}

QStringList TestFilterExpression::shownRows()
{
    QStringList labels;
    // first returns false on an empty result, so no rows gives an empty list.
    for (bool more = m_table.first(); more; more = m_table.next())
        labels << m_table.asString(QStringLiteral("Dateiname"));
    return labels;
}

void TestFilterExpression::matchingRows_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("expected");

    // Starts with " and" so it can be appended straight after another comparison.
    const QString processCodes = QStringLiteral(
        " and (Reinigung = 'OK' or Reinigung = 'FEHLER' or Reinigung = 'QZ_PRUEF_OK' or Reinigung = "
        "'QZ_PRUEF_ERR' or Reinigung = 'QZ_SERVICE_OK' or Reinigung = 'QZ_SERVICE_ERR')");
    // An expression of only blanks is accepted and filters nothing. Like every expected list, this
    // one follows the order the rows were added.
    QTest::newRow("empty expression shows all")
        << QStringLiteral("  ") << QStringList{QStringLiteral("june"),      QStringLiteral("newyearseve"),
                                               QStringLiteral("newyear"),   QStringLiteral("roundsintojuly"),
                                               QStringLiteral("lowercase"), QStringLiteral("quote"),
                                               QStringLiteral("umlaut"),    QStringLiteral("unset")};
    // Only june has 123 with cycle 42. newyearseve also has 123 but cycle 43.
    QTest::newRow("duplicate check of a process")
        << QStringLiteral("Geraetenummer=123 and Maschinentyp=2 and Zyklusnummer=42") + processCodes
        << QStringList{QStringLiteral("june")};
    QTest::newRow("duplicate check of an event, negative device")
        << QStringLiteral("Geraetenummer=-5 and Zyklusnummer=7 and Reinigung = 'FILTERWECHSEL'")
        << QStringList{QStringLiteral("newyear")};
    QTest::newRow("month filter") << QStringLiteral("(Year(Start) IN (2018)) and (Month(Start) IN (6))")
                                  << QStringList{QStringLiteral("june")};
    // roundsintojuly was stored 0.4 ms before midnight of 1 July. After rounding it counts as
    // July, so no June filter picks it up.
    QTest::newRow("rounding to the millisecond decides the month")
        << QStringLiteral("Year(Start) = 2018 and Month(Start) = 7")
        << QStringList{QStringLiteral("roundsintojuly")};
    // With and before or, this reads (year 2021 and FILTERWECHSEL) or device 9. That gives newyear
    // and roundsintojuly.
    QTest::newRow("keywords, functions and columns ignore case")
        << QStringLiteral("YEAR(start) in (2021) AND reinigung='FILTERWECHSEL' Or GERAETENUMMER = 9")
        << QStringList{QStringLiteral("newyear"), QStringLiteral("roundsintojuly")};
    // Reads -5 or (123 and 43). That matches newyear through -5 and newyearseve through 123 with
    // cycle 43.
    QTest::newRow("and binds tighter than or")
        << QStringLiteral("Geraetenummer=-5 or Geraetenummer=123 and Zyklusnummer=43")
        << QStringList{QStringLiteral("newyearseve"), QStringLiteral("newyear")};
    // With (-5 or 123) and 43, newyear drops out because its cycle is 7.
    QTest::newRow("parentheses regroup")
        << QStringLiteral("(Geraetenummer=-5 or Geraetenummer=123) and Zyklusnummer=43")
        << QStringList{QStringLiteral("newyearseve")};
    // Blanks around commas are allowed. 7 matches newyear, 42 matches june, and 99 matches
    // nothing.
    QTest::newRow("in list of numbers") << QStringLiteral("Zyklusnummer IN (7,42 , 99)")
                                        << QStringList{QStringLiteral("june"), QStringLiteral("newyear")};
    QTest::newRow("month in list") << QStringLiteral("Month(Start) IN (1, 7)")
                                   << QStringList{QStringLiteral("newyear"),
                                                  QStringLiteral("roundsintojuly")};
    // The lowercase row holds 'ok' and is not matched.
    QTest::newRow("text comparison is case-sensitive")
        << QStringLiteral("Reinigung = 'OK'") << QStringList{QStringLiteral("june")};
    // Two single quotes inside a text stand for one, so the value is it's.
    QTest::newRow("doubled quote inside a text")
        << QStringLiteral("Reinigung = 'it''s'") << QStringList{QStringLiteral("quote")};
    QTest::newRow("umlaut text") << QStringLiteral("Reinigung IN ('Prüfung')")
                                 << QStringList{QStringLiteral("umlaut")};
    // Everything after = is one text, x' or '1'='1. No row holds it, so nothing matches.
    QTest::newRow("quote tricks stay inside the value")
        << QStringLiteral("Reinigung = 'x'' or ''1''=''1'") << QStringList{};
    QTest::newRow("unset columns hold empty values")
        << QStringLiteral("Reinigung = '' and Start = 0 and Geraetenummer = 0")
        << QStringList{QStringLiteral("unset")};
    // 4294967338 is 2^32 + 42. Because it does not match june's 42, the value is not cut to 32
    // bits.
    QTest::newRow("number beyond 32 bits matches nothing")
        << QStringLiteral("Zyklusnummer = 4294967338") << QStringList{};
}

void TestFilterExpression::matchingRows()
{
    QFETCH(QString, expression);
    QFETCH(QStringList, expected);

    QString error;
    // On failure, setFilter's error text is printed with the failed check.
    QVERIFY2(m_table.setFilter(expression, &error), qPrintable(error));
    QCOMPARE(shownRows(), expected);
    // recordCount must agree with the number of rows the walk visited.
    QCOMPARE(m_table.recordCount(), expected.size());

    // The evaluation in memory (used for rows being posted) gives the same answer.
    const std::optional<FilterExpression> parsed = FilterExpression::parse(expression, m_table.fieldDefs());
    QVERIFY(parsed);
    // With filtering off, every row is visited. Each row is passed to matches as values in
    // fieldDefs order, the same order parse resolved column names against.
    m_table.setFiltered(false);
    QStringList matching;
    for (bool more = m_table.first(); more; more = m_table.next()) {
        std::vector<QVariant> row;
        for (const FieldDef &def : m_table.fieldDefs())
            row.push_back(m_table.value(def.name));
        if (parsed->matches(row))
            matching << m_table.asString(QStringLiteral("Dateiname"));
    }
    // Restores filtering so the next data row starts from the state initTestCase left.
    m_table.setFiltered(true);
    QCOMPARE(matching, expected);
}

// Positions are 1-based and point at the offending token. For example, "Geraetenummer" has 13
// characters, so its missing comparison is reported at 14, one past the end.
void TestFilterExpression::malformed_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");

    // This lambda builds the whole message with its position and hides the file-level at() inside
    // this function.
    const auto at = [](int position, const QString &detail) {
        return QStringLiteral("Fehler im Filterausdruck an Stelle %1: %2").arg(position).arg(detail);
    };
    QTest::newRow("comparison missing")
        << QStringLiteral("Geraetenummer")
        << at(14, QStringLiteral("\"=\" oder \"IN\" erwartet, gefunden: das Ende des "
                                 "Ausdrucks."));
    QTest::newRow("value missing") << QStringLiteral("Geraetenummer = ")
                                   << at(17,
                                         QStringLiteral("Eine ganze Zahl erwartet, gefunden: das Ende des "
                                                        "Ausdrucks."));
    // Geraetenummer=1 takes 1 to 15, a blank and "and" take 16 to 19, a blank is at 20, and
    // Seriennummer starts at 21.
    QTest::newRow("unknown column") << QStringLiteral("Geraetenummer=1 and Seriennummer=1")
                                    << at(21, QStringLiteral("Die Spalte \"Seriennummer\" gibt es nicht."));
    // The position is that of the opening quote: Reinigung is 9 characters, followed by blank, =,
    // blank.
    QTest::newRow("text without closing quote")
        << QStringLiteral("Reinigung = 'OK")
        << at(13, QStringLiteral("Dem Text fehlt das schließende Anführungszeichen."));
    QTest::newRow("text without quotes")
        << QStringLiteral("Reinigung = OK")
        << at(13, QStringLiteral("Ein Text in einfachen Anführungszeichen erwartet, gefunden: \"OK\"."));
    QTest::newRow("text for a number column")
        << QStringLiteral("Geraetenummer = '5'")
        << at(17, QStringLiteral("Die Spalte \"Geraetenummer\" enthält Zahlen; ein Text passt nicht dazu."));
    QTest::newRow("number for a text column")
        << QStringLiteral("Reinigung IN ('OK', 5)")
        << at(21, QStringLiteral("Die Spalte \"Reinigung\" enthält Texte; der Wert gehört in einfache "
                                 "Anführungszeichen."));
    // "Year(" takes 5 characters, so the column name inside it starts at 6.
    QTest::newRow("year of a number column")
        << QStringLiteral("Year(Geraetenummer) = 2018")
        << at(6, QStringLiteral("Year und Month brauchen eine Datumsspalte; \"Geraetenummer\" ist keine."));
    QTest::newRow("unknown function")
        << QStringLiteral("Day(Start) = 1")
        << at(1, QStringLiteral("Die Funktion \"Day\" gibt es nicht; bekannt sind Year "
                                "und Month."));
    QTest::newRow("unclosed parenthesis")
        << QStringLiteral("(Geraetenummer=1")
        << at(17, QStringLiteral("\"and\", \"or\" oder \")\" erwartet, gefunden: das Ende des Ausdrucks."));
    QTest::newRow("stray closing parenthesis")
        << QStringLiteral("Geraetenummer=1)")
        << at(16, QStringLiteral("\"and\", \"or\" oder das Ende des Ausdrucks erwartet, gefunden: \")\"."));
    QTest::newRow("dangling and") << QStringLiteral("Geraetenummer=1 and ")
                                  << at(21,
                                        QStringLiteral("Ein Spaltenname, Year(...), Month(...) oder \"(\" "
                                                       "erwartet, gefunden: das Ende des Ausdrucks."));
    // The closing parenthesis at 18 is reported, so an IN list needs at least one value.
    QTest::newRow("empty in list") << QStringLiteral("Zyklusnummer IN ()")
                                   << at(18, QStringLiteral("Eine ganze Zahl erwartet, gefunden: \")\"."));
    QTest::newRow("in list without comma")
        << QStringLiteral("Zyklusnummer IN (1 2)")
        << at(20, QStringLiteral("\",\" oder \")\" erwartet, gefunden: \"2\"."));
    // A lowercase "in" is still taken as the keyword; the error concerns the missing "(".
    QTest::newRow("in without parentheses")
        << QStringLiteral("Zyklusnummer in 1") << at(17, QStringLiteral("\"(\" erwartet, gefunden: \"1\"."));
    // The minus must touch its digits. Here the lone "-" at 17 is reported.
    QTest::newRow("blank inside a negative number")
        << QStringLiteral("Geraetenummer = - 5")
        << at(17, QStringLiteral("Eine ganze Zahl erwartet, gefunden: \"-\"."));
    // The 1 is read as a whole number, so the first unexpected token is the dot at 18.
    QTest::newRow("decimal number")
        << QStringLiteral("Geraetenummer = 1.5")
        << at(18, QStringLiteral("\"and\", \"or\" oder das Ende des Ausdrucks erwartet, gefunden: \".\"."));
    // This is 2^63, one beyond the largest qint64. It is rejected at parse time, unlike the 33-bit
    // number in matchingRows, which parses and matches nothing.
    QTest::newRow("number beyond 64 bits")
        << QStringLiteral("Zyklusnummer = 9223372036854775808")
        << at(16, QStringLiteral("Die Zahl 9223372036854775808 ist zu groß."));
    QTest::newRow("other comparison")
        << QStringLiteral("Geraetenummer <> 5")
        << at(15, QStringLiteral("\"=\" oder \"IN\" erwartet, gefunden: \"<\"."));
    // There are 33 opening parentheses, one more than the 32 allowed. The error is reported at the
    // 33rd.
    QTest::newRow("nested too deep") << QString(QStringLiteral("(").repeated(33) +
                                                QStringLiteral("Zyklusnummer=1") +
                                                QStringLiteral(")").repeated(33))
                                     << at(33, QStringLiteral(
                                                   "Der Ausdruck ist zu tief verschachtelt (mehr als 32 "
                                                   "Klammerebenen)."));
    // This builds 1001 values, 0 followed by 1000 ones. The 0 sits at 18 and each ",1" adds 2, so
    // the 1001st value, at 18 + 2000 = 2018, is the one reported.
    QString manyValues = QStringLiteral("Zyklusnummer IN (0");
    for (int i = 1; i <= 1000; ++i)
        manyValues += QStringLiteral(",1");
    QTest::newRow("too many values") << QString(manyValues + QLatin1Char(')'))
                                     << at(18 + 2 * 1000,
                                           QStringLiteral("Der Ausdruck enthält zu viele Werte (mehr "
                                                          "als 1000)."));
}

void TestFilterExpression::malformed()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);

    QString error;
    // Only parse is exercised here. It returns an empty optional and fills error.
    QVERIFY(!FilterExpression::parse(expression, m_table.fieldDefs(), &error));
    QCOMPARE(error, message);
}

// Geraetenummer=123 shows june and newyearseve, hence the expected count of 2.
void TestFilterExpression::failedExpressionKeepsFilter()
{
    const QString good = QStringLiteral("Geraetenummer=123");
    QVERIFY(m_table.setFilter(good));
    m_table.next();
    // The bookmark of the row current after next must still be current after the failed call.
    const Bookmark second = m_table.bookmark();
    QVERIFY(second != NoBookmark);

    QString error;
    // The value is missing, so setFilter refuses with a message.
    QVERIFY(!m_table.setFilter(QStringLiteral("Geraetenummer="), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(m_table.filter(), good);
    QCOMPARE(m_table.recordCount(), 2);
    QCOMPARE(m_table.bookmark(), second);
}

// One unit is one day. Per these rows, 2.0 is 1 January 1900, so 0.0 falls two days earlier in
// December 1899, and -1.25 is still in December 1899.
void TestFilterExpression::yearMonthBoundaries_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    QTest::newRow("31.12.2020 23:59 is December 2020") << at(2020, 12, 31, 23, 59) << 2020 << 12;
    QTest::newRow("01.01.2021 00:00 is January 2021") << at(2021, 1, 1) << 2021 << 1;
    QTest::newRow("half a millisecond before midnight rounds up") << LastInstantOfJune2018 << 2018 << 7;
    // 0.4 ms before 2021 rounds into January, so the year changes as well.
    QTest::newRow("into the next year, too") << at(2021, 1, 1) - 0.0004 / 86400.0 << 2021 << 1;
    QTest::newRow("29 February") << at(2020, 2, 29, 12) << 2020 << 2;
    QTest::newRow("day zero") << 0.0 << 1899 << 12;
    QTest::newRow("before day zero") << -1.25 << 1899 << 12;
    QTest::newRow("day one of 1900") << 2.0 << 1900 << 1;
}

void TestFilterExpression::yearMonthBoundaries()
{
    QFETCH(double, value);
    QFETCH(int, year);
    QFETCH(int, month);

    // yearOf and monthOf return optionals. value_or(-1) makes an empty result fail the comparison.
    QCOMPARE(FilterExpression::yearOf(value).value_or(-1), qint64(year));
    QCOMPARE(FilterExpression::monthOf(value).value_or(-1), qint64(month));

    // Through SQL, with the index range Year adds around its years.
    Table table;
    QVERIFY(table.setFieldDefs({{QStringLiteral("Start"), FieldType::DateTime, 0}}));
    // An index on Start, made current below, is the one the Year filter's index range works on.
    table.addIndex({QStringLiteral("byStart"), {QStringLiteral("Start")}, true});
    QVERIFY(table.createDataSet());
    QVERIFY(table.setCurrentIndex(QStringLiteral("byStart")));
    QVERIFY(table.insert());
    QVERIFY(table.setValue(QStringLiteral("Start"), value));
    QVERIFY(table.post());
    table.setFiltered(true);
    QVERIFY(
        table.setFilter(QStringLiteral("Year(Start) IN (%1) and Month(Start) = %2").arg(year).arg(month)));
    QCOMPARE(table.recordCount(), 1);
    // The years on either side must miss the row, so the range Year builds does not spill across
    // the year boundary, even for values rounded into the next month or year.
    QVERIFY(table.setFilter(QStringLiteral("Year(Start) IN (%1, %2)").arg(year - 1).arg(year + 1)));
    QCOMPARE(table.recordCount(), 0);
}

void TestFilterExpression::equalityColumns_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QList<int>>("columns");

    // Zyklusnummer is column 2 in columns().
    QTest::newRow("single comparison") << QStringLiteral("Zyklusnummer=1") << QList<int>{2};
    // Nested ands are flattened and reported in order of appearance: 1, 5, 2. The or group adds
    // nothing.
    QTest::newRow("top-level and, nested and flattened")
        << QStringLiteral("Geraetenummer=1 and (Maschinentyp=2 and Zyklusnummer=3) and (Reinigung='a' or "
                          "Reinigung='b')")
        << QList<int>{1, 5, 2};
    // An IN with a single value counts as an equality, while an IN with two values does not.
    QTest::newRow("in with one value")
        << QStringLiteral("Geraetenummer IN (4) and Zyklusnummer IN (1, 2)") << QList<int>{1};
    QTest::newRow("or gives none") << QStringLiteral("Geraetenummer=1 or Zyklusnummer=2") << QList<int>{};
    QTest::newRow("functions are no equality")
        << QStringLiteral("Year(Start)=2018 and Zyklusnummer=2") << QList<int>{2};
}

void TestFilterExpression::equalityColumns()
{
    QFETCH(QString, expression);
    QFETCH(QList<int>, columns);

    const std::optional<FilterExpression> parsed = FilterExpression::parse(expression, m_table.fieldDefs());
    QVERIFY(parsed);
    // equalityColumns returns a vector, which is copied into a QList so QCOMPARE can compare it.
    const std::vector<int> &found = parsed->equalityColumns();
    QCOMPARE(QList<int>(found.begin(), found.end()), columns);
}

QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"
