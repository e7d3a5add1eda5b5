// Parses arbitrary bytes as a settings file, reads and writes keys and checks
// that nothing the program did not write is lost or changed, and that every
// written value reads back, also after serializing and parsing again.

#include "inifile.h"
#include "text1252.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Prints which rule failed before aborting, so a crash report names the invariant.
void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

struct Entry
{
    QString section;
    QString key;
    QString value;
};

// Names compare case-insensitively, so keys that differ only in case count as the same entry.
bool sameNames(const Entry &a, const QString &section, const QString &key)
{
    return a.section.compare(section, Qt::CaseInsensitive) == 0 &&
           a.key.compare(key, Qt::CaseInsensitive) == 0;
}

// Reads every value through readString, section by section, in the order that sections() and
// keys() give.
QList<Entry> snapshot(const IniFile &ini)
{
    QList<Entry> entries;
    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section))
            entries.append({section, key, ini.readString(section, key)});
    }
    return entries;
}

// An independent strict check, so that the harness does not trust the
// decision it is testing.
bool isUtf8(const QByteArray &bytes)
{
    // Stateless decoding reports invalid sequences through hasError. The round trip also requires
    // the bytes to be exactly what re-encoding the decoded text produces.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

QByteArray body(const QByteArray &file)
{
    // Removes a UTF-8 byte order mark, so the encoding test and the line comparison see only the
    // text.
    return file.startsWith("\xEF\xBB\xBF") ? file.sliced(3) : file;
}

// Longest common subsequence length, using a single row: row[j+1] holds the result for a up to i
// and b up to j, and diagonal keeps the previous row's value at j before it is overwritten. For a
// = {x,y} and b = {y,x} the result is 1. Time grows with a.size() times b.size().
template <typename List> qsizetype commonSubsequenceLength(const List &a, const List &b)
{
    std::vector<qsizetype> row(size_t(b.size()) + 1, 0);
    for (qsizetype i = 0; i < a.size(); ++i) {
        qsizetype diagonal = 0;
        for (qsizetype j = 0; j < b.size(); ++j) {
            const qsizetype above = row[size_t(j) + 1];
            row[size_t(j) + 1] = a[i] == b[j] ? diagonal + 1 : std::max(above, row[size_t(j)]);
            diagonal = above;
        }
    }
    return row[size_t(b.size())];
}

QByteArrayList lines(const QByteArray &bytes)
{
    // Splitting on '\n' keeps any '\r' on each line. The empty piece after a final newline is
    // dropped, so both "a\nb\n" and "a\nb" give {a, b}.
    QByteArrayList result = bytes.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QStringList decodedLines(const QByteArray &bytes, bool utf8)
{
    QStringList result;
    for (const QByteArray &line : lines(bytes))
        result.append(utf8 ? QString::fromUtf8(line) : Text1252::decode(line));
    return result;
}

// Every line of the input is still there, in order, except the lines of
// values that were replaced in place; where the encoding had to change, the
// lines keep their text instead of their bytes. An unterminated last line may
// have received a line ending.
void checkLinesSurvive(const QByteArray &input, const QByteArray &output, qsizetype replaced)
{
    const QByteArray in = body(input);
    const QByteArray out = body(output);
    // Larger inputs are skipped because the subsequence search is quadratic.
    if (lines(in).size() > 200)
        return;
    const bool inUtf8 = isUtf8(in);
    const bool outUtf8 = isUtf8(out);
    // Only one direction is required: non-UTF-8 input may come out as UTF-8, but UTF-8 input must
    // not come out as anything else.
    check(!inUtf8 || outUtf8, "a UTF-8 file stays UTF-8");
    qsizetype best = 0;
    // An unterminated last line may gain either "\n" or "\r\n". Input "abc" matches output "abc\n"
    // as it stands, and matches "abc\r\n" only once "\r\n" is appended, because the split leaves
    // "abc\r" as the line.
    for (const QByteArray &ending : {QByteArray(), QByteArrayLiteral("\r\n")}) {
        const QByteArray terminated = in.endsWith('\n') ? in : in + ending;
        // When the encoding changed, lines are compared as decoded text, input through Text1252
        // and output as UTF-8.
        if (inUtf8 == outUtf8)
            best = std::max(best, commonSubsequenceLength(lines(terminated), lines(out)));
        else
            best = std::max(
                best, commonSubsequenceLength(decodedLines(terminated, false), decodedLines(out, true)));
    }
    // Each value replaced in place may take away its line, so the common part may fall short of
    // the input's line count by at most replaced.
    check(best >= lines(in).size() - replaced, "untouched lines survive");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini;
    ini.parse(input);
    // A parse followed by serialize must reproduce the input byte for byte.
    check(ini.serialize() == input, "an unchanged store serializes to its input");

    // This copy keeps the input's key order for the order checks at the end.
    const IniFile parsedInput = ini;
    const QStringList sectionsBefore = ini.sections();
    const QList<Entry> before = snapshot(ini);
    for (const Entry &entry : before) {
        check(ini.contains(entry.section, entry.key), "a listed key is contained");
        // Two different defaults show whether the value parsed. If a and b differ, each call
        // returned its default. If they are equal, the value parsed, and readBool must then give
        // "not 0" whatever its default.
        const int a = ini.readInteger(entry.section, entry.key, 1);
        const int b = ini.readInteger(entry.section, entry.key, 2);
        if (a != b) {
            check(a == 1 && b == 2, "an integer that does not parse yields its default");
            check(!ini.readBool(entry.section, entry.key, false) &&
                      ini.readBool(entry.section, entry.key, true),
                  "a boolean that does not parse yields its default");
        } else {
            check(ini.readBool(entry.section, entry.key, false) == (a != 0) &&
                      ini.readBool(entry.section, entry.key, true) == (a != 0),
                  "a boolean is its integer not being 0");
        }
    }

    // What to write comes from the input too, so the fuzzer steers it.
    const uint8_t control = size ? data[size - 1] : 0;
    // The last 24 bytes give the value text. The last byte also chooses the write mode: bits 0 and
    // 1 pick the kind of value, bit 2 adds an integer write and bit 3 a boolean write.
    const QByteArray tail = input.right(24);
    QString value;
    switch (control & 3) {
    case 0:
        value = QString::fromUtf8(tail);
        break;
    case 1:
        value = Text1252::decode(tail);
        break;
    case 2:
        value = QString::fromLatin1(tail) + QChar(0x0141); // outside 1252
        break;
    default:
        // This value carries a line break and text shaped like a section header and a key. The
        // read-back and survival checks below must still hold.
        value = QStringLiteral("x\n[PATH]\r\nWORK=") + QString::fromUtf8(tail);
        break;
    }
    int number = 0;
    // The first up to four bytes form a big-endian number: bytes 01 02 03 04 give 0x01020304. The
    // shift is done on unsigned to avoid signed overflow.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, input.size()); ++i)
        number = int(unsigned(number) << 8 | uint8_t(input[i]));

    QList<Entry> written;
    qsizetype replaced = 0;
    bool changed = false;
    // Compares the state before and after one write. A write with an invalid name must leave the
    // bytes unchanged. A valid write must read back as expected, and rewriting an existing key
    // with its current value must not touch the bytes.
    const auto write = [&](const QString &section, const QString &key, const QString &expected,
                           const std::function<void()> &doWrite) {
        const QByteArray bytesBefore = ini.serialize();
        const bool existed = ini.contains(section, key);
        const QString old = ini.readString(section, key);
        doWrite();
        if (!IniFile::isValidSectionName(section) || !IniFile::isValidKeyName(key)) {
            check(ini.serialize() == bytesBefore, "a write with an invalid name changes nothing");
            return;
        }
        check(ini.readString(section, key) == expected, "a written value reads back");
        // A new key sets changed even when its value is empty, because adding it changes the file.
        if (existed && old == expected)
            check(ini.serialize() == bytesBefore, "writing the current value changes nothing");
        else
            changed = true;
        // Counts values overwritten in place, which is the allowance that checkLinesSurvive
        // grants.
        if (existed && old != expected)
            ++replaced;
        // A later write to the same names replaces the earlier entry, so only the last value is
        // expected after reloading.
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const Entry &e) { return sameNames(e, section, key); }),
                      written.end());
        written.append({section, key, expected});
    };
    const auto writeString = [&](const QString &section, const QString &key, const QString &text) {
        // The expected text is storedValue(text), which is what the store keeps for the text
        // written and may differ from it.
        write(section, key, IniFile::storedValue(text), [&] { ini.writeString(section, key, text); });
    };

    writeString(QStringLiteral("PATH"), QStringLiteral("WORK"), value);
    if (!before.isEmpty()) {
        // Overwrites the first existing key, then adds a new key to the last section.
        writeString(before.first().section, before.first().key, value);
        writeString(before.last().section, QStringLiteral("NEUER_SCHLUESSEL"), value.left(3));
    }
    // Names taken from the first twelve input bytes are often invalid, which exercises the refusal
    // path.
    writeString(QString::fromUtf8(input.left(6)), QString::fromUtf8(input.mid(6, 6)), value);
    if (control & 4) {
        const QString section = QStringLiteral("ETH");
        const QString key = QStringLiteral("PORT");
        write(section, key, QString::number(number), [&] { ini.writeInteger(section, key, number); });
        // The default number ^ 1 always differs from number, so a missing or unparsed value cannot
        // pass.
        check(ini.readInteger(section, key, number ^ 1) == number, "a written integer reads back");
    }
    if (control & 8) {
        const QString section = QStringLiteral("ETH");
        const QString key = QStringLiteral("BROADCAST");
        const bool flag = number & 1;
        write(section, key, flag ? QStringLiteral("1") : QStringLiteral("0"),
              [&] { ini.writeBool(section, key, flag); });
        check(ini.readBool(section, key, !flag) == flag, "a written boolean reads back");
    }

    const QByteArray output = ini.serialize();
    // If every write left its value as it was, the output must equal the input exactly.
    if (!changed)
        check(output == input, "writes that change no value leave the bytes alone");

    IniFile again;
    again.parse(output);
    // The written file is parsed again and must itself survive a round trip.
    check(again.serialize() == output, "the written file serializes to itself");
    for (const Entry &entry : written) {
        check(again.contains(entry.section, entry.key), "a written key is in the written file");
        check(again.readString(entry.section, entry.key) == entry.value, "a written value survives a reload");
    }
    // Keys that the program did not write must keep their values.
    for (const Entry &entry : before) {
        const bool overwritten = std::any_of(written.cbegin(), written.cend(), [&](const Entry &w) {
            return sameNames(w, entry.section, entry.key);
        });
        if (!overwritten) {
            check(again.contains(entry.section, entry.key), "an unknown key survives");
            check(again.readString(entry.section, entry.key) == entry.value, "an unknown value survives");
        }
    }

    // Existing sections and keys keep their order; new ones only follow them.
    const QStringList sections = again.sections();
    check(sections.size() >= sectionsBefore.size(), "no section is lost");
    for (qsizetype i = 0; i < sectionsBefore.size(); ++i) {
        // Section names compare case-insensitively, while key names must keep their exact spelling
        // and position. New entries may only come after the existing ones.
        check(sections[i].compare(sectionsBefore[i], Qt::CaseInsensitive) == 0, "sections keep their order");
        const QStringList keysBefore = parsedInput.keys(sectionsBefore[i]);
        const QStringList keys = again.keys(sections[i]);
        check(keys.size() >= keysBefore.size(), "no key is lost");
        for (qsizetype k = 0; k < keysBefore.size(); ++k)
            check(keys[k] == keysBefore[k], "keys keep their order and spelling");
    }

    checkLinesSurvive(input, output, replaced);
    return 0;
}
