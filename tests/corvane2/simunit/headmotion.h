#pragma once

#include "headcamera.h"

#include "libdevicebus/gatewaybox.h"

#include <QByteArray>
#include <QStringList>
#include <QTimer>

#include <algorithm>

// The camera head's answers to what the dashboard sends it, as a head gives them: a macro (group
// 3, type 18 of the unit's node 4: play, macro number) turns the head 90 degrees to the right or
// left, or looks up or down, moving 15 degrees every 100 ms; the pan and tilt speeds (group 1,
// types 3 and 4) move it while they are not zero; each position goes out as the head reports it
// (the pan by node 2, the tilt by node 3, signed 16-bit degrees). The light (group 1, type 6)
// comes back as the head's light state (group 3, type 27 of node 3), and the laser (group 1, type
// 8) shines its spots on the picture.
class HeadMotion
{
public:
    static constexpr quint32 PanSpeed = 4 | (3 << 4);
    static constexpr quint32 TiltSpeed = 4 | (4 << 4);
    static constexpr quint32 Light = 4 | (6 << 4);
    static constexpr quint32 Laser = 4 | (8 << 4);
    static constexpr quint32 SetPan = 4 | (32 << 4);
    static constexpr quint32 SetTilt = 4 | (33 << 4);
    static constexpr quint32 Macro = 4 | (18 << 4) | (3 << 9);
    static constexpr quint32 PanPosition = 2 | (11 << 4) | (3 << 9);
    static constexpr quint32 TiltPosition = 3 | (11 << 4) | (3 << 9);
    static constexpr quint32 LightState = 3 | (27 << 4) | (3 << 9);
    static constexpr int Step = 15;

    HeadMotion(GatewayBox &box, NodeSimulator &simulator, HeadCamera &camera)
        : m_box(box), m_simulator(simulator), m_camera(camera)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { turn(); });
        m_timer.start(100);
    }

    int pan() const { return m_pan; }
    int tilt() const { return m_tilt; }
    int light() const { return m_light; }
    bool laserOn() const { return m_laserOn; }

private:
    static QList<int> bytesOf(const QString &line)
    {
        QList<int> bytes;
        const QStringList fields = line.mid(4).split(QLatin1Char(';'));
        const int count = fields.value(1).toInt();
        for (int i = 0; i < count; ++i)
            bytes << fields.value(2 + i).toInt();
        return bytes;
    }
    static int idOf(const QString &line)
    {
        return line.mid(4).section(QLatin1Char(';'), 0, 0).toInt();
    }
    static int signed16(const QList<int> &bytes)
    {
        return bytes.size() < 2 ? 0 : int(qint16(quint16(bytes.at(0) | (bytes.at(1) << 8))));
    }
    static int signed8(const QList<int> &bytes)
    {
        return bytes.isEmpty() ? 0 : int(qint8(quint8(bytes.at(0))));
    }
    // A pan in -180 .. 180.
    static int wrapped(int pan)
    {
        while (pan > 180)
            pan -= 360;
        while (pan <= -180)
            pan += 360;
        return pan;
    }

    void take(const QString &line)
    {
        if (!line.startsWith(QStringLiteral("CAC ")))
            return;
        const int id = idOf(line);
        const QList<int> bytes = bytesOf(line);
        if (id == int(Macro) && bytes.size() >= 2 && bytes.at(0) == 1) {
            switch (bytes.at(1)) {
            case 2: // 90 to the right
                m_panTarget = wrapped(m_pan - 90);
                break;
            case 3: // 90 to the left
                m_panTarget = wrapped(m_pan + 90);
                break;
            case 4: // look up
                m_tiltTarget = std::min(m_tilt + 90, 90);
                break;
            case 12: // look down
                m_tiltTarget = std::max(m_tilt - 90, -90);
                break;
            default:
                break;
            }
        } else if (id == int(SetPan)) {
            m_pan = m_panTarget = wrapped(signed16(bytes));
        } else if (id == int(SetTilt)) {
            m_tilt = m_tiltTarget = std::clamp(signed16(bytes), -90, 90);
        } else if (id == int(PanSpeed)) {
            m_panSpeed = signed8(bytes);
        } else if (id == int(TiltSpeed)) {
            m_tiltSpeed = signed8(bytes);
        } else if (id == int(Light) && !bytes.isEmpty()) {
            m_light = bytes.at(0);
            m_simulator.send(LightState, QByteArray(1, char(m_light)));
        } else if (id == int(Laser) && !bytes.isEmpty()) {
            m_laserOn = bytes.at(0) != 0;
            m_camera.showLaserSpots(m_laserOn);
        }
    }

    void turn()
    {
        for (; m_seen < m_box.lines.size(); ++m_seen)
            take(m_box.lines.at(m_seen));
        if (!m_box.routing)
            return;
        // A speed moves the target with the head; a macro moves the head to its target.
        if (m_panSpeed != 0)
            m_panTarget = wrapped(m_pan - m_panSpeed / 10);
        if (m_tiltSpeed != 0)
            m_tiltTarget = std::clamp(m_tilt + m_tiltSpeed / 10, -90, 90);
        const int panStep = std::clamp(wrapped(m_panTarget - m_pan), -Step, Step);
        const int tiltStep = std::clamp(m_tiltTarget - m_tilt, -Step, Step);
        if (panStep != 0) {
            m_pan = wrapped(m_pan + panStep);
            m_simulator.send(PanPosition, le16(m_pan));
        }
        if (tiltStep != 0) {
            m_tilt += tiltStep;
            m_simulator.send(TiltPosition, le16(m_tilt));
        }
    }

    static QByteArray le16(int value)
    {
        const quint16 raw = quint16(qint16(value));
        return QByteArray() + char(raw & 0xFF) + char(raw >> 8);
    }

    GatewayBox &m_box;
    NodeSimulator &m_simulator;
    HeadCamera &m_camera;
    QTimer m_timer;
    int m_seen = 0;
    int m_pan = 0;
    int m_tilt = 0;
    int m_panTarget = 0;
    int m_tiltTarget = 0;
    int m_panSpeed = 0;
    int m_tiltSpeed = 0;
    int m_light = 0;
    bool m_laserOn = false;
};
