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
    m_receiver.feed(m_port.readAll(), *this);
}

void SerialAdaptor::handleError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::NoError)
        emit serialPortError(m_port.errorString());
}

void SerialAdaptor::writeMessage(CommandMessage commandMessage)
{
    m_port.write(commandMessage.toFrame());
}

void SerialAdaptor::sendACK()
{
    m_port.write(QByteArray(1, Frame::Ack));
}

void SerialAdaptor::sendNACK()
{
    m_port.write(QByteArray(1, Frame::Nack));
}

void SerialAdaptor::messageReceived(const CommandMessage &message)
{
    emit receivedValidMessage(message);
}

void SerialAdaptor::printableReceived(char printable)
{
    emit printableCharReceived(printable);
}

} // namespace Velk::Pelagon
