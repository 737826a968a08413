#pragma once

// A simulated CAN bus for tests. The nodes build and read their frames from the byte tables
// below, written by hand from the protocol tables, never with the library's own encoder.

#include <QByteArray>
#include <QList>
#include <QSocketNotifier>
#include <QString>

#include <linux/can.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>

struct RawFrame
{
    quint32 id = 0;
    QByteArray data;
};

struct SimNode
{
    int node;
    quint32 deviceId;
    bool announceWithId; // else the registry must ask for the device id
    quint32 announceId; // group 1, type 16 of the node
    quint32 lifeStatusId; // group 1, type 2
    quint32 responseId; // group 3, type 25
    quint32 statusRequestId; // group 2, type 2
    quint32 statusReplyId; // group 2, type 18
    quint32 setupGetId; // group 2, type 6
    quint32 setupReplyId; // group 2, type 22
};

// A KLT44 camera on node 3, a left joystick on node 23 that announces without its device id
// and an LMC43 cutter on node 35.
inline QList<SimNode> threeNodes()
{
    return {
            {3, 0x0300009Au, true, 259, 35, 1939, 1122, 1138, 1126, 1142},
            {23, 0x17000056u, false, 2311, 2087, 3991, 3298, 3314, 3302, 3318},
            {35, 0x2300009Bu, true, 4355, 4131, 6035, 5218, 5234, 5222, 5238},
    };
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

class NodeSimulator
{
public:
    explicit NodeSimulator(QList<SimNode> simNodes = threeNodes()) : nodes(simNodes) { }

    std::function<void(const RawFrame &)> transmit;
    QList<SimNode> nodes;
    QList<RawFrame> received;
    bool answerDeviceIdRequests = true;
    // Off unless asked: the head reports a commanded position as reached at once, in the
    // position frames of the protocol (the pan by the crawler's node 2, the tilt by the camera's
    // node 3), from the nodes simulated here only.
    bool answerHeadMoves = false;

    const SimNode *find(int node) const
    {
        for (const SimNode &n : nodes) {
            if (n.node == node)
                return &n;
        }
        return nullptr;
    }

    void send(quint32 id, const QByteArray &data)
    {
        if (transmit)
            transmit(RawFrame{id, data});
    }

    void announce(const SimNode &n)
    {
        QByteArray bytes;
        bytes += char(n.node);
        bytes += char(2); // version 2.5.1
        bytes += char(5);
        bytes += char(1);
        if (n.announceWithId)
            bytes += le32(n.deviceId);
        send(n.announceId, bytes);
    }

    void sendLifeStatus(int node)
    {
        if (const SimNode *n = find(node))
            send(n->lifeStatusId, QByteArray());
    }

    QList<RawFrame> receivedWithId(quint32 id) const
    {
        QList<RawFrame> out;
        for (const RawFrame &f : received) {
            if (f.id == id)
                out.append(f);
        }
        return out;
    }

    void onFrame(const RawFrame &f)
    {
        received.append(f);
        if (f.id == 276 && f.data.isEmpty()) { // node id query
            for (const SimNode &n : qAsConst(nodes))
                announce(n);
            return;
        }
        if (f.id == 1924 && f.data.size() == 8 && f.data.at(2) == 10 && f.data.at(3) == 0) {
            const SimNode *n = find(uchar(f.data.at(0)));
            if (n && answerDeviceIdRequests) {
                QByteArray reply;
                reply += char(n->node);
                reply += char(1);
                reply += char(10); // data item: the device id
                reply += char(0);
                send(n->responseId, reply + le32(n->deviceId));
            }
            return;
        }
        if (answerHeadMoves && f.data.size() >= 2 && (f.id == 516 || f.id == 532)) {
            // 516 sets the pan, 532 the tilt (signed 16-bit, bytes 0-1); 1714 and 1715 report
            // them in the same form.
            const bool pan = f.id == 516;
            if (find(pan ? 2 : 3))
                send(pan ? 1714 : 1715, f.data.left(2));
            return;
        }
        for (const SimNode &n : qAsConst(nodes)) {
            if (f.id == n.statusRequestId && f.data.size() == 2) {
                // application information: boot loader installed
                send(n.statusReplyId, QByteArray(f.data) + char(1));
                return;
            }
            if (f.id == n.setupGetId && f.data.size() == 4) {
                // every parameter reads as the 16-bit value 1234
                QByteArray reply = f.data.left(2);
                reply += char(1);
                reply += char(0);
                reply += char(1234 & 0xFF);
                reply += char(1234 >> 8);
                send(n.setupReplyId, reply);
                return;
            }
        }
    }
};

// The simulator's end of a socket pair that carries struct can_frame records.
class SocketBus
{
public:
    SocketBus(int fd, NodeSimulator &sim) : m_fd(fd), m_sim(sim)
    {
        m_notifier.reset(new QSocketNotifier(fd, QSocketNotifier::Read));
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { read(); });
        sim.transmit = [this](const RawFrame &f) {
            write(f);
        };
    }
    ~SocketBus()
    {
        m_sim.transmit = nullptr;
        m_notifier.reset();
        ::close(m_fd);
    }

    void write(const RawFrame &f)
    {
        can_frame frame;
        std::memset(&frame, 0, sizeof(frame));
        frame.can_id = f.id | (f.id > 2047 ? CAN_EFF_FLAG : 0);
        frame.can_dlc = quint8(f.data.size());
        std::memcpy(frame.data, f.data.constData(), size_t(qMin(8, f.data.size())));
        ::send(m_fd, &frame, sizeof(frame), MSG_NOSIGNAL);
    }

    void writeRaw(const QByteArray &record)
    {
        ::send(m_fd, record.constData(), size_t(record.size()), MSG_NOSIGNAL);
    }

private:
    void read()
    {
        can_frame frame;
        const ssize_t n = ::recv(m_fd, &frame, sizeof(frame), MSG_DONTWAIT);
        if (n != ssize_t(sizeof(frame)))
            return;
        RawFrame f;
        f.id = frame.can_id & CAN_EFF_MASK;
        f.data =
                QByteArray(reinterpret_cast<const char *>(frame.data), qMin<int>(frame.can_dlc, 8));
        extended.append((frame.can_id & CAN_EFF_FLAG) != 0);
        m_sim.onFrame(f);
    }

    int m_fd;
    NodeSimulator &m_sim;
    std::unique_ptr<QSocketNotifier> m_notifier;

public:
    QList<bool> extended; // extended-frame flag of each frame read
};
