#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/framereceiver.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <QThread>

namespace Velk::Pelagon {

class SerialPortWatcher;

// The serial transport: 8N1 without flow control on the USB serial adapter that the watcher
// finds (in its own thread) in the device folder; opened when one appears, closed when it goes.
// A half received frame is forgotten on every open and close. GUI thread, but for the watcher.
class LIBREMOTESERVER_EXPORT SerialAdaptor : public QObject, private FrameReceiver::Sink
{
    Q_OBJECT
    Q_PROPERTY(int baudrate READ baudrate WRITE setBaudrate NOTIFY baudrateChanged)

public:
    static constexpr int DefaultBaudrate = 9600;

    SerialAdaptor(QString portName, QObject *parent = nullptr,
                  const QString &deviceFolder = QStringLiteral("/dev"), int pollInterval = 1000);
    ~SerialAdaptor() override;

    int baudrate() const { return m_baudrate; }
    bool isOpen() const { return m_open; }
    QString openedPort() const { return m_open ? m_port.portName() : QString(); }

public slots:
    void writeMessage(Velk::Pelagon::CommandMessage commandMessage);
    QStringList getPortNames();
    void setBaudrate(int baudrate);

signals:
    void receivedValidMessage(Velk::Pelagon::CommandMessage message);
    void printableCharReceived(char printableChar);
    void serialPortError(QString error);
    void baudrateChanged(int baudrate);
    void startWatchingForPort();

private slots:
    void handleReadyRead();
    void handleError(QSerialPort::SerialPortError error);
    void sendACK();
    void sendNACK();
    void openSerialPort(QString serialPort);
    void closeSerialPort();

private:
    void sendAck() override { sendACK(); }
    void sendNack() override { sendNACK(); }
    void messageReceived(const CommandMessage &message) override;
    void printableReceived(char printable) override;

    QSerialPort m_port;
    bool m_open = false;
    int m_baudrate = DefaultBaudrate;
    QString m_deviceFolder;
    FrameReceiver m_receiver;
    SerialPortWatcher *m_watcher;
    QThread m_watcherThread;
};

} // namespace Velk::Pelagon
