/*
 * Runs the serve command: declares every option as taking a value, parses the arguments, checks
 * them and copies them into ControllerOptions, then starts a ControllerSim and runs the Qt event
 * loop. Help goes to out with ExitOk; parse and option errors go to err with the usage text and
 * ExitUsage; a failed start gives ExitFailure. After a successful start one ready line is printed
 * and flushed before the event loop takes over, so a process waiting for that line can connect as
 * soon as it reads it.
 */
#include "commands.h"
#include "controllersim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace Kt390Sim {

// Printed for --help and after every usage error; the option names listed here match those
// registered in serve() and read in readOptions.
const char *const ServeUsage =
    "Usage: kt390-sim serve --address ADDR --block-port N --password P --logs DIR [options]\n"
    "Stands in for one controller: answers the discovery \"0 1 A\", the port and\n"
    "password queries and the status request \"0 9 INFO\" on the text port, and\n"
    "the login and block-wise log reads on the block port. Logs are served from\n"
    "the .blg files of DIR in file-name order, without their checksum records.\n"
    "\"New\" logs are those that no download of new logs (FF FF FF) has taken\n"
    "since the simulator started. Runs until it is ended.\n"
    "\n"
    "  --address ADDR          loopback address to stand at (127.x.x.x only);\n"
    "                          several simulators on 127.0.0.2, 127.0.0.3, ...\n"
    "                          stand for several controllers\n"
    "  --block-port N          block-channel port; 0 picks a free one\n"
    "  --password P            device password (default 1234)\n"
    "  --logs DIR              folder of .blg files to serve\n"
    "  --text-port N           text-channel port (default 8001; 0: none)\n"
    "  --block-size BYTES      data bytes per block, 1 to 8180 (default 512)\n"
    "  --name TEXT             device name in the discovery reply\n"
    "  --mac TEXT              MAC text in the discovery reply\n"
    "  --firmware N            firmware number in the discovery reply (default 221)\n"
    "\n"
    "Faults on the block channel (FRACTION from 0 to 1 of the replies):\n"
    "  --drop FRACTION         replies not sent\n"
    "  --duplicate FRACTION    replies sent twice\n"
    "  --delay FRACTION        replies sent late, after --delay-ms (default 100)\n"
    "  --busy FRACTION         read requests answered with a busy reply\n"
    "  --wrong-log FRACTION    data replies with another log number\n"
    "  --wrong-block FRACTION  data replies with another block number\n"
    "  --junk FRACTION         read requests answered with an unknown reply code\n"
    "  --stop-after N          no more answers after N data replies\n"
    "  --seed N                seed of the fault choices (default 1)\n"
    "\n"
    "When ready it prints one line:\n"
    "  serving N logs at ADDR block port P text port T\n";

namespace {

// An unset option leaves *result untouched, so the ControllerOptions default stays; false is
// returned only with *error filled in, and both 0 and 1 are accepted.
bool readFraction(const QCommandLineParser &parser, const char *name, double *result, QString *error)
{
    const QString option = QString::fromLatin1(name);
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const double value = parser.value(option).toDouble(&ok);
    if (!ok || value < 0 || value > 1) {
        *error =
            QStringLiteral("--%1 takes a fraction from 0 to 1, not \"%2\"").arg(option, parser.value(option));
        return false;
    }
    *result = value;
    return true;
}

// The text is parsed as qint64 and range-checked before the cast to T, so lo and hi must lie
// within T's range, as the cast itself does no check; an unset option keeps the default.
template <typename T>
bool readInt(const QCommandLineParser &parser, const char *name, qint64 lo, qint64 hi, T *result,
             QString *error)
{
    const QString option = QString::fromLatin1(name);
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const qint64 value = parser.value(option).toLongLong(&ok);
    if (!ok || value < lo || value > hi) {
        *error = QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                     .arg(option)
                     .arg(lo)
                     .arg(hi)
                     .arg(parser.value(option));
        return false;
    }
    *result = T(value);
    return true;
}

bool readOptions(const QCommandLineParser &parser, ControllerOptions *options, QString *error)
{
    // Only the first stray argument is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst());
        return false;
    }
    // These three have no default, unlike the other options.
    for (const char *required : {"address", "block-port", "logs"}) {
        if (!parser.isSet(QString::fromLatin1(required))) {
            *error = QStringLiteral("--%1 is required").arg(QString::fromLatin1(required));
            return false;
        }
    }
    // Text that is not an address and an IPv6 address both fail the protocol check below; only the
    // protocol is checked here.
    options->address = QHostAddress(parser.value(QStringLiteral("address")));
    if (options->address.protocol() != QAbstractSocket::IPv4Protocol) {
        *error = QStringLiteral("--address takes a dotted IPv4 address, not \"%1\"")
                     .arg(parser.value(QStringLiteral("address")));
        return false;
    }
    options->logDir = parser.value(QStringLiteral("logs"));
    // The password is replaced only when given, keeping the default otherwise, whereas name and
    // mac below are always assigned and become empty when unset.
    if (parser.isSet(QStringLiteral("password")))
        options->password = parser.value(QStringLiteral("password")).toLatin1();
    options->deviceName = parser.value(QStringLiteral("name"));
    options->mac = parser.value(QStringLiteral("mac"));
    if (options->mac.contains(QLatin1Char(' '))) {
        *error = QStringLiteral("--mac takes a text without blanks");
        return false;
    }
    // The && chain stops at the first bad option, so the error names only that one and any options
    // after it stay at their defaults.
    return readInt(parser, "block-port", 0, 65535, &options->blockPort, error) &&
           readInt(parser, "text-port", 0, 65535, &options->textPort, error) &&
           readInt(parser, "block-size", 1, 8180, &options->blockSize, error) &&
           readInt(parser, "firmware", 0, 65535, &options->firmware, error) &&
           readInt(parser, "delay-ms", 0, 60000, &options->delayMs, error) &&
           readInt(parser, "stop-after", 0, 1 << 30, &options->stopAfter, error) &&
           readInt(parser, "seed", 0, 0xFFFFFFFFLL, &options->seed, error) &&
           readFraction(parser, "drop", &options->drop, error) &&
           readFraction(parser, "duplicate", &options->duplicate, error) &&
           readFraction(parser, "delay", &options->delay, error) &&
           readFraction(parser, "busy", &options->busy, error) &&
           readFraction(parser, "wrong-log", &options->wrongLog, error) &&
           readFraction(parser, "wrong-block", &options->wrongBlock, error) &&
           readFraction(parser, "junk", &options->junk, error);
}

} // namespace

int serve(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    // A single dash is read like two, so "-address" works as "--address".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    for (const char *name : {"address", "block-port", "password", "logs", "text-port", "block-size", "name",
                             "mac", "firmware", "drop", "duplicate", "delay", "delay-ms", "busy", "wrong-log",
                             "wrong-block", "junk", "stop-after", "seed"}) {
        // Every option takes a value: "--drop" without one is a parse error, not a switch.
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    }

    QString error;
    ControllerOptions options;
    // QCommandLineParser::parse treats the first entry as the program name and skips it, so one is
    // put in front of the real arguments.
    const bool parsed = parser.parse(QStringList{QStringLiteral("kt390-sim serve")} + arguments);
    // Help is only looked at after a successful parse, and then wins over missing required
    // options.
    if (parsed && parser.isSet(QStringLiteral("help"))) {
        out << ServeUsage;
        return ExitOk;
    }
    // Parser errors and option errors end in the same message and exit code.
    if (!parsed)
        error = parser.errorText();
    if (!parsed || !readOptions(parser, &options, &error)) {
        err << "kt390-sim serve: " << error << "\n\n" << ServeUsage;
        return ExitUsage;
    }

    ControllerSim controller(options);
    if (!controller.start(&error)) {
        err << "kt390-sim serve: " << error << '\n';
        err.flush();
        return ExitFailure;
    }
    // The ports come from the controller rather than the options, so a block port of 0 prints the
    // port actually chosen.
    out << "serving " << controller.logs().size() << " logs at " << options.address.toString()
        << " block port " << controller.blockPort() << " text port " << controller.textPort() << '\n';
    // Flushed so that a reader on a pipe sees the ready line before the event loop blocks.
    out.flush();
    // Returns only when the application quits; its result becomes the exit code.
    return QCoreApplication::exec();
}

} // namespace Kt390Sim
