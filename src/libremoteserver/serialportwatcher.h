#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QObject>
#include <QStringList>

class QTimer;

namespace Velk::Pelagon {

// Polls the device folder for the USB serial adapter and reports when one appears or the last
// one goes; a switch from one device to another while connected is not reported. Lives in the
// serial adaptor's own thread.
class LIBREMOTESERVER_EXPORT SerialPortWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollInterval = 1000;

    SerialPortWatcher(QString portName, QObject *parent = nullptr);

    // Where the devices are looked for ("/dev") and their names, the preferred first
    // ("ttyUSB1", "ttyUSB0"); set before watching starts.
    void setDeviceFolder(const QString &folder) { m_deviceFolder = folder; }
    void setCandidates(const QStringList &names) { m_candidates = names; }
    void setInterval(int milliseconds);
    QString portName() const { return m_portName; }

public slots:
    void startWatching();
    void stopWatching();
    void setPortName(QString portName);
    void checkPorts();

signals:
    void serialPortConnected(QString serialPort);
    void serialPortDisconnected();

private:
    QTimer *m_timer;
    QString m_portName;
    QString m_deviceFolder = QStringLiteral("/dev");
    QStringList m_candidates{QStringLiteral("ttyUSB1"), QStringLiteral("ttyUSB0")};
    bool m_connected = false;
};

} // namespace Velk::Pelagon
