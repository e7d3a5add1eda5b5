/*
 * Tests for Table, a table of named, typed columns with sort and lookup indexes, a filter
 * expression, a cursor and bookmarks, whose data set is saved to and loaded from a file that is an
 * SQLite database. Before each test, init builds a fresh table with seven columns and three
 * indexes in a fresh temporary folder and posts five rows whose keys tie in chosen ways. Tests
 * move the cursor with first and next, edit through insert or edit, setValue, then post or cancel,
 * and reach rows by bookmark or by view position. Signal spies check when viewReset, rowChanged
 * and currentChanged fire. The file tests check the round trip, the messages a refused load gives,
 * and that a failed save leaves the old file as it was.
 */
#include "datetime.h"
#include "table.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// The table engine: navigation under filters and sort orders, editing,
// bookmarks, the view, and its file.
class TestTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before every test function, so each one starts from the same five
    // rows.
    void init();

    void indexOrders_data();
    void indexOrders();
    void countUnderFilter();
    void newFilterWhileOnMovesToFirstMatch();
    void afterInsertHandlerFillsAndPosts();
    void cancelDiscards_data();
    void cancelDiscards();
    void postedRowLeavingFilterGivesWay();
    void deleteMovesToNextElsePrevious_data();
    void deleteMovesToNextElsePrevious();
    void bookmarksSurviveInsertsAndDeletes();
    void rowsByBookmark();
    void typedAccess_data();
    void typedAccess();
    void viewFollowsOrderAndFilter();
    void disabledControlsHoldTheView();
    void addedColumnAndNewDataSet();

    void saveLoadRoundTrip();
    void loadRefuses_data();
    void loadRefuses();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void partialWriteKeepsOldFile();

private:
    // Inserts one row, sets six of the seven columns, leaving Druckdatum unset, and posts it; the
    // bookmark is read after post, so it is that of whatever row is current then.
    Bookmark addRow(const QString &label, DateTime start, qint32 device, qint32 cycle,
                    const QString &code = QStringLiteral("OK"));
    // Walks the current order with first and next, applying the filter when it is on, and collects
    // each Dateiname; the cursor is left where next stopped.
    QStringList labels();
    QString label() { return m_table->asString(QStringLiteral("Dateiname")); }

    // Both are replaced in init, which destroys the previous test's table and temporary folder.
    std::unique_ptr<Table> m_table;
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Column names as used by setValue, value and the filter expressions.
const QString Start = QStringLiteral("Start");
const QString Geraetenummer = QStringLiteral("Geraetenummer");
const QString Zyklusnummer = QStringLiteral("Zyklusnummer");
const QString Dateiname = QStringLiteral("Dateiname");
const QString Druckdatum = QStringLiteral("Druckdatum");
const QString Reinigung = QStringLiteral("Reinigung");
const QString Maschinentyp = QStringLiteral("Maschinentyp");
// Names of the two sort indexes declared in declareIndexes, as passed to setCurrentIndex.
const QString ByDate = QStringLiteral("ixSortByDate");
const QString ByDevice = QStringLiteral("ixSortByGeraetenummer");

// The third value is a maximum length for Text columns and 0 for the others; setValue cuts longer
// text to it, as typedAccess shows for Dateiname's 30.
std::vector<FieldDef> columns()
{
    return {
        {Start, FieldType::DateTime, 0},       {Geraetenummer, FieldType::Integer, 0},
        {Zyklusnummer, FieldType::Integer, 0}, {Dateiname, FieldType::Text, 30},
        {Druckdatum, FieldType::Text, 20},     {Reinigung, FieldType::Text, 20},
        {Maschinentyp, FieldType::Integer, 0},
    };
}

// The lookup index on device and cycle serves the duplicate check; with the flag true, the two
// sort indexes give descending orders on every key, with equal keys putting the newest row first,
// as indexOrders_data expects.
void declareIndexes(Table &table)
{
    table.addLookupIndex({Geraetenummer, Zyklusnummer});
    table.addIndex({ByDate, {Start, Zyklusnummer}, true});
    table.addIndex({ByDevice, {Geraetenummer, Start, Zyklusnummer}, true});
}

// "a b c" as a list of labels.
QStringList names(const char *spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Returns an empty array when the file cannot be opened, so a missing file reads as empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY here returns from this helper only; the calling test still records the failure.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Changes a catalogue file directly through the SQLite C API, past Table; sqlite3_open creates the
// file when it does not exist, which the foreign case relies on after removing the file.
void execSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

Bookmark TestTable::addRow(const QString &label, DateTime start, qint32 device, qint32 cycle,
                           const QString &code)
{
    m_table->insert();
    m_table->setValue(Dateiname, label);
    m_table->setValue(Start, start);
    m_table->setValue(Geraetenummer, device);
    m_table->setValue(Zyklusnummer, cycle);
    m_table->setValue(Reinigung, code);
    m_table->setValue(Maschinentyp, 2);
    m_table->post();
    return m_table->bookmark();
}

QStringList TestTable::labels()
{
    QStringList result;
    for (bool more = m_table->first(); more; more = m_table->next())
        result << label();
    return result;
}

// Field definitions and indexes are set before createDataSet opens the data set.
void TestTable::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_table = std::make_unique<Table>();
    QVERIFY(m_table->setFieldDefs(columns()));
    declareIndexes(*m_table);
    QVERIFY(m_table->createDataSet());
    // Ties on every key column (b1, b2) and equal dates on other devices.
    addRow(QStringLiteral("a"), 43000.5, 200, 1);
    addRow(QStringLiteral("b1"), 43001.0, 100, 5);
    // b2 is posted after b1 and ties with it on every key, so each sort order lists b2 first.
    addRow(QStringLiteral("b2"), 43001.0, 100, 5);
    addRow(QStringLiteral("c"), 43001.0, 300, 6);
    addRow(QStringLiteral("d"), 42999.0, 300, 9);
}

// An empty index name stands for no index, giving insertion order.
void TestTable::indexOrders_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("insertion order") << QString() << names("a b1 b2 c d");
    QTest::newRow("by date, newest first; ties newest row first") << ByDate << names("c b2 b1 a d");
    QTest::newRow("by device, then date") << ByDevice << names("c d a b2 b1");
}

void TestTable::indexOrders()
{
    QFETCH(QString, index);
    QFETCH(QStringList, expected);

    QVERIFY(m_table->setCurrentIndex(index));
    QCOMPARE(labels(), expected);
    QString error;
    // An unknown index name fails, names itself in the error, and leaves the current index as it
    // was.
    QVERIFY(!m_table->setCurrentIndex(QStringLiteral("ixUnknown"), &error));
    QVERIFY(error.contains(QStringLiteral("ixUnknown")));
    QCOMPARE(m_table->currentIndex(), index);
}

// With filtering off, setFilter only stores the expression, so recordCount still gives all 5 rows;
// once on, only c and d of device 300 count.
void TestTable::countUnderFilter()
{
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=300")));
    QCOMPARE(m_table->recordCount(), 5);
    m_table->setFiltered(true);
    QCOMPARE(m_table->recordCount(), 2);
    QCOMPARE(m_table->viewCount(), 2);
    // e has device 300 and is counted, f has 301 and is not, giving 3.
    addRow(QStringLiteral("e"), 43002.0, 300, 10);
    addRow(QStringLiteral("f"), 43002.0, 301, 10);
    QCOMPARE(m_table->recordCount(), 3);
    // A filter that matches nothing leaves the table empty and at eof; switching filtering off
    // again counts all 7 rows.
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=999")));
    QVERIFY(m_table->isEmpty());
    QVERIFY(m_table->eof());
    QCOMPARE(m_table->recordCount(), 0);
    m_table->setFiltered(false);
    QVERIFY(!m_table->isEmpty());
    QCOMPARE(m_table->recordCount(), 7);
}

// In date order the rows are c, b2, b1, a, d, and only b2 and b1 have device 100.
void TestTable::newFilterWhileOnMovesToFirstMatch()
{
    QVERIFY(m_table->setCurrentIndex(ByDate));
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=100")));
    // Off: the expression is only remembered.
    QVERIFY(m_table->first());
    QCOMPARE(label(), QStringLiteral("c"));
    // Turning filtering on moves the cursor to the first matching row, b2.
    m_table->setFiltered(true);
    QCOMPARE(label(), QStringLiteral("b2"));
    m_table->next();
    QCOMPARE(label(), QStringLiteral("b1"));
    // Setting the filter again, even to the same expression, moves the cursor back from b1 to the
    // first match.
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=100")));
    QCOMPARE(label(), QStringLiteral("b2"));
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=300")));
    QCOMPARE(label(), QStringLiteral("c"));
    // Switching off keeps a row that stays visible.
    m_table->next();
    // d is current after next and stays current because it passes no filter once filtering is off.
    m_table->setFiltered(false);
    QCOMPARE(label(), QStringLiteral("d"));
}

// The filter matches nothing, so the new row can only be seen once the handler has filled in
// matching values.
void TestTable::afterInsertHandlerFillsAndPosts()
{
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=7 and Zyklusnummer=3")));
    QVERIFY(m_table->isEmpty());
    int calls = 0;
    // afterInsert is emitted inside insert while the blank row is being edited; the handler fills
    // it and posts it before insert returns.
    connect(m_table.get(), &Table::afterInsert, this, [&] {
        ++calls;
        QVERIFY(m_table->isEditing());
        QCOMPARE(m_table->asString(Dateiname), QString());
        QCOMPARE(m_table->asInteger(Geraetenummer), 0);
        m_table->setValue(Dateiname, QStringLiteral("new.blg"));
        m_table->setValue(Geraetenummer, 7);
        m_table->setValue(Zyklusnummer, 3);
        QVERIFY(m_table->post());
    });
    // After insert returns, editing is over and the posted row is current and counted under the
    // filter.
    QVERIFY(m_table->insert());
    QCOMPARE(calls, 1);
    QVERIFY(!m_table->isEditing());
    QCOMPARE(m_table->recordCount(), 1);
    QCOMPARE(label(), QStringLiteral("new.blg"));
    QVERIFY(!m_table->isEmpty());
}

void TestTable::cancelDiscards_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::newRow("insert") << true;
    QTest::newRow("edit") << false;
}

// Runs once for a new row and once for an edit of row a; cancel must undo either.
void TestTable::cancelDiscards()
{
    QFETCH(bool, inserting);

    QVERIFY(m_table->first());
    const Bookmark before = m_table->bookmark();
    QVERIFY(inserting ? m_table->insert() : m_table->edit());
    QVERIFY(m_table->setValue(Dateiname, QStringLiteral("changed")));
    QCOMPARE(label(), QStringLiteral("changed"));
    // While editing, label already reads the pending value; cancel returns to row a's bookmark and
    // old values with the row count and order unchanged.
    m_table->cancel();
    QVERIFY(!m_table->isEditing());
    QCOMPARE(m_table->bookmark(), before);
    QCOMPARE(label(), QStringLiteral("a"));
    QCOMPARE(m_table->recordCount(), 5);
    QCOMPARE(labels(), names("a b1 b2 c d"));
}

// The filter passes all five rows, and setFilter with filtering on moves the cursor to the first
// one in date order, c.
void TestTable::postedRowLeavingFilterGivesWay()
{
    QVERIFY(m_table->setCurrentIndex(ByDate));
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Reinigung = 'OK'")));
    m_table->next(); // b2
    QVERIFY(m_table->edit());
    m_table->setValue(Reinigung, QStringLiteral("FEHLER"));
    // After post, b2 no longer passes the filter, so the cursor gives way to the next visible row,
    // b1, and the count drops to 4.
    QVERIFY(m_table->post());
    QCOMPARE(label(), QStringLiteral("b1"));
    QCOMPARE(m_table->recordCount(), 4);

    // A posted insert that does not pass stays out of view, too.
    addRow(QStringLiteral("hidden"), 50000.0, 1, 1, QStringLiteral("FEHLER"));
    QCOMPARE(m_table->recordCount(), 4);
    QVERIFY(!labels().contains(QStringLiteral("hidden")));
}

// Each row gives: filtering on or off, how many next steps from the first row pick the row to
// delete, the label current after the delete, and the labels left in the walk.
void TestTable::deleteMovesToNextElsePrevious_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("remaining");

    // By date: c, b2, b1, a, d; filtered to Reinigung 'OK' after b1 became 'FEHLER': c, b2, a, d.
    QTest::newRow("first") << false << 0 << QStringLiteral("b2") << names("b2 b1 a d");
    QTest::newRow("middle") << false << 2 << QStringLiteral("a") << names("c b2 a d");
    // d is last in the order, so deleting it has no next row and the cursor goes back to a.
    QTest::newRow("last goes back") << false << 4 << QStringLiteral("a") << names("c b2 b1 a");
    // One step under the filter is b2; the next row, b1, is hidden, so a becomes current.
    QTest::newRow("filtered skips hidden") << true << 1 << QStringLiteral("a") << names("c a d");
    QTest::newRow("filtered last goes back") << true << 3 << QStringLiteral("a") << names("c b2 a");
}

void TestTable::deleteMovesToNextElsePrevious()
{
    QFETCH(bool, filtered);
    QFETCH(int, steps);
    QFETCH(QString, after);
    QFETCH(QStringList, remaining);

    // Two next steps from c reach b1, which gets FEHLER so that the 'OK' filter hides it when
    // filtering is on.
    QVERIFY(m_table->setCurrentIndex(ByDate));
    m_table->first();
    m_table->next();
    m_table->next();
    m_table->edit();
    m_table->setValue(Reinigung, QStringLiteral("FEHLER"));
    m_table->post();
    QVERIFY(m_table->setFilter(QStringLiteral("Reinigung = 'OK'")));
    m_table->setFiltered(filtered);

    m_table->first();
    for (int i = 0; i < steps; ++i)
        m_table->next();
    // Deletes the row the cursor is on and moves the cursor to the next visible row, else to the
    // previous one.
    m_table->deleteCurrent();
    QCOMPARE(label(), after);
    QCOMPARE(labels(), remaining);

    // Deleting everything ends with no current row.
    while (m_table->first())
        m_table->deleteCurrent();
    QVERIFY(m_table->eof());
    QVERIFY(m_table->isEmpty());
}

// Under the device 100 filter, row a is hidden while b2 stays current, so every change below goes
// through a's bookmark.
void TestTable::rowsByBookmark()
{
    QVERIFY(m_table->setCurrentIndex(ByDate));
    QVERIFY(m_table->first());
    // Finds a's bookmark by walking the date order; NoBookmark is returned if no row has that
    // label.
    const Bookmark a = [&] {
        for (bool more = m_table->first(); more; more = m_table->next())
            if (label() == QStringLiteral("a"))
                return m_table->bookmark();
        return NoBookmark;
    }();
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=100")));
    m_table->setFiltered(true);
    const Bookmark current = m_table->bookmark();
    QCOMPARE(label(), QStringLiteral("b2"));
    QSignalSpy changed(m_table.get(), &Table::rowChanged);

    // A row the filter hides is changed without moving the current row.
    QVERIFY(m_table->setValueOf(a, Druckdatum, QStringLiteral("01.02.2026")));
    QCOMPARE(m_table->valuesOf(a).at(4).toString(), QStringLiteral("01.02.2026"));
    QCOMPARE(m_table->bookmark(), current);
    QString error;
    // An unknown bookmark fails with an error message, and an unknown column name fails too.
    QVERIFY(!m_table->setValueOf(9999, Druckdatum, QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!m_table->setValueOf(a, QStringLiteral("Nope"), 1));

    // Deleted by bookmark, whatever the filter; the current row stays.
    QVERIFY(m_table->deleteRow(a));
    QVERIFY(!m_table->bookmarkValid(a));
    QVERIFY(!m_table->deleteRow(a));
    QCOMPARE(m_table->bookmark(), current);

    // Many rows in one step, all or nothing; every row in the index's order.
    QVERIFY(m_table->appendRows({{43010.0, 100, 7, QStringLiteral("e")}, {43011.0, 400, 8, QStringLiteral("f")}}));
    // Each inner list gives Start, Geraetenummer, Zyklusnummer and Dateiname in column order; text
    // in the integer column fails the whole call, so no row of it is added.
    QVERIFY(!m_table->appendRows({{43012.0, QStringLiteral("not a number"), 9, QStringLiteral("g")}}));
    QStringList order;
    // forEachRow visits every row in the current index's order, filter or not; values[3] is
    // Dateiname.
    m_table->forEachRow([&](Bookmark, const std::vector<QVariant> &values) { order << values[3].toString(); });
    QCOMPARE(order, names("f e c b2 b1 d"));
    QCOMPARE(m_table->recordCount(), 3); // e, b2, b1 under the filter
}

// In device order the rows are c, d, a, b2, b1, so c is first and two steps lead to a.
void TestTable::bookmarksSurviveInsertsAndDeletes()
{
    QVERIFY(m_table->setCurrentIndex(ByDevice));
    QVERIFY(m_table->first());
    const Bookmark c = m_table->bookmark();
    m_table->next();
    m_table->next();
    const Bookmark a = m_table->bookmark();
    QCOMPARE(label(), QStringLiteral("a"));
    addRow(QStringLiteral("x"), 1.0, 1, 1);
    const Bookmark newest = addRow(QStringLiteral("y"), 2.0, 2, 2);

    // Delete the newest row and another one; the bookmarks of the rest still lead home.
    QVERIFY(m_table->gotoBookmark(newest));
    m_table->deleteCurrent();
    QVERIFY(m_table->gotoBookmark(c));
    QCOMPARE(label(), QStringLiteral("c"));
    m_table->deleteCurrent();
    QVERIFY(!m_table->bookmarkValid(c));
    QVERIFY(!m_table->gotoBookmark(c));
    // After c is deleted, the cursor has moved on to d, and the failed gotoBookmark leaves it
    // there.
    QCOMPARE(label(), QStringLiteral("d"));
    QVERIFY(m_table->gotoBookmark(a));
    QCOMPARE(label(), QStringLiteral("a"));

    // A new row never takes over the bookmark of a deleted one.
    const Bookmark fresh = addRow(QStringLiteral("z"), 3.0, 3, 3);
    QVERIFY(fresh != newest && fresh != c);
    QVERIFY(!m_table->gotoBookmark(newest));

    // Filtered out: valid, but not reachable.
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=100")));
    QVERIFY(m_table->bookmarkValid(a));
    QVERIFY(!m_table->gotoBookmark(a));
}

// Each row gives a column, a value to set, whether setValue should accept it, and what value reads
// back after post.
void TestTable::typedAccess_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("text cut to 30 characters")
        << Dateiname << QVariant(QStringLiteral("Prüfprotokoll-ÄÖÜß-0123456789-abcdef.blg")) << true
        << QVariant(QStringLiteral("Prüfprotokoll-ÄÖÜß-0123456789-"));
    // Reinigung is cut to 20 UTF-16 units; 19 digits plus a two-unit surrogate pair is 21, so the
    // whole pair is dropped, leaving 19 characters.
    QTest::newRow("cut keeps surrogate pairs whole")
        << Reinigung << QVariant(QStringLiteral("0123456789012345678\U0001F600")) << true
        << QVariant(QStringLiteral("0123456789012345678"));
    QTest::newRow("integer from text")
        << Geraetenummer << QVariant(QStringLiteral(" -42 ")) << true << QVariant(qint32(-42));
    // Each value that cannot be a 32-bit integer is refused and the column reads back as 0, the
    // value of an unset integer.
    QTest::newRow("integer beyond 32 bits")
        << Geraetenummer << QVariant(qint64(1) << 32) << false << QVariant(qint32(0));
    QTest::newRow("integer from a fraction")
        << Geraetenummer << QVariant(1.5) << false << QVariant(qint32(0));
    QTest::newRow("integer from words")
        << Geraetenummer << QVariant(QStringLiteral("zwölf")) << false << QVariant(qint32(0));
    // A QDateTime is stored as the DateTime value that DateTimes::fromDateAndTime gives for the
    // same date and time.
    QTest::newRow("date-time from QDateTime")
        << Start << QVariant(QDateTime(QDate(2018, 6, 15), QTime(12, 0))) << true
        << QVariant(DateTimes::fromDateAndTime(QDate(2018, 6, 15), QTime(12, 0)));
    // NaN is refused as a date-time, leaving the unset value 0.0; an unknown column reads back as
    // an invalid QVariant.
    QTest::newRow("date-time NaN") << Start << QVariant(std::nan("")) << false << QVariant(0.0);
    QTest::newRow("unknown column") << QStringLiteral("Nichts") << QVariant(1) << false << QVariant();
}

void TestTable::typedAccess()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QVariant, stored);

    // setValue fails while no row is being edited, before insert.
    QVERIFY(!m_table->setValue(field, value)); // not editing
    QVERIFY(m_table->insert());
    QCOMPARE(m_table->setValue(field, value), accepted);
    QVERIFY(m_table->post());
    QCOMPARE(m_table->value(field), stored);
    // An unset column reads as empty.
    QCOMPARE(m_table->asString(Druckdatum), QString());
    QCOMPARE(m_table->asInteger(Maschinentyp), 0);
    // An unset Start reads as an empty string, which can only be checked when this row did not set
    // it.
    if (field != Start)
        QCOMPARE(m_table->asString(Start), QString());
}

// Under the filter the view rows follow the cursor order: c, d, b2, b1.
void TestTable::viewFollowsOrderAndFilter()
{
    QVERIFY(m_table->setCurrentIndex(ByDevice));
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer IN (100, 300)")));
    QStringList shown;
    for (int i = 0; i < m_table->viewCount(); ++i)
        shown << m_table->valueAt(i, m_table->fieldIndex(Dateiname)).toString();
    QCOMPARE(shown, labels());
    for (bool more = m_table->first(); more; more = m_table->next())
        QCOMPARE(m_table->bookmarkAt(m_table->positionOf(m_table->bookmark())), m_table->bookmark());
    // A row index equal to viewCount or a column index out of range gives an invalid QVariant.
    QVERIFY(!m_table->valueAt(m_table->viewCount(), 0).isValid());
    QVERIFY(!m_table->valueAt(0, 99).isValid());

    // An edit that keeps the order is one changed row; one of a sort column resets the view.
    QSignalSpy resets(m_table.get(), &Table::viewReset);
    QSignalSpy changes(m_table.get(), &Table::rowChanged);
    // c is the first row; Druckdatum is not a key of the device index, so the edit changes no
    // order.
    m_table->first();
    m_table->edit();
    m_table->setValue(Druckdatum, QStringLiteral("01.07.2018"));
    m_table->post();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(m_table->valueAt(0, m_table->fieldIndex(Druckdatum)).toString(), QStringLiteral("01.07.2018"));
    m_table->edit();
    // Start is a key of the device index: at 1.0, c sorts after d within device 300, so the view
    // is reset and d becomes row 0.
    m_table->setValue(Start, 1.0);
    m_table->post();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(m_table->valueAt(0, m_table->fieldIndex(Dateiname)).toString(), QStringLiteral("d"));
}

// disableControls calls nest, so the view is only rebuilt and the held signals sent once the
// second enableControls has been called.
void TestTable::disabledControlsHoldTheView()
{
    QSignalSpy resets(m_table.get(), &Table::viewReset);
    QSignalSpy currents(m_table.get(), &Table::currentChanged);
    QCOMPARE(m_table->viewCount(), 5);
    m_table->disableControls();
    m_table->disableControls();
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=300")));
    m_table->first();
    m_table->deleteCurrent();
    addRow(QStringLiteral("e"), 1.0, 300, 1);
    // The view still shows the rows of before; the deleted one reads as invalid.
    QCOMPARE(m_table->viewCount(), 5);
    QCOMPARE(m_table->valueAt(0, m_table->fieldIndex(Dateiname)).toString(), QStringLiteral("a"));
    // Position 3 was c, the row the delete removed while the view was held.
    QVERIFY(!m_table->valueAt(3, m_table->fieldIndex(Dateiname)).isValid());
    // recordCount follows the data even while the view is held: d and the new row e have device
    // 300.
    QCOMPARE(m_table->recordCount(), 2);
    m_table->enableControls();
    QCOMPARE(resets.count(), 0);
    QCOMPARE(currents.count(), 0);
    m_table->enableControls();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(currents.count(), 1);
    QCOMPARE(m_table->viewCount(), 2);
}

// The added column's name clashes with Neu ignoring case, so the second addFieldDef fails and
// names it in the error.
void TestTable::addedColumnAndNewDataSet()
{
    m_table->close();
    QVERIFY(m_table->addFieldDef({QStringLiteral("Neu"), FieldType::Text, 5}));
    QString error;
    QVERIFY(!m_table->addFieldDef({QStringLiteral("neu"), FieldType::Integer, 0}, &error));
    QVERIFY(error.contains(QStringLiteral("neu")));
    m_table->open();
    // Closing kept the rows; the new column reads empty and can be set.
    QCOMPARE(labels(), names("a b1 b2 c d"));
    QVERIFY(m_table->first());
    QCOMPARE(m_table->value(QStringLiteral("Neu")), QVariant(QString()));
    m_table->edit();
    QVERIFY(m_table->setValue(QStringLiteral("Neu"), QStringLiteral("abcdefgh")));
    m_table->post();
    // Neu allows 5 characters, so abcdefgh is stored as abcde.
    QCOMPARE(m_table->asString(QStringLiteral("Neu")), QStringLiteral("abcde"));
    // Once the table is open again, addFieldDef fails.
    QVERIFY(!m_table->addFieldDef({QStringLiteral("Offen"), FieldType::Integer, 0}, &error));

    // createDataSet replaces the rows with an empty data set, but keeps the eight field
    // definitions and the indexes.
    QVERIFY(m_table->createDataSet());
    QVERIFY(m_table->isOpen());
    QVERIFY(m_table->isEmpty());
    QCOMPARE(m_table->fieldDefs().size(), columns().size() + 1);
    QVERIFY(m_table->setCurrentIndex(ByDate));
}

// The first row in date order, c, gets edge values: quotes, a backslash, characters beyond ASCII,
// text longer than its column, a fractional date and the lowest qint32.
void TestTable::saveLoadRoundTrip()
{
    QVERIFY(m_table->setCurrentIndex(ByDate));
    m_table->first();
    m_table->edit();
    m_table->setValue(Druckdatum, QStringLiteral("31.12.2020"));
    m_table->setValue(Reinigung, QStringLiteral("Prüfung «ÄÖÜß» '\"\\"));
    m_table->setValue(Dateiname, QStringLiteral("ein sehr langer Dateiname mit Umlauten äöü.blg"));
    m_table->setValue(Start, 44196.99930555555);
    m_table->setValue(Geraetenummer, std::numeric_limits<qint32>::min());
    m_table->post();
    m_table->setFiltered(true);
    QVERIFY(m_table->setFilter(QStringLiteral("Geraetenummer=100")));

    const QString path = m_dir->filePath(QStringLiteral("Logs.cds"));
    QString error;
    QVERIFY2(m_table->saveToFile(path, &error), qPrintable(error));
    // Saving leaves exactly one file in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Logs.cds")});

    Table loaded;
    QVERIFY2(loaded.loadFromFile(path, &error), qPrintable(error));
    QCOMPARE(loaded.fieldDefs(), columns());
    QVERIFY(loaded.isOpen());
    // All rows, whatever the filter was; the sort orders came along.
    QCOMPARE(loaded.recordCount(), 5);
    QVERIFY(loaded.setCurrentIndex(ByDevice));
    // Both tables are walked in device order without a filter, and each row's values are compared
    // column by column.
    m_table->setFiltered(false);
    QVERIFY(m_table->setCurrentIndex(ByDevice));
    bool more = m_table->first();
    for (bool other = loaded.first(); other; other = loaded.next()) {
        QVERIFY(more);
        for (const FieldDef &def : columns())
            QCOMPARE(loaded.value(def.name), m_table->value(def.name));
        more = m_table->next();
    }
    QVERIFY(!more);
    QVERIFY(loaded.setCurrentIndex(ByDate));
    QVERIFY(loaded.first());
    // Dateiname was already cut to 30 characters when it was set, so the file holds the cut text.
    QCOMPARE(loaded.asString(Dateiname), QStringLiteral("ein sehr langer Dateiname mit "));
    QCOMPARE(loaded.asString(Reinigung), QStringLiteral("Prüfung «ÄÖÜß» '\"\\"));
    QCOMPARE(loaded.asInteger(Geraetenummer), std::numeric_limits<qint32>::min());
    QCOMPARE(loaded.asDateTime(Start), 44196.99930555555);

    // The duplicate check uses the lookup index that came with the file.
    loaded.setFiltered(true);
    QVERIFY(loaded.setFilter(QStringLiteral("Geraetenummer=300 and Zyklusnummer=9")));
    QCOMPARE(loaded.asString(Dateiname), QStringLiteral("d"));

    // Saving again replaces the file.
    QVERIFY(loaded.first());
    loaded.deleteCurrent();
    QVERIFY(loaded.saveToFile(path, &error));
    QVERIFY(m_table->loadFromFile(path, &error));
    QCOMPARE(m_table->recordCount(), 4);
}

// Each row gives a way to spoil the saved file and the message template, whose %1 takes the native
// path; rows that share notOurs or damaged expect the same message.
void TestTable::loadRefuses_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QString notOurs = QStringLiteral("Die Datei \"%1\" ist keine Katalogdatei dieses Programms.");
    const QString damaged =
        QStringLiteral("Die Katalogdatei \"%1\" ist beschädigt und kann nicht gelesen werden.");
    QTest::newRow("missing") << QStringLiteral("missing")
                             << QStringLiteral("Die Katalogdatei \"%1\" gibt es nicht.");
    QTest::newRow("empty file") << QStringLiteral("empty") << notOurs;
    QTest::newRow("text file") << QStringLiteral("text") << notOurs;
    QTest::newRow("folder") << QStringLiteral("folder") << notOurs;
    QTest::newRow("foreign SQLite database") << QStringLiteral("foreign") << notOurs;
    QTest::newRow("ours from a newer version")
        << QStringLiteral("newer")
        << QStringLiteral(
               "Die Katalogdatei \"%1\" stammt von einer neueren Programmversion und kann nicht gelesen "
               "werden.");
    QTest::newRow("truncated") << QStringLiteral("truncated") << damaged;
    QTest::newRow("garbage in the rows") << QStringLiteral("garbage") << damaged;
    QTest::newRow("columns do not match the rows") << QStringLiteral("mismatch") << damaged;
}

void TestTable::loadRefuses()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    // Enough rows that the file has pages of rows and indexes after its own tables.
    for (int i = 0; i < 2000; ++i)
        addRow(QStringLiteral("row%1.blg").arg(i), 43000 + i, i % 7, i);
    const QString path = m_dir->filePath(QStringLiteral("Logs.cds"));
    // The good file is written first; each kind then damages or replaces it.
    QVERIFY(m_table->saveToFile(path));
    const QByteArray good = readAll(path);
    QVERIFY(good.size() > 100000);

    // Missing removes the file; empty and text leave a file with no SQLite header; folder puts a
    // directory in its place.
    if (kind == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    else if (kind == QLatin1String("empty"))
        writeFile(path, {});
    else if (kind == QLatin1String("text"))
        writeFile(path, "Start;Geraetenummer\n43000;1\n");
    else if (kind == QLatin1String("folder"))
        QVERIFY(QFile::remove(path) && QDir(m_dir->path()).mkdir(QStringLiteral("Logs.cds")));
    else if (kind == QLatin1String("foreign")) {
        // The file is removed and a new SQLite database with an unrelated table is created at the
        // same path.
        QVERIFY(QFile::remove(path));
        execSql(path, "CREATE TABLE kunden(name TEXT); INSERT INTO kunden VALUES('Muster');");
    } else if (kind == QLatin1String("newer"))
        execSql(path, "UPDATE corvanta_meta SET value = '2' WHERE key = 'version'");
    else if (kind == QLatin1String("truncated"))
        writeFile(path, good.left(good.size() / 2));
    else if (kind == QLatin1String("garbage")) {
        // Overwrites 8192 bytes from the middle of the good file, where the earlier comment places
        // row and index pages.
        QByteArray broken = good;
        for (qsizetype i = broken.size() / 2; i < broken.size() / 2 + 8192; ++i)
            broken[i] = char(i * 37);
        writeFile(path, broken);
    } else if (kind == QLatin1String("mismatch"))
        execSql(path, "INSERT INTO corvanta_fields VALUES(7, 'Extra', 'integer', 0)");

    // A different table with one column and one row loads the spoiled file and must keep both when
    // the load fails.
    Table other;
    QVERIFY(other.setFieldDefs({{QStringLiteral("Alt"), FieldType::Integer, 0}}));
    QVERIFY(other.createDataSet());
    other.insert();
    other.post();
    QString error;
    QVERIFY(!other.loadFromFile(path, &error));
    QCOMPARE(error, message.arg(QDir::toNativeSeparators(path)));
    // The table stays as it was.
    QCOMPARE(other.fieldDefs().size(), size_t(1));
    QCOMPARE(other.recordCount(), 1);
}

void TestTable::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder missing") << QStringLiteral("missing");
    QTest::newRow("file in place of the folder") << QStringLiteral("file");
    QTest::newRow("folder in place of the file") << QStringLiteral("folder");
}

// Each kind gives a path that cannot be written: its folder is missing, a file stands where the
// folder should be, or a directory stands where the file should be.
void TestTable::saveFailureKeepsOldFile()
{
    QFETCH(QString, kind);

    QString path;
    if (kind == QLatin1String("missing")) {
        path = m_dir->filePath(QStringLiteral("nowhere/Logs.cds"));
    } else if (kind == QLatin1String("file")) {
        writeFile(m_dir->filePath(QStringLiteral("blocker")), "old");
        path = m_dir->filePath(QStringLiteral("blocker/Logs.cds"));
    } else {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Logs.cds/inside")));
        path = m_dir->filePath(QStringLiteral("Logs.cds"));
    }
    // The folder listing before the save, so the check below can show that no entry was added or
    // left behind.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QString error;
    QVERIFY(!m_table->saveToFile(path, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Die Katalogdatei \"%1\" kann nicht gespeichert werden: ")
                                  .arg(QDir::toNativeSeparators(path))),
             qPrintable(error));
    // The error starts with a fixed text and the native path, followed by the reason.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (kind == QLatin1String("file"))
        QCOMPARE(readAll(m_dir->filePath(QStringLiteral("blocker"))), QByteArray("old"));
    QCOMPARE(m_table->recordCount(), 5);
}

// The new data set is made large enough, with 3000 more rows, that saving it exceeds the 64 KiB
// file size limit set below.
void TestTable::partialWriteKeepsOldFile()
{
#ifdef Q_OS_UNIX
    const QString path = m_dir->filePath(QStringLiteral("Logs.cds"));
    QVERIFY(m_table->saveToFile(path));
    const QByteArray old = readAll(path);
    for (int i = 0; i < 3000; ++i)
        addRow(QStringLiteral("row%1.blg").arg(i), 43000 + i, i % 7, i);

    // The disk fills up halfway through the new file.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that going past the limit makes the write fail with an error instead
    // of stopping the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the saved limits can be restored afterwards.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved64k = m_table->saveToFile(path, &error);
    // Limit and signal handler are restored before any check, so a failing check cannot leave them
    // in place for the following tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved64k);
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    // The old file keeps its bytes, no other file is left in the folder, and it still loads with
    // its five rows.
    QCOMPARE(readAll(path), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Logs.cds")});
    Table loaded;
    QVERIFY(loaded.loadFromFile(path));
    QCOMPARE(loaded.recordCount(), 5);
#else
    QSKIP("needs a file size limit");
#endif
}

QTEST_GUILESS_MAIN(TestTable)
#include "tst_table.moc"
