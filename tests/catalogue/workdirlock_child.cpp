// Takes the lock of WORKDIR for tst_workdirlock, as another program would.
//   hold:  take it, print "locked", keep it until standard input closes
//   try:   take it without waiting; print "locked" or the error (status 1)
//   race:  wait for it, then check that nobody else is inside (status 3 if so)
//   exit:  nothing; a process id that is gone once it has ended
#include "workdirlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString workDir = QString::fromLocal8Bit(argv[1]);
    const QByteArray mode = argv[2];
    if (mode == "exit")
        return 0;
    WorkDirLock lock(workDir);
    QString error;
    if (!lock.lock(mode == "race" ? 60000 : 0, &error)) {
        std::printf("%s\n", error.toUtf8().constData());
        return 1;
    }
    std::printf("locked\n");
    std::fflush(stdout);
    if (mode == "hold") {
        char buffer[64];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
        }
    } else if (mode == "race") {
        QFile inside(QDir(workDir).filePath(QStringLiteral("inside")));
        if (!inside.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return 3;
        QThread::msleep(20);
        inside.remove();
    }
    return 0;
}
