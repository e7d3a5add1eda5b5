/*
 * Tests the log reader against logs built record by record with RecordWriter. Each test composes
 * records and feeds the bytes to ReadLogData, or writes a file for ReadLogFile, then checks the
 * sctLogInfo fields, the sample list and the chart curves that the read fills. The fixture keeps
 * one info, one sample list and one chart for every test function and row, so each read has to
 * reset them, and several tests check that nothing of an earlier read survives. Data-driven tests
 * pair a _data function that builds rows with a body that takes them back with QFETCH.
 */
#include "logformat.h"
#include "loggen.h"
#include "logreader.h"
#include "logtime.h"
#include "recordwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

using LogGen::RecordWriter;
using namespace LogFormat;

// Lets RecordWriter serve as a column type in QTest data tables, which refusal_data relies on to
// pass whole logs per row.
Q_DECLARE_METATYPE(RecordWriter)

class TestLogReader : public QObject
{
    Q_OBJECT

private:
    // Folder for files created by writeFile; the missing and renamed file cases look names up in
    // it.
    QTemporaryDir m_dir;
    // Output shared by all reads of the fixture; tests rely on every read resetting it rather than
    // merging into it.
    sctLogInfo m_info;
    CurveSamples m_samples;
    CurveData m_chart;

    // QVERIFY and QCOMPARE return from this helper only, so a failed open or short write marks the
    // test failed while the caller goes on.
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // Hands back only the intact flag of the result; tests that build logs without a checksum
    // record call it with the default name and ignore that flag.
    bool readBytes(const QByteArray &bytes, const QByteArray &name = QByteArrayLiteral("x.blg"))
    {
        return ReadLogData(bytes, name, m_info, m_samples, &m_chart).intact;
    }
    // Copies a curve's points into a vector by iteration, so that they can be indexed and counted
    // apart from the curve's own size().
    static std::vector<CurvePoint> points(const CurveSeries &series)
    {
        return std::vector<CurvePoint>(series.begin(), series.end());
    }

private slots:
    void checksum_data();
    void checksum();
    void missingAndEmptyFiles();
    void fileOnDisk();
    void processRecords();
    void eventRecords();
    void refusal_data();
    void refusal();
    void firmwareGenerations();
    void userNames_data();
    void userNames();
    void nameBufferStartsEmptyForEveryRead();
    void timestamps_data();
    void timestamps();
    void samplingRateAndChartLimit_data();
    void samplingRateAndChartLimit();
    void conductivityCurve_data();
    void conductivityCurve();
    void chartFollowsTheReaderState_data();
    void chartFollowsTheReaderState();
    void sampleRuns_data();
    void sampleRuns();
    void a0FromCurve_data();
    void a0FromCurve();
    void generatedLogsReportTheCurvesA0_data();
    void generatedLogsReportTheCurvesA0();
    void versionText_data();
    void versionText();
    void chartKeepsItsSamples();
    void nothingSurvivesFromEarlierRead();
};

void TestLogReader::checksum_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("intact");

    // "abcd" contributes 1684234849, ".blg" 1735156270; a type-1 record of zeros adds 1.
    RecordWriter worked;
    // Worked example: 1684234849 + 1735156270 = 3419391119 for the name, plus 1 for the zero
    // record, gives the stored 3419391120.
    worked.raw(1, 0, 0, 0, 0);
    worked.value(254, 3419391120u);
    QTest::newRow("worked example") << worked.data() << QByteArrayLiteral("abcd.blg") << true;
    // Changing one character of a complete name group changes the name's contribution, so the same
    // stored value no longer matches.
    QTest::newRow("same content, other name") << worked.data() << QByteArrayLiteral("abce.blg") << false;

    RecordWriter nameOnly;
    // With no other record, the expected value is the name's sum alone, 3419391119, so record 254
    // adds nothing of its own.
    nameOnly.value(254, 3419391119u);
    QTest::newRow("only a checksum record") << nameOnly.data() << QByteArrayLiteral("abcd.blg") << true;

    // Only complete groups of four characters of the name count.
    RecordWriter oddName;
    oddName.value(254, 3419391119u);
    // "abcd" and ".blg" are the only complete groups; the trailing "xyz" is left out, which gives
    // the same sum as "abcd.blg".
    QTest::newRow("name of 11 characters") << oddName.data() << QByteArrayLiteral("abcd.blgxyz") << true;

    RecordWriter twoSums;
    // The stored value again equals the name plus the one zero record, so the earlier checksum
    // record neither counts toward the sum nor decides the result.
    twoSums.value(254, 1);
    twoSums.raw(1, 0, 0, 0, 0);
    twoSums.value(254, 3419391120u);
    QTest::newRow("the last checksum record counts")
        << twoSums.data() << QByteArrayLiteral("abcd.blg") << true;
    RecordWriter lastWrong = worked;
    // A wrong checksum record after the correct one replaces it, so the read is not intact.
    lastWrong.value(254, 7);
    QTest::newRow("a wrong later checksum record")
        << lastWrong.data() << QByteArrayLiteral("abcd.blg") << false;

    RecordWriter noSum;
    // Without any record 254 the read never counts as intact, even though the content is otherwise
    // well formed.
    noSum.raw(1, 0, 0, 0, 0);
    QTest::newRow("no checksum record") << noSum.data() << QByteArrayLiteral("abcd.blg") << false;

    RecordWriter cut = worked;
    // Three bytes are too few for a record, so they are neither summed nor read, and the worked
    // checksum still holds.
    cut.bytes(QByteArray("\x01\x02\x03", 3));
    QTest::newRow("trailing partial record ignored") << cut.data() << QByteArrayLiteral("abcd.blg") << true;

    // Every byte of a record counts, and the sum wraps around at 32 bits.
    RecordWriter wraps;
    wraps.raw(200, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff);
    wraps.raw(77, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff);
    // A one-character name has no complete group, so only the record bytes make up this checksum.
    wraps.appendChecksum("Z");
    QTest::newRow("wrapping sum") << wraps.data() << QByteArrayLiteral("Z") << true;
    RecordWriter flipped = wraps;
    QByteArray bytes = flipped.data();
    // Altering a single byte of the record data breaks the match, which shows that the checksum
    // covers the record bytes as well as the type.
    bytes[9] = char(0xfe);
    QTest::newRow("one byte changed") << bytes << QByteArrayLiteral("Z") << false;
}

void TestLogReader::checksum()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, name);
    QFETCH(bool, intact);
    // The row's name is passed as the file name that the checksum binds to.
    QCOMPARE(readBytes(content, name), intact);
}

void TestLogReader::missingAndEmptyFiles()
{
    // Starts as true so that the assertion below shows the call itself clearing it for a file that
    // cannot be opened.
    bool opened = true;
    QVERIFY(!ReadLogFile(m_dir.path(), QStringLiteral("missing.blg"), m_info, m_samples, &m_chart, &opened));
    QVERIFY(!opened);
    // A missing file still leaves the info reset: no version text and errorFlags 0, unlike an
    // opened file, whose reset sets ErrorFlagsUntilResult.
    QCOMPARE(m_info.versionText, QStringLiteral("---"));
    QCOMPARE(m_info.errorFlags, 0u);

    // Writes a file of zero bytes; it opens, but with no checksum record it cannot be intact.
    writeFile(QStringLiteral("empty.blg"), {});
    QVERIFY(!ReadLogFile(m_dir.path(), QStringLiteral("empty.blg"), m_info, m_samples, &m_chart, &opened));
    QVERIFY(opened);
    QCOMPARE(m_info.versionText, QStringLiteral("---"));
    QCOMPARE(m_info.errorFlags, ErrorFlagsUntilResult);
}

void TestLogReader::fileOnDisk()
{
    // The checksum binds the content to the name the file has in the folder.
    RecordWriter w;
    // Start, then cycle 42 with sample layout 2, then the checksum computed for the name the file
    // is first saved under.
    w.value(RecStart, 0);
    w.value(RecCycle, 42, 0, 2);
    w.appendChecksum("007_000123456_001_00042.blg");
    writeFile(QStringLiteral("007_000123456_001_00042.blg"), w.data());
    // Identical bytes under a second name, whose name groups give another sum.
    writeFile(QStringLiteral("renamed.blg"), w.data());
    // Starts as false so that the assertion below proves the call sets it.
    bool opened = false;
    QVERIFY(ReadLogFile(m_dir.path(), QStringLiteral("007_000123456_001_00042.blg"), m_info, m_samples,
                        &m_chart, &opened));
    QVERIFY(opened);
    QCOMPARE(m_info.cycleNumber, 42u);
    // The checksum made for the first name fails under the new one.
    QVERIFY(!ReadLogFile(m_dir.path(), QStringLiteral("renamed.blg"), m_info, m_samples, &m_chart));
    QCOMPARE(m_info.cycleNumber, 42u); // filled all the same
}

void TestLogReader::processRecords()
{
    RecordWriter w;
    // One record of every process type in a plausible order; the checks below go field by field
    // through what each record sets.
    w.value(RecStart, 1000);
    w.value(RecCycle, 4711, 0, 2);
    w.value(RecDevice, 123456789, 3, 1);
    // Version 221 is split into its low and high byte, build 4; the text below shows 221 as major
    // 2 and minor 21.
    w.raw(RecVersion, 221 & 0xff, 221 >> 8, 4, 0, 0, 0, 0);
    w.name(RecStartUser1, "Anna Schmidt");
    // Sample bytes: temperature 21, conductivity 0x34 then 0x12 read low byte first as 0x1234,
    // phase gate 30, extra value 9.
    w.raw(RecSample, 21, 0x34, 0x12, 30, 9);
    w.value(RecEnd, 5000, 0, 1);
    w.name(RecAbortUser1, "Bernd");
    w.pair(RecResult, 0x0004, 0x0000, 0x2c, 0x01); // errorFlags 4, A0 300
    // Water record: water conductivity 17, standing minutes 9, result flags 0x1f, then the spray
    // arm's rpm 55 and target 60.
    w.pair(RecWater, 17, 9, 0x1f, 55, 60);
    // The phase record's third and fourth values are read only from firmware 222 on; at 221 they
    // stay 0, as checked below.
    w.pair(RecPhase, 480, 470, 25, 6);
    w.pair(RecRinse, 12, 0);
    w.value(RecRelease, 6000);
    w.name(RecReleaseUser1, "Carla");
    w.value(RecUnlock, 7000);
    // A second unlock record whose time must not replace the first one's.
    w.value(RecUnlock, 8000);
    w.value(99, 0xdeadbeef); // an unknown type is ignored but counted
    w.appendChecksum("p.blg");
    // Intact only because every record above, the unknown one included, went into the sum written
    // by appendChecksum.
    QVERIFY(readBytes(w.data(), "p.blg"));

    const sctLogInfo &i = m_info;
    QCOMPARE(i.startKind, 0);
    QCOMPARE(i.startTime, DecodeLogTime(1000));
    QCOMPARE(i.startLayout, 0);
    QCOMPARE(i.cycleNumber, 4711u);
    QCOMPARE(i.sampleLayout, 2);
    QCOMPARE(i.deviceNumber, 123456789u);
    QCOMPARE(i.machineType, 3);
    QCOMPARE(i.programKind, 1);
    QCOMPARE(i.version, 221);
    QCOMPARE(i.versionBuild, 4);
    QCOMPARE(i.versionText, QStringLiteral("2.21.4"));
    QCOMPARE(i.startUser, QStringLiteral("Anna Schmidt"));
    QCOMPARE(m_samples.size(), size_t(1));
    QCOMPARE(m_samples[0].temperature, 21);
    QCOMPARE(m_samples[0].conductivity, 0x1234);
    QCOMPARE(m_samples[0].phaseGate, 30);
    QCOMPARE(m_samples[0].extraValue, 9);
    QCOMPARE(i.endTime, DecodeLogTime(5000));
    QCOMPARE(i.endLayout, 1);
    QCOMPARE(i.abortUser, QStringLiteral("Bernd"));
    QCOMPARE(i.errorFlags, 4u);
    QCOMPARE(i.a0Value, 300);
    QCOMPARE(i.waterConductivity, 17);
    QCOMPARE(i.standingMinutes, 9);
    QCOMPARE(i.resultFlags, 0x1f);
    QCOMPARE(i.sprayArmRpm, 55);
    QCOMPARE(i.sprayArmTargetRpm, 60);
    QCOMPARE(i.tabConductivity, 480);
    QCOMPARE(i.checkConductivity, 470);
    QCOMPARE(i.cleaningMinutes, 0); // firmware below 222: from the evaluation only
    QCOMPARE(i.controllerPhaseValue, 0);
    QCOMPARE(i.rinseConductivity, 12);
    QCOMPARE(i.releaseTime, DecodeLogTime(6000));
    QCOMPARE(i.releaseUser, QStringLiteral("Carla"));
    QVERIFY(i.unlockSeen);
    QCOMPARE(i.unlockTime, DecodeLogTime(7000)); // the first record 208 wins

    RecordWriter alt;
    // The alternate record types fill the same fields as the main ones; startKind 1 marks that the
    // alternate start record was seen.
    alt.value(RecStartAlt, 1234);
    // Error flags 0 in the first value; 0x10 and 0x00 give A0 16.
    alt.pair(RecResultAlt, 0, 0, 0x10, 0x00);
    alt.pair(RecWaterAlt, 5, 0, 1);
    alt.pair(RecPhaseAlt, 8, 9);
    // No checksum here, and the fields are still filled, so they do not depend on the read being
    // intact.
    readBytes(alt.data());
    QCOMPARE(m_info.startKind, 1);
    QCOMPARE(m_info.startTime, DecodeLogTime(1234));
    QCOMPARE(m_info.errorFlags, 0u);
    QCOMPARE(m_info.a0Value, 16);
    QCOMPARE(m_info.waterConductivity, 5);
    QCOMPARE(m_info.resultFlags, 1);
    QCOMPARE(m_info.tabConductivity, 8);
    QCOMPARE(m_info.checkConductivity, 9);
}

void TestLogReader::eventRecords()
{
    RecordWriter filter;
    // Filter event group: time, cycle, device, version and user name, with no process record at
    // all.
    filter.value(RecFilterTime, 86400);
    filter.value(RecFilterCycle, 77);
    filter.value(RecFilterDevice, 555);
    // In an event version record the last byte gives the machine type (4 here), whereas in the
    // process version record it carries the sampling code.
    filter.raw(RecFilterVersion, 222 & 0xff, 0, 1, 0, 0, 0, 4);
    filter.name(RecFilterUser1, "Technik");
    filter.appendChecksum("f.blg");
    QVERIFY(readBytes(filter.data(), "f.blg"));
    QCOMPARE(m_info.filterTime, DecodeLogTime(86400));
    QCOMPARE(m_info.cycleNumber, 77u);
    QCOMPARE(m_info.deviceNumber, 555u);
    QCOMPARE(m_info.versionText, QStringLiteral("2.22.1"));
    QCOMPARE(m_info.machineType, 4);
    QCOMPARE(m_info.filterUser, QStringLiteral("Technik"));
    // Every process field stays as cleared.
    QCOMPARE(m_info.errorFlags, ErrorFlagsUntilResult);
    QCOMPARE(m_info.startTime, 0.0);
    QVERIFY(m_info.startUser.isEmpty());
    QVERIFY(m_samples.empty());

    RecordWriter cartridge;
    // Time 100 plus a 16-bit tail that becomes the cartridge conductivity, 1234.
    cartridge.valueAndTail16(RecCartridgeTime, 100, 0, 1234);
    cartridge.value(RecCartridgeCycle, 8);
    cartridge.value(RecCartridgeDevice, 9);
    // Version 205 reads as "2.5.0": the minor part is not padded to two digits.
    cartridge.raw(RecCartridgeVersion, 205, 0, 0, 0, 0, 0, 2);
    cartridge.name(RecCartridgeUser1, "Dora");
    // Cycle and device numbers are shared by all event groups and the process, so this read's 8
    // and 9 replace the filter log's values.
    readBytes(cartridge.data());
    QCOMPARE(m_info.cartridgeTime, DecodeLogTime(100));
    QCOMPARE(m_info.cartridgeConductivity, 1234);
    QCOMPARE(m_info.cycleNumber, 8u);
    QCOMPARE(m_info.deviceNumber, 9u);
    QCOMPARE(m_info.versionText, QStringLiteral("2.5.0"));
    QCOMPARE(m_info.machineType, 2);
    QCOMPARE(m_info.cartridgeUser, QStringLiteral("Dora"));

    RecordWriter kit;
    kit.value(RecServiceTime, 200);
    kit.value(RecServiceCycle, 10);
    kit.value(RecServiceDevice, 11);
    // Version 230 with build 2 gives "2.30.2"; the last byte, 1, becomes the machine type.
    kit.raw(RecServiceVersion, 230, 0, 2, 0, 0, 0, 1);
    kit.name(RecServiceUser1, "Emil");
    readBytes(kit.data());
    QCOMPARE(m_info.serviceKitTime, DecodeLogTime(200));
    QCOMPARE(m_info.cycleNumber, 10u);
    QCOMPARE(m_info.deviceNumber, 11u);
    QCOMPARE(m_info.versionText, QStringLiteral("2.30.2"));
    QCOMPARE(m_info.machineType, 1);
    QCOMPARE(m_info.serviceKitUser, QStringLiteral("Emil"));
}

void TestLogReader::refusal_data()
{
    // Each row names one field of the read, looked up in refusal(), and the number it must hold.
    QTest::addColumn<RecordWriter>("log");
    QTest::addColumn<QString>("field");
    QTest::addColumn<quint32>("expected");

    for (int byte5 : {1, 2, 3}) {
        RecordWriter w;
        w.value(RecStart, 0, std::uint8_t(byte5));
        w.value(RecCycle, 42);
        // Byte 5 shifted right by one: 1 gives layout 0 (accepted), 2 and 3 give 1 (refused).
        QTest::addRow("cycle after start byte 5 = %d", byte5)
            << w << QStringLiteral("cycleNumber") << quint32(byte5 == 1 ? 42 : 0);
    }
    {
        RecordWriter w;
        // Start byte 5 = 2 gives layout 1, under which the device record is refused.
        w.value(RecStart, 0, 2);
        w.value(RecDevice, 99, 3, 2);
        // Refusal does not undo everything: the program kind from the refused record is still
        // stored.
        QTest::newRow("refused device record keeps its program kind")
            << w << QStringLiteral("programKind") << 2u;
        QTest::newRow("refused device record sets no device number")
            << w << QStringLiteral("deviceNumber") << 0u;
    }
    {
        RecordWriter w;
        w.value(RecStart, 0, 2);
        w.value(RecCycle, 7); // refused: sets the latch
        w.value(RecStart, 0, 0);
        w.value(RecCycle, 42);
        QTest::newRow("the latch stays set") << w << QStringLiteral("cycleNumber") << 0u;
    }
    {
        RecordWriter w;
        // Cycle record with sample layout 3, beyond what the sample record accepts.
        w.value(RecCycle, 1, 0, 3);
        w.raw(RecSample, 60, 0, 0, 20);
        // Release record after the refused sample; the next row shows it is dropped as well.
        w.value(RecRelease, 50);
        QTest::newRow("sample refused above layout 2") << w << QStringLiteral("samples") << 0u;
        // Once a record is refused, later process records are refused too.
        QTest::newRow("nothing after a refused sample") << w << QStringLiteral("releaseTime") << 0u;
    }
    {
        RecordWriter w;
        // End record with layout 2; the water record that follows is still stored, after which the
        // phase record is refused.
        w.value(RecEnd, 0, 0, 2);
        w.pair(RecWater, 17, 5, 1);
        w.pair(RecPhase, 300, 0);
        w.value(RecFilterTime, 60);
        QTest::newRow("water record stored at end layout 2")
            << w << QStringLiteral("waterConductivity") << 17u;
        QTest::newRow("then process records stop") << w << QStringLiteral("tabConductivity") << 0u;
        // Event records are not blocked by the refusal, so the filter time is set.
        QTest::newRow("event records still apply") << w << QStringLiteral("filterTime") << 60u;
    }
    {
        RecordWriter w;
        // With end layout 3 the phase record is also stored, and only the rinse record after it is
        // refused.
        w.value(RecEnd, 0, 0, 3);
        w.pair(RecWater, 17, 5, 1);
        w.pair(RecPhase, 300, 0);
        w.pair(RecRinse, 9, 0);
        QTest::newRow("water record at end layout 3 goes on")
            << w << QStringLiteral("tabConductivity") << 300u;
        QTest::newRow("phase record at end layout 3 stops") << w << QStringLiteral("rinseConductivity") << 0u;
    }
    {
        RecordWriter w;
        // With end layout 4 the rinse record is accepted and the unlock record is the first
        // refused.
        w.value(RecEnd, 0, 0, 4);
        w.pair(RecRinse, 9, 0);
        w.value(RecUnlock, 1);
        QTest::newRow("rinse record stored at end layout 4")
            << w << QStringLiteral("rinseConductivity") << 9u;
        QTest::newRow("then the unlock record is refused") << w << QStringLiteral("unlockSeen") << 0u;
    }
    for (int layout : {4, 5}) {
        RecordWriter w;
        w.value(RecEnd, 0, 0, std::uint8_t(layout));
        // Layout 4 stores error flags 8; at layout 5 the result record is refused and the flags
        // keep their value from the reset.
        w.pair(RecResult, 8, 0);
        QTest::addRow("result record at end layout %d", layout)
            << w << QStringLiteral("errorFlags") << quint32(layout == 4 ? 8 : ErrorFlagsUntilResult);
    }
}

void TestLogReader::refusal()
{
    QFETCH(RecordWriter, log);
    QFETCH(QString, field);
    QFETCH(quint32, expected);
    // Each row builds its own log, and reading resets the shared info, so rows do not affect each
    // other.
    readBytes(log.data());
    // Time fields are reduced to whether they were set (or set to the expected time) so that every
    // field fits one number column.
    const std::map<QString, quint32> values = {
        {QStringLiteral("cycleNumber"), m_info.cycleNumber},
        {QStringLiteral("programKind"), m_info.programKind},
        {QStringLiteral("deviceNumber"), m_info.deviceNumber},
        {QStringLiteral("samples"), quint32(m_samples.size())},
        {QStringLiteral("releaseTime"), m_info.releaseTime == 0 ? 0u : 1u},
        {QStringLiteral("waterConductivity"), m_info.waterConductivity},
        {QStringLiteral("tabConductivity"), m_info.tabConductivity},
        {QStringLiteral("rinseConductivity"), m_info.rinseConductivity},
        {QStringLiteral("filterTime"), m_info.filterTime == DecodeLogTime(60) ? 60u : 0u},
        {QStringLiteral("unlockSeen"), m_info.unlockSeen ? 1u : 0u},
        {QStringLiteral("errorFlags"), m_info.errorFlags},
    };
    // Fails with the field's name when a row asks for a field that the table does not know.
    QVERIFY2(values.count(field), qPrintable(field));
    QCOMPARE(values.at(field), expected);
}

void TestLogReader::firmwareGenerations()
{
    // Record 160 ends a process of firmware below 222; from 222 on record 161 does.
    RecordWriter newer;
    newer.raw(RecVersion, 222 & 0xff, 0, 0, 0, 0, 0, 0);
    newer.value(RecEnd, 500, 0, 1);
    // From firmware 222 the second end record supplies the end time, 600, which replaces record
    // 160's 500, and the process minutes, 42; the end layout 1 comes from record 160.
    newer.value(RecEnd222, 600, 42);
    // The third and fourth phase values become cleaning minutes and the controller phase value;
    // the disinfection minutes stay 0, since no record here sets them.
    newer.pair(RecPhase, 1, 2, 25, 7);
    readBytes(newer.data());
    QCOMPARE(m_info.endTime, DecodeLogTime(600));
    QCOMPARE(m_info.endLayout, 1);
    QCOMPARE(m_info.processMinutes, 42);
    QCOMPARE(m_info.cleaningMinutes, 25);
    QCOMPARE(m_info.controllerPhaseValue, 7);
    QCOMPARE(m_info.disinfectionMinutes, 0);

    RecordWriter older;
    older.raw(RecVersion, 221, 0, 0, 0, 0, 0, 0);
    // At firmware 221 the second end record is ignored entirely, so no end time is set.
    older.value(RecEnd222, 600, 42);
    // At 221 the phase record's third and fourth values are also ignored.
    older.pair(RecPhase, 1, 2, 25, 7);
    readBytes(older.data());
    QCOMPARE(m_info.endTime, 0.0);
    QCOMPARE(m_info.processMinutes, 0);
    QCOMPARE(m_info.cleaningMinutes, 0);
    QCOMPARE(m_info.controllerPhaseValue, 0);

    // Without a version record the log counts as firmware below 222.
    RecordWriter none;
    none.value(RecEnd, 500, 0, 1);
    readBytes(none.data());
    // With no version record the version stays 0 and the text keeps its reset value "---".
    QCOMPARE(m_info.version, 0);
    QCOMPARE(m_info.versionText, QStringLiteral("---"));
    QCOMPARE(m_info.endTime, DecodeLogTime(500));
}

void TestLogReader::userNames_data()
{
    // A user name arrives in three records of seven bytes each, so at most 21 characters.
    QTest::addColumn<QByteArray>("piece1");
    QTest::addColumn<QByteArray>("piece2");
    QTest::addColumn<QByteArray>("piece3");
    QTest::addColumn<QString>("expected");

    QTest::newRow("21 characters stay whole")
        << QByteArray("ABCDEFG") << QByteArray("HIJKLMN") << QByteArray("OPQRSTU")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTU");
    // A first piece shorter than seven bytes is padded with NUL, and a NUL ends the name, so the
    // two full pieces after it are dropped.
    QTest::newRow("a short first piece ends the name")
        << QByteArray("Al") << QByteArray("HIJKLMN") << QByteArray("OPQRSTU") << QStringLiteral("Al");
    // Leading and trailing blanks and the control character 0x01 are all removed.
    QTest::newRow("blanks and control characters trimmed")
        << QByteArray("  Max\x01 ") << QByteArray() << QByteArray() << QStringLiteral("Max");
    // The bytes are decoded as Windows-1252, so 0xfc becomes ü; the blank at the end of the first
    // piece stays as the space between the words.
    QTest::newRow("Windows-1252 characters") << QByteArray("J\xfcrgen ") << QByteArray("M\xfcller")
                                             << QByteArray() << QStringLiteral("Jürgen Müller");
    // Blanks only trim to an empty name, which equals a null QString in QCompare.
    QTest::newRow("a name of blanks only") << QByteArray("   ") << QByteArray() << QByteArray() << QString();
}

void TestLogReader::userNames()
{
    QFETCH(QByteArray, piece1);
    QFETCH(QByteArray, piece2);
    QFETCH(QByteArray, piece3);
    QFETCH(QString, expected);
    const QByteArray pieces[] = {piece1, piece2, piece3};
    // The same assembly serves every group of name records.
    for (std::uint8_t first : {RecStartUser1, RecAbortUser1, RecReleaseUser1, RecFilterUser1,
                               RecCartridgeUser1, RecServiceUser1}) {
        RecordWriter w;
        for (int p = 0; p < 3; ++p) {
            // Pads each piece with NUL to seven bytes and cuts longer ones, matching the record's
            // fixed payload.
            const QByteArray piece = pieces[p].leftJustified(7, '\0', true);
            const auto *b = reinterpret_cast<const unsigned char *>(piece.constData());
            w.raw(std::uint8_t(first + p), b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
        }
        readBytes(w.data());
        // Only one group is written per read and the read clears the other user fields, so the
        // joined text equals that group's name alone.
        const QString names[] = {m_info.startUser,  m_info.abortUser,     m_info.releaseUser,
                                 m_info.filterUser, m_info.cartridgeUser, m_info.serviceKitUser};
        QString got;
        for (const QString &n : names)
            got += n;
        QCOMPARE(got, expected);
    }
}

void TestLogReader::nameBufferStartsEmptyForEveryRead()
{
    RecordWriter first;
    // Writes all three pieces, so the name buffer holds 21 characters once the start user is read.
    first.name(RecStartUser1, "ABCDEFGHIJKLMNOPQRSTU");
    // Within one file a lone third piece completes what the buffer holds.
    first.raw(RecReleaseUser3, 'X', 'Y', 0, 0, 0, 0, 0);
    readBytes(first.data());
    // The third piece replaces characters 15 to 21: the first 14 of the buffer, "ABCDEFGHIJKLMN",
    // plus "XY".
    QCOMPARE(m_info.releaseUser, QStringLiteral("ABCDEFGHIJKLMNXY"));

    // A later file's lone third piece must not print another log's user.
    RecordWriter second;
    second.raw(RecReleaseUser3, 'X', 'Y', 0, 0, 0, 0, 0);
    // With the buffer cleared at the start of the read, the missing first piece counts as empty
    // and ends the name, so the result is empty rather than "XY".
    readBytes(second.data());
    QCOMPARE(m_info.releaseUser, QString());
}

void TestLogReader::timestamps_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("expected");
    // Expected texts use the format that Formats::setProcessWide installs; zero is the origin of
    // the count.
    QTest::newRow("zero") << 0u << QStringLiteral("01.01.2000 00:00:00");
    QTest::newRow("bit 31 adds an hour") << 0x80000000u << QStringLiteral("01.01.2000 01:00:00");
    // 86400 seconds are exactly one day.
    QTest::newRow("one day") << 86400u << QStringLiteral("02.01.2000 00:00:00");
    // 36000 seconds are 10 hours, plus 59 seconds.
    QTest::newRow("seconds are exact") << 36000u + 59u << QStringLiteral("01.01.2000 10:00:59");
    // 5097600 / 86400 = 59 days after the origin.
    QTest::newRow("leap day") << 5097600u << QStringLiteral("29.02.2000 00:00:00");
    // The largest 32-bit value, bit 31 included.
    QTest::newRow("largest") << 0xffffffffu << QStringLiteral("19.01.2068 04:14:07");
    QTest::newRow("a time in 2026") << 846066896u << QStringLiteral("23.10.2026 10:34:56");
}

void TestLogReader::timestamps()
{
    QFETCH(quint32, value);
    QFETCH(QString, expected);
    // Set in every row, so the format holds whatever the row order.
    Formats::setProcessWide();
    QCOMPARE(Formats::formatDateTime(DecodeLogTime(value)), expected);
}

void TestLogReader::samplingRateAndChartLimit_data()
{
    QTest::addColumn<bool>("versionRecord");
    QTest::addColumn<int>("samplingCode");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("points");
    // Code 0 means 60 samples per minute, and the chart takes two hours plus one: 60 × 120 + 1 =
    // 7201 points out of 8000 samples.
    QTest::newRow("code 0: 60 per minute") << true << 0 << 8000 << 7201;
    // Any other code means 12 per minute: 12 × 120 + 1 = 1441 points.
    QTest::newRow("other code: 12 per minute") << true << 1 << 2000 << 1441;
    QTest::newRow("code 255") << true << 255 << 1441 << 1441;
    // Fewer samples than the limit give one point each.
    QTest::newRow("below the limit") << true << 1 << 1440 << 1440;
    // Without a version record the reader assumes 60 per minute, so 7300 samples are cut to 7201.
    QTest::newRow("no version record: 60 per minute") << false << 0 << 7300 << 7201;
}

void TestLogReader::samplingRateAndChartLimit()
{
    QFETCH(bool, versionRecord);
    QFETCH(int, samplingCode);
    QFETCH(int, samples);
    QFETCH(int, points);
    RecordWriter w;
    if (versionRecord)
        w.raw(RecVersion, 221, 0, 0, 0, 0, 0, std::uint8_t(samplingCode));
    for (int i = 0; i < samples; ++i)
        w.raw(RecSample, std::uint8_t(20 + i % 50), 0, 0, 10);
    readBytes(w.data());
    // Samples beyond the chart's two hours are kept for the evaluation.
    QCOMPARE(int(m_samples.size()), samples);
    QCOMPARE(int(m_chart.temperature().size()), points);
    const std::vector<CurvePoint> got = TestLogReader::points(m_chart.temperature());
    QCOMPARE(int(got.size()), points);
    // x is the sample's index; every point has the label "test" and colour 0.
    for (int i = 0; i < points; ++i) {
        QCOMPARE(got[size_t(i)].x, double(i));
        QCOMPARE(got[size_t(i)].y, double(20 + i % 50));
        QCOMPARE(got[size_t(i)].label, QStringLiteral("test"));
        QCOMPARE(got[size_t(i)].colour, 0u);
    }
}

void TestLogReader::conductivityCurve_data()
{
    QTest::addColumn<int>("programKind");
    QTest::addColumn<int>("sampleLayout");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("points");
    // The conductivity curve is active only for program kind 1 together with sample layout 2.
    QTest::newRow("kind 1, layout 2") << 1 << 2 << true << 2;
    QTest::newRow("kind 0, layout 2") << 0 << 2 << false << 0;
    QTest::newRow("kind 1, layout 1") << 1 << 1 << false << 0;
    QTest::newRow("test program") << 2 << 2 << false << 0;
}

void TestLogReader::conductivityCurve()
{
    QFETCH(int, programKind);
    QFETCH(int, sampleLayout);
    QFETCH(bool, active);
    QFETCH(int, points);
    RecordWriter w;
    // The cycle record carries the sample layout and the device record the program kind.
    w.value(RecCycle, 1, 0, std::uint8_t(sampleLayout));
    w.value(RecDevice, 1, 0, std::uint8_t(programKind));
    w.raw(RecSample, 20, 100, 0, 10);
    w.raw(RecSample, 21, 0, 0, 10); // no value: no conductivity point
    // 0x2c then 0x01, read low byte first, is 300.
    w.raw(RecSample, 22, 0x2c, 0x01, 10);
    readBytes(w.data());
    QCOMPARE(m_chart.conductivity().isActive(), active);
    QCOMPARE(int(m_chart.conductivity().size()), points);
    // The temperature curve takes all three samples, whether or not the conductivity curve is
    // active.
    QCOMPARE(int(m_chart.temperature().size()), 3);
    const std::vector<CurvePoint> got = TestLogReader::points(m_chart.conductivity());
    QCOMPARE(int(got.size()), points);
    if (points == 2) {
        // The sample without a value leaves its x unused.
        QCOMPARE(got[0].x, 0.0);
        QCOMPARE(got[0].y, 100.0);
        QCOMPARE(got[1].x, 2.0);
        QCOMPARE(got[1].y, 300.0);
        QCOMPARE(got[1].label, QStringLiteral("test"));
    }
}

namespace {

// A log as steps: `samples` sample records, each with temperature `i % 100`
// and conductivity `i % 7` from the running sample number i (so every
// seventh sample has no conductivity value), or one other record.
struct LogStep
{
    int samples = 0;       // when not 0, this many sample records
    int samplingCode = -1; // when not -1, a version record (firmware 221) with this code
    int programKind = -1;  // when not -1, a device record with this program kind
    int sampleLayout = -1; // when not -1, a cycle record with this sample layout
};
using LogSteps = std::vector<LogStep>;

// Each helper sets one field of a step and leaves the others at their off value.
LogStep samplesStep(int count)
{
    return {count, -1, -1, -1};
}
LogStep rateStep(int code)
{
    return {0, code, -1, -1};
}
LogStep kindStep(int kind)
{
    return {0, -1, kind, -1};
}
LogStep layoutStep(int layout)
{
    return {0, -1, -1, layout};
}

// Within a step the records come in a fixed order (version, device, cycle, samples), and the
// sample counter runs across steps so values continue.
QByteArray buildLog(const LogSteps &steps)
{
    RecordWriter w;
    int sample = 0;
    for (const LogStep &step : steps) {
        if (step.samplingCode >= 0)
            w.raw(RecVersion, 221, 0, 0, 0, 0, 0, std::uint8_t(step.samplingCode));
        if (step.programKind >= 0)
            w.value(RecDevice, 1, 0, std::uint8_t(step.programKind));
        if (step.sampleLayout >= 0)
            w.value(RecCycle, 1, 0, std::uint8_t(step.sampleLayout));
        for (int i = 0; i < step.samples; ++i, ++sample)
            w.raw(RecSample, std::uint8_t(sample % 100), std::uint8_t(sample % 7), 0, 20);
    }
    return w.data();
}

// Points as runs: `count` points from x = firstX on, showing the samples
// from `firstSample` on.
struct PointRun
{
    int firstX;
    int firstSample;
    int count;
};
using PointRuns = std::vector<PointRun>;

} // namespace

// Lets both vector types be columns of the chart table.
Q_DECLARE_METATYPE(LogSteps)
Q_DECLARE_METATYPE(PointRuns)

void TestLogReader::chartFollowsTheReaderState_data()
{
    QTest::addColumn<LogSteps>("steps");
    QTest::addColumn<PointRuns>("temperature");
    QTest::addColumn<PointRuns>("conductivity"); // only samples with a value become points
    QTest::addColumn<bool>("conductivityActive");

    const LogStep on1 = kindStep(1);
    const LogStep layout2 = layoutStep(2);
    // A device record between the runs does not disturb the x index, which runs on to 80.
    QTest::newRow("other records between samples")
        << LogSteps{layout2, on1, samplesStep(40), kindStep(1), samplesStep(40)} << PointRuns{{0, 0, 80}}
        << PointRuns{{0, 0, 80}} << true;
    // At 60 per minute 3000 points fit; switching to 12 per minute lowers the limit to 1441,
    // already passed, so the last 100 samples add no points. No layout or kind is set, so
    // conductivity stays inactive.
    QTest::newRow("a lower rate after the limit's points")
        << LogSteps{rateStep(0), samplesStep(3000), rateStep(1), samplesStep(100)} << PointRuns{{0, 0, 3000}}
        << PointRuns{} << false;
    // At 12 per minute the index stops at 1441; at 60 per minute it goes on
    // from there with the next sample.
    QTest::newRow("a higher rate lets the points go on")
        << LogSteps{layout2, on1, rateStep(1), samplesStep(2000), rateStep(0), samplesStep(10)}
        << PointRuns{{0, 0, 1441}, {1441, 2000, 10}} << PointRuns{{0, 0, 1441}, {1441, 2000, 10}} << true;
    // x counts every sample, so the first conductivity point after switching on sits at x 50.
    QTest::newRow("conductivity switched on during the log")
        << LogSteps{layout2, kindStep(0), samplesStep(50), on1, samplesStep(50)} << PointRuns{{0, 0, 100}}
        << PointRuns{{50, 50, 50}} << true;
    // Layout 1 stops new conductivity points and leaves the curve inactive at the end.
    QTest::newRow("conductivity switched off again")
        << LogSteps{layout2, on1, samplesStep(30), layoutStep(1), samplesStep(30)} << PointRuns{{0, 0, 60}}
        << PointRuns{{0, 0, 30}} << false;
    // The flag is set by samples within the limit only.
    QTest::newRow("switched off beyond the limit")
        << LogSteps{layout2, on1, rateStep(1), samplesStep(1441), kindStep(0), samplesStep(5)}
        << PointRuns{{0, 0, 1441}} << PointRuns{{0, 0, 1441}} << true;
    // Switching on after the limit adds no point and leaves the flag unset.
    QTest::newRow("switched on beyond the limit")
        << LogSteps{layout2, kindStep(0), rateStep(1), samplesStep(1500), on1, samplesStep(5)}
        << PointRuns{{0, 0, 1441}} << PointRuns{} << false;
    // The limit falls within the second run: points stop at 1441 of the 2000 samples.
    QTest::newRow("limit reached inside a run")
        << LogSteps{layout2, on1, rateStep(1), samplesStep(1000), kindStep(1), samplesStep(1000)}
        << PointRuns{{0, 0, 1441}} << PointRuns{{0, 0, 1441}} << true;
}

void TestLogReader::chartFollowsTheReaderState()
{
    QFETCH(LogSteps, steps);
    QFETCH(PointRuns, temperature);
    QFETCH(PointRuns, conductivity);
    QFETCH(bool, conductivityActive);
    // The log has no checksum, and the result is not checked.
    readBytes(buildLog(steps));

    std::vector<std::pair<double, double>> wantTemperature;
    for (const PointRun &run : temperature) {
        for (int i = 0; i < run.count; ++i)
            wantTemperature.emplace_back(run.firstX + i, (run.firstSample + i) % 100);
    }
    std::vector<std::pair<double, double>> wantConductivity;
    // Conductivity points skip every sample number divisible by 7, matching buildLog's encoding.
    for (const PointRun &run : conductivity) {
        for (int i = 0; i < run.count; ++i) {
            if ((run.firstSample + i) % 7 != 0)
                wantConductivity.emplace_back(run.firstX + i, (run.firstSample + i) % 7);
        }
    }
    std::vector<std::pair<double, double>> gotTemperature;
    for (const CurvePoint &p : m_chart.temperature())
        gotTemperature.emplace_back(p.x, p.y);
    std::vector<std::pair<double, double>> gotConductivity;
    for (const CurvePoint &p : m_chart.conductivity())
        gotConductivity.emplace_back(p.x, p.y);
    QVERIFY(gotTemperature == wantTemperature);
    QVERIFY(gotConductivity == wantConductivity);
    // The curves' size() must agree with what iterating them produced.
    QCOMPARE(m_chart.temperature().size(), wantTemperature.size());
    QCOMPARE(m_chart.conductivity().size(), wantConductivity.size());
    QCOMPARE(m_chart.conductivity().isActive(), conductivityActive);
}

void TestLogReader::sampleRuns_data()
{
    // Run lengths of sample records; -1 stands for one other record, -2 for
    // a refused sample (layout 3), after which no sample is taken.
    QTest::addColumn<QList<int>>("pattern");
    // Rows probe run lengths around multiples of 32, the block size the row names refer to.
    QTest::newRow("shorter than a block") << QList<int>{5};
    QTest::newRow("one block less one") << QList<int>{31};
    QTest::newRow("one block") << QList<int>{32};
    QTest::newRow("one block and one") << QList<int>{33};
    QTest::newRow("many blocks") << QList<int>{32 * 40 + 17};
    QTest::newRow("other record at a block's start") << QList<int>{32, -1, 40};
    QTest::newRow("other record at a block's end") << QList<int>{31, -1, 64};
    QTest::newRow("other record inside the second block") << QList<int>{45, -1, 45, -1, 1};
    QTest::newRow("other records side by side") << QList<int>{70, -1, -1, -1, 70};
    QTest::newRow("log ends with a partial block") << QList<int>{100, -1, 3};
    QTest::newRow("refused sample inside a block") << QList<int>{20, -2, 50};
}

void TestLogReader::sampleRuns()
{
    QFETCH(QList<int>, pattern);
    // Every byte of a sample record varies, so that a byte taken from the
    // wrong place or the wrong record shows.
    const auto sampleBytes = [](int i) {
        return std::array<std::uint8_t, 7>{
            std::uint8_t(i * 7 + 3),  std::uint8_t(i * 11), std::uint8_t(i * 13 + 1), std::uint8_t(i * 17),
            std::uint8_t(i * 19 + 5), std::uint8_t(i * 23), std::uint8_t(i * 29 + 7)};
    };
    RecordWriter w;
    // Layout 2 and program kind 1, so samples are accepted and the conductivity curve is active.
    w.value(RecCycle, 1, 0, 2);
    w.value(RecDevice, 1, 0, 1);
    int written = 0;
    int expected = 0;
    bool refused = false;
    for (int step : pattern) {
        if (step == -1) {
            // An unknown record type with every payload byte set, between runs of samples.
            w.value(99, 0x12345678u, 0x9a, 0xbc, 0xde);
        } else if (step == -2) {
            // Switching to layout 3 makes the following sample refused, and all samples written
            // after it must be dropped as well.
            w.value(RecCycle, 1, 0, 3);
            w.raw(RecSample, 60, 0, 0, 20);
            refused = true;
        } else {
            for (int i = 0; i < step; ++i, ++written) {
                const auto b = sampleBytes(written);
                // The byte index runs over all samples written, so the bytes after a refusal
                // continue the sequence but are not expected.
                w.raw(RecSample, b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
            }
            // The expected count stops growing at the first refusal.
            if (!refused)
                expected = written;
        }
    }
    w.appendChecksum("runs.blg");
    // Intact, because appendChecksum covered every record, refused ones included.
    QVERIFY(readBytes(w.data(), "runs.blg"));

    QCOMPARE(int(m_samples.size()), expected);
    for (int i = 0; i < expected; ++i) {
        const auto b = sampleBytes(i);
        const CurveSample &s = m_samples[size_t(i)];
        QCOMPARE(s.temperature, b[0]);
        // Conductivity is built from bytes 1 and 2, low byte first; bytes 5 and 6 are not checked,
        // but they vary so that a misaligned read shows.
        QCOMPARE(s.conductivity, std::uint16_t(b[1] | b[2] << 8));
        QCOMPARE(s.phaseGate, b[3]);
        QCOMPARE(s.extraValue, b[4]);
    }
    // Every kept sample gets a point: the longest run, 32 × 40 + 17 = 1297, lies far below the
    // 7201 limit at the default 60 per minute.
    const std::vector<CurvePoint> temperature = TestLogReader::points(m_chart.temperature());
    QCOMPARE(int(temperature.size()), expected);
    for (int i = 0; i < expected; ++i) {
        QCOMPARE(temperature[size_t(i)].x, double(i));
        QCOMPARE(temperature[size_t(i)].y, double(sampleBytes(i)[0]));
    }
}

void TestLogReader::a0FromCurve_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<double>("expected");
    // The rule written out here on its own: seconds weighted by
    // 10^((T - 80) / 10) from 65 °C on, added sample by sample.
    struct Run
    {
        int count;
        int temperature;
        double seconds;
    };
    // Adds the weighted seconds run by run, in the same order as the samples, for comparison with
    // the reader's sum.
    const auto weighted = [](std::initializer_list<Run> runs) {
        double a0 = 0;
        for (const Run &run : runs) {
            for (int i = 0; i < run.count; ++i) {
                if (run.temperature >= 65)
                    a0 += std::pow(10.0, (run.temperature - 80) / 10.0) * run.seconds;
            }
        }
        return a0;
    };
    const auto samples = [](RecordWriter &w, int count, int temperature) {
        for (int i = 0; i < count; ++i)
            w.raw(RecSample, std::uint8_t(temperature), 0, 0, 20);
    };

    RecordWriter tenMinutes;
    tenMinutes.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
    samples(tenMinutes, 600, 90);
    // 600 samples × 1 s × weight 10 = 6000.
    QTest::newRow("ten minutes at 90 °C, one sample a second") << tenMinutes.data() << 6000.0;

    RecordWriter slow;
    // Sampling code 1 means one sample every 5 s: 120 × 5 s × 10 = 6000.
    slow.raw(RecVersion, 221, 0, 3, 0, 0, 0, 1);
    samples(slow, 120, 90);
    QTest::newRow("ten minutes at 90 °C, one sample in 5 s") << slow.data() << 6000.0;

    RecordWriter cold;
    samples(cold, 300, 20);
    // 20 °C and 64 °C both lie below the threshold, so 600 samples add nothing.
    samples(cold, 300, 64);
    QTest::newRow("below 65 °C counts nothing") << cold.data() << 0.0;

    RecordWriter threshold;
    samples(threshold, 40, 64);
    samples(threshold, 1, 65);
    samples(threshold, 40, 64);
    // Only the single 65 °C sample counts, with weight 10^-1.5 for 1 s.
    QTest::newRow("65 °C counts") << threshold.data() << weighted({{1, 65, 1}});

    RecordWriter beforeVersion;
    samples(beforeVersion, 100, 80);
    beforeVersion.raw(RecVersion, 221, 0, 3, 0, 0, 0, 1);
    samples(beforeVersion, 100, 80);
    // 100 samples × 1 s × 1 = 100, then, after code 1, 100 × 5 s × 1 = 500, giving 600.
    QTest::newRow("before any version record a second each, then 5 s") << beforeVersion.data() << 600.0;

    RecordWriter rateChange;
    rateChange.raw(RecVersion, 221, 0, 3, 0, 0, 0, 1);
    samples(rateChange, 120, 80);
    rateChange.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
    samples(rateChange, 60, 90);
    // 120 × 5 s × 1 = 600 at 80 °C, then 60 × 1 s × 10 = 600 at 90 °C, giving 1200.
    QTest::newRow("sampling rate changes mid-log") << rateChange.data() << 1200.0;

    // Blocks below 65 °C next to blocks above it, and runs that do not fill
    // a block.
    RecordWriter mixed;
    mixed.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
    samples(mixed, 70, 30);
    samples(mixed, 33, 93);
    samples(mixed, 5, 64);
    samples(mixed, 50, 71);
    // An unknown record in the middle does not interrupt the sum.
    mixed.value(99, 0);
    samples(mixed, 7, 85);
    // At code 0 each sample stands for 1 s; the 30 °C and 64 °C runs contribute nothing.
    QTest::newRow("across blocks and runs")
        << mixed.data() << weighted({{70, 30, 1}, {33, 93, 1}, {5, 64, 1}, {50, 71, 1}, {7, 85, 1}});

    RecordWriter refused;
    refused.value(RecCycle, 1, 0, 3);
    samples(refused, 100, 90);
    // Layout 3 refuses every sample, so none is weighted.
    QTest::newRow("samples refused by their layout") << refused.data() << 0.0;

    RecordWriter event;
    event.value(RecFilterTime, 1);
    event.value(RecFilterCycle, 3);
    // Event records only, no samples, so A0 is 0.
    QTest::newRow("no curve") << event.data() << 0.0;
}

void TestLogReader::a0FromCurve()
{
    QFETCH(QByteArray, log);
    QFETCH(double, expected);
    readBytes(log);
    // Whole numbers add up exactly in double precision; other sums may take
    // their samples in another order and differ in the last bits.
    const double tolerance = expected == std::round(expected) ? 0 : 1e-12 * expected;
    // Prints both values with 17 significant digits, so a mismatch in the last bits is visible.
    QVERIFY2(std::abs(m_info.a0FromCurve - expected) <= tolerance,
             qPrintable(QStringLiteral("%1 instead of %2")
                            .arg(m_info.a0FromCurve, 0, 'g', 17)
                            .arg(expected, 0, 'g', 17)));
}

void TestLogReader::generatedLogsReportTheCurvesA0_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("perMinute");
    QTest::addColumn<int>("disinfectionMinutes");
    QTest::addColumn<bool>("aborted");
    QTest::newRow("2.21, 60/min") << 221 << 60 << 22 << false;
    QTest::newRow("2.21, 12/min") << 221 << 12 << 22 << false;
    QTest::newRow("2.22, 60/min, long hold") << 222 << 60 << 40 << false;
    QTest::newRow("2.30, 12/min, short hold") << 230 << 12 << 3 << false;
    QTest::newRow("aborted during the hold") << 221 << 60 << 22 << true;
}

// The generator's controller reports the A0 of its own curve, so the
// reader's value from the same samples must round to it.
void TestLogReader::generatedLogsReportTheCurvesA0()
{
    QFETCH(int, firmware);
    QFETCH(int, perMinute);
    QFETCH(int, disinfectionMinutes);
    QFETCH(bool, aborted);
    LogGen::ProcessPlan plan;
    plan.firmware = std::uint16_t(firmware);
    plan.samplesPerMinute = perMinute;
    plan.disinfectionMinutes = disinfectionMinutes;
    // Ends the generated process after 65 minutes, during the hold according to the row name.
    if (aborted)
        plan.abortAfterMinutes = 65;
    QByteArray log = LogGen::makeProcessLog(plan);
    readBytes(log);
    // Makes sure the curve reached the threshold, so the comparison below is not between two
    // zeros.
    QVERIFY(m_info.a0FromCurve > 0);
    // The generator's reported A0 is an integer; the reader's sum from the same samples must round
    // to it.
    QCOMPARE(double(m_info.a0Value), std::round(m_info.a0FromCurve));
}

void TestLogReader::versionText_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2.21.3") << 221 << 3 << QStringLiteral("2.21.3");
    // Major is version / 100 and minor is version % 100, printed without padding.
    QTest::newRow("no leading zeros") << 205 << 0 << QStringLiteral("2.5.0");
    // A version record with all zeros still yields a text, unlike a log with no version record,
    // which keeps "---".
    QTest::newRow("all zero") << 0 << 0 << QStringLiteral("0.0.0");
    QTest::newRow("below 100") << 9 << 7 << QStringLiteral("0.9.7");
    QTest::newRow("round hundreds") << 1000 << 10 << QStringLiteral("10.0.10");
    // The largest 16-bit version, 65535, gives major 655 and minor 35; the build is the third
    // byte.
    QTest::newRow("largest") << 65535 << 255 << QStringLiteral("655.35.255");
}

void TestLogReader::versionText()
{
    QFETCH(int, version);
    QFETCH(int, build);
    QFETCH(QString, expected);
    RecordWriter w;
    // Only four payload bytes, which the reader accepts for the version text.
    w.raw(RecVersion, std::uint8_t(version & 0xff), std::uint8_t(version >> 8), std::uint8_t(build), 0);
    readBytes(w.data());
    QCOMPARE(m_info.versionText, expected);
    RecordWriter event;
    // Event version records are formatted the same way.
    event.raw(RecFilterVersion, std::uint8_t(version & 0xff), std::uint8_t(version >> 8), std::uint8_t(build),
              0);
    readBytes(event.data());
    QCOMPARE(m_info.versionText, expected);
}

void TestLogReader::chartKeepsItsSamples()
{
    // The chart shows the samples it was read with, even when the caller's
    // list is read into again without it.
    RecordWriter first;
    first.raw(RecSample, 30, 0, 0, 20);
    first.raw(RecSample, 31, 0, 0, 20);
    readBytes(first.data());
    RecordWriter second;
    second.raw(RecSample, 90, 0, 0, 20);
    // With no chart, the read refills the caller's sample list and leaves m_chart alone, which
    // still shows the first read's two points.
    ReadLogData(second.data(), "x.blg", m_info, m_samples, nullptr);
    QCOMPARE(m_samples.size(), size_t(1));
    QCOMPARE(m_samples[0].temperature, 90);
    const std::vector<CurvePoint> got = TestLogReader::points(m_chart.temperature());
    QCOMPARE(got.size(), size_t(2));
    QCOMPARE(got[0].y, 30.0);
    QCOMPARE(got[1].y, 31.0);
}

void TestLogReader::nothingSurvivesFromEarlierRead()
{
    RecordWriter full;
    // Sets many info fields, 100 samples and the unlock flag, so any leftover would show after the
    // next read.
    full.value(RecStart, 99);
    full.value(RecCycle, 5, 0, 2);
    full.value(RecDevice, 6, 2, 1);
    full.raw(RecVersion, 221, 0, 3, 0, 0, 0, 1);
    for (int i = 0; i < 100; ++i)
        full.raw(RecSample, 60, 1, 0, 20);
    full.pair(RecResult, 1, 0);
    full.value(RecUnlock, 3);
    readBytes(full.data());
    QVERIFY(!m_samples.empty());

    RecordWriter small;
    // A single event record that sets only the cycle number.
    small.value(RecFilterCycle, 3);
    readBytes(small.data());
    // The default info, plus the two values this small read must give, is the full expected state.
    sctLogInfo expected;
    expected.cycleNumber = 3;
    expected.errorFlags = ErrorFlagsUntilResult;
    // logInfoFields lists every field with its name and value; the lists are compared by index and
    // a mismatch reports the field's name.
    const auto got = logInfoFields(m_info);
    const auto want = logInfoFields(expected);
    for (size_t i = 0; i < got.size(); ++i) {
        QVERIFY2(got[i].number == want[i].number && got[i].date == want[i].date &&
                     got[i].flag == want[i].flag && got[i].text == want[i].text,
                 got[i].name);
    }
    QVERIFY(m_samples.empty());
    // Both curves are emptied, because this read got the chart again.
    QVERIFY(m_chart.temperature().isEmpty());
    QVERIFY(m_chart.conductivity().isEmpty());
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLogReader)
#include "tst_logreader.moc"
