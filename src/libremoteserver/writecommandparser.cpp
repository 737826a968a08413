#include "libremoteserver/writecommandparser.h"

#include "libremoteserver/remotelog.h"

#include <QtEndian>

#include <cstring>

namespace Velk::Pelagon {

namespace {

quint8 byteAt(const QByteArray &payload, int index)
{
    return index < payload.size() ? quint8(payload.at(index)) : 0;
}

// Big-endian IEEE-754 numbers; the caller has checked the length.
float floatAt(const QByteArray &payload, int index)
{
    const quint32 bits = qFromBigEndian<quint32>(payload.constData() + index);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double doubleAt(const QByteArray &payload, int index)
{
    const quint64 bits = qFromBigEndian<quint64>(payload.constData() + index);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A byte as at least two decimal digits.
QString digits(quint8 byte)
{
    return QStringLiteral("%1").arg(byte, 2, 10, QLatin1Char('0'));
}

// The colour byte given as low part then high part.
quint8 joinedColorByte(const QByteArray &payload, int index)
{
    return quint8(((byteAt(payload, index + 1) << 4) | byteAt(payload, index)) & 0xFF);
}

using PositionSetter = void (DataManager::*)(const QPoint &);
using ColorSetter = void (DataManager::*)(const ColorPair &);

struct PositionCommand
{
    quint8 code;
    PositionSetter set;
};

const PositionCommand positionCommands[] = {
        {0x32, &DataManager::setMeterCounter1Position},
        {0x38, &DataManager::setMeterCounter2Position},
        {0x3E, &DataManager::setMeterCounter3Position},
        {0x42, &DataManager::setDatePosition},
        {0x52, &DataManager::setTimePosition},
        {0x72, &DataManager::setVideoCounterPosition},
        {0xC0, &DataManager::setCrawlerTemperaturePosition},
        {0xC2, &DataManager::setCrawlerPressurePosition},
        {0xC4, &DataManager::setCrawlerRollPosition},
        {0xC6, &DataManager::setCableSpeedPosition},
        {0xF0, &DataManager::setPanPosition},
        {0xF3, &DataManager::setTiltPosition},
        {0xF6, &DataManager::setCameraTemperaturePosition},
        {0xF9, &DataManager::setPressurePosition},
        {0xFB, &DataManager::setExtTemperaturePosition},
        {0xFC, &DataManager::setInclinationPosition},
};

// Element numbers of the colour command 0xE5.
ColorSetter elementColorSetter(int element)
{
    switch (element) {
    case 0:
        return &DataManager::setMeterCounter1ColorPair;
    case 1:
        return &DataManager::setMeterCounter2ColorPair;
    case 2:
        return &DataManager::setTimeColorPair;
    case 3:
        return &DataManager::setDateColorPair;
    case 10:
        return &DataManager::setPanPositionColorPair;
    case 11:
        return &DataManager::setTiltColorPair;
    case 12:
        return &DataManager::setVideoCounterColorPair;
    case 13:
        return &DataManager::setCameraTemperatureColorPair;
    case 14:
        return &DataManager::setInclinationColorPair;
    case 15:
        return &DataManager::setPressureColorPair;
    case 16:
        return &DataManager::setExtTemperatureColorPair;
    case 17:
        return &DataManager::setCrawlerTemperatureColorPair;
    case 18:
        return &DataManager::setCrawlerPressureColorPair;
    case 19:
        return &DataManager::setCrawlerRollColorPair;
    case 20:
        return &DataManager::setCableSpeedColorPair;
    case 21:
        return &DataManager::setMeterCounter3ColorPair;
    default:
        return nullptr;
    }
}

ColorSetter statusLineColorSetter(int line)
{
    switch (line) {
    case 1:
        return &DataManager::setStatusLine1ColorPair;
    case 2:
        return &DataManager::setStatusLine2ColorPair;
    case 3:
        return &DataManager::setStatusLine3ColorPair;
    case 4:
        return &DataManager::setStatusLine4ColorPair;
    default:
        return nullptr;
    }
}

// Multi-byte numbers need their whole field; a shorter payload is ignored.
bool fits(const QByteArray &payload, int needed, quint8 code)
{
    if (payload.size() >= needed)
        return true;
    remoteLog(Tavrin::Logging::CLogger::Debug,
              QStringLiteral("Write command 0x%1 ignored: %2 payload bytes, %3 needed")
                      .arg(code, 2, 16, QLatin1Char('0'))
                      .arg(payload.size())
                      .arg(needed));
    return false;
}

} // namespace

WriteCommandParser::WriteCommandParser(DataManager *dataManager, QObject *parent)
    : QObject(parent), m_dataManager(dataManager)
{ }

QColor WriteCommandParser::paletteColor(int index)
{
    static const QColor palette[16] = {
            QColor(Qt::transparent), QColor(255, 255, 255), QColor(128, 0, 0),
            QColor(0, 128, 0),       QColor(128, 128, 0),   QColor(0, 0, 128),
            QColor(128, 0, 128),     QColor(0, 128, 128),   QColor(Qt::gray),
            QColor(192, 192, 192),   QColor(255, 0, 0),     QColor(0, 255, 0),
            QColor(255, 255, 0),     QColor(0, 0, 255),     QColor(255, 0, 255),
            QColor(0, 0, 0)};
    return palette[index & 0x0F];
}

ColorPair WriteCommandParser::colorPair(quint8 colorByte)
{
    return ColorPair(paletteColor(colorByte >> 4), paletteColor(colorByte & 0x0F));
}

QString WriteCommandParser::decodedText(const QByteArray &bytes) const
{
    return m_dataManager->convertTextToCodec(bytes);
}

bool WriteCommandParser::parsePosition(quint8 code, const QByteArray &payload)
{
    const QPoint position(byteAt(payload, 0), byteAt(payload, 1));
    if (code == 0x62) {
        m_dataManager->setCursorPosition(position.x(), position.y());
        return true;
    }
    for (const PositionCommand &command : positionCommands) {
        if (command.code == code) {
            (m_dataManager->*command.set)(position);
            return true;
        }
    }
    return false;
}

void WriteCommandParser::parseColors(quint8 code, const QByteArray &payload)
{
    if (code == 0x92) {
        m_dataManager->setLineColorPair(colorPair(joinedColorByte(payload, 0)));
        return;
    }
    const ColorSetter set = code == 0x99 ? statusLineColorSetter(byteAt(payload, 0))
                                         : elementColorSetter(byteAt(payload, 0));
    if (set)
        (m_dataManager->*set)(colorPair(joinedColorByte(payload, 1)));
}

void WriteCommandParser::parseCommandMessage(CommandMessage message)
{
    const quint8 code = message.cmdId;
    const QByteArray &payload = message.data;
    if (parsePosition(code, payload))
        return;
    switch (code) {
    case 0x01:
        m_dataManager->setTextCodec(DataManager::TextCodec(byteAt(payload, 0)));
        break;
    case 0x30:
        if (fits(payload, 4, code))
            emit setDistanceCounterSection(floatAt(payload, 0));
        break;
    case 0x36:
        if (fits(payload, 4, code))
            emit setDistanceCounterSat(floatAt(payload, 0));
        break;
    case 0x3C:
        if (fits(payload, 4, code))
            emit setDistanceCounterTotal(floatAt(payload, 0));
        break;
    case 0x40:
        if (fits(payload, 4, code))
            emit writeDateValue(
                    QDate::fromString(digits(byteAt(payload, 2)) + digits(byteAt(payload, 3))
                                              + QLatin1Char('-') + digits(byteAt(payload, 1))
                                              + QLatin1Char('-') + digits(byteAt(payload, 0)),
                                      QStringLiteral("yyyy-MM-dd")));
        break;
    case 0x50:
        if (fits(payload, 3, code))
            emit writeTimeValue(QTime::fromString(
                    digits(byteAt(payload, 0)) + QLatin1Char(':') + digits(byteAt(payload, 1))
                            + QLatin1Char(':') + digits(byteAt(payload, 2)),
                    QStringLiteral("hh:mm:ss")));
        break;
    case 0x70:
        emit writeVideoCounter(byteAt(payload, 0), byteAt(payload, 1), byteAt(payload, 2));
        break;
    case 0x90: {
        const QString text = decodedText(payload.mid(1)).remove(QChar(0));
        switch (byteAt(payload, 0)) {
        case 1:
            m_dataManager->setStatusLine1Text(text);
            break;
        case 2:
            m_dataManager->setStatusLine2Text(text);
            break;
        case 3:
            m_dataManager->setStatusLine3Text(text);
            break;
        case 4:
            m_dataManager->setStatusLine4Text(text);
            break;
        default:
            break;
        }
        break;
    }
    case 0x92:
    case 0x99:
    case 0xE5:
        parseColors(code, payload);
        break;
    case 0x95:
        emit writeTextOnCursorPosition(decodedText(payload));
        break;
    case 0x98:
        emit writeLine(byteAt(payload, 0), decodedText(payload.mid(1)).remove(QChar(0)).trimmed());
        break;
    case 0xD4:
        if (fits(payload, 24, code))
            emit writeMeasurement3DPosition(doubleAt(payload, 0), doubleAt(payload, 8),
                                            doubleAt(payload, payload.size() - 8));
        break;
    case 0xD5:
        if (fits(payload, 8, code))
            emit writeMeasurement3DOrientation(floatAt(payload, 0),
                                               floatAt(payload, payload.size() - 4));
        break;
    case 0xD7: {
        const QList<QByteArray> pieces = payload.mid(3).split('\0');
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines.append(i < pieces.size() ? decodedText(pieces.at(i)).trimmed() : QString());
        m_dataManager->setLineText(lines, byteAt(payload, 1));
        break;
    }
    case 0xF5:
        m_dataManager->setExtTemperatureFormat(byteAt(payload, 0));
        break;
    case 0xFD:
        m_dataManager->setInclinationFormat(byteAt(payload, 0));
        break;
    default:
        break;
    }
}

} // namespace Velk::Pelagon
