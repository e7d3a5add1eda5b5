/*
 * Qt Test cases for how the main window talks to a controller over UDP. FakeControllers listens on
 * loopback addresses and answers status requests. window() builds a fresh, shown THaupt in its own
 * sandbox folder, with an ini that names the controller. Tests either call tmrHauptTimer by hand
 * after stopping tmrHaupt, or let the timer run with Scale applied. They check the MissedPolls
 * count and the poll interval: pollInterval(2000) until a counted reply, pollInterval(11000) after
 * it. They also check which datagrams count as status replies, where the status request goes, and
 * which handler OnUDPRead names while the settings and connection dialogs are open.
 */
#include "catalogue.h"
#include "fakecontrollers.h"
#include "thaupt.h"
#include "tschnittstelle.h"
#include "tsettings.h"
#include "udplink.h"
#include "windowparts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Only the tests that wait for tmrHaupt to fire on its own pass this scale to window().
constexpr double Scale = 0.01; // 2 s become 20 ms, 11 s become 110 ms

} // namespace

class TestTHauptLink : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_sandbox;
    // Data-driven tests build one window per row, so the counter gives each window a fresh folder:
    // w1, w2 and so on.
    int m_windows = 0;

    // A main window in a sandbox of its own, shown; the controller is
    // 127.0.0.2 unless `ethSection` says otherwise. Tests that tick the
    // status timer themselves keep its real intervals, so that it does not
    // tick before they stop it.
    std::unique_ptr<THaupt> window(const QByteArray &ethSection = "[ETH]\nIP=127.0.0.2\n", double scale = 1.0)
    {
        const QString name = QStringLiteral("w%1").arg(++m_windows);
        QDir(m_sandbox.path()).mkpath(name + QStringLiteral("/program"));
        QDir(m_sandbox.path()).mkpath(name + QStringLiteral("/work"));
        StartupEnvironment e;
        e.programFilePath = m_sandbox.filePath(name + QStringLiteral("/program/corvanta-printer"));
        e.currentDir = m_sandbox.filePath(name);
        e.iniPath = m_sandbox.filePath(name + QStringLiteral("/program/corvanta-printer.ini"));
        e.volumes = [] { return QList<Platform::Volume>(); };
        const QString work = m_sandbox.filePath(name + QStringLiteral("/work"));
        Catalogue::initialiseWorkDir(work);
        QFile ini(e.iniPath);
        // The function returns a pointer, and QVERIFY cannot be used in such a function, so
        // failure is signalled with nullptr and checked by the caller's QVERIFY(w).
        if (!ini.open(QIODevice::WriteOnly))
            return nullptr;
        // ethSection is appended as it is, after the PATH section, so callers can add keys such as
        // BROADCAST=1.
        ini.write("[PATH]\nWORK=" + QDir::toNativeSeparators(work).toUtf8() + "\n" + ethSection);
        ini.close();
        auto w = std::make_unique<THaupt>(e);
        // Set before initialise() and show(); once window() returns, tmrHaupt is already running.
        w->setPollTimeScale(scale);
        w->schnittstelle().setWaitStep(1);
        QString error;
        if (!w->initialise(&error))
            return nullptr;
        w->show();
        return w;
    }

    // The two download buttons and the Download menu, as the user sees them.
    static bool commandsEnabled(THaupt &w)
    {
        // tbDownload is the reference; the second button, the menu and both of its actions must
        // match it.
        const bool on = WindowParts::button(w, "tbDownload")->isEnabled();
        if (WindowParts::button(w, "tbDownloadAll")->isEnabled() != on ||
            WindowParts::child<QMenu>(w, "mnuDownload")->isEnabled() != on ||
            WindowParts::action(w, "mnuDownloadNew")->isEnabled() != on ||
            WindowParts::action(w, "mnuDownloadAll")->isEnabled() != on)
            qFatal("the download commands disagree");
        return on;
    }

private slots:
    void pollingFollowsTheController();
    void timerSlowsDownAfterFirstReply();
    void acceptance_data();
    void acceptance();
    void statusRequestDestination_data();
    void statusRequestDestination();
    void handlerFollowsTheDialogs();
};

void TestTHauptLink::pollingFollowsTheController()
{
    FakeControllers net;
    auto &controller = net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    auto w = window();
    QVERIFY(w);
    // After start-up, datagrams go to the status handler.
    QCOMPARE(w->link().OnUDPRead(), QStringLiteral("StatusUDPRead"));
    QVERIFY(w->tmrHaupt.isActive());
    QCOMPARE(w->tmrHaupt.interval(), w->pollInterval(2000));
    w->tmrHaupt.stop();
    // No reply has been heard yet, so the count is still at its starting value of 5, and the
    // commands are off.
    QCOMPARE(w->MissedPolls, 5);
    QVERIFY(!commandsEnabled(*w));

    // The answer resets the count but leaves the commands to the next tick.
    w->tmrHauptTimer();
    // The reply arrives through the event loop, so the test polls until the count drops to 0.
    QTRY_COMPARE(w->MissedPolls, 0);
    QCOMPARE(controller.unicasts, QList<QByteArray>{"0 9 INFO"});
    QVERIFY(!commandsEnabled(*w));
    w->tmrHaupt.stop();

    // Then the controller falls silent: enabled at one and two missed
    // ticks, disabled at the third.
    controller.statusReply.clear();
    // Tick n raises the count to min(n, 5). The ticks give 1, 2, 3, 4, 5, 5, and the commands go
    // off when the count reaches 3.
    const QList<bool> expected{true, true, false, false, false, false};
    for (int tick = 0; tick < expected.size(); ++tick) {
        w->tmrHauptTimer();
        QCOMPARE(w->MissedPolls, std::min(tick + 1, 5));
        QCOMPARE(commandsEnabled(*w), expected[tick]);
    }
    // A silent controller is still asked on every tick: the one earlier request plus six more.
    QTRY_COMPARE(controller.unicasts.size(), 1 + expected.size());

    // Back again: the reply and the tick after it bring the commands back.
    controller.statusReply = "APP:";
    w->tmrHauptTimer();
    QTRY_COMPARE(w->MissedPolls, 0);
    QVERIFY(!commandsEnabled(*w));
    w->tmrHauptTimer();
    QVERIFY(commandsEnabled(*w));
    w->closeWithoutSave = true;
}

// The window runs at Scale, so tmrHaupt fires by itself. The first reply moves it to
// pollInterval(11000), which is 110 ms here, and the next tick turns the commands on.
void TestTHauptLink::timerSlowsDownAfterFirstReply()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    auto w = window("[ETH]\nIP=127.0.0.2\n", Scale);
    QVERIFY(w);
    QTRY_COMPARE(w->tmrHaupt.interval(), w->pollInterval(11000));
    QVERIFY(w->tmrHaupt.isActive());
    QTRY_VERIFY(commandsEnabled(*w));
    w->closeWithoutSave = true;
}

void TestTHauptLink::acceptance_data()
{
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("counted");
    const QString device = QStringLiteral("127.0.0.2");
    const QString other = QStringLiteral("127.0.0.3");
    QTest::newRow("controller") << false << device << 8001 << QByteArray("APP: ready") << true;
    QTest::newRow("controller, other port") << false << device << 8002 << QByteArray("APP:") << false;
    QTest::newRow("other address") << false << other << 8001 << QByteArray("APP:") << false;
    QTest::newRow("lower case") << false << device << 8001 << QByteArray("app:") << false;
    QTest::newRow("three bytes") << false << device << 8001 << QByteArray("APP") << false;
    QTest::newRow("direct: anyone") << true << other << 8002 << QByteArray("APP:") << true;
    QTest::newRow("direct: still a status reply") << true << other << 8002 << QByteArray("AP") << false;
}

void TestTHauptLink::acceptance()
{
    QFETCH(bool, direct);
    QFETCH(QString, from);
    QFETCH(int, port);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, counted);
    auto w = window(direct ? "[ETH]\nIP=127.0.0.2\nBROADCAST=1\n" : "[ETH]\nIP=127.0.0.2\n");
    QVERIFY(w);
    QCOMPARE(w->settings.useBroadcast, direct);
    w->tmrHaupt.stop();
    QUdpSocket sender;
    // The sender is bound to the row's address and port, so the window sees the datagram coming
    // from exactly that source.
    QVERIFY(sender.bind(QHostAddress(from), quint16(port)));
    sender.writeDatagram(bytes, QHostAddress::LocalHost, w->link().localPort());
    // receivedCount counts every datagram, rejected ones too, so waiting for 1 works for every
    // row.
    QTRY_COMPARE(w->link().receivedCount(), quint64(1));
    QCOMPARE(w->MissedPolls, counted ? 0 : 5);
    // Only a counted reply switches the timer to the slow interval.
    QCOMPARE(w->tmrHaupt.interval(), w->pollInterval(counted ? 11000 : 2000));
    w->closeWithoutSave = true;
}

// broadcasts lists, in order, what reaches the listener. marker always comes last, so the list is
// complete once it arrives. unicasts is the number of requests that reach the controller.
void TestTHauptLink::statusRequestDestination_data()
{
    QTest::addColumn<QByteArray>("eth");
    QTest::addColumn<QList<QByteArray>>("broadcasts");
    QTest::addColumn<int>("unicasts");
    // The limited broadcast address is left out on purpose: a fault would send to the network.
    QTest::newRow("controller address")
        << QByteArray("[ETH]\nIP=127.0.0.2\n") << QList<QByteArray>{"marker"} << 1;
    QTest::newRow("no address yet") << QByteArray("[ETH]\nIP=0.0.0.0\n") << QList<QByteArray>{"marker"} << 0;
    QTest::newRow("direct connection")
        << QByteArray("[ETH]\nIP=0.0.0.0\nBROADCAST=1\n") << QList<QByteArray>{"0 9 INFO", "marker"} << 0;
}

void TestTHauptLink::statusRequestDestination()
{
    QFETCH(QByteArray, eth);
    QFETCH(QList<QByteArray>, broadcasts);
    QFETCH(int, unicasts);
    FakeControllers net;
    auto &controller = net.add(QStringLiteral("127.0.0.2"), "M1");
    // The controller stays silent, so no reply changes MissedPolls or the interval during the
    // check.
    controller.statusReply.clear();
    QVERIFY(net.start());
    auto w = window(eth);
    QVERIFY(w);
    w->tmrHaupt.stop();
    w->tmrHauptTimer();
    // Whatever the tick sent reaches the listener before this.
    w->link().Send(QStringLiteral("127.0.0.1"), 8001, QStringLiteral("marker"));
    QTRY_COMPARE(net.broadcasts.size(), broadcasts.size());
    QCOMPARE(net.broadcasts, broadcasts);
    QTRY_COMPARE(controller.unicasts.size(), unicasts);
    w->closeWithoutSave = true;
}

void TestTHauptLink::handlerFollowsTheDialogs()
{
    FakeControllers net;
    net.add(QStringLiteral("127.0.0.2"), "M1");
    QVERIFY(net.start());
    auto w = window("[ETH]\nIP=127.0.0.2\n", Scale);
    QVERIFY(w);
    QTRY_COMPARE(w->MissedPolls, 0);
    QTRY_VERIFY(commandsEnabled(*w));

    QStringList log;
    // Each entry records the moment, the handler OnUDPRead names, and whether tmrHaupt is running.
    // The log shows the handler empty while only the settings dialog is open, SearchUDPRead with
    // polling stopped inside the connection dialog, and StatusUDPRead with polling again once the
    // settings dialog is closed.
    const auto note = [&](const QString &moment) {
        log << moment + QLatin1Char('=') + w->link().OnUDPRead() +
                   (w->tmrHaupt.isActive() ? QStringLiteral(" polling") : QString());
    };
    // tbSettingsClick() blocks in the modal dialog's own event loop, so the checks must run from a
    // zero-delay timer that fires inside that loop.
    QTimer::singleShot(0, this, [&] {
        auto *settings = qobject_cast<TSettings *>(QApplication::activeModalWidget());
        QVERIFY(settings);
        QVERIFY(!commandsEnabled(*w));
        QCOMPARE(w->MissedPolls, 5);
        note(QStringLiteral("settings"));
        // Inside the connection dialog, once its search is over; "OK" once
        // the chosen controller has told its port and password.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&, poll] {
            auto *dialog = qobject_cast<TSchnittstelle *>(QApplication::activeModalWidget());
            if (!dialog || dialog->isBusy() || dialog->lblAnzahl->text().isEmpty())
                return;
            // This lambda runs inside poll's own timeout, so the timer is stopped and its deletion
            // deferred, not deleted on the spot.
            poll->deleteLater();
            poll->stop();
            note(QStringLiteral("connection"));
            // The queued, single-shot connection clicks OK once, after the dialog emits finished
            // for the row chosen on the next line.
            connect(
                dialog, &TSchnittstelle::finished, this,
                [dialog] { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); },
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
            dialog->sgReglerSelectCell(0, 1);
        });
        poll->start(5);
        QTest::mouseClick(settings->btnSchnittstelle, Qt::LeftButton);
        note(QStringLiteral("connection closed"));
        // A reply that comes now, with only the settings dialog open, is lost.
        const quint64 received = w->link().receivedCount();
        // The reply is sent from the controller's own socket, so only the open dialog, and not its
        // sender, can keep it from counting.
        net.controllers[0]->socket->writeDatagram("APP:", QHostAddress::LocalHost, w->link().localPort());
        QTRY_VERIFY(w->link().receivedCount() > received);
        QCOMPARE(w->MissedPolls, 5);
        QCOMPARE(settings->edtIPAddress->text(), QStringLiteral("127.0.0.2"));
        settings->reject();
    });
    w->tbSettingsClick();
    note(QStringLiteral("settings closed"));
    QCOMPARE(log,
             (QStringList{QStringLiteral("settings= polling"), QStringLiteral("connection=SearchUDPRead"),
                          QStringLiteral("connection closed= polling"),
                          QStringLiteral("settings closed=StatusUDPRead polling")}));
    QCOMPARE(w->settings.devicePort, 4711);
    // Not until the controller has answered again, and the tick after that.
    QVERIFY(!commandsEnabled(*w));
    QTRY_VERIFY(commandsEnabled(*w));
    w->closeWithoutSave = true;
}

QTEST_MAIN(TestTHauptLink)
#include "tst_thauptlink.moc"
