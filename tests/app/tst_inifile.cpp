/*
 * Data-driven Qt tests for IniFile covering parsing and lookup, byte-exact round trips, in-place
 * writes, refused names, integer and boolean reads, and loading and saving on disk. Most cases
 * parse a byte array in memory through parsed and compare serialize against expected bytes, so
 * they pin down both the values read and the exact layout written. The disk cases use a temporary
 * directory and check the file's bytes and that no other file is left beside it. Each *_data slot
 * fills the table that QFETCH reads in the slot of the same name.
 */
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

#ifdef Q_OS_WIN
// Line break expected wherever the input has none to copy, as in a new file or a file without any
// line break; the tests expect the platform's own.
const QByteArray nl = QByteArrayLiteral("\r\n");
#else
const QByteArray nl = QByteArrayLiteral("\n");
#endif

// Builds an IniFile from bytes without touching the disk.
IniFile parsed(const QByteArray &bytes)
{
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

// A file that cannot be opened yields a marker text, so QCOMPARE fails with readable output
// instead of comparing empty contents.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Turns UTF-8 literals, such as the umlaut names, into QString for expected values.
QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Each *_data slot precedes its test; QTest runs private slots in the order they are declared.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void untouchedRoundTrip_data();
    void untouchedRoundTrip();
    void write_data();
    void write();
    void invalidNamesAreIgnored_data();
    void invalidNamesAreIgnored();
    void programWritesAllKeys_data();
    void programWritesAllKeys();
    void integers_data();
    void integers();
    void missingFile();
    void unreadableFile_data();
    void unreadableFile();
    void windowsFileOnDisk();
    void saveIntoMissingFolderFails();
};

void TestIniFile::lookup_data()
{
    // Columns: the file bytes, the names asked for, whether the key should be found, and its value
    // when found.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    QTest::newRow("exact") << QByteArray("[PATH]\nWORK=C:\\Daten\n") << str("PATH") << str("WORK") << true
                           << str("C:\\Daten");
    QTest::newRow("names ignore case")
        << QByteArray("[Path]\nwOrK=x\n") << str("PATH") << str("work") << true << str("x");
    // Names match without case also beyond ASCII: the upper-case spellings find the lower-case
    // section and key.
    QTest::newRow("umlaut names ignore case") << QByteArray("[\xC3\x84nderung]\n\xC3\xBC"
                                                            "ber=1\n")
                                              << str("ÄNDERUNG") << str("ÜBER") << true << str("1");
    // Spaces and tabs around header, names and value are trimmed, including blanks inside the
    // brackets.
    QTest::newRow("blanks around names and value") << QByteArray("  [ ETH ]  \n\t IP \t=  127.0.0.21 \t\n")
                                                   << str("ETH") << str("IP") << true << str("127.0.0.21");
    QTest::newRow("CRLF") << QByteArray("[ETH]\r\nIP=127.0.0.4\r\n") << str("ETH") << str("IP") << true
                          << str("127.0.0.4");
    QTest::newRow("no final line break")
        << QByteArray("[ETH]\nIP=127.0.0.4") << str("ETH") << str("IP") << true << str("127.0.0.4");
    QTest::newRow("empty value") << QByteArray("[ETH]\nPWD=\n") << str("ETH") << str("PWD") << true
                                 << QString();
    // Values are raw: quotes, backslashes, '=' and ';' are not interpreted, and blanks inside the
    // value stay.
    QTest::newRow("quotes are kept") << QByteArray("[PRINTER]\nDEVICE=\"HP 1\"\n") << str("PRINTER")
                                     << str("DEVICE") << true << str("\"HP 1\"");
    QTest::newRow("backslashes, '=' and ';' in value")
        << QByteArray("[PATH]\nWORK=\\\\srv\\a=b ;c\n") << str("PATH") << str("WORK") << true
        << str("\\\\srv\\a=b ;c");
    QTest::newRow("inner blanks kept")
        << QByteArray("[A]\nK=  a  b  \n") << str("A") << str("K") << true << str("a  b");
    // A no-break space counts as text, not as a blank, so it is kept at both ends.
    QTest::newRow("no-break space is no blank")
        << QByteArray("[A]\nK=\xA0x\xA0\n") << str("A") << str("K") << true << str("\u00A0x\u00A0");
    // Bytes that are not valid UTF-8 are read as Windows-1252; the expected value shows what that
    // reading gives.
    QTest::newRow("Windows-1252") << QByteArray("[PRINTER]\nDEVICE=M\xFC"
                                                "ller \x80\n")
                                  << str("PRINTER") << str("DEVICE") << true << str("Müller €");
    QTest::newRow("UTF-8") << QByteArray("[PRINTER]\nDEVICE=M\xC3\xBCller\n") << str("PRINTER")
                           << str("DEVICE") << true << str("Müller");
    // A byte order mark is dropped only at the very start of the file. Anywhere else it stays part
    // of the text, so the key below is not K.
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF[PRINTER]\nDEVICE=M\xC3\xBCller\n")
                                                << str("PRINTER") << str("DEVICE") << true << str("Müller");
    QTest::newRow("byte order mark inside the file is part of the name")
        << QByteArray("[A]\n\xEF\xBB\xBFK=1\n") << str("A") << str("K") << false << QString();
    // Overlong forms and encoded surrogates are not valid UTF-8, so these files fall back to 1252
    // as well.
    QTest::newRow("overlong UTF-8 is read as 1252")
        << QByteArray("[A]\nK=\xC0\xAF\n") << str("A") << str("K") << true << str("À¯");
    QTest::newRow("UTF-8 surrogate is read as 1252")
        << QByteArray("[A]\nK=\xED\xA0\x80\n") << str("A") << str("K") << true << str("í €");
    // With duplicates, the first key and the first section win. A key that exists only in a later
    // duplicate section is not found.
    QTest::newRow("first of duplicate keys")
        << QByteArray("[ETH]\nIP=1\nip=2\n") << str("ETH") << str("IP") << true << str("1");
    QTest::newRow("first of duplicate sections")
        << QByteArray("[ETH]\nIP=1\n[LANG]\n[eth]\nIP=2\n") << str("ETH") << str("IP") << true << str("1");
    QTest::newRow("key only in second of duplicate sections")
        << QByteArray("[ETH]\nIP=1\n[eth]\nPORT=5\n") << str("ETH") << str("PORT") << false << QString();
    // Text after the closing bracket is ignored.
    QTest::newRow("text after header")
        << QByteArray("[ETH] ; Netz\nIP=1\n") << str("ETH") << str("IP") << true << str("1");
    // Keys before any header belong to no section.
    QTest::newRow("key before first section")
        << QByteArray("IP=1\n[ETH]\n") << str("ETH") << str("IP") << false << QString();
    QTest::newRow("key of another section")
        << QByteArray("[PATH]\nIP=1\n[ETH]\n") << str("ETH") << str("IP") << false << QString();
    // A line without '=', a line whose first non-blank is ';', and a header without ']' do not
    // give a key.
    QTest::newRow("line without '='")
        << QByteArray("[ETH]\nIP\n") << str("ETH") << str("IP") << false << QString();
    QTest::newRow("comment") << QByteArray("[ETH]\n ;IP=1\n") << str("ETH") << str("IP") << false
                             << QString();
    QTest::newRow("unclosed header") << QByteArray("[ETH\nIP=1\n") << str("ETH") << str("IP") << false
                                     << QString();
    QTest::newRow("empty file") << QByteArray() << str("ETH") << str("IP") << false << QString();
}

void TestIniFile::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);

    const IniFile ini = parsed(file);
    QCOMPARE(ini.contains(section, key), found);
    // Reading with a marker default proves that an absent key returns the default, not an empty
    // string.
    const QString absent = QStringLiteral("<absent>");
    QCOMPARE(ini.readString(section, key, absent), found ? value : absent);
}

// Files whose bytes must come back unchanged: odd lines, mixed and lone CR endings, invalid
// encodings, NUL, and UTF-16 bytes.
void TestIniFile::untouchedRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("CRLF with comments, blanks and odd lines")
        << QByteArray("; Corvanta\r\n\r\n[PATH]\r\n  WORK = C:\\x  \r\nodd line\r\n=no name\r\n[\r\n\r\n"
                      "[UNKNOWN]\r\nfoo=bar\r\n");
    QTest::newRow("no final line break") << QByteArray("[A]\nK=1");
    QTest::newRow("mixed and lone CR") << QByteArray("[A]\r\nK=1\nL=2\r\r\nN=4\r");
    QTest::newRow("Windows-1252") << QByteArray("[PRINTER]\r\nDEVICE=B\xFCro \xE4\xF6\xDF\x80\r\n");
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nK=\xC3\xA4\n");
    QTest::newRow("byte order mark on invalid UTF-8") << QByteArray("\xEF\xBB\xBF[A]\nK=\xE4\n");
    // QByteArrayLiteral keeps the embedded NUL, which QByteArray(const char *) would cut off.
    QTest::newRow("undefined 1252 bytes and NUL") << QByteArrayLiteral("[A]\nK=\x81\x8D\x8F\x90\x9D\0x\n");
    QTest::newRow("UTF-16") << QByteArrayLiteral("\xFF\xFE[\0A\0]\0\n\0");
}

void TestIniFile::untouchedRoundTrip()
{
    QFETCH(QByteArray, file);

    IniFile ini = parsed(file);
    // First, parsing and serializing alone must change nothing.
    QCOMPARE(ini.serialize(), file);
    // The program writes every key on each save; values it did not change
    // must leave their lines alone.
    for (const QString &section : ini.sections()) {
        // Writing each key's own value back must leave the bytes alone, also where the line has
        // blanks around '=' or an unusual encoding.
        for (const QString &key : ini.keys(section))
            ini.writeString(section, key, ini.readString(section, key));
    }
    QCOMPARE(ini.serialize(), file);
}

void TestIniFile::write_data()
{
    // Columns: bytes before, the names written, the value, and the exact bytes expected after.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // A replaced line keeps everything up to the old value, including the indent, the key's own
    // spelling and the blank after '='. The old value and its trailing blanks are replaced.
    QTest::newRow("replace in place, spelling kept")
        << QByteArray("; Einstellungen\n[Path]\n  Work = C:\\alt  \nX=1\n") << str("PATH") << str("WORK")
        << str("D:\\neu") << QByteArray("; Einstellungen\n[Path]\n  Work = D:\\neu\nX=1\n");
    QTest::newRow("replace first of duplicate keys")
        << QByteArray("[ETH]\nIP=1\nIP=2\n") << str("ETH") << str("ip") << str("9")
        << QByteArray("[ETH]\nIP=9\nIP=2\n");
    QTest::newRow("replace with empty value") << QByteArray("[ETH]\nPWD=5829\n") << str("ETH") << str("PWD")
                                              << QString() << QByteArray("[ETH]\nPWD=\n");
    // A new key goes after the section's last non-blank line, so blank lines before the next
    // header stay there; a comment line counts as non-blank.
    QTest::newRow("new key after last non-blank line")
        << QByteArray("[PATH]\nWORK=a\n; Ende\n\n\n[ETH]\nIP=1\n") << str("PATH") << str("IMPORT") << str("b")
        << QByteArray("[PATH]\nWORK=a\n; Ende\nIMPORT=b\n\n\n[ETH]\nIP=1\n");
    QTest::newRow("new key in empty section") << QByteArray("[PATH]\n[ETH]\n") << str("PATH") << str("IMPORT")
                                              << str("b") << QByteArray("[PATH]\nIMPORT=b\n[ETH]\n");
    // New keys go into the first of duplicate sections, the one lookup reads.
    QTest::newRow("new key into first of duplicate sections")
        << QByteArray("[PATH]\nWORK=a\n[ETH]\n[path]\nIMPORT=x\n") << str("PATH") << str("IMPORT") << str("b")
        << QByteArray("[PATH]\nWORK=a\nIMPORT=b\n[ETH]\n[path]\nIMPORT=x\n");
    // An unterminated last line first gets a line break copied from the file.
    QTest::newRow("new key after unterminated last line")
        << QByteArray("[PATH]\nWORK=a") << str("PATH") << str("IMPORT") << str("b")
        << QByteArray("[PATH]\nWORK=a\nIMPORT=b\n");
    QTest::newRow("new section at end")
        << QByteArray("[PATH]\nWORK=a\n\n") << str("ETH") << str("IP") << str("127.0.0.4")
        << QByteArray("[PATH]\nWORK=a\n\n[ETH]\nIP=127.0.0.4\n");
    // A file with no line break anywhere gets nl for every new line.
    QTest::newRow("new section after file without line break")
        << QByteArray("; nur Kommentar") << str("LANG") << str("ID") << str("0")
        << QByteArray("; nur Kommentar" + nl + "[LANG]" + nl + "ID=0" + nl);
    // New lines copy the file's CRLF.
    QTest::newRow("CRLF new key") << QByteArray("[PATH]\r\nWORK=a\r\n[ETH]\r\n") << str("PATH")
                                  << str("IMPORT") << str("b")
                                  << QByteArray("[PATH]\r\nWORK=a\r\nIMPORT=b\r\n[ETH]\r\n");
    QTest::newRow("CRLF new section") << QByteArray("[PATH]\r\nWORK=a") << str("ETH") << str("IP") << str("1")
                                      << QByteArray("[PATH]\r\nWORK=a\r\n[ETH]\r\nIP=1\r\n");
    // A value is cut at its first CR or LF, so a written value can never add lines such as a new
    // header. If the break comes first, the value is empty.
    QTest::newRow("line feed cuts value")
        << QByteArray("[ETH]\nPWD=5829\n") << str("ETH") << str("PWD") << str("1234\n[PATH]\nWORK=C:\\evil")
        << QByteArray("[ETH]\nPWD=1234\n");
    QTest::newRow("carriage return cuts value") << QByteArray("[ETH]\n") << str("ETH") << str("IP")
                                                << str("127.0.0.4\rPWD=0") << QByteArray("[ETH]\nIP=127.0.0.4\n");
    QTest::newRow("line break first leaves empty value")
        << QByteArray("[ETH]\nPWD=5829\n") << str("ETH") << str("PWD") << str("\r\n[X]")
        << QByteArray("[ETH]\nPWD=\n");
    // Blanks around a written value are trimmed; inner blanks are kept.
    QTest::newRow("blanks around value trimmed")
        << QByteArray("[A]\n") << str("A") << str("K") << str(" \tx y  ") << QByteArray("[A]\nK=x y\n");
    QTest::newRow("raw value") << QByteArray("[A]\n") << str("A") << str("K") << str("\"a\" \\b\\ c=d ;e")
                               << QByteArray("[A]\nK=\"a\" \\b\\ c=d ;e\n");
    // A lone surrogate cannot be encoded as it stands and is replaced, as the expected bytes show.
    QTest::newRow("lone surrogate") << QByteArray("[A]\n") << str("A") << str("K")
                                    << QString(QChar(0xD800) + QStringLiteral("x"))
                                    << QByteArray("[A]\nK=\xEF\xBF\xBDx\n");
    // A file read as 1252 stays 1252 as long as every new character exists in 1252.
    QTest::newRow("1252 file stays 1252") << QByteArray("[PRINTER]\r\nDEVICE=M\xFC"
                                                        "ller\r\n")
                                          << str("PATH") << str("WORK") << str("C:\\Bür€")
                                          << QByteArray("[PRINTER]\r\nDEVICE=M\xFC"
                                                        "ller\r\n[PATH]\r\nWORK=C:\\B\xFCr\x80\r\n");
    // One character outside 1252 re-encodes the whole file as UTF-8, the untouched lines included.
    QTest::newRow("1252 file becomes UTF-8 for a character outside 1252")
        << QByteArray("[PRINTER]\nDEVICE=M\xFC"
                      "ller\n")
        << str("PATH") << str("WORK") << str("Łódź")
        << QByteArray("[PRINTER]\nDEVICE=M\xC3\xBCller\n[PATH]\nWORK=\xC5\x81\xC3\xB3"
                      "d\xC5\xBA\n");
    // Writing this text in 1252 would give bytes that read back as valid UTF-8 and thus as other
    // text, so the file switches to UTF-8.
    QTest::newRow("1252 bytes that would read as UTF-8")
        << QByteArray("[A]\nK=\xFF\n") << str("A") << str("K") << str("Ã¼")
        << QByteArray("[A]\nK=\xC3\x83\xC2\xBC\n");
    // A byte order mark at the start survives writes.
    QTest::newRow("UTF-8 byte order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\nK=\xC3\xA4\n") << str("A") << str("L") << str("ö")
        << QByteArray("\xEF\xBB\xBF[A]\nK=\xC3\xA4\nL=\xC3\xB6\n");
    // A pure ASCII file takes UTF-8 for non-ASCII text.
    QTest::newRow("ASCII file takes UTF-8")
        << QByteArray("[A]\n") << str("A") << str("K") << str("ü") << QByteArray("[A]\nK=\xC3\xBC\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    IniFile ini = parsed(before);
    ini.writeString(section, key, value);
    QCOMPARE(ini.serialize(), after);

    // storedValue applies the writer's cutting and trimming; for example, " \tx y  " becomes "x
    // y". The read-back is checked both on the changed object and on the expected bytes parsed
    // afresh.
    const QString expected = IniFile::storedValue(value);
    QCOMPARE(ini.readString(section, key), expected);
    QCOMPARE(parsed(after).readString(section, key), expected);
}

void TestIniFile::invalidNamesAreIgnored_data()
{
    // Names writeString must refuse: empty, containing a line break or '=', a key starting with
    // ';' or '[', or blanks at either end.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("empty section") << QString() << str("IP");
    QTest::newRow("empty key") << str("ETH") << QString();
    QTest::newRow("line feed in section") << str("ETH]\n[PATH") << str("IP");
    QTest::newRow("carriage return in key") << str("ETH") << str("IP\rWORK");
    QTest::newRow("'=' in key") << str("ETH") << str("IP=1");
    QTest::newRow("comment key") << str("ETH") << str(";IP");
    QTest::newRow("header key") << str("ETH") << str("[IP]");
    QTest::newRow("blank around section") << str(" ETH") << str("IP");
    QTest::newRow("blank around key") << str("ETH") << str("IP\t");
}

void TestIniFile::invalidNamesAreIgnored()
{
    QFETCH(QString, section);
    QFETCH(QString, key);

    const QByteArray file("[ETH]\nIP=1\n");
    IniFile ini = parsed(file);
    ini.writeString(section, key, QStringLiteral("2"));
    // A refused write changes nothing at all, not even the layout.
    QCOMPARE(ini.serialize(), file);
}

void TestIniFile::programWritesAllKeys_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Expected bytes when every key is written into an empty file: sections in first-write order,
    // each line ended with nl.
    const QByteArray all = "[PATH]" + nl + "WORK=C:\\ProgramData\\Corvanta" + nl + "IMPORT=" + nl +
                           "BACKUP=D:\\" + nl + "[PRINTER]" + nl + "DEVICE=PDF" + nl + "[ETH]" + nl +
                           "IP=127.0.0.20" + nl + "PWD=5829" + nl + "PORT=8002" + nl + "BROADCAST=1" + nl +
                           "[LANG]" + nl + "ID=0" + nl;
    QTest::newRow("new file") << QByteArray() << all;
    // Existing sections keep their place, and their keys are updated there. New sections are
    // appended in first-write order, with the file's own line break.
    QTest::newRow("existing sections keep their place")
        << QByteArray("[LANG]\nID=1031\n[Extra]\nfoo=bar\n")
        << QByteArray("[LANG]\nID=0\n[Extra]\nfoo=bar\n[PATH]\nWORK=C:\\ProgramData\\Corvanta\nIMPORT=\n"
                      "BACKUP=D:\\\n[PRINTER]\nDEVICE=PDF\n[ETH]\nIP=127.0.0.20\nPWD=5829\nPORT=8002\n"
                      "BROADCAST=1\n");
}

void TestIniFile::programWritesAllKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    IniFile ini = parsed(before);
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("WORK"),
                    QStringLiteral("C:\\ProgramData\\Corvanta"));
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("IMPORT"), QString());
    ini.writeString(QStringLiteral("PATH"), QStringLiteral("BACKUP"), QStringLiteral("D:\\"));
    ini.writeString(QStringLiteral("PRINTER"), QStringLiteral("DEVICE"), QStringLiteral("PDF"));
    ini.writeString(QStringLiteral("ETH"), QStringLiteral("IP"), QStringLiteral("127.0.0.20"));
    ini.writeString(QStringLiteral("ETH"), QStringLiteral("PWD"), QStringLiteral("5829"));
    // writeInteger and writeBool store decimal text, with true as 1, as the expected bytes show.
    ini.writeInteger(QStringLiteral("ETH"), QStringLiteral("PORT"), 8002);
    ini.writeBool(QStringLiteral("ETH"), QStringLiteral("BROADCAST"), true);
    ini.writeInteger(QStringLiteral("LANG"), QStringLiteral("ID"), 0);
    QCOMPARE(ini.serialize(), after);
}

void TestIniFile::integers_data()
{
    QTest::addColumn<QString>("text"); // null: the key is absent
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("number");

    // A null text means the key is absent from the file; the empty row instead writes "PORT=".
    QTest::newRow("absent") << QString() << false << 0;
    QTest::newRow("0") << str("0") << true << 0;
    QTest::newRow("1") << str("1") << true << 1;
    // Any nonzero integer reads as true in readBool, for example 2.
    QTest::newRow("2 is true") << str("2") << true << 2;
    QTest::newRow("negative") << str("-1") << true << -1;
    QTest::newRow("plus sign") << str("+7") << true << 7;
    QTest::newRow("surrounding blanks") << str(" \t12 ") << true << 12;
    QTest::newRow("leading zeros") << str("007") << true << 7;
    // The whole int range parses; one beyond either end is rejected, not wrapped.
    QTest::newRow("int max") << str("2147483647") << true << 2147483647;
    QTest::newRow("int min") << str("-2147483648") << true << int(-2147483647 - 1);
    QTest::newRow("above int max") << str("2147483648") << false << 0;
    QTest::newRow("below int min") << str("-2147483649") << false << 0;
    QTest::newRow("twenty digits") << str("99999999999999999999") << false << 0;
    // Only an optional single sign directly followed by ASCII digits, with blanks around the
    // whole, is accepted.
    QTest::newRow("empty") << str("") << false << 0;
    QTest::newRow("trailing text") << str("12abc") << false << 0;
    QTest::newRow("hexadecimal") << str("0x10") << false << 0;
    QTest::newRow("fraction") << str("1.5") << false << 0;
    QTest::newRow("blank after sign") << str("- 5") << false << 0;
    QTest::newRow("inner blank") << str("1 2") << false << 0;
    QTest::newRow("sign alone") << str("-") << false << 0;
    QTest::newRow("two signs") << str("+-1") << false << 0;
    QTest::newRow("word") << str("true") << false << 0;
    QTest::newRow("non-ASCII digit") << str("\u0661") << false << 0;
}

void TestIniFile::integers()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, number);

    const QString section = QStringLiteral("ETH");
    const QString key = QStringLiteral("PORT");
    QByteArray file("[ETH]\n");
    if (!text.isNull())
        file += "PORT=" + text.toUtf8() + '\n';
    IniFile ini = parsed(file);

    // Anything unparsable gives the default, in readInteger and in readBool. For example, 12abc
    // gives 42, false with default false, and true with default true.
    QCOMPARE(ini.readInteger(section, key, 42), parses ? number : 42);
    QCOMPARE(ini.readBool(section, key, false), parses && number != 0);
    QCOMPARE(ini.readBool(section, key, true), !parses || number != 0);

    // Writing a parsed number back yields its plain decimal form; for example, +7 and 007 both
    // read back as 7.
    if (parses) {
        ini.writeInteger(section, key, number);
        QCOMPARE(parsed(ini.serialize()).readString(section, key), QString::number(number));
    }
}

void TestIniFile::missingFile()
{
    // A missing file loads as empty and without error. Saving then creates it with nl line breaks.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("corvanta.ini"));

    IniFile ini(path);
    QString error;
    QVERIFY(ini.load(&error));
    QVERIFY(error.isEmpty());
    QVERIFY(ini.sections().isEmpty());
    QCOMPARE(ini.readString(QStringLiteral("ETH"), QStringLiteral("PWD"), QStringLiteral("5829")),
             QStringLiteral("5829"));

    ini.writeString(QStringLiteral("ETH"), QStringLiteral("PWD"), QStringLiteral("1234"));
    QVERIFY2(ini.save(&error), qPrintable(error));
    QCOMPARE(fileContent(path), QByteArray("[ETH]" + nl + "PWD=1234" + nl));
    // Hidden entries are listed too, so a leftover temporary or backup file from saving fails the
    // comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("corvanta.ini")});
}

void TestIniFile::unreadableFile_data()
{
    // Two ways load must fail: the path is a directory, or the file lacks read permission.
    QTest::addColumn<bool>("directory");

    QTest::newRow("directory") << true;
    QTest::newRow("no read permission") << false;
}

void TestIniFile::unreadableFile()
{
    QFETCH(bool, directory);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("corvanta.ini"));
    if (directory) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("corvanta.ini")));
    } else {
        QVERIFY(writeFile(path, "[ETH]\nIP=1\n"));
        // Leaves only write permission for the owner.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        QFile probe(path);
        // A user that can still open the file cannot exercise this case, so the case is skipped.
        if (probe.open(QIODevice::ReadOnly)) {
            // What QSKIP does; the macro itself trips -Wpedantic under C++17.
            QTest::qSkip("this user reads files without read permission", __FILE__, __LINE__);
            return;
        }
    }

    IniFile ini(path);
    // Content parsed beforehand must be gone after the failed load.
    ini.parse("[ETH]\nIP=2\n");
    QString error;
    QVERIFY(!ini.load(&error));
    // The message names the path with native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!ini.contains(QStringLiteral("ETH"), QStringLiteral("IP")));
}

void TestIniFile::windowsFileOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("corvanta.ini"));
    // A hand-written CRLF file in 1252 with a comment, a blank line, and a section and key with
    // non-ASCII names.
    const QByteArray original("; von Hand\r\n[PATH]\r\nWORK=C:\\Daten\\K\xFC"
                              "che\r\n\r\n[PRINTER]\r\n"
                              "DEVICE=Drucker B\xFCro\r\n[Zus\xE4tzlich]\r\nGr\xF6\xDF"
                              "e = 3 \r\n");
    QVERIFY(writeFile(path, original));

    IniFile ini(path);
    QString error;
    QVERIFY2(ini.load(&error), qPrintable(error));
    QCOMPARE(ini.readString(QStringLiteral("PRINTER"), QStringLiteral("DEVICE")), str("Drucker Büro"));
    // The other-case spellings find the non-ASCII names, and the blanks around '=' and the value
    // are ignored.
    QCOMPARE(ini.readInteger(str("ZUSÄTZLICH"), str("größe"), 0), 3);

    QVERIFY2(ini.save(&error), qPrintable(error));
    // A save without changes writes the same bytes back.
    QCOMPARE(fileContent(path), original);

    // The new printer text exists in 1252, so the file keeps 1252. The new section goes at the end
    // with CRLF, and every other line stays as it was.
    ini.writeString(QStringLiteral("PRINTER"), QStringLiteral("DEVICE"), str("Drucker Küche"));
    ini.writeInteger(QStringLiteral("ETH"), QStringLiteral("PORT"), 8002);
    QVERIFY2(ini.save(&error), qPrintable(error));
    QCOMPARE(fileContent(path), QByteArray("; von Hand\r\n[PATH]\r\nWORK=C:\\Daten\\K\xFC"
                                           "che\r\n\r\n[PRINTER]\r\n"
                                           "DEVICE=Drucker K\xFC"
                                           "che\r\n[Zus\xE4tzlich]\r\nGr\xF6\xDF"
                                           "e = 3 \r\n"
                                           "[ETH]\r\nPORT=8002\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("corvanta.ini")});
}

// Save does not create a missing folder: it fails, names the path, and leaves no file.
void TestIniFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fehlt/corvanta.ini"));

    IniFile ini(path);
    ini.writeString(QStringLiteral("ETH"), QStringLiteral("IP"), QStringLiteral("1"));
    QString error;
    QVERIFY(!ini.save(&error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
