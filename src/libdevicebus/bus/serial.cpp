#include "libdevicebus/bus/serial.h"

#include "libdevicebus/bus/devicebuslog.h"

#include <QSerialPort>
#include <QThread>
#include <QTimer>

namespace velk {
namespace devicelib {

Serial::Serial(QObject *parent)
    : QObject(parent), m_port(new QSerialPort(this)), m_openingTimer(new QTimer(this))
{
    m_openingTimer->setSingleShot(true);
    m_openingTimer->setInterval(OpeningDelayMs);
    connect(m_openingTimer, &QTimer::timeout, this, &Serial::clearOpeningPortHandler);
    connect(m_port, &QSerialPort::readyRead, this, &Serial::parseLine);
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { handlePortError(int(e)); });
}

Serial::~Serial()
{
    m_port->close();
    m_open = false;
    delete m_port;
}

void Serial::open(const QString &port, int baudrate)
{
    if (m_port->isOpen()) {
        emit error(QStringLiteral("serial port already opened at ") + m_port->portName());
        return;
    }
    m_port->setPortName(port);
    m_port->setBaudRate(baudrate, QSerialPort::AllDirections);
    if (!m_port->open(QIODevice::ReadWrite)) {
        qCWarning(lcDeviceBus) << "cannot open serial port" << port << m_port->errorString();
        emit error(QStringLiteral("couldn't open serial port ") + m_port->portName());
        return;
    }
    m_open = true;
    m_opening = true;
    m_openingTimer->start();
}

void Serial::open(const QString &port)
{
    open(port, 115200);
}

bool Serial::isOpen() const
{
    return m_open;
}

void Serial::clearOpeningPortHandler()
{
    m_opening = false;
    if (!m_port->isOpen())
        return;
    // What the line carried while it settled is noise from before the dialogue.
    m_port->clear(QSerialPort::AllDirections);
    m_port->readAll();
    emit opened();
}

void Serial::handlePortError(int error)
{
    // The device went away (a gateway unplugged, the far end of the line closed): the port
    // stays open, never reads again and, on a read error, wakes for it again and again. The
    // link tells it once and closes, after the port has left its own notification.
    if ((error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        || !m_port->isOpen() || m_lost)
        return;
    m_lost = true;
    qCWarning(lcDeviceBus) << "serial port lost" << m_port->portName() << m_port->errorString();
    emit this->error(QStringLiteral("serial port lost at ") + m_port->portName());
    QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_lost)
                    close();
            },
            Qt::QueuedConnection);
}

void Serial::close()
{
    m_openingTimer->stop();
    m_port->close();
    m_open = false;
    m_opening = false;
    m_lost = false;
    m_partialLine.clear();
    m_dropping = false;
    m_droppedBytes = 0;
    emit closed();
}

void Serial::send(const QByteArray &str)
{
    if (QThread::currentThread() != thread()) {
        // The port is not thread-safe: queued calls keep this sender's lines in order.
        QMetaObject::invokeMethod(
                this, [this, str] { write(str); }, Qt::QueuedConnection);
        return;
    }
    write(str);
}

void Serial::write(const QByteArray &str)
{
    QMutexLocker lock(&m_writeMutex);
    const qint64 written = m_port->isOpen() ? m_port->write(str) : -1;
    if (written < str.size()) {
        emit error(QStringLiteral("couldn't write %1 bytes. Bytes written: %2")
                           .arg(str.size())
                           .arg(qMax<qint64>(written, 0)));
    }
    if (m_port->isOpen())
        m_port->flush();
}

void Serial::sendLine(const QByteArray &line)
{
    send(line + "\r\n"); // one piece, so lines never interleave
}

void Serial::parseLine()
{
    // Everything the port holds is taken at once and each byte looked at once, so a line
    // without an end costs neither memory nor time beyond the line bound.
    const QByteArray data = m_port->readAll();
    if (m_opening)
        return; // noise of the opening delay
    int start = 0;
    while (start < data.size()) {
        const int end = data.indexOf('\n', start);
        const int stop = end < 0 ? data.size() : end + 1;
        const int length = stop - start;
        if (m_dropping) {
            m_droppedBytes += length;
        } else if (length <= MaxLineLength - m_partialLine.size()) {
            m_partialLine.append(data.constData() + start, length);
            if (end >= 0) {
                emit received(m_partialLine);
                m_partialLine.clear();
            }
        } else {
            // Longer than the protocol carries: the first part goes on as one line, the
            // rest is dropped up to the line end. Passed on in pieces, a piece from the middle
            // of a broken line would be read as a line of its own (a frame, an answer).
            const int room = MaxLineLength - m_partialLine.size();
            m_partialLine.append(data.constData() + start, room);
            emit received(m_partialLine);
            m_partialLine.clear();
            m_dropping = true;
            m_droppedBytes = length - room;
        }
        if (m_dropping && end >= 0) {
            qCWarning(lcDeviceBus) << "serial line longer than" << MaxLineLength
                                   << "bytes: dropped its last" << m_droppedBytes << "bytes";
            m_dropping = false;
            m_droppedBytes = 0;
        }
        start = stop;
    }
}

} // namespace devicelib
} // namespace velk
