#pragma once

#include "loginfo.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QString>

// What filling a report needs of the report engine: text parameters of the
// selected report and the font colour of a component on its page.
class ReportParameters
{
public:
    virtual ~ReportParameters() = default;
    virtual void setParam(const QString &name, const QString &text) = 0;
    // Gives the named component on `page` (a dotted path such as
    // "ReportOK.Page1") a font colour; false when there is no such component.
    virtual bool setFontColour(const QString &page, const QString &component, const QColor &colour) = 0;
};

// Report kinds: 0 batch report, 1 filter cleaning, 2 cartridge change, 3 service kit.
enum ReportKind
{
    BatchReport = 0,
    FilterReport = 1,
    CartridgeReport = 2,
    ServiceKitReport = 3,
};

// The kind of a catalogue row by its result code.
int reportKindForCode(const QString &code);
// The report of the project that documents a kind; batch reports depend on the firmware.
QString reportNameFor(int kind, std::uint16_t version);

// The device number with dots and the short model code: 21040123 of type 2
// gives "21.04.R80123", of type 0 "21.04.0123", 123 of type 3 "12.3.R6".
QString deviceNumberText(std::uint32_t deviceNumber, std::uint8_t machineType);
// "KT390 (Geräte Nr.)" and so on.
QString modelLine(std::uint8_t machineType);

// The error lines of a log, each ended by a line feed.
QString ErrorListText(const sctLogInfo &info);

// Fills a batch report ("ReportOK" below firmware 222, "ReportOK_abV222"
// from it on). `page` is the dotted path of the report's "Page1", empty when
// the project has none; `leftAxisTitle` is the chart's left axis title,
// which the fill adjusts.
void FillBatchReport(const sctLogInfo &info, const QString &page, ReportParameters &report,
                     QString &leftAxisTitle);

// Fills an event report of kind 1, 2 or 3.
void FillEventReport(int kind, const sctLogInfo &info, ReportParameters &report);

// Whether a record marks the controller's A0: it claims more than 10 % above
// the A0 of its own curve.
bool a0ExceedsCurve(const sctLogInfo &info);

// Which log a record documents, so that a paper record can be matched to
// its log years later (sha256sum).
struct RecordFingerprint
{
    QString fileName;
    QByteArray sha256;       // lowercase hex of the bytes the record was built from
    QByteArray intakeSha256; // the one taken at intake, only when it differs
    QDate intakeDate;        // when that was taken; may be unknown
};

// "1a2b 3c4d ...": hex digits in groups of four, easier to compare by eye.
QString groupedHex(const QByteArray &hex);

// Sets the log's file name and fingerprint, and the warning of a log changed
// since its intake; every report shows them.
void FillRecordFingerprint(const RecordFingerprint &fingerprint, ReportParameters &report);
