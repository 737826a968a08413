#pragma once

#include "../libdevicebus/pseudoterminal.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimer>

// The unit's GPS receiver on a pseudo-terminal: once a second the fix of a street in the town
// (RMC and GGA sentences with their checksums), as the receiver sends it at 9600 baud.
class GpsReceiver
{
public:
    // 52°31.2000' N, 13°24.6000' E, 34 m above sea level.
    static constexpr const char *Latitude = "5231.2000";
    static constexpr const char *Longitude = "01324.6000";

    bool isValid() const { return m_pty.isValid(); }
    QString portName() const { return m_pty.slaveName(); }

    // Once the application object exists.
    void start()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { send(); });
        m_timer.start(1000);
    }

    // A sentence with its leading "$", checksum and line end.
    static QByteArray sentence(const QByteArray &body)
    {
        quint8 sum = 0;
        for (const char c : body)
            sum ^= quint8(c);
        return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper()
               + "\r\n";
    }

private:
    void send()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QByteArray time =
                now.time().toString(QStringLiteral("hhmmss.zzz")).left(9).toLatin1();
        const QByteArray date = now.date().toString(QStringLiteral("ddMMyy")).toLatin1();
        m_pty.write(sentence("GNRMC," + time + ",A," + Latitude + ",N," + Longitude + ",E,0.0,0.0,"
                             + date + ",,,A"));
        m_pty.write(sentence("GNGGA," + time + "," + Latitude + ",N," + Longitude
                             + ",E,1,08,1.0,34.0,M,0.0,M,,"));
    }

    PseudoTerminal m_pty;
    QTimer m_timer;
};
