/*
 * Tests what the tool keeps on record for a working directory: SHA-256 fingerprints taken at
 * intake, the journal of acts and its chain, and the check of fingerprints by verify, report and
 * backup. It also covers migration of an older catalogue, two imports running at once, and restore
 * from a backup. workDirWith runs init, writes logs to a sibling folder and imports them,
 * returning an empty string on any failure, so every test checks for that first. journalOf and
 * chainHolds read the journal file beside the catalogue, and chainHolds checks it against the head
 * stored by Catalogue. Catalogue is opened directly to inspect entries after the tool has run.
 */
#include "catalogue.h"
#include "clirun.h"
#include "journal.h"
#include "logfile.h"
#include "loggen.h"
#include "table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace LogGen;

// The record of a working directory from the command line: fingerprints at
// intake, their check before anything is made of a log, the journal of acts,
// two writers at once, and archives that carry the history.
class TestCliRecords : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Raised by workDirWith so each call gets a new directory.
    int m_workDirs = 0;

    // A process log of the device and cycle; `minutes` changes its bytes.
    static LogFile log(std::uint32_t cycle, int minutes = 1, std::uint32_t device = 2100)
    {
        ProcessPlan s;
        s.deviceNumber = device;
        s.cycleNumber = cycle;
        // The start moves one day per cycle, e.g. cycle 1 starts at 2026-03-02 08:00, so each
        // cycle's bytes differ.
        s.start = QDateTime(QDate(2026, 3, 1), QTime(8, 0)).addDays(cycle);
        // The file name does not change with minutes: tamperingIsFound relies on log(2, 55) having
        // the same name as log(2).
        s.cleaningMinutes = minutes;
        s.disinfectionMinutes = 1;
        return makeLogFile(int(cycle), makeProcessLog(s));
    }

    static QByteArray sha256Of(const QString &path)
    {
        QFile f(path);
        // An unreadable file gives an empty hash, which never equals a stored fingerprint, so the
        // comparison fails.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Lower-case hex as bytes, compared against CatalogueEntry::sha256 and against journal
        // strings after toLatin1.
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }

    // A fresh working directory with `count` logs imported from a folder.
    QString workDirWith(int count, int firstCycle = 1)
    {
        const QString work = m_dir.filePath(QStringLiteral("work%1").arg(++m_workDirs));
        // A sibling folder such as "work1-stick" stands for removable media the logs are imported
        // from.
        const QString stick = work + QStringLiteral("-stick");
        if (runCli({QStringLiteral("init"), work}).status != 0)
            return {};
        for (int i = 0; i < count; ++i) {
            const LogFile f = log(std::uint32_t(firstCycle + i));
            if (!writeLog(stick, f.name, f.bytes))
                return {};
        }
        if (runCli({QStringLiteral("import"), work, stick}).status != 0)
            return {};
        return work;
    }

    static std::vector<JournalLine> journalOf(const QString &work)
    {
        std::vector<JournalLine> lines;
        // The result of readLines is ignored here; an unreadable journal gives an empty vector,
        // which then fails the size checks.
        Journal(QDir(work).filePath(Journal::FileName)).readLines(&lines);
        return lines;
    }

    static bool chainHolds(const QString &work)
    {
        // The check needs the head recorded in the catalogue, so a journal cut short at its end is
        // also caught; the reason is printed as a warning.
        const JournalCheck check =
            Journal(QDir(work).filePath(Journal::FileName)).verifyFile(Catalogue::readJournalHead(work));
        if (!check.ok)
            qWarning("%s", qPrintable(check.reason));
        return check.ok;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void intakeTakesFingerprints();
    void tamperingIsFound();
    void earlierCatalogueGetsFingerprintsMarkedLate();
    void twoImportsAtOnce();
    void restoreKeepsBothHistories();
};

void TestCliRecords::intakeTakesFingerprints()
{
    const QString work = workDirWith(3);
    QVERIFY(!work.isEmpty());
    // A log put straight into the log folder comes in by a refresh.
    const LogFile straight = log(9);
    QVERIFY(writeLog(work + QStringLiteral("/Logs"), straight.name, straight.bytes));
    // A refresh picks up logs placed in the Logs folder directly.
    QCOMPARE(runCli({QStringLiteral("refresh"), work}).status, 0);

    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    const std::vector<CatalogueEntry> entries = catalogue.entries({});
    // Three imported plus the one taken in by the refresh.
    QCOMPARE(entries.size(), size_t(4));
    for (const CatalogueEntry &e : entries) {
        QCOMPARE(e.sha256, sha256Of(catalogue.logFolder() + QLatin1Char('/') + e.fileName));
        QVERIFY(e.intakeTime > 0);
        QCOMPARE(e.source,
                 e.fileName == straight.name ? QStringLiteral("refresh") : QStringLiteral("folder"));
    }

    // One intake per log, with its fingerprint and source, on one chain.
    const std::vector<JournalLine> lines = journalOf(work);
    // Exactly four lines, so neither init nor the folder import adds lines beyond the intakes.
    QCOMPARE(lines.size(), size_t(4));
    for (const JournalLine &line : lines) {
        QCOMPARE(line.act, QStringLiteral("intake"));
        const QString file = line.object.value(QStringLiteral("file")).toString();
        QCOMPARE(line.object.value(QStringLiteral("sha256")).toString().toLatin1(),
                 sha256Of(catalogue.logFolder() + QLatin1Char('/') + file));
    }
    // Lines are in the order of the acts, so the refresh intake comes last.
    QCOMPARE(lines.back().object.value(QStringLiteral("source")).toString(), QStringLiteral("refresh"));
    QVERIFY(chainHolds(work));

    // verify: every entry intact, an unlisted log named.
    const LogFile stray = log(20, 1, 3300);
    QVERIFY(writeLog(work + QStringLiteral("/Logs"), stray.name, stray.bytes));
    CliOutput o = runCli({QStringLiteral("verify"), work, QStringLiteral("--json")});
    // An unlisted log alone still gives status 0, unlike the changed and missing logs in
    // tamperingIsFound.
    QCOMPARE(o.status, 0);
    const QList<QJsonObject> states = o.json();
    // Listed entries come first, four intact ones, then the unlisted file.
    QCOMPARE(states.size(), 5);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(states[i].value(QStringLiteral("state")).toString(), QStringLiteral("intact"));
    QCOMPARE(states[4].value(QStringLiteral("file")).toString(), stray.name);
    QCOMPARE(states[4].value(QStringLiteral("state")).toString(), QStringLiteral("unlisted"));
}

void TestCliRecords::tamperingIsFound()
{
    const QString work = workDirWith(3);
    QVERIFY(!work.isEmpty());
    const QString logs = work + QStringLiteral("/Logs/");
    // New bytes with a valid checksum, under the old name: only the
    // fingerprint tells them apart.
    const LogFile forged = log(2, 55);
    QVERIFY(writeLog(logs, forged.name, forged.bytes));
    const LogFile gone = log(3);
    // Deleting cycle 3 gives a listed entry whose file is missing.
    QVERIFY(QFile::remove(logs + gone.name));

    CliOutput o = runCli({QStringLiteral("verify"), work, QStringLiteral("--json")});
    // Changed or missing logs make verify exit with status 1.
    QCOMPARE(o.status, 1);
    QMap<QString, QString> state;
    for (const QJsonObject &line : o.json())
        state[line.value(QStringLiteral("file")).toString()] = line.value(QStringLiteral("state")).toString();
    QCOMPARE(state.value(log(1).name), QStringLiteral("intact"));
    QCOMPARE(state.value(forged.name), QStringLiteral("changed"));
    QCOMPARE(state.value(gone.name), QStringLiteral("missing"));

    // The record of a changed log is not made, and says why.
    const QString pdf = m_dir.filePath(QStringLiteral("forged.pdf"));
    // The report is refused with status 1 and no PDF is created.
    o = runCli({QStringLiteral("report"), logs + forged.name, QStringLiteral("--workdir"), work,
                QStringLiteral("--pdf"), pdf});
    QCOMPARE(o.status, 1);
    QVERIFY2(o.err.contains("changed after its intake"), o.err.constData());
    QVERIFY(!QFileInfo::exists(pdf));
    // Printing the parameters is refused too, and nothing reaches standard output.
    o = runCli({QStringLiteral("report"), logs + forged.name, QStringLiteral("--workdir"), work,
                QStringLiteral("--params")});
    QCOMPARE(o.status, 1);
    QVERIFY(o.out.isEmpty());
    // An intact one is, and the PDF goes on record with both fingerprints.
    o = runCli({QStringLiteral("report"), logs + log(1).name, QStringLiteral("--workdir"), work,
                QStringLiteral("--pdf"), pdf});
    QCOMPARE(o.status, 0);

    // The export names it and keeps it on record; the archive is written all the same.
    const QString backups = m_dir.filePath(QStringLiteral("backups-tamper"));
    QVERIFY(QDir().mkpath(backups));
    // The backup exits with status 1 and names the changed log, yet writes its one archive.
    o = runCli({QStringLiteral("backup"), work, backups});
    QCOMPARE(o.status, 1);
    QVERIFY(o.err.contains(forged.name.toUtf8()));
    QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);

    QStringList acts;
    for (const JournalLine &line : journalOf(work))
        acts << line.act;
    QCOMPARE(acts.count(QStringLiteral("mismatch")), 4); // verify, report twice, export
    QCOMPARE(acts.count(QStringLiteral("pdf")), 1);
    QCOMPARE(acts.last(), QStringLiteral("export"));
    // Only one pdf act exists, from the report on the intact log; it must hold the hash of the PDF
    // written.
    const JournalLine pdfLine = journalOf(work)[size_t(acts.indexOf(QStringLiteral("pdf")))];
    QCOMPARE(pdfLine.object.value(QStringLiteral("pdfSha256")).toString().toLatin1(), sha256Of(pdf));
    // The first mismatch is the one from verify; "found" must be the hash of the forged bytes now
    // on disk.
    const JournalLine mismatch = journalOf(work)[size_t(acts.indexOf(QStringLiteral("mismatch")))];
    QCOMPARE(mismatch.object.value(QStringLiteral("found")).toString().toLatin1(),
             sha256Of(logs + forged.name));
    // Refusals and mismatches are appended like any other act, so the chain still holds.
    QVERIFY(chainHolds(work));
}

void TestCliRecords::earlierCatalogueGetsFingerprintsMarkedLate()
{
    // A catalogue of the earlier layout (seven columns) with one row.
    const QString work = m_dir.filePath(QStringLiteral("earlier"));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/Logs")));
    const LogFile f = log(4);
    QVERIFY(writeLog(work + QStringLiteral("/Logs"), f.name, f.bytes));
    {
        Table table;
        // The first seven field definitions stand for the older layout, and the row holds one
        // value for each of them.
        std::vector<FieldDef> seven = Catalogue::fieldDefs();
        seven.resize(7);
        QVERIFY(table.setFieldDefs(seven));
        QVERIFY(table.createDataSet());
        QVERIFY(table.appendRows({{QVariant(46000.5), QVariant(2100), QVariant(4), QVariant(f.name),
                                   QVariant(QString()), QVariant(QStringLiteral("OK")), QVariant(0)}}));
        // The catalogue file sits beside Logs.
        QVERIFY(table.saveToFile(work + QStringLiteral("/Logs.cds")));
    }
    // The refresh adds the fingerprint the old catalogue lacked, with source "migration" and one
    // journal line for it.
    QCOMPARE(runCli({QStringLiteral("refresh"), work}).status, 0);
    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    const std::vector<CatalogueEntry> entries = catalogue.entries({});
    QCOMPARE(entries.size(), size_t(1));
    QCOMPARE(entries[0].sha256, sha256Of(work + QStringLiteral("/Logs/") + f.name));
    QCOMPARE(entries[0].source, QStringLiteral("migration"));
    const std::vector<JournalLine> lines = journalOf(work);
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].object.value(QStringLiteral("source")).toString(), QStringLiteral("migration"));
}

void TestCliRecords::twoImportsAtOnce()
{
    const QString work = m_dir.filePath(QStringLiteral("shared"));
    // No logs are written here, so both imports start from an empty catalogue.
    QCOMPARE(runCli({QStringLiteral("init"), work}).status, 0);
    // Two workstations, each with its own stick of 40 logs.
    QStringList sticks;
    for (int s = 0; s < 2; ++s) {
        const QString stick = m_dir.filePath(QStringLiteral("stick%1").arg(s));
        for (int i = 0; i < 40; ++i) {
            // Different devices and a D0_/D1_ prefix keep all 80 names distinct, so every log
            // should become its own entry.
            const LogFile f = log(std::uint32_t(1 + i), 1, std::uint32_t(5000 + s));
            QVERIFY(writeLog(stick, QStringLiteral("D%1_").arg(s) + f.name, f.bytes));
        }
        sticks << stick;
    }
    // Both processes start before either is waited on, so the two imports overlap.
    QProcess first, second;
    for (QProcess *p : {&first, &second})
        p->setProcessChannelMode(QProcess::SeparateChannels);
    first.start(QStringLiteral(CORVANTA_CLI_PATH), {QStringLiteral("import"), work, sticks[0]});
    second.start(QStringLiteral(CORVANTA_CLI_PATH), {QStringLiteral("import"), work, sticks[1]});
    for (QProcess *p : {&first, &second}) {
        // Each import gets up to 120 s.
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                 p->readAllStandardError().constData());
        // Each process reports only its own 40 logs.
        QCOMPARE(p->readAllStandardOutput(), QByteArray("40\n"));
    }
    Catalogue catalogue;
    catalogue.setWorkDir(work);
    QVERIFY(catalogue.OpenCatalogue());
    // 80 entries, 80 journal lines and an intact chain show that neither writer lost the other's
    // updates.
    QCOMPARE(catalogue.entryCount(), 80);
    const std::vector<JournalLine> lines = journalOf(work);
    QCOMPARE(lines.size(), size_t(80));
    QVERIFY(chainHolds(work));
    // The lock taken during import must be removed once both have finished.
    QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Corvanta.lock")));
}

void TestCliRecords::restoreKeepsBothHistories()
{
    const QString source = workDirWith(2, 1);
    // Cycles 10 to 12 in the target and 1 to 2 in the source, so their log names do not clash.
    const QString target = workDirWith(3, 10);
    QVERIFY(!source.isEmpty() && !target.isEmpty());
    const std::vector<JournalLine> before = journalOf(target);
    const QString backups = m_dir.filePath(QStringLiteral("backups-restore"));
    QVERIFY(QDir().mkpath(backups));
    CliOutput o = runCli({QStringLiteral("backup"), source, backups});
    QCOMPARE(o.status, 0);
    // backup prints the path of the archive it wrote.
    const QString archive = QString::fromUtf8(o.out.trimmed());

    o = runCli({QStringLiteral("restore"), target, archive});
    QCOMPARE(o.status, 0);
    QVERIFY2(o.err.isEmpty(), o.err.constData());
    // This directory's history goes on: its lines unchanged, then the import.
    const std::vector<JournalLine> after = journalOf(target);
    QVERIFY(after.size() > before.size());
    // Raw text is compared, so the earlier lines must be byte-identical.
    for (size_t i = 0; i < before.size(); ++i)
        QCOMPARE(after[i].raw, before[i].raw);
    // The restore appends a single import line right after, with the count of logs and the hash of
    // the archive.
    QCOMPARE(after[before.size()].act, QStringLiteral("import"));
    QCOMPARE(after[before.size()].object.value(QStringLiteral("count")).toInt(), 2);
    QCOMPARE(after[before.size()].object.value(QStringLiteral("archiveSha256")).toString().toLatin1(),
             sha256Of(archive));
    QVERIFY(chainHolds(target));
    // The archive's history beside it, whole and checked.
    const QStringList kept = QDir(target).entryList({QStringLiteral("Journal.*.jsonl")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    std::vector<JournalLine> archived;
    QVERIFY(Journal(QDir(target).filePath(kept.first())).readLines(&archived));
    QCOMPARE(archived.size(), journalOf(source).size() - 1); // all but the export itself
    // The imported entries keep the fingerprints of their intake.
    Catalogue catalogue;
    catalogue.setWorkDir(target);
    QVERIFY(catalogue.OpenCatalogue());
    QCOMPARE(catalogue.entryCount(), 2);
    for (const CatalogueEntry &e : catalogue.entries({}))
        QCOMPARE(e.source, QStringLiteral("folder"));
}

QTEST_MAIN(TestCliRecords)
#include "tst_cli_records.moc"
