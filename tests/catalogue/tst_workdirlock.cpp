#include "workdirlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <tuple>

// The working directory's lock between processes (a child program stands in
// for the other window or command-line run), its takeover of locks left
// behind, and its nesting within one process.
class TestWorkDirLock : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_folders = 0;

    QString newFolder()
    {
        const QString path = m_dir.filePath(QString::number(++m_folders));
        QDir().mkpath(path);
        return path;
    }
    static QString lockFile(const QString &folder) { return QDir(folder).filePath(WorkDirLock::FileName); }
    static QString child()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/workdirlock_child");
    }

    // A child holding the folder's lock until its standard input closes.
    static std::unique_ptr<QProcess> startHolder(const QString &folder)
    {
        auto p = std::make_unique<QProcess>();
        p->start(child(), {folder, QStringLiteral("hold")});
        if (!p->waitForStarted() || !p->waitForReadyRead(30000) || p->readLine() != "locked\n")
            return nullptr;
        return p;
    }
    // The id of a process that has ended.
    static qint64 endedProcess()
    {
        QProcess p;
        p.start(child(), {QStringLiteral("."), QStringLiteral("exit")});
        if (!p.waitForStarted())
            return 0;
        const qint64 pid = p.processId(); // known only until it is seen to end
        p.waitForFinished(30000);
        return pid;
    }
    // A child trying the lock once: its status and what it printed.
    static std::pair<int, QString> tryInChild(const QString &folder)
    {
        QProcess p;
        p.start(child(), {folder, QStringLiteral("try")});
        p.waitForFinished(30000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void exclusiveBetweenProcesses();
    void killedHolderIsTakenOver();
    void leftBehind_data();
    void leftBehind();
    void contendedTakeover();
    void nesting();
    void foreignLockIsNotRemoved();
    void missingFolder();
};

void TestWorkDirLock::exclusiveBetweenProcesses()
{
    const QString folder = newFolder();
    const std::unique_ptr<QProcess> holder = startHolder(folder);
    QVERIFY(holder);
    const qint64 childPid = holder->processId();

    const std::optional<LockHolder> seen = WorkDirLock::holder(folder);
    QVERIFY(seen);
    QCOMPARE(seen->pid, childPid);
    QCOMPARE(seen->host, QSysInfo::machineHostName());

    // Giving up names the holder.
    WorkDirLock lock(folder);
    QString error;
    QVERIFY(!lock.lock(0, &error));
    QVERIFY(!lock.isLocked());
    QVERIFY2(error.contains(QString::number(childPid)) && error.contains(seen->user) &&
                 error.contains(seen->host) && error.contains(QStringLiteral("benutzt")),
             qPrintable(error));

    // Waiting: told once who holds it, then given the lock once that one lets go.
    int told = 0;
    const bool locked = lock.lock(-1, &error, [&](const LockHolder &h) {
        ++told;
        QCOMPARE(h.pid, childPid);
        holder->closeWriteChannel(); // the child lets go
    });
    QVERIFY2(locked, qPrintable(error));
    QCOMPARE(told, 1);
    QVERIFY(holder->waitForFinished(30000));
    QCOMPARE(holder->exitCode(), 0);
    QCOMPARE(WorkDirLock::holder(folder)->pid, QCoreApplication::applicationPid());

    // Now the other process is the one refused.
    auto [status, text] = tryInChild(folder);
    QCOMPARE(status, 1);
    QVERIFY2(text.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(text));

    lock.unlock();
    QVERIFY(!QFile::exists(lockFile(folder)));
    std::tie(status, text) = tryInChild(folder);
    QCOMPARE(status, 0);
}

void TestWorkDirLock::killedHolderIsTakenOver()
{
    const QString folder = newFolder();
    const std::unique_ptr<QProcess> holder = startHolder(folder);
    QVERIFY(holder);
    holder->kill();
    QVERIFY(holder->waitForFinished(30000));
    QVERIFY(QFile::exists(lockFile(folder))); // left behind

    WorkDirLock lock(folder);
    QString error;
    QVERIFY2(lock.lock(0, &error), qPrintable(error));
    QCOMPARE(WorkDirLock::holder(folder)->pid, QCoreApplication::applicationPid());
}

void TestWorkDirLock::leftBehind_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds"); // of the lock file and of its "since"
    QTest::addColumn<bool>("takenOver");

    const qint64 endedPid = endedProcess();
    QVERIFY(endedPid > 0);
    const auto holder = [](const QString &host, qint64 pid, int ageSeconds) {
        return QJsonDocument(
                   QJsonObject{
                       {QStringLiteral("user"), QStringLiteral("anna")},
                       {QStringLiteral("host"), host},
                       {QStringLiteral("pid"), pid},
                       {QStringLiteral("since"),
                        QDateTime::currentDateTimeUtc().addSecs(-ageSeconds).toString(Qt::ISODateWithMs)}})
            .toJson(QJsonDocument::Compact);
    };
    const QString here = QSysInfo::machineHostName();
    const QString other = QStringLiteral("empfang-pc");
    const int old = 11 * 60;
    QTest::newRow("this host, process ended") << holder(here, endedPid, 0) << 0 << true;
    QTest::newRow("this host, our own id")
        << holder(here, QCoreApplication::applicationPid(), 0) << 0 << true;
    QTest::newRow("this host, process running") << holder(here, 1, old) << old << false;
    QTest::newRow("other host, 11 minutes") << holder(other, 1, old) << old << true;
    QTest::newRow("other host, fresh") << holder(other, 1, 5) << 5 << false;
    QTest::newRow("other host, clock ahead") << holder(other, 1, -old) << old << false;
    QTest::newRow("unreadable, fresh") << QByteArray("{\"us") << 5 << false;
    QTest::newRow("unreadable, 11 minutes") << QByteArray() << old << true;
}

void TestWorkDirLock::leftBehind()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, takenOver);
    const QString folder = newFolder();
    QFile file(lockFile(folder));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.flush(); // before the time is set, or the write sets it again
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    file.close();

    WorkDirLock lock(folder);
    QString error;
    QCOMPARE(lock.lock(0, &error), takenOver);
    if (takenOver) {
        QCOMPARE(WorkDirLock::holder(folder)->pid, QCoreApplication::applicationPid());
    } else {
        // The message names the holder, or the lock file when it cannot be read.
        const QString named = content.contains("anna") ? QStringLiteral("anna") : WorkDirLock::FileName;
        QVERIFY2(error.contains(named), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }
    // Nothing of a takeover is left beside the lock file.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{WorkDirLock::FileName});
}

void TestWorkDirLock::contendedTakeover()
{
    // Several processes find the same lock left behind and all wait for it:
    // never are two of them inside at once.
    const QString folder = newFolder();
    {
        const qint64 endedPid = endedProcess();
        QVERIFY(endedPid > 0);
        QFile file(lockFile(folder));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QJsonDocument(QJsonObject{{QStringLiteral("user"), QStringLiteral("anna")},
                                      {QStringLiteral("host"), QSysInfo::machineHostName()},
                                      {QStringLiteral("pid"), endedPid},
                                      {QStringLiteral("since"), QStringLiteral("2026-01-01T00:00:00Z")}})
                .toJson());
    }
    std::vector<std::unique_ptr<QProcess>> racers;
    for (int i = 0; i < 4; ++i) {
        racers.push_back(std::make_unique<QProcess>());
        racers.back()->start(child(), {folder, QStringLiteral("race")});
    }
    for (auto &p : racers) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestWorkDirLock::nesting()
{
    const QString folder = newFolder();
    WorkDirLock outer(folder);
    QVERIFY(outer.lock(0));
    {
        // The same folder by another spelling, and from another thread.
        WorkDirLock inner(folder + QStringLiteral("/./"));
        QVERIFY(inner.lock(0));
        bool fromThread = false;
        QThread *t = QThread::create([&] {
            WorkDirLock third(folder);
            fromThread = third.lock(0);
        });
        t->start();
        QVERIFY(t->wait(30000));
        delete t;
        QVERIFY(fromThread);
        QVERIFY(QFile::exists(lockFile(folder)));
        QCOMPARE(tryInChild(folder).first, 1); // still exclusive between processes
    }                                          // inner goes
    QVERIFY(QFile::exists(lockFile(folder)));
    QCOMPARE(tryInChild(folder).first, 1);
    outer.unlock();
    QVERIFY(!QFile::exists(lockFile(folder)));
    outer.unlock(); // a second unlock changes nothing
    QCOMPARE(tryInChild(folder).first, 0);

    // Another folder is another lock.
    const QString second = newFolder();
    WorkDirLock a(folder);
    WorkDirLock b(second);
    QVERIFY(a.lock(0) && b.lock(0));
    a.unlock();
    QVERIFY(QFile::exists(lockFile(second)));
}

void TestWorkDirLock::foreignLockIsNotRemoved()
{
    // After another workstation took over a lock held too long, our unlock
    // must leave its file alone.
    const QString folder = newFolder();
    WorkDirLock lock(folder);
    QVERIFY(lock.lock(0));
    const QByteArray theirs = R"({"user":"anna","host":"empfang-pc","pid":7,"since":"2026-01-01T00:00:00Z"})";
    QFile::remove(lockFile(folder));
    QFile file(lockFile(folder));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(theirs);
    file.close();
    lock.unlock();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), theirs);
}

void TestWorkDirLock::missingFolder()
{
    // A folder that is not there is an error at once, not a wait.
    WorkDirLock lock(m_dir.filePath(QStringLiteral("missing")));
    bool waited = false;
    QString error;
    QVERIFY(!lock.lock(-1, &error, [&](const LockHolder &) { waited = true; }));
    QVERIFY(!waited);
    QVERIFY(error.contains(WorkDirLock::FileName));
}

QTEST_GUILESS_MAIN(TestWorkDirLock)
#include "tst_workdirlock.moc"
