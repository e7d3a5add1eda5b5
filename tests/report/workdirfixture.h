#pragma once

#include "catalogue.h"
#include "clirun.h"
#include "journal.h"
#include "logfile.h"
#include "loggen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <vector>

// Working directories for the archive and overview tests: generated logs
// taken in through the command-line tool's import, as a user's would be.
namespace WorkDirFixture {

// A process log of device 2100 starting at `start`; `cycle` names the file.
inline LogGen::LogFile processLog(const QDateTime &start, std::uint32_t cycle, std::uint16_t firmware = 222,
                                  std::uint32_t errorFlags = 0, std::optional<std::uint8_t> resultFlags = {})
{
    LogGen::ProcessPlan p;
    p.deviceNumber = 2100;
    p.machineType = 2;
    p.cycleNumber = cycle;
    p.start = start;
    p.firmware = firmware;
    p.errorFlags = errorFlags;
    p.resultFlags = resultFlags;
    p.cleaningMinutes = 3;
    p.disinfectionMinutes = 2;
    return LogGen::makeLogFile(int(cycle % 256), LogGen::makeProcessLog(p));
}

inline LogGen::LogFile filterLog(const QDateTime &time, std::uint32_t cycle)
{
    LogGen::EventPlan e;
    e.deviceNumber = 2100;
    e.machineType = 2;
    e.cycleNumber = cycle;
    e.time = time;
    return LogGen::makeLogFile(int(cycle % 256), LogGen::makeEventLog(e));
}

// `dir`/`name` made a working directory holding `logs`; empty on failure.
inline QString make(const QString &dir, const QString &name, const std::vector<LogGen::LogFile> &logs)
{
    const QString work = QDir(dir).filePath(name);
    const QString stick = work + QStringLiteral("-stick");
    if (runCli({QStringLiteral("init"), work}).status != 0 || !QDir().mkpath(stick))
        return {};
    for (const LogGen::LogFile &log : logs) {
        if (!LogGen::writeLog(stick, log.name, log.bytes))
            return {};
    }
    if (runCli({QStringLiteral("import"), work, stick}).status != 0)
        return {};
    return work;
}

inline std::vector<CatalogueEntry> entriesOf(const QString &work)
{
    Catalogue catalogue;
    catalogue.setWorkDir(work);
    if (!catalogue.OpenCatalogue())
        return {};
    return catalogue.entries({});
}

inline std::vector<JournalLine> journalOf(const QString &work)
{
    std::vector<JournalLine> lines;
    Journal(QDir(work).filePath(Journal::FileName)).readLines(&lines);
    return lines;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Runs a poppler tool; false when it is missing or fails.
inline bool runTool(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// Its standard output; empty when it fails.
inline QByteArray toolOutput(const QString &tool, const QStringList &arguments)
{
    QByteArray output;
    runTool(tool, arguments, &output);
    return output;
}

} // namespace WorkDirFixture
