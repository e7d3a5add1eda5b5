/*
 * Checks how controller search replies are parsed into an sctRegler record, and how ControllerLink
 * filters incoming datagrams. Each check is a data-driven Qt test. ParseReglerReply takes a
 * datagram and the sender's address and fills IP, DeviceName, Version and MAC. If the reply is
 * refused it returns false and leaves the record untouched. accepts decides by the sender's
 * address and port, while isStatusReply and parameterAnswer decide by the leading bytes of a
 * Datagram. The helper reply builds well-formed replies, and B builds byte arrays with embedded
 * NULs.
 */
#include "controller.h"
#include "regler.h"
#include "udplink.h"

#include <QTest>

namespace {

// A search reply as a controller sends it: string 1 with five fields before
// the device name, string 2 with the version dump in field 2 and the MAC in
// field 6, each string ended by NUL.
QByteArray reply(const QByteArray &name, const QByteArray &version, const QByteArray &mac)
{
    // String 1 holds the five fields KT390, APP, 1, A and ctl, and the device name is everything
    // after them. In string 2, V is field 1, the version is field 2, the digits 1 2 3 fill fields
    // 3 to 5, and the MAC is field 6.
    return QByteArray("KT390 APP 1 A ctl ") + name + '\0' + QByteArray("V ") + version +
           QByteArray(" 1 2 3 ") + mac + '\0';
}

// The bytes of a literal, embedded NUL bytes included.
template <qsizetype N> QByteArray B(const char (&text)[N])
{
    // N - 1 drops only the terminating NUL that the literal adds. Constructing a QByteArray from a
    // plain char pointer would stop at the first embedded NUL.
    return QByteArray(text, N - 1);
}

} // namespace

class TestRegler : public QObject
{
    Q_OBJECT

private slots:
    void parsesReply_data();
    void parsesReply();
    void refusesBrokenReply_data();
    void refusesBrokenReply();
    void versionField_data();
    void versionField();
    void acceptance_data();
    void acceptance();
    void statusReply_data();
    void statusReply();
    void parameterAnswer_data();
    void parameterAnswer();
};

void TestRegler::parsesReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("mac");
    QTest::newRow("typical") << reply("Station 3", "0000DD0003", "00:1A:2B:3C:4D:5E")
                             << QStringLiteral("Station 3") << QStringLiteral("2.21.3")
                             << QStringLiteral("00:1A:2B:3C:4D:5E");
    QTest::newRow("MAC followed by more fields")
        << reply("W", "0000CD0003", "AA:BB x y") << QStringLiteral("W") << QStringLiteral("2.5.3")
        << QStringLiteral("AA:BB");
    // A version field of 0 is reported as n.A. instead of being decoded into digits.
    QTest::newRow("no version") << reply("W", "0", "M") << QStringLiteral("W") << QStringLiteral("n.A.")
                                << QStringLiteral("M");
    // The blank after field 5 is present but nothing follows it, so the reply is still accepted
    // with an empty MAC.
    QTest::newRow("empty MAC after the fifth field")
        << B("a b c d e Name\0V 0 1 2 3 \0") << QStringLiteral("Name") << QStringLiteral("n.A.") << QString();
    // Tabs and runs of blanks separate the fields. The name is the rest of string 1, so it keeps
    // its inner double blank. The version field -- becomes --.--.--.
    QTest::newRow("white space runs between fields")
        << B("a  b\tc d e  Spül  1\0V  -- 1 2 3 MAC\0") << QStringLiteral("Spül  1")
        << QStringLiteral("--.--.--") << QStringLiteral("MAC");
    QTest::newRow("empty device name")
        << B("a b c d e \0V 0 1 2 3 M\0") << QString() << QStringLiteral("n.A.") << QStringLiteral("M");
    // The name is padded so that the whole reply is exactly 400 bytes. Together with the
    // one-byte-longer row that is refused, this pins the limit at 400.
    QTest::newRow("reply exactly as long as the buffer")
        << reply(QByteArray(400 - reply("", "0", "M").size(), 'n'), "0", "M")
        << QString(400 - reply("", "0", "M").size(), QLatin1Char('n')) << QStringLiteral("n.A.")
        << QStringLiteral("M");
}

void TestRegler::parsesReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, mac);
    // Device names are Windows-1252 text.
    datagram.replace(QByteArray("Spül"), QByteArray("Sp\xfcl"));
    sctRegler regler;
    QVERIFY(ParseReglerReply(datagram, QStringLiteral("127.0.0.2"), regler));
    QCOMPARE(regler.IP, QStringLiteral("127.0.0.2"));
    QCOMPARE(regler.DeviceName, name);
    QCOMPARE(regler.Version, version);
    QCOMPARE(regler.MAC, mac);
}

void TestRegler::refusesBrokenReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no NUL at all") << QByteArray("a b c d e Name V 0 1 2 3 M");
    QTest::newRow("string 2 without NUL") << B("a b c d e Name\0V 0 1 2 3 M");
    QTest::newRow("string 1 without blank") << B("abcde\0V 0 1 2 3 M\0");
    QTest::newRow("string 1 with four fields") << B("a b c d\0V 0 1 2 3 M\0");
    QTest::newRow("string 1 without name field") << B("a b c d e\0V 0 1 2 3 M\0");
    QTest::newRow("string 2 with one field") << B("a b c d e N\0V\0");
    QTest::newRow("string 2 with four fields") << B("a b c d e N\0V 0 1 2\0");
    // Compare the empty-MAC row, which is accepted: field 5 must be followed by a blank before the
    // MAC.
    QTest::newRow("string 2 with five fields, no blank after") << B("a b c d e N\0V 0 1 2 3\0");
    QTest::newRow("only NULs") << QByteArray(40, '\0');
    QTest::newRow("only blanks and a NUL") << QByteArray(30, ' ') + '\0';
    // A 400-byte name alone already makes the reply longer than 400 bytes.
    QTest::newRow("longer than the buffer") << reply(QByteArray(400, 'n'), "0", "M");
    QTest::newRow("one byte longer than the buffer")
        << reply(QByteArray(401 - reply("", "0", "M").size(), 'n'), "0", "M");
}

void TestRegler::refusesBrokenReply()
{
    QFETCH(QByteArray, datagram);
    // The record is pre-filled in member order IP, MAC, DeviceName, Version, so any partial write
    // by a refused parse would show up below.
    sctRegler regler{QStringLiteral("ip"), QStringLiteral("mac"), QStringLiteral("name"),
                     QStringLiteral("v")};
    QVERIFY(!ParseReglerReply(datagram, QStringLiteral("127.0.0.2"), regler));
    // Nothing of a refused reply reaches the record.
    QCOMPARE(regler.IP, QStringLiteral("ip"));
    QCOMPARE(regler.MAC, QStringLiteral("mac"));
    QCOMPARE(regler.DeviceName, QStringLiteral("name"));
    QCOMPARE(regler.Version, QStringLiteral("v"));
}

void TestRegler::versionField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("version");
    QTest::newRow("0") << QByteArray("0") << QStringLiteral("n.A.");
    QTest::newRow("dash") << QByteArray("-") << QStringLiteral("--.--.--");
    QTest::newRow("dashes") << QByteArray("--.--") << QStringLiteral("--.--.--");
    // The expected 2.21.3 fits reading DD00 as a little-endian hex value, 0x00DD = 221, split by
    // 100 into 2 and 21, with 03 giving 3.
    QTest::newRow("DD0003") << QByteArray("0102DD0003") << QStringLiteral("2.21.3");
    QTest::newRow("CD0003") << QByteArray("0102CD0003") << QStringLiteral("2.5.3");
    QTest::newRow("lower case hex") << QByteArray("0000cd0003") << QStringLiteral("2.5.3");
    // E803 read little-endian is 0x03E8 = 1000, split into 10 and 0, and 0A is 10.
    QTest::newRow("little-endian high byte") << QByteArray("0000E8030A") << QStringLiteral("10.0.10");
    // FFFF is 65535, which gives 655.35, and FF gives 255.
    QTest::newRow("largest") << QByteArray("0000FFFFFF") << QStringLiteral("655.35.255");
    QTest::newRow("no digits") << QByteArray("0000xxxxxx") << QStringLiteral("0.0.0");
    QTest::newRow("digits stop at the first other character")
        << QByteArray("0000D.0003") << QStringLiteral("0.13.3");
    QTest::newRow("short field") << QByteArray("01") << QStringLiteral("0.0.0");
    QTest::newRow("leading zeros are no missing version")
        << QByteArray("00000003") << QStringLiteral("7.68.0");
}

void TestRegler::versionField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, version);
    sctRegler regler;
    // The field under test is placed as field 2 of string 2. Everything else in the reply is
    // fixed.
    QVERIFY(ParseReglerReply(reply("N", field, "M"), QStringLiteral("127.0.0.2"), regler));
    QCOMPARE(regler.Version, version);
}

void TestRegler::acceptance_data()
{
    QTest::addColumn<bool>("useBroadcast");
    QTest::addColumn<QString>("peerIp");
    QTest::addColumn<int>("peerPort");
    QTest::addColumn<qint64>("expectedPort");
    QTest::addColumn<bool>("accepted");
    const QString device = QStringLiteral("127.0.0.2");
    QTest::newRow("right sender") << false << device << 8001 << qint64(8001) << true;
    QTest::newRow("other port") << false << device << 8002 << qint64(8001) << false;
    QTest::newRow("other address") << false << QStringLiteral("127.0.0.3") << 8001 << qint64(8001) << false;
    // The low 16 bits of 1234 + 65536 equal 1234, so the port must be compared at full width and
    // must not match.
    QTest::newRow("port beyond 16 bits never matches")
        << false << device << 1234 << qint64(1234 + 65536) << false;
    // With useBroadcast true, neither the sender's address nor its port is checked.
    QTest::newRow("direct: any sender")
        << true << QStringLiteral("127.0.0.9") << 4711 << qint64(8001) << true;
}

void TestRegler::acceptance()
{
    QFETCH(bool, useBroadcast);
    QFETCH(QString, peerIp);
    QFETCH(int, peerPort);
    QFETCH(qint64, expectedPort);
    QFETCH(bool, accepted);
    const Datagram d("APP:", peerIp, quint16(peerPort));
    QCOMPARE(ControllerLink::accepts(d, useBroadcast, QStringLiteral("127.0.0.2"), expectedPort), accepted);
}

void TestRegler::statusReply_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isReply");
    // The check is a case-sensitive match of the first four bytes against APP:, so three bytes are
    // too few.
    QTest::newRow("bare") << QByteArray("APP:") << true;
    QTest::newRow("with text") << B("APP: KT390 ready\0") << true;
    QTest::newRow("lower case") << QByteArray("app:xyz") << false;
    QTest::newRow("three bytes") << QByteArray("APP") << false;
    QTest::newRow("other") << QByteArray("0 9 INFO") << false;
}

void TestRegler::statusReply()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isReply);
    QCOMPARE(ControllerLink::isStatusReply(Datagram(bytes, QStringLiteral("127.0.0.2"), 8001)), isReply);
}

void TestRegler::parameterAnswer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isAnswer");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("typical") << B("0 7 5829\0") << true << QByteArray("5829");
    // Only byte 0 (0) and byte 2 (7) are checked. The value runs from byte 4 up to the first NUL.
    QTest::newRow("bytes 1 and 3 not tested") << B("0x7y4711\0rest") << true << QByteArray("4711");
    QTest::newRow("no NUL: to the end") << QByteArray("0 7 4711") << true << QByteArray("4711");
    QTest::newRow("empty value") << B("0 7 \0") << true << QByteArray();
    // The value begins at byte 4: shorter answers end before it and are no answer.
    QTest::newRow("nothing after the command") << QByteArray("0 7") << false << QByteArray();
    QTest::newRow("ends before the value") << QByteArray("0 7 ") << false << QByteArray();
    QTest::newRow("other command") << QByteArray("0 9 APP:") << false << QByteArray();
    QTest::newRow("other destination") << B("1 7 5829\0") << false << QByteArray();
    QTest::newRow("too short") << QByteArray("0 ") << false << QByteArray();
}

void TestRegler::parameterAnswer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isAnswer);
    QFETCH(QByteArray, value);
    // The result is an optional: empty for anything that is not a parameter answer, otherwise the
    // value bytes.
    const auto answer = ControllerLink::parameterAnswer(Datagram(bytes, QStringLiteral("127.0.0.2"), 8001));
    QCOMPARE(answer.has_value(), isAnswer);
    if (answer)
        QCOMPARE(*answer, value);
}

QTEST_GUILESS_MAIN(TestRegler)
#include "tst_regler.moc"
