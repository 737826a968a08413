/*
 * Turns a polled look at the device folder into connect and disconnect signals. The timer calls
 * checkPorts, which compares what it finds with m_connected, so a signal goes out only when that
 * state changes.
 */
#include "libremoteserver/serialportwatcher.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace Velk::Pelagon {

// The timer is a child and moves along with the watcher to another thread; startWatching must then
// run in that thread.
SerialPortWatcher::SerialPortWatcher(QString portName, QObject *parent)
    : QObject(parent), m_timer(new QTimer(this)), m_portName(std::move(portName))
{
    m_timer->setInterval(PollInterval);
    connect(m_timer, &QTimer::timeout, this, &SerialPortWatcher::checkPorts);
}

void SerialPortWatcher::setInterval(int milliseconds)
{
    m_timer->setInterval(milliseconds);
}

void SerialPortWatcher::startWatching()
{
    m_timer->start();
}

void SerialPortWatcher::stopWatching()
{
    m_timer->stop();
}

void SerialPortWatcher::setPortName(QString portName)
{
    m_portName = std::move(portName);
}

void SerialPortWatcher::checkPorts()
{
    QString chosen;
    // Earlier candidates win: with both default names present, ttyUSB1 is chosen.
    for (const QString &name : qAsConst(m_candidates)) {
        if (QFileInfo::exists(QDir(m_deviceFolder).filePath(name))) {
            chosen = name;
            break;
        }
    }
    if (chosen.isEmpty()) {
        if (m_connected) {
            m_connected = false;
            emit serialPortDisconnected();
        }
        return;
    }
    m_portName = chosen;
    if (!m_connected) {
        m_connected = true;
        emit serialPortConnected(chosen);
    }
}

} // namespace Velk::Pelagon
