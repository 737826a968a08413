#pragma once

#include "libdevicebus/gatewaybox.h"

#include <QByteArray>
#include <QStringList>
#include <QTimer>

#include <cstring>

// The reel on node 5 reports its counter in group 1, type 21; the unit drives the crawler with
// its motor speed message (group 1, type 1 of the unit's node 4): two zero bytes stop it; it
// sets the reel's counter with group 1, type 34 of its node, the new value as a float.
constexpr quint32 reelDistanceFrame = 5 | (21 << 4);
constexpr quint32 setReelCounterFrame = 4 | (34 << 4);

inline QByteArray floatBytes(float value)
{
    QByteArray bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

// The reel's measuring wheel: while the last drive command the crawler got is not a stop, the
// counter grows by 5 cm every 100 ms and goes out on the bus. The unit's setting of the counter
// (a new section's zero) is where it counts on from, as a reel does.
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
    // All the wheel turned, whatever the unit set its counter to.
    float travelled() const { return m_travelled; }
    int framesSent() const { return m_frames; }

private:
    // The float of a "CAC id;4;b0;b1;b2;b3" line.
    static float counterIn(const QString &line)
    {
        const QStringList fields = line.mid(4).split(QLatin1Char(';'));
        QByteArray bytes;
        for (int i = 2; i < 6; ++i)
            bytes += char(fields.value(i).toInt());
        float value = 0.0f;
        std::memcpy(&value, bytes.constData(), 4);
        return value;
    }

    void turn()
    {
        for (; m_seen < m_box.lines.size(); ++m_seen) {
            const QString &line = m_box.lines.at(m_seen);
            if (line.startsWith(QStringLiteral("CAC 20;")))
                m_driving = line != QStringLiteral("CAC 20;2;0;0");
            else if (line.startsWith(QStringLiteral("CAC 996;")))
                m_driving = false;
            else if (line.startsWith(QStringLiteral("CAC %1;4;").arg(setReelCounterFrame)))
                m_distance = counterIn(line);
        }
        if (!m_box.routing)
            return;
        if (m_driving) {
            m_distance += 0.05f;
            m_travelled += 0.05f;
        }
        m_simulator.send(reelDistanceFrame, floatBytes(m_distance));
        ++m_frames;
    }

    GatewayBox &m_box;
    NodeSimulator &m_simulator;
    QTimer m_timer;
    int m_seen = 0;
    bool m_driving = false;
    float m_distance = 0.0f;
    float m_travelled = 0.0f;
    int m_frames = 0;
};
