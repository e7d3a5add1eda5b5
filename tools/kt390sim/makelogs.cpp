/*
 * Implements the make-logs subcommand. makeLogs declares the options and parses them, then
 * readOptions checks each value and fills BatchOptions. makeBatch generates the logs, and each one
 * is written under its download name while its name and summary are printed. Bad arguments return
 * ExitUsage with the usage text, and a failed write returns ExitFailure.
 */
#include "commands.h"
#include "logbatch.h"

#include <QCommandLineParser>
#include <QDir>
#include <limits>

namespace Kt390Sim {

// Printed to `out` for --help and to `err` after any parse or option error.
const char *const MakeLogsUsage =
    "Usage: kt390-sim make-logs --out DIR [options]\n"
    "Writes generated .blg logs of one machine under their download file names,\n"
    "each with its checksum record.\n"
    "\n"
    "  --out DIR                  folder for the files (created when missing)\n"
    "  --count N                  number of logs (default 10)\n"
    "  --seed N                   seed for everything not given (default 1)\n"
    "  --kind KIND                process, test, service, filter, cartridge,\n"
    "                             servicekit or mix (default process)\n"
    "  --minutes M                minutes of the cleaning phase at 52 degrees C\n"
    "  --disinfection-minutes M   minutes above 85 degrees C\n"
    "  --rate 60|12               samples per minute\n"
    "  --firmware N               firmware version number, e.g. 221 or 222\n"
    "  --machine-type N           0 to 4\n"
    "  --device N                 device number\n"
    "  --a0-percent P             the controller reports P % of its curve's A0\n"
    "                             (default 100), 0 to 1000\n"
    "  --start-counter N          file counter of the first file, 0 to 255\n"
    "  --damaged checksum|truncated\n"
    "                             damage every file: wrong checksum, or cut short\n"
    "                             in the middle of a record\n";

namespace {

// Reads option `name` as a whole number from lo to hi, when it was given.
template <typename T>
bool readNumber(const QCommandLineParser &parser, const QString &name, qint64 lo, qint64 hi,
                std::optional<T> *result, QString *error)
{
    // An option that is not given leaves `*result` untouched, so a value already in BatchOptions
    // stays.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // The range is checked on the 64-bit value before narrowing to T, so every range below fits
    // its target type; for example, a seed up to 4294967295 fits std::uint32_t.
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < lo || value > hi) {
        *error = QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(lo)
                     .arg(hi)
                     .arg(parser.value(name));
        return false;
    }
    *result = T(value);
    return true;
}

bool readOptions(const QCommandLineParser &parser, LogGen::BatchOptions *options, QString *error)
{
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst());
        return false;
    }
    // An empty value such as "--out=" is refused as well as a missing option.
    if (!parser.isSet(QStringLiteral("out")) || parser.value(QStringLiteral("out")).isEmpty()) {
        *error = QStringLiteral("--out is required");
        return false;
    }

    std::optional<int> count;
    std::optional<std::uint32_t> seed;
    std::optional<int> rate;
    std::optional<int> startCounter;
    std::optional<int> a0Percent;
    // The checks stop at the first bad option, and `error` holds only its message.
    if (!readNumber(parser, QStringLiteral("count"), 1, 100000, &count, error) ||
        !readNumber(parser, QStringLiteral("seed"), 0, std::numeric_limits<std::uint32_t>::max(), &seed,
                    error) ||
        !readNumber(parser, QStringLiteral("minutes"), 0, 255, &options->cleaningMinutes, error) ||
        !readNumber(parser, QStringLiteral("disinfection-minutes"), 0, 255, &options->disinfectionMinutes,
                    error) ||
        !readNumber(parser, QStringLiteral("rate"), 12, 60, &rate, error) ||
        !readNumber(parser, QStringLiteral("firmware"), 1, 65535, &options->firmware, error) ||
        !readNumber(parser, QStringLiteral("machine-type"), 0, 4, &options->machineType, error) ||
        !readNumber(parser, QStringLiteral("device"), 0, 999999999, &options->deviceNumber, error) ||
        !readNumber(parser, QStringLiteral("start-counter"), 0, 255, &startCounter, error) ||
        !readNumber(parser, QStringLiteral("a0-percent"), 0, 1000, &a0Percent, error)) {
        return false;
    }
    // The range check above lets 13 to 59 through; only the two rates the controller uses are
    // kept.
    if (rate && *rate != 60 && *rate != 12) {
        *error = QStringLiteral("--rate takes 60 or 12");
        return false;
    }
    options->count = count.value_or(options->count);
    options->seed = seed.value_or(options->seed);
    // An unset rate stays empty, so the batch chooses one from the seed.
    options->samplesPerMinute = rate;
    // Unlike the other values, the counter falls back to 0 rather than to the value already in
    // `options`.
    options->startCounter = startCounter.value_or(0);
    options->a0Percent = a0Percent.value_or(options->a0Percent);

    if (parser.isSet(QStringLiteral("kind"))) {
        const auto kind = LogGen::batchKindFromName(parser.value(QStringLiteral("kind")));
        if (!kind) {
            *error = QStringLiteral("unknown --kind \"%1\"").arg(parser.value(QStringLiteral("kind")));
            return false;
        }
        options->kind = *kind;
    }
    if (parser.isSet(QStringLiteral("damaged"))) {
        const QString damage = parser.value(QStringLiteral("damaged"));
        if (damage == QLatin1String("checksum")) {
            options->damage = LogGen::Damage::Checksum;
        } else if (damage == QLatin1String("truncated")) {
            options->damage = LogGen::Damage::Truncated;
        } else {
            *error = QStringLiteral("unknown --damaged \"%1\"").arg(damage);
            return false;
        }
    }
    return true;
}

} // namespace

int makeLogs(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    // Lets "-out DIR" work like "--out DIR".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto valueOption = [](const char *name) {
        // Every option except help takes a value.
        return QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    };
    parser.addOptions({
        QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
        valueOption("out"),
        valueOption("count"),
        valueOption("seed"),
        valueOption("kind"),
        valueOption("minutes"),
        valueOption("disinfection-minutes"),
        valueOption("rate"),
        valueOption("firmware"),
        valueOption("machine-type"),
        valueOption("device"),
        valueOption("start-counter"),
        valueOption("a0-percent"),
        valueOption("damaged"),
    });

    QString error;
    LogGen::BatchOptions options;
    // The parser expects the program name as the first element, so one is put in front of the
    // arguments.
    const bool parsed = parser.parse(QStringList{QStringLiteral("kt390-sim make-logs")} + arguments);
    // Help is honoured only when parsing succeeded; otherwise the parse error is reported instead.
    if (parsed && parser.isSet(QStringLiteral("help"))) {
        out << MakeLogsUsage;
        return ExitOk;
    }
    if (!parsed)
        error = parser.errorText();
    // `error` comes from the parser or from readOptions, whichever failed first.
    if (!parsed || !readOptions(parser, &options, &error)) {
        err << "kt390-sim make-logs: " << error << "\n\n" << MakeLogsUsage;
        return ExitUsage;
    }

    const QString dir = parser.value(QStringLiteral("out"));
    const QList<LogGen::BatchEntry> entries = LogGen::makeBatch(options);
    for (const LogGen::BatchEntry &entry : entries) {
        // Stops at the first file that cannot be written; files written before it stay in the
        // folder.
        if (!LogGen::writeLog(dir, entry.file.name, entry.file.bytes, &error)) {
            err << "kt390-sim make-logs: " << error << '\n';
            return ExitFailure;
        }
        out << entry.file.name << "  " << entry.summary << '\n';
    }
    out << entries.size() << " log files written to " << QDir::toNativeSeparators(dir) << '\n';
    return ExitOk;
}

} // namespace Kt390Sim
