/*
 * Decodes the payloads of write commands. parseCommandMessage looks the command code up in the
 * command table and, by the role found there, sets an item's position or format, passes a value to
 * writeValue or runs an action in runAction; results go to the data manager or out as signals.
 * Before that it asks refusal, which reads the payload with the same helpers. The checks in
 * refusal and the reads in writeValue and runAction use the same offsets and must change together.
 */
#include "libremoteserver/writecommandparser.h"

#include "libremoteserver/commandtable.h"
#include "libremoteserver/remotelog.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace Velk::Pelagon {

namespace {

// A missing byte reads as 0, and the value is unsigned: 0xFF gives 255, not -1.
quint8 byteAt(const QByteArray &payload, int index)
{
    return index < payload.size() ? quint8(payload.at(index)) : 0;
}

// Big-endian IEEE-754 numbers; the caller has checked the length.
float floatAt(const QByteArray &payload, int index)
{
    const quint32 bits = qFromBigEndian<quint32>(payload.constData() + index);
    float value;
    // memcpy carries the bits over without breaking the aliasing rules; the bytes 3F 80 00 00
    // become 1.0.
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
    // The width is a minimum: 7 gives "07", but 123 gives "123", which no longer fits the
    // two-digit fields of the date and time formats.
    return QStringLiteral("%1").arg(byte, 2, 10, QLatin1Char('0'));
}

// The colour byte given as low part then high part.
quint8 joinedColorByte(const QByteArray &payload, int index)
{
    // The bytes 0A 0F give FA, which colorPair reads as text colour 15 (black) on background 10
    // (red). If the second byte is missing the result is 0A, with transparent text.
    return quint8(((byteAt(payload, index + 1) << 4) | byteAt(payload, index)) & 0xFF);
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

// Day, month, century, year of the century, each byte as at least two decimal digits.
QDate decodedDate(const QByteArray &payload)
{
    // The bytes are plain binary, not BCD: 15, 3, 20, 24 become 2024-03-15. An impossible day such
    // as 31 February gives an invalid QDate.
    return QDate::fromString(digits(byteAt(payload, 2)) + digits(byteAt(payload, 3))
                                     + QLatin1Char('-') + digits(byteAt(payload, 1))
                                     + QLatin1Char('-') + digits(byteAt(payload, 0)),
                             QStringLiteral("yyyy-MM-dd"));
}

// Whether one of the numbers at the given offsets is NaN or infinite.
template<typename Read>
bool anyNonFinite(const QByteArray &payload, std::initializer_list<int> offsets, Read read)
{
    for (int offset : offsets) {
        if (!std::isfinite(read(payload, offset)))
            return true;
    }
    return false;
}

} // namespace

// Looks only at numbers that are fully present: a payload too short for its field is not refused
// here, and fits makes the parser ignore it later. Messages of other groups and codes without a
// check also get the empty string.
QString WriteCommandParser::refusal(const CommandMessage &message)
{
    using CommandTable::Action;
    using CommandTable::Role;
    if (message.grpId != 2)
        return QString();
    const QByteArray &payload = message.data;
    const CommandTable::Entry &entry = CommandTable::lookup(CommandTable::Write, message.cmdId);
    const QString code = QStringLiteral("Write command 0x%1 refused: ")
                                 .arg(message.cmdId, 2, 16, QLatin1Char('0'));
    if (entry.role == Role::WriteValue) {
        switch (entry.item) {
        case DataManager::MeterCounter1:
        case DataManager::MeterCounter2:
        case DataManager::MeterCounter3:
            if (payload.size() >= 4 && !std::isfinite(floatAt(payload, 0)))
                return code + QStringLiteral("the distance is not a finite number");
            break;
        case DataManager::Date:
            if (payload.size() >= 4) {
                const QDate date = decodedDate(payload);
                // Both bounds are inclusive: century 21 with year 0 is 2100 and passes, 19 with 99
                // is 1999 and is refused. The validity test comes first because an invalid QDate
                // has the year 0.
                if (date.isValid() && (date.year() < MinYear || date.year() > MaxYear))
                    return code
                           + QStringLiteral("the year %1 is outside %2 to %3")
                                     .arg(date.year())
                                     .arg(MinYear)
                                     .arg(MaxYear);
            }
            break;
        default:
            break;
        }
    } else if (entry.role == Role::Action) {
        // The third coordinate is the last 8 bytes: offset 16 in a payload of 24 bytes, 17 in one
        // of 25. runAction reads the same three places, so the values tested here are the ones
        // announced.
        if (entry.action == Action::Write3DPosition && payload.size() >= 24
            && anyNonFinite(payload, {0, 8, int(payload.size()) - 8}, doubleAt))
            return code + QStringLiteral("a position coordinate is not a finite number");
        // Likewise the second angle is the last 4 bytes, offset 4 in a payload of 8.
        if (entry.action == Action::Write3DOrientation && payload.size() >= 8
            && anyNonFinite(payload, {0, int(payload.size()) - 4}, floatAt))
            return code + QStringLiteral("an angle is not a finite number");
    }
    return QString();
}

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
    // The mask keeps the index inside the table for any int: 16 wraps to 0.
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

// Dispatches by cmdId alone, without reading grpId, so it relies on the caller to pass only
// messages of group 2.
void WriteCommandParser::parseCommandMessage(CommandMessage message)
{
    using CommandTable::Role;
    const quint8 code = message.cmdId;
    const QByteArray &payload = message.data;
    const CommandTable::Entry &entry = CommandTable::lookup(CommandTable::Write, code);
    // The transports answer these with NACK; nothing of them may reach the counters or clock.
    if (!refusal(message).isEmpty())
        return;
    switch (entry.role) {
    case Role::WritePosition:
        // Each coordinate is a single byte, 0 to 255; an empty payload sets the point (0, 0).
        m_dataManager->setItemPosition(entry.item, QPoint(byteAt(payload, 0), byteAt(payload, 1)));
        break;
    case Role::WriteFormat:
        m_dataManager->setItemFormat(entry.item, byteAt(payload, 0));
        break;
    case Role::WriteValue:
        writeValue(entry.item, code, payload);
        break;
    case Role::Action:
        runAction(entry.action, payload);
        break;
    default:
        break;
    }
}

void WriteCommandParser::writeValue(DataManager::Item item, quint8 code, const QByteArray &payload)
{
    switch (item) {
    case DataManager::MeterCounter1:
        if (fits(payload, 4, code))
            emit setDistanceCounterSection(floatAt(payload, 0));
        break;
    case DataManager::MeterCounter2:
        if (fits(payload, 4, code))
            emit setDistanceCounterSat(floatAt(payload, 0));
        break;
    case DataManager::MeterCounter3:
        if (fits(payload, 4, code))
            emit setDistanceCounterTotal(floatAt(payload, 0));
        break;
    case DataManager::Date:
        if (fits(payload, 4, code))
            emit writeDateValue(decodedDate(payload));
        break;
    case DataManager::Time:
        // Hours, minutes, seconds: 8, 5, 30 become 08:05:30, while an hour of 25 gives an invalid
        // QTime.
        if (fits(payload, 3, code))
            emit writeTimeValue(QTime::fromString(
                    digits(byteAt(payload, 0)) + QLatin1Char(':') + digits(byteAt(payload, 1))
                            + QLatin1Char(':') + digits(byteAt(payload, 2)),
                    QStringLiteral("hh:mm:ss")));
        break;
    case DataManager::VideoCounter:
        emit writeVideoCounter(byteAt(payload, 0), byteAt(payload, 1), byteAt(payload, 2));
        break;
    default:
        break;
    }
}

void WriteCommandParser::runAction(CommandTable::Action action, const QByteArray &payload)
{
    using CommandTable::Action;
    const quint8 code = CommandTable::codeOf(action);
    switch (action) {
    case Action::WriteTextCodec:
        m_dataManager->setTextCodec(DataManager::TextCodec(byteAt(payload, 0)));
        break;
    case Action::WriteCursorPosition:
        m_dataManager->setCursorPosition(byteAt(payload, 0), byteAt(payload, 1));
        break;
    case Action::WriteStatusLineText: {
        // Lines 1 to 4; the data manager ignores any other number.
        const QString text = decodedText(payload.mid(1)).remove(QChar(0));
        // The message counts lines from 1, the data manager from 0: byte 1 becomes index 0, and a
        // 0 or missing byte becomes -1.
        m_dataManager->setStatusText(byteAt(payload, 0) - 1, text);
        break;
    }
    case Action::WriteLineColors:
        m_dataManager->setLineColorPair(colorPair(joinedColorByte(payload, 0)));
        break;
    case Action::WriteTextAtCursor:
        emit writeTextOnCursorPosition(decodedText(payload));
        break;
    case Action::WriteLine:
        // The line number goes out as received, without the step down used for status lines. NULs
        // are removed before trimming, because trimmed takes only white space and would leave the
        // blanks in front of NUL padding.
        emit writeLine(byteAt(payload, 0), decodedText(payload.mid(1)).remove(QChar(0)).trimmed());
        break;
    case Action::WriteStatusLineColors:
        // Byte 0 is the line; the two colour parts follow in bytes 1 and 2.
        m_dataManager->setStatusColors(byteAt(payload, 0) - 1,
                                       colorPair(joinedColorByte(payload, 1)));
        break;
    case Action::Write3DPosition:
        if (fits(payload, 24, code))
            emit writeMeasurement3DPosition(doubleAt(payload, 0), doubleAt(payload, 8),
                                            doubleAt(payload, payload.size() - 8));
        break;
    case Action::Write3DOrientation:
        if (fits(payload, 8, code))
            emit writeMeasurement3DOrientation(floatAt(payload, 0),
                                               floatAt(payload, payload.size() - 4));
        break;
    case Action::WriteLineTexts: {
        // The texts start at byte 3 and are split before decoding. Exactly five lines are passed
        // on: A, NUL, B gives A, B and three empty lines, and a sixth piece is dropped.
        const QList<QByteArray> pieces = payload.mid(3).split('\0');
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines.append(i < pieces.size() ? decodedText(pieces.at(i)).trimmed() : QString());
        m_dataManager->setLineText(lines, byteAt(payload, 1));
        break;
    }
    case Action::WriteElementColors: {
        const DataManager::Item item = CommandTable::itemOfColorElement(byteAt(payload, 0));
        // ItemCount stands for an element byte that has no item; the command is then ignored.
        if (item != DataManager::ItemCount)
            m_dataManager->setItemColors(item, colorPair(joinedColorByte(payload, 1)));
        break;
    }
    default:
        break;
    }
}

} // namespace Velk::Pelagon
