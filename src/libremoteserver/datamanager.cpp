#include "libremoteserver/datamanager.h"

#include "libvideooverlay/elementparam.h"

#include <QTextCodec>

#include <cmath>

namespace Velk::Pelagon {

using Tavrin::VideoOverlay::ElementParam;

namespace {

QTextCodec *codecFor(DataManager::TextCodec codec)
{
    switch (codec) {
    case DataManager::Utf8:
        return QTextCodec::codecForName("UTF-8");
    case DataManager::Utf16:
        return QTextCodec::codecForName("UTF-16");
    default:
        return QTextCodec::codecForMib(111);
    }
}

} // namespace

DataManager::DataManager(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<ColorPair>();
}

QString DataManager::itemKey(Item item)
{
    static const char *const keys[ItemCount] = {
            ElementParam::NAME_SECTION_DISTANCE_COUNTER,
            ElementParam::NAME_SAT_DISTANCE_COUNTER,
            ElementParam::NAME_TOTAL_DISTANCE_COUNTER,
            ElementParam::NAME_DATE,
            ElementParam::NAME_TIME,
            ElementParam::NAME_VIDEO_TIME_COUNTER,
            ElementParam::NAME_CRAWLER_TEMPERATURE,
            ElementParam::NAME_CRAWLER_PRESSURE,
            ElementParam::NAME_CRAWLER_ROLL,
            ElementParam::NAME_CAMERA_TILT,
            ElementParam::NAME_OBJECT_TEMPERATURE,
            ElementParam::NAME_CAMERA_TEMPERATURE,
            ElementParam::NAME_CAMERA_PRESSURE,
            ElementParam::NAME_CRAWLER_PITCH,
            ElementParam::NAME_CAMERA_PAN,
            ElementParam::NAME_SPEED,
    };
    return QString::fromLatin1(keys[item]);
}

bool DataManager::storeValue(float &stored, float value)
{
    // Equal within a relative 1e-5: sensor noise in the last digits is no change.
    const double old = stored;
    if (std::abs(old - value) * 100000.0 <= std::min(std::abs(old), std::abs(double(value))))
        return false;
    stored = value;
    return true;
}

void DataManager::setMeterCounter1Format(int format)
{
    if (storeExact(m_items[MeterCounter1].format, format))
        emit meterCounter1FormatChanged(m_items[MeterCounter1].format);
}

void DataManager::setMeterCounter1Visible(bool visible)
{
    if (storeExact(m_items[MeterCounter1].visible, visible))
        emit meterCounter1VisibleChanged(itemKey(MeterCounter1), m_items[MeterCounter1].visible);
}

void DataManager::setMeterCounter1Position(const QPoint &position)
{
    if (storeExact(m_items[MeterCounter1].position, position))
        emit meterCounter1PositionChanged(itemKey(MeterCounter1), m_items[MeterCounter1].position);
}

void DataManager::setMeterCounter1ColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[MeterCounter1].colors, colors))
        emit meterCounter1ColorPairChanged(itemKey(MeterCounter1), m_items[MeterCounter1].colors);
}

void DataManager::setMeterCounter2Format(int format)
{
    if (storeExact(m_items[MeterCounter2].format, format))
        emit meterCounter2FormatChanged(m_items[MeterCounter2].format);
}

void DataManager::setMeterCounter2Visible(bool visible)
{
    if (storeExact(m_items[MeterCounter2].visible, visible))
        emit meterCounter2VisibleChanged(itemKey(MeterCounter2), m_items[MeterCounter2].visible);
}

void DataManager::setMeterCounter2Position(const QPoint &position)
{
    if (storeExact(m_items[MeterCounter2].position, position))
        emit meterCounter2PositionChanged(itemKey(MeterCounter2), m_items[MeterCounter2].position);
}

void DataManager::setMeterCounter2ColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[MeterCounter2].colors, colors))
        emit meterCounter2ColorPairChanged(itemKey(MeterCounter2), m_items[MeterCounter2].colors);
}

void DataManager::setMeterCounter3Format(int format)
{
    if (storeExact(m_items[MeterCounter3].format, format))
        emit meterCounter3FormatChanged(m_items[MeterCounter3].format);
}

void DataManager::setMeterCounter3Visible(bool visible)
{
    if (storeExact(m_items[MeterCounter3].visible, visible))
        emit meterCounter3VisibleChanged(itemKey(MeterCounter3), m_items[MeterCounter3].visible);
}

void DataManager::setMeterCounter3Position(const QPoint &position)
{
    if (storeExact(m_items[MeterCounter3].position, position))
        emit meterCounter3PositionChanged(itemKey(MeterCounter3), m_items[MeterCounter3].position);
}

void DataManager::setMeterCounter3ColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[MeterCounter3].colors, colors))
        emit meterCounter3ColorPairChanged(itemKey(MeterCounter3), m_items[MeterCounter3].colors);
}

void DataManager::setDateFormat(int format)
{
    if (storeExact(m_items[Date].format, format))
        emit dateFormatChanged(m_items[Date].format);
}

void DataManager::setDateVisible(bool visible)
{
    if (storeExact(m_items[Date].visible, visible))
        emit dateVisibleChanged(itemKey(Date), m_items[Date].visible);
}

void DataManager::setDatePosition(const QPoint &position)
{
    if (storeExact(m_items[Date].position, position))
        emit datePositionChanged(itemKey(Date), m_items[Date].position);
}

void DataManager::setDateColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Date].colors, colors))
        emit dateColorPairChanged(itemKey(Date), m_items[Date].colors);
}

void DataManager::setTimeFormat(int format)
{
    if (storeExact(m_items[Time].format, format))
        emit timeFormatChanged(m_items[Time].format);
}

void DataManager::setTimeVisible(bool visible)
{
    if (storeExact(m_items[Time].visible, visible))
        emit timeVisibleChanged(itemKey(Time), m_items[Time].visible);
}

void DataManager::setTimePosition(const QPoint &position)
{
    if (storeExact(m_items[Time].position, position))
        emit timePositionChanged(itemKey(Time), m_items[Time].position);
}

void DataManager::setTimeColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Time].colors, colors))
        emit timeColorPairChanged(itemKey(Time), m_items[Time].colors);
}

void DataManager::setVideoCounterFormat(int format)
{
    if (storeExact(m_items[VideoCounter].format, format))
        emit videoCounterFormatChanged(m_items[VideoCounter].format);
}

void DataManager::setVideoCounterVisible(bool visible)
{
    if (storeExact(m_items[VideoCounter].visible, visible))
        emit videoCounterVisibleChanged(itemKey(VideoCounter), m_items[VideoCounter].visible);
}

void DataManager::setVideoCounterPosition(const QPoint &position)
{
    if (storeExact(m_items[VideoCounter].position, position))
        emit videoCounterPositionChanged(itemKey(VideoCounter), m_items[VideoCounter].position);
}

void DataManager::setVideoCounterColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[VideoCounter].colors, colors))
        emit videoCounterColorPairChanged(itemKey(VideoCounter), m_items[VideoCounter].colors);
}

void DataManager::setCrawlerTemperatureFormat(int format)
{
    if (storeExact(m_items[CrawlerTemperature].format, format))
        emit crawlerTemperatureFormatChanged(m_items[CrawlerTemperature].format);
}

void DataManager::setCrawlerTemperatureVisible(bool visible)
{
    if (storeExact(m_items[CrawlerTemperature].visible, visible))
        emit crawlerTemperatureVisibleChanged(itemKey(CrawlerTemperature),
                                              m_items[CrawlerTemperature].visible);
}

void DataManager::setCrawlerTemperaturePosition(const QPoint &position)
{
    if (storeExact(m_items[CrawlerTemperature].position, position))
        emit crawlerTemperaturePositionChanged(itemKey(CrawlerTemperature),
                                               m_items[CrawlerTemperature].position);
}

void DataManager::setCrawlerTemperatureColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[CrawlerTemperature].colors, colors))
        emit crawlerTemperatureColorPairChanged(itemKey(CrawlerTemperature),
                                                m_items[CrawlerTemperature].colors);
}

void DataManager::setCrawlerTemperature(float value)
{
    if (storeValue(m_items[CrawlerTemperature].value, value))
        emit crawlerTemperatureChanged(value);
}

void DataManager::setCrawlerPressureFormat(int format)
{
    if (storeExact(m_items[CrawlerPressure].format, format))
        emit crawlerPressureFormatChanged(m_items[CrawlerPressure].format);
}

void DataManager::setCrawlerPressureVisible(bool visible)
{
    if (storeExact(m_items[CrawlerPressure].visible, visible))
        emit crawlerPressureVisibleChanged(itemKey(CrawlerPressure),
                                           m_items[CrawlerPressure].visible);
}

void DataManager::setCrawlerPressurePosition(const QPoint &position)
{
    if (storeExact(m_items[CrawlerPressure].position, position))
        emit crawlerPressurePositionChanged(itemKey(CrawlerPressure),
                                            m_items[CrawlerPressure].position);
}

void DataManager::setCrawlerPressureColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[CrawlerPressure].colors, colors))
        emit crawlerPressureColorPairChanged(itemKey(CrawlerPressure),
                                             m_items[CrawlerPressure].colors);
}

void DataManager::setCrawlerPressure(float value)
{
    if (storeValue(m_items[CrawlerPressure].value, value))
        emit crawlerPressureChanged(value);
}

void DataManager::setCrawlerRollFormat(int format)
{
    if (storeExact(m_items[CrawlerRoll].format, format))
        emit crawlerRollFormatChanged(m_items[CrawlerRoll].format);
}

void DataManager::setCrawlerRollVisible(bool visible)
{
    if (storeExact(m_items[CrawlerRoll].visible, visible))
        emit crawlerRollVisibleChanged(itemKey(CrawlerRoll), m_items[CrawlerRoll].visible);
}

void DataManager::setCrawlerRollPosition(const QPoint &position)
{
    if (storeExact(m_items[CrawlerRoll].position, position))
        emit crawlerRollPositionChanged(itemKey(CrawlerRoll), m_items[CrawlerRoll].position);
}

void DataManager::setCrawlerRollColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[CrawlerRoll].colors, colors))
        emit crawlerRollColorPairChanged(itemKey(CrawlerRoll), m_items[CrawlerRoll].colors);
}

void DataManager::setCrawlerRollValue(float value)
{
    if (storeValue(m_items[CrawlerRoll].value, value))
        emit crawlerRollValueChanged(value);
}

void DataManager::setTiltFormat(int format)
{
    if (storeExact(m_items[Tilt].format, format))
        emit tiltFormatChanged(m_items[Tilt].format);
}

void DataManager::setTiltVisible(bool visible)
{
    if (storeExact(m_items[Tilt].visible, visible))
        emit tiltVisibleChanged(itemKey(Tilt), m_items[Tilt].visible);
}

void DataManager::setTiltPosition(const QPoint &position)
{
    if (storeExact(m_items[Tilt].position, position))
        emit tiltPositionChanged(itemKey(Tilt), m_items[Tilt].position);
}

void DataManager::setTiltColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Tilt].colors, colors))
        emit tiltColorPairChanged(itemKey(Tilt), m_items[Tilt].colors);
}

void DataManager::setTiltValue(float value)
{
    if (storeValue(m_items[Tilt].value, value))
        emit tiltValueChanged(value);
}

void DataManager::setExtTemperatureFormat(int format)
{
    if (storeExact(m_items[ExtTemperature].format, format))
        emit extTemperatureFormatChanged(itemKey(ExtTemperature), m_items[ExtTemperature].format);
}

void DataManager::setExtTemperatureVisible(bool visible)
{
    if (storeExact(m_items[ExtTemperature].visible, visible))
        emit extTemperatureVisibleChanged(itemKey(ExtTemperature), m_items[ExtTemperature].visible);
}

void DataManager::setExtTemperaturePosition(const QPoint &position)
{
    if (storeExact(m_items[ExtTemperature].position, position))
        emit extTemperaturePositionChanged(itemKey(ExtTemperature),
                                           m_items[ExtTemperature].position);
}

void DataManager::setExtTemperatureColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[ExtTemperature].colors, colors))
        emit extTemperatureColorPairChanged(itemKey(ExtTemperature),
                                            m_items[ExtTemperature].colors);
}

void DataManager::setExtTemperatureValue(float value)
{
    if (storeValue(m_items[ExtTemperature].value, value))
        emit extTemperatureValueChanged(value);
}

void DataManager::setCameraTemperatureFormat(int format)
{
    if (storeExact(m_items[CameraTemperature].format, format))
        emit cameraTemperatureFormatChanged(m_items[CameraTemperature].format);
}

void DataManager::setCameraTemperatureVisible(bool visible)
{
    if (storeExact(m_items[CameraTemperature].visible, visible))
        emit cameraTemperatureVisibleChanged(itemKey(CameraTemperature),
                                             m_items[CameraTemperature].visible);
}

void DataManager::setCameraTemperaturePosition(const QPoint &position)
{
    if (storeExact(m_items[CameraTemperature].position, position))
        emit cameraTemperaturePositionChanged(itemKey(CameraTemperature),
                                              m_items[CameraTemperature].position);
}

void DataManager::setCameraTemperatureColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[CameraTemperature].colors, colors))
        emit cameraTemperatureColorPairChanged(itemKey(CameraTemperature),
                                               m_items[CameraTemperature].colors);
}

void DataManager::setCameraTemperatureValue(float value)
{
    if (storeValue(m_items[CameraTemperature].value, value))
        emit cameraTemperatureValueChanged(value);
}

void DataManager::setPressureFormat(int format)
{
    if (storeExact(m_items[Pressure].format, format))
        emit pressureFormatChanged(m_items[Pressure].format);
}

void DataManager::setPressureVisible(bool visible)
{
    if (storeExact(m_items[Pressure].visible, visible))
        emit pressureVisibleChanged(itemKey(Pressure), m_items[Pressure].visible);
}

void DataManager::setPressurePosition(const QPoint &position)
{
    if (storeExact(m_items[Pressure].position, position))
        emit pressurePositionChanged(itemKey(Pressure), m_items[Pressure].position);
}

void DataManager::setPressureColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Pressure].colors, colors))
        emit pressureColorPairChanged(itemKey(Pressure), m_items[Pressure].colors);
}

void DataManager::setPressureValue(float value)
{
    if (storeValue(m_items[Pressure].value, value))
        emit pressureValueChanged(value);
}

void DataManager::setInclinationFormat(int format)
{
    if (storeExact(m_items[Inclination].format, format))
        emit inclinationFormatChanged(m_items[Inclination].format);
}

void DataManager::setInclinationVisible(bool visible)
{
    if (storeExact(m_items[Inclination].visible, visible))
        emit inclinationVisibleChanged(itemKey(Inclination), m_items[Inclination].visible);
}

void DataManager::setInclinationPosition(const QPoint &position)
{
    if (storeExact(m_items[Inclination].position, position))
        emit inclinationPositionChanged(itemKey(Inclination), m_items[Inclination].position);
}

void DataManager::setInclinationColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Inclination].colors, colors))
        emit inclinationColorPairChanged(itemKey(Inclination), m_items[Inclination].colors);
}

void DataManager::setInclinationValue(float value)
{
    if (storeValue(m_items[Inclination].value, value))
        emit inclinationValueChanged(value);
}

void DataManager::setPanPositionFormat(int format)
{
    if (storeExact(m_items[Pan].format, format))
        emit panPositionFormatChanged(m_items[Pan].format);
}

void DataManager::setPanVisible(bool visible)
{
    if (storeExact(m_items[Pan].visible, visible))
        emit panPositionVisibleChanged(itemKey(Pan), m_items[Pan].visible);
}

void DataManager::setPanPosition(const QPoint &position)
{
    if (storeExact(m_items[Pan].position, position))
        emit panPositionChanged(itemKey(Pan), m_items[Pan].position);
}

void DataManager::setPanPositionColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[Pan].colors, colors))
        emit panPositionColorPairChanged(itemKey(Pan), m_items[Pan].colors);
}

void DataManager::setPanPositionValue(float value)
{
    if (storeValue(m_items[Pan].value, value))
        emit panPositionVvalueChanged(value);
}

void DataManager::setCableSpeedFormat(int format)
{
    if (storeExact(m_items[CableSpeed].format, format))
        emit cableSpeedFormatChanged(m_items[CableSpeed].format);
}

void DataManager::setCableSpeedVisible(bool visible)
{
    if (storeExact(m_items[CableSpeed].visible, visible))
        emit cableSpeedVisibleChanged(itemKey(CableSpeed), m_items[CableSpeed].visible);
}

void DataManager::setCableSpeedPosition(const QPoint &position)
{
    if (storeExact(m_items[CableSpeed].position, position))
        emit cableSpeedPositionChanged(itemKey(CableSpeed), m_items[CableSpeed].position);
}

void DataManager::setCableSpeedColorPair(const ColorPair &colors)
{
    if (storeExact(m_items[CableSpeed].colors, colors))
        emit cableSpeedColorPairChanged(itemKey(CableSpeed), m_items[CableSpeed].colors);
}

void DataManager::setCableSpeedValue(float value)
{
    if (storeValue(m_items[CableSpeed].value, value))
        emit cableSpeedValueChanged(value);
}

void DataManager::setVideoCounterField(int field, int value)
{
    if (!storeExact(m_videoCounter[field], value))
        return;
    switch (field) {
    case 0:
        emit videoCounterHoursChanged(value);
        break;
    case 1:
        emit videoCounterMinutesChanged(value);
        break;
    case 2:
        emit videoCounterSecondsChanged(value);
        break;
    default:
        emit videoCounterFramesChanged(value);
        break;
    }
}

void DataManager::setVideoCounterHours(int hours)
{
    setVideoCounterField(0, hours);
}

void DataManager::setVideoCounterMinutes(int minutes)
{
    setVideoCounterField(1, minutes);
}

void DataManager::setVideoCounterSeconds(int seconds)
{
    setVideoCounterField(2, seconds);
}

void DataManager::setVideoCounterFrames(int frames)
{
    setVideoCounterField(3, frames);
}

namespace {

QString statusKey(int line)
{
    static const char *const keys[4] = {
            ElementParam::NAME_STATUS_TEXT_1, ElementParam::NAME_STATUS_TEXT_2,
            ElementParam::NAME_STATUS_TEXT_3, ElementParam::NAME_STATUS_TEXT_4};
    return QString::fromLatin1(keys[line]);
}

} // namespace

void DataManager::setStatusText(int line, const QString &text)
{
    StatusLine &status = m_statusLines[line];
    if (!storeExact(status.text, text))
        return;
    const QString key = statusKey(line);
    switch (line) {
    case 0:
        emit statusLine1TextChanged(key, status.text);
        break;
    case 1:
        emit statusLine2TextChanged(key, status.text);
        break;
    case 2:
        emit statusLine3TextChanged(key, status.text);
        break;
    default:
        emit statusLine4TextChanged(key, status.text);
        break;
    }
}

void DataManager::setStatusVisible(int line, bool visible)
{
    StatusLine &status = m_statusLines[line];
    if (!storeExact(status.visible, visible))
        return;
    const QString key = statusKey(line);
    switch (line) {
    case 0:
        emit statusLine1VisibleChanged(key, visible);
        break;
    case 1:
        emit statusLine2VisibleChanged(key, visible);
        break;
    case 2:
        emit statusLine3VisibleChanged(key, visible);
        break;
    default:
        emit statusLine4VisibleChanged(key, visible);
        break;
    }
}

void DataManager::setStatusColors(int line, const ColorPair &colors)
{
    StatusLine &status = m_statusLines[line];
    if (!storeExact(status.colors, colors))
        return;
    const QString key = statusKey(line);
    switch (line) {
    case 0:
        emit statusLine1ColorPairChanged(key, status.colors);
        break;
    case 1:
        emit statusLine2ColorPairChanged(key, status.colors);
        break;
    case 2:
        emit statusLine3ColorPairChanged(key, status.colors);
        break;
    default:
        emit statusLine4ColorPairChanged(key, status.colors);
        break;
    }
}

void DataManager::setStatusLine1Text(const QString &text)
{
    setStatusText(0, text);
}

void DataManager::setStatusLine1Visible(bool visible)
{
    setStatusVisible(0, visible);
}

void DataManager::setStatusLine1ColorPair(const ColorPair &colors)
{
    setStatusColors(0, colors);
}

void DataManager::setStatusLine2Text(const QString &text)
{
    setStatusText(1, text);
}

void DataManager::setStatusLine2Visible(bool visible)
{
    setStatusVisible(1, visible);
}

void DataManager::setStatusLine2ColorPair(const ColorPair &colors)
{
    setStatusColors(1, colors);
}

void DataManager::setStatusLine3Text(const QString &text)
{
    setStatusText(2, text);
}

void DataManager::setStatusLine3Visible(bool visible)
{
    setStatusVisible(2, visible);
}

void DataManager::setStatusLine3ColorPair(const ColorPair &colors)
{
    setStatusColors(2, colors);
}

void DataManager::setStatusLine4Text(const QString &text)
{
    setStatusText(3, text);
}

void DataManager::setStatusLine4Visible(bool visible)
{
    setStatusVisible(3, visible);
}

void DataManager::setStatusLine4ColorPair(const ColorPair &colors)
{
    setStatusColors(3, colors);
}

void DataManager::setLineText(const QStringList &lineText, int duration)
{
    if (lineText == m_lineText && duration == 0)
        return;
    m_lineText = lineText;
    emit lineTextChanged(QString::fromLatin1(ElementParam::NAME_OSD_FREE_TEXT_BOX), m_lineText,
                         duration);
}

void DataManager::setCursorPosition(int x, int y)
{
    m_cursor = QPoint(x, y);
    emit cursorPositionChanged(m_cursor);
}

void DataManager::setLineColorPair(const ColorPair &colors)
{
    m_lineColors = colors;
}

void DataManager::setSoftwareID(const QString &softwareId)
{
    if (storeExact(m_softwareId, softwareId))
        emit softwareIDChanged(m_softwareId);
}

void DataManager::setTextCodec(TextCodec codec)
{
    m_textCodec = codec;
}

QString DataManager::convertTextToCodec(const QByteArray &bytes) const
{
    return codecFor(m_textCodec)->toUnicode(bytes);
}

QByteArray DataManager::convertByteArrayFromText(const QString &text) const
{
    return codecFor(m_textCodec)->fromUnicode(text);
}

} // namespace Velk::Pelagon
