/*
 * Exercises the report-filling functions by handing each one a Recorder that captures every
 * parameter text and font colour it sets. Each test builds an sctLogInfo, usually from cleanRun
 * with single fields changed, then calls FillBatchReport, FillEventReport or FillRecordFingerprint
 * and compares the captured values with German expected texts. These expectations assume the
 * TextCache was filled once in initTestCase. translatedLabels installs a translator and refills
 * the cache, then refills it again after removing the translator so later tests see the same
 * texts. Helpers such as deviceNumberText, ErrorListText and a0ExceedsCurve are checked directly
 * from data tables. generatedLogs passes LogGen output through ReadLogData before filling.
 */
#include "logfile.h"
#include "loggen.h"
#include "logreader.h"
#include "reportfill.h"
#include "textcache.h"

#include <QCoreApplication>
#include <QDate>
#include <QTest>
#include <QTranslator>

using Params = QMap<QString, QString>;

namespace {

// Records what a fill sets, as the report engine would hold it.
class Recorder : public ReportParameters
{
public:
    // Holds the last text set for each parameter name, so a parameter set twice keeps only its
    // second text; tests use value(name, "<unset>") to tell a parameter never set from one set to
    // an empty string.
    QMap<QString, QString> params;
    // Every name passed to setParam, in call order and with duplicates kept; eventReports reads
    // its first entry to check that labels come before values.
    QStringList order;
    // Keyed by page and component joined with a dot, so the same component on two pages stays
    // apart; only fills given a non-empty page put entries here.
    QMap<QString, QColor> colours;
    bool hasComponent = true;
    void setParam(const QString &name, const QString &text) override
    {
        params[name] = text;
        order << name;
    }
    bool setFontColour(const QString &page, const QString &component, const QColor &colour) override
    {
        if (!hasComponent)
            return false;
        // For example, page "ReportOK.Page1" and component "dtTrocknung" give the key
        // "ReportOK.Page1.dtTrocknung", which is the form the tests look up.
        colours[page + QLatin1Char('.') + component] = colour;
        return true;
    }
};

// Builds the log of an error-free cleaning run for the given firmware version; tests change single
// fields of it, so the clean expectations below are written against exactly these values.
sctLogInfo cleanRun(std::uint16_t version)
{
    sctLogInfo i;
    i.version = version;
    // Splits the version into major and minor parts: 221 gives "2.21.0" and 222 gives "2.22.0",
    // the text below222Clean expects as version.
    i.versionText = QStringLiteral("%1.%2.0").arg(version / 100).arg(version % 100);
    i.programKind = 1;
    i.machineType = 0;
    i.deviceNumber = 21040123;
    i.cycleNumber = 42;
    i.startTime = 45000.25; // 15.03.2023 06:00:00
    // Times are day counts with the time of day as the fraction; 0.3125 of a day is 7.5 hours,
    // which is the 07:30:00 expected as zeit_tuer.
    i.endTime = 45000.3125;
    i.startUser = QStringLiteral("Meier");
    i.releaseUser = QStringLiteral("Schulz");
    i.unlockSeen = true;
    i.errorFlags = 0;
    i.waterConductivity = 12;
    i.tabConductivity = 1450;
    i.standingMinutes = 4;
    i.resultFlags = 0x0b; // drying optimal, VE active, released
    i.sprayArmRpm = 42;
    // The target goes into the speed label, so 30 here yields "(Soll > 30)" in txtDrehzahl.
    i.sprayArmTargetRpm = 30;
    i.cleaningMinutes = 25;
    i.disinfectionMinutes = 27;
    // The controller value stays under 10 % above the curve (3550.4 × 1.1 ≈ 3905), so the clean
    // run's A0 is not marked and its field is set black.
    i.a0Value = 3600;
    i.a0FromCurve = 3550.4;
    i.processMinutes = 61;
    // Printed with date and time as txtDatumUnterschriftData once the batch is decided, giving
    // 15.03.2023 12:00:00 in from222Release.
    i.releaseTime = 45000.5;
    return i;
}

// Prefixes every text of the Prjconst context with "EN:" and gives no translation for any other
// context, so a test can see which parts of a report text went through translation.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "Prjconst") != 0)
            return QString();
        const QString s = QString::fromUtf8(sourceText);
        // A translation that uses its placeholder twice.
        if (s.contains(QStringLiteral("%upm%")))
            return QStringLiteral("Arm speed (min %upm%, target %upm%) [1/min]");
        return QStringLiteral("EN:") + s;
    }
    bool isEmpty() const override { return false; }
};

} // namespace

// Each slot with a _data partner runs once per row the partner adds, and QFETCH reads that row's
// columns by name and type.
class TestReportFill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before any test; every expected label below assumes the texts the cache holds
        // after this fill.
        Formats::setProcessWide();
        TextCache::instance().fill();
    }
    void deviceNumberTexts_data();
    void deviceNumberTexts();
    void reportChoice_data();
    void reportChoice();
    void errorList_data();
    void errorList();
    void below222Clean();
    void below222Boundaries_data();
    void below222Boundaries();
    void below222Errors();
    void testProgram();
    void from222Summary_data();
    void from222Summary();
    void from222Release_data();
    void from222Release();
    void controllerA0AgainstTheCurve_data();
    void controllerA0AgainstTheCurve();
    void valueColoursAreSetEveryTime();
    void fingerprint_data();
    void fingerprint();
    void leftAxisTitle();
    void eventReports_data();
    void eventReports();
    void translatedLabels();
    void generatedLogs_data();
    void generatedLogs();
};

// The rows show the layout: two digits, a dot, two more digits, a dot, then the rest. Types 2, 3
// and 4 put R and a digit (8, 6, 4) before the rest, while types 0 and 1 add nothing. Short
// numbers leave groups short or empty, so 123 gives "12.3.R6" and 0 gives "0..". The top of the
// unsigned range is printed in full.
void TestReportFill::deviceNumberTexts_data()
{
    QTest::addColumn<quint32>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("type 2") << 21040123u << 2 << QStringLiteral("21.04.R80123");
    QTest::newRow("type 0") << 21040123u << 0 << QStringLiteral("21.04.0123");
    QTest::newRow("short, type 3") << 123u << 3 << QStringLiteral("12.3.R6");
    QTest::newRow("zero") << 0u << 0 << QStringLiteral("0..");
    QTest::newRow("four digits, type 4") << 1234u << 4 << QStringLiteral("12.34.R4");
    QTest::newRow("unsigned") << 4294967295u << 1 << QStringLiteral("42.94.967295");
}

void TestReportFill::deviceNumberTexts()
{
    QFETCH(quint32, device);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(deviceNumberText(device, std::uint8_t(type)), text);
}

// Codes map to kinds only on an exact, case-sensitive match, so lowercase "filterwechsel" falls
// back to kind 0. Kind 0 picks ReportOK below firmware 222 and ReportOK_abV222 from 222 on. Kinds
// 2 and 3 share ReportVEPatrone.
void TestReportFill::reportChoice_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("report");
    QTest::newRow("test error, 221") << QStringLiteral("QZ_PRUEF_ERR") << 221 << 0
                                     << QStringLiteral("ReportOK");
    QTest::newRow("test error, 222") << QStringLiteral("QZ_PRUEF_ERR") << 222 << 0
                                     << QStringLiteral("ReportOK_abV222");
    QTest::newRow("filter") << QStringLiteral("FILTERWECHSEL") << 222 << 1
                            << QStringLiteral("ReportFilterwechsel");
    QTest::newRow("cartridge") << QStringLiteral("VE-PATRONE") << 100 << 2
                               << QStringLiteral("ReportVEPatrone");
    QTest::newRow("service kit") << QStringLiteral("SERVICE-KIT") << 300 << 3
                                 << QStringLiteral("ReportVEPatrone");
    QTest::newRow("unknown code") << QStringLiteral("filterwechsel") << 221 << 0
                                  << QStringLiteral("ReportOK");
}

void TestReportFill::reportChoice()
{
    QFETCH(QString, code);
    QFETCH(int, version);
    QFETCH(int, kind);
    QFETCH(QString, report);
    QCOMPARE(reportKindForCode(code), kind);
    QCOMPARE(reportNameFor(kind, std::uint16_t(version)), report);
}

// Each set bit adds one newline-terminated line, lower bits first. For example, 4096 + 512 sets
// bits 12 and 9, giving the Fehler205 line of bit 9 before the Fehler308 line of bit 12. Bit 14
// appends checkConductivity from firmware 107 on but not at 106, and bit 9 appends tabConductivity
// at 221 but not at 106. Bit 20 has no message, bits 27 to 31 each name an internal part, and no
// bits give an empty string.
void TestReportFill::errorList_data()
{
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("worked example") << (4096u + 512u) << 221
                                    << QStringLiteral("Fehler205: Keine Prozesschemie erkannt (350 µS/cm)\n"
                                                      "Fehler308: Interner Fehler\n");
    QTest::newRow("bit 14, firmware 106")
        << (1u << 14) << 106 << QStringLiteral("Fehler207: Leitwert zu hoch\n");
    QTest::newRow("bit 14, firmware 107")
        << (1u << 14) << 107 << QStringLiteral("Fehler207: Leitwert zu hoch (2500 µS/cm)\n");
    QTest::newRow("bit 9, firmware 106")
        << (1u << 9) << 106 << QStringLiteral("Fehler205: Keine Prozesschemie erkannt\n");
    QTest::newRow("bit 20") << (1u << 20) << 221 << QStringLiteral("Fehler999: \n");
    QTest::newRow("bits 0 and 17")
        << (1u | 1u << 17) << 221
        << QStringLiteral("Fehler301: Überflutungsschalter aktiv\nFehler309: Türverriegelung defekt\n");
    QTest::newRow("bits 27 to 31") << 0xf8000000u << 221
                                   << QStringLiteral(
                                          "Fehler308: Interner Fehler COMM\nFehler308: Interner Fehler M1\n"
                                          "Fehler308: Interner Fehler M2\nFehler308: Interner Fehler L1\n"
                                          "Fehler308: Interner Fehler L2\n");
    QTest::newRow("none") << 0u << 221 << QString();
}

void TestReportFill::errorList()
{
    QFETCH(quint32, flags);
    QFETCH(int, version);
    QFETCH(QString, text);
    sctLogInfo info;
    info.errorFlags = flags;
    info.version = std::uint16_t(version);
    // The two readings are the numbers the rows expect in parentheses: 350 for bit 9 and 2500 for
    // bit 14.
    info.tabConductivity = 350;
    info.checkConductivity = 2500;
    QCOMPARE(ErrorListText(info), text);
}

// Fills a full page for firmware 221 and checks each expected parameter; because missing names
// read "<unset>", a parameter the fill never set cannot pass by matching an empty text.
void TestReportFill::below222Clean()
{
    Recorder r;
    QString title = QStringLiteral(" Temperatur [°C] ");
    FillBatchReport(cleanRun(221), QStringLiteral("ReportOK.Page1"), r, title);
    const QMap<QString, QString> expected = {
        {QStringLiteral("txtProtokoll"), QStringLiteral("Chargenprotokoll")},
        {QStringLiteral("txtGeraetNr"), QStringLiteral("KT390 (Geräte Nr.)")},
        {QStringLiteral("txtProzessende"), QStringLiteral("Prozessende")},
        {QStringLiteral("txtDrehzahl"), QStringLiteral("Umdrehungen Sprüharm (Soll > 30) [1/min]")},
        {QStringLiteral("txtReinigungDauer"), QStringLiteral("Reinigungsphase (52°C) (Soll > 20) [min]")},
        {QStringLiteral("txtDesinfektion"), QStringLiteral("Desinfektion (A0-Wert Soll > 3000)")},
        {QStringLiteral("txtDesinfektionDauer"), QStringLiteral("Desinfektionsphase (Soll > 20) [min]")},
        {QStringLiteral("geraetnr"), QStringLiteral("21.04.0123")},
        {QStringLiteral("zyklusnr"), QStringLiteral("42")},
        {QStringLiteral("version"), QStringLiteral("2.21.0")},
        {QStringLiteral("datum"), QStringLiteral("15.03.2023")},
        {QStringLiteral("zeit"), QStringLiteral("06:00:00")},
        {QStringLiteral("zeit_tuer"), QStringLiteral("07:30:00")},
        {QStringLiteral("name_start"), QStringLiteral("Meier")},
        {QStringLiteral("name_tuer"), QStringLiteral("Schulz")},
        {QStringLiteral("name_abbruch"), QStringLiteral("--")},
        {QStringLiteral("wasser"), QStringLiteral("12")},
        {QStringLiteral("Standzeit"), QStringLiteral("4")},
        {QStringLiteral("ReinigungDauer"), QStringLiteral("25")},
        {QStringLiteral("trocknung"), QStringLiteral("Optimal")},
        {QStringLiteral("Desinfektion"), QStringLiteral("3600")},
        {QStringLiteral("DesinfektionDauer"), QStringLiteral("27")},
        {QStringLiteral("Reinigung"), QStringLiteral("OK")},
        {QStringLiteral("Tab"), QStringLiteral("OK")},
        {QStringLiteral("Fehler"),
         QStringLiteral("Reinigung und Desinfektion wurde erfolgreich durchgeführt!")},
        {QStringLiteral("drehzahl"), QStringLiteral("42")},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(r.params.value(it.key(), QStringLiteral("<unset>")), it.value());
    // The error caption is set only when there are error flags; with none, Fehler holds the
    // success sentence instead.
    QVERIFY(!r.params.contains(QStringLiteral("txtFehler")));
    // Optimal drying sets the drying field to black; below222Errors sees the same field red when
    // drying is not optimal.
    QCOMPARE(r.colours.value(QStringLiteral("ReportOK.Page1.dtTrocknung")), QColor(0, 0, 0));
    // With startKind left unset by cleanRun, the fill trims the blanks off both ends of the axis
    // title it was given.
    QCOMPARE(title, QStringLiteral("Temperatur [°C]"));
}

// The minimum is exclusive: 20 minutes fails and 21 passes, as the "Soll > 20" labels say. A
// failing disinfection duration gets " (Fehler)" after its number, and Reinigung turns to Fehler
// in each failing row.
void TestReportFill::below222Boundaries_data()
{
    QTest::addColumn<int>("cleaning");
    QTest::addColumn<int>("disinfection");
    QTest::addColumn<QString>("reinigung");
    QTest::addColumn<QString>("dauer");
    QTest::newRow("20 and 20") << 20 << 20 << QStringLiteral("Fehler") << QStringLiteral("20 (Fehler)");
    QTest::newRow("21 and 21") << 21 << 21 << QStringLiteral("OK") << QStringLiteral("21");
    QTest::newRow("0 and 18") << 0 << 18 << QStringLiteral("Fehler") << QStringLiteral("18 (Fehler)");
}

void TestReportFill::below222Boundaries()
{
    QFETCH(int, cleaning);
    QFETCH(int, disinfection);
    QFETCH(QString, reinigung);
    QFETCH(QString, dauer);
    sctLogInfo info = cleanRun(221);
    info.cleaningMinutes = std::uint8_t(cleaning);
    info.disinfectionMinutes = std::uint8_t(disinfection);
    Recorder r;
    QString title;
    FillBatchReport(info, QString(), r, title);
    QCOMPARE(r.params.value(QStringLiteral("Reinigung")), reinigung);
    QCOMPARE(r.params.value(QStringLiteral("DesinfektionDauer")), dauer);
    QVERIFY(r.colours.isEmpty()); // no page: only the parameter
}

void TestReportFill::below222Errors()
{
    // A log without a result record: errorFlags 4096.
    sctLogInfo info = cleanRun(221);
    // Bit 12 is the internal-error line, so Fehler holds Fehler308 and txtFehler is set; with
    // errors the measured values read "--" and the end label gains " (Fehler)".
    info.errorFlags = 4096;
    // An abort user replaces the "--" that name_abbruch shows in a clean run.
    info.abortUser = QStringLiteral("Admin");
    // Clearing resultFlags drops the optimal-drying bit, so drying reads "Nicht optimal" and its
    // field turns red.
    info.resultFlags = 0;
    Recorder r;
    QString title;
    FillBatchReport(info, QStringLiteral("ReportOK.Page1"), r, title);
    QCOMPARE(r.params.value(QStringLiteral("txtProzessende")), QStringLiteral("Prozessende (Fehler)"));
    QCOMPARE(r.params.value(QStringLiteral("Fehler")), QStringLiteral("Fehler308: Interner Fehler\n"));
    QCOMPARE(r.params.value(QStringLiteral("txtFehler")), QStringLiteral("Fehlermeldungen"));
    QCOMPARE(r.params.value(QStringLiteral("txtStandzeit")), QString());
    QCOMPARE(r.params.value(QStringLiteral("Standzeit")), QStringLiteral("4")); // back after the unlock
    QCOMPARE(r.params.value(QStringLiteral("name_abbruch")), QStringLiteral("Admin"));
    QCOMPARE(r.params.value(QStringLiteral("wasser")), QStringLiteral("--"));
    QCOMPARE(r.params.value(QStringLiteral("Reinigung")), QStringLiteral("--"));
    QCOMPARE(r.params.value(QStringLiteral("ReinigungDauer")), QStringLiteral("--"));
    QCOMPARE(r.params.value(QStringLiteral("Desinfektion")), QStringLiteral("--"));
    QCOMPARE(r.params.value(QStringLiteral("Tab")), QStringLiteral("--"));
    QCOMPARE(r.params.value(QStringLiteral("trocknung")), QStringLiteral("Nicht optimal"));
    QCOMPARE(r.colours.value(QStringLiteral("ReportOK.Page1.dtTrocknung")), QColor(255, 0, 0));

    // Aborted by hand; bit 9 lets the water show and names the tab result.
    info.errorFlags = (1u << 16) | (1u << 9);
    Recorder aborted;
    // The title variable is reused and the page is empty, so this fill is judged on parameters
    // only.
    FillBatchReport(info, QString(), aborted, title);
    // Bit 16 switches the end-time label to the abort wording.
    QCOMPARE(aborted.params.value(QStringLiteral("txtProzessende")), QStringLiteral("Abbruchzeitpunkt"));
    QCOMPARE(aborted.params.value(QStringLiteral("wasser")), QStringLiteral("12"));
    QCOMPARE(aborted.params.value(QStringLiteral("Tab")), QStringLiteral("Keine Prozesschemie erkannt"));
}

// Program kind 2 is a test program. Its title changes, and the cleaning-only labels and values and
// the device label are not set at all, while water and spray-arm values remain. With no cleaning
// fields, no colour is set even though a page is given. Kind 3 gets the service title, and the
// unknown kind 7 keeps the batch title but still omits the cleaning lines.
void TestReportFill::testProgram()
{
    sctLogInfo info = cleanRun(221);
    info.programKind = 2;
    info.machineType = 3;
    Recorder r;
    QString title;
    FillBatchReport(info, QStringLiteral("ReportOK.Page1"), r, title);
    QCOMPARE(r.params.value(QStringLiteral("txtProtokoll")), QStringLiteral("Prüfprogramm"));
    for (const char *name : {"txtStandzeit", "txtReinigungDauer", "txtTrocknung", "Standzeit", "Reinigung",
                             "trocknung", "Tab", "txtGeraetNr"})
        QVERIFY2(!r.params.contains(QString::fromLatin1(name)), name);
    QVERIFY(r.colours.isEmpty());
    QCOMPARE(r.params.value(QStringLiteral("wasser")), QStringLiteral("12"));
    QCOMPARE(r.params.value(QStringLiteral("drehzahl")), QStringLiteral("42"));
    info.programKind = 3;
    Recorder service;
    FillBatchReport(info, QString(), service, title);
    QCOMPARE(service.params.value(QStringLiteral("txtProtokoll")), QStringLiteral("Serviceprogramm"));
    info.programKind = 7; // a cleaning title without the cleaning lines
    Recorder other;
    FillBatchReport(info, QString(), other, title);
    QCOMPARE(other.params.value(QStringLiteral("txtProtokoll")), QStringLiteral("Chargenprotokoll"));
    QVERIFY(!other.params.contains(QStringLiteral("Reinigung")));
}

// From firmware 222 the summary is a numbered list of label and value rows with no gaps. The rinse
// row, third, appears only when machineType is 2 or more and rinseConductivity is non-zero; type 2
// with 0 and type 1 with 9 both drop it. With error flags, water, Tab and cleaning duration read
// "--" and no A0 value is set while its label stays, so values can be one shorter than labels.
void TestReportFill::from222Summary_data()
{
    QTest::addColumn<int>("machineType");
    QTest::addColumn<int>("rinse");
    QTest::addColumn<quint32>("errors");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    const QString water = QStringLiteral("Wasserbeschaffenheit [µS/cm]");
    const QString tab = QStringLiteral("Leitwert nach Tabzugabe [µS/cm]");
    const QString rinse = QStringLiteral("Leitwert Schlussspülung [µS/cm]");
    const QString a0 = QStringLiteral("Desinfektion (A0-Wert Soll > 3000)");
    const QStringList withRinse = {water,
                                   tab,
                                   rinse,
                                   QStringLiteral("Tab"),
                                   QStringLiteral("Reinigungsphase (52°C) [min]"),
                                   QStringLiteral("Trocknung"),
                                   QStringLiteral("Umdrehungen Sprüharm [1/min]"),
                                   a0};
    QStringList noRinse = withRinse;
    // Index 2 is the rinse row; removing it moves every later row up by one, so the A0 becomes row
    // 6.
    noRinse.removeAt(2);
    QTest::newRow("type 2 with rinse")
        << 2 << 9 << 0u << withRinse
        << QStringList{QStringLiteral("12"), QStringLiteral("1450"), QStringLiteral("9"),
                       QStringLiteral("OK"), QStringLiteral("25"),   QStringLiteral("Optimal"),
                       QStringLiteral("42"), QStringLiteral("3600")};
    QTest::newRow("type 2 without rinse")
        << 2 << 0 << 0u << noRinse
        << QStringList{QStringLiteral("12"),  QStringLiteral("1450"),    QStringLiteral("OK"),
                       QStringLiteral("25"),  QStringLiteral("Optimal"), QStringLiteral("42"),
                       QStringLiteral("3600")};
    QTest::newRow("type 1 with rinse value")
        << 1 << 9 << 0u << noRinse
        << QStringList{QStringLiteral("12"),  QStringLiteral("1450"),    QStringLiteral("OK"),
                       QStringLiteral("25"),  QStringLiteral("Optimal"), QStringLiteral("42"),
                       QStringLiteral("3600")};
    QTest::newRow("type 4 with errors")
        << 4 << 9 << 4u << withRinse
        << QStringList{QStringLiteral("--"), QStringLiteral("1450"), QStringLiteral("9"),
                       QStringLiteral("--"), QStringLiteral("--"),   QStringLiteral("Optimal"),
                       QStringLiteral("42")};
}

void TestReportFill::from222Summary()
{
    QFETCH(int, machineType);
    QFETCH(int, rinse);
    QFETCH(quint32, errors);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    sctLogInfo info = cleanRun(222);
    info.machineType = std::uint8_t(machineType);
    info.rinseConductivity = std::uint16_t(rinse);
    info.errorFlags = errors;
    Recorder r;
    QString title;
    FillBatchReport(info, QStringLiteral("ReportOK_abV222.Page1"), r, title);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(r.params.value(QStringLiteral("txtZusammenfassung%1").arg(i)), labels.at(i));
    // The first index past the expected list must be unset, which proves no extra row follows the
    // last one.
    QVERIFY(!r.params.contains(QStringLiteral("txtZusammenfassung%1").arg(labels.size())));
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(r.params.value(QStringLiteral("Zusammenfassung%1").arg(i)), values.at(i));
    QVERIFY(!r.params.contains(QStringLiteral("Zusammenfassung%1").arg(values.size())));
    // These keep "--" in this report: their values are in the summary.
    for (const char *name :
         {"wasser", "drehzahl", "ReinigungDauer", "trocknung", "Desinfektion", "Tab", "Reinigung"})
        QCOMPARE(r.params.value(QString::fromLatin1(name)), QStringLiteral("--"));
    // Prozessdauer is processMinutes printed as a plain number.
    QCOMPARE(r.params.value(QStringLiteral("Prozessdauer")), QStringLiteral("61"));
    // Only the suffix is fixed because the prefix names the machine type, which differs between
    // rows.
    QCOMPARE(r.params.value(QStringLiteral("txtGeraetNr")).endsWith(QStringLiteral(" (Geräte Nr.)")), true);
    // The VE state follows the VE bit in cleanRun's resultFlags; the softening state is expected
    // inactive with those same flags.
    QCOMPARE(r.params.value(QStringLiteral("stateVE")), QStringLiteral("aktiv"));
    QCOMPARE(r.params.value(QStringLiteral("stateEnthaertung")), QStringLiteral("inaktiv"));
}

// resultFlags 0x08 marks the batch released and 0x10 refused. The chosen label gains " durch" and
// releaseUser, its X field is set to "X" and the other X field to empty, and the release time is
// printed. Any error flag turns a release into a refusal. With neither flag, both labels stay
// plain and the X and date fields are never set.
void TestReportFill::from222Release_data()
{
    QTest::addColumn<quint32>("errors");
    QTest::addColumn<int>("resultFlags");
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("releasedX");
    QTest::addColumn<QString>("refusedX");
    QTest::addColumn<QString>("when");
    const QString unset = QStringLiteral("<unset>");
    QTest::newRow("released") << 0u << 0x08 << QStringLiteral("Charge freigegeben durch Schulz")
                              << QStringLiteral("Charge NICHT freigegeben") << QStringLiteral("X")
                              << QString() << QStringLiteral("15.03.2023 12:00:00");
    QTest::newRow("refused") << 0u << 0x10 << QStringLiteral("Charge freigegeben")
                             << QStringLiteral("Charge NICHT freigegeben durch Schulz") << QString()
                             << QStringLiteral("X") << QStringLiteral("15.03.2023 12:00:00");
    QTest::newRow("errors win over released")
        << 2u << 0x08 << QStringLiteral("Charge freigegeben")
        << QStringLiteral("Charge NICHT freigegeben durch Schulz") << QString() << QStringLiteral("X")
        << QStringLiteral("15.03.2023 12:00:00");
    QTest::newRow("undecided") << 0u << 0 << QStringLiteral("Charge freigegeben")
                               << QStringLiteral("Charge NICHT freigegeben") << unset << unset << QString();
}

void TestReportFill::from222Release()
{
    QFETCH(quint32, errors);
    QFETCH(int, resultFlags);
    QFETCH(QString, released);
    QFETCH(QString, refused);
    QFETCH(QString, releasedX);
    QFETCH(QString, refusedX);
    QFETCH(QString, when);
    sctLogInfo info = cleanRun(222);
    info.errorFlags = errors;
    info.resultFlags = std::uint8_t(resultFlags);
    Recorder r;
    QString title;
    // An empty page is enough because only parameters are compared.
    FillBatchReport(info, QString(), r, title);
    const QString unset = QStringLiteral("<unset>");
    QCOMPARE(r.params.value(QStringLiteral("txtChargeFreigegeben"), unset), released);
    QCOMPARE(r.params.value(QStringLiteral("txtChargeNichtFreigegeben"), unset), refused);
    QCOMPARE(r.params.value(QStringLiteral("txtChargeFreigegebenX"), unset), releasedX);
    QCOMPARE(r.params.value(QStringLiteral("txtChargeNichtFreigegebenX"), unset), refusedX);
    QCOMPARE(r.params.value(QStringLiteral("txtDatumUnterschriftData"), unset), when);
    // The signature caption is set in every row, whether the batch is decided or not.
    QCOMPARE(r.params.value(QStringLiteral("txtDatumUnterschrift")),
             QStringLiteral("Datum, Uhrzeit, Unterschrift"));
}

// The A0 is marked when the controller value exceeds the curve by more than 10 %: 3550 × 1.1 =
// 3905, so 3905 stays plain and 3906 gets the U+26A0 sign and a blank. The curve is rounded in its
// text, so 9999.5 prints as 10000, and 12000 lies above 11000. A zero curve marks a positive
// controller value, while two zeros are not marked. Each case runs for 221 and 222 to cover both
// layouts.
void TestReportFill::controllerA0AgainstTheCurve_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("controller");
    QTest::addColumn<double>("curve");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("curveText");
    const QString mark = QStringLiteral("\u26a0 ");
    for (int firmware : {221, 222}) {
        QTest::addRow("%d, as the curve", firmware)
            << firmware << 3600 << 3600.0 << QStringLiteral("3600") << QStringLiteral("A0 aus Kurve: 3600");
        QTest::addRow("%d, below the curve", firmware)
            << firmware << 3000 << 3550.4 << QStringLiteral("3000") << QStringLiteral("A0 aus Kurve: 3550");
        QTest::addRow("%d, 10 %% above: not marked", firmware)
            << firmware << 3905 << 3550.0 << QStringLiteral("3905") << QStringLiteral("A0 aus Kurve: 3550");
        QTest::addRow("%d, just over 10 %% above", firmware)
            << firmware << 3906 << 3550.0 << mark + QStringLiteral("3906")
            << QStringLiteral("A0 aus Kurve: 3550");
        QTest::addRow("%d, curve rounds up", firmware)
            << firmware << 12000 << 9999.5 << mark + QStringLiteral("12000")
            << QStringLiteral("A0 aus Kurve: 10000");
        QTest::addRow("%d, no curve above 65 °C", firmware)
            << firmware << 3600 << 0.0 << mark + QStringLiteral("3600") << QStringLiteral("A0 aus Kurve: 0");
        QTest::addRow("%d, both 0", firmware)
            << firmware << 0 << 0.0 << QStringLiteral("0") << QStringLiteral("A0 aus Kurve: 0");
    }
}

void TestReportFill::controllerA0AgainstTheCurve()
{
    QFETCH(int, firmware);
    QFETCH(int, controller);
    QFETCH(double, curve);
    QFETCH(QString, value);
    QFETCH(QString, curveText);
    sctLogInfo info = cleanRun(std::uint16_t(firmware));
    info.a0Value = std::uint16_t(controller);
    info.a0FromCurve = curve;
    // The expected mark is read from the value text, so each data row states it only once.
    const bool marked = value.startsWith(QChar(0x26a0));
    QCOMPARE(a0ExceedsCurve(info), marked);

    // Firmware below 222 uses the single-field report, and 222 and later use the summary layout.
    const bool old = firmware < 222;
    const QString page = old ? QStringLiteral("ReportOK.Page1") : QStringLiteral("ReportOK_abV222.Page1");
    // The A0 is the last row of the summary of newer firmware.
    const QString valueParam = old ? QStringLiteral("Desinfektion") : QStringLiteral("Zusammenfassung6");
    const QString curveParam =
        old ? QStringLiteral("DesinfektionKurve") : QStringLiteral("ZusammenfassungKurve6");
    const QString component =
        page + (old ? QStringLiteral(".dtDesinfektion") : QStringLiteral(".dtZusammenfassung6"));
    Recorder r;
    QString title;
    FillBatchReport(info, page, r, title);
    QCOMPARE(r.params.value(valueParam), value);
    QCOMPARE(r.params.value(curveParam), curveText);
    // An unmarked value must be set to black explicitly; an unset colour reads as an invalid
    // QColor and would fail here.
    QCOMPARE(r.colours.value(component), marked ? QColor(255, 0, 0) : QColor(0, 0, 0));

    // With errors the controller's A0 is not printed, and neither is the curve's.
    info.errorFlags = 4;
    Recorder withErrors;
    FillBatchReport(info, page, withErrors, title);
    // The value field may hold "--" or another row's text, so only the absence of the controller's
    // number is checked.
    QVERIFY(!withErrors.params.contains(curveParam));
    QVERIFY(!withErrors.params.value(valueParam).contains(QString::number(controller)));
    // Only the old layout's A0 field is checked for black, because in the summary that row index
    // can belong to a different value once errors remove rows.
    if (old)
        QCOMPARE(withErrors.colours.value(component), QColor(0, 0, 0));
}

// The engine keeps a component's colour from one build to the next, so a
// row that was red for one log must be set back for the next one.
void TestReportFill::valueColoursAreSetEveryTime()
{
    sctLogInfo info = cleanRun(222);
    info.machineType = 2;
    info.rinseConductivity = 9; // one row more: the A0 moves to row 7
    // A curve of 1000 allows at most 1100, so the controller's 3600 in row 7 is marked red.
    info.a0FromCurve = 1000;
    Recorder r;
    QString title;
    FillBatchReport(info, QStringLiteral("P.Page1"), r, title);
    QCOMPARE(r.colours.value(QStringLiteral("P.Page1.dtZusammenfassung7")), QColor(255, 0, 0));
    // Every other row is set black explicitly, which clears any red left over from an earlier log.
    for (int row = 0; row < 7; ++row)
        QCOMPARE(r.colours.value(QStringLiteral("P.Page1.dtZusammenfassung%1").arg(row)), QColor(0, 0, 0));

    info.errorFlags = 4; // no A0 row: the spray arm is the last row
    Recorder next;
    FillBatchReport(info, QStringLiteral("P.Page1"), next, title);
    QCOMPARE(next.params.value(QStringLiteral("Zusammenfassung6")), QStringLiteral("42"));
    // Row 6 now holds the spray arm and is set black, since in another log the same component can
    // be the red A0 row.
    QCOMPARE(next.colours.value(QStringLiteral("P.Page1.dtZusammenfassung6")), QColor(0, 0, 0));
}

// The current hash is compared with the one taken at intake. No intake hash, or an equal one,
// gives no warning. A different one gives a warning naming the intake date as dd.MM.yyyy, or no
// date when it is invalid, followed by the intake hash in groups of four.
void TestReportFill::fingerprint_data()
{
    QTest::addColumn<QByteArray>("intake");
    QTest::addColumn<QDate>("intakeDate");
    QTest::addColumn<QString>("warning"); // "<unset>": none
    const QByteArray found = "8dbad9752844a78686f185cc7401925e28ecb5359df9d00deabf7fb154c7b68f";
    const QByteArray other = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const QString otherGrouped =
        QStringLiteral("0123 4567 89ab cdef 0123 4567 89ab cdef 0123 4567 89ab cdef 0123 4567 89ab cdef");
    QTest::newRow("none taken") << QByteArray() << QDate() << QStringLiteral("<unset>");
    QTest::newRow("unchanged") << found << QDate(2024, 3, 14) << QStringLiteral("<unset>");
    QTest::newRow("changed")
        << other << QDate(2024, 3, 14)
        << QStringLiteral("ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme am 14.03.2024 verändert. "
                          "Fingerabdruck bei Aufnahme: ") +
               otherGrouped;
    QTest::newRow("changed, intake date unknown")
        << other << QDate()
        << QStringLiteral(
               "ACHTUNG: Die Logdatei wurde nach ihrer Aufnahme verändert. Fingerabdruck bei Aufnahme: ") +
               otherGrouped;
}

void TestReportFill::fingerprint()
{
    QFETCH(QByteArray, intake);
    QFETCH(QDate, intakeDate);
    QFETCH(QString, warning);
    // The file name and current hash stay fixed; only the intake fields vary from row to row.
    RecordFingerprint f;
    f.fileName = QStringLiteral("001_000241615_002_03349.blg");
    f.sha256 = "8dbad9752844a78686f185cc7401925e28ecb5359df9d00deabf7fb154c7b68f";
    f.intakeSha256 = intake;
    f.intakeDate = intakeDate;
    Recorder r;
    FillRecordFingerprint(f, r);
    QCOMPARE(r.params.value(QStringLiteral("txtLogdatei")), QStringLiteral("Logdatei"));
    QCOMPARE(r.params.value(QStringLiteral("logdatei")), f.fileName);
    QCOMPARE(r.params.value(QStringLiteral("txtFingerabdruck")), QStringLiteral("SHA-256"));
    // Sixteen groups of four: the digits of sha256sum with a blank every four.
    const QString grouped = r.params.value(QStringLiteral("fingerabdruck"));
    QCOMPARE(grouped, QStringLiteral(
                          "8dba d975 2844 a786 86f1 85cc 7401 925e 28ec b535 9df9 d00d eabf 7fb1 54c7 b68f"));
    // Removing the blanks must give back the hex digits unchanged, so grouping neither drops nor
    // alters a digit.
    QCOMPARE(grouped.split(QLatin1Char(' ')).join(QString()), QString::fromLatin1(f.sha256));
    QCOMPARE(r.params.value(QStringLiteral("fingerabdruckWarnung"), QStringLiteral("<unset>")), warning);
}

void TestReportFill::leftAxisTitle()
{
    sctLogInfo info = cleanRun(221);
    // startKind 1 makes the fill pad the axis title with two trailing blanks.
    info.startKind = 1;
    QString title = QStringLiteral("Temperatur [°C]");
    Recorder r;
    FillBatchReport(info, QString(), r, title);
    // A second fill with the same title must not pad again, so the padding is applied to the
    // trimmed title each time.
    FillBatchReport(info, QString(), r, title);
    QCOMPARE(title, QStringLiteral("Temperatur [°C]  ")); // two blanks, not four
    info.startKind = 0;
    // Returning to startKind 0 removes the padding, so the title does not depend on earlier fills.
    FillBatchReport(info, QString(), r, title);
    QCOMPARE(title, QStringLiteral("Temperatur [°C]"));
}

// Kind 1 fills the filter report with Filter-prefixed names, and kinds 2 and 3 fill the cartridge
// report with plain names. Times count days since 30.12.1899 with the hour as the fraction: 36527
// gives 02.01.2000 00:00:00 and 36526 + 1/24 gives 01.01.2000 01:00:00. The service-kit row shows
// day 0 and an empty user. Only the cartridge event prints a conductivity; the service kit sets
// both its label and value empty.
void TestReportFill::eventReports_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("machineType");
    QTest::addColumn<Params>("expected");
    QTest::newRow("filter, type 0")
        << 1 << 0
        << Params{{QStringLiteral("txtFilterProtokoll"), QStringLiteral("Ereignisprotokoll")},
                  {QStringLiteral("txtFilterGeraetNr"), QStringLiteral("KT390 (Geräte Nr.)")},
                  {QStringLiteral("txtFilterFilterwechsel"), QStringLiteral("Filterreinigung")},
                  {QStringLiteral("FilterGeraetNr"), QStringLiteral("21.04.0123")},
                  {QStringLiteral("FilterZyklusnr"), QStringLiteral("77")},
                  {QStringLiteral("version"), QStringLiteral("2.22.1")},
                  {QStringLiteral("FilterDatum"), QStringLiteral("02.01.2000")},
                  {QStringLiteral("FilterZeit"), QStringLiteral("00:00:00")},
                  {QStringLiteral("FilterUser"), QStringLiteral("Technik")}};
    // The machine type picks the device label and the R suffix in the number, as in
    // deviceNumberTexts: type 3 gives R6.
    QTest::newRow("cartridge, type 3")
        << 2 << 3
        << Params{{QStringLiteral("txtGeraetNr"), QStringLiteral("RXL6 (Geräte Nr.)")},
                  {QStringLiteral("GeraetNr"), QStringLiteral("21.04.R60123")},
                  {QStringLiteral("txtEreignis"), QStringLiteral("Wechsel der VE-Patrone")},
                  {QStringLiteral("txtLeitwert"), QStringLiteral("Leitwert [µS/cm]")},
                  {QStringLiteral("Leitwert"), QStringLiteral("18")},
                  {QStringLiteral("Datum"), QStringLiteral("01.01.2000")},
                  {QStringLiteral("Zeit"), QStringLiteral("01:00:00")},
                  {QStringLiteral("User"), QStringLiteral("Dora")}};
    QTest::newRow("service kit") << 3 << 1
                                 << Params{{QStringLiteral("txtEreignis"), QStringLiteral("Service-Kit")},
                                           {QStringLiteral("txtLeitwert"), QString()},
                                           {QStringLiteral("Leitwert"), QString()},
                                           {QStringLiteral("Datum"), QStringLiteral("30.12.1899")},
                                           {QStringLiteral("Zeit"), QStringLiteral("00:00:00")},
                                           {QStringLiteral("User"), QString()}};
}

void TestReportFill::eventReports()
{
    QFETCH(int, kind);
    QFETCH(int, machineType);
    QFETCH(Params, expected);
    sctLogInfo info;
    info.deviceNumber = 21040123;
    info.machineType = std::uint8_t(machineType);
    info.cycleNumber = 77;
    info.versionText = QStringLiteral("2.22.1");
    info.filterTime = 36527.0;
    info.filterUser = QStringLiteral("Technik");
    info.cartridgeTime = 36526.0 + 1.0 / 24;
    info.cartridgeUser = QStringLiteral("Dora");
    info.cartridgeConductivity = 18;
    Recorder r;
    // kind is the value reportKindForCode returns: 1 for the filter, 2 for the cartridge and 3 for
    // the service kit.
    FillEventReport(kind, info, r);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(r.params.value(it.key(), QStringLiteral("<unset>")), it.value());
    // Labels first, in the order of the table.
    QVERIFY(r.order.first().startsWith(QLatin1String("txt")));
}

void TestReportFill::translatedLabels()
{
    MarkingTranslator translator;
    // The cache keeps the texts it had when filled, so it must be refilled after the translator is
    // installed before a fill can see translated texts.
    QCoreApplication::installTranslator(&translator);
    TextCache::instance().fill();
    sctLogInfo info = cleanRun(221);
    info.sprayArmTargetRpm = 33;
    Recorder r;
    QString title;
    FillBatchReport(info, QString(), r, title);
    // The translated speed label contains %upm% twice, and both are replaced by the target 33, not
    // just the first.
    QCOMPARE(r.params.value(QStringLiteral("txtDrehzahl")),
             QStringLiteral("Arm speed (min 33, target 33) [1/min]"));
    QCOMPARE(r.params.value(QStringLiteral("txtProtokoll")), QStringLiteral("EN:Chargenprotokoll"));
    info.errorFlags = 1u << 1;
    Recorder withError;
    FillBatchReport(info, QString(), withError, title);
    // Bit 1 gives Fehler201, and the line is built from two translated texts, the Fehler prefix
    // and the message, each carrying its own EN: mark.
    QCOMPARE(withError.params.value(QStringLiteral("Fehler")),
             QStringLiteral("EN:Fehler201: EN:Stromausfall\n"));
    Recorder event;
    FillEventReport(3, info, event);
    QCOMPARE(event.params.value(QStringLiteral("txtEreignis")), QStringLiteral("EN:Service-Kit"));
    // Removing the translator and refilling the cache restores the texts the tests after this one
    // expect.
    QCoreApplication::removeTranslator(&translator);
    TextCache::instance().fill();
}

// For each firmware: five machine types as cleaning runs, each clean and with error flag 4, plus a
// test program and a service program with flag 8.
void TestReportFill::generatedLogs_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("errors");
    QTest::addColumn<int>("machineType");
    for (int firmware : {221, 222}) {
        for (int type = 0; type <= 4; ++type) {
            QTest::addRow("fw %d, type %d, clean", firmware, type) << firmware << 1 << 0u << type;
            QTest::addRow("fw %d, type %d, error", firmware, type) << firmware << 1 << 4u << type;
        }
        QTest::addRow("fw %d, test program", firmware) << firmware << 2 << 0u << 0;
        QTest::addRow("fw %d, service program", firmware) << firmware << 3 << 8u << 2;
    }
}

void TestReportFill::generatedLogs()
{
    QFETCH(int, firmware);
    QFETCH(int, kind);
    QFETCH(quint32, errors);
    QFETCH(int, machineType);
    LogGen::ProcessPlan plan;
    plan.firmware = std::uint16_t(firmware);
    plan.programKind = std::uint8_t(kind);
    plan.errorFlags = errors;
    plan.machineType = std::uint8_t(machineType);
    plan.cleaningMinutes = 25;
    plan.disinfectionMinutes = 22;
    const QByteArray name = "x.blg";
    // The checksum is built with the file name that ReadLogData is also given; the log must read
    // back intact before the fill's output means anything.
    const QByteArray bytes = LogGen::withChecksum(LogGen::makeProcessLog(plan), QString::fromLatin1(name));
    sctLogInfo info;
    CurveSamples samples;
    QVERIFY(ReadLogData(bytes, name, info, samples, nullptr).intact);
    Recorder r;
    QString title = QStringLiteral("Temperatur [°C]");
    FillBatchReport(info, QStringLiteral("P.Page1"), r, title);
    QCOMPARE(r.params.value(QStringLiteral("zyklusnr")), QString::number(plan.cycleNumber));
    QCOMPARE(r.params.value(QStringLiteral("name_start")), QStringLiteral("Meier"));
    // The error caption appears exactly when the plan had error flags, which shows the flags
    // survive writing and reading.
    QCOMPARE(r.params.contains(QStringLiteral("txtFehler")), errors != 0);
    if (firmware < 222 && kind == 1 && errors == 0) {
        QCOMPARE(r.params.value(QStringLiteral("ReinigungDauer")), QStringLiteral("25"));
        QCOMPARE(r.params.value(QStringLiteral("DesinfektionDauer")), QStringLiteral("27"));
        QCOMPARE(r.params.value(QStringLiteral("Reinigung")), QStringLiteral("OK"));
    }
    // In a cleaning summary, row 2 is the rinse row for machine types 2 and up and Tab otherwise;
    // by the rule in from222Summary, that requires a non-zero rinse reading in the generated logs
    // of those types.
    if (firmware >= 222 && kind == 1) {
        const bool rinse = machineType >= 2;
        QCOMPARE(r.params.value(QStringLiteral("txtZusammenfassung2")),
                 rinse ? QStringLiteral("Leitwert Schlussspülung [µS/cm]") : QStringLiteral("Tab"));
    }
}

// Runs the tests under a QCoreApplication, with no GUI application, which is where
// translatedLabels installs its translator.
QTEST_GUILESS_MAIN(TestReportFill)
#include "tst_reportfill.moc"
