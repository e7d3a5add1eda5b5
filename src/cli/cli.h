#pragma once

#include <QStringList>
#include <cstdio>
#include <vector>

class CatalogueChange;
struct JournalAct;

// The command-line tool's subcommands. Each takes its arguments (without the
// program and subcommand names) and the streams to write to, and returns the
// process exit status.
namespace Cli {

enum ExitStatus
{
    ExitOk = 0,
    ExitFailure = 1,
    ExitUsage = 2,
};

struct Streams
{
    std::FILE *out = stdout;
    std::FILE *err = stderr;
};

int run(const QStringList &arguments, const Streams &streams);

int info(const QStringList &arguments, const Streams &streams);
int init(const QStringList &arguments, const Streams &streams);
int refresh(const QStringList &arguments, const Streams &streams);
int import(const QStringList &arguments, const Streams &streams);
int list(const QStringList &arguments, const Streams &streams);
int report(const QStringList &arguments, const Streams &streams);
int backup(const QStringList &arguments, const Streams &streams);
int restore(const QStringList &arguments, const Streams &streams);
int download(const QStringList &arguments, const Streams &streams);
int verify(const QStringList &arguments, const Streams &streams);
int journal(const QStringList &arguments, const Streams &streams);
int archive(const QStringList &arguments, const Streams &streams);
int overview(const QStringList &arguments, const Streams &streams);

// For tests: the download's tick in ms instead of 20, so that its waiting
// periods pass quickly. 0 restores the 20 ms.
void setDownloadTickInterval(int ms);

void print(std::FILE *stream, const QString &text);

// A writing command's turn at the working directory: takes its lock (saying
// on standard error whom it waits for), loads the catalogue again when
// another writer saved it; then journals the acts and saves. False after
// naming the failure on standard error.
bool beginChange(CatalogueChange &change, const Streams &streams);
bool commitChange(CatalogueChange &change, std::vector<JournalAct> acts, const Streams &streams,
                  bool rowsChanged = true);

} // namespace Cli
