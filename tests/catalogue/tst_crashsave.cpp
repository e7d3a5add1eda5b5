#include "catalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// A process saving the catalogue is killed at many points of its saves;
// afterwards the catalogue file always opens and holds either the old or the
// new table, never a partial one and never none.
class TestCrashSave : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving();
};

void TestCrashSave::killedWhileSaving()
{
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    QVERIFY(Catalogue::initialiseWorkDir(work));
    constexpr int OldRows = 0;
    constexpr int NewRows = 20000;
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/crashsave_child");
    QRandomGenerator random(42);
    for (int trial = 0; trial < 40; ++trial) {
        QProcess p;
        p.start(child, {work, QString::number(NewRows)});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForReadyRead(30000)); // "ready": the saves begin now
        // Kill points spread over one save and a few more.
        QThread::usleep(random.bounded(0, 120000));
        p.kill();
        p.waitForFinished();

        Catalogue c;
        c.setWorkDir(work);
        QString error;
        QVERIFY2(c.OpenCatalogue(&error), qPrintable(error));
        const int rows = c.entryCount();
        QVERIFY2(rows == OldRows || rows == NewRows, qPrintable(QString::number(rows)));
        if (rows == NewRows) {
            // Start the next trial from the old table again.
            c.DeleteAllLogs(false);
            QDir().mkpath(work + QStringLiteral("/Logs"));
            QVERIFY(c.SaveCatalogue());
        }
    }
}

QTEST_GUILESS_MAIN(TestCrashSave)
#include "tst_crashsave.moc"
