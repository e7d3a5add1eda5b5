#pragma once

#include "curvedata.h"
#include "curvesamples.h"
#include "loginfo.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QMap>
#include <QString>
#include <memory>

class ProcessChart;
namespace ReportEngine {
class Project;
class CustomConnection;
} // namespace ReportEngine

// What building a report needs of the window that shows it: the state of
// the print commands, a message, and the preview.
class ReportHost
{
public:
    virtual ~ReportHost() = default;
    // tbPrint and mnuPrint.
    virtual void setPrintEnabled(bool enabled) = 0;
    // A modal message with an OK button.
    virtual void showMessage(const QString &text, const QString &caption) = 0;
    // Shows the document of the stream; false with a reason when it cannot.
    virtual bool renderPreview(QIODevice *stream, QString *error) = 0;
    virtual double zoomPageFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;
};

// The fingerprint a record is checked against.
enum class FingerprintCheck
{
    NotTaken, // none was taken at intake
    Intact,   // the log's bytes are those taken in
    Changed,  // they are not (or could not be read)
};

// What the catalogue knows of a log from its intake.
struct RecordEvidence
{
    QByteArray expectedSha256; // lowercase hex of the log's bytes at intake; empty: none taken yet
    QDate intakeDate;          // when it was taken, for the warning
};

// Documents one catalogue entry: reads its log again, fills the parameters of
// the matching report of the report project, runs the report into the report
// stream and shows it. Owns the project, the chart and the report stream.
class ReportBuilder
{
public:
    enum class Outcome
    {
        Shown,      // the report is in the stream and in the preview
        LogDamaged, // the log is missing or damaged; the message was shown
        Failed,     // the report project or the engine failed; see the error
    };

    explicit ReportBuilder(ReportHost *host = nullptr);
    ~ReportBuilder();

    // The report project "Protokoll.rav" beside the program.
    void setProjectFile(const QString &path);
    // The folder "Logs" of the working directory.
    void setLogFolder(const QString &folder);

    // Reads the log's bytes once, fingerprints exactly those (SHA-256) and
    // builds the record from the same bytes, so that the record shown is the
    // one of the bytes checked. Every record names the log and carries the
    // fingerprint found; one whose log was changed since its intake is still
    // built, with a warning on the page.
    Outcome BuildReport(const QString &fileName, int kind, const RecordEvidence &evidence,
                        QString *error = nullptr);
    // Without a fingerprint from the intake.
    Outcome BuildReport(const QString &fileName, int kind, QString *error = nullptr);

    // The check of the last build, and the lowercase hex SHA-256 of the bytes
    // it read (empty when the file could not be read). Both are set for a
    // damaged log too.
    FingerprintCheck fingerprintCheck() const { return m_check; }
    QByteArray foundSha256() const { return m_foundSha256; }
    // The bytes the last build read, fingerprinted and documented; empty
    // when the file could not be read.
    const QByteArray &logBytes() const { return m_logBytes; }

    // The document of the last successful build; printing renders it again.
    QBuffer &reportStream() { return m_reportStream; }
    bool previewShown = false;

    // What the last build set, for the command-line tool and tests.
    QString selectedReport() const;
    QMap<QString, QString> params() const;
    QMap<QString, QColor> fontColours() const { return m_fontColours; }
    const sctLogInfo &logInfo() const { return m_info; }

    ProcessChart &chart() { return *m_chart; }
    ReportEngine::Project &project() { return *m_project; }

private:
    ReportHost *m_host;
    QString m_logFolder;
    std::unique_ptr<ReportEngine::Project> m_project;
    std::unique_ptr<ReportEngine::CustomConnection> m_connection;
    std::unique_ptr<ProcessChart> m_chart;
    QBuffer m_reportStream;
    sctLogInfo m_info;
    CurveSamples m_samples;
    CurveData m_curves;
    QMap<QString, QColor> m_fontColours;
    FingerprintCheck m_check = FingerprintCheck::NotTaken;
    QByteArray m_foundSha256;
    QByteArray m_logBytes;
};
