#include "logfile.h"
#include "loggen.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

// The built tool in a process of its own, started as from a plain shell:
// what reaches standard error there comes from main() and from Qt as well,
// not only from the commands that the in-process tests run.
class TestCliStderr : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_log;

private slots:
    void initTestCase();
    void successIsSilent_data();
    void successIsSilent();
};

void TestCliStderr::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ProcessPlan s;
    s.cycleNumber = 7;
    s.cleaningMinutes = 1;
    s.disinfectionMinutes = 1;
    const LogFile file = makeLogFile(7, makeProcessLog(s));
    QVERIFY(writeLog(m_dir.path(), file.name, file.bytes));
    m_log = m_dir.filePath(file.name);
}

void TestCliStderr::successIsSilent_data()
{
    QTest::addColumn<QStringList>("arguments"); // LOG and OUT stand for the log and the output file
    QTest::addColumn<QString>("platform");      // QT_QPA_PLATFORM; empty: unset, the tool chooses
    const QString log = QStringLiteral("LOG");
    const QString out = QStringLiteral("OUT");
    QTest::newRow("report --pdf, no session at all")
        << QStringList{QStringLiteral("report"), log, QStringLiteral("--pdf"), out} << QString();
    QTest::newRow("report --pdf, offscreen given")
        << QStringList{QStringLiteral("report"), log, QStringLiteral("--pdf"), out} << QStringLiteral("offscreen");
    QTest::newRow("report --params") << QStringList{QStringLiteral("report"), log, QStringLiteral("--params")}
                                     << QString();
    QTest::newRow("info") << QStringList{QStringLiteral("info"), log} << QString();
}

void TestCliStderr::successIsSilent()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())));
    arguments.replaceInStrings(QStringLiteral("LOG"), m_log);
    arguments.replaceInStrings(QStringLiteral("OUT"), pdf);

    // A root shell on a server: no desktop session, so no runtime folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Qt's own runtime folder then goes below the temporary folder, which a
    // test may create and clean up.
    environment.insert(QStringLiteral("TMPDIR"), m_dir.path());

    QProcess cli;
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(CORVANTA_CLI_PATH), arguments);
    QVERIFY2(cli.waitForFinished(-1), qPrintable(cli.errorString()));
    const QByteArray err = cli.readAllStandardError();
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QVERIFY2(err.isEmpty(), err.constData());
    QCOMPARE(cli.exitCode(), 0);
    if (arguments.contains(QStringLiteral("--pdf"))) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    } else {
        QVERIFY(!cli.readAllStandardOutput().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestCliStderr)
#include "tst_cli_stderr.moc"
