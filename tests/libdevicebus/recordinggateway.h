#pragma once

#include "libdevicebus/bus/cangateway.h"

#include <QList>
#include <QMutex>

// A transport that keeps what it is asked to send; for tests of what devices and the registry
// put on the bus.
class RecordingGateway : public velk::devicelib::CanGateway
{
public:
    bool isConnected() override { return true; }
    void sendMessage(velk::devicelib::CanMsgSPtr msg) override
    {
        QMutexLocker lock(&m_mutex);
        m_sent.append(msg);
    }
    void open() override { emit opened(); }
    void close() override { emit closed(); }

    QList<velk::devicelib::CanMsgSPtr> takeSent()
    {
        QMutexLocker lock(&m_mutex);
        QList<velk::devicelib::CanMsgSPtr> out;
        out.swap(m_sent);
        return out;
    }

    // Id and payload of each frame, as "id:b0 b1 ..." in hexadecimal bytes.
    QStringList takeSentText()
    {
        QStringList out;
        for (const velk::devicelib::CanMsgSPtr &m : takeSent())
            out << frameText(*m);
        return out;
    }

    static QString frameText(const velk::devicelib::CanMsg &m)
    {
        QString s = QString::number(int(m.getId())) + ":";
        for (int i = 0; i < m.getLength(); ++i)
            s += QString::asprintf(i ? " %02x" : "%02x", m.getData<unsigned char>(i));
        return s;
    }

private:
    QMutex m_mutex;
    QList<velk::devicelib::CanMsgSPtr> m_sent;
};
