// BuildReport for a two-hour log sampled 60 times a minute: read, fill,
// chart, execute and render the first page into the preview at whole-page
// zoom, as after a click in the catalogue; the same with the fingerprint
// taken at intake to check against; the fingerprint alone (read and SHA-256
// of the log's bytes). Then the PDF of the same report.
// Targets: median under 100 ms for the build, under 300 ms for the PDF; the
// fingerprint and its check add under 1 ms.
#include "logfile.h"
#include "loggen.h"
#include "logreader.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "reportpreview.h"
#include "sha256.h"
#include "textcache.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kName = QStringLiteral("000_000123456_002_00042.blg");

class PreviewHost : public ReportHost
{
public:
    ReportPreview preview;
    PreviewHost() { preview.resize(800, 1000); }
    void setPrintEnabled(bool) override {}
    void showMessage(const QString &, const QString &) override {}
    bool renderPreview(QIODevice *stream, QString *error) override { return preview.render(stream, error); }
    double zoomPageFactor() const override { return preview.zoomPageFactor(); }
    void setZoomFactor(double factor) override { preview.setZoomFactor(factor); }
};

struct Fixture
{
    QTemporaryDir dir;
    QByteArray sha256; // of the file, as the catalogue takes it at intake
    Fixture()
    {
        LogGen::ProcessPlan p;
        p.samplesPerMinute = 60;
        p.cleaningMinutes = 45;
        p.disinfectionMinutes = 40;
        p.machineType = 2;
        p.firmware = 222;
        p.errorFlags = 1u << 9 | 1u << 14;
        const QByteArray records = LogGen::makeProcessLog(p);
        const QByteArray bytes = LogGen::withChecksum(records, kName);
        LogGen::writeLog(dir.path(), kName, bytes);
        sha256 = Sha256::hashHex(bytes);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

QString projectFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/Protokoll.rav"));
}

void buildReports(benchmark::State &state, const RecordEvidence &evidence)
{
    PreviewHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(fixture().dir.path());
    builder.BuildReport(kName, 0); // loads the project once, as the first click of a run does
    for (auto _ : state) {
        QString error;
        if (builder.BuildReport(kName, 0, evidence, &error) != ReportBuilder::Outcome::Shown)
            state.SkipWithError(error.toUtf8().constData());
        host.preview.setZoomFactor(host.preview.zoomPageFactor());
        // Paint the first page as the screen would.
        QPixmap shown = host.preview.viewport()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
    const FingerprintCheck expected =
        evidence.expectedSha256.isEmpty() ? FingerprintCheck::NotTaken : FingerprintCheck::Intact;
    if (builder.fingerprintCheck() != expected)
        state.SkipWithError("the fingerprint check did not come out as expected");
}

void BM_BuildReport(benchmark::State &state)
{
    buildReports(state, RecordEvidence());
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildReportWithEvidence(benchmark::State &state)
{
    buildReports(state, RecordEvidence{fixture().sha256, QDate(2024, 3, 14)});
}
BENCHMARK(BM_BuildReportWithEvidence)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the fingerprint adds to a build: the log's bytes read into memory
// (which the reader needed anyway) and their SHA-256.
void BM_LogFingerprint(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray bytes;
        if (!readLogBytes(fixture().dir.path(), kName, &bytes))
            state.SkipWithError("the log cannot be read");
        const QByteArray sha256 = Sha256::hashHex(bytes);
        if (sha256 != fixture().sha256)
            state.SkipWithError("another fingerprint");
    }
}
BENCHMARK(BM_LogFingerprint)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReportPdf(benchmark::State &state)
{
    ReportBuilder builder;
    builder.setProjectFile(projectFile());
    builder.setLogFolder(fixture().dir.path());
    builder.BuildReport(kName, 0);
    ReportEngine::Document document;
    builder.reportStream().seek(0);
    ReportEngine::Document::read(&builder.reportStream(), &document);
    const QString pdf = fixture().dir.filePath(QStringLiteral("record.pdf"));
    for (auto _ : state) {
        QString error;
        if (!ReportEngine::writePdf(document, pdf, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Formats::setProcessWide();
    TextCache::instance().fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
