#pragma once

#include "libdevicebus/gatewaybox.h"

#include <QByteArray>
#include <QTimer>

#include <cstring>

// The reel on node 5 reports its counter in group 1, type 21; the unit drives the crawler with
// its motor speed message (group 1, type 1 of the unit's node 4): two zero bytes stop it.
constexpr quint32 reelDistanceFrame = 5 | (21 << 4);

inline QByteArray floatBytes(float value)
{
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The reel's measuring wheel: while the last drive command the crawler got is not a stop, the
// counter grows by 5 cm every 100 ms and goes out on the bus.
class ReelWheel
{
public:
    ReelWheel(GatewayBox &box, NodeSimulator &simulator) : m_box(box), m_simulator(simulator)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start(100);
    }

    bool driving() const { return m_driving; }
    float distance() const { return m_distance; }

private:
    void turn()
    {
        for (; m_seen < m_box.lines.size(); ++m_seen) {
            const QString &line = m_box.lines.at(m_seen);
            if (line.startsWith(QStringLiteral("CAC 20;")))
                m_driving = line != QStringLiteral("CAC 20;2;0;0");
            else if (line.startsWith(QStringLiteral("CAC 996;")))
                m_driving = false;
        }
        if (!m_box.routing)
            return;
        if (m_driving)
            m_distance += 0.05f;
        m_simulator.send(reelDistanceFrame, floatBytes(m_distance));
    }

    GatewayBox &m_box;
    NodeSimulator &m_simulator;
    QTimer m_timer;
    int m_seen = 0;
    bool m_driving = false;
    float m_distance = 0.0f;
};
