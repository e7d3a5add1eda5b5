#pragma once

#include "datetime.h"

#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <vector>

class Catalogue;

// What the catalogue needs of one log file: read by the quick read, without
// checking the checksum.
struct sctLogs
{
    QString fileName;
    std::uint32_t deviceNumber = 0;
    std::uint8_t machineType = 0;
    std::uint32_t cycleNumber = 0;
    bool resultOk = false;
    bool filterChange = false;
    bool cartridgeChange = false;
    bool serviceKit = false;
    bool endMarkSeen = false;
    bool processEnded = false;
    DateTime eventTime = 0;
    DateTime startTime = 0;
    std::uint8_t programKind = 0;
};

// The result code of a process row from its program kind and result.
QString processResultCode(std::uint8_t programKind, bool resultOk);

// Fills an entry from the records of a log (the quick read); the flags and
// machine type are cleared first, the other fields keep what they hold.
void readLogSummary(const char *data, std::size_t size, sctLogs &entry);

// Brings the catalogue up to date with the log folder: every ".blg" file
// (case-sensitive, subfolders too) is read quickly and checked against the
// table; a missing row is inserted, the result code of an existing process
// row is brought up to date.
class CatalogueRefresh
{
public:
    explicit CatalogueRefresh(Catalogue &catalogue);
    ~CatalogueRefresh();

    // False, doing nothing, when a refresh of this catalogue is running
    // already: a second refresh never starts inside the first.
    bool RefreshCatalogue();
    bool isRunning() const;

    // The steps, also used by the catalogue's migration.
    void ScanLogFolder(const QString &folder);
    void ReadLogSummaries();
    void CheckCatalogue();

    std::vector<sctLogs> &scanList() { return m_scanList; }

private:
    void dsLogTabelleAfterInsert();

    void runSteps();

    Catalogue &m_catalogue;
    QMetaObject::Connection m_afterInsert;
    std::vector<sctLogs> m_scanList;
    const sctLogs *m_pending = nullptr;
};
