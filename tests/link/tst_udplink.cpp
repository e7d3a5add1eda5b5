/*
 * Exercises UdpLink over loopback against Peer sockets bound to 127.0.0.2. Outgoing text is sent
 * as ASCII with ? for other characters, and bytes are sent unchanged. Broadcasts go to an address
 * that UdpLink reads from the environment variable UdpLink::BroadcastVariable when it is
 * constructed. Incoming datagrams go to a single named handler installed with setOnUDPRead, with
 * the sender's address and port, one call at a time. receivedCount counts every datagram that
 * arrives, whether it is delivered, dropped for lack of a handler or dropped for size, so the
 * tests wait on it.
 */
#include "udplink.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

namespace {

// A peer on its own loopback address that the link talks to.
struct Peer
{
    QUdpSocket socket;
    explicit Peer(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.2")),
                  QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform)
    {
        // Port 0 lets the system pick a free port. A peer that cannot bind makes every later check
        // meaningless, so the test aborts.
        if (!socket.bind(address, 0, mode))
            qFatal("cannot bind a test peer: %s", qPrintable(socket.errorString()));
    }
    quint16 port() const { return socket.localPort(); }
    QByteArray next()
    {
        // Waits up to 5000 ms. Returning <nothing> instead of blocking turns a missing datagram
        // into a readable compare failure.
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(5000))
            return QByteArray("<nothing>");
        return socket.receiveDatagram().data();
    }
    void sendTo(const UdpLink &link, const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, QHostAddress::LocalHost, link.localPort());
    }
};

} // namespace

class TestUdpLink : public QObject
{
    Q_OBJECT

private slots:
    void opensOnLoopbackBroadcastFromEnvironment();
    void sendsTextAsAscii_data();
    void sendsTextAsAscii();
    void sendsBytesUnchanged();
    void broadcastsToTheConfiguredAddress();
    void badBroadcastAddressSendsNothing();
    void deliversWithSender();
    void dropsWithoutHandler();
    void deliversOneAtATime();
    void readPastEndStopsThatDatagramOnly_data();
    void readPastEndStopsThatDatagramOnly();
    void dropsOversizedDatagrams();
    void ignoresUnusableHost();
};

void TestUdpLink::opensOnLoopbackBroadcastFromEnvironment()
{
    UdpLink link;
    QVERIFY(link.isOpen());
    QVERIFY(link.localPort() != 0);
    // The tests run with the broadcast address bent to loopback.
    QCOMPARE(link.broadcastAddress(), QHostAddress(QStringLiteral("127.255.255.255")));
    // No handler is installed yet, so the handler name is empty.
    QCOMPARE(link.OnUDPRead(), QString());
}

void TestUdpLink::sendsTextAsAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QStringLiteral("0 9 INFO") << QByteArray("0 9 INFO");
    QTest::newRow("umlaut") << QStringLiteral("0 6 R Gerät") << QByteArray("0 6 R Ger?t");
    // The emoji is two UTF-16 code units but comes out as a single ?.
    QTest::newRow("beyond the BMP is one character") << QString::fromUtf8("A\xF0\x9F\x98\x80"
                                                                          "B")
                                                     << QByteArray("A?B");
    QTest::newRow("no line end added") << QStringLiteral("0 1 A") << QByteArray("0 1 A");
    QTest::newRow("control characters kept") << QStringLiteral("a\tb") << QByteArray("a\tb");
}

void TestUdpLink::sendsTextAsAscii()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    UdpLink link;
    Peer peer;
    link.Send(QStringLiteral("127.0.0.2"), peer.port(), text);
    QCOMPARE(peer.next(), expected);
}

void TestUdpLink::sendsBytesUnchanged()
{
    UdpLink link;
    Peer peer;
    // The explicit length 9 keeps the NULs and the 0xff byte that a plain literal would cut off.
    const QByteArray bytes("5829\0\0\x08\xff\x00", 9);
    link.SendBuffer(QStringLiteral("127.0.0.2"), peer.port(), bytes);
    QCOMPARE(peer.next(), bytes);
}

void TestUdpLink::broadcastsToTheConfiguredAddress()
{
    UdpLink link;
    // Loopback broadcasts reach only sockets bound to the wildcard address.
    Peer listener(QHostAddress::AnyIPv4, QAbstractSocket::ShareAddress);
    link.Broadcast(QStringLiteral("0 1 Ä"), listener.port());
    QCOMPARE(listener.next(), QByteArray("0 1 ?"));
    link.Broadcast(QByteArray("\x01\x00\x02", 3), listener.port());
    QCOMPARE(listener.next(), QByteArray("\x01\x00\x02", 3));
}

void TestUdpLink::badBroadcastAddressSendsNothing()
{
    const QByteArray saved = qgetenv(UdpLink::BroadcastVariable);
    // The variable is read when the link is constructed, so it is changed just before construction
    // and restored right after. Later links then get the loopback broadcast address again.
    qputenv(UdpLink::BroadcastVariable, "not-an-address");
    // The link is expected to log a warning about the bad value, and ignoreMessage keeps that
    // warning from failing the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not an IPv4 address")));
    UdpLink link;
    qputenv(UdpLink::BroadcastVariable, saved);
    QVERIFY(link.broadcastAddress().isNull());
    Peer listener(QHostAddress::AnyIPv4, QAbstractSocket::ShareAddress);
    link.Broadcast(QStringLiteral("0 1 A"), listener.port());
    // A unicast afterwards proves the listener would have seen the broadcast.
    link.Send(QStringLiteral("127.0.0.1"), listener.port(), QStringLiteral("after"));
    // The listener's first datagram being the unicast shows that the broadcast before it was never
    // sent.
    QCOMPARE(listener.next(), QByteArray("after"));
}

void TestUdpLink::deliversWithSender()
{
    UdpLink link;
    Peer peer;
    QList<Datagram> got;
    link.setOnUDPRead(QStringLiteral("Test"), [&](const Datagram &d) { got << d; });
    QCOMPARE(link.OnUDPRead(), QStringLiteral("Test"));
    peer.sendTo(link, QByteArray("APP:\0x", 6));
    // QTRY_COMPARE keeps running the event loop until the datagram arrives or the default timeout
    // ends.
    QTRY_COMPARE(got.size(), 1);
    // The embedded NUL and the byte after it reach the handler.
    QCOMPARE(got[0].bytes(), QByteArray("APP:\0x", 6));
    QCOMPARE(got[0].PeerIP, QStringLiteral("127.0.0.2"));
    QCOMPARE(got[0].PeerPort, peer.port());
}

void TestUdpLink::dropsWithoutHandler()
{
    UdpLink link;
    Peer peer;
    peer.sendTo(link, "lost");
    // The datagram is counted even though no handler takes it. A handler installed later does not
    // receive it.
    QTRY_COMPARE(link.receivedCount(), quint64(1));
    QList<QByteArray> got;
    link.setOnUDPRead(QStringLiteral("Test"), [&](const Datagram &d) { got << d.bytes(); });
    peer.sendTo(link, "kept");
    QTRY_COMPARE(link.receivedCount(), quint64(2));
    QCOMPARE(got, QList<QByteArray>{"kept"});

    // After clearing, the handler name is empty again and datagrams are only counted.
    link.clearOnUDPRead();
    QCOMPARE(link.OnUDPRead(), QString());
    peer.sendTo(link, "lost again");
    QTRY_COMPARE(link.receivedCount(), quint64(3));
    QCOMPARE(got.size(), 1);
}

void TestUdpLink::deliversOneAtATime()
{
    UdpLink link;
    Peer peer;
    QStringList events;
    link.setOnUDPRead(QStringLiteral("Test"), [&](const Datagram &d) {
        const QString name = QString::fromLatin1(d.bytes());
        events << QStringLiteral("begin ") + name;
        if (name == QLatin1String("first")) {
            // The next datagram arrives while this handler processes window
            // messages, as the waits of the connection dialog do.
            peer.sendTo(link, "second");
            for (int i = 0; i < 50; ++i)
                QCoreApplication::processEvents();
        }
        events << QStringLiteral("end ") + name;
    });
    peer.sendTo(link, "first");
    // begin second only follows end first, which shows the handler is never entered again while a
    // call is still running.
    QTRY_COMPARE(events.size(), 4);
    QCOMPARE(events, (QStringList{QStringLiteral("begin first"), QStringLiteral("end first"),
                                  QStringLiteral("begin second"), QStringLiteral("end second")}));
}

void TestUdpLink::readPastEndStopsThatDatagramOnly_data()
{
    QTest::addColumn<int>("badIndex");
    QTest::newRow("one past the end") << 2;
    QTest::newRow("far past the end") << 100000;
    QTest::newRow("negative") << -1;
}

void TestUdpLink::readPastEndStopsThatDatagramOnly()
{
    QFETCH(int, badIndex);
    UdpLink link;
    Peer peer;
    QList<QByteArray> seen;
    int finished = 0;
    link.setOnUDPRead(QStringLiteral("Test"), [&](const Datagram &d) {
        QByteArray bytes;
        // Index 0 is valid for both datagrams.
        bytes.append(char(d.at(0)));
        seen << bytes; // a change before the bad read stays
        if (d.size() == 2)
            d.at(badIndex);
        ++finished;
    });
    peer.sendTo(link, "AB");
    peer.sendTo(link, "C");
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QList<QByteArray>{"A", "C"}));
    QCOMPARE(finished, 1);
}

void TestUdpLink::dropsOversizedDatagrams()
{
    UdpLink link;
    Peer peer;
    QList<qsizetype> sizes;
    link.setOnUDPRead(QStringLiteral("Test"), [&](const Datagram &d) { sizes << d.size(); });
    peer.sendTo(link, QByteArray(UdpLink::MaxDatagramSize + 1, 'x'));
    peer.sendTo(link, QByteArray(UdpLink::MaxDatagramSize, 'y'));
    // The empty datagram is counted in receivedCount but never delivered, just like the oversized
    // one.
    peer.sendTo(link, QByteArray());
    peer.sendTo(link, QByteArray(1, 'z'));
    QTRY_COMPARE(link.receivedCount(), quint64(4));
    QCOMPARE(sizes, (QList<qsizetype>{UdpLink::MaxDatagramSize, 1}));
}

void TestUdpLink::ignoresUnusableHost()
{
    UdpLink link;
    Peer peer;
    // An empty host, a name, an IPv6 address and an octet of 300 are each passed to Send. The
    // compare below shows the first datagram the peer receives is y.
    for (const QString &host :
         {QString(), QStringLiteral("controller"), QStringLiteral("::1"), QStringLiteral("127.0.0.300")})
        link.Send(host, peer.port(), QStringLiteral("x"));
    link.Send(QStringLiteral("127.0.0.2"), peer.port(), QStringLiteral("y"));
    QCOMPARE(peer.next(), QByteArray("y"));
}

QTEST_GUILESS_MAIN(TestUdpLink)
#include "tst_udplink.moc"
