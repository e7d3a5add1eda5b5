#pragma once

#include "table.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

// The catalogue of every log the program knows: one row per finished process
// and one per maintenance event, kept in a table in memory and stored as
// "Logs.cds" in the working directory, beside the log folder "Logs".
class Catalogue final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Catalogue)

public:
    // Columns, in the order of their definitions.
    static const QString Start;         // date-time: process start or event time
    static const QString Geraetenummer; // device number
    static const QString Zyklusnummer;  // cycle number
    static const QString Dateiname;     // log file name, at most 30 characters
    static const QString Druckdatum;    // date of the last printing, "dd.mm.yyyy"; empty until printed
    static const QString Reinigung;     // result code
    static const QString Maschinentyp;  // machine type 0 to 4

    static constexpr int FileNameLength = 30;

    // Sort orders, both descending.
    static const QString ixSortByDate;
    static const QString ixSortByGeraetenummer;

    // Result codes.
    static const QString CodeOk;
    static const QString CodeError;
    static const QString CodeTestOk;
    static const QString CodeTestError;
    static const QString CodeServiceOk;
    static const QString CodeServiceError;
    static const QString CodeFilter;
    static const QString CodeCartridge;
    static const QString CodeServiceKit;
    static bool isProcessCode(const QString &code);

    static const QString FileName;      // "Logs.cds"
    static const QString LogFolderName; // "Logs"

    // The seven column definitions of a current catalogue file.
    static std::vector<FieldDef> fieldDefs();

    explicit Catalogue(QObject *parent = nullptr);
    ~Catalogue() override;

    Table &table() { return m_table; }
    const Table &table() const { return m_table; }

    void setWorkDir(const QString &workDir);
    QString workDir() const { return m_workDir; }
    QString catalogueFilePath() const;
    QString logFolder() const;

    // Loads the catalogue file of the working directory. A file without the
    // machine-type column is migrated: rewritten at once with seven columns
    // and no rows, then rebuilt from the log folder. False with a message
    // naming the file when it is missing, unreadable or not a catalogue.
    bool OpenCatalogue(QString *error = nullptr);
    // Writes the whole table to the catalogue file, atomically.
    bool SaveCatalogue(QString *error = nullptr);
    // Announces "Anzahl der Logeinträge: " and the number of rows that pass
    // the current filter (statusText).
    void ShowEntryCount();
    int entryCount() const;

    // Deletes the log folder with everything in it and, with the flag, the
    // catalogue file; then every row of the table, whatever the filter.
    void DeleteAllLogs(bool alsoCatalogueFile);
    // Deletes one log file of the log folder, permanently.
    void DeleteLogFile(const QString &fileName);
    // Deletes the current row's log file and the row, then saves the
    // catalogue at once, so that the file on disk stays usable and never
    // lists a log that is gone.
    bool deleteCurrentEntry(QString *error = nullptr);

    // A working directory for a fresh installation: the folder, its log
    // folder and an empty catalogue file. Existing files are left alone.
    static bool initialiseWorkDir(const QString &workDir, QString *error = nullptr);

    // Lets pending window messages run; called once per item of long work.
    // The call is throttled, so that it costs little however many items.
    void setEventPump(std::function<void()> pump) { m_eventPump = std::move(pump); }
    void pumpEvents();

    // True while a refresh (or the rebuild of a migration) runs; commands
    // that change the catalogue wait for its end.
    bool isRefreshing() const { return m_refreshing; }

signals:
    void refreshingChanged(bool running);
    // The status bar's text.
    void statusText(const QString &text);
    // Numeric progress of a long operation (current of total); total 0 ends it.
    void progress(int current, int total);

private:
    friend class CatalogueRefresh;
    bool beginRefresh();
    void endRefresh();

    Table m_table;
    bool m_refreshing = false;
    bool m_refreshAgain = false;
    QString m_workDir;
    std::function<void()> m_eventPump;
    QElapsedTimer m_sincePump;
};
