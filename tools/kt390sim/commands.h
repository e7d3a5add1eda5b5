#pragma once

#include <QStringList>
#include <QTextStream>

// The subcommands of kt390-sim. Each takes its own arguments (without the
// program and subcommand names) and returns the process exit code.
namespace Kt390Sim {

enum ExitCode
{
    ExitOk = 0,
    ExitFailure = 1, // the command could not do its work (for example a file could not be written)
    ExitUsage = 2,   // the command line was wrong; the usage has been printed
};

// make-logs: writes generated log files under their download names.
int makeLogs(const QStringList &arguments, QTextStream &out, QTextStream &err);
extern const char *const MakeLogsUsage;

// serve: stands in for a controller on a loopback address until it is ended.
int serve(const QStringList &arguments, QTextStream &out, QTextStream &err);
extern const char *const ServeUsage;

} // namespace Kt390Sim
