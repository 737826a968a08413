#include "libremoteserver/readcommandresponder.h"

#include "libdevicebackend/measurement/measurementtorvik.h"
#include "libremoteserver/readsources.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace Velk::Pelagon {

namespace {

void appendFloat32(QByteArray &payload, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[4];
    qToBigEndian(bits, bytes);
    payload.append(bytes, 4);
}

void appendFloat64(QByteArray &payload, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToBigEndian(bits, bytes);
    payload.append(bytes, 8);
}

void appendU16(QByteArray &payload, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    payload.append(bytes, 2);
}

QByteArray byteOf(int value)
{
    return QByteArray(1, char(value & 0xFF));
}

} // namespace

ReadCommandResponder::ReadCommandResponder(DataManager *dataManager, QObject *parent)
    : QObject(parent), m_dataManager(dataManager), m_sources(std::make_unique<ReadSources>())
{
    qRegisterMetaType<CommandMessage>();
}

ReadCommandResponder::~ReadCommandResponder() = default;

void ReadCommandResponder::setSources(ReadSources *sources)
{
    m_sources.reset(sources);
}

quint8 ReadCommandResponder::paletteIndex(const QColor &color)
{
    static const QColor palette[16] = {
            QColor(Qt::transparent), QColor(Qt::white),   QColor(128, 0, 0),
            QColor(0, 128, 0),       QColor(128, 128, 0), QColor(0, 0, 128),
            QColor(128, 0, 128),     QColor(0, 128, 128), QColor(Qt::gray),
            QColor(192, 192, 192),   QColor(Qt::red),     QColor(0, 255, 0),
            QColor(Qt::yellow),      QColor(Qt::blue),    QColor(255, 0, 255),
            QColor(Qt::black)};
    for (quint8 index = 0; index < 16; ++index) {
        if (palette[index] == color)
            return index;
    }
    return 1;
}

CommandMessage ReadCommandResponder::createCommand(char cmdId, QByteArray data, char grpId)
{
    CommandMessage message;
    message.cmdId = quint8(cmdId);
    message.grpId = quint8(grpId);
    message.length = quint16(data.size());
    message.data = data;
    return message;
}

void ReadCommandResponder::respond(quint8 code, const QByteArray &payload)
{
    emit commandReady(createCommand(char(code), payload, 1));
}

void ReadCommandResponder::respondValue(quint8 code, float value)
{
    QByteArray payload;
    appendFloat32(payload, value);
    respond(code, payload);
}

void ReadCommandResponder::respondState(quint8 code, DataManager::Item item)
{
    const QPoint position = m_dataManager->itemPosition(item);
    QByteArray payload;
    payload.append(byteOf(m_dataManager->itemFormat(item)));
    payload.append(byteOf(m_dataManager->itemVisible(item) ? 1 : 0));
    payload.append(byteOf(position.x()));
    payload.append(byteOf(position.y()));
    respond(code, payload);
}

void ReadCommandResponder::onReadTextCodec()
{
    respond(0x01, byteOf(int(m_dataManager->textCodec())));
}

void ReadCommandResponder::onReadMeterCounter1Value()
{
    respondValue(0x30, m_sources->distanceCounterSection());
}

void ReadCommandResponder::onReadMeterCounter1State()
{
    respondState(0x31, DataManager::MeterCounter1);
}

void ReadCommandResponder::onReadMeterCounter2Value()
{
    respondValue(0x36, m_sources->distanceCounterSat());
}

void ReadCommandResponder::onReadMeterCounter2State()
{
    respondState(0x37, DataManager::MeterCounter2);
}

void ReadCommandResponder::onReadMeterCounter3Value()
{
    respondValue(0x3B, m_sources->distanceCounterTotal());
}

void ReadCommandResponder::onReadMeterCounter3State()
{
    respondState(0x3C, DataManager::MeterCounter3);
}

void ReadCommandResponder::onReadDateValue()
{
    const QDate date = m_sources->currentDateTime().date();
    QByteArray payload;
    payload.append(byteOf(date.day()));
    payload.append(byteOf(date.month()));
    payload.append(byteOf(20));
    payload.append(byteOf(date.year() + 48));
    respond(0x40, payload);
}

void ReadCommandResponder::onReadDateState()
{
    respondState(0x41, DataManager::Date);
}

void ReadCommandResponder::onReadTimeValue()
{
    const QTime time = m_sources->currentDateTime().time();
    QByteArray payload;
    payload.append(byteOf(time.hour()));
    payload.append(byteOf(time.minute()));
    payload.append(byteOf(time.second()));
    payload.append(byteOf(0));
    respond(0x50, payload);
}

void ReadCommandResponder::onReadTimeState()
{
    respondState(0x51, DataManager::Time);
}

void ReadCommandResponder::onReadVideoCounterValue()
{
    QByteArray payload;
    payload.append(byteOf(m_dataManager->videoCounterHours()));
    payload.append(byteOf(m_dataManager->videoCounterMinutes()));
    payload.append(byteOf(m_dataManager->videoCounterSeconds()));
    payload.append(byteOf(m_dataManager->videoCounterFrames()));
    respond(0x70, payload);
}

void ReadCommandResponder::onReadVideoCounterState()
{
    respondState(0x71, DataManager::VideoCounter);
}

void ReadCommandResponder::onReadStatusLineText(int line)
{
    QByteArray payload = byteOf(line);
    const QString texts[4] = {m_dataManager->statusLine1Text(), m_dataManager->statusLine2Text(),
                              m_dataManager->statusLine3Text(), m_dataManager->statusLine4Text()};
    if (line >= 1 && line <= 4)
        payload.append(m_dataManager->convertByteArrayFromText(texts[line - 1]));
    respond(0x90, payload);
}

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
        payload.append(byteOf(paletteIndex(pair.first) * 16 + paletteIndex(pair.second)));
        payload.append(byteOf(visible[line - 1] ? 1 : 0));
    } else {
        payload.append(QByteArray(2, '\0'));
    }
    payload.append(QByteArray(2, '\0'));
    respond(0x92, payload);
}

void ReadCommandResponder::onReadLine(int line)
{
    QByteArray payload = byteOf(line);
    const QStringList lines = m_dataManager->lineText();
    if (line >= 0 && line < lines.size())
        payload.append(m_dataManager->convertByteArrayFromText(lines.at(line)));
    respond(0x98, payload);
}

void ReadCommandResponder::onReadCrawlerTemperatureValue()
{
    respondValue(0xC0, m_dataManager->crawlerTemperature());
}

void ReadCommandResponder::onReadCrawlerTemperatureState()
{
    respondState(0xC1, DataManager::CrawlerTemperature);
}

void ReadCommandResponder::onReadCrawlerPressureValue()
{
    respondValue(0xC2, m_dataManager->crawlerPressure());
}

void ReadCommandResponder::onReadCrawlerPressureState()
{
    respondState(0xC3, DataManager::CrawlerPressure);
}

void ReadCommandResponder::onReadCrawlerRollValue()
{
    respondValue(0xC4, m_dataManager->crawlerRollValue());
}

void ReadCommandResponder::onReadCrawlerRollState()
{
    respondState(0xC5, DataManager::CrawlerRoll);
}

void ReadCommandResponder::onReadCableSpeedValue()
{
    respondValue(0xC6, m_dataManager->cableSpeedValue());
}

void ReadCommandResponder::onReadCableSpeedState()
{
    respondState(0xC7, DataManager::CableSpeed);
}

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
    respond(0xD4, payload);
}

void ReadCommandResponder::onReadTorvikData()
{
    // Taken and cleared in one step: a sample stored on the measurement thread between a read
    // and a separate clear would be dropped unsent.
    // Before the backend has made its measurement object there is nothing to send.
    Velk::Measurement::MeasurementTorvik *torvik = m_sources->torvik();
    const auto samples = torvik ? torvik->takeToFTorvikData()
                                : QQueue<Velk::Measurement::MeasurementTorvik::TorvikTofdata>();
    QByteArray payload = byteOf(samples.size());
    for (const auto &sample : samples) {
        payload.append(byteOf(sample.tofId));
        appendFloat32(payload, sample.meterCounter);
        appendU16(payload, sample.angle);
        appendU16(payload, sample.distance);
    }
    respond(0xE2, payload);
}

void ReadCommandResponder::onReadPanPositionValue()
{
    respondValue(0xF0, m_dataManager->panPositionValue());
}

void ReadCommandResponder::onReadPanPositionState()
{
    respondState(0xF1, DataManager::Pan);
}

void ReadCommandResponder::onReadTiltPositionValue()
{
    respondValue(0xF3, m_dataManager->tiltPositionValue());
}

void ReadCommandResponder::onReadTiltPositionState()
{
    respondState(0xF4, DataManager::Tilt);
}

void ReadCommandResponder::onReadExtTemperatureValue()
{
    respondValue(0xF5, m_dataManager->extTemperatureValue());
}

void ReadCommandResponder::onReadCameraTemperatureValue()
{
    respondValue(0xF6, m_dataManager->cameraTemperatureValue());
}

void ReadCommandResponder::onReadCameraTemperatureState()
{
    respondState(0xF7, DataManager::CameraTemperature);
}

void ReadCommandResponder::onReadExtTemperatureState()
{
    respondState(0xF8, DataManager::ExtTemperature);
}

void ReadCommandResponder::onReadPressureValue()
{
    respondValue(0xF9, m_dataManager->pressureValue());
}

void ReadCommandResponder::onReadPressureState()
{
    respondState(0xFA, DataManager::Pressure);
}

void ReadCommandResponder::onReadInclinationValue()
{
    float value = m_dataManager->inclinationValue();
    // Format 0 shows the slope in percent; the controller expects the same figure.
    if (m_dataManager->inclinationFormat() == 0)
        value = std::tan(value * 0.017453292f) * 100.0f;
    respondValue(0xFB, value);
}

void ReadCommandResponder::onReadInclinationState()
{
    respondState(0xFC, DataManager::Inclination);
}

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
    respond(0xFD, payload);
}

void ReadCommandResponder::onReadSoftwareID()
{
    respond(0xFF, m_dataManager->convertByteArrayFromText(m_dataManager->softwareID()));
}

} // namespace Velk::Pelagon
