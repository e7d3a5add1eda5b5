/*
 * Holds a settings file as a list of lines, each keeping its raw bytes, its ending, its decoded
 * text and a classification, so that untouched lines can be written back byte for byte. parse
 * splits on '\n', picks one encoding for the whole body, decodes and classifies every line; load
 * adds the file checks around it. Reads find the first matching section and key by a linear scan
 * over the lines. Writes edit or insert Line entries, mark them written and classify them again.
 * serialize reassembles the lines, reusing raw bytes where it can and encoding the rest, and may
 * switch a 1252 file to UTF-8.
 */
#include "inifile.h"

#include "atomicfile.h"
#include "text1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <limits>

namespace {

// The UTF-8 byte order mark: parse strips it from the front and assemble puts it back when the
// file had it.
const char kBom[] = "\xEF\xBB\xBF";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Only the blanks the private-profile functions skip: QString::trimmed()
// would also eat the no-break space, a character of 1252 and of real values.
QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF, so that
// a file that passes decodes and encodes again to the same bytes.
bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length;
        char32_t code;
        char32_t minimum;
        // The lead byte gives the sequence length, its payload bits and the smallest code that
        // length may carry; continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up fall to the
        // else branch and reject the file.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid.
        if (n - i < length)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Example: C0 80 decodes to 0, below the minimum 0x80, so this overlong form fails; ED A0
        // 80 decodes to 0xD800, a surrogate, and fails too.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

QString decodeUtf8(const QByteArray &bytes)
{
    // QString::fromUtf8 drops a byte order mark at the start of its input,
    // which here is the start of every line; keep it as a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

bool parseInteger(QStringView text, int *result)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    // A negative number may reach 2147483648 so that INT_MIN parses; the check after every digit
    // keeps magnitude far inside qint64. A lone sign or an empty text fails at the size check
    // above.
    const qint64 limit =
        negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return false;
    }
    *result = int(negative ? -magnitude : magnitude);
    return true;
}

QString readError(const QString &path, const QString &reason)
{
    return QCoreApplication::translate("IniFile", "Die Datei \"%1\" kann nicht gelesen werden: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

QString IniFile::path() const
{
    return m_path;
}

bool IniFile::load(QString *error)
{
    // Resetting first means every failure below leaves an empty store; an empty body is valid
    // UTF-8 without byte order mark, which is what a new file gets.
    parse({});
    QFile file(m_path);
    if (!file.exists())
        return true;
    // A folder is reported by name here instead of through whatever open() would say about it.
    if (QFileInfo(m_path).isDir()) {
        if (error)
            *error = readError(m_path, QCoreApplication::translate("IniFile", "Der Pfad ist ein Ordner."));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = readError(m_path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read that stops early shows only in error(), so the bytes are not trusted until this check
    // passes.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = readError(m_path, file.errorString());
        return false;
    }
    parse(bytes);
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    m_newline.clear();
    m_bom = bytes.startsWith(kBom);
    // The mark is removed before validation and splitting, so it never becomes part of the first
    // line's text.
    const QByteArray body = m_bom ? bytes.sliced(3) : bytes;
    // One decision for the whole body: a single byte that is not valid UTF-8 anywhere makes every
    // line Windows-1252.
    m_utf8 = isValidUtf8(body);

    qsizetype pos = 0;
    while (pos < body.size()) {
        Line line;
        // Only '\n' ends a line; a lone '\r' stays inside the text. "a\r\nb" gives "a" ending
        // "\r\n" and "b" with no ending, and a file that ends in '\n' gets no extra empty line.
        const qsizetype end = body.indexOf('\n', pos);
        if (end < 0) {
            line.raw = body.sliced(pos);
            pos = body.size();
        } else {
            line.raw = body.sliced(pos, end - pos);
            line.ending = QByteArrayLiteral("\n");
            if (line.raw.endsWith('\r')) {
                line.raw.chop(1);
                line.ending = QByteArrayLiteral("\r\n");
            }
            pos = end + 1;
            if (m_newline.isEmpty())
                m_newline = line.ending;
        }
        line.text = m_utf8 ? decodeUtf8(line.raw) : Text1252::decode(line.raw);
        classify(line);
        m_lines.append(line);
    }
}

void IniFile::classify(Line &line)
{
    const QStringView text(line.text);
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    line.name.clear();
    line.valueStart = 0;
    if (start == text.size()) {
        line.kind = LineKind::Blank;
        return;
    }
    if (text[start] == u';') {
        line.kind = LineKind::Comment;
        return;
    }
    if (text[start] == u'[') {
        // The last ']' closes the header, so "[A]x]" names "A]x" and text behind it is ignored; a
        // '[' with no later ']' makes the line Other.
        const qsizetype close = text.lastIndexOf(u']');
        if (close > start) {
            line.kind = LineKind::Section;
            line.name = trimmedView(text.sliced(start + 1, close - start - 1)).toString();
        } else {
            line.kind = LineKind::Other;
        }
        return;
    }
    const qsizetype equals = text.indexOf(u'=', start);
    // A line without '=' or with nothing but blanks before it, such as "=v", is Other and
    // invisible to reads.
    const QStringView name = equals < 0 ? QStringView() : trimmedView(text.sliced(start, equals - start));
    if (name.isEmpty()) {
        line.kind = LineKind::Other;
        return;
    }
    line.kind = LineKind::Key;
    line.name = name.toString();
    line.valueStart = equals + 1;
    while (line.valueStart < text.size() && isBlank(text[line.valueStart]))
        ++line.valueStart;
}

QString IniFile::valueOf(const Line &line)
{
    return trimmedView(QStringView(line.text).sliced(line.valueStart)).toString();
}

QByteArray IniFile::assemble(bool utf8) const
{
    QByteArray out;
    if (m_bom)
        out += kBom;
    for (const Line &line : m_lines) {
        // Raw bytes are reused only for unwritten lines in an unchanged encoding; a switch to
        // UTF-8 re-encodes every line from its decoded text.
        if (!line.written && utf8 == m_utf8)
            out += line.raw;
        else
            out += utf8 ? line.text.toUtf8() : Text1252::encode(line.text);
        out += line.ending;
    }
    return out;
}

QByteArray IniFile::serialize() const
{
    // A UTF-8 file never goes back to 1252.
    if (m_utf8)
        return assemble(true);
    for (const Line &line : m_lines) {
        if (line.written && !Text1252::canEncode(line.text))
            return assemble(true);
    }
    const QByteArray bytes = assemble(false);
    // A written text such as "Ã¼" can leave 1252 bytes that are valid UTF-8;
    // the next load would read them as UTF-8 and see other characters.
    const QByteArray body = m_bom ? bytes.sliced(3) : bytes;
    // A pure ASCII body reads the same in both encodings, so it stays 1252 and byte-identical.
    if (!isAscii(body) && isValidUtf8(body))
        return assemble(true);
    return bytes;
}

bool IniFile::save(QString *error) const
{
    return writeFileAtomically(m_path, serialize(), error);
}

qsizetype IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == LineKind::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // A section runs to the next header or to the end of the file; for a header on the last line
    // this returns m_lines.size().
    while (i < m_lines.size() && m_lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

qsizetype IniFile::findKey(const QString &section, const QString &key) const
{
    // Only the first section of the name is searched, so keys under a later header of the same
    // name are never read or replaced.
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList result;
    for (const Line &line : m_lines) {
        if (line.kind == LineKind::Section && !result.contains(line.name, Qt::CaseInsensitive))
            result.append(line.name);
    }
    return result;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList result;
    const qsizetype header = findSection(section);
    if (header < 0)
        return result;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = m_lines[i];
        if (line.kind == LineKind::Key && !result.contains(line.name, Qt::CaseInsensitive))
            result.append(line.name);
    }
    return result;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype index = findKey(section, key);
    return index < 0 ? defaultValue : valueOf(m_lines[index]);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const qsizetype index = findKey(section, key);
    int value;
    if (index < 0 || !parseInteger(valueOf(m_lines[index]), &value))
        return defaultValue;
    return value;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const qsizetype index = findKey(section, key);
    int value;
    if (index < 0 || !parseInteger(valueOf(m_lines[index]), &value))
        return defaultValue;
    // "00" reads as 0 and gives false; "-3" gives true; "yes" is not an integer and gives the
    // default.
    return value != 0;
}

QByteArray IniFile::newline() const
{
    if (!m_newline.isEmpty())
        return m_newline;
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

void IniFile::terminateLine(qsizetype index)
{
    // Needed before a line is added behind an unterminated one, else both would join into one line
    // on output. The raw bytes stay; only the ending is appended.
    if (m_lines[index].ending.isEmpty())
        m_lines[index].ending = newline();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!isValidSectionName(section) || !isValidKeyName(key))
        return;
    const QString stored = storedValue(value);

    const qsizetype index = findKey(section, key);
    if (index >= 0) {
        Line &line = m_lines[index];
        // Comparing with the stored form keeps an unchanged write from touching raw, so the file
        // stays byte-identical.
        if (valueOf(line) == stored)
            return;
        // Everything up to valueStart is kept: "Key =  old" becomes "Key =  new", spelling and
        // spacing of the key included.
        line.text = line.text.left(line.valueStart) + stored;
        line.written = true;
        // classify recomputes name and valueStart from the new text.
        line.raw.clear();
        classify(line);
        return;
    }

    Line entry;
    entry.text = key + u'=' + stored;
    entry.ending = newline();
    entry.written = true;
    classify(entry);

    const qsizetype header = findSection(section);
    if (header >= 0) {
        qsizetype last = sectionEnd(header) - 1;
        // Trailing blank lines are skipped so the entry lands right after the section's last
        // content: in "[A]\nX=1\n\n[B]" it goes after X=1, and the blank line stays before [B]. A
        // section with only blanks gets it right after its header.
        while (last > header && m_lines[last].kind == LineKind::Blank)
            --last;
        terminateLine(last);
        m_lines.insert(last + 1, entry);
        return;
    }

    // The new section is appended at the end, after the last line is given an ending.
    if (!m_lines.isEmpty())
        terminateLine(m_lines.size() - 1);
    Line headerLine;
    headerLine.text = u'[' + section + u']';
    headerLine.ending = newline();
    headerLine.written = true;
    classify(headerLine);
    m_lines.append(headerLine);
    m_lines.append(entry);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::storedValue(const QString &value)
{
    qsizetype end = 0;
    while (end < value.size() && !isLineBreak(value[end]))
        ++end;
    // "a\nb" stores "a": the part after the first line break is dropped, then blanks are trimmed.
    QString result = trimmedView(QStringView(value).left(end)).toString();
    // A lone surrogate has no encoding and would come back as something else
    // after a save; store the replacement character right away.
    for (qsizetype i = 0; i < result.size(); ++i) {
        // A valid high and low surrogate pair is stepped over as one character; any other
        // surrogate is replaced.
        if (result[i].isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate())
            ++i;
        else if (result[i].isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

bool IniFile::isValidSectionName(const QString &name)
{
    // Comparing the trimmed length with the full length detects blanks at either end.
    if (name.isEmpty() || trimmedView(name).size() != name.size())
        return false;
    return std::none_of(name.cbegin(), name.cend(), isLineBreak);
}

bool IniFile::isValidKeyName(const QString &name)
{
    if (!isValidSectionName(name))
        return false;
    // A key with '=' would split elsewhere on the next load, and one starting with ';' or '['
    // would read as a comment or a header.
    return !name.contains(u'=') && !name.startsWith(u';') && !name.startsWith(u'[');
}
