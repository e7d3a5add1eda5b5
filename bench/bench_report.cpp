// BuildReport for a two-hour log sampled 60 times a minute: read, fill,
// chart, execute and render the first page into the preview at whole-page
// zoom, as after a click in the catalogue. Then the PDF of the same report.
// Targets: median under 100 ms for the build, under 300 ms for the PDF.
#include "logfile.h"
#include "loggen.h"
#include "reportbuilder.h"
#include "reportdocument.h"
#include "reportpdf.h"
#include "reportpreview.h"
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
        LogGen::writeLog(dir.path(), kName, LogGen::withChecksum(records, kName));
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

void BM_BuildReport(benchmark::State &state)
{
    PreviewHost host;
    ReportBuilder builder(&host);
    builder.setProjectFile(projectFile());
    builder.setLogFolder(fixture().dir.path());
    builder.BuildReport(kName, 0); // loads the project once, as the first click of a run does
    for (auto _ : state) {
        QString error;
        if (builder.BuildReport(kName, 0, &error) != ReportBuilder::Outcome::Shown)
            state.SkipWithError(error.toUtf8().constData());
        host.preview.setZoomFactor(host.preview.zoomPageFactor());
        // Paint the first page as the screen would.
        QPixmap shown = host.preview.viewport()->grab();
        benchmark::DoNotOptimize(shown.cacheKey());
    }
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
