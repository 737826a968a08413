#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <atomic>

class QSerialPort;
class QTimer;

namespace velk {
namespace devicelib {

// Line reader and writer over one serial port. The port belongs to this object's thread;
// send and sendLine may be called from any thread (other threads' lines are handed over to
// the owning thread in order), isOpen from any thread.
class LIBDEVICEBUS_EXPORT Serial : public QObject
{
    Q_OBJECT
public:
    explicit Serial(QObject *parent = nullptr);
    ~Serial() override;

    static constexpr int MaxLineLength = 1023;
    static constexpr int OpeningDelayMs = 200;

signals:
    void received(QByteArray line);
    void closed();
    void opened();
    void error(QString msg);

public slots:
    void open(const QString &port, int baudrate);
    void open(const QString &port);
    bool isOpen() const;
    void close();
    void send(const QByteArray &str);
    void sendLine(const QByteArray &line);

private slots:
    void parseLine();
    void clearOpeningPortHandler();
    void handlePortError(int error);

private:
    void write(const QByteArray &str);

    QSerialPort *m_port;
    // One opening delay at a time: a close stops it, so a delay of an earlier open never ends
    // the delay of a later one.
    QTimer *m_openingTimer;
    QMutex m_writeMutex;
    std::atomic<bool> m_open{false};
    bool m_opening = false;
    bool m_lost = false; // the port failed; its close is on its way
    // The line read so far, never longer than MaxLineLength; past that the rest of the line
    // is counted and dropped up to its end.
    QByteArray m_partialLine;
    qint64 m_droppedBytes = 0;
    bool m_dropping = false;
};

} // namespace devicelib
} // namespace velk
