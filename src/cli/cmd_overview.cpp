#include "cli.h"

namespace Cli {

int overview(const QStringList &, const Streams &streams)
{
    print(streams.err, QStringLiteral("corvanta-cli: overview is not available yet\n"));
    return ExitFailure;
}

} // namespace Cli
