#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>
#include <memory>
#include <vector>

// Controllers on loopback for the tests of the device link. Each one answers
// from its own address 127.0.0.k, port 8001 (or another port, to test that
// replies from elsewhere are refused); one listener on the wildcard address
// takes the broadcasts, where loopback delivers them, and hands them to every
// controller.
class FakeControllers : public QObject
{
public:
    struct Controller
    {
        QString address;
        quint16 port = 8001;
        QByteArray mac;
        QByteArray name = "Spuele";
        QByteArray version = "0000DD0003";
        // How often it answers one search; 0 for never.
        int searchReplies = 1;
        // Overrides the search reply when not empty.
        QByteArray searchReply;
        // Parameter answers, or empty for no answer.
        QByteArray passwordAnswer = QByteArray("0 7 5829\0", 9);
        QByteArray portAnswer = QByteArray("0 7 4711\0", 9);
        QByteArray statusReply = "APP: KT390";
        std::unique_ptr<QUdpSocket> socket;
        QList<QByteArray> unicasts; // requests sent to this controller's address
    };

    FakeControllers()
    {
        listener.bind(QHostAddress::AnyIPv4, 8001, QAbstractSocket::ShareAddress);
        connect(&listener, &QUdpSocket::readyRead, this, [this] {
            while (listener.hasPendingDatagrams()) {
                const QNetworkDatagram d = listener.receiveDatagram();
                broadcasts << d.data();
                for (auto &c : controllers)
                    onBroadcast(*c, d);
            }
        });
    }

    bool listening() const { return listener.state() == QAbstractSocket::BoundState; }

    Controller &add(const QString &address, const QByteArray &mac)
    {
        auto c = std::make_unique<Controller>();
        c->address = address;
        c->mac = mac;
        controllers.push_back(std::move(c));
        return *controllers.back();
    }

    // Opens the controllers' sockets once their settings are made.
    bool start()
    {
        for (auto &c : controllers) {
            if (c->socket)
                continue;
            c->socket = std::make_unique<QUdpSocket>();
            if (!c->socket->bind(QHostAddress(c->address), c->port, QAbstractSocket::ShareAddress))
                return false;
            Controller *raw = c.get();
            connect(raw->socket.get(), &QUdpSocket::readyRead, this, [this, raw] {
                while (raw->socket->hasPendingDatagrams()) {
                    const QNetworkDatagram d = raw->socket->receiveDatagram();
                    raw->unicasts << d.data();
                    if (d.data() == "0 9 INFO" && !raw->statusReply.isEmpty())
                        raw->socket->writeDatagram(raw->statusReply, d.senderAddress(),
                                                   quint16(d.senderPort()));
                }
            });
        }
        return true;
    }

    static QByteArray searchReplyOf(const Controller &c)
    {
        if (!c.searchReply.isEmpty())
            return c.searchReply;
        return QByteArray("KT390 APP 1 A ctl ") + c.name + '\0' + QByteArray("V ") + c.version +
               QByteArray(" 1 2 3 ") + c.mac + '\0';
    }

    QList<QByteArray> broadcasts;
    std::vector<std::unique_ptr<Controller>> controllers;

private:
    void onBroadcast(Controller &c, const QNetworkDatagram &d)
    {
        const QHostAddress to = d.senderAddress();
        const quint16 port = quint16(d.senderPort());
        if (d.data() == "0 1 A") {
            for (int i = 0; i < c.searchReplies; ++i)
                c.socket->writeDatagram(searchReplyOf(c), to, port);
        } else if (d.data() == c.mac + " 6 R UDP Pass") {
            if (!c.passwordAnswer.isEmpty())
                c.socket->writeDatagram(c.passwordAnswer, to, port);
        } else if (d.data() == c.mac + " 6 R UDP Port") {
            if (!c.portAnswer.isEmpty())
                c.socket->writeDatagram(c.portAnswer, to, port);
        } else if (d.data() == "0 9 INFO" && !c.statusReply.isEmpty()) {
            c.socket->writeDatagram(c.statusReply, to, port);
        }
    }

    QUdpSocket listener;
};
