#pragma once

#include "libdevicebus/libdevicebus_export.h"

#include <QDate>
#include <QMetaType>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTime>

namespace velk {
namespace devicelib {

// One decoded satellite position.
struct LIBDEVICEBUS_EXPORT GpsRawData
{
    QDate date;
    QTime time;
    double latitude = 0.0; // degrees, negative south
    double longitude = 0.0; // degrees, negative west
    double altitude = 0.0; // metres above mean sea level
    double speed = 0.0; // metres per second
    float heading = 0.0f; // course over ground, degrees
    int fixType = 4; // 0 no fix, 1 2D, 2 3D, 3 estimated, 4 not yet known
};

// Reads the NMEA 0183 sentences of the built-in GNSS receiver from a serial port that its
// owner opened, checks their checksums, decodes the multi-constellation sentences and
// announces the latest position. Lives in its owner's thread, where the port signals arrive.
class LIBDEVICEBUS_EXPORT GpsDecoder : public QObject
{
    Q_OBJECT
public:
    // Longer lines are no NMEA sentence (82 characters at most) and are dropped unread.
    static constexpr int MaxLineLength = 256;
    static constexpr double MetresPerSecondPerKnot = 0.514444;

    GpsDecoder(QSerialPort *port, QObject *parent = nullptr);

    void initPort(const QString &portName);
    // Switches off the terminal echo of the receiver's port; the command's exit status.
    int muteEcho();
    static bool isChecksumValid(const QString &line);
    void decode(const QString &line);
    // Feeds received bytes to the line assembly, as the port's reads do.
    void feed(const QByteArray &bytes);
    GpsRawData position() const { return m_position; }

public slots:
    void handleReadyRead();
    void handleError(QSerialPort::SerialPortError error);

signals:
    void positionChanged(velk::devicelib::GpsRawData position);

private:
    void decodeGNRMC(QStringList &fields);
    void decodeGNGGA(QStringList &fields);
    void decodeGNGSA(QStringList &fields);
    void decodeGNVTG(QStringList &fields);
    static QTime timeOfDay(QString text);
    static double coordinate(const QString &text, int degreeDigits, const QString &hemisphere,
                             const QString &positive);

    QSerialPort *m_port;
    QString m_line;
    bool m_lineTooLong = false;
    GpsRawData m_position;
    bool m_rmcSeen = false;
    bool m_ggaSeen = false;
};

} // namespace devicelib
} // namespace velk

Q_DECLARE_METATYPE(velk::devicelib::GpsRawData)
