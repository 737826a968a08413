#include "libremoteserver/serialadaptor.h"

#include "libremoteserver/remotelog.h"
#include "libremoteserver/serialportwatcher.h"

#include <QDir>
#include <QSerialPortInfo>

namespace Velk::Pelagon {

using Tavrin::Logging::CLogger;

SerialAdaptor::SerialAdaptor(QString portName, QObject *parent, const QString &deviceFolder,
                             int pollInterval)
    : QObject(parent), m_deviceFolder(deviceFolder)
{
    qRegisterMetaType<CommandMessage>();
    m_port.setPortName(portName);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setBaudRate(m_baudrate);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialAdaptor::handleReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialAdaptor::handleError);
    m_frameSilence.setSingleShot(true);
    m_frameSilence.setInterval(FrameSilenceMs);
    connect(&m_frameSilence, &QTimer::timeout, this, &SerialAdaptor::onFrameSilence);

    m_watcher = new SerialPortWatcher(QStringLiteral("ttyUSB1"));
    m_watcher->setDeviceFolder(deviceFolder);
    m_watcher->setInterval(pollInterval);
    m_watcher->moveToThread(&m_watcherThread);
    connect(&m_watcherThread, &QThread::finished, m_watcher, &QObject::deleteLater);
    connect(m_watcher, &SerialPortWatcher::serialPortConnected, this,
            &SerialAdaptor::openSerialPort);
    connect(m_watcher, &SerialPortWatcher::serialPortDisconnected, this,
            &SerialAdaptor::closeSerialPort);
    connect(this, &SerialAdaptor::startWatchingForPort, m_watcher,
            &SerialPortWatcher::startWatching);
    m_watcherThread.setObjectName(QStringLiteral("serial-port-watcher"));
    m_watcherThread.start(QThread::InheritPriority);
    emit startWatchingForPort();
}

SerialAdaptor::~SerialAdaptor()
{
    m_watcherThread.quit();
    m_watcherThread.wait();
}

void SerialAdaptor::openSerialPort(QString serialPort)
{
    if (m_open)
        return;
    m_receiver.reset();
    m_port.setPortName(QDir(m_deviceFolder).filePath(serialPort));
    m_open = m_port.open(QIODevice::ReadWrite);
    if (m_open)
        remoteLog(CLogger::Info,
                  QStringLiteral("Remote control serial port opened: ") + m_port.portName());
    else
        remoteLog(CLogger::Error, QStringLiteral("Remote control serial port cannot be opened: ")
                                          + m_port.portName() + QStringLiteral(": ")
                                          + m_port.errorString());
}

void SerialAdaptor::closeSerialPort()
{
    m_port.close();
    m_open = false;
    m_receiver.reset();
    m_frameSilence.stop();
}

void SerialAdaptor::setBaudrate(int baudrate)
{
    if (baudrate == m_baudrate)
        return;
    m_port.setBaudRate(baudrate);
    m_baudrate = baudrate;
    emit baudrateChanged(baudrate);
}

QStringList SerialAdaptor::getPortNames()
{
    QStringList names{QStringLiteral("disabled")};
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports) {
        if (port.portName().contains(QLatin1String("ttyUSB")))
            names.append(port.portName());
    }
    return names;
}

void SerialAdaptor::handleReadyRead()
{
    m_discarding = false;
    m_receiver.feed(m_port.readAll(), *this);
    m_discarding = false;
    // A frame cut off by a lost byte or a dead controller would otherwise swallow up to
    // 65,535 more bytes before the line is understood again.
    if (m_receiver.state() == FrameReceiver::Idle)
        m_frameSilence.stop();
    else
        m_frameSilence.start();
}

void SerialAdaptor::onFrameSilence()
{
    if (m_receiver.abandon(*this))
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote control serial frame incomplete after %1 ms of silence, "
                                 "dropped")
                          .arg(FrameSilenceMs));
}

void SerialAdaptor::handleError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::NoError)
        emit serialPortError(m_port.errorString());
}

void SerialAdaptor::write(const QByteArray &bytes)
{
    if (m_discarding)
        return;
    const qint64 queued = m_port.bytesToWrite();
    if (m_open && queued > MaxQueuedBytes) {
        remoteLog(CLogger::Warning,
                  QStringLiteral("Remote controller on %1 does not read its answers; %2 bytes "
                                 "of answers and the rest of this input dropped")
                          .arg(m_port.portName())
                          .arg(queued));
        m_port.clear(QSerialPort::Output);
        m_discarding = true;
        return;
    }
    m_port.write(bytes);
}

void SerialAdaptor::writeMessage(CommandMessage commandMessage)
{
    write(commandMessage.toFrame());
}

void SerialAdaptor::sendACK()
{
    write(QByteArray(1, Frame::Ack));
}

void SerialAdaptor::sendNACK()
{
    write(QByteArray(1, Frame::Nack));
}

void SerialAdaptor::messageReceived(const CommandMessage &message)
{
    if (!m_discarding)
        emit receivedValidMessage(message);
}

void SerialAdaptor::printableReceived(char printable)
{
    if (!m_discarding)
        emit printableCharReceived(printable);
}

bool SerialAdaptor::accepts(const CommandMessage &message)
{
    return !m_check || m_check(message);
}

} // namespace Velk::Pelagon
