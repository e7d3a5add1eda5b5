#include "cli.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvanta-cli"));
    return Cli::run(QCoreApplication::arguments().mid(1), Cli::Streams{});
}
