/*
 * Builds the answers to read commands: values are gathered from the data manager or from the
 * replaceable sources, packed into a payload and handed to respond(), which emits commandReady.
 * The code of an answer comes from codeOf() in the command table. Floating-point numbers go out
 * big-endian but 16-bit integers little-endian, so the packing helpers are not interchangeable.
 * Texts pass through encodedWithin() to fit the length field. A read of the 3D values stays
 * unanswered while there is no position.
 */
#include "libremoteserver/readcommandresponder.h"

#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libremoteserver/commandtable.h"
#include "libremoteserver/readsources.h"
#include "libremoteserver/writecommandparser.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace Velk::Pelagon {

namespace {

// memcpy takes over the bit pattern without breaking the aliasing rules; 1.0f becomes 3F 80 00 00.
void appendFloat32(QByteArray &payload, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[4];
    qToBigEndian(bits, bytes);
    payload.append(bytes, 4);
}

// Most significant byte first, as for the 32-bit form: 1.0 becomes 3F F0 and six zero bytes.
void appendFloat64(QByteArray &payload, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToBigEndian(bits, bytes);
    payload.append(bytes, 8);
}

// Low byte first, the opposite of the floating-point helpers: 300 (0x012C) goes out as 2C 01.
void appendU16(QByteArray &payload, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    payload.append(bytes, 2);
}

// Keeps the low eight bits, so values outside a byte wrap instead of being clamped: 300 becomes
// 0x2C and -1 becomes 0xFF.
QByteArray byteOf(int value)
{
    return QByteArray(1, char(value & 0xFF));
}

// The most that a frame's 16-bit length field can announce.
constexpr int MaxPayload = 0xFFFF;

} // namespace

// Starts with a default ReadSources, so m_sources can be used before setSources() is called.
ReadCommandResponder::ReadCommandResponder(DataManager *dataManager, QObject *parent)
    : QObject(parent), m_dataManager(dataManager), m_sources(std::make_unique<ReadSources>())
{
    // Queued signal connections can carry a CommandMessage only if its type is registered with Qt.
    qRegisterMetaType<CommandMessage>();
}

ReadCommandResponder::~ReadCommandResponder() = default;

// Takes ownership and deletes the previous sources, so the object has to come from new and the
// caller must not delete it. Null is not allowed, because the answers use the pointer unchecked.
void ReadCommandResponder::setSources(ReadSources *sources)
{
    m_sources.reset(sources);
}

// Tries the 16 palette entries in order, so the lowest index wins if two share a colour; a colour
// outside the palette gives 1. The result stays within 0 to 15, which lets onReadStatusLineState()
// pack two of them into one byte.
quint8 ReadCommandResponder::paletteIndex(const QColor &color)
{
    for (quint8 index = 0; index < 16; ++index) {
        if (WriteCommandParser::paletteColor(index) == color)
            return index;
    }
    return 1;
}

// The code arrives as char and is cast back to quint8, so one above 127 survives: where char is
// signed, 200 passes through as -56 and comes out as 200. The length keeps 16 bits, so it matches
// the data only up to 65535 bytes.
CommandMessage ReadCommandResponder::createCommand(char cmdId, QByteArray data, char grpId)
{
    CommandMessage message;
    message.cmdId = quint8(cmdId);
    message.grpId = quint8(grpId);
    message.length = quint16(data.size());
    message.data = data;
    return message;
}

// Common exit for the answers built here; they all carry group 1. Putting them on the wire is left
// to whatever is connected to commandReady.
void ReadCommandResponder::respond(quint8 code, const QByteArray &payload)
{
    emit commandReady(createCommand(char(code), payload, 1));
}

// Shortens the text from its end until the encoded form fits into room bytes. The limit applies to
// bytes, not characters, so each cut is followed by a new encoding. The loop also ends once the
// text is empty.
QByteArray ReadCommandResponder::encodedWithin(const QString &text, int room) const
{
    // A controller may store a long text in one codec and read it in a wider one: a payload
    // past the length field would be announced short and the rest read as the next frames.
    QString fitting = text;
    QByteArray bytes = m_dataManager->convertByteArrayFromText(fitting);
    while (bytes.size() > room && !fitting.isEmpty()) {
        // Every character takes at least one byte; cut a whole surrogate pair, never half.
        int cut = qMax(1, (bytes.size() - room) / 4);
        // The character tested is the first one to go; if it is a low surrogate, its high half
        // would stay behind alone.
        if (cut < fitting.size() && fitting.at(fitting.size() - cut).isLowSurrogate())
            ++cut;
        fitting.chop(cut);
        bytes = m_dataManager->convertByteArrayFromText(fitting);
    }
    return bytes;
}

void ReadCommandResponder::respondValue(DataManager::Item item, float value)
{
    QByteArray payload;
    appendFloat32(payload, value);
    respond(CommandTable::codeOf(item, CommandTable::Role::ReadValue), payload);
}

// The answer is four bytes: format, visible flag as 1 or 0, x and y. Only the low byte of each
// coordinate is sent, so position 200, 10 goes out as C8 0A.
void ReadCommandResponder::answerState(DataManager::Item item)
{
    const QPoint position = m_dataManager->itemPosition(item);
    QByteArray payload;
    payload.append(byteOf(m_dataManager->itemFormat(item)));
    payload.append(byteOf(m_dataManager->itemVisible(item) ? 1 : 0));
    payload.append(byteOf(position.x()));
    payload.append(byteOf(position.y()));
    respond(CommandTable::codeOf(item, CommandTable::Role::ReadState), payload);
}

// Chooses the source by item: meter counters, date and time come from m_sources, the rest from the
// data manager. Date, time and video counter are sent as four single bytes and the others as one
// 32-bit float, so every answer has a four-byte payload. ItemCount gets no answer.
void ReadCommandResponder::answerValue(DataManager::Item item)
{
    switch (item) {
    case DataManager::MeterCounter1:
        respondValue(item, m_sources->distanceCounterSection());
        break;
    case DataManager::MeterCounter2:
        respondValue(item, m_sources->distanceCounterSat());
        break;
    case DataManager::MeterCounter3:
        respondValue(item, m_sources->distanceCounterTotal());
        break;
    case DataManager::Date: {
        const QDate date = m_sources->currentDateTime().date();
        QByteArray payload;
        payload.append(byteOf(date.day()));
        payload.append(byteOf(date.month()));
        payload.append(byteOf(20));
        // Adding 48 turns 2000 into 2048, a multiple of 256, so the low byte holds the years since
        // 2000: 2024 + 48 = 2072 = 8 * 256 + 24 gives 24, after the fixed 20.
        payload.append(byteOf(date.year() + 48));
        respond(CommandTable::codeOf(item, CommandTable::Role::ReadValue), payload);
        break;
    }
    case DataManager::Time: {
        const QTime time = m_sources->currentDateTime().time();
        QByteArray payload;
        payload.append(byteOf(time.hour()));
        payload.append(byteOf(time.minute()));
        payload.append(byteOf(time.second()));
        // Constant 0 in the place where the video counter sends its frames; it keeps the payload
        // at four bytes.
        payload.append(byteOf(0));
        respond(CommandTable::codeOf(item, CommandTable::Role::ReadValue), payload);
        break;
    }
    case DataManager::VideoCounter: {
        QByteArray payload;
        payload.append(byteOf(m_dataManager->videoCounterHours()));
        payload.append(byteOf(m_dataManager->videoCounterMinutes()));
        payload.append(byteOf(m_dataManager->videoCounterSeconds()));
        payload.append(byteOf(m_dataManager->videoCounterFrames()));
        respond(CommandTable::codeOf(item, CommandTable::Role::ReadValue), payload);
        break;
    }
    case DataManager::Inclination: {
        float value = m_dataManager->inclinationValue();
        // Format 0 shows the slope in percent; the controller expects the same figure.
        if (m_dataManager->inclinationFormat() == 0)
            value = std::tan(value * 0.017453292f) * 100.0f;
        respondValue(item, value);
        break;
    }
    case DataManager::ItemCount:
        break;
    // Items without a case above are read as a float from the data manager, so a new item of that
    // kind needs no change here.
    default:
        respondValue(item, m_dataManager->itemValue(item));
        break;
    }
}

void ReadCommandResponder::onReadTextCodec()
{
    respond(CommandTable::codeOf(CommandTable::Action::ReadTextCodec),
            byteOf(int(m_dataManager->textCodec())));
}

// The named value and state slots are fixed shortcuts into answerValue() and answerState(); the
// item given here selects both the source and the code of the answer.
void ReadCommandResponder::onReadMeterCounter1Value()
{
    answerValue(DataManager::MeterCounter1);
}

void ReadCommandResponder::onReadMeterCounter1State()
{
    answerState(DataManager::MeterCounter1);
}

void ReadCommandResponder::onReadMeterCounter2Value()
{
    answerValue(DataManager::MeterCounter2);
}

void ReadCommandResponder::onReadMeterCounter2State()
{
    answerState(DataManager::MeterCounter2);
}

void ReadCommandResponder::onReadMeterCounter3Value()
{
    answerValue(DataManager::MeterCounter3);
}

void ReadCommandResponder::onReadMeterCounter3State()
{
    answerState(DataManager::MeterCounter3);
}

void ReadCommandResponder::onReadDateValue()
{
    answerValue(DataManager::Date);
}

void ReadCommandResponder::onReadDateState()
{
    answerState(DataManager::Date);
}

void ReadCommandResponder::onReadTimeValue()
{
    answerValue(DataManager::Time);
}

void ReadCommandResponder::onReadTimeState()
{
    answerState(DataManager::Time);
}

void ReadCommandResponder::onReadVideoCounterValue()
{
    answerValue(DataManager::VideoCounter);
}

void ReadCommandResponder::onReadVideoCounterState()
{
    answerState(DataManager::VideoCounter);
}

// Lines count from 1. The number is echoed first, even for a line outside 1 to 4, which gets that
// one byte and no text.
void ReadCommandResponder::onReadStatusLineText(int line)
{
    QByteArray payload = byteOf(line);
    const QString texts[4] = {m_dataManager->statusLine1Text(), m_dataManager->statusLine2Text(),
                              m_dataManager->statusLine3Text(), m_dataManager->statusLine4Text()};
    // The echoed number already uses one of the 65535 bytes, which leaves 65534 for the text.
    if (line >= 1 && line <= 4)
        payload.append(encodedWithin(texts[line - 1], MaxPayload - payload.size()));
    respond(CommandTable::codeOf(CommandTable::Action::ReadStatusLineText), payload);
}

// The payload is five bytes in either case: line, colours, visible flag and two zero bytes. A line
// outside 1 to 4 gets zeros for colours and flag, so the length does not tell whether the line
// exists.
void ReadCommandResponder::onReadStatusLineState(int line)
{
    QByteArray payload = byteOf(line);
    if (line >= 1 && line <= 4) {
        const ColorPair pairs[4] = {
                m_dataManager->statusLine1ColorPair(), m_dataManager->statusLine2ColorPair(),
                m_dataManager->statusLine3ColorPair(), m_dataManager->statusLine4ColorPair()};
        const bool visible[4] = {
                m_dataManager->statusLine1Visible(), m_dataManager->statusLine2Visible(),
                m_dataManager->statusLine3Visible(), m_dataManager->statusLine4Visible()};
        const ColorPair &pair = pairs[line - 1];
        // The first colour takes the high four bits and the second the low four: indexes 3 and 5
        // give 3 * 16 + 5 = 53, or 0x35.
        payload.append(byteOf(paletteIndex(pair.first) * 16 + paletteIndex(pair.second)));
        payload.append(byteOf(visible[line - 1] ? 1 : 0));
    } else {
        payload.append(QByteArray(2, '\0'));
    }
    payload.append(QByteArray(2, '\0'));
    respond(CommandTable::codeOf(CommandTable::Action::ReadStatusLineState), payload);
}

// Counts from 0, unlike the status lines, so with three lines stored 0 to 2 are valid. Any other
// number is echoed with no text after it.
void ReadCommandResponder::onReadLine(int line)
{
    QByteArray payload = byteOf(line);
    const QStringList lines = m_dataManager->lineText();
    if (line >= 0 && line < lines.size())
        payload.append(encodedWithin(lines.at(line), MaxPayload - payload.size()));
    respond(CommandTable::codeOf(CommandTable::Action::ReadLine), payload);
}

void ReadCommandResponder::onReadCrawlerTemperatureValue()
{
    answerValue(DataManager::CrawlerTemperature);
}

void ReadCommandResponder::onReadCrawlerTemperatureState()
{
    answerState(DataManager::CrawlerTemperature);
}

void ReadCommandResponder::onReadCrawlerPressureValue()
{
    answerValue(DataManager::CrawlerPressure);
}

void ReadCommandResponder::onReadCrawlerPressureState()
{
    answerState(DataManager::CrawlerPressure);
}

void ReadCommandResponder::onReadCrawlerRollValue()
{
    answerValue(DataManager::CrawlerRoll);
}

void ReadCommandResponder::onReadCrawlerRollState()
{
    answerState(DataManager::CrawlerRoll);
}

void ReadCommandResponder::onReadCableSpeedValue()
{
    answerValue(DataManager::CableSpeed);
}

void ReadCommandResponder::onReadCableSpeedState()
{
    answerState(DataManager::CableSpeed);
}

// Sends three doubles and one float, 3 * 8 + 4 = 28 bytes. Without a position it returns before
// respond(), so a caller cannot count on an answer.
void ReadCommandResponder::onRead3DMeasurementValues()
{
    double x = 0.0, y = 0.0, z = 0.0;
    float distance = 0.0f;
    if (!m_sources->latestPosition3D(x, y, z, distance))
        return;
    QByteArray payload;
    appendFloat64(payload, x);
    appendFloat64(payload, y);
    appendFloat64(payload, z);
    appendFloat32(payload, distance);
    respond(CommandTable::codeOf(CommandTable::Action::Read3DValues), payload);
}

void ReadCommandResponder::onReadTorvikData()
{
    // Taken and cleared in one step: a sample stored on the measurement thread between a read
    // and a separate clear would be dropped unsent.
    // Before the backend has made its measurement object there is nothing to send.
    Velk::Measurement::MeasurementTorvik *torvik = m_sources->torvik();
    const auto samples = torvik ? torvik->takeToFTorvikData()
                                : QQueue<Velk::Measurement::MeasurementTorvik::TorvikTofdata>();
    // The number of samples leads, followed by nine bytes for each: id 1, meter counter 4, angle
    // 2, distance 2. Two samples make 1 + 2 * 9 = 19 bytes; with none the answer is still sent, as
    // a single 0.
    QByteArray payload = byteOf(samples.size());
    for (const auto &sample : samples) {
        payload.append(byteOf(sample.tofId));
        appendFloat32(payload, sample.meterCounter);
        appendU16(payload, sample.angle);
        appendU16(payload, sample.distance);
    }
    respond(CommandTable::codeOf(CommandTable::Action::ReadHelicalScan), payload);
}

void ReadCommandResponder::onReadPanPositionValue()
{
    answerValue(DataManager::Pan);
}

void ReadCommandResponder::onReadPanPositionState()
{
    answerState(DataManager::Pan);
}

void ReadCommandResponder::onReadTiltPositionValue()
{
    answerValue(DataManager::Tilt);
}

void ReadCommandResponder::onReadTiltPositionState()
{
    answerState(DataManager::Tilt);
}

void ReadCommandResponder::onReadExtTemperatureValue()
{
    answerValue(DataManager::ExtTemperature);
}

void ReadCommandResponder::onReadCameraTemperatureValue()
{
    answerValue(DataManager::CameraTemperature);
}

void ReadCommandResponder::onReadCameraTemperatureState()
{
    answerState(DataManager::CameraTemperature);
}

void ReadCommandResponder::onReadExtTemperatureState()
{
    answerState(DataManager::ExtTemperature);
}

void ReadCommandResponder::onReadPressureValue()
{
    answerValue(DataManager::Pressure);
}

void ReadCommandResponder::onReadPressureState()
{
    answerState(DataManager::Pressure);
}

// The unit follows the inclination format at the moment of the read, so the same slope can give
// different figures after the format changes.
void ReadCommandResponder::onReadInclinationValue()
{
    answerValue(DataManager::Inclination);
}

void ReadCommandResponder::onReadInclinationState()
{
    answerState(DataManager::Inclination);
}

// The selector is echoed and decides what follows: 1 adds the scaled slope and 2 the scaled
// intercept, eight bytes each. Any other selector gets only its own byte back.
void ReadCommandResponder::onReadLaserCalibrationValue(uchar which)
{
    double slope = 0.0;
    double intercept = 0.0;
    m_sources->laserCalibration(slope, intercept);
    QByteArray payload = byteOf(which);
    if (which == 1)
        appendFloat64(payload, slope / 100.0);
    else if (which == 2)
        appendFloat64(payload, intercept / 100000.0);
    respond(CommandTable::codeOf(CommandTable::Action::ReadLaserCalibration), payload);
}

// No number is echoed before this text, so it may use the full 65535 bytes.
void ReadCommandResponder::onReadSoftwareID()
{
    respond(CommandTable::codeOf(CommandTable::Action::ReadSoftwareId),
            encodedWithin(m_dataManager->softwareID(), MaxPayload));
}

} // namespace Velk::Pelagon
