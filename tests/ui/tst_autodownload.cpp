// The automatic download of new logs: its setting (stored, switched in the
// settings dialog) and the main window fetching from the simulated
// controller on loopback without a click, through failures that cost no
// message box.

#include "catalogue.h"
#include "controllersim.h"
#include "dialogs.h"
#include "inifile.h"
#include "journal.h"
#include "logbatch.h"
#include "thaupt.h"
#include "timportlan.h"
#include "tsettings.h"
#include "windowparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr double PollScale = 0.01; // the status ticks at 20 and 110 ms
constexpr int DownloadTick = 1;    // ms; a lost reply costs about 0.1 s
constexpr int BlockSize = 1024;
const QString ControllerIp = QStringLiteral("127.0.0.5");

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAutoDownload : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<LogGen::BatchEntry> m_entries;
    std::unique_ptr<Kt390Sim::ControllerSim> m_controller;

    QString work() const { return m_dir->filePath(QStringLiteral("work")); }

    // A controller at ControllerIp holding `count` new logs, answering the
    // status request on port 8001 and the download on a port of its own.
    bool startController(int count)
    {
        const QString source = m_dir->filePath(QStringLiteral("controller"));
        LogGen::BatchOptions batch;
        batch.count = count;
        batch.kind = LogGen::BatchKind::Mix;
        batch.samplesPerMinute = 12;
        m_entries = LogGen::makeBatch(batch);
        for (const LogGen::BatchEntry &entry : std::as_const(m_entries)) {
            if (!LogGen::writeLog(source, entry.file.name, entry.file.bytes))
                return false;
        }
        Kt390Sim::ControllerOptions options;
        options.address = QHostAddress(ControllerIp);
        options.password = "5829";
        options.logDir = source;
        options.blockSize = BlockSize;
        m_controller = std::make_unique<Kt390Sim::ControllerSim>(options);
        QString error;
        if (!m_controller->start(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        return true;
    }

    // The main window on a working directory of its own, shown, its link
    // settings naming the controller; `download` is the settings file's
    // [DOWNLOAD] section.
    std::unique_ptr<THaupt> window(const QByteArray &download)
    {
        for (const char *folder : {"program", "cwd"})
            QDir(m_dir->path()).mkpath(QString::fromLatin1(folder));
        if (!Catalogue::initialiseWorkDir(work()))
            return nullptr;
        StartupEnvironment e;
        e.programFilePath = m_dir->filePath(QStringLiteral("program/corvanta-printer"));
        e.currentDir = m_dir->filePath(QStringLiteral("cwd"));
        e.iniPath = m_dir->filePath(QStringLiteral("program/corvanta-printer.ini"));
        e.volumes = [] { return QList<Platform::Volume>(); };
        QFile ini(e.iniPath);
        if (!ini.open(QIODevice::WriteOnly))
            return nullptr;
        ini.write("[PATH]\nWORK=" + QDir::toNativeSeparators(work()).toUtf8() +
                  "\n[ETH]\nIP=" + ControllerIp.toLatin1() +
                  "\nPORT=" + QByteArray::number(m_controller->blockPort()) + "\nPWD=5829\n" + download);
        ini.close();
        auto w = std::make_unique<THaupt>(e);
        w->setPollTimeScale(PollScale);
        w->setDownloadTickInterval(DownloadTick);
        QString error;
        if (!w->initialise(&error)) {
            qWarning("%s", qPrintable(error));
            return nullptr;
        }
        w->closeWithoutSave = true;
        w->show();
        return w;
    }

    // A picture of the window on request (CORVANTA_SCREENSHOT_DIR).
    static void shoot(THaupt &w, const QString &name)
    {
        const QString shots = qEnvironmentVariable("CORVANTA_SCREENSHOT_DIR");
        if (shots.isEmpty())
            return;
        QTest::qWait(50); // the status bar's layout follows a new text in an event of its own
        w.grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static bool commandsEnabled(const THaupt &w)
    {
        return WindowParts::action(w, "tbDownload")->isEnabled() ||
               WindowParts::action(w, "tbDownloadAll")->isEnabled() ||
               WindowParts::child<QMenu>(w, "mnuDownload")->isEnabled();
    }

    static QString statusText(const THaupt &w)
    {
        const auto *label = WindowParts::child<QLabel>(w, "lblDownload");
        return label && label->isVisible() ? label->text() : QString();
    }

    // The journal's intake lines: file, source and address.
    QStringList intakes() const
    {
        std::vector<JournalLine> lines;
        Journal(QDir(work()).filePath(Journal::FileName)).readLines(&lines);
        QStringList result;
        for (const JournalLine &line : lines) {
            if (line.act == QLatin1String("intake"))
                result << line.object.value(QStringLiteral("file")).toString() + QLatin1Char(' ') +
                              line.object.value(QStringLiteral("source")).toString() + QLatin1Char(' ') +
                              line.object.value(QStringLiteral("address")).toString();
        }
        result.sort();
        return result;
    }

    // The data replies that carry the controller's log `index`.
    int blocksOf(int index) const
    {
        return std::max<int>(1, int((m_controller->logs().at(index).size() + BlockSize - 1) / BlockSize));
    }

    QStringList expectedIntakes(int from, int to) const
    {
        QStringList result;
        for (int i = from; i < to; ++i)
            result << m_entries.at(i).file.name + QStringLiteral(" download ") + ControllerIp;
        result.sort();
        return result;
    }

private slots:
    void init();
    void storedSetting_data();
    void storedSetting();
    void settingsDialog_data();
    void settingsDialog();
    void newLogsArriveWithoutAClick();
    void failureIsShownWithoutABoxAndTriedAgain();
    void unwrittenLogIsNamedWithoutABox();
    void offLeavesTheControllerAlone();
};

void TestAutoDownload::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Dialogs::answerNext({});
    Dialogs::clearShownTexts();
}

void TestAutoDownload::storedSetting_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("on");
    QTest::newRow("first start, no settings file") << false << QByteArray() << true;
    QTest::newRow("settings file of an earlier version")
        << true << QByteArray("[ETH]\nIP=127.0.0.2\n") << false;
    QTest::newRow("empty settings file") << true << QByteArray() << false;
    QTest::newRow("switched on") << true << QByteArray("[download]\nauto=1\n") << true;
    QTest::newRow("switched off") << true << QByteArray("[DOWNLOAD]\nAUTO=0\n") << false;
    QTest::newRow("not a number") << true << QByteArray("[DOWNLOAD]\nAUTO=yes\n") << false;
}

// Off for an installation that had no automatic download, on for a new
// one, and whatever was chosen once it has been stored.
void TestAutoDownload::storedSetting()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(bool, on);
    const QString path = m_dir->filePath(QStringLiteral("corvanta-printer.ini"));
    if (fileExists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    IniFile ini(path);
    QVERIFY(ini.load());
    AppSettings settings;
    SettingsStore::read(ini, settings);
    QCOMPARE(settings.autoDownload, on);

    // Stored, the choice comes back as it was, whatever the file held before.
    SettingsStore::write(ini, settings, 0);
    QVERIFY(ini.save());
    IniFile again(path);
    QVERIFY(again.load());
    QCOMPARE(again.readString(QStringLiteral("DOWNLOAD"), QStringLiteral("AUTO")),
             on ? QStringLiteral("1") : QStringLiteral("0"));
    settings.autoDownload = !on;
    SettingsStore::read(again, settings);
    QCOMPARE(settings.autoDownload, on);
}

void TestAutoDownload::settingsDialog_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("switched on, OK") << false << true;
    QTest::newRow("switched off, OK") << true << true;
    QTest::newRow("switched on, cancelled") << false << false;
}

// "Optionen" shows the setting and takes a change over with "OK" only,
// saved at once.
void TestAutoDownload::settingsDialog()
{
    QFETCH(bool, before);
    QFETCH(bool, confirm);
    AppSettings settings;
    settings.autoDownload = before;
    QList<bool> saved;
    TSettings dialog(settings, {{},
                                [&](QString *) {
                                    saved << settings.autoDownload;
                                    return true;
                                },
                                {}});
    dialog.show();
    QCheckBox *box = WindowParts::child<QCheckBox>(dialog, "chkAutoDownload");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Neue Logs automatisch laden"));
    QCOMPARE(box->isChecked(), before);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(confirm ? dialog.btnOK : dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(settings.autoDownload, confirm ? !before : before);
    QCOMPARE(saved, confirm ? QList<bool>{!before} : QList<bool>{});
}

// The controller answers the status polling: its new logs are fetched,
// catalogued and journaled as downloads from its address, with no window
// and no click. While blocks come, the download commands are off; a
// download asked for meanwhile waits for the automatic one and then runs.
void TestAutoDownload::newLogsArriveWithoutAClick()
{
    QVERIFY(startController(5));
    auto w = window("[DOWNLOAD]\nAUTO=1\n");
    QVERIFY(w);
    QVERIFY(w->settings.autoDownload);

    bool enabledWhileFetching = false;
    bool fetchingSeen = false;
    bool asked = false;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        if (!w->autoDownloadActive())
            return;
        if (QApplication::activeModalWidget())
            qFatal("a window opened during the automatic download");
        if (!asked) {
            asked = true;
            w->StartDownload(false);
        }
        if (statusText(*w).startsWith(QStringLiteral("Neue Logs werden geladen"))) {
            fetchingSeen = true;
            enabledWhileFetching = enabledWhileFetching || commandsEnabled(*w);
        }
    });
    sampler.start(0);

    QSignalSpy ended(w.get(), &THaupt::autoDownloadFinished);
    // The queued download opens its window once the automatic one is over.
    QSignalSpy windowDone(&w->importLAN(), &QDialog::finished);
    QVERIFY(ended.wait(60000));
    sampler.stop();
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(asked);
    QVERIFY(fetchingSeen);
    QVERIFY(!enabledWhileFetching);
    QCOMPARE(w->catalogue().entryCount(), 5);
    for (const LogGen::BatchEntry &entry : std::as_const(m_entries))
        QCOMPARE(fileBytes(work() + QStringLiteral("/Logs/") + entry.file.name), entry.file.bytes);
    QCOMPARE(intakes(), expectedIntakes(0, 5));
    QVERIFY2(statusText(*w).startsWith(QStringLiteral("Neue Logs geladen: 5 (")), qPrintable(statusText(*w)));
    shoot(*w, QStringLiteral("autodownload"));

    // The manual download that waited: nothing new is left for it.
    QTRY_VERIFY_WITH_TIMEOUT(!windowDone.isEmpty(), 60000);
    QTRY_VERIFY(!w->isBusy() && commandsEnabled(*w));
    QCOMPARE(w->catalogue().entryCount(), 5);
    QCOMPARE(m_controller->newLogCount(), 0);
    QCOMPARE(m_controller->stats().logins, 2);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    // Later looks find nothing new and change nothing.
    ended.clear();
    QVERIFY(ended.wait(60000));
    QCOMPARE(w->catalogue().entryCount(), 5);
    QVERIFY(statusText(*w).startsWith(QStringLiteral("Neue Logs geladen: 5 (")));
}

// The controller falls silent in the middle of the download: what arrived
// is catalogued, the failure is said in the status bar and no box opens;
// the next poll that finds the controller fetches the rest.
void TestAutoDownload::failureIsShownWithoutABoxAndTriedAgain()
{
    QVERIFY(startController(6));
    // Silent from the middle of the third log on. (A controller takes a log
    // as fetched when the request for the next one reaches it; one that falls
    // silent right after a whole log gives that log again next time.)
    QVERIFY(blocksOf(2) > 1);
    Kt390Sim::ControllerOptions silent;
    silent.stopAfter = blocksOf(0) + blocksOf(1) + 1;
    m_controller->setFaults(silent);
    const int first = 2;
    auto w = window("[DOWNLOAD]\nAUTO=1\n");
    QVERIFY(w);
    QSignalSpy ended(w.get(), &THaupt::autoDownloadFinished);
    connect(w.get(), &THaupt::autoDownloadFinished, this, [&](bool ok) {
        if (!ok && ended.size() == 1)
            m_controller->setFaults(Kt390Sim::ControllerOptions());
    });
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY2(statusText(*w).contains(QStringLiteral("fehlgeschlagen")), qPrintable(statusText(*w)));
    shoot(*w, QStringLiteral("autodownload_failed"));
    QCOMPARE(w->catalogue().entryCount(), first);
    QCOMPARE(intakes(), expectedIntakes(0, first));

    // Later looks find nothing new and leave the news as they are.
    QTRY_VERIFY_WITH_TIMEOUT(ended.size() >= 3, 60000);
    QCOMPARE(ended.at(1).at(0).toBool(), true);
    QCOMPARE(ended.at(2).at(0).toBool(), true);
    QCOMPARE(w->catalogue().entryCount(), 6);
    QCOMPARE(intakes(), expectedIntakes(0, 6));
    QCOMPARE(QDir(work() + QStringLiteral("/Logs")).entryList(QDir::Files).size(), 6);
    for (const LogGen::BatchEntry &entry : std::as_const(m_entries))
        QCOMPARE(fileBytes(work() + QStringLiteral("/Logs/") + entry.file.name), entry.file.bytes);
    QVERIFY2(statusText(*w).startsWith(QStringLiteral("Neue Logs geladen: %1 (").arg(6 - first)),
             qPrintable(statusText(*w)));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// A log that arrives but cannot be written is named in the status bar, not
// in a box, and stays named when the next look finds nothing new.
void TestAutoDownload::unwrittenLogIsNamedWithoutABox()
{
    QVERIFY(startController(3));
    auto w = window("[DOWNLOAD]\nAUTO=1\n");
    QVERIFY(w);
    // A folder in the place of the second log's file.
    const QString blocked = m_entries.at(1).file.name;
    QVERIFY(QDir(work()).mkpath(QStringLiteral("Logs/") + blocked));
    QSignalSpy ended(w.get(), &THaupt::autoDownloadFinished);
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    const QString said = statusText(*w);
    QVERIFY2(said.contains(QStringLiteral("Neue Logs geladen: 2 (")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("Diese Logs konnten nicht gespeichert werden: ") + blocked),
             qPrintable(said));
    QCOMPARE(w->catalogue().entryCount(), 2);
    QCOMPARE(intakes(), QStringList({m_entries.at(0).file.name + QStringLiteral(" download ") + ControllerIp,
                                     m_entries.at(2).file.name + QStringLiteral(" download ") + ControllerIp}));
    QVERIFY(ended.wait(60000));
    QCOMPARE(statusText(*w), said);
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// Without the setting the controller is only polled, as before.
void TestAutoDownload::offLeavesTheControllerAlone()
{
    QVERIFY(startController(2));
    auto w = window(QByteArray());
    QVERIFY(w);
    QVERIFY(!w->settings.autoDownload);
    QTRY_VERIFY(commandsEnabled(*w));
    // A few more answered polls.
    QSignalSpy ticks(&w->tmrHaupt, &QTimer::timeout);
    QTRY_VERIFY(ticks.size() >= 3);
    QVERIFY(commandsEnabled(*w));
    QCOMPARE(m_controller->stats().requests, 0);
    QCOMPARE(w->catalogue().entryCount(), 0);
    QVERIFY(statusText(*w).isEmpty());
}

QTEST_MAIN(TestAutoDownload)
#include "tst_autodownload.moc"
