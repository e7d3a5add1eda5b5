/*
 * Checks archiveEntries end to end on a fresh work folder for each test, built by march() from
 * three generated logs. Each test reads the catalogue entries, may tamper with a log, the archive
 * folder or the journal, then runs the archive once or twice. It compares the ArchiveOutcome with
 * the files on disk and with the journal lines added after a count taken before the run. The PDFs
 * are inspected through poppler's pdfdetach, pdfinfo and pdftotext, and through qpdf. The whole
 * case is skipped when pdfdetach is not on the path.
 */
#include "recordarchive.h"
#include "textcache.h"
#include "workdirfixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

using namespace WorkDirFixture;

// The PDF archive: every record as PDF/A-3b carrying the log it was made
// from, in ARCHIVE/YYYY/MM, never overwritten, refused for a changed log,
// and on record in the journal.
class TestRecordArchive : public QObject
{
    Q_OBJECT

private:
    // Holds every work folder and detached copy of the run; it is removed at the end unless the
    // keep variable is set.
    QTemporaryDir m_dir;
    // Counter that gives each call of march() its own folder (work1, work2, …), so no test sees
    // another test's archive or journal.
    int m_workDirs = 0;

    // Two runs in March 2026 (one released, one failed), a filter cleaning in April.
    QString march()
    {
        // Returns the work folder's path, and tests treat an empty string as a failed setup. The
        // second log starts at 23:50 on 31 March and the third at 00:05 on 1 April, so the archive
        // has to sort them into two month folders by start time.
        return make(
            m_dir.path(), QStringLiteral("work%1").arg(++m_workDirs),
            {processLog(QDateTime(QDate(2026, 3, 2), QTime(8, 0)), 11),
             processLog(QDateTime(QDate(2026, 3, 31), QTime(23, 50)), 12, 221, LogGen::ErrorBitAbortedByHand),
             filterLog(QDateTime(QDate(2026, 4, 1), QTime(0, 5)), 13)});
    }
    // Archive root inside the work folder; every expected path below is taken relative to it.
    QString archiveOf(const QString &work) const { return work + QStringLiteral("/Archiv"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // For a look at the PDFs.
        if (qEnvironmentVariableIsSet("CORVANTA_KEEP_TEST_FILES")) {
            m_dir.setAutoRemove(false);
            qInfo("files kept in %s", qPrintable(m_dir.path()));
        }
        // Done once, before any test builds a record.
        Formats::setProcessWide();
        TextCache::instance().fill();
        // A QSKIP in initTestCase skips every test of this case, not just one.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfdetach")).isEmpty())
            QSKIP("poppler-utils are not installed");
    }
    void archivesEveryRecordWithItsLog();
    void neverOverwrites();
    void refusesALogThatIsNotTheOneTakenIn_data();
    void refusesALogThatIsNotTheOneTakenIn();
    void unjournaledPdfIsRemoved();
    void runsOnAWorker();
};

void TestRecordArchive::archivesEveryRecordWithItsLog()
{
    const QString work = march();
    QVERIFY(!work.isEmpty());
    const std::vector<CatalogueEntry> entries = entriesOf(work);
    // One catalogue entry per generated log.
    QCOMPARE(entries.size(), size_t(3));
    // Counted first so that only the lines this run appends are compared at the end.
    const size_t linesBefore = journalOf(work).size();

    const ArchiveOutcome outcome = archiveEntries(work, archiveOf(work), entries);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(outcome.written.size(), size_t(3));

    // Year and month of each entry's start, the log's name without ".blg".
    QStringList paths;
    for (const ArchivedRecord &r : outcome.written)
        paths << QDir(archiveOf(work)).relativeFilePath(r.path);
    // Sorted for this comparison only; the journal check below relies on written[i] matching the
    // i-th new journal line.
    paths.sort();
    // Entry 12, started 31 March at 23:50, stays in 2026/03, while entry 13, started 1 April at
    // 00:05, goes to 2026/04.
    QCOMPARE(paths, QStringList({QStringLiteral("2026/03/011_000002100_002_00011.pdf"),
                                 QStringLiteral("2026/03/012_000002100_002_00012.pdf"),
                                 QStringLiteral("2026/04/013_000002100_002_00013f.pdf")}));

    const QString logs = work + QStringLiteral("/Logs/");
    for (const ArchivedRecord &record : outcome.written) {
        const QByteArray log = fileBytes(logs + record.file);
        // Fingerprint of the log as it lies in the Logs folder, checked against what the record
        // says it carries.
        const QByteArray sha = sha256Hex(log);
        QCOMPARE(record.sha256, sha);
        // The recorded PDF fingerprint must match the file now on disk, so nothing changed the PDF
        // after it was taken.
        QCOMPARE(record.pdfSha256, sha256Hex(fileBytes(record.path)));

        // The log comes out of the PDF byte for byte.
        const QString detached = m_dir.filePath(QStringLiteral("detached-") + record.file);
        // One folder per record, so the listing below shows only this PDF's attachments: exactly
        // one file, named as the log.
        QVERIFY(QDir().mkpath(detached));
        QVERIFY(runTool(QStringLiteral("pdfdetach"),
                        {QStringLiteral("-saveall"), QStringLiteral("-o"), detached, record.path}));
        QCOMPARE(QDir(detached).entryList(QDir::Files), QStringList{record.file});
        QCOMPARE(fileBytes(QDir(detached).filePath(record.file)), log);

        // PDF/A-3b, with the file name and fingerprint kept in the metadata.
        const QByteArray meta = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), record.path});
        // The whole XMP dump is printed if the PDF/A part is missing.
        QVERIFY2(meta.contains("<pdfaid:part>3</pdfaid:part>"), meta.constData());
        QVERIFY(meta.contains("<pdfaid:conformance>B</pdfaid:conformance>"));
        QVERIFY(meta.contains(QByteArray(QByteArray("sha256:") + sha)));
        QVERIFY(meta.contains(record.file.toUtf8()));
        const QByteArray info = toolOutput(QStringLiteral("pdfinfo"), {record.path});
        // simplified() collapses the padding pdfinfo puts between label and value.
        QVERIFY2(info.simplified().contains("PDF version: 1.7"), info.constData());

        // The record prints the fingerprint of the bytes it carries.
        const QString text =
            QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {record.path, QStringLiteral("-")}));
        // Spaces are removed so the fingerprint matches however the page splits it into groups.
        QVERIFY2(text.simplified().remove(QLatin1Char(' ')).contains(QString::fromLatin1(sha)),
                 qPrintable(text));

        // Associated with the document as its source, in the name tree too,
        // as an untyped byte stream; the output intent PDF/A needs is there.
        QPDF pdf;
        pdf.processFile(record.path.toLocal8Bit().constData());
        QPDFObjectHandle root = pdf.getRoot();
        QVERIFY(root.getKey("/AF").isArray());
        // Exactly one associated file, and it is the source.
        QCOMPARE(root.getKey("/AF").getArrayNItems(), 1);
        QPDFObjectHandle attachment = root.getKey("/AF").getArrayItem(0);
        QCOMPARE(attachment.getKey("/AFRelationship").getName(), std::string("/Source"));
        auto named = QPDFEmbeddedFileDocumentHelper(pdf).getEmbeddedFile(record.file.toStdString());
        QVERIFY(named);
        // Same object number and generation: the name tree and /AF point at one file
        // specification, not at two copies.
        QCOMPARE(named->getObjectHandle().getObjGen(), attachment.getObjGen());
        QCOMPARE(QPDFFileSpecObjectHelper(attachment)
                     .getEmbeddedFileStream()
                     .getDict()
                     .getKey("/Subtype")
                     .getName(),
                 std::string("/application/octet-stream"));
        QPDFObjectHandle intents = root.getKey("/OutputIntents");
        // A single output intent, with the PDF/A subtype and an embedded profile stream.
        QVERIFY(intents.isArray() && intents.getArrayNItems() == 1);
        QCOMPARE(intents.getArrayItem(0).getKey("/S").getName(), std::string("/GTS_PDFA1"));
        QVERIFY(intents.getArrayItem(0).getKey("/DestOutputProfile").isStream());
    }

    // Each PDF on record with the log's and its own fingerprint.
    const std::vector<JournalLine> lines = journalOf(work);
    // Exactly three new lines, one per PDF, in the order of outcome.written.
    QCOMPARE(lines.size(), linesBefore + 3);
    for (size_t i = 0; i < 3; ++i) {
        const JournalLine &line = lines[linesBefore + i];
        const ArchivedRecord &record = outcome.written[i];
        QCOMPARE(line.act, QStringLiteral("pdf"));
        QCOMPARE(line.object.value(QStringLiteral("file")).toString(), record.file);
        QCOMPARE(line.object.value(QStringLiteral("sha256")).toString().toLatin1(), record.sha256);
        QCOMPARE(line.object.value(QStringLiteral("path")).toString(), record.path);
        QCOMPARE(line.object.value(QStringLiteral("pdfSha256")).toString().toLatin1(), record.pdfSha256);
    }
    // After the appends, the whole journal must still verify against the head the catalogue keeps.
    QVERIFY(Journal(QDir(work).filePath(Journal::FileName)).verifyFile(Catalogue::readJournalHead(work)).ok);
}

void TestRecordArchive::neverOverwrites()
{
    const QString work = march();
    QVERIFY(!work.isEmpty());
    const std::vector<CatalogueEntry> entries = entriesOf(work);
    // Something else under one record's name stays as it is.
    const QString foreign = archiveOf(work) + QLatin1Char('/') + archiveRelativePath(entries.front());
    QVERIFY(LogGen::writeLog(QFileInfo(foreign).path(), QFileInfo(foreign).fileName(), "not ours"));

    ArchiveOutcome first = archiveEntries(work, archiveOf(work), entries);
    QVERIFY2(first.ok(), qPrintable(first.error));
    // Finding a file already there is not an error: ok() holds, two are written, and the first
    // entry is reported in alreadyThere.
    QCOMPARE(first.written.size(), size_t(2));
    QCOMPARE(first.alreadyThere, QStringList{entries.front().fileName});
    QCOMPARE(fileBytes(foreign), QByteArray("not ours"));

    // Snapshot of the written PDFs, to show that the second run leaves them byte for byte.
    std::map<QString, QByteArray> before;
    for (const ArchivedRecord &r : first.written)
        before[r.path] = fileBytes(r.path);
    const size_t lines = journalOf(work).size();

    const ArchiveOutcome second = archiveEntries(work, archiveOf(work), entries);
    QVERIFY(second.ok());
    QCOMPARE(second.written.size(), size_t(0));
    // All three are now already there, the foreign file included.
    QCOMPARE(second.alreadyThere.size(), 3);
    for (const auto &[path, bytes] : before)
        QCOMPARE(fileBytes(path), bytes);
    // Nothing written means nothing journaled.
    QCOMPARE(journalOf(work).size(), lines);
    // No temporary file left beside them.
    QCOMPARE(QDir(archiveOf(work) + QStringLiteral("/2026/03")).entryList(QDir::Files | QDir::Hidden).size(),
             2);
}

void TestRecordArchive::refusesALogThatIsNotTheOneTakenIn_data()
{
    // removed chooses between deleting and forging the log; act names the extra journal line
    // expected, and an empty act means none; why is the ArchiveRefusal value.
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("why");
    QTest::newRow("changed") << false << QStringLiteral("mismatch") << int(ArchiveRefusal::LogChanged);
    QTest::newRow("missing") << true << QString() << int(ArchiveRefusal::LogMissing);
}

void TestRecordArchive::refusesALogThatIsNotTheOneTakenIn()
{
    QFETCH(bool, removed);
    QFETCH(QString, act);
    QFETCH(int, why);
    const QString work = march();
    QVERIFY(!work.isEmpty());
    const std::vector<CatalogueEntry> entries = entriesOf(work);
    // The second entry is tampered with, while the first and third must still be archived.
    const CatalogueEntry &victim = entries[1];
    const QString logs = work + QStringLiteral("/Logs");
    if (removed) {
        QVERIFY(QFile::remove(logs + QLatin1Char('/') + victim.fileName));
    } else {
        // Other bytes with a valid checksum under the old name: only the fingerprint tells.
        LogGen::ProcessPlan forged;
        forged.deviceNumber = 2100;
        forged.machineType = 2;
        forged.cycleNumber = victim.cycle;
        forged.start = QDateTime(DateTimes::datePart(victim.start), DateTimes::timePart(victim.start));
        forged.cleaningMinutes = 40;
        QVERIFY(LogGen::writeLog(logs, victim.fileName,
                                 LogGen::withChecksum(LogGen::makeProcessLog(forged), victim.fileName)));
    }
    const size_t linesBefore = journalOf(work).size();

    const ArchiveOutcome outcome = archiveEntries(work, archiveOf(work), entries);
    // A refusal is not an error: error stays empty, yet ok() is false.
    QVERIFY(outcome.error.isEmpty());
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.written.size(), size_t(2));
    QCOMPARE(outcome.refused.size(), size_t(1));
    QCOMPARE(outcome.refused[0].file, victim.fileName);
    QCOMPARE(int(outcome.refused[0].why), why);
    QVERIFY(outcome.refused[0].reason.contains(victim.fileName));
    // The refused record leaves nothing at its archive path.
    QVERIFY(!QFileInfo::exists(archiveOf(work) + QLatin1Char('/') + archiveRelativePath(victim)));

    QStringList acts;
    for (const JournalLine &line : journalOf(work))
        acts << line.act;
    // Keeps only the acts appended by this run.
    acts = acts.mid(qsizetype(linesBefore));
    QCOMPARE(acts.count(QStringLiteral("pdf")), 2);
    // The changed row adds a mismatch line to the two pdf lines; the missing row adds nothing
    // beyond them.
    QCOMPARE(acts.size(), act.isEmpty() ? 2 : 3);
    if (!act.isEmpty()) {
        // The act's position among the new acts gives its index in the full journal.
        const JournalLine mismatch = journalOf(work)[linesBefore + size_t(acts.indexOf(act))];
        QCOMPARE(mismatch.object.value(QStringLiteral("file")).toString(), victim.fileName);
        // expected is the fingerprint the catalogue took in; found is that of the forged file now
        // in Logs.
        QCOMPARE(mismatch.object.value(QStringLiteral("expected")).toString().toLatin1(), victim.sha256);
        QCOMPARE(mismatch.object.value(QStringLiteral("found")).toString().toLatin1(),
                 sha256Hex(fileBytes(logs + QLatin1Char('/') + victim.fileName)));
    }
}

void TestRecordArchive::unjournaledPdfIsRemoved()
{
    const QString work = march();
    QVERIFY(!work.isEmpty());
    // A journal whose last line is cut short takes no more lines.
    QFile journal(QDir(work).filePath(Journal::FileName));
    QVERIFY(journal.open(QIODevice::Append));
    // An unterminated JSON fragment is left as the journal's last line.
    journal.write("{\"seq\":");
    journal.close();

    const ArchiveOutcome outcome = archiveEntries(work, archiveOf(work), entriesOf(work));
    // The run reports an error and writes no record.
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(outcome.written.empty());
    // The run stopped at the first record, and that one is gone again.
    const QStringList left = QDir(archiveOf(work)).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    QVERIFY(left.isEmpty());
    QDirIterator it(archiveOf(work), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // On failure, names the first file left behind.
    QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
}

void TestRecordArchive::runsOnAWorker()
{
    const QString work = march();
    QVERIFY(!work.isEmpty());
    const std::vector<CatalogueEntry> entries = entriesOf(work);
    QList<int> progress;
    ArchiveOptions options;
    // Each call is encoded as done * 10 + total, so 13 means 1 of 3. The list is written from the
    // worker and read only after wait() returns.
    options.progress = [&progress](int done, int total) { progress << done * 10 + total; };
    ArchiveOutcome outcome;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { outcome = archiveEntries(work, archiveOf(work), entries, options); }));
    worker->start();
    // Waits up to two minutes for the three PDFs.
    QVERIFY(worker->wait(120000));
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(outcome.written.size(), size_t(3));
    // One call per record, in order, each with a total of 3.
    QCOMPARE(progress, QList<int>({13, 23, 33}));
    QVERIFY(toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), outcome.written[0].path})
                .contains("<pdfaid:part>3</pdfaid:part>"));
}

QTEST_MAIN(TestRecordArchive)
#include "tst_recordarchive.moc"
