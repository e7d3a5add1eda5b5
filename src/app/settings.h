#pragma once

#include <QString>

class IniFile;

// The settings of the program, held for the whole run by the main window and
// made permanent in the INI file beside the program.
struct AppSettings
{
    QString workDir;     // PATH/WORK: holds the folder "Logs" and the catalogue "Logs.cds"
    QString programDir;  // the program file's folder, without a closing separator
    QString importPath;  // PATH/IMPORT: folder last used for an import
    QString backupPath;  // PATH/BACKUP: folder last used for a database export or import
    QString printerName; // PRINTER/DEVICE
    QString deviceIp = QStringLiteral("0.0.0.0");    // ETH/IP
    QString devicePassword = QStringLiteral("5829"); // ETH/PWD
    int devicePort = 0;                              // ETH/PORT: the controller's block channel
    bool useBroadcast = false;                       // ETH/BROADCAST: reach the controller by broadcast
    int languageId = 0;                              // LANG/ID: language to switch to at start; 0 = none
    // DOWNLOAD/AUTO: new logs are fetched whenever the status polling finds
    // the controller. On for a new installation; a settings file of an
    // earlier version, which lacks the key, keeps the old behaviour (off).
    bool autoDownload = true;
    // ARCHIVE/ON, ARCHIVE/DIR: every new entry's record as PDF/A-3b into the
    // archive folder; an empty folder means "Archiv" in the working directory.
    bool pdfArchive = false;
    QString pdfArchiveDir;
};

namespace SettingsStore {

// INI sections and keys.
inline constexpr char SectionPath[] = "PATH";
inline constexpr char SectionPrinter[] = "PRINTER";
inline constexpr char SectionEth[] = "ETH";
inline constexpr char SectionLang[] = "LANG";
inline constexpr char SectionDownload[] = "DOWNLOAD";

// The INI file of a program file: its path with the extension replaced by
// ".ini" (on Linux, where programs have none, the name plus ".ini"), beside
// it. When the program's folder cannot be written (a system-wide install),
// the file of that name in `fallbackDir` is used instead.
QString iniPathFor(const QString &programFilePath, const QString &fallbackDir);

// The program file's folder in native spelling without a closing separator.
QString programDirFor(const QString &programFilePath);

// The working directory when the INI file names none: the common
// application-data folder followed by "Corvanta".
QString defaultWorkDir();

// Reads every INI-backed member (programDir is left as it is); missing keys
// and values of the wrong form give the defaults. DOWNLOAD/AUTO is the
// exception: missing from a settings file that exists, it reads as off; on
// only without any file (a first start).
void read(const IniFile &ini, AppSettings &settings);

// Writes the ten keys in their order; LANG/ID gets the language in use,
// which may differ from settings.languageId after a switch during the run.
void write(IniFile &ini, const AppSettings &settings, int currentLocaleId);

} // namespace SettingsStore
