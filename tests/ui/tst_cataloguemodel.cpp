/*
 * Checks how CatalogueModel shows a Catalogue: cell texts, background colours, bold type for
 * unprinted entries, header titles, sorting by column title, month filters, the refresh after a
 * print stamp and retranslation. init runs before every test. It opens a catalogue in a new work
 * directory and posts the same six rows through the catalogue's table, so each test starts from
 * those rows in newest-first order. A QAbstractItemModelTester watches the model the whole time,
 * so a breach of the model contract fails the running test.
 */
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "textcache.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

struct RowPlan
{
    QDateTime start;
    qint32 device;
    int machineType;
    qint32 cycle;
    // Stored in the Reinigung field. The result column shows a text derived from it, or nothing
    // for an unknown code such as NONSENSE.
    const char *code;
    // Stored in the Druckdatum field. An empty text leaves the entry unprinted, and the model
    // shows unprinted entries in bold.
    const char *printed;
};

// Prefixes EN: to every source text of the Prjconst context and returns an empty string for any
// other context, so a test can tell translated texts from untranslated ones.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "Prjconst") == 0 ? QStringLiteral("EN:") + QString::fromUtf8(sourceText) : QString();
    }
    // The base class reports itself empty when no file is loaded, and this translator loads none,
    // so it reports content here.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestCatalogueModel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<CatalogueModel> m_model;

    // Inserts a row into the catalogue's table, fills every field from the plan and posts it.
    // Every row gets the same file name.
    void addRow(const RowPlan &r)
    {
        Table &t = m_catalogue->table();
        QVERIFY(t.insert());
        t.setValue(Catalogue::Start, DateTimes::fromQDateTime(r.start));
        t.setValue(Catalogue::Geraetenummer, r.device);
        t.setValue(Catalogue::Maschinentyp, r.machineType);
        t.setValue(Catalogue::Zyklusnummer, r.cycle);
        t.setValue(Catalogue::Dateiname, QStringLiteral("x.blg"));
        t.setValue(Catalogue::Druckdatum, QString::fromLatin1(r.printed));
        t.setValue(Catalogue::Reinigung, QString::fromLatin1(r.code));
        QVERIFY(t.post());
    }
    QString text(int row, int column) const { return m_model->index(row, column).data().toString(); }

private slots:
    void init();
    void displayAndColours();
    void sortByTitle();
    void monthFilter();
    void printDateEndsBold();
    void languageSwitch();
};

void TestCatalogueModel::init()
{
    Formats::setProcessWide();
    TextCache::instance().fill();
    // The millisecond timestamp keeps each test's work directory apart from those of earlier tests
    // under the same temporary folder.
    const QString work = m_dir.filePath(QStringLiteral("w%1").arg(QDateTime::currentMSecsSinceEpoch()));
    QVERIFY(Catalogue::initialiseWorkDir(work));
    // The old model is dropped before the catalogue it was built from is replaced.
    m_model.reset();
    m_catalogue = std::make_unique<Catalogue>();
    m_catalogue->setWorkDir(work);
    QVERIFY(m_catalogue->OpenCatalogue());
    m_model = std::make_unique<CatalogueModel>(*m_catalogue);
    // The tester is parented to the model, so it is deleted together with the model.
    new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_model.get());
    // The first two rows lie one minute apart across the June/July boundary and share a device
    // number but differ in machine type. The last two share device 5 and differ only in result
    // code.
    const RowPlan rows[] = {
        {QDateTime(QDate(2018, 6, 30), QTime(23, 59)), 21040123, 2, 7, "OK", ""},
        {QDateTime(QDate(2018, 7, 1), QTime(0, 0)), 21040123, 0, 12345, "FEHLER", "01.08.2018"},
        {QDateTime(QDate(2018, 6, 2), QTime(8, 0)), 123, 3, 8, "QZ_SERVICE_OK", ""},
        {QDateTime(QDate(2018, 5, 2), QTime(8, 0)), 99999999, 1, 9, "QZ_PRUEF_OK", ""},
        {QDateTime(QDate(2018, 4, 2), QTime(8, 0)), 5, 0, 10, "VE-PATRONE", ""},
        {QDateTime(QDate(2018, 3, 2), QTime(8, 0)), 5, 0, 11, "NONSENSE", ""},
    };
    for (const RowPlan &r : rows)
        addRow(r);
}

void TestCatalogueModel::displayAndColours()
{
    QCOMPARE(m_model->rowCount(), 6);
    // Newest first.
    QCOMPARE(text(0, CatalogueModel::StartColumn), QStringLiteral("01.07.2018")); // midnight: no time
    QCOMPARE(text(1, CatalogueModel::StartColumn), QStringLiteral("30.06.2018 23:59:00"));
    // This row has the same device number as row 0. Only the machine type, 2 here against 0,
    // changes the text.
    QCOMPARE(text(1, CatalogueModel::DeviceColumn), QStringLiteral("21.04.R80123"));
    QCOMPARE(text(0, CatalogueModel::DeviceColumn), QStringLiteral("21.04.0123"));
    QCOMPARE(text(2, CatalogueModel::DeviceColumn), QStringLiteral("12.3.R6"));
    // Cycle 7 is padded to four digits, while 12345 already has five and stays as it is.
    QCOMPARE(text(1, CatalogueModel::CycleColumn), QStringLiteral("0007"));
    QCOMPARE(text(0, CatalogueModel::CycleColumn), QStringLiteral("12345"));
    QCOMPARE(text(0, CatalogueModel::ResultColumn), QStringLiteral("FEHLER"));
    QCOMPARE(text(2, CatalogueModel::ResultColumn), QStringLiteral("Service OK"));
    QCOMPARE(text(3, CatalogueModel::ResultColumn), QStringLiteral("Prüfung OK"));
    QCOMPARE(text(4, CatalogueModel::ResultColumn), QStringLiteral("VE-Patrone"));
    // NONSENSE matches no known code, so the result text is empty.
    QCOMPARE(text(5, CatalogueModel::ResultColumn), QString());
    const QColor expected[] = {QColor(255, 128, 128), QColor(202, 255, 128), QColor(255, 149, 43),
                               QColor(192, 192, 192), QColor(0, 152, 225),   QColor(0, 152, 225)};
    for (int row = 0; row < 6; ++row)
        QCOMPARE(m_model->index(row, 2).data(Qt::BackgroundRole).value<QColor>(), expected[row]);
    // Row 0 has a print date and row 1 has none, so only row 1 is bold.
    QCOMPARE(m_model->index(0, 0).data(Qt::FontRole).value<QFont>().bold(), false); // printed
    QCOMPARE(m_model->index(1, 0).data(Qt::FontRole).value<QFont>().bold(), true);
    QCOMPARE(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gerätenummer"));
}

void TestCatalogueModel::sortByTitle()
{
    // Sorts by device number, highest first, with the start date as the second key.
    m_model->DBGrid1TitleClick(CatalogueModel::DeviceColumn);
    QCOMPARE(text(0, CatalogueModel::DeviceColumn), QStringLiteral("99.99.9999")); // highest device first
    // Same device: newest first.
    QCOMPARE(text(1, CatalogueModel::StartColumn), QStringLiteral("01.07.2018"));
    m_model->DBGrid1TitleClick(CatalogueModel::DeviceColumn); // a second click keeps the order
    QCOMPARE(text(0, CatalogueModel::DeviceColumn), QStringLiteral("99.99.9999"));
    m_model->DBGrid1TitleClick(CatalogueModel::CycleColumn); // any other title sorts by date
    QCOMPARE(text(0, CatalogueModel::StartColumn), QStringLiteral("01.07.2018"));
}

void TestCatalogueModel::monthFilter()
{
    QSignalSpy status(m_catalogue.get(), &Catalogue::statusText);
    // June 2018 holds the rows of 30 June 23:59 and 2 June. The 1 July midnight row belongs to
    // July, as the next filter shows.
    m_model->ApplyMonthFilter(QDate(2018, 6, 1));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Anzahl der Logeinträge: 2"));
    m_model->ApplyMonthFilter(QDate(2018, 7, 1));
    QCOMPARE(m_model->rowCount(), 1);
    m_model->MonthFilterOff();
    QCOMPARE(m_model->rowCount(), 6);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Anzahl der Logeinträge: 6"));
}

void TestCatalogueModel::printDateEndsBold()
{
    const EntryId row = m_model->idAt(1);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // The stamp goes through the catalogue, not the model, yet the model must still emit
    // dataChanged.
    QVERIFY(m_catalogue->stampPrinted(row, QDate(2026, 12, 12)));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(m_model->index(m_model->rowOf(row), 0).data(Qt::FontRole).value<QFont>().bold(), false);
    QCOMPARE(text(m_model->rowOf(row), CatalogueModel::PrintDateColumn), QStringLiteral("12.12.2026"));
}

void TestCatalogueModel::languageSwitch()
{
    // The translator is installed for this test only. The text cache is refilled after it is
    // installed and again after it is removed, so the cached texts follow the translators in
    // place.
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TextCache::instance().fill();
    QSignalSpy header(m_model.get(), &QAbstractItemModel::headerDataChanged);
    m_model->retranslate();
    QCOMPARE(header.size(), 1);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("EN:Start"));
    QCOMPARE(text(0, CatalogueModel::ResultColumn), QStringLiteral("EN:FEHLER"));
    QCoreApplication::removeTranslator(&translator);
    TextCache::instance().fill();
}

QTEST_MAIN(TestCatalogueModel)
#include "tst_cataloguemodel.moc"
