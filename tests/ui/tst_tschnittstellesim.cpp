// The connection dialog against the controller stand-in `kt390-sim serve`,
// two of them at 127.0.0.2 and 127.0.0.3, as separate processes.
#include "dialogs.h"
#include "textcache.h"
#include "tschnittstelle.h"
#include "udplink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Two simulator processes are started once in initTestCase, serve both test slots and are killed
// in cleanupTestCase, so every test sees the same two controllers.
class TestTSchnittstelleSim : public QObject
{
    Q_OBJECT

private:
    // One log folder is handed to both processes and removed together with the test object.
    QTemporaryDir m_logs;
    std::vector<std::unique_ptr<QProcess>> m_controllers;

    // Starts one controller and waits for its "serving ..." line.
    bool serve(const QString &address, const QString &mac, const QString &name, const QString &password,
               int firmware)
    {
        auto process = std::make_unique<QProcess>();
        // The child's error output goes to the test's own output, while its standard output stays
        // readable for the readiness line.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(KT390SIM_PATH),
                       {QStringLiteral("serve"), QStringLiteral("--address"), address,
                        QStringLiteral("--block-port"), QStringLiteral("0"), QStringLiteral("--logs"),
                        m_logs.path(), QStringLiteral("--mac"), mac, QStringLiteral("--name"), name,
                        QStringLiteral("--password"), password, QStringLiteral("--firmware"),
                        QString::number(firmware)});
        // Each wait gives up after 10 s. On any failure the process is not kept, and the false
        // result makes initTestCase fail.
        if (!process->waitForStarted(10000))
            return false;
        // Only a complete line is read; the loop keeps waiting for more output until one is there.
        while (!process->canReadLine()) {
            if (!process->waitForReadyRead(10000))
                return false;
        }
        const QByteArray line = process->readLine();
        if (!line.startsWith("serving "))
            return false;
        // Only a process that reported it was serving is kept for cleanup.
        m_controllers.push_back(std::move(process));
        return true;
    }

    // Joins the four cells of row r with "|", column first, so the rows can be compared as single
    // strings.
    static QString row(const TSchnittstelle &dialog, int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << dialog.gridCell(c, r);
        return cells.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase()
    {
        TextCache::instance().fill();
        QVERIFY(m_logs.isValid());
        QVERIFY(serve(QStringLiteral("127.0.0.2"), QStringLiteral("00:50:C2:00:00:02"),
                      QStringLiteral("Aufbereitung 1"), QStringLiteral("2222"), 221));
        QVERIFY(serve(QStringLiteral("127.0.0.3"), QStringLiteral("00:50:C2:00:00:03"),
                      QStringLiteral("Aufbereitung 2"), QStringLiteral("3333"), 205));
    }

    void cleanupTestCase()
    {
        for (auto &process : m_controllers) {
            process->kill();
            // Waits up to 5 s after the kill so that the process has ended before the test object
            // goes away.
            process->waitForFinished(5000);
        }
    }

    void findsAndChoosesAController()
    {
        AppSettings settings;
        UdpLink link;
        TSchnittstelle dialog(settings, link);
        dialog.setWaitStep(2);
        dialog.show();
        // The label fills once the opening search has ended.
        QTRY_VERIFY(!dialog.lblAnzahl->text().isEmpty());
        QCOMPARE(dialog.lblAnzahl->text(), QStringLiteral("2 Geräte gefunden"));
        // In order of arrival, which is not fixed between two processes.
        QStringList rows{row(dialog, 1), row(dialog, 2)};
        rows.sort();
        QCOMPARE(rows, (QStringList{QStringLiteral("127.0.0.2|00:50:C2:00:00:02|Aufbereitung 1|2.21.3"),
                                    QStringLiteral("127.0.0.3|00:50:C2:00:00:03|Aufbereitung 2|2.5.3")}));
        QCOMPARE(row(dialog, 3), QStringLiteral("|||"));

        // Picks whichever grid row holds the second controller, in whatever order the replies
        // came.
        const int second = dialog.gridCell(0, 1) == QLatin1String("127.0.0.3") ? 1 : 2;
        dialog.sgReglerSelectCell(0, second);
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isBusy(); }, 20000));
        QCOMPARE(dialog.edtIPAdresse->text(), QStringLiteral("127.0.0.3"));
        QCOMPARE(dialog.edtPasswort->text(), QStringLiteral("3333"));
        // A screenshot is saved only when the environment variable names a folder.
        const QString shots = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            dialog.grab().save(shots + QStringLiteral("/tschnittstelle.png"));
        bool portOk = false;
        // The port comes from the process's answer, so only its form is checked here, and later
        // that OK stores the same value.
        const int port = dialog.edtPort->text().toInt(&portOk);
        QVERIFY(portOk && port > 0 && port != 8001);
        QVERIFY(Dialogs::shownTexts().isEmpty());
        dialog.btnOKClick();
        QCOMPARE(settings.deviceIp, QStringLiteral("127.0.0.3"));
        QCOMPARE(settings.devicePassword, QStringLiteral("3333"));
        QCOMPARE(settings.devicePort, port);
        QCOMPARE(settings.useBroadcast, false);
    }

    void directConnectionRefusedWithTwoControllers()
    {
        AppSettings settings;
        UdpLink link;
        TSchnittstelle dialog(settings, link);
        dialog.setWaitStep(2);
        dialog.show();
        QTRY_VERIFY(!dialog.lblAnzahl->text().isEmpty());
        Dialogs::clearShownTexts();
        Dialogs::answerNext({QMessageBox::Ok});
        dialog.cbVerbindungsart->setCurrentIndex(1);
        QSignalSpy finished(&dialog, &TSchnittstelle::finished);
        dialog.cbVerbindungsartSelect();
        QVERIFY(finished.wait(20000));
        // One reply from each process, which is enough to refuse the direct connection.
        QCOMPARE(dialog.ReplyCount, 2);
        QCOMPARE(Dialogs::shownTexts(), QStringList{QStringLiteral("Direktverbindung nicht möglich.")});
        QVERIFY(!dialog.btnOK->isEnabled());
    }
};

QTEST_MAIN(TestTSchnittstelleSim)
#include "tst_tschnittstellesim.moc"
