#pragma once

#include "curvedata.h"
#include "loginfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct LogReadResult
{
    bool opened = false; // the file could be opened and read
    bool intact = false; // a checksum record was read and it equals the running sum
};

// Reads a log held in memory. `fileName` is the single-byte file name (with
// extension, no folder) that the checksum binds the content to. The record,
// the samples and the chart (when given) are cleared first and then filled
// as far as the data allows, whether or not it is intact. The chart's points
// are runs of the samples, which it shares with `samples`; the samples keep
// their memory from read to read while the chart is cleared by the same read.
LogReadResult ReadLogData(QByteArrayView data, QByteArrayView fileName, sctLogInfo &info,
                          CurveSamples &samples, CurveData *chart);

// The bytes of the log `fileName` (name and extension) in `logDir`, read in
// one go. False, with `data` empty, when it is no regular file of at most
// MaxLogFileSize bytes or cannot be read. Whoever needs the bytes themselves
// (to fingerprint them) reads them here and hands them to ReadLogData.
bool readLogBytes(const QString &logDir, const QString &fileName, QByteArray *data);

// Reads the log `fileName` (name and extension) in `logDir`. Returns true
// when the file was opened and its stored checksum equals the running sum; a
// missing or damaged file gives false but still fills what it could.
bool ReadLogFile(const QString &logDir, const QString &fileName, sctLogInfo &info, CurveSamples &samples,
                 CurveData *chart, bool *opened = nullptr);

// Larger files are not logs (a day of samples is under 1 MB) and are not read.
constexpr qint64 MaxLogFileSize = 64 * 1024 * 1024;

// Samples per minute assumed for samples that come before any version record.
// Code 0 of the version record's sampling byte means 60, and a controller
// that has not said otherwise samples at its standard rate.
constexpr int DefaultSamplesPerMinute = 60;
