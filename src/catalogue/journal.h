#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

// The journal of a working directory: an append-only file of one JSON object
// per line (UTF-8, no line break inside), one line per act that brings in,
// uses or removes a record. Each line carries "seq" (1, 2, ...), "time"
// (ISO 8601 UTC), "act", "user", "host" and "prev", the SHA-256 (lowercase
// hex) of the previous line's exact bytes without its line break (64 zeros
// on the first line), so that an edited, removed or reordered line breaks the
// chain. The journal knows lines and their chain, nothing of what the acts
// mean.

// The last line of a journal: its seq and the SHA-256 of its bytes (lowercase
// hex); seq 0 and 64 zeros for an empty journal.
struct JournalHead
{
    qint64 seq = 0;
    QByteArray hash = QByteArray(64, '0');
    bool operator==(const JournalHead &o) const { return seq == o.seq && hash == o.hash; }
    bool operator!=(const JournalHead &o) const { return !(*this == o); }
};

// One act to append: its name and its own fields (the common fields are added).
struct JournalAct
{
    QString act;
    QJsonObject fields;
};

// One line as read back.
struct JournalLine
{
    int lineNumber = 0; // 1-based position in the file
    qint64 seq = 0;
    QString time;
    QString act;
    QString user;
    QString host;
    QByteArray prev;
    QJsonObject object; // the whole line's object, common fields included
    QByteArray raw;     // the line's bytes without its line break
};

// The outcome of a chain check.
struct JournalCheck
{
    bool ok = true;
    int brokenLine = 0; // 1-based number of the first line that breaks the chain; 0 when none
    QString reason;     // why, in plain words, naming the line
    JournalHead head;   // of the lines read; when broken, of the intact lines before the broken one
};

class Journal
{
public:
    static const QString FileName; // "Journal.jsonl"

    explicit Journal(const QString &path);
    QString path() const { return m_path; }

    // Appends the acts in one write, each as one line chained to the one
    // before, and flushes them to disk (fsync) before returning. Callers that
    // share a working directory hold its lock meanwhile; the appends of one
    // process take turns by themselves. On failure nothing of the acts is
    // left in the file (it is cut back to where it was). `head` receives the
    // new head. An act needs a name, and its fields may not reuse a common
    // field's name. A journal whose last line is incomplete or damaged is not
    // written to: chaining to it would hide the damage.
    bool append(const std::vector<JournalAct> &acts, JournalHead *head = nullptr, QString *error = nullptr);
    bool append(const QString &act, const QJsonObject &fields, JournalHead *head = nullptr,
                QString *error = nullptr);

    // The head of the file as it is (a missing file is an empty journal).
    bool readHead(JournalHead *head, QString *error = nullptr) const;
    // Every line; false with a message when the file cannot be read. Lines
    // that are not JSON objects are returned too (object empty).
    bool readLines(std::vector<JournalLine> *lines, QString *error = nullptr) const;
    // The same for a journal's bytes, and for one line (without its line break).
    static std::vector<JournalLine> parseLines(const QByteArray &content);
    static JournalLine parseLine(const QByteArray &raw, int lineNumber);

    // Checks the chain of a journal's bytes: seq counting up from 1, each
    // "prev" the hash of the line before, every line an object with the
    // common fields, the file ending in a line break. With `expected` (the
    // head kept elsewhere, e.g. in the catalogue) the journal must hold that
    // line unchanged, so that a cut-off tail is found too.
    static JournalCheck verify(const QByteArray &content,
                               const std::optional<JournalHead> &expected = std::nullopt);
    // The same for the file (a missing file is an empty journal).
    JournalCheck verifyFile(const std::optional<JournalHead> &expected = std::nullopt) const;

    // The operating-system account and the host name written on every line.
    static QString currentUser();
    static QString currentHost();

private:
    QString m_path;
};
