// Arbitrary filter expressions against the catalogue's columns. An accepted
// expression runs on a small table: navigation, count and view must show
// exactly the rows that the evaluation in memory accepts; a refused one must
// say why and leave the table's filter alone.
#include "datetime.h"
#include "filterexpression.h"
#include "table.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Built once, because it is a static local in the test function, and shared by every input. It
// fills a table of 27 rows, copies each row's bookmark and stored values into rows in the table's
// own order, and then switches filtering on, so each later setFilter changes only the expression.
struct Fixture
{
    Table table;
    // The values are in the order of table.fieldDefs(), which is the list parse receives, so
    // matches can be given the values by position.
    std::vector<std::pair<Bookmark, std::vector<QVariant>>> rows;

    Fixture()
    {
        const QString start = QStringLiteral("Start");
        const QString device = QStringLiteral("Geraetenummer");
        const QString cycle = QStringLiteral("Zyklusnummer");
        table.setFieldDefs({
            {start, FieldType::DateTime, 0},
            {device, FieldType::Integer, 0},
            {cycle, FieldType::Integer, 0},
            {QStringLiteral("Dateiname"), FieldType::Text, 30},
            {QStringLiteral("Druckdatum"), FieldType::Text, 20},
            {QStringLiteral("Reinigung"), FieldType::Text, 20},
            {QStringLiteral("Maschinentyp"), FieldType::Integer, 0},
        });
        // The two named sort indexes are the orders that setCurrentIndex picks among in the test.
        table.addLookupIndex({device, cycle});
        table.addIndex({QStringLiteral("ixSortByDate"), {start, cycle}, true});
        table.addIndex({QStringLiteral("ixSortByGeraetenummer"), {device, start, cycle}, true});
        table.createDataSet();

        const double june = DateTimes::fromDateAndTime(QDate(2018, 6, 15), QTime(10, 0));
        const double midnight = DateTimes::fromDateAndTime(QDate(2021, 1, 1), QTime(0, 0));
        // The start times include zero, negatives, very large magnitudes and a value just below a
        // midnight. Comparisons on the date column then meet range and rounding edges.
        const double starts[] = {0.0,   -1.25,  june, june, midnight, midnight - 0.0004 / 86400.0,
                                 1.0e8, -1.0e8, 2.0};
        // The qint32 extremes let integer comparisons and negation reach overflow edges.
        const qint32 numbers[] = {
            0, 1,   -1, 123, 42, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
            7, 2018};
        // The texts cover a null string, upper and lower case of one word, single quotes, a
        // non-ASCII letter and an embedded NUL (the length is given as 3).
        const QString texts[] = {QString(),
                                 QStringLiteral("OK"),
                                 QStringLiteral("ok"),
                                 QStringLiteral("FEHLER"),
                                 QStringLiteral("it's"),
                                 QStringLiteral("Prüfung"),
                                 QString::fromUtf16(u"a\0b", 3),
                                 QStringLiteral("FILTERWECHSEL"),
                                 QStringLiteral("''")};
        // Here n is 9. Because 5 and 7 share no factor with 9, each column runs through all nine
        // values every nine rows, each in its own order, so the rows get varied combinations. For
        // example, row 1 gets device numbers[5] (qint32 min) and cycle numbers[8] (2018).
        // Druckdatum is never set.
        const int n = int(std::size(starts));
        for (int i = 0; i < 3 * n; ++i) {
            table.insert();
            table.setValue(start, starts[i % n]);
            table.setValue(device, numbers[(i * 5) % n]);
            table.setValue(cycle, numbers[(i * 7 + 1) % n]);
            table.setValue(QStringLiteral("Dateiname"), texts[(i * 2) % n]);
            table.setValue(QStringLiteral("Reinigung"), texts[i % n]);
            table.setValue(QStringLiteral("Maschinentyp"), numbers[(i + 3) % n]);
            table.post();
        }
        // The values are read back from the table rather than taken from the arrays. The expected
        // set is then judged on what was stored, after any conversion by setValue.
        for (bool more = table.first(); more; more = table.next()) {
            std::vector<QVariant> values;
            for (const FieldDef &def : table.fieldDefs())
                values.push_back(table.value(def.name));
            rows.emplace_back(table.bookmark(), std::move(values));
        }
        table.setFiltered(true);
    }
};

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Fixture fixture;
    Table &table = fixture.table;
    const QString expression = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QString parseError;
    // The expression is parsed on its own, with the same field defs, to get the reference answer
    // and error text to compare against setFilter.
    const std::optional<FilterExpression> parsed =
        FilterExpression::parse(expression, table.fieldDefs(), &parseError);
    // This is kept because a refused expression must leave the previous filter in place.
    const QString before = table.filter();
    QString error;
    const bool accepted = table.setFilter(expression, &error);
    check(accepted == parsed.has_value());
    if (!accepted) {
        check(!error.isEmpty() && error == parseError);
        check(table.filter() == before);
        return 0;
    }

    static const QString orders[] = {QString(), QStringLiteral("ixSortByDate"),
                                     QStringLiteral("ixSortByGeraetenummer")};
    // The input length picks one of three orders, so navigation is exercised under each index.
    table.setCurrentIndex(orders[size % 3]);

    std::vector<Bookmark> expected;
    for (const auto &[bookmark, values] : fixture.rows) {
        if (parsed->matches(values))
            expected.push_back(bookmark);
    }
    std::vector<Bookmark> shown;
    for (bool more = table.first(); more; more = table.next())
        shown.push_back(table.bookmark());
    // recordCount and viewCount must both equal the number of rows reached by first/next.
    // bookmarkAt and positionOf must be inverse at every position.
    check(int(shown.size()) == table.recordCount());
    check(int(shown.size()) == table.viewCount());
    for (size_t i = 0; i < shown.size(); ++i)
        check(table.bookmarkAt(int(i)) == shown[i] && table.positionOf(shown[i]) == int(i));
    // Sorting is needed because the view order depends on the chosen index. The comparison is then
    // of the two sets of bookmarks, with duplicates still counted.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    check(shown == expected);
    return 0;
}
