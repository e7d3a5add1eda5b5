#include "cli.h"
#include "datetime.h"
#include "jsonline.h"
#include "logreader.h"
#include "sha256.h"
#include "text1252.h"

#include <QFileInfo>
#include <cmath>

namespace Cli {

// info FILE...: one line of JSON per file with what the reader made of it,
// the SHA-256 of the bytes it read and the A0 of the curve.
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
        // The bytes read once: the fingerprint is of exactly what the reader saw.
        QByteArray bytes;
        bool opened = false;
        bool intact = false;
        QByteArray sha256;
        if (readLogBytes(file.absolutePath(), file.fileName(), &bytes)) {
            sha256 = Sha256::hashHex(bytes);
            // The checksum binds the content to the file's own name, as in the log folder.
            const LogReadResult result =
                ReadLogData(bytes, Text1252::encode(file.fileName()), record, samples, &chart);
            opened = result.opened;
            intact = result.intact;
        } else {
            record.clear();
            samples.clear();
        }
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
            .addObject("record", fields)
            .add("sha256", QString::fromLatin1(sha256))
            .add("a0FromCurve", std::int64_t(std::llround(record.a0FromCurve)));
        print(streams.out, line.text() + QLatin1Char('\n'));
    }
    return status;
}

} // namespace Cli
