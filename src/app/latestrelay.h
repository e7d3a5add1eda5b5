#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

// Hands values from a worker thread to a receiver's thread, newest only: at
// most one delivery waits in the receiver's event queue however fast the
// worker sends, so progress from a long loop never floods a window. Values
// arrive in the order sent; those overtaken before their delivery are
// dropped. Copies share one channel; a delivery after the receiver is gone
// is dropped too.
template <typename T> class LatestRelay
{
public:
    LatestRelay(QObject *receiver, std::function<void(const T &)> deliver)
        : m_channel(std::make_shared<Channel>())
    {
        m_channel->receiver = receiver;
        m_channel->deliver = std::move(deliver);
    }

    // Any thread.
    void operator()(const T &value) const
    {
        const std::shared_ptr<Channel> channel = m_channel;
        QMutexLocker lock(&channel->mutex);
        channel->value = value;
        if (channel->waiting)
            return;
        if (!channel->receiver)
            return;
        channel->waiting = true;
        QMetaObject::invokeMethod(
            channel->receiver.data(),
            [channel] {
                T latest;
                {
                    QMutexLocker lock(&channel->mutex);
                    latest = channel->value;
                    channel->waiting = false;
                }
                channel->deliver(latest);
            },
            Qt::QueuedConnection);
    }

private:
    struct Channel
    {
        QMutex mutex;
        T value{};
        bool waiting = false;
        QPointer<QObject> receiver;
        std::function<void(const T &)> deliver;
    };
    std::shared_ptr<Channel> m_channel;
};
