/*
 * Archives catalogue entries as PDF/A-3b files. archiveEntries opens the catalogue, prepares one
 * ArchiveRun with the report project, then calls archive for each entry until a stop request, a
 * stopping error or the end. archive skips PDFs that exist, builds the report with ReportBuilder,
 * which reads the log and checks its hash, and refuses missing, changed or damaged logs. Otherwise
 * it renders the report stream to PDF/A-1, converts it to PDF/A-3 with the log embedded, and,
 * holding the catalogue lock, writes the file and journals it. Refusals are collected and the run
 * goes on; only lock, file and journal failures end it.
 */
#include "recordarchive.h"

#include "journal.h"
#include "pdfa3.h"
#include "records.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportfill.h"
#include "reportpdf.h"
#include "reportproject.h"
#include "sha256.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Writes `data` as a new file: a temporary file beside it, flushed to disk,
// then renamed to `path`, which never replaces a file. `existed` tells that
// `path` was there (written meanwhile by another run); nothing was written then.
bool writeNewFile(const QString &path, const QByteArray &data, bool *existed, QString *error)
{
    *existed = false;
    const QFileInfo target(path);
    const auto failed = [&](const QString &reason) {
        *error = RecordArchive::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    // mkpath also succeeds when the YYYY/MM folders exist already.
    if (!QDir().mkpath(target.absolutePath()))
        return failed(RecordArchive::tr("der Ordner lässt sich nicht anlegen."));
    // The temporary file lies in the target's own folder, so the rename does not cross a file
    // system.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        return failed(temp.errorString());
    // A short write or a failed flush fails; the temporary file still removes itself then.
    if (temp.write(data) != data.size() || !temp.flush())
        return failed(temp.errorString());
#ifdef Q_OS_WIN
    // The data reaches the disk before the rename makes it visible under its final name.
    const bool synced = ::_commit(temp.handle()) == 0;
#else
    const bool synced = ::fsync(temp.handle()) == 0;
#endif
    if (!synced)
        return failed(RecordArchive::tr("die Daten lassen sich nicht auf den Datenträger schreiben."));
    temp.close();
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(temp.fileName(), path)) {
        // The rename failed because another run put the file there meanwhile; the temporary file
        // is dropped on return, and this counts as success.
        if (QFileInfo::exists(path)) {
            *existed = true;
            return true;
        }
        return failed(RecordArchive::tr("die Datei lässt sich nicht umbenennen."));
    }
    temp.setAutoRemove(false);
    return true;
}

// One run over the entries: it refers to the catalogue, options and outcome owned by
// archiveEntries, and reuses one ReportBuilder, so the project is opened once in prepare.
class ArchiveRun
{
public:
    ArchiveRun(Catalogue &catalogue, const QString &archiveDir, const ArchiveOptions &options,
               ArchiveOutcome &outcome)
        : m_catalogue(catalogue), m_archive(archiveDir), m_options(options), m_outcome(outcome)
    {
    }

    // Must be called before archive; the builder then reads logs from the catalogue's log folder.
    bool prepare(const QString &projectFile)
    {
        m_builder.setProjectFile(projectFile);
        m_builder.setLogFolder(m_catalogue.logFolder());
        // Without its project no record can be made: said once, not for every entry.
        return m_builder.project().open(&m_outcome.error);
    }

    // False when the run has to stop (m_outcome.error says why).
    bool archive(const CatalogueEntry &entry)
    {
        // An existing file counts as done without its log being read or checked.
        const QString path = QDir::cleanPath(m_archive.absoluteFilePath(archiveRelativePath(entry)));
        if (QFileInfo::exists(path)) {
            m_outcome.alreadyThere << entry.fileName;
            return true;
        }
        RecordEvidence evidence;
        // The intake hash goes to the builder, which puts the intake date on the record only when
        // the hash differs.
        evidence.expectedSha256 = entry.sha256;
        evidence.intakeDate = DateTimes::datePart(entry.intakeTime);
        QString error;
        // Its outcome is looked at only after the checks below, since a log that cannot be read
        // also comes back as LogDamaged.
        const ReportBuilder::Outcome built =
            m_builder.BuildReport(entry.fileName, reportKindForCode(entry.resultCode), evidence, &error);
        const QByteArray found = m_builder.foundSha256();
        if (found.isEmpty()) {
            refuse(
                entry, ArchiveRefusal::LogMissing,
                RecordArchive::tr("%1: die Logdatei fehlt oder lässt sich nicht lesen.").arg(entry.fileName));
            return true;
        }
        // A changed log is refused and journaled; only a failed journal entry stops the run.
        if (m_builder.fingerprintCheck() == FingerprintCheck::Changed) {
            refuse(
                entry, ArchiveRefusal::LogChanged,
                RecordArchive::tr("%1: die Logdatei wurde nach ihrer Aufnahme verändert (SHA-256 jetzt %2, "
                                  "bei Aufnahme %3); es wird kein PDF archiviert.")
                    .arg(entry.fileName, QString::fromLatin1(found), QString::fromLatin1(entry.sha256)));
            return journal({mismatchAct(entry.fileName, entry.sha256, found)});
        }
        // Reached only for a log that was read and matches its intake hash (or has none).
        if (built == ReportBuilder::Outcome::LogDamaged) {
            refuse(entry, ArchiveRefusal::LogDamaged,
                   RecordArchive::tr("%1: die Logdatei ist fehlerhaft.").arg(entry.fileName));
            return true;
        }
        QByteArray pdf;
        // A failed build leaves its reason in error, and so does makePdf; both become a Failed
        // refusal and the run goes on.
        if (built != ReportBuilder::Outcome::Shown || !makePdf(entry, path, &pdf, &error)) {
            refuse(entry, ArchiveRefusal::Failed, error);
            return true;
        }

        // The PDF goes into place and on record under the lock, so that no
        // other writer's journal line comes between.
        CatalogueChange change(m_catalogue, m_options.lockWaitMs);
        // Failing to get the lock within lockWaitMs stops the run.
        if (!change.begin(&m_outcome.error))
            return false;
        bool existed = false;
        if (!writeNewFile(path, pdf, &existed, &m_outcome.error))
            return false;
        // Another run archived it between the check above and now, so it is not journaled twice.
        if (existed) {
            m_outcome.alreadyThere << entry.fileName;
            return true;
        }
        // The hash of exactly the bytes written.
        const QByteArray pdfSha256 = Sha256::hashHex(pdf);
        const QJsonObject fields{{QStringLiteral("file"), entry.fileName},
                                 {QStringLiteral("sha256"), QString::fromLatin1(found)},
                                 {QStringLiteral("path"), path},
                                 {QStringLiteral("pdfSha256"), QString::fromLatin1(pdfSha256)}};
        if (!change.commit({{QStringLiteral("pdf"), fields}}, false, &m_outcome.error)) {
            // Every PDF of the archive is on record: one that is not goes again.
            QFile::remove(path);
            return false;
        }
        // found is the hash of the log bytes embedded in this PDF.
        m_outcome.written.push_back({entry.fileName, path, found, pdfSha256});
        return true;
    }

private:
    bool makePdf(const CatalogueEntry &entry, const QString &path, QByteArray *pdf, QString *error)
    {
        ReportEngine::Document document;
        // The report is read from the start of the stream the builder just filled.
        m_builder.reportStream().seek(0);
        if (!ReportEngine::Document::read(&m_builder.reportStream(), &document, error))
            return false;
        QBuffer pdfA1;
        pdfA1.open(QIODevice::WriteOnly);
        if (!ReportEngine::writePdf(document, &pdfA1, path, error))
            return false;

        AssociatedFile log;
        log.fileName = entry.fileName;
        // The same bytes that were hashed, so the embedded file matches the SHA-256 named in the
        // description and the journal.
        log.bytes = m_builder.logBytes();
        log.description = RecordArchive::tr("Logdatei, aus der dieses Protokoll erstellt wurde (SHA-256 %1)")
                              .arg(QString::fromLatin1(m_builder.foundSha256()));
        // Taken from the log on disk; an invalid time means it is not given.
        log.modified = QFileInfo(QDir(m_catalogue.logFolder()).filePath(entry.fileName)).lastModified();
        PdfA3Metadata metadata;
        // Subject and keywords come from the metadata the builder set from the fingerprint;
        // created stays invalid, which means now.
        metadata.subject = document.metadata().subject;
        metadata.keywords = document.metadata().keywords;
        QString reason;
        if (!makePdfA3(pdfA1.data(), {log}, metadata, pdf, &reason)) {
            *error = RecordArchive::tr("Die PDF-Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), reason);
            return false;
        }
        return true;
    }

    void refuse(const CatalogueEntry &entry, ArchiveRefusal why, const QString &reason)
    {
        m_outcome.refused.push_back({entry.fileName, why, reason});
    }

    bool journal(std::vector<JournalAct> acts)
    {
        // Each journal call takes its own lock.
        CatalogueChange change(m_catalogue, m_options.lockWaitMs);
        return change.begin(&m_outcome.error) && change.commit(std::move(acts), false, &m_outcome.error);
    }

    Catalogue &m_catalogue;
    QDir m_archive;
    const ArchiveOptions &m_options;
    ArchiveOutcome &m_outcome;
    ReportBuilder m_builder;
};

} // namespace

// The ".blg" ending is dropped regardless of case and the month is padded, so "A12.BLG" started in
// month 3 gives ".../03/A12.pdf".
QString archiveRelativePath(const CatalogueEntry &entry)
{
    const QDate start = DateTimes::datePart(entry.start);
    QString name = entry.fileName;
    if (name.endsWith(QLatin1String(".blg"), Qt::CaseInsensitive))
        name.chop(4);
    return QStringLiteral("%1/%2/%3.pdf")
        .arg(start.year(), 4, 10, QLatin1Char('0'))
        .arg(start.month(), 2, 10, QLatin1Char('0'))
        .arg(name);
}

ArchiveOutcome archiveEntries(const QString &workDir, const QString &archiveDir,
                              const std::vector<CatalogueEntry> &entries, const ArchiveOptions &options)
{
    ArchiveOutcome outcome;
    Catalogue catalogue;
    catalogue.setWorkDir(workDir);
    // Without the catalogue the outcome carries only the error and no entry is looked at.
    if (!catalogue.OpenCatalogue(&outcome.error))
        return outcome;
    const QString projectFile =
        options.projectFile.isEmpty()
            ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Protokoll.rav"))
            : options.projectFile;
    ArchiveRun run(catalogue, archiveDir, options, outcome);
    if (!run.prepare(projectFile))
        return outcome;
    const int total = int(entries.size());
    int done = 0;
    for (const CatalogueEntry &entry : entries) {
        // Asked before each entry; entries not reached are neither written nor refused.
        if (options.stopRequested && options.stopRequested()) {
            outcome.stopped = true;
            break;
        }
        // False ends the run; progress is not reported for that entry.
        if (!run.archive(entry))
            break;
        // done counts every entry handled, written, already there or refused alike.
        if (options.progress)
            options.progress(++done, total);
    }
    return outcome;
}
