/*
 * Maps AppSettings to and from an IniFile, and works out where that file and the default working
 * folder live. iniPathFor and programDirFor derive paths from the program file. read fills each
 * INI-backed member from the file and falls back to a default for any missing key. write stores
 * the same keys back. Section names come from the header's constants, turned into QString by key.
 * The ARCHIVE section is spelled inline.
 */
#include "settings.h"

#include "inifile.h"
#include "platform.h"

#include <QDir>
#include <QFileInfo>

namespace SettingsStore {
namespace {

// The section constants are plain ASCII, so the Latin-1 conversion gives exactly their characters.
QString key(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

QString iniPathFor(const QString &programFilePath, const QString &fallbackDir)
{
    const QFileInfo program(programFilePath);
    // completeBaseName drops only the last suffix, so "tool.exe" gives "tool.ini", and a name with
    // no suffix simply gains ".ini".
    const QString iniName = program.completeBaseName() + QStringLiteral(".ini");
    const QString besideProgram = program.absoluteDir().filePath(iniName);
    const QFileInfo existing(besideProgram);
    // An existing file decides by its own write permission, whatever the folder allows. Without
    // one, the folder must be writable so that the file can be created there.
    if (existing.exists() ? existing.isWritable() : Platform::isDirectoryWritable(program.absolutePath()))
        return besideProgram;
    return QDir(fallbackDir).filePath(iniName);
}

QString programDirFor(const QString &programFilePath)
{
    return QDir::toNativeSeparators(QFileInfo(programFilePath).absolutePath());
}

QString defaultWorkDir()
{
    return QDir::toNativeSeparators(QDir(Platform::commonAppDataDir()).filePath(QStringLiteral("Corvanta")));
}

void read(const IniFile &ini, AppSettings &s)
{
    // A default-constructed struct carries the member initialisers, so the fallbacks below follow
    // the header.
    const AppSettings defaults;
    // The working folder alone falls back to a computed path. IMPORT, BACKUP and DEVICE are read
    // without a fallback argument.
    s.workDir = ini.readString(key(SectionPath), QStringLiteral("WORK"), defaultWorkDir());
    s.languageId = ini.readInteger(key(SectionLang), QStringLiteral("ID"), 0);
    s.importPath = ini.readString(key(SectionPath), QStringLiteral("IMPORT"));
    s.backupPath = ini.readString(key(SectionPath), QStringLiteral("BACKUP"));
    s.printerName = ini.readString(key(SectionPrinter), QStringLiteral("DEVICE"));
    s.deviceIp = ini.readString(key(SectionEth), QStringLiteral("IP"), defaults.deviceIp);
    s.devicePassword = ini.readString(key(SectionEth), QStringLiteral("PWD"), defaults.devicePassword);
    s.devicePort = ini.readInteger(key(SectionEth), QStringLiteral("PORT"), defaults.devicePort);
    s.useBroadcast = ini.readBool(key(SectionEth), QStringLiteral("BROADCAST"), defaults.useBroadcast);
    // A store that came from no file at all is a first start; a file, even an
    // empty or unreadable one, belongs to an installation that had no
    // automatic download.
    const bool firstStart =
        ini.sections().isEmpty() && (ini.path().isEmpty() || !QFileInfo::exists(ini.path()));
    // When a settings file is present but has no DOWNLOAD/AUTO key, the fallback is false. Only a
    // first start takes the struct's default of true.
    s.autoDownload =
        ini.readBool(key(SectionDownload), QStringLiteral("AUTO"), firstStart && defaults.autoDownload);
    s.pdfArchive = ini.readBool(QStringLiteral("ARCHIVE"), QStringLiteral("ON"), defaults.pdfArchive);
    s.pdfArchiveDir = ini.readString(QStringLiteral("ARCHIVE"), QStringLiteral("DIR"));
}

void write(IniFile &ini, const AppSettings &s, int currentLocaleId)
{
    ini.writeString(key(SectionPath), QStringLiteral("WORK"), s.workDir);
    ini.writeString(key(SectionPath), QStringLiteral("IMPORT"), s.importPath);
    ini.writeString(key(SectionPath), QStringLiteral("BACKUP"), s.backupPath);
    ini.writeString(key(SectionPrinter), QStringLiteral("DEVICE"), s.printerName);
    ini.writeString(key(SectionEth), QStringLiteral("IP"), s.deviceIp);
    ini.writeString(key(SectionEth), QStringLiteral("PWD"), s.devicePassword);
    ini.writeInteger(key(SectionEth), QStringLiteral("PORT"), s.devicePort);
    ini.writeBool(key(SectionEth), QStringLiteral("BROADCAST"), s.useBroadcast);
    // The caller's current language is stored here, not s.languageId.
    ini.writeInteger(key(SectionLang), QStringLiteral("ID"), currentLocaleId);
    ini.writeBool(key(SectionDownload), QStringLiteral("AUTO"), s.autoDownload);
    ini.writeBool(QStringLiteral("ARCHIVE"), QStringLiteral("ON"), s.pdfArchive);
    ini.writeString(QStringLiteral("ARCHIVE"), QStringLiteral("DIR"), s.pdfArchiveDir);
}

} // namespace SettingsStore
