#include "libdevicebus/devices/gpsdecoder.h"

#include "libdevicebus/bus/devicebuslog.h"

#include <QProcess>

#include <cmath>

namespace velk {
namespace devicelib {

namespace {
const QString gpsReceiverDevice = QStringLiteral("/dev/ttymxc3");
const QString noDate = QStringLiteral("311299");

// A field that is no finite number ("nan", "inf", an overflow) counts as one that does not
// convert: such a value would go on into the position shown and stored.
double number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

float floatNumber(const QString &text)
{
    const float value = float(number(text));
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

GpsDecoder::GpsDecoder(QSerialPort *port, QObject *parent) : QObject(parent), m_port(port)
{
    qRegisterMetaType<GpsRawData>();
    if (!port)
        return;
    connect(port, &QSerialPort::readyRead, this, &GpsDecoder::handleReadyRead);
    connect(port, &QSerialPort::errorOccurred, this, &GpsDecoder::handleError);
}

void GpsDecoder::initPort(const QString &portName)
{
    Q_UNUSED(portName) // the owner opens and configures the port
}

int GpsDecoder::muteEcho()
{
    // The same stty call as an argument vector: no shell is needed to run it.
    return QProcess::execute(QStringLiteral("stty"),
                             {QStringLiteral("-F"), gpsReceiverDevice, QStringLiteral("-echo")});
}

void GpsDecoder::handleError(QSerialPort::SerialPortError error)
{
    Q_UNUSED(error)
    // One plain line: the port's text follows unquoted.
    qCCritical(lcDeviceBus).noquote().nospace()
            << " GPSPosition error occurred: " << (m_port ? m_port->errorString() : QString());
}

void GpsDecoder::handleReadyRead()
{
    if (m_port)
        feed(m_port->readAll());
}

void GpsDecoder::feed(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        if (byte != '\n') {
            if (m_line.size() >= MaxLineLength)
                m_lineTooLong = true;
            else
                m_line.append(QLatin1Char(byte));
            continue;
        }
        const QString line = m_line.trimmed();
        const bool dropped = m_lineTooLong;
        m_line.clear();
        m_lineTooLong = false;
        if (dropped) {
            qCDebug(lcDeviceBus) << "dropped an overlong GPS line";
            continue;
        }
        if (isChecksumValid(line))
            decode(line);
    }
}

bool GpsDecoder::isChecksumValid(const QString &line)
{
    const int n = line.size();
    if (n < 2 || line.at(0) != QLatin1Char('$'))
        return false;
    quint8 sum = 0;
    for (int i = 1; i <= n - 2; ++i) {
        const QChar c = line.at(i);
        if (c.unicode() > 0xFF)
            continue;
        if (c != QLatin1Char('*')) {
            sum ^= quint8(c.unicode());
            continue;
        }
        if (i + 2 >= n)
            return true;
        bool ok = false;
        const int given = line.mid(i + 1, 2).toInt(&ok, 16);
        return ok && given == sum;
    }
    return true;
}

void GpsDecoder::decode(const QString &line)
{
    QStringList fields = line.split(QLatin1Char(','));
    const QString &name = fields.first();
    // A sentence shorter than its decoder reads is ignored.
    if (name == QLatin1String("$GNGGA") && fields.size() > 9)
        decodeGNGGA(fields);
    else if (name == QLatin1String("$GNGSA") && fields.size() > 2)
        decodeGNGSA(fields);
    else if (name == QLatin1String("$GNRMC") && fields.size() > 9)
        decodeGNRMC(fields);
    else if (name == QLatin1String("$GNVTG") && fields.size() > 5)
        decodeGNVTG(fields);
}

QTime GpsDecoder::timeOfDay(QString text)
{
    if (text.isEmpty())
        text = QStringLiteral("000000");
    if (text.size() <= 5)
        return QTime(0, 0, 0, 0);
    const int hours = text.left(2).toInt();
    const int minutes = text.mid(2, 2).toInt();
    const double seconds = number(text.mid(4));
    // A number of seconds no minute holds (or not a number) would not even convert to int.
    if (!(seconds >= 0.0 && seconds < 60.0))
        return QTime();
    double whole = 0.0;
    const double fraction = std::modf(seconds, &whole);
    return QTime(hours, minutes, int(whole), int(std::floor(fraction * 1000.0 + 0.5)));
}

double GpsDecoder::coordinate(const QString &text, int degreeDigits, const QString &hemisphere,
                              const QString &positive)
{
    const double value = text.left(degreeDigits).toInt() + number(text.mid(degreeDigits)) / 60.0;
    return hemisphere == positive ? value : -value;
}

void GpsDecoder::decodeGNRMC(QStringList &fields)
{
    m_rmcSeen = true;
    m_position.time = timeOfDay(fields.at(1));
    const QString date = fields.at(9).isEmpty() ? noDate : fields.at(9);
    m_position.date = QDate::fromString(date, QStringLiteral("ddMMyy"));
    if (fields.at(2) != QLatin1String("A"))
        m_position.fixType = 0;
    else if (!m_ggaSeen || m_position.fixType == 0 || m_position.fixType == 4)
        m_position.fixType = 2;
    m_position.latitude = coordinate(fields.at(3), 2, fields.at(4), QStringLiteral("N"));
    m_position.longitude = coordinate(fields.at(5), 3, fields.at(6), QStringLiteral("E"));
    if (!fields.at(7).isEmpty())
        m_position.speed = number(fields.at(7)) * MetresPerSecondPerKnot;
    if (!fields.at(8).isEmpty())
        m_position.heading = floatNumber(fields.at(8));
    emit positionChanged(m_position);
}

void GpsDecoder::decodeGNGGA(QStringList &fields)
{
    m_ggaSeen = true;
    m_position.time = timeOfDay(fields.at(1));
    m_position.date = QDate::fromString(noDate, QStringLiteral("ddMMyy"));
    m_position.latitude = coordinate(fields.at(2), 2, fields.at(3), QStringLiteral("N"));
    m_position.longitude = coordinate(fields.at(4), 3, fields.at(5), QStringLiteral("E"));
    const int quality = fields.at(6).toInt();
    if (quality == 0)
        m_position.fixType = 0;
    else if (quality == 6)
        m_position.fixType = 3;
    m_position.altitude = number(fields.at(9));
    if (!m_rmcSeen)
        emit positionChanged(m_position);
}

void GpsDecoder::decodeGNGSA(QStringList &fields)
{
    const int mode = fields.at(2).toInt();
    if (mode == 2 || mode == 3) {
        if (m_position.fixType != 3)
            m_position.fixType = mode == 2 ? 1 : 2;
    } else {
        m_position.fixType = 0;
    }
}

void GpsDecoder::decodeGNVTG(QStringList &fields)
{
    if (!fields.at(5).isEmpty())
        m_position.speed = number(fields.at(5)) * MetresPerSecondPerKnot;
    if (!fields.at(1).isEmpty())
        m_position.heading = floatNumber(fields.at(1));
}

} // namespace devicelib
} // namespace velk
