#include "cli.h"

namespace Cli {

int archive(const QStringList &, const Streams &streams)
{
    print(streams.err, QStringLiteral("corvanta-cli: archive is not available yet\n"));
    return ExitFailure;
}

} // namespace Cli
