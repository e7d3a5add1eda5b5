// kt390-sim: stands in for a washer's controller during development and tests.

#include "commands.h"

#include <QCoreApplication>

namespace {

// A subcommand is its name as typed, the summary shown in the usage, and the function that
// receives the remaining arguments and returns the exit code.
struct Command
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &arguments, QTextStream &out, QTextStream &err);
};

// A new subcommand needs a row here and its function in commands.h.
const Command Commands[] = {
    {"make-logs", "write generated .blg log files", Kt390Sim::makeLogs},
    {"serve", "answer the device link as a controller on a loopback address", Kt390Sim::serve},
};

void printUsage(QTextStream &stream)
{
    stream << "Usage: kt390-sim COMMAND [options]\n\nCommands:\n";
    for (const Command &command : Commands)
        stream << "  " << QString::fromLatin1(command.name).leftJustified(12) << command.summary << '\n';
    stream << "\n'kt390-sim COMMAND --help' describes the options of a command.\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Drops the program name; the first remaining argument picks the command, and the rest go to
    // it.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage(err);
        return Kt390Sim::ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printUsage(out);
        return Kt390Sim::ExitOk;
    }
    // The name must match exactly, case included.
    for (const Command &command : Commands) {
        if (name == QLatin1String(command.name))
            return command.run(arguments, out, err);
    }
    err << "kt390-sim: unknown command \"" << name << "\"\n\n";
    printUsage(err);
    return Kt390Sim::ExitUsage;
}
