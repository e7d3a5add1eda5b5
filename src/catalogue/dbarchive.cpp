/*
 * Packs a working directory's database into a ZIP archive and unpacks such an archive back into a
 * working directory. The archive holds every ".blg" log of the log folder, the journal when
 * present, and the catalogue file. Export lists the members, compresses them on worker threads in
 * batches with Packer, and writes the finished raw deflate streams in listed order through minizip
 * into a temporary file, which is put in the target's place only when every step succeeded. Import
 * checks every member name first, unpacks into a staging folder beside the working directory and
 * checks the staged catalogue's columns. It then swaps the log folder and the catalogue file in,
 * undoing earlier steps when a later one fails. Both directions reach the archive file only
 * through the QFile callbacks below.
 */
#include "dbarchive.h"

#include "catalogue.h"
#include "journal.h"
#include "platform.h"
#include "table.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <thread>
#include <unzip.h>
#include <zip.h>
#include <zlib.h>

namespace DbArchive {
namespace {

// Set in the member's flags so that readers take its name as UTF-8, which is how export encodes
// names.
constexpr int Utf8NameFlag = 0x800; // general purpose bit 11
// One mebibyte: the read buffer, the output growth step, the write piece and (times four) the
// batch byte limit all use it.
constexpr qint64 ChunkSize = 1 << 20;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Error outputs are optional throughout; a null pointer drops the text.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// One member compressed in memory, ready to be stored raw.
struct Packed
{
    // A raw deflate stream with no zlib header or trailer, because the window bits given to
    // deflateInit2 are negative.
    QByteArray deflated;
    // The bytes actually read, which can differ from the size listed for the source when the file
    // changed meanwhile.
    quint64 size = 0;
    // CRC-32 over the same bytes; the writer never sees the plain data, so size and CRC are handed
    // to zipCloseFileInZipRaw64 for the headers.
    uLong crc = 0;
    // Non-empty when the member failed; deflated then holds a partial stream and must not be
    // written.
    QString error;
};

// Compresses members one after another with one deflate state and one read
// buffer, so that thousands of small logs do not each pay for setting them up.
class Packer
{
public:
    // Negative window bits make zlib emit raw deflate, the form a ZIP member holds; level, window,
    // memory level 8 and strategy are the same as those given when the member is opened in the
    // archive.
    Packer() : m_in(ChunkSize, Qt::Uninitialized)
    {
        // When initialisation fails, m_ready stays false and every pack reports an error instead
        // of using the stream.
        m_ready =
            deflateInit2(&m_z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    // deflateEnd runs only on a stream that deflateInit2 accepted.
    ~Packer()
    {
        if (m_ready)
            deflateEnd(&m_z);
    }
    // A copy would share the z_stream's internal state, and both destructors would then end it.
    Packer(const Packer &) = delete;
    Packer &operator=(const Packer &) = delete;

    // Reuses the one deflate state through deflateReset and reads the file in ChunkSize pieces,
    // updating size and CRC and deflating each piece; the first read of zero bytes switches to
    // Z_FINISH. For example, a 2.5 MiB file is read as 1, 1 and 0.5 MiB, and the fourth read
    // returns 0 and finishes the stream.
    Packed pack(const QString &path)
    {
        Packed p;
        // A reset is needed between members; when it fails, the stream is unusable for this file.
        if (!m_ready || deflateReset(&m_z) != Z_OK) {
            p.error =
                QCoreApplication::translate("DbArchive", "Die Datei \"%1\" kann nicht komprimiert werden.")
                    .arg(native(path));
            return p;
        }
        QFile file(path);
        // Unbuffered, so reads go straight into m_in without a second copy in QFile's own buffer.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            p.error =
                QCoreApplication::translate("DbArchive", "Die Datei \"%1\" kann nicht gelesen werden: %2")
                    .arg(native(path), file.errorString());
            return p;
        }
        // Room for the whole file compressed; a file that grows while it is
        // read gets more.
        p.deflated.resize(qsizetype(deflateBound(&m_z, uLong(std::max<qint64>(file.size(), 0)))));
        // total_out is also the write offset into p.deflated, so it must start at zero for each
        // member.
        m_z.total_out = 0;
        // crc32 with a null buffer returns the initial CRC value.
        p.crc = crc32(0, nullptr, 0);
        int status = Z_OK;
        bool atEnd = false;
        while (status != Z_STREAM_END) {
            qint64 n = 0;
            // Once the end is reached, further passes give deflate no input and only drive
            // Z_FINISH until the stream ends.
            if (!atEnd) {
                n = file.read(m_in.data(), ChunkSize);
                if (n < 0) {
                    p.error = QCoreApplication::translate("DbArchive",
                                                          "Die Datei \"%1\" kann nicht gelesen werden: %2")
                                  .arg(native(path), file.errorString());
                    return p;
                }
                // A read of zero marks the end; the CRC update with length zero then leaves the
                // CRC unchanged.
                atEnd = n == 0;
                p.size += quint64(n);
                p.crc = crc32(p.crc, reinterpret_cast<const Bytef *>(m_in.constData()), uInt(n));
            }
            m_z.next_in = reinterpret_cast<Bytef *>(m_in.data());
            m_z.avail_in = uInt(n);
            // The output grows by ChunkSize whenever it is full, so a file that grew or compressed
            // badly still fits. The loop repeats while deflate filled all the room it had (more
            // output may be waiting) or, when finishing, until Z_STREAM_END.
            do {
                if (qsizetype(m_z.total_out) >= p.deflated.size())
                    p.deflated.resize(p.deflated.size() + ChunkSize);
                m_z.next_out = reinterpret_cast<Bytef *>(p.deflated.data()) + m_z.total_out;
                m_z.avail_out = uInt(p.deflated.size() - qsizetype(m_z.total_out));
                status = deflate(&m_z, atEnd ? Z_FINISH : Z_NO_FLUSH);
            } while ((m_z.avail_out == 0 || (atEnd && status == Z_OK)) && status != Z_STREAM_END);
            // Before the end, Z_BUF_ERROR only means that no progress was possible and is not
            // fatal; at the end, anything short of Z_STREAM_END is a failure.
            if (status != Z_STREAM_END && (atEnd || (status != Z_OK && status != Z_BUF_ERROR))) {
                p.error = QCoreApplication::translate("DbArchive",
                                                      "Die Datei \"%1\" kann nicht komprimiert werden.")
                              .arg(native(path));
                return p;
            }
        }
        // Trims the buffer, sized by deflateBound, down to the bytes actually produced.
        p.deflated.resize(qsizetype(m_z.total_out));
        return p;
    }

private:
    // Value-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream m_z{};
    QByteArray m_in;
    bool m_ready = false;
};

// Archive files go through QFile, so that paths with any characters open on
// every platform (minizip's own functions take narrow paths). The "file
// name" handed to minizip is a pointer to the QString.
voidpf ZCALLBACK qfileOpen(voidpf, const void *filename, int mode)
{
    // On success, the QFile leaves the unique_ptr and is owned through the returned handle until
    // qfileClose deletes it; a failed open frees it here and returns null, which minizip takes as
    // failure.
    auto file = std::make_unique<QFile>(*static_cast<const QString *>(filename));
    QIODevice::OpenMode openMode;
    // Read-only when only the read bit is set. Create truncates, which export needs for its fresh
    // temporary file; anything else opens the existing file for reading and writing.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        openMode = QIODevice::ReadOnly;
    else if (mode & ZLIB_FILEFUNC_MODE_CREATE)
        openMode = QIODevice::ReadWrite | QIODevice::Truncate;
    else
        openMode = QIODevice::ReadWrite;
    return file->open(openMode) ? file.release() : nullptr;
}

// Qt reports errors as -1, while minizip expects a byte count, so an error becomes 0 bytes read.
uLong ZCALLBACK qfileRead(voidpf, voidpf stream, void *buf, uLong size)
{
    const qint64 n = static_cast<QFile *>(stream)->read(static_cast<char *>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

uLong ZCALLBACK qfileWrite(voidpf, voidpf stream, const void *buf, uLong size)
{
    const qint64 n = static_cast<QFile *>(stream)->write(static_cast<const char *>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

ZPOS64_T ZCALLBACK qfileTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QFile *>(stream)->pos());
}

// minizip's origins become absolute offsets: SEEK_CUR adds the current position and SEEK_END the
// size, so offset 0 from the end of a 1000-byte file seeks to 1000.
long ZCALLBACK qfileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *file = static_cast<QFile *>(stream);
    qint64 to = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        to += file->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        to += file->size();
    return file->seek(to) ? 0 : -1;
}

// Flushes before closing so that a pending write error shows up here. The QFile is deleted in
// every case, and a nonzero return reports the failure to minizip.
int ZCALLBACK qfileClose(voidpf, voidpf stream)
{
    auto *file = static_cast<QFile *>(stream);
    const bool ok = file->flush();
    file->close();
    const bool closed = ok && file->error() == QFileDevice::NoError;
    delete file;
    return closed ? 0 : -1;
}

int ZCALLBACK qfileError(voidpf, voidpf stream)
{
    return static_cast<QFile *>(stream)->error() == QFileDevice::NoError ? 0 : 1;
}

// The opaque pointer stays null, because each callback receives its QFile as the stream.
zlib_filefunc64_def qfileFunctions()
{
    zlib_filefunc64_def functions{};
    functions.zopen64_file = qfileOpen;
    functions.zread_file = qfileRead;
    functions.zwrite_file = qfileWrite;
    functions.ztell64_file = qfileTell;
    functions.zseek64_file = qfileSeek;
    functions.zclose_file = qfileClose;
    functions.zerror_file = qfileError;
    return functions;
}

// ZIP keeps local time in DOS fields: tm_mon is zero-based as in struct tm, and tm_year carries
// the full year. The DOS year field has seven bits counted from 1980, hence the upper bound 2107;
// a file dated in 1975 is stored as 1980.
tm_zip zipTime(const QDateTime &local)
{
    tm_zip t{};
    const QDate d = local.date();
    const QTime time = local.time();
    t.tm_sec = uInt(time.second());
    t.tm_min = uInt(time.minute());
    t.tm_hour = uInt(time.hour());
    t.tm_mday = uInt(d.day());
    t.tm_mon = uInt(d.month() - 1);
    // The ZIP format's clock starts in 1980.
    t.tm_year = uInt(std::clamp(d.year(), 1980, 2107));
    return t;
}

// One export member. The size only steers batching, since Packer counts the bytes it actually
// reads.
struct Source
{
    QString name; // member name
    QString path;
    QDateTime modified;
    qint64 size = 0;
};

// An exact, case-sensitive match with the catalogue's file name.
bool isCatalogueName(const QString &name)
{
    return name == Catalogue::FileName;
}

// A member name is relative, uses "/" only and never climbs: anything else
// could write outside the log folder.
bool isSafeMemberName(const QString &name)
{
    // Refuses absolute names, backslashes, colons (drive letters) and NUL characters. For example,
    // "a/../x" fails on its ".." part and "a//b" on its empty part, while "sub/" passes as a
    // folder.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    QString body = name;
    // One trailing slash marks a folder member and is allowed; without the chop, its empty last
    // part would refuse it.
    if (body.endsWith(QLatin1Char('/')))
        body.chop(1);
    const QStringList parts = body.split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(),
                        [](const QString &p) { return p.isEmpty() || p == QLatin1String(".."); });
}

// Reads the member's stored time back as local time; minizip gives tm_mon zero-based and tm_year
// as the full year.
QDateTime memberTime(const tm_unz &t)
{
    const QDate date(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday));
    const QTime time(int(t.tm_hour), int(t.tm_min), int(t.tm_sec));
    return QDateTime(date, time);
}

} // namespace

// The fields are inserted without zero padding, so month 3 and hour 9 appear as "3" and "9".
QString exportFileName(const QDateTime &started)
{
    const QDate d = started.date();
    const QTime t = started.time();
    return QStringLiteral("Corvanta-Printer_Export_%1-%2-%3_%4-%5-%6.zip")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

// The catalogue file must exist. The logs come first, then the journal, then the catalogue as the
// last member, and logCount counts only the logs. On any failure the temporary file goes with its
// QTemporaryFile, and any earlier file under the target name is left as it was.
bool exportDatabase(const QString &workDir, const QString &folder, const QDateTime &started,
                    QString *archivePath, QString *error, const Hooks &hooks, int *logCount)
{
    // The name is built from local time, whatever time zone started carries.
    const QString target = QDir(folder).absoluteFilePath(exportFileName(started.toLocalTime()));
    const QString catalogueFile = QDir(workDir).filePath(Catalogue::FileName);
    if (!QFileInfo(catalogueFile).isFile()) {
        setError(error, QCoreApplication::translate("DbArchive", "Die Katalogdatei \"%1\" fehlt.")
                            .arg(native(catalogueFile)));
        return false;
    }

    std::vector<Source> sources;
    // Hidden and system files are listed too, so a log with such attributes is not left out. Only
    // names ending in lower-case ".blg" are taken, and subfolders are not entered.
    QDirIterator it(QDir(workDir).filePath(Catalogue::LogFolderName),
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName().endsWith(QLatin1String(".blg"), Qt::CaseSensitive))
            sources.push_back({info.fileName(), info.filePath(), info.lastModified(), info.size()});
    }
    if (logCount)
        *logCount = int(sources.size());
    const QFileInfo journalInfo(QDir(workDir).filePath(Journal::FileName));
    if (journalInfo.isFile())
        sources.push_back(
            {Journal::FileName, journalInfo.filePath(), journalInfo.lastModified(), journalInfo.size()});
    const QFileInfo catalogueInfo(catalogueFile);
    sources.push_back(
        {Catalogue::FileName, catalogueFile, catalogueInfo.lastModified(), catalogueInfo.size()});
    const int total = int(sources.size());

    // The temporary file lies in the target folder, so the final move stays within one folder.
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral(".Corvanta-Printer_Export_XXXXXX.part")));
    if (!temp.open()) {
        setError(error,
                 QCoreApplication::translate("DbArchive", "Das Archiv \"%1\" kann nicht angelegt werden: %2")
                     .arg(native(target), temp.errorString()));
        return false;
    }
    const QString tempPath = temp.fileName();
    // Closed here because minizip opens the path again through qfileOpen; QTemporaryFile keeps the
    // file and deletes it on return unless auto-removal is turned off.
    temp.close();
    zlib_filefunc64_def functions = qfileFunctions();
    // The QString's address is the "file name" that qfileOpen expects.
    zipFile zip = zipOpen2_64(&tempPath, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) {
        setError(error,
                 QCoreApplication::translate("DbArchive", "Das Archiv \"%1\" kann nicht angelegt werden.")
                     .arg(native(target)));
        return false;
    }

    // Members are compressed on all cores in batches of neighbours (few
    // threads however many small logs) and written in their order; a few
    // batches run ahead of the writer, so memory stays bounded however large
    // the database.
    using Batch = std::vector<Packed>;
    // A batch ends at 64 members or once it holds 4 MiB, but always takes at least one member.
    // Logs of 100 KiB each give batches of 41, because the 41st pushes the total past 4 MiB; a 10
    // MiB log at the start of a batch is its only member.
    constexpr size_t BatchMembers = 64;
    constexpr qint64 BatchBytes = 4 * ChunkSize;
    // At least two workers, even when the core count is reported as 0 or 1.
    const size_t workers = std::max(2u, std::thread::hardware_concurrency());
    std::deque<std::future<Batch>> running;
    size_t queued = 0;
    // Keeps at most twice the worker count of batches in flight. Each batch runs on its own thread
    // with its own Packer, so no compression state is shared, and the futures are queued in source
    // order so that the writer can take them front first.
    auto fill = [&] {
        while (queued < sources.size() && running.size() < workers * 2) {
            qint64 bytes = 0;
            std::vector<QString> paths;
            while (queued < sources.size() && paths.size() < BatchMembers &&
                   (paths.empty() || bytes < BatchBytes)) {
                bytes += sources[queued].size;
                paths.push_back(sources[queued++].path);
            }
            running.push_back(std::async(std::launch::async, [paths = std::move(paths)] {
                Batch batch;
                batch.reserve(paths.size());
                Packer packer;
                for (const QString &path : paths) {
                    batch.push_back(packer.pack(path));
                    if (!batch.back().error.isEmpty())
                        break; // the writer stops at this member
                }
                return batch;
            }));
        }
    };
    QString failure;
    Batch batch;
    size_t inBatch = 0;
    // Pairs source i with the next Packed of the current batch. When a batch is used up, the queue
    // is topped up and the oldest future is waited for, so writing never overtakes packing.
    for (size_t i = 0; i < sources.size(); ++i) {
        // A batch cut short by an error has fewer entries than members, but its last entry carries
        // the error, so the loop stops there before it could read past the batch.
        if (inBatch == batch.size()) {
            fill();
            batch = running.front().get();
            running.pop_front();
            inBatch = 0;
        }
        const Packed &packed = batch[inBatch++];
        if (!packed.error.isEmpty()) {
            failure = packed.error;
            break;
        }
        const Source &source = sources[i];
        zip_fileinfo info{};
        info.tmz_date = zipTime(source.modified.toLocalTime());
        const QByteArray name = source.name.toUtf8();
        // ZIP64 fields are asked for only when a size reaches 0xffffffff, the value that the
        // classic 32-bit fields reserve as a marker.
        const int zip64 =
            packed.size >= 0xffffffffu || quint64(packed.deflated.size()) >= 0xffffffffu ? 1 : 0;
        // The raw flag 1 makes minizip store the bytes as given, without compressing them again.
        // Method, level and window bits describe the stream Packer made, and Utf8NameFlag marks
        // the name's encoding.
        int status = zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                             Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, 8,
                                             Z_DEFAULT_STRATEGY, nullptr, 0, 0, Utf8NameFlag, zip64);
        if (status == ZIP_OK) {
            // Written in ChunkSize pieces because zipWriteInFileInZip takes an unsigned length; an
            // empty member writes nothing.
            for (qsizetype at = 0; status == ZIP_OK && at < packed.deflated.size(); at += ChunkSize) {
                const qsizetype n = std::min<qsizetype>(ChunkSize, packed.deflated.size() - at);
                status = zipWriteInFileInZip(zip, packed.deflated.constData() + at, unsigned(n));
            }
            // Called even after a failed write so that the member is closed. In raw mode, Packer's
            // size and CRC go into the headers, and the first error is the one kept.
            const int closed = zipCloseFileInZipRaw64(zip, ZPOS64_T(packed.size), packed.crc);
            if (status == ZIP_OK)
                status = closed;
        }
        if (status != ZIP_OK) {
            failure = QCoreApplication::translate("DbArchive",
                                                  "In das Archiv \"%1\" kann nicht geschrieben werden.")
                          .arg(native(target));
            break;
        }
        if (hooks.progress)
            hooks.progress(int(i) + 1, total);
    }
    // After a break, batches still running are waited for before the archive is closed and the
    // function returns.
    for (auto &f : running)
        f.wait();
    // Runs even after a failure, so the QFile is closed before the temporary file is removed.
    const int closed = zipClose(zip, nullptr);
    if (failure.isEmpty() && closed != ZIP_OK)
        failure =
            QCoreApplication::translate("DbArchive", "In das Archiv \"%1\" kann nicht geschrieben werden.")
                .arg(native(target));
    QString platformError;
    // The temporary file is flushed to disk and only then put in the target's place, so the final
    // name only ever appears on a complete archive.
    if (failure.isEmpty() && (!Platform::flushFileToDisk(tempPath, &platformError) ||
                              !Platform::replaceFile(tempPath, target, &platformError)))
        failure =
            QCoreApplication::translate("DbArchive", "Das Archiv \"%1\" kann nicht geschrieben werden: %2")
                .arg(native(target), platformError);
    if (!failure.isEmpty()) {
        setError(error, failure); // the temporary file goes with `temp`
        return false;
    }
    // The file has already moved to the target name, so auto-removal is turned off.
    temp.setAutoRemove(false);
    if (archivePath)
        *archivePath = target;
    return true;
}

// Every refusal leaves the old database in place and says so; only when undoing a step of the swap
// fails does the message name where the old logs and catalogue were left. The result gives the
// archive's log count and the path its journal was copied to.
bool importDatabase(const QString &workDir, const QString &archivePath, QString *error, const Hooks &hooks,
                    ImportResult *result)
{
    // An absolute, cleaned path without a trailing slash, so that the staging folder named after
    // it is a sibling of the working directory, not a folder inside it.
    const QString work = QDir::cleanPath(QDir::current().absoluteFilePath(workDir));
    const QString archiveName = native(archivePath);
    // Returns false so that every check can end with "return refuse(...)".
    auto refuse = [&](const QString &why) {
        setError(error,
                 QCoreApplication::translate(
                     "DbArchive",
                     "Das Archiv \"%1\" wurde nicht importiert: %2 Die bisherige Datenbank bleibt erhalten.")
                     .arg(archiveName, why));
        return false;
    };

    if (!QFileInfo(archivePath).isFile())
        return refuse(QCoreApplication::translate("DbArchive", "Die Datei existiert nicht."));
    zlib_filefunc64_def functions = qfileFunctions();
    unzFile zip = unzOpen2_64(&archivePath, &functions);
    if (!zip)
        return refuse(QCoreApplication::translate("DbArchive", "Die Datei ist kein lesbares ZIP-Archiv."));
    // Closes the archive on every return below, refusals included.
    struct Closer
    {
        unzFile zip;
        ~Closer() { unzClose(zip); }
    } closer{zip};

    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return refuse(QCoreApplication::translate("DbArchive", "Die Datei ist kein lesbares ZIP-Archiv."));
    // Counts folder members too, as the progress counter done does.
    const int total = int(global.number_entry);

    // First every name, so that a dangerous one is refused before any work.
    for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip)) {
        if (status != UNZ_OK)
            return refuse(QCoreApplication::translate("DbArchive",
                                                      "Das Inhaltsverzeichnis des Archivs ist beschädigt."));
        unz_file_info64 info{};
        // A name of 1024 bytes or more is refused, because the buffer would cut it short and the
        // name checked would not be the whole one.
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name)
            return refuse(QCoreApplication::translate("DbArchive",
                                                      "Das Inhaltsverzeichnis des Archivs ist beschädigt."));
        const QString member = QString::fromUtf8(name, qsizetype(info.size_filename));
        if (!isSafeMemberName(member))
            return refuse(
                QCoreApplication::translate("DbArchive", "Der Eintrag \"%1\" liegt außerhalb des Logordners.")
                    .arg(member));
        // Bit 0 of the general purpose flags marks an encrypted member, and no password is ever
        // supplied.
        if (info.flag & 1)
            return refuse(QCoreApplication::translate("DbArchive", "Der Eintrag \"%1\" ist verschlüsselt.")
                              .arg(member));
    }

    // The staging folder lies beside the working directory, so that the
    // final moves stay on one file system.
    QTemporaryDir staging(work + QStringLiteral(".import-XXXXXX"));
    if (!staging.isValid())
        return refuse(QCoreApplication::translate("DbArchive",
                                                  "Der Ordner zum Entpacken kann nicht angelegt werden: %1")
                          .arg(staging.errorString()));
    const QDir stage(staging.path());
    const QString stagedLogs = stage.filePath(Catalogue::LogFolderName);
    const QString stagedCatalogue = stage.filePath(Catalogue::FileName);
    // The staged log folder exists even when the archive holds no logs, so the swap always has a
    // folder to move in.
    if (!QDir().mkpath(stagedLogs))
        return refuse(
            QCoreApplication::translate("DbArchive", "Der Ordner \"%1\" kann nicht angelegt werden.")
                .arg(native(stagedLogs)));

    bool hasCatalogue = false;
    int logCount = 0;
    int done = 0;
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    // The second pass unpacks. The catalogue and the journal go to the staging root, and every
    // other member goes under the staged log folder at its relative path.
    for (int status = unzGoToFirstFile(zip); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip)) {
        if (status != UNZ_OK)
            return refuse(QCoreApplication::translate("DbArchive",
                                                      "Das Inhaltsverzeichnis des Archivs ist beschädigt."));
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return refuse(QCoreApplication::translate("DbArchive",
                                                      "Das Inhaltsverzeichnis des Archivs ist beschädigt."));
        const QString member = QString::fromUtf8(name, qsizetype(info.size_filename));
        const bool catalogue = isCatalogueName(member);
        const bool journal = member == Journal::FileName;
        hasCatalogue = hasCatalogue || catalogue;
        if (!catalogue && !journal && member.endsWith(QLatin1String(".blg")))
            ++logCount;
        const QString path = catalogue ? stagedCatalogue
                             : journal ? stage.filePath(Journal::FileName)
                                       : QDir(stagedLogs).filePath(member);
        // A name ending in "/" is a folder member and is only created.
        if (member.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return refuse(
                    QCoreApplication::translate("DbArchive", "Der Ordner \"%1\" kann nicht angelegt werden.")
                        .arg(native(path)));
        } else {
            if (!QDir().mkpath(QFileInfo(path).path()))
                return refuse(QCoreApplication::translate("DbArchive",
                                                          "Der Ordner für \"%1\" kann nicht angelegt werden.")
                                  .arg(member));
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return refuse(QCoreApplication::translate("DbArchive",
                                                          "Der Eintrag \"%1\" kann nicht entpackt werden: %2")
                                  .arg(member, out.errorString()));
            if (unzOpenCurrentFile(zip) != UNZ_OK)
                return refuse(
                    QCoreApplication::translate("DbArchive", "Der Eintrag \"%1\" kann nicht gelesen werden.")
                        .arg(member));
            int n = 0;
            // unzReadCurrentFile returns the bytes read, 0 at the member's end, or a negative
            // error; n keeps the last value for the check after the loop.
            while ((n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()))) > 0) {
                if (out.write(buffer.constData(), n) != n) {
                    unzCloseCurrentFile(zip);
                    return refuse(QCoreApplication::translate(
                                      "DbArchive", "Der Eintrag \"%1\" kann nicht entpackt werden: %2")
                                      .arg(member, out.errorString()));
                }
            }
            // Only a member read to its end has its checksum compared.
            if (n < 0 || unzCloseCurrentFile(zip) != UNZ_OK || quint64(out.size()) != info.uncompressed_size)
                return refuse(QCoreApplication::translate("DbArchive", "Der Eintrag \"%1\" ist beschädigt.")
                                  .arg(member));
            // Flushed before the time is set, so that buffered data written later cannot change
            // the modification time again.
            out.flush();
            // The member's stored time becomes the file's modification time, just as export took
            // it from the file.
            out.setFileTime(memberTime(info.tmu_date), QFileDevice::FileModificationTime);
            out.close();
        }
        ++done;
        if (hooks.progress)
            hooks.progress(done, total);
    }
    if (!hasCatalogue)
        return refuse(QCoreApplication::translate("DbArchive", "Es enthält keinen Katalog \"%1\".")
                          .arg(Catalogue::FileName));
    {
        // The staged catalogue must load and hold the six columns checked below; the later columns
        // are not required.
        Table table;
        QString why;
        const bool loaded = table.loadFromFile(stagedCatalogue, &why);
        const bool columns =
            loaded && table.hasField(Catalogue::Start) && table.hasField(Catalogue::Geraetenummer) &&
            table.hasField(Catalogue::Zyklusnummer) && table.hasField(Catalogue::Dateiname) &&
            table.hasField(Catalogue::Druckdatum) && table.hasField(Catalogue::Reinigung);
        if (!columns)
            return refuse(QCoreApplication::translate("DbArchive",
                                                      "Der Eintrag \"%1\" ist kein Katalog dieses Programms.")
                              .arg(Catalogue::FileName));
    }

    // The swap: old log folder aside, staged one in, then the catalogue file
    // replaced in one step. Each step that fails undoes the earlier ones.
    if (!QDir().mkpath(work))
        return refuse(
            QCoreApplication::translate("DbArchive", "Der Ordner \"%1\" kann nicht angelegt werden.")
                .arg(native(work)));
    const QString logs = QDir(work).filePath(Catalogue::LogFolderName);
    const QString catalogueFile = QDir(work).filePath(Catalogue::FileName);
    // The old log folder is moved into the staging folder, so after a successful import it is
    // deleted along with it.
    const QString oldLogs = stage.filePath(QStringLiteral("previous-logs"));
    // hooks.allowRename lets a caller refuse any single step of the swap; without the hook every
    // rename is allowed.
    auto allowed = [&](const QString &from, const QString &to) {
        return !hooks.allowRename || hooks.allowRename(from, to);
    };
    auto moveFolder = [&](const QString &from, const QString &to) {
        return allowed(from, to) && QDir().rename(from, to);
    };
    // An undo that fails leaves the old data where the swap had put it, so
    // the staging folder must not take it along when it goes.
    auto undoFailed = [&](const QString &why, bool logsAside) {
        // With no logs set aside and no catalogue file, there is nothing old to keep, so a plain
        // refusal is enough.
        if (!logsAside && !QFileInfo::exists(catalogueFile))
            return refuse(why); // there was no database to lose
        // The staging folder is kept, so the old logs inside it survive.
        staging.setAutoRemove(false);
        // A later refresh against a missing or foreign log folder would thin
        // out the catalogue, so a copy of it goes beside the old logs.
        QString keptCatalogue = stage.filePath(QStringLiteral("previous-") + Catalogue::FileName);
        // When the copy fails, the message names the catalogue file where it lies.
        if (!QFile::copy(catalogueFile, keptCatalogue))
            keptCatalogue = catalogueFile;
        if (logsAside)
            setError(error,
                     QCoreApplication::translate(
                         "DbArchive",
                         "Das Archiv \"%1\" wurde nicht importiert: %2 Die bisherige Datenbank konnte "
                         "nicht wiederhergestellt werden; nichts wurde gelöscht: ihre Logs liegen jetzt in "
                         "\"%3\", ihr Katalog in \"%4\".")
                         .arg(archiveName, why, native(oldLogs), native(keptCatalogue)));
        else
            setError(error,
                     QCoreApplication::translate(
                         "DbArchive",
                         "Das Archiv \"%1\" wurde nicht importiert: %2 Die bisherige Datenbank konnte "
                         "nicht wiederhergestellt werden; nichts wurde gelöscht: ihr Katalog liegt jetzt "
                         "in \"%3\".")
                         .arg(archiveName, why, native(keptCatalogue)));
        return false;
    };

    // A dangling symbolic link also counts as a log folder: exists() follows links and would miss
    // it, while the rename moves the link itself.
    const bool hadLogs = QFileInfo::exists(logs) || QFileInfo(logs).isSymLink();
    const QString logsFailed =
        QCoreApplication::translate("DbArchive", "Der Logordner \"%1\" kann nicht ersetzt werden.")
            .arg(native(logs));
    // Nothing has moved yet, so a failure here is a plain refusal.
    if (hadLogs && !moveFolder(logs, oldLogs))
        return refuse(logsFailed);
    // When the staged folder cannot move in, the old one goes back; only when that also fails are
    // the old logs left in the staging folder.
    if (!moveFolder(stagedLogs, logs)) {
        if (hadLogs && !moveFolder(oldLogs, logs))
            return undoFailed(logsFailed, true);
        return refuse(logsFailed);
    }
    QString why;
    // The staged catalogue is flushed to disk before it takes the live catalogue's place.
    bool replaced = Platform::flushFileToDisk(stagedCatalogue, &why);
    if (replaced && !allowed(stagedCatalogue, catalogueFile)) {
        why = QCoreApplication::translate("DbArchive", "Die Katalogdatei \"%1\" kann nicht ersetzt werden.")
                  .arg(native(catalogueFile));
        replaced = false;
    }
    replaced = replaced && Platform::replaceFile(stagedCatalogue, catalogueFile, &why);
    if (!replaced) {
        // The imported logs go back first: the old ones cannot return over them.
        if (!moveFolder(logs, stagedLogs))
            return undoFailed(why, hadLogs);
        if (hadLogs && !moveFolder(oldLogs, logs))
            return undoFailed(why, true);
        return refuse(why);
    }
    // Set only once the swap has succeeded, so a refused import leaves the result untouched.
    if (result) {
        result->logs = logCount;
        result->archiveJournal.clear();
    }
    // The archive's journal goes beside this one's, never over it; a name of
    // its own for every archive (and every import of the same archive).
    const QString stagedJournal = stage.filePath(Journal::FileName);
    // An archive named "X.zip" gives "Journal.X.jsonl", and later imports give
    // "Journal.X-2.jsonl", then "Journal.X-3.jsonl". A failed copy does not fail the import, which
    // has already succeeded; archiveJournal then stays empty.
    if (QFileInfo::exists(stagedJournal)) {
        const QString base =
            QDir(work).filePath(QStringLiteral("Journal.") + QFileInfo(archivePath).completeBaseName());
        QString kept = base + QStringLiteral(".jsonl");
        for (int n = 2; QFileInfo::exists(kept); ++n)
            kept = base + QStringLiteral("-%1.jsonl").arg(n);
        if (QFile::copy(stagedJournal, kept) && result)
            result->archiveJournal = kept;
    }
    return true; // the old logs leave with the staging folder
}

} // namespace DbArchive
