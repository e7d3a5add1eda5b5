/*
 * Builds the report of one log: reads its bytes from the log folder, hashes them, compares the
 * hash with the intake hash, parses them into info, samples and curves, fills the report project's
 * parameters and fingerprint, and executes the report into m_reportStream. The chart reaches the
 * report through a custom connection with one graphic column whose row is the chart picture. With
 * a host, the result is shown in its preview, and a damaged log disables printing. The found hash,
 * log bytes, check result and report stream of the last call stay for callers such as the archive
 * to read.
 */
#include "reportbuilder.h"

#include "logreader.h"
#include "processchart.h"
#include "reportconnection.h"
#include "reportfill.h"
#include "reportproject.h"
#include "sha256.h"
#include "text1252.h"
#include "texts.h"

#include <QCoreApplication>

namespace {

// The project's parameters and components, as the fill sets them.
class ProjectParameters final : public ReportParameters
{
public:
    // Parameters go straight to the project; font colours are also recorded in the builder's map.
    ProjectParameters(ReportEngine::Project &project, QMap<QString, QColor> &colours)
        : m_project(project), m_colours(colours)
    {
    }
    void setParam(const QString &name, const QString &text) override { m_project.setParam(name, text); }
    bool setFontColour(const QString &page, const QString &component, const QColor &colour) override
    {
        // The component is looked up inside the named page; a missing page or component sets
        // nothing and gives false.
        ReportEngine::Component *onPage = m_project.findComponent(page);
        ReportEngine::Component *target = onPage ? m_project.findComponent(component, onPage) : nullptr;
        if (!target)
            return false;
        target->setFontColor(colour);
        m_colours[component] = colour;
        return true;
    }

private:
    ReportEngine::Project &m_project;
    QMap<QString, QColor> &m_colours;
};

// What the PDF of a record says about itself: the log it documents, for
// finding the record of a log (and the log of a record) by its metadata.
ReportEngine::DocumentMetadata recordMetadata(const RecordFingerprint &fingerprint)
{
    ReportEngine::DocumentMetadata metadata;
    metadata.subject = QCoreApplication::translate("Record", "Logdatei %1, SHA-256 %2")
                           .arg(fingerprint.fileName, QString::fromLatin1(fingerprint.sha256));
    // The file name and "sha256:" followed by the hex hash, so either can be searched for.
    metadata.keywords = {fingerprint.fileName,
                         QStringLiteral("sha256:") + QString::fromLatin1(fingerprint.sha256)};
    return metadata;
}

} // namespace

ReportBuilder::ReportBuilder(ReportHost *host)
    : m_host(host), m_project(std::make_unique<ReportEngine::Project>()),
      m_connection(std::make_unique<ReportEngine::CustomConnection>()),
      m_chart(std::make_unique<ProcessChart>())
{
    // The report fetches the chart through the connection: one graphic column.
    m_connection->onGetCols = [](ReportEngine::CustomConnection &c) {
        // The report sees one graphic field named Temp.
        c.writeField(QStringLiteral("Temp"), ReportEngine::CustomConnection::FieldType::Graphic, 30,
                     QString(), QString());
    };
    m_connection->onGetRow = [this](ReportEngine::CustomConnection &c) {
        // Each row hands over the chart's current picture, so the curves must be set before the
        // project executes.
        c.writeBlobData(m_chart->picture());
    };
    m_project->setConnection(QStringLiteral("RvCustomConnection1"), m_connection.get());
}

ReportBuilder::~ReportBuilder() = default;

void ReportBuilder::setProjectFile(const QString &path)
{
    m_project->setProjectFile(path);
}

void ReportBuilder::setLogFolder(const QString &folder)
{
    m_logFolder = folder;
}

QString ReportBuilder::selectedReport() const
{
    return m_project->selectedReport();
}

QMap<QString, QString> ReportBuilder::params() const
{
    return m_project->params();
}

ReportBuilder::Outcome ReportBuilder::BuildReport(const QString &fileName, int kind, QString *error)
{
    // Without evidence the fingerprint check is NotTaken.
    return BuildReport(fileName, kind, RecordEvidence(), error);
}

ReportBuilder::Outcome ReportBuilder::BuildReport(const QString &fileName, int kind,
                                                  const RecordEvidence &evidence, QString *error)
{
    QByteArray bytes;
    const bool read = readLogBytes(m_logFolder, fileName, &bytes);
    // The hash is empty when the log cannot be read, which the archive takes as a missing log.
    m_foundSha256 = read ? Sha256::hashHex(bytes) : QByteArray();
    m_logBytes = bytes;
    // The intake hash is lowered before comparing, so upper-case hex matches; an unreadable log
    // with an intake hash counts as Changed.
    if (evidence.expectedSha256.isEmpty())
        m_check = FingerprintCheck::NotTaken;
    else if (read && m_foundSha256 == evidence.expectedSha256.toLower())
        m_check = FingerprintCheck::Intact;
    else
        m_check = FingerprintCheck::Changed;

    bool intact = false;
    if (read) {
        // ReadLogData gets the file name encoded in Windows-1252.
        intact = ReadLogData(bytes, Text1252::encode(fileName), m_info, m_samples, &m_curves).intact;
    } else {
        // Cleared so neither the chart nor a later fill shows the previous log.
        m_curves.clearPoints();
        m_samples.clear();
        m_info.clear();
    }
    // For a damaged or unreadable log the project is never opened and no report is made.
    if (!intact) {
        m_chart->setCurves(m_curves);
        if (m_host) {
            m_host->setPrintEnabled(false);
            m_host->showMessage(tx(TextId::SDieLogdateiIstFehlerhaft), tx(TextId::SFehler));
        }
        return Outcome::LogDamaged;
    }
    m_chart->setCurves(m_curves);
    if (m_host)
        m_host->setPrintEnabled(true);
    if (!m_project->open(error))
        return Outcome::Failed;

    // Cleared per build, so colours of the previous report do not remain.
    m_fontColours.clear();
    ProjectParameters parameters(*m_project, m_fontColours);
    const QString report = reportNameFor(kind, m_info.version);
    // A report missing from the project shows up as the engine's error when it runs.
    m_project->selectReport(report);
    m_project->clearParams();
    if (kind == BatchReport) {
        const QString page = report + QStringLiteral(".Page1");
        // The batch fill may change the chart's left axis title, which is written back.
        QString leftTitle = m_chart->temperatureTitle();
        // An empty page name is passed when the report has no Page1.
        FillBatchReport(m_info, m_project->findComponent(page) ? page : QString(), parameters, leftTitle);
        m_chart->setTemperatureTitle(leftTitle);
    } else {
        FillEventReport(kind, m_info, parameters);
    }
    RecordFingerprint fingerprint;
    fingerprint.fileName = fileName;
    fingerprint.sha256 = m_foundSha256;
    // Intake hash and date go on the record only for a changed log, so the record then shows both
    // hashes.
    if (m_check == FingerprintCheck::Changed) {
        fingerprint.intakeSha256 = evidence.expectedSha256.toLower();
        fingerprint.intakeDate = evidence.intakeDate;
    }
    FillRecordFingerprint(fingerprint, parameters);
    m_project->setDocumentMetadata(recordMetadata(fingerprint));

    // The report goes into m_reportStream, which the preview and the archive read afterwards.
    if (!m_project->execute(&m_reportStream, error))
        return Outcome::Failed;
    if (m_host) {
        if (!m_host->renderPreview(&m_reportStream, error))
            return Outcome::Failed;
        // Only the first preview is fitted to the page; later builds keep the zoom the user chose.
        if (!previewShown) {
            previewShown = true;
            m_host->setZoomFactor(m_host->zoomPageFactor());
        }
    }
    return Outcome::Shown;
}
