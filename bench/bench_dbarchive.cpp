// The database archive on 20,000 generated logs and their catalogue, in one
// run with a warm page cache: the export against Info-ZIP's `zip -6` of the
// same files, the import against `unzip` of the same archive (each removing
// the previous result first, as the import replaces the old database).
// Target: each costs at most as much as its command-line counterpart. Without
// zip or unzip the comparisons are skipped with a message.
#include "catalogue.h"
#include "dbarchive.h"
#include "benchlogs.h"
#include "refresh.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Number of logs generated for the working directory that every benchmark here exports, zips,
// imports or unzips.
constexpr int LogCount = 20000;
// The same moment is passed to every export, so each export gets identical inputs and only the
// files differ between runs.
const QDateTime Started(QDate(2024, 5, 2), QTime(10, 11, 12));

// Builds a working directory of generated logs and a refreshed, saved catalogue, then exports it
// once so that archive holds a finished archive for the import and unzip benchmarks.
struct Fixture
{
    QTemporaryDir dir;
    QString work;
    QString out;
    QString archive;
    Fixture()
    {
        work = dir.filePath(QStringLiteral("work"));
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        Catalogue::initialiseWorkDir(work);
        const QString logs = QDir(work).filePath(Catalogue::LogFolderName);
        BenchLogs::write(logs, LogCount);
        Catalogue catalogue;
        catalogue.setWorkDir(work);
        catalogue.OpenCatalogue();
        CatalogueRefresh(catalogue).RefreshCatalogue();
        catalogue.SaveCatalogue();
        DbArchive::exportDatabase(work, out, Started, &archive);
    }
};

Fixture &fixture()
{
    // Built on the first call, which each benchmark makes before its timing loop, so the
    // generation and first export are never timed; later benchmarks reuse it.
    static Fixture f;
    return f;
}

// Runs command through sh -c in workingDirectory and waits without a time limit; stderr is merged
// into output so a failure's message can be reported, and only a normal exit with code 0 counts as
// success.
bool runShell(const QString &command, const QString &workingDirectory, QString *output)
{
    QProcess shell;
    shell.setWorkingDirectory(workingDirectory);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
    shell.waitForFinished(-1);
    *output = QString::fromLocal8Bit(shell.readAll());
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

void BM_ExportDatabase(benchmark::State &state)
{
    Fixture &f = fixture();
    QString path;
    // Each pass exports into the same out folder; path is left holding the last archive's name for
    // the size counter.
    for (auto _ : state) {
        QString error;
        if (!DbArchive::exportDatabase(f.work, f.out, Started, &path, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}
BENCHMARK(BM_ExportDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// The same members in the same order, "-6" being deflate's default level.
void BM_ZipCommand(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed (Debian package zip): no comparison");
        return;
    }
    Fixture &f = fixture();
    // Kept outside the work folder, so the archive never ends up among the files it zips.
    const QString target = QDir(f.dir.path()).filePath(QStringLiteral("zip-6.zip"));
    // Removes the old archive first so zip builds a new one instead of updating it; -j drops
    // folder names and -@ reads the member list from stdin: the top-level .blg files of Logs, then
    // Logs.cds, run from the work folder.
    const QString command =
        QStringLiteral("rm -f '%1' && { find Logs -maxdepth 1 -type f -name '*.blg'; echo Logs.cds; } | zip -q -6 -j '%1' -@")
            .arg(target);
    for (auto _ : state) {
        QString output;
        if (!runShell(command, f.work, &output))
            state.SkipWithError(qPrintable(output));
    }
    state.counters["MB"] = double(QFileInfo(target).size()) / 1e6;
}
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_ImportDatabase(benchmark::State &state)
{
    Fixture &f = fixture();
    // Every pass imports into the same folder, so each one replaces the database the previous pass
    // left.
    const QString target = QDir(f.dir.path()).filePath(QStringLiteral("imported"));
    for (auto _ : state) {
        QString error;
        if (!DbArchive::importDatabase(target, f.archive, &error))
            state.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_ImportDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_UnzipCommand(benchmark::State &state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        state.SkipWithError("unzip is not installed (Debian package unzip): no comparison");
        return;
    }
    Fixture &f = fixture();
    // Deletes the previous extraction first to match the import's replacement; -o overwrites
    // without asking, and the shell runs in the temporary folder that holds unzipped.
    const QString command = QStringLiteral("rm -rf unzipped && unzip -q -o '%1' -d unzipped").arg(f.archive);
    for (auto _ : state) {
        QString output;
        if (!runShell(command, f.dir.path(), &output))
            state.SkipWithError(qPrintable(output));
    }
}
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object exists for the whole run, before any benchmark touches Qt classes.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the program with exit code 1 instead of running anything.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
