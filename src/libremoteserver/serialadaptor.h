#pragma once

#include "libremoteserver/commandmessage.h"
#include "libremoteserver/framereceiver.h"
#include "libremoteserver/libremoteserver_export.h"

#include <QObject>
#include <QSerialPort>
#include <QStringList>
#include <QThread>
#include <QTimer>

namespace Velk::Pelagon {

class SerialPortWatcher;

// The serial transport: 8N1 without flow control on the USB serial adapter that the watcher
// finds (in its own thread) in the device folder; opened when one appears, closed when it goes.
// A half received frame is forgotten on every open and close, and dropped with a NACK when the
// line falls silent in its middle for the frame silence. When more answers wait unsent than the
// queue bound, they are thrown away with a log line, with the rest of that read. GUI thread,
// but for the watcher.
class LIBREMOTESERVER_EXPORT SerialAdaptor : public QObject, private FrameReceiver::Sink
{
    Q_OBJECT
    Q_PROPERTY(int baudrate READ baudrate WRITE setBaudrate NOTIFY baudrateChanged)

public:
    static constexpr int DefaultBaudrate = 9600;
    // Some twenty character times at 9600 baud.
    static constexpr int FrameSilenceMs = 200;
    // About a minute of answers at 9600 baud.
    static constexpr qint64 MaxQueuedBytes = 64 * 1024;

    SerialAdaptor(QString portName, QObject *parent = nullptr,
                  const QString &deviceFolder = QStringLiteral("/dev"), int pollInterval = 1000);
    ~SerialAdaptor() override;

    int baudrate() const { return m_baudrate; }
    bool isOpen() const { return m_open; }
    QString openedPort() const { return m_open ? m_port.portName() : QString(); }
    void setMessageCheck(MessageCheck check) { m_check = std::move(check); }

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
    void onFrameSilence();

private:
    void write(const QByteArray &bytes);
    void sendAck() override { sendACK(); }
    void sendNack() override { sendNACK(); }
    void messageReceived(const CommandMessage &message) override;
    void printableReceived(char printable) override;
    bool accepts(const CommandMessage &message) override;

    QSerialPort m_port;
    bool m_open = false;
    int m_baudrate = DefaultBaudrate;
    QString m_deviceFolder;
    FrameReceiver m_receiver;
    QTimer m_frameSilence;
    MessageCheck m_check;
    // Answers were thrown away in this read: the rest of it is not dispatched.
    bool m_discarding = false;
    SerialPortWatcher *m_watcher;
    QThread m_watcherThread;
};

} // namespace Velk::Pelagon
