// The main window on a catalogue of 150,000 rows (thirty years of three
// machines, every row with its fingerprint): (a) start-up until the window
// is shown (construction, settings, opening the catalogue, the grid's first
// paint), target under 300 ms; (b) switching the month filter on and off
// through the window, with the grid following, target under 100 ms a switch.
// The start-up reads no log files, so the catalogue is built through the
// table alone.
#include "catalogue.h"
#include "cataloguemodel.h"
#include "datetime.h"
#include "textcache.h"
#include "thaupt.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Rows = 150000;

struct Fixture
{
    QTemporaryDir dir;
    QString work;
    QString ini;
    Fixture()
    {
        work = dir.filePath(QStringLiteral("work"));
        ini = dir.filePath(QStringLiteral("bench.ini"));
        Catalogue::initialiseWorkDir(work);
        Catalogue catalogue;
        catalogue.setWorkDir(work);
        catalogue.OpenCatalogue();
        Table &table = catalogue.table();
        const QStringList codes = {Catalogue::CodeOk,    Catalogue::CodeOk,     Catalogue::CodeOk,
                                   Catalogue::CodeError, Catalogue::CodeTestOk, Catalogue::CodeFilter};
        // About 40 runs a day over seven years, on eight devices.
        const QDateTime first(QDate(2018, 1, 1), QTime(6, 0));
        table.disableControls();
        for (int i = 0; i < Rows; ++i) {
            table.insert();
            const QDateTime start = first.addSecs(qint64(i) * 2200);
            table.setValue(Catalogue::Start, DateTimes::fromDateAndTime(start.date(), start.time()));
            table.setValue(Catalogue::Geraetenummer, 21040000 + i % 8);
            table.setValue(Catalogue::Zyklusnummer, i / 8 + 1);
            table.setValue(Catalogue::Dateiname, QStringLiteral("%1_%2.blg").arg(i % 8).arg(i));
            table.setValue(Catalogue::Druckdatum,
                           i % 3 ? start.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
            table.setValue(Catalogue::Reinigung, codes[i % codes.size()]);
            table.setValue(Catalogue::Maschinentyp, i % 5);
            table.setValue(Catalogue::Sha256,
                           QString::fromLatin1(QByteArray::number(i).toHex().leftJustified(64, 'a')));
            table.setValue(Catalogue::Aufnahme, DateTimes::fromDateAndTime(start.date(), start.time()));
            table.setValue(Catalogue::Quelle, QStringLiteral("download 127.0.0.5"));
            table.setValue(Catalogue::Dateistand,
                           QStringLiteral("48213/1700000000123456789/2049:%1").arg(i + 1000000));
            table.post();
        }
        table.enableControls();
        catalogue.SaveCatalogue();
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write("[PATH]\nWORK=" + work.toUtf8() + "\n");
    }

    StartupEnvironment environment() const
    {
        StartupEnvironment e;
        e.programFilePath = QCoreApplication::applicationDirPath() + QStringLiteral("/corvanta-printer");
        e.currentDir = dir.path();
        e.iniPath = ini;
        e.volumes = [] { return QList<Platform::Volume>(); };
        return e;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The window's parts by their object names.
QTableView *grid(const THaupt &window)
{
    return window.findChild<QTableView *>(QStringLiteral("DBGrid1"));
}

QDateEdit *monthPicker(const THaupt &window)
{
    return window.findChild<QDateEdit *>(QStringLiteral("dtpFilter"));
}

// (a) From the window's construction to its first paint.
void BM_StartupToShownWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        auto window = std::make_unique<THaupt>(f.environment());
        QString error;
        if (!window->initialise(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        window->closeWithoutSave = true;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            state.SkipWithError("the window was not shown");
            return;
        }
        grid(*window)->viewport()->repaint();
        state.PauseTiming();
        state.counters["rows"] = grid(*window)->model()->rowCount();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The main window on the 150,000-row catalogue, shown; none (and the
// benchmark skipped) when it cannot start.
std::unique_ptr<THaupt> shownWindow(benchmark::State &state)
{
    auto window = std::make_unique<THaupt>(fixture().environment());
    QString error;
    if (!window->initialise(&error)) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    window->closeWithoutSave = true;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was not shown");
        return nullptr;
    }
    return window;
}

// (b) The Filter button and the month picker: each iteration is one switch,
// alternately on (a month) and off, with the grid repainted.
void BM_MonthFilterSwitch(benchmark::State &state)
{
    const std::unique_ptr<THaupt> opened = shownWindow(state);
    if (!opened)
        return;
    THaupt &window = *opened;
    QTableView *view = grid(window);
    QDateEdit *picker = monthPicker(window);
    picker->setDate(QDate(2021, 6, 1));
    int shown = 0;
    for (auto _ : state) {
        window.tbFilterClick();
        view->viewport()->repaint();
        if (picker->isVisible())
            shown = view->model()->rowCount();
    }
    state.counters["rows_in_month"] = shown;
}
BENCHMARK(BM_MonthFilterSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

// (b) Another month while the filter is on: the date picker's change.
void BM_MonthFilterChangeMonth(benchmark::State &state)
{
    const std::unique_ptr<THaupt> opened = shownWindow(state);
    if (!opened)
        return;
    THaupt &window = *opened;
    QTableView *view = grid(window);
    QDateEdit *picker = monthPicker(window);
    picker->setDate(QDate(2020, 1, 1));
    window.tbFilterClick();
    int month = 0;
    for (auto _ : state) {
        picker->setDate(QDate(2020, 1, 1).addMonths(++month % 36));
        view->viewport()->repaint();
    }
    state.counters["rows_in_month"] = view->model()->rowCount();
}
BENCHMARK(BM_MonthFilterChangeMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // A window without a display; the loopback guard linked into every
    // benchmark keeps the link socket's broadcasts on this machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TextCache::instance().fill();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
