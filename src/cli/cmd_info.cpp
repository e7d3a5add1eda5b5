#include "cli.h"
#include "datetime.h"
#include "jsonline.h"
#include "logreader.h"

#include <QFileInfo>

namespace Cli {

// info FILE...: one line of JSON per file with what the reader made of it.
// Exit status 0 when every file is intact, 1 when any is damaged or cannot be
// opened, 2 for a usage error.
int info(const QStringList &arguments, const Streams &streams)
{
    if (arguments.isEmpty()) {
        std::fputs("Usage: corvanta-cli info FILE...\n", streams.err);
        return ExitUsage;
    }
    Formats::setProcessWide();
    int status = ExitOk;
    sctLogInfo record;
    CurveSamples samples;
    for (const QString &argument : arguments) {
        CurveData chart; // fresh per file, so that no series state carries over
        const QFileInfo file(argument);
        bool opened = false;
        // The checksum binds the content to the file's own name, as in the log folder.
        const bool intact = ReadLogFile(file.absolutePath(), file.fileName(), record, samples, &chart, &opened);
        if (!intact)
            status = ExitFailure;

        JsonLine fields;
        for (const LogInfoField &field : logInfoFields(record)) {
            switch (field.kind) {
            case LogInfoField::Date:
                fields.add(field.name, Formats::formatIso(field.date));
                break;
            case LogInfoField::Number:
                fields.add(field.name, std::uint64_t(field.number));
                break;
            case LogInfoField::Flag:
                fields.add(field.name, field.flag);
                break;
            case LogInfoField::Text:
                fields.add(field.name, field.text);
                break;
            }
        }
        JsonLine chartLine;
        chartLine.add("temperaturePoints", std::uint64_t(chart.temperature().size()))
            .add("conductivityPoints", std::uint64_t(chart.conductivity().size()))
            .add("conductivityActive", chart.conductivity().isActive());
        JsonLine line;
        line.add("file", argument)
            .add("opened", opened)
            .add("intact", intact)
            .add("samples", std::uint64_t(samples.size()))
            .addObject("chart", chartLine)
            .addObject("record", fields);
        print(streams.out, line.text() + QLatin1Char('\n'));
    }
    return status;
}

} // namespace Cli
