#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The settings file, read and written the way the Windows private-profile
// functions do, so that files of the earlier Windows version keep working.
//
// Lines are "[SECTION]" headers and "KEY=VALUE" entries; section and key names
// compare case-insensitively, names and values are trimmed of blanks and
// values are raw text, without quoting or escapes. Reads see the first
// section of a name and its first key of a name. Every line the program does
// not write (unknown keys and sections, comments, blank and odd lines) comes
// out of serialize() byte for byte as it came in, with its own line ending,
// unless the whole file has to change to UTF-8 (below). New lines take the
// file's first line ending, in a file without one the platform's.
//
// Encoding: a file that is valid UTF-8 as a whole (a byte order mark is kept)
// is read as UTF-8, any other file as Windows-1252. It is written in the same
// encoding, except that a 1252 file is written as UTF-8 when a written text
// has no 1252 code or when its 1252 bytes would be taken for UTF-8 on the next
// load. A new file is UTF-8 without byte order mark.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(const QString &path);

    QString path() const;

    // Reads path(). A missing file gives an empty store and true; a file that
    // cannot be read gives an empty store, false and an error text naming it.
    bool load(QString *error = nullptr);
    void parse(const QByteArray &bytes);
    // The bytes save() would write.
    QByteArray serialize() const;
    // Replaces the file atomically; on failure the old file is untouched.
    bool save(QString *error = nullptr) const;

    bool contains(const QString &section, const QString &key) const;
    // The sections in file order and the keys of a section in file order,
    // each name once, spelled as at its first occurrence.
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // The value must be an optional '+' or '-' followed by decimal digits and
    // fit into an int; anything else, "12abc" and "0x10" included, yields the
    // default, where GetPrivateProfileInt would take the leading digits. Blanks
    // around the value are trimmed as for every value.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // True exactly when the value reads as an integer other than 0.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces the value of the first occurrence of the key in place, keeping
    // the line's spelling of the key; a new key goes after the last non-blank
    // line of the section's first occurrence, a new section at the end of the
    // file. The value is stored as storedValue(value); writing the value the
    // key already has changes nothing. Writes with a name that is not valid
    // (isValidSectionName, isValidKeyName) are ignored.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Writes "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);

    // What a write of `value` stores and a later read returns: the text up to
    // its first line break, so that a value can never add lines to the file,
    // trimmed of blanks, with U+FFFD for any lone surrogate.
    static QString storedValue(const QString &value);
    // Names that read back as themselves: not empty, no blanks around them,
    // no line break; a key also holds no '=' and does not start with ';' or '['.
    static bool isValidSectionName(const QString &name);
    static bool isValidKeyName(const QString &name);

private:
    enum class LineKind
    {
        Blank,
        Comment,
        Section,
        Key,
        Other,
    };

    struct Line
    {
        QByteArray raw;    // as read, without the line ending; empty for written lines
        QByteArray ending; // "\n", "\r\n", or empty on an unterminated last line
        QString text;      // the decoded or written text
        LineKind kind = LineKind::Other;
        QString name;             // of a section or key
        qsizetype valueStart = 0; // index of a key's value in text, after the blanks behind '='
        bool written = false;     // text must be encoded on output; raw is stale
    };

    static void classify(Line &line);
    static QString valueOf(const Line &line);
    QByteArray assemble(bool utf8) const;
    qsizetype findSection(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(const QString &section, const QString &key) const;
    void terminateLine(qsizetype index);
    QByteArray newline() const;

    QString m_path;
    QList<Line> m_lines;
    QByteArray m_newline; // the file's first line ending; empty when it has none
    bool m_bom = false;
    bool m_utf8 = true;
};
