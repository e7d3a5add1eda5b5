/*
 * Checks corvanta-cli info, which prints one JSON object per named file. Each object says whether
 * the file opened and is intact, and gives the decoded record, the chart point counts, a SHA-256
 * of the bytes and an A0 value worked out from the temperature curve. The log bytes are built
 * record by record with LogGen::RecordWriter and written into a shared temporary directory.
 * appendChecksum ties the checksum to a file name, so the same bytes under another name count as
 * damaged. The tests compare decoded values, exit statuses for mixes of good, damaged and missing
 * files, and the order of members in the raw output.
 */
#include "clirun.h"
#include "logformat.h"
#include "recordwriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace LogFormat;

class TestCliInfo : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes bytes under name in the temporary directory and returns the full path, which info
    // echoes back in its file member.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

private slots:
    void intactProcessLog();
    void exitStatus_data();
    void exitStatus();
    void fingerprintAndA0_data();
    void fingerprintAndA0();
};

void TestCliInfo::intactProcessLog()
{
    // The checksum below is computed for this exact name, so the file must be written under it.
    const QByteArray name = "003_000123456_002_00042.blg";
    LogGen::RecordWriter w;
    w.value(RecStart, 846066896);
    w.value(RecCycle, 42, 0, 2);
    w.value(RecDevice, 123456, 2, 1);
    w.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
    // \xfc is a Latin-1 byte, and the JSON output must carry it as ü in startUser.
    w.name(RecStartUser1, "J\xfcrgen");
    for (int i = 0; i < 5; ++i)
        w.raw(RecSample, 50, std::uint8_t(i == 2 ? 0 : 90), std::uint8_t(i == 2 ? 0 : 1), 20);
    w.pair(RecResult, 0, 0, 0x2c, 0x01);
    w.appendChecksum(name);
    const QString path = write(QString::fromLatin1(name), w.data());

    const CliOutput o = runCli({QStringLiteral("info"), path});
    QCOMPARE(o.status, 0);
    QCOMPARE(o.json().size(), 1);
    const QJsonObject line = o.json().first();
    QCOMPARE(line.value(QStringLiteral("file")).toString(), path);
    QCOMPARE(line.value(QStringLiteral("opened")).toBool(), true);
    QCOMPARE(line.value(QStringLiteral("intact")).toBool(), true);
    QCOMPARE(line.value(QStringLiteral("samples")).toInt(), 5);
    const QJsonObject chart = line.value(QStringLiteral("chart")).toObject();
    QCOMPARE(chart.value(QStringLiteral("temperaturePoints")).toInt(), 5);
    QCOMPARE(chart.value(QStringLiteral("conductivityPoints")).toInt(), 4);
    QCOMPARE(chart.value(QStringLiteral("conductivityActive")).toBool(), true);
    const QJsonObject record = line.value(QStringLiteral("record")).toObject();
    // These are the expected decodings of the start, version and result records written above. No
    // end record was written, and endTime is expected as 1899-12-30T00:00:00.
    QCOMPARE(record.value(QStringLiteral("startTime")).toString(), QStringLiteral("2026-10-23T10:34:56"));
    QCOMPARE(record.value(QStringLiteral("endTime")).toString(), QStringLiteral("1899-12-30T00:00:00"));
    QCOMPARE(record.value(QStringLiteral("startUser")).toString(), QStringLiteral("Jürgen"));
    QCOMPARE(record.value(QStringLiteral("versionText")).toString(), QStringLiteral("2.21.3"));
    QCOMPARE(record.value(QStringLiteral("errorFlags")).toInt(), 0);
    QCOMPARE(record.value(QStringLiteral("a0Value")).toInt(), 300);
    QCOMPARE(record.value(QStringLiteral("machineType")).toInt(), 2);
    QCOMPARE(record.value(QStringLiteral("unlockSeen")).toBool(), false);
    // record carries 40 members here and in every row of fingerprintAndA0, the missing file
    // included.
    QCOMPARE(record.size(), 40);
    // Members come in the record's order.
    QVERIFY(o.out.indexOf("\"startTime\"") < o.out.indexOf("\"startLayout\""));
    QVERIFY(o.out.indexOf("\"serviceKitUser\"") < o.out.indexOf("\"programKind\""));
}

void TestCliInfo::exitStatus_data()
{
    QTest::addColumn<QStringList>("files"); // "good", "bad", "missing"
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lines");
    // Status is 0 only when every file is intact, and 1 when any file is damaged or missing, yet
    // each file still gets its line. Status 2 comes when no file is named at all; it prints usage
    // and no lines.
    QTest::newRow("all intact") << QStringList{QStringLiteral("good"), QStringLiteral("good")} << 0 << 2;
    QTest::newRow("one damaged") << QStringList{QStringLiteral("good"), QStringLiteral("bad")} << 1 << 2;
    QTest::newRow("one missing") << QStringList{QStringLiteral("missing"), QStringLiteral("good")} << 1 << 2;
    QTest::newRow("no files") << QStringList{} << 2 << 0;
}

void TestCliInfo::exitStatus()
{
    QFETCH(QStringList, files);
    QFETCH(int, status);
    QFETCH(int, lines);
    LogGen::RecordWriter good;
    // A single filter-time record is enough for an intact file.
    good.value(RecFilterTime, 1);
    good.appendChecksum("good.blg");
    write(QStringLiteral("good.blg"), good.data());
    write(QStringLiteral("bad.blg"), good.data()); // checksum made for another name
    QStringList arguments{QStringLiteral("info")};
    for (const QString &f : files)
        arguments << m_dir.filePath(f + QStringLiteral(".blg"));
    const CliOutput o = runCli(arguments);
    QCOMPARE(o.status, status);
    QCOMPARE(o.json().size(), lines);
    // A missing file still gets a record member, with errorFlags 0.
    if (files.contains(QStringLiteral("missing"))) {
        QCOMPARE(o.json().first().value(QStringLiteral("opened")).toBool(), false);
        QCOMPARE(o.json()
                     .first()
                     .value(QStringLiteral("record"))
                     .toObject()
                     .value(QStringLiteral("errorFlags"))
                     .toInt(),
                 0);
    }
    if (status == 2)
        QVERIFY(o.err.contains("Usage"));
}

void TestCliInfo::fingerprintAndA0_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("a0");

    LogGen::RecordWriter hold;
    hold.raw(RecVersion, 221, 0, 3, 0, 0, 0, 0);
    // With one sample per second, 600 samples at 90 °C each add 10^((90-80)/10) = 10, giving an A0
    // of 6000.
    for (int i = 0; i < 600; ++i)
        hold.raw(RecSample, 90, 0, 0, 20);
    // The copy is taken before the checksum is appended, so hold stays without one and serves as
    // the damaged row below.
    LogGen::RecordWriter intact = hold;
    intact.appendChecksum("hold.blg");
    QTest::newRow("ten minutes at 90 °C") << intact.data() << QStringLiteral("hold.blg") << qint64(6000);
    // Rounded to whole units: 150 seconds at 65 °C count 150 * 10^-1.5 = 4.74.
    LogGen::RecordWriter warm;
    for (int i = 0; i < 150; ++i)
        warm.raw(RecSample, 65, 0, 0, 20);
    warm.appendChecksum("warm.blg");
    QTest::newRow("150 seconds at 65 °C") << warm.data() << QStringLiteral("warm.blg") << qint64(5);
    // Without a valid checksum, A0 is still worked out from the curve: 6000, as for the intact
    // file.
    QTest::newRow("damaged, still read") << hold.data() << QStringLiteral("damaged.blg") << qint64(6000);
    LogGen::RecordWriter event;
    event.value(RecFilterTime, 1);
    event.appendChecksum("event.blg");
    // A log without samples gives an A0 of 0.
    QTest::newRow("event, no curve") << event.data() << QStringLiteral("event.blg") << qint64(0);
    // Empty bytes mean the file is never written. The row expects an empty hash and an A0 of 0.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("missing.blg") << qint64(0);
}

void TestCliInfo::fingerprintAndA0()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(qint64, a0);
    const QString path = bytes.isEmpty() ? m_dir.filePath(name) : write(name, bytes);
    const CliOutput o = runCli({QStringLiteral("info"), path});
    QCOMPARE(o.json().size(), 1);
    const QJsonObject line = o.json().first();
    const QString sha256 =
        bytes.isEmpty()
            ? QString()
            : QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // The defaults make a member that is absent or of another type fail. So even a missing file
    // must carry sha256 as a string, empty here, and a0FromCurve as a number.
    QCOMPARE(line.value(QStringLiteral("sha256")).toString(QStringLiteral("<absent>")), sha256);
    QCOMPARE(line.value(QStringLiteral("a0FromCurve")).toInteger(-1), a0);
    // Appended: the members before them keep their places.
    const qsizetype record = o.out.indexOf("\"record\"");
    QVERIFY(record > 0 && record < o.out.indexOf("\"sha256\""));
    QVERIFY(o.out.indexOf("\"sha256\"") < o.out.indexOf("\"a0FromCurve\""));
    QCOMPARE(line.value(QStringLiteral("record")).toObject().size(), 40);
}

QTEST_GUILESS_MAIN(TestCliInfo)
#include "tst_cli_info.moc"
