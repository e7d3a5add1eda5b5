/*
 * Runs the command-line tool. It picks a subcommand by the first argument and passes it the
 * remaining arguments, and it holds the helpers the subcommands share. `run` looks the name up in
 * a fixed table. No arguments, or a help flag, prints the usage text instead. `print` writes UTF-8
 * text to a stream. `beginChange` and `commitChange` wrap a `CatalogueChange`, name any failure on
 * the error stream with the "corvanta-cli: " prefix, and leave the caller only to return
 * `ExitFailure`. refresh, import and download call `beginChange` before they alter the catalogue
 * and `commitChange` afterwards.
 */
#include "cli.h"

#include "catalogue.h"

#include <functional>
#include <map>

namespace Cli {
namespace {

// The general usage text. It goes to standard error for a missing or unknown command, and to
// standard output when help was asked for.
const char Usage[] =
    "Usage: corvanta-cli <command> [arguments]\n"
    "\n"
    "Commands:\n"
    "  info FILE...             print the process record of each log file as one line of JSON\n"
    "  init WORKDIR             create a working directory with an empty catalogue\n"
    "  refresh WORKDIR          bring the catalogue up to date with the log folder\n"
    "  import WORKDIR FOLDER    copy the logs of FOLDER into the log folder and refresh\n"
    "  list WORKDIR [--month YYYY-MM] [--sort date|device] [--json]\n"
    "                           print the catalogue's rows\n"
    "  report LOG.blg [--workdir DIR] [--kind N] [--params] [--pdf OUT.pdf]\n"
    "                           build the log's report: its parameters as JSON, or a PDF\n"
    "  backup WORKDIR FOLDER    save the catalogue and write the database archive into FOLDER\n"
    "  restore WORKDIR ARCHIVE  replace the database with a checked database archive\n"
    "  download WORKDIR --ip ADDR --port N [--password P] [--all]\n"
    "                           fetch the controller's new logs (or all of them) and refresh\n"
    "  verify WORKDIR [--json]  check every entry's log against its fingerprint\n"
    "  journal WORKDIR [--verify] [--json]\n"
    "                           list the journal of acts; --verify checks its chain\n";

} // namespace

void print(std::FILE *stream, const QString &text)
{
    // The text is encoded as UTF-8 and written as raw bytes, so the C library does no conversion.
    // No newline is added, so callers append their own.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

bool beginChange(CatalogueChange &change, const Streams &streams)
{
    // The waiting callback holds `streams` by reference, so those `Streams` must outlive every
    // call `change` makes to it.
    change.onWaiting = [&streams](const QString &text) { print(streams.err, text + QLatin1Char('\n')); };
    QString error;
    if (change.begin(&error))
        return true;
    print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
    return false;
}

bool commitChange(CatalogueChange &change, std::vector<JournalAct> acts, const Streams &streams,
                  bool rowsChanged)
{
    QString error;
    if (change.commit(std::move(acts), rowsChanged, &error))
        return true;
    print(streams.err, QStringLiteral("corvanta-cli: ") + error + QLatin1Char('\n'));
    return false;
}

// The table is built once, on the first call, and matches command names exactly and
// case-sensitively.
int run(const QStringList &arguments, const Streams &streams)
{
    static const std::map<QString, std::function<int(const QStringList &, const Streams &)>> commands = {
        {QStringLiteral("info"), info},         {QStringLiteral("init"), init},
        {QStringLiteral("refresh"), refresh},   {QStringLiteral("import"), import},
        {QStringLiteral("list"), list},         {QStringLiteral("report"), report},
        {QStringLiteral("backup"), backup},     {QStringLiteral("restore"), restore},
        {QStringLiteral("download"), download}, {QStringLiteral("verify"), verify},
        {QStringLiteral("journal"), journal},  {QStringLiteral("archive"), archive},
        {QStringLiteral("overview"), overview},
    };
    // With no arguments, the usage goes to standard error with status 2. With "--help" or "-h", it
    // goes to standard output with status 0.
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h")) {
        std::fputs(Usage, arguments.isEmpty() ? streams.err : streams.out);
        return arguments.isEmpty() ? ExitUsage : ExitOk;
    }
    const auto command = commands.find(arguments.first());
    if (command == commands.end()) {
        print(streams.err, QStringLiteral("corvanta-cli: unknown command \"%1\"\n").arg(arguments.first()));
        std::fputs(Usage, streams.err);
        return ExitUsage;
    }
    // `mid(1)` drops the command name. For "list W --json", `list` receives ["W", "--json"].
    return command->second(arguments.mid(1), streams);
}

} // namespace Cli
