/*
 * Tests the settings layer. SettingsStore moves AppSettings to and from an IniFile and picks where
 * the ini file lives, AdminKey grants admin rights from a KEY file, and VersionText formats the
 * version. The settings tests run in memory: write() fills an IniFile, serialize() and parse()
 * stand in for saving and loading the file, and read() fills an AppSettings. This checks defaults,
 * layout and tolerance of bad values without touching disk. Only the ini path and admin key tests
 * use temporary folders.
 */
#include "adminkey.h"
#include "inifile.h"
#include "settings.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Creates or overwrites a file with the given bytes, used for KEY files.
    static void writeText(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void defaults();
    void roundTrip();
    void newFileLayout();
    void wrongForms();
    void iniPath();
    void adminKey_data();
    void adminKey();
    void versionText();
};

void TestSettings::defaults()
{
    IniFile empty;
    AppSettings s;
    // Reading an ini with no entries leaves every field at its default, including a work folder
    // named Corvanta.
    SettingsStore::read(empty, s);
    QCOMPARE(s.workDir, SettingsStore::defaultWorkDir());
    QVERIFY(s.workDir.endsWith(QDir::separator() + QStringLiteral("Corvanta")));
    QCOMPARE(s.deviceIp, QStringLiteral("0.0.0.0"));
    QCOMPARE(s.devicePassword, QStringLiteral("5829"));
    QCOMPARE(s.devicePort, 0);
    QCOMPARE(s.useBroadcast, false);
    QCOMPARE(s.languageId, 0);
    QVERIFY(s.importPath.isEmpty() && s.backupPath.isEmpty() && s.printerName.isEmpty());
}

void TestSettings::roundTrip()
{
    AppSettings s;
    s.workDir = QStringLiteral("D:\\Daten\\Corvanta");
    s.importPath = QStringLiteral("E:\\LOG");
    s.backupPath = QStringLiteral("/srv/backup");
    s.printerName = QStringLiteral("PDF");
    s.deviceIp = QStringLiteral("127.0.0.2");
    s.devicePassword = QStringLiteral("1234");
    s.devicePort = 8002;
    s.useBroadcast = true;
    s.languageId = 1031;
    IniFile ini;
    SettingsStore::write(ini, s, 1033);
    IniFile again;
    // Serializing and parsing again mirrors saving and reloading the file, so the values must
    // survive the text form, backslashes included.
    again.parse(ini.serialize());
    AppSettings r;
    SettingsStore::read(again, r);
    QCOMPARE(r.workDir, s.workDir);
    QCOMPARE(r.importPath, s.importPath);
    QCOMPARE(r.backupPath, s.backupPath);
    QCOMPARE(r.printerName, s.printerName);
    QCOMPARE(r.deviceIp, s.deviceIp);
    QCOMPARE(r.devicePassword, s.devicePassword);
    QCOMPARE(r.devicePort, 8002);
    QCOMPARE(r.useBroadcast, true);
    // The language in use is stored, not the one the run started with.
    QCOMPARE(r.languageId, 1033);
}

void TestSettings::newFileLayout()
{
    IniFile ini;
    SettingsStore::write(ini, AppSettings(), 0);
    const QString text = QString::fromUtf8(ini.serialize());
    // Keeps only the text before '=' on each non-empty line. Section headers stay whole and keys
    // lose their values, so the list fixes the order of both sections and keys.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList names;
    for (const QString &line : lines)
        names << line.section(QLatin1Char('='), 0, 0);
    QCOMPARE(names, QStringList({QStringLiteral("[PATH]"), QStringLiteral("WORK"), QStringLiteral("IMPORT"),
                                 QStringLiteral("BACKUP"), QStringLiteral("[PRINTER]"), QStringLiteral("DEVICE"),
                                 QStringLiteral("[ETH]"), QStringLiteral("IP"), QStringLiteral("PWD"),
                                 QStringLiteral("PORT"), QStringLiteral("BROADCAST"), QStringLiteral("[LANG]"),
                                 QStringLiteral("ID"), QStringLiteral("[DOWNLOAD]"), QStringLiteral("AUTO"),
                                 QStringLiteral("[ARCHIVE]"), QStringLiteral("ON"), QStringLiteral("DIR")}));
    // A false flag is written as 0, and the default password is written out too.
    QVERIFY(text.contains(QStringLiteral("BROADCAST=0\n")));
    QVERIFY(text.contains(QStringLiteral("PWD=5829\n")));
}

void TestSettings::wrongForms()
{
    IniFile ini;
    // Lowercase and mixed-case names with CRLF line ends are still found, since broadcast=7 is
    // read. A value with trailing letters such as 80x is rejected outright to 0, not read as 80.
    ini.parse("[eth]\r\nport=80x\r\nbroadcast=7\r\n[Lang]\r\nID=abc\r\n");
    AppSettings s;
    SettingsStore::read(ini, s);
    QCOMPARE(s.devicePort, 0);
    QCOMPARE(s.useBroadcast, true); // any integer but 0
    QCOMPARE(s.languageId, 0);
}

void TestSettings::iniPath()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("corvanta-printer"));
    // The ini is named after the program with .ini appended, and an .exe extension is replaced:
    // Printer.exe gives Printer.ini.
    QCOMPARE(SettingsStore::iniPathFor(program, QStringLiteral("/fallback")),
             dir.filePath(QStringLiteral("corvanta-printer.ini")));
    QCOMPARE(SettingsStore::iniPathFor(dir.filePath(QStringLiteral("Printer.exe")), QStringLiteral("/fallback")),
             dir.filePath(QStringLiteral("Printer.ini")));
    // A program folder that cannot be written sends the file to the user's folder.
    const QString missing = dir.filePath(QStringLiteral("gone/corvanta-printer"));
    // The fallback folder is used as given, although the test never creates it.
    QCOMPARE(SettingsStore::iniPathFor(missing, dir.filePath(QStringLiteral("config"))),
             dir.filePath(QStringLiteral("config/corvanta-printer.ini")));
}

void TestSettings::adminKey_data()
{
    QTest::addColumn<QByteArray>("inCurrent");  // null: no file
    QTest::addColumn<QByteArray>("inProgram");
    QTest::addColumn<int>("isAdmin");
    const QByteArray code = AdminKey::Code;
    const QByteArray none;
    // Together the rows fix the rule. The first line must begin with the exact code, case
    // included; anything after it is ignored. A leading blank, a shortened code or a code on a
    // later line fails.
    QTest::newRow("no key file") << none << none << 0;
    QTest::newRow("exact code") << code << none << 1;
    QTest::newRow("code and line end") << code + "\r\n" << none << 1;
    QTest::newRow("more characters on the line") << code + "ffff trailing" << none << 1;
    QTest::newRow("capitals") << code.toUpper() << none << 0;
    QTest::newRow("leading blank") << " " + code << none << 0;
    QTest::newRow("too short") << code.left(31) << none << 0;
    QTest::newRow("code on the second line") << "x\n" + code << none << 0;
    // An empty but non-null array writes an empty KEY file, unlike none, which writes no file at
    // all.
    QTest::newRow("empty file") << QByteArray("") << none << 0;
    QTest::newRow("program folder") << none << code << 1;
    // The program folder's KEY is consulted only when the current folder has none. A wrong key in
    // the current folder decides the result on its own.
    QTest::newRow("wrong code here decides") << QByteArray("wrong") << code << 0;
}

void TestSettings::adminKey()
{
    QFETCH(QByteArray, inCurrent);
    QFETCH(QByteArray, inProgram);
    QFETCH(int, isAdmin);
    QTemporaryDir current;
    QTemporaryDir program;
    if (!inCurrent.isNull())
        writeText(current.filePath(QStringLiteral("KEY")), inCurrent);
    if (!inProgram.isNull())
        writeText(program.filePath(QStringLiteral("KEY")), inProgram);
    // check() returns an int, expected to be 1 for admin and 0 otherwise.
    QCOMPARE(AdminKey::check(current.path(), program.path()), isAdmin);
}

void TestSettings::versionText()
{
    const QString text = VersionText();
    // The version must be exactly "Version" followed by four dot-separated numbers.
    QVERIFY2(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+\\.\\d+$")).match(text).hasMatch(),
             qPrintable(text));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
