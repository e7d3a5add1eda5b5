// The table engine under catalogue-sized loads: the duplicate check that a
// refresh runs once per log file, loading the catalogue file, and a view
// asking for its first page after a reset.
#include "table.h"

#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// These names are used by the table definition, the afterInsert handler and the index choices, but
// the filter strings below spell the same field names out literally, so renaming a field means
// changing both.
const QString Start = QStringLiteral("Start");
const QString Geraetenummer = QStringLiteral("Geraetenummer");
const QString Zyklusnummer = QStringLiteral("Zyklusnummer");
const QString Dateiname = QStringLiteral("Dateiname");
const QString Druckdatum = QStringLiteral("Druckdatum");
const QString Reinigung = QStringLiteral("Reinigung");
const QString Maschinentyp = QStringLiteral("Maschinentyp");
const QString ByDate = QStringLiteral("ixSortByDate");
const QString ByDevice = QStringLiteral("ixSortByGeraetenummer");

constexpr int Devices = 40;

struct Row
{
    qint32 device = 0;
    qint32 cycle = 0;
};

// Maps a row number to a (device, cycle) pair: the device runs round-robin over the 40 numbers
// from 21040000, and the cycle goes up by one after each full round, so i = 85 gives device
// 21040005, cycle 3. Distinct numbers give distinct pairs, so any number at or above the table
// size names a pair not yet present.
Row rowNumber(int i)
{
    return {21040000 + i % Devices, i / Devices + 1};
}

// A catalogue-like table with its indexes and n rows, filled through an
// afterInsert handler as the catalogue does.
struct Catalogue
{
    Table table;
    // The handler reads the row to write from here, so it must be set before each insert().
    Row pending;
    // Counts posted rows; each row's Start is 0.01 later than the last, e.g. the row written when
    // inserted is 100 gets 43001.0, so no two rows share a Start.
    int inserted = 0;

    explicit Catalogue(int rows)
    {
        table.setFieldDefs({
            {Start, FieldType::DateTime, 0},
            {Geraetenummer, FieldType::Integer, 0},
            {Zyklusnummer, FieldType::Integer, 0},
            {Dateiname, FieldType::Text, 30},
            {Druckdatum, FieldType::Text, 20},
            {Reinigung, FieldType::Text, 20},
            {Maschinentyp, FieldType::Integer, 0},
        });
        table.addLookupIndex({Geraetenummer, Zyklusnummer});
        table.addIndex({ByDate, {Start, Zyklusnummer}, true});
        table.addIndex({ByDevice, {Geraetenummer, Start, Zyklusnummer}, true});
        table.createDataSet();
        table.setCurrentIndex(ByDate);
        // Each insert() runs this handler, which fills all seven fields from pending and posts, so
        // the row exists only once post() has returned.
        QObject::connect(&table, &Table::afterInsert, [this] {
            table.setValue(Dateiname, QStringLiteral("%1_%2.blg").arg(pending.device).arg(pending.cycle));
            table.setValue(Start, 43000.0 + inserted * 0.01);
            table.setValue(Geraetenummer, pending.device);
            table.setValue(Maschinentyp, 2);
            table.setValue(Zyklusnummer, pending.cycle);
            table.setValue(Druckdatum, QString());
            table.setValue(Reinigung, QStringLiteral("OK"));
            table.post();
            ++inserted;
        });
        table.disableControls();
        for (int i = 0; i < rows; ++i) {
            pending = rowNumber(i);
            table.insert();
        }
        table.enableControls();
    }

    // One check of the refresh: the process filter, then insert or update.
    void check(Row row)
    {
        // The filter keeps only rows with this device and cycle, machine type 2 and one of six
        // cleaning results; with filtering on, an empty result means the pair is new.
        table.first();
        table.setFilter(QStringLiteral("Geraetenummer=") + QString::number(row.device) +
                        QStringLiteral(" and Maschinentyp=2 and Zyklusnummer=") + QString::number(row.cycle) +
                        QStringLiteral(" and (Reinigung = 'OK' or Reinigung = 'FEHLER' or Reinigung = "
                                       "'QZ_PRUEF_OK' or Reinigung = 'QZ_PRUEF_ERR' or Reinigung = "
                                       "'QZ_SERVICE_OK' or Reinigung = 'QZ_SERVICE_ERR')"));
        // A new pair becomes a row through the handler; a known one is edited in place and posted
        // with Reinigung set to OK, the value the handler writes. The filter stays set afterwards.
        if (table.isEmpty()) {
            pending = row;
            table.insert();
        } else {
            table.edit();
            table.setValue(Reinigung, QStringLiteral("OK"));
            table.post();
        }
    }
};

// (b) Per log file of a refresh; one file in 16 is new and gets a row.
void BM_DuplicateCheck(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Catalogue catalogue(rows);
    catalogue.table.disableControls();
    catalogue.table.setFiltered(true);
    // The fixed seed makes every run check the same sequence of existing rows.
    std::mt19937 random(7);
    int fresh = rows;
    int i = 0;
    for (auto _ : state) {
        // Every 16th iteration takes the next unused row number and so inserts a row; the rest
        // pick one of the first `rows` numbers at random and update it. With 10000 rows the first
        // new one is rowNumber(10000), device 21040000, cycle 251.
        const Row row = (++i % 16 == 0) ? rowNumber(fresh++) : rowNumber(int(random() % unsigned(rows)));
        catalogue.check(row);
    }
    catalogue.table.setFiltered(false);
    catalogue.table.enableControls();
    // Reports the table size at the end, including the rows the checks inserted.
    state.counters["rows"] = double(catalogue.table.recordCount());
}
BENCHMARK(BM_DuplicateCheck)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// (c) Opening the catalogue file.
void BM_LoadFromFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Logs.cds"));
    {
        Catalogue catalogue(int(state.range(0)));
        if (!catalogue.table.saveToFile(path)) {
            state.SkipWithError("save failed");
            return;
        }
    }
    // One table is reused, so each load replaces what the last one read; the index is set again
    // after every load.
    Table table;
    for (auto _ : state) {
        if (!table.loadFromFile(path))
            state.SkipWithError("load failed");
        table.setCurrentIndex(ByDate);
        benchmark::DoNotOptimize(table.recordCount());
    }
}
BENCHMARK(BM_LoadFromFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// Saving it, for comparison.
void BM_SaveToFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Logs.cds"));
    Catalogue catalogue(int(state.range(0)));
    for (auto _ : state) {
        if (!catalogue.table.saveToFile(path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveToFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// A view after a reset: the count, the first screen of cells and the
// position of the current row, under the month filter.
void BM_ViewFirstPageAfterReset(benchmark::State &state)
{
    Catalogue catalogue(int(state.range(0)));
    Table &table = catalogue.table;
    // The second argument decides whether the month filter applies; with 0 the filter text is set
    // but unused, giving the unfiltered baseline.
    table.setFiltered(state.range(1) != 0);
    table.setFilter(QStringLiteral("(Year(Start) IN (2018)) and (Month(Start) IN (6))"));
    bool byDate = true;
    for (auto _ : state) {
        // byDate flips before use, so iterations alternate ByDevice and ByDate and each one is a
        // fresh index change.
        byDate = !byDate;
        table.setCurrentIndex(byDate ? ByDate : ByDevice);
        const int count = table.viewCount();
        // At most 40 rows by all 7 fields, the first screen; fewer when the filter leaves fewer
        // rows.
        for (int position = 0; position < std::min(count, 40); ++position) {
            for (int column = 0; column < 7; ++column)
                benchmark::DoNotOptimize(table.valueAt(position, column));
        }
        benchmark::DoNotOptimize(table.positionOf(table.bookmark()));
    }
    state.counters["shown"] = double(table.viewCount());
}
BENCHMARK(BM_ViewFirstPageAfterReset)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
