/*
 * An append-only journal in JSON Lines: each line is one object carrying seq, time, act, user,
 * host and prev, where prev is the SHA-256 hex of the previous line's exact bytes without its line
 * break, so the lines form a hash chain. append reads the current head (last seq and hash) through
 * readHead, encodes each act in a fixed compact byte form, hashes those very bytes, and writes the
 * whole batch at once, flushing it to disk or rolling it back. verify and verifyFile run
 * ChainChecker over the lines to find the first break, optionally against a recorded head that
 * reveals truncation or a changed line. parseLine, parseLines and readLines decode lines without
 * checking the chain.
 */
#include "journal.h"

#include "platform.h"
#include "sha256.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMutex>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <cmath>

const QString Journal::FileName = QStringLiteral("Journal.jsonl");

namespace {

// The fields every line gets from append itself; an act's own fields may not use these names,
// which would duplicate or override them.
const char *const CommonKeys[] = {"seq", "time", "act", "user", "host", "prev"};

// Appends of this process take turns, so that two threads never chain to the
// same head; between processes the working directory's lock does this.
QMutex appendMutex;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString cannotRead(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("Journal", "Das Journal \"%1\" kann nicht gelesen werden: %2")
        .arg(native(path), reason);
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("Journal", "Das Journal \"%1\" kann nicht geschrieben werden: %2")
        .arg(native(path), reason);
}

QByteArray hashOf(const QByteArray &raw)
{
    return Sha256::hashHex(raw);
}

// A JSON string: UTF-8, with quotes, backslashes and control characters escaped.
void encodeString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    // Fast path: most texts need no escaping and are copied as a whole. Bytes of 0x80 and above,
    // from multi-byte UTF-8, are never escaped.
    const bool plain = std::none_of(utf8.begin(), utf8.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        out += utf8;
        out += '"';
        return;
    }
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// One JSON value in its compact form. Strings, whole numbers and booleans
// (every field the program writes) directly, being written once per act;
// anything else through QJsonDocument, which writes only arrays and
// objects, so the value goes through a one-element array.
void encodeValue(QByteArray &out, const QJsonValue &value)
{
    if (value.isString()) {
        encodeString(out, value.toString());
        return;
    }
    if (value.isBool()) {
        out += value.toBool() ? "true" : "false";
        return;
    }
    if (value.isDouble()) {
        const double d = value.toDouble();
        // Below 2^53 every whole double is exact and fits qint64, so 3.0 is written "3"; 2.5 or
        // larger values fall through to QJsonDocument.
        if (d == std::floor(d) && std::abs(d) < 9007199254740992.0) {
            out += QByteArray::number(qint64(d));
            return;
        }
    }
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Strips the surrounding "[" and "]" of the one-element array, leaving the value's own text.
    out += text.mid(1, text.size() - 2);
}

void addMember(QByteArray &line, const QString &key, const QJsonValue &value)
{
    // More than the opening "{" means a member is already there and a comma is due.
    if (line.size() > 1)
        line += ',';
    encodeString(line, key);
    line += ':';
    encodeValue(line, value);
}

bool isLowerHex64(const QString &text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        // Only lowercase digits are accepted; an uppercase hash is rejected.
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

bool isUtcTime(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?Z$"));
    // The pattern checks only the shape, so a month of 13 passes it; the QDateTime parse rejects
    // such values. The fraction of one to three digits is optional; append writes none.
    return pattern.match(text).hasMatch() && QDateTime::fromString(text, Qt::ISODateWithMs).isValid();
}

// The line's object, or nothing when the bytes are not exactly one JSON
// object (surrounding blanks included: the journal never writes them).
std::optional<QJsonObject> objectOf(const QByteArray &raw)
{
    // Rejects leading or trailing blanks and non-objects cheaply before the JSON parse.
    if (!raw.startsWith('{') || !raw.endsWith('}'))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(raw, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// A whole number >= 1 in a JSON number, else 0.
qint64 seqOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    // The negated range also catches NaN; 0, negatives, fractions and values above 2^53 give 0,
    // which callers treat as an invalid number.
    if (!(d >= 1 && d <= 9007199254740992.0) || std::floor(d) != d)
        return 0;
    return qint64(d);
}

} // namespace

JournalLine Journal::parseLine(const QByteArray &raw, int lineNumber)
{
    JournalLine line;
    line.lineNumber = lineNumber;
    line.raw = raw;
    // A line that is not an object still keeps its raw bytes and number, with seq 0 and empty
    // texts.
    if (const auto object = objectOf(raw)) {
        line.object = *object;
        line.seq = seqOf(object->value(QLatin1String("seq")));
        line.time = object->value(QLatin1String("time")).toString();
        line.act = object->value(QLatin1String("act")).toString();
        line.user = object->value(QLatin1String("user")).toString();
        line.host = object->value(QLatin1String("host")).toString();
        line.prev = object->value(QLatin1String("prev")).toString().toLatin1();
    }
    return line;
}

namespace {

// Calls `take(raw, terminated)` for each line of a journal's bytes; stops
// when it returns false.
template <typename Take> void splitLines(const QByteArray &content, Take take)
{
    qsizetype start = 0;
    while (start < content.size()) {
        // Content ending in a line break yields no extra empty line, and empty content yields no
        // call at all; "\n\n" gives one empty terminated line.
        const qsizetype end = content.indexOf('\n', start);
        if (end < 0) {
            // The tail after the last line break is handed over as unterminated.
            take(content.mid(start), false);
            return;
        }
        if (!take(content.mid(start, end - start), true))
            return;
        start = end + 1;
    }
}

// The same for an open file, a line at a time; false when reading fails.
template <typename Take> bool splitLines(QFile &file, Take take)
{
    for (;;) {
        // readLine keeps the line break, so an empty line in the middle still arrives as "\n" and
        // is not taken for the end.
        QByteArray raw = file.readLine();
        if (raw.isEmpty()) {
            // readLine gives an empty array both at the end and on an error.
            return file.error() == QFileDevice::NoError;
        }
        const bool terminated = raw.endsWith('\n');
        if (terminated)
            raw.chop(1);
        // A consumer that stops early is not a read failure.
        if (!take(raw, terminated))
            return true;
    }
}

// Follows the chain line by line and stops at the first line that breaks it.
class ChainChecker
{
public:
    explicit ChainChecker(const std::optional<JournalHead> &expected) : m_expected(expected) {}

    // False once the chain is broken: nothing after it is looked at.
    bool feed(const QByteArray &raw, bool terminated)
    {
        // Lines are numbered from 1, matching the seq each line must carry.
        const int n = ++m_count;
        if (!terminated)
            return fail(n, QCoreApplication::translate(
                               "Journal",
                               "Zeile %1 ist unvollständig: ihr fehlt das Zeilenende (das Schreiben wurde "
                               "unterbrochen).")
                               .arg(n));
        const auto object = objectOf(raw);
        if (!object)
            return fail(n, QCoreApplication::translate("Journal", "Zeile %1 ist kein JSON-Objekt.").arg(n));
        const auto text = [&object](const char *key) { return object->value(QLatin1String(key)).toString(); };
        const auto isString = [&object](const char *key) {
            return object->value(QLatin1String(key)).isString();
        };
        const char *wrong = nullptr;
        // The checks run in field order, and only the first wrong field is named.
        if (seqOf(object->value(QLatin1String("seq"))) == 0)
            wrong = "seq";
        else if (!isString("time") || !isUtcTime(text("time")))
            wrong = "time";
        else if (text("act").isEmpty())
            wrong = "act";
        else if (!isString("user"))
            wrong = "user";
        else if (!isString("host"))
            wrong = "host";
        else if (!isLowerHex64(text("prev")))
            wrong = "prev";
        if (wrong)
            return fail(n, QCoreApplication::translate(
                               "Journal", "Zeile %1: das Feld \"%2\" fehlt oder hat nicht die richtige Form.")
                               .arg(n)
                               .arg(QLatin1String(wrong)));
        const qint64 seq = seqOf(object->value(QLatin1String("seq")));
        if (seq != n)
            return fail(n, QCoreApplication::translate(
                               "Journal",
                               "Zeile %1 trägt die Nummer %2: davor fehlt eine Zeile, ist eine hinzugekommen "
                               "oder steht eine an anderer Stelle.")
                               .arg(n)
                               .arg(seq));
        const QByteArray prev = object->value(QLatin1String("prev")).toString().toLatin1();
        // The prev of line n must be the hash of line n-1 as last accepted, and the first line's
        // prev must equal the hash of a default JournalHead.
        if (prev != m_last.hash) {
            // The line before is not the one this line was chained to: it was
            // changed (or, less likely, this line's reference was).
            if (n == 1)
                return fail(1,
                            QCoreApplication::translate(
                                "Journal",
                                "Zeile 1 verweist auf eine Zeile vor ihr: der Anfang des Journals fehlt oder "
                                "Zeile 1 wurde verändert."));
            m_last = m_beforeLast;
            return fail(
                n - 1, QCoreApplication::translate(
                           "Journal", "Zeile %1 wurde verändert: Zeile %2 verweist auf einen anderen Inhalt.")
                           .arg(n - 1)
                           .arg(n));
        }
        const JournalHead head{n, hashOf(raw)};
        // The recorded head is compared only when its line is reached; later lines are checked by
        // the chain alone.
        if (m_expected && m_expected->seq == n && m_expected->hash != head.hash)
            return fail(
                n, QCoreApplication::translate(
                       "Journal",
                       "Zeile %1 stimmt nicht mit dem festgehaltenen Stand des Journals überein: sie wurde "
                       "verändert.")
                       .arg(n));
        m_beforeLast = m_last;
        m_last = head;
        return true;
    }

    JournalCheck finish()
    {
        if (m_result.ok && m_expected && m_expected->seq > m_last.seq) {
            const qint64 lines = m_last.seq;
            fail(int(lines + 1),
                 lines == 0 ? QCoreApplication::translate(
                                  "Journal", "Das Journal ist leer, festgehalten sind %1 Zeilen: es wurde "
                                             "abgeschnitten.")
                                  .arg(m_expected->seq)
                            : QCoreApplication::translate(
                                  "Journal", "Das Journal endet nach Zeile %1, festgehalten sind %2 Zeilen: "
                                             "es wurde abgeschnitten.")
                                  .arg(lines)
                                  .arg(m_expected->seq));
        }
        // Even after a failure, head is the last line still trusted.
        m_result.head = m_last;
        return m_result;
    }

private:
    bool fail(int line, const QString &reason)
    {
        m_result.ok = false;
        m_result.brokenLine = line;
        m_result.reason = reason;
        return false;
    }

    std::optional<JournalHead> m_expected;
    JournalCheck m_result;
    int m_count = 0;
    JournalHead m_last;       // the last intact line
    JournalHead m_beforeLast; // and the one before it
};

} // namespace

Journal::Journal(const QString &path) : m_path(path) {}

QString Journal::currentUser()
{
    return Platform::currentUserName();
}

QString Journal::currentHost()
{
    return QSysInfo::machineHostName();
}

bool Journal::readHead(JournalHead *head, QString *error) const
{
    QFile file(m_path);
    // A missing or empty journal has the default head, seq 0, so the first append writes seq 1.
    if (!file.exists()) {
        *head = JournalHead();
        return true;
    }
    const auto failed = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return failed(cannotRead(m_path, file.errorString()));
    const qint64 size = file.size();
    if (size == 0) {
        *head = JournalHead();
        return true;
    }
    // Only the last line is needed: read backwards from the end in growing
    // pieces until the line break before it turns up.
    QByteArray tail;
    // The piece grows 4096, 16384, 65536 bytes and so on, until the line break before the last
    // line is found or the whole file has been read.
    for (qint64 piece = 4096;; piece *= 4) {
        const qint64 start = qMax<qint64>(0, size - piece);
        if (!file.seek(start))
            return failed(cannotRead(m_path, file.errorString()));
        tail = file.read(size - start);
        if (tail.size() != size - start)
            return failed(cannotRead(m_path, file.errorString()));
        // A missing final line break means an interrupted write; appending after it would glue a
        // new line onto the broken one.
        if (!tail.endsWith('\n'))
            return failed(QCoreApplication::translate(
                              "Journal",
                              "Das Journal \"%1\" endet mit einer unvollständigen Zeile (das Schreiben wurde "
                              "unterbrochen). Es wird nicht weitergeschrieben, bis es geprüft ist.")
                              .arg(native(m_path)));
        // The search starts before the final line break, so in "...}\n{...}\n" it finds the break
        // in front of the last line.
        const qsizetype before = tail.size() >= 2 ? tail.lastIndexOf('\n', tail.size() - 2) : -1;
        if (before >= 0) {
            tail = tail.mid(before + 1);
            break;
        }
        // The whole file has been read without an earlier break, so it holds a single line.
        if (start == 0)
            break;
    }
    // The hash is over the line without its break, the same bytes append hashed and ChainChecker
    // receives.
    tail.chop(1);
    const auto object = objectOf(tail);
    const qint64 seq = object ? seqOf(object->value(QLatin1String("seq"))) : 0;
    // Only the last line's seq is checked here, not the whole chain.
    if (seq == 0)
        return failed(
            QCoreApplication::translate(
                "Journal",
                "Die letzte Zeile des Journals \"%1\" ist beschädigt. Es wird nicht weitergeschrieben, bis "
                "es geprüft ist.")
                .arg(native(m_path)));
    *head = JournalHead{seq, hashOf(tail)};
    return true;
}

bool Journal::append(const QString &act, const QJsonObject &fields, JournalHead *head, QString *error)
{
    return append(std::vector<JournalAct>{JournalAct{act, fields}}, head, error);
}

bool Journal::append(const std::vector<JournalAct> &acts, JournalHead *head, QString *error)
{
    const auto failed = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    // Every act is validated before anything is written, so one bad act leaves the journal
    // unchanged.
    for (const JournalAct &a : acts) {
        if (a.act.isEmpty())
            return failed(
                QCoreApplication::translate("Journal", "Ein Eintrag ins Journal braucht einen Namen."));
        for (const char *key : CommonKeys) {
            if (a.fields.contains(QLatin1String(key)))
                return failed(
                    QCoreApplication::translate(
                        "Journal", "Der Eintrag \"%1\" ins Journal darf kein eigenes Feld \"%2\" haben.")
                        .arg(a.act, QLatin1String(key)));
        }
    }

    // Held from reading the head to the end of the write, so the head cannot move in between.
    QMutexLocker locker(&appendMutex);
    JournalHead current;
    if (!readHead(&current, error))
        return false;
    // An empty batch only reports the head and never creates the file.
    if (acts.empty()) {
        if (head)
            *head = current;
        return true;
    }

    // One timestamp, user and host for the whole batch.
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const QString user = currentUser();
    const QString host = currentHost();
    QByteArray bytes;
    bytes.reserve(qsizetype(acts.size()) * 400);
    QByteArray line;
    line.reserve(1024);
    for (const JournalAct &a : acts) {
        line.clear();
        line += '{';
        addMember(line, QStringLiteral("seq"), current.seq + 1);
        addMember(line, QStringLiteral("time"), time);
        addMember(line, QStringLiteral("act"), a.act);
        addMember(line, QStringLiteral("user"), user);
        addMember(line, QStringLiteral("host"), host);
        addMember(line, QStringLiteral("prev"), QString::fromLatin1(current.hash));
        // The act's fields follow the common ones, in the object's own key order.
        for (auto it = a.fields.begin(); it != a.fields.end(); ++it)
            addMember(line, it.key(), it.value());
        line += '}';
        // Each line chains to the one built just before it within the batch.
        current = JournalHead{current.seq + 1, hashOf(line)};
        bytes += line;
        bytes += '\n';
    }

    // Checked before opening, since opening creates the file.
    const bool existed = QFileInfo::exists(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return failed(cannotWrite(m_path, file.errorString()));
    const qint64 oldSize = file.size();
    QString reason;
    bool ok = file.write(bytes) == bytes.size();
    if (!ok)
        reason = file.errorString();
    else
        ok = Platform::flushFileToDisk(m_path, &reason);
    // A write or flush failure truncates back to the old size, or removes a file this call
    // created, so no partial line remains.
    if (!ok) {
        // Nothing of these acts may stay behind: a half line would break the
        // chain for every later act.
        file.resize(oldSize);
        file.close();
        if (!existed)
            file.remove();
        else
            Platform::flushFileToDisk(m_path);
        return failed(cannotWrite(m_path, reason));
    }
    file.close();
    // A new file's directory entry is flushed as well, so the file itself survives a crash.
    if (!existed)
        Platform::flushFolderToDisk(QFileInfo(m_path).absolutePath());
    if (head)
        *head = current;
    return true;
}

std::vector<JournalLine> Journal::parseLines(const QByteArray &content)
{
    std::vector<JournalLine> lines;
    splitLines(content, [&lines](const QByteArray &raw, bool) {
        // No chain checking here; an unterminated last line is included like the rest.
        lines.push_back(Journal::parseLine(raw, int(lines.size()) + 1));
        return true;
    });
    return lines;
}

bool Journal::readLines(std::vector<JournalLine> *lines, QString *error) const
{
    lines->clear();
    QFile file(m_path);
    // A missing journal reads as no lines and succeeds.
    if (!file.exists())
        return true;
    if (file.open(QIODevice::ReadOnly) && splitLines(file, [lines](const QByteArray &raw, bool) {
            lines->push_back(Journal::parseLine(raw, int(lines->size()) + 1));
            return true;
        }))
        return true;
    if (error)
        *error = cannotRead(m_path, file.errorString());
    return false;
}

JournalCheck Journal::verify(const QByteArray &content, const std::optional<JournalHead> &expected)
{
    ChainChecker checker(expected);
    splitLines(content,
               [&checker](const QByteArray &raw, bool terminated) { return checker.feed(raw, terminated); });
    return checker.finish();
}

JournalCheck Journal::verifyFile(const std::optional<JournalHead> &expected) const
{
    ChainChecker checker(expected);
    QFile file(m_path);
    // A missing file is checked as empty, so a recorded head with lines is reported as truncation.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly) ||
            !splitLines(file, [&checker](const QByteArray &raw, bool terminated) {
                return checker.feed(raw, terminated);
            })) {
            // A read failure gives a failed check with the error text instead of a chain result.
            JournalCheck check;
            check.ok = false;
            check.reason = cannotRead(m_path, file.errorString());
            return check;
        }
    }
    return checker.finish();
}
