// Linked into every test and benchmark program: whatever starts them (CTest,
// a screenshot run, a developer at the shell), the link socket's broadcasts
// stay on loopback. A broadcast address outside 127.0.0.0/8 stops the program
// before anything is sent.
#include <QByteArray>
#include <QHostAddress>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

const bool loopbackOnly = [] {
    const char *name = "CORVANTA_BROADCAST_ADDRESS";
    const QByteArray address = qgetenv(name);
    if (address.isEmpty()) {
        qputenv(name, "127.255.255.255");
        return true;
    }
    const QHostAddress host(QString::fromLatin1(address));
    if (host.protocol() != QAbstractSocket::IPv4Protocol || (host.toIPv4Address() >> 24) != 127) {
        std::fprintf(stderr, "%s=%s is not a loopback address; tests and benchmarks broadcast on 127.0.0.0/8 only.\n",
                     name, address.constData());
        std::exit(2);
    }
    return true;
}();

} // namespace
