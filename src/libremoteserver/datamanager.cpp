/*
 * Keeps what a remote controller has set for the video overlay and announces changes by signal. A
 * named setter such as setTiltVisible only picks an item number and hands it to a shared setter,
 * which compares the new value with the stored one, stores it and then emits the signal found in
 * that item's table row. Status lines and video counter fields take the same path, with a switch
 * in place of the table. Storing comes before emitting, so a slot that reads back gets the new
 * value. The tables are indexed by the Item enum, so both must change together.
 */
#include "libremoteserver/datamanager.h"

#include "libvideooverlay/elementparam.h"

#include <QTextCodec>

#include <cmath>

namespace Velk::Pelagon {

using Tavrin::VideoOverlay::ElementParam;

namespace {

// Turns the stored codec number into a Qt codec at each conversion. Qt owns the returned object,
// so callers must not delete it.
QTextCodec *codecFor(DataManager::TextCodec codec)
{
    switch (codec) {
    case DataManager::Utf8:
        return QTextCodec::codecForName("UTF-8");
    case DataManager::Utf16:
        return QTextCodec::codecForName("UTF-16");
    // Latin9 lands here, and so does every number that is no enumerator: a codec byte of 7 is
    // stored as 7 but converts as Latin-9. MIB 111 is the registered number of ISO 8859-15, which
    // is Latin-9.
    default:
        return QTextCodec::codecForMib(111);
    }
}

} // namespace

DataManager::DataManager(QObject *parent) : QObject(parent)
{
    // Makes the colour pair known to Qt's run-time type system; a queued call can only copy
    // argument types that are registered there.
    qRegisterMetaType<ColorPair>();
}

// The key is what a receiver uses to find the overlay element, so it must be the same name the
// overlay uses. The item must be below ItemCount, as the array has no entry for ItemCount itself
// and the index is not checked.
QString DataManager::itemKey(Item item)
{
    // One key per Item, in enum order. Item names and element names differ in places: Pressure is
    // the camera's pressure, Inclination the crawler's pitch and ExtTemperature the object's
    // temperature. An item inserted in the enum without its key here would shift the later items
    // onto the wrong elements.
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

namespace {

using ItemSignals = DataManager::ItemSignals;

// In item order.
const ItemSignals itemSignalTable[DataManager::ItemCount] = {
        {&DataManager::meterCounter1FormatChanged, nullptr,
         &DataManager::meterCounter1VisibleChanged, &DataManager::meterCounter1PositionChanged,
         &DataManager::meterCounter1ColorPairChanged},
        {&DataManager::meterCounter2FormatChanged, nullptr,
         &DataManager::meterCounter2VisibleChanged, &DataManager::meterCounter2PositionChanged,
         &DataManager::meterCounter2ColorPairChanged},
        {&DataManager::meterCounter3FormatChanged, nullptr,
         &DataManager::meterCounter3VisibleChanged, &DataManager::meterCounter3PositionChanged,
         &DataManager::meterCounter3ColorPairChanged},
        {&DataManager::dateFormatChanged, nullptr, &DataManager::dateVisibleChanged,
         &DataManager::datePositionChanged, &DataManager::dateColorPairChanged},
        {&DataManager::timeFormatChanged, nullptr, &DataManager::timeVisibleChanged,
         &DataManager::timePositionChanged, &DataManager::timeColorPairChanged},
        {&DataManager::videoCounterFormatChanged, nullptr, &DataManager::videoCounterVisibleChanged,
         &DataManager::videoCounterPositionChanged, &DataManager::videoCounterColorPairChanged},
        {&DataManager::crawlerTemperatureFormatChanged, nullptr,
         &DataManager::crawlerTemperatureVisibleChanged,
         &DataManager::crawlerTemperaturePositionChanged,
         &DataManager::crawlerTemperatureColorPairChanged},
        {&DataManager::crawlerPressureFormatChanged, nullptr,
         &DataManager::crawlerPressureVisibleChanged, &DataManager::crawlerPressurePositionChanged,
         &DataManager::crawlerPressureColorPairChanged},
        {&DataManager::crawlerRollFormatChanged, nullptr, &DataManager::crawlerRollVisibleChanged,
         &DataManager::crawlerRollPositionChanged, &DataManager::crawlerRollColorPairChanged},
        {&DataManager::tiltFormatChanged, nullptr, &DataManager::tiltVisibleChanged,
         &DataManager::tiltPositionChanged, &DataManager::tiltColorPairChanged},
        {nullptr, &DataManager::extTemperatureFormatChanged,
         &DataManager::extTemperatureVisibleChanged, &DataManager::extTemperaturePositionChanged,
         &DataManager::extTemperatureColorPairChanged},
        {&DataManager::cameraTemperatureFormatChanged, nullptr,
         &DataManager::cameraTemperatureVisibleChanged,
         &DataManager::cameraTemperaturePositionChanged,
         &DataManager::cameraTemperatureColorPairChanged},
        {&DataManager::pressureFormatChanged, nullptr, &DataManager::pressureVisibleChanged,
         &DataManager::pressurePositionChanged, &DataManager::pressureColorPairChanged},
        {&DataManager::inclinationFormatChanged, nullptr, &DataManager::inclinationVisibleChanged,
         &DataManager::inclinationPositionChanged, &DataManager::inclinationColorPairChanged},
        {&DataManager::panPositionFormatChanged, nullptr, &DataManager::panPositionVisibleChanged,
         &DataManager::panPositionChanged, &DataManager::panPositionColorPairChanged},
        {&DataManager::cableSpeedFormatChanged, nullptr, &DataManager::cableSpeedVisibleChanged,
         &DataManager::cableSpeedPositionChanged, &DataManager::cableSpeedColorPairChanged},
};

} // namespace

// Returns the item's row of the constant table above, so the reference stays valid for the whole
// run. The index is not checked and must be below ItemCount.
const DataManager::ItemSignals &DataManager::itemSignals(Item item)
{
    return itemSignalTable[item];
}

// Each call takes its signal from a reference to the table's row, not from the array element in
// the call itself: GCC 12 with its bounds check miscompiles a call through a member pointer read
// straight from an array element of a class with virtual functions (the index it checks and
// loads with is a register never set), and the sanitized program crashed on its first change.
void DataManager::setItemFormat(Item item, int format)
{
    // An unchanged format ends here, before any signal is looked up. This also stops a loop in
    // which a slot sets the same format again.
    if (!storeExact(m_items[item].format, format))
        return;
    const ItemSignals &changes = itemSignalTable[item];
    // Only the ExtTemperature row fills keyedFormat and leaves format null; the other rows do the
    // reverse. A new row needs one of the two, because the else branch calls format without
    // testing it.
    if (changes.keyedFormat)
        (this->*changes.keyedFormat)(itemKey(item), format);
    else
        (this->*changes.format)(format);
}

void DataManager::setItemVisible(Item item, bool visible)
{
    const ItemSignals &changes = itemSignalTable[item];
    // Items start hidden, so a first setItemVisible(Date, false) is silent, while
    // setItemVisible(Date, true) emits dateVisibleChanged once and stays silent when repeated.
    if (storeExact(m_items[item].visible, visible))
        (this->*changes.visible)(itemKey(item), visible);
}

void DataManager::setItemPosition(Item item, const QPoint &position)
{
    const ItemSignals &changes = itemSignalTable[item];
    // The signal takes a non-const reference, which the const parameter cannot bind to, so the
    // stored point itself is passed. A slot that writes through it changes the stored position
    // without a further signal.
    if (storeExact(m_items[item].position, position))
        (this->*changes.position)(itemKey(item), m_items[item].position);
}

// Text and background colour are compared as one pair: a change of the background alone stores and
// announces both. As with the position, slots receive a reference to the stored pair.
void DataManager::setItemColors(Item item, const ColorPair &colors)
{
    const ItemSignals &changes = itemSignalTable[item];
    if (storeExact(m_items[item].colors, colors))
        (this->*changes.colors)(itemKey(item), m_items[item].colors);
}

// The value signals are not in the item table, so the caller passes the one that belongs to the
// item. Nothing checks that the two match; a wrong pair would store one reading and announce
// another.
void DataManager::setItemValue(Item item, float value, void (DataManager::*changed)(float))
{
    if (storeValue(m_items[item].value, value))
        (this->*changed)(value);
}

// Returns true only when the value was replaced, which is the caller's cue to emit. The comparison
// is with the last stored value, not the last received one, so a slow drift is still announced
// once it has added up beyond the tolerance.
bool DataManager::storeValue(float &stored, float value)
{
    // Equal within a relative 1e-5: sensor noise in the last digits is no change.
    const double old = stored;
    // With 20.0 stored, 20.0001 gives about 10 <= 20 and is dropped, while 20.001 gives about 100
    // > 20 and is stored. The smaller magnitude sets the limit, so with 0 stored every nonzero
    // value counts as a change and only 0 is equal. A NaN makes the comparison false and is
    // therefore stored and announced each time.
    if (std::abs(old - value) * 100000.0 <= std::min(std::abs(old), std::abs(double(value))))
        return false;
    stored = value;
    return true;
}

// This and the following item setters add nothing but the item number. A named call and a
// table-driven setItemFormat(MeterCounter1, format) write the same field and emit the same signal,
// so a rule added here alone would miss the second route.
void DataManager::setMeterCounter1Format(int format)
{
    setItemFormat(MeterCounter1, format);
}

void DataManager::setMeterCounter1Visible(bool visible)
{
    setItemVisible(MeterCounter1, visible);
}

void DataManager::setMeterCounter1Position(const QPoint &position)
{
    setItemPosition(MeterCounter1, position);
}

void DataManager::setMeterCounter1ColorPair(const ColorPair &colors)
{
    setItemColors(MeterCounter1, colors);
}

void DataManager::setMeterCounter2Format(int format)
{
    setItemFormat(MeterCounter2, format);
}

void DataManager::setMeterCounter2Visible(bool visible)
{
    setItemVisible(MeterCounter2, visible);
}

void DataManager::setMeterCounter2Position(const QPoint &position)
{
    setItemPosition(MeterCounter2, position);
}

void DataManager::setMeterCounter2ColorPair(const ColorPair &colors)
{
    setItemColors(MeterCounter2, colors);
}

void DataManager::setMeterCounter3Format(int format)
{
    setItemFormat(MeterCounter3, format);
}

void DataManager::setMeterCounter3Visible(bool visible)
{
    setItemVisible(MeterCounter3, visible);
}

void DataManager::setMeterCounter3Position(const QPoint &position)
{
    setItemPosition(MeterCounter3, position);
}

void DataManager::setMeterCounter3ColorPair(const ColorPair &colors)
{
    setItemColors(MeterCounter3, colors);
}

// For the date, as for the other items, the format is an opaque code: it is neither checked
// against a range nor interpreted here.
void DataManager::setDateFormat(int format)
{
    setItemFormat(Date, format);
}

void DataManager::setDateVisible(bool visible)
{
    setItemVisible(Date, visible);
}

void DataManager::setDatePosition(const QPoint &position)
{
    setItemPosition(Date, position);
}

void DataManager::setDateColorPair(const ColorPair &colors)
{
    setItemColors(Date, colors);
}

void DataManager::setTimeFormat(int format)
{
    setItemFormat(Time, format);
}

void DataManager::setTimeVisible(bool visible)
{
    setItemVisible(Time, visible);
}

void DataManager::setTimePosition(const QPoint &position)
{
    setItemPosition(Time, position);
}

void DataManager::setTimeColorPair(const ColorPair &colors)
{
    setItemColors(Time, colors);
}

void DataManager::setVideoCounterFormat(int format)
{
    setItemFormat(VideoCounter, format);
}

void DataManager::setVideoCounterVisible(bool visible)
{
    setItemVisible(VideoCounter, visible);
}

void DataManager::setVideoCounterPosition(const QPoint &position)
{
    setItemPosition(VideoCounter, position);
}

void DataManager::setVideoCounterColorPair(const ColorPair &colors)
{
    setItemColors(VideoCounter, colors);
}

void DataManager::setCrawlerTemperatureFormat(int format)
{
    setItemFormat(CrawlerTemperature, format);
}

void DataManager::setCrawlerTemperatureVisible(bool visible)
{
    setItemVisible(CrawlerTemperature, visible);
}

void DataManager::setCrawlerTemperaturePosition(const QPoint &position)
{
    setItemPosition(CrawlerTemperature, position);
}

void DataManager::setCrawlerTemperatureColorPair(const ColorPair &colors)
{
    setItemColors(CrawlerTemperature, colors);
}

// Readings go through the tolerance of storeValue instead of an exact comparison, and their signal
// carries the number without an element key.
void DataManager::setCrawlerTemperature(float value)
{
    setItemValue(CrawlerTemperature, value, &DataManager::crawlerTemperatureChanged);
}

void DataManager::setCrawlerPressureFormat(int format)
{
    setItemFormat(CrawlerPressure, format);
}

void DataManager::setCrawlerPressureVisible(bool visible)
{
    setItemVisible(CrawlerPressure, visible);
}

void DataManager::setCrawlerPressurePosition(const QPoint &position)
{
    setItemPosition(CrawlerPressure, position);
}

void DataManager::setCrawlerPressureColorPair(const ColorPair &colors)
{
    setItemColors(CrawlerPressure, colors);
}

void DataManager::setCrawlerPressure(float value)
{
    setItemValue(CrawlerPressure, value, &DataManager::crawlerPressureChanged);
}

void DataManager::setCrawlerRollFormat(int format)
{
    setItemFormat(CrawlerRoll, format);
}

void DataManager::setCrawlerRollVisible(bool visible)
{
    setItemVisible(CrawlerRoll, visible);
}

void DataManager::setCrawlerRollPosition(const QPoint &position)
{
    setItemPosition(CrawlerRoll, position);
}

void DataManager::setCrawlerRollColorPair(const ColorPair &colors)
{
    setItemColors(CrawlerRoll, colors);
}

// The stored roll starts at 0, so a first reading of exactly 0 emits nothing; a receiver that
// needs a starting value has to read it with the getter.
void DataManager::setCrawlerRollValue(float value)
{
    setItemValue(CrawlerRoll, value, &DataManager::crawlerRollValueChanged);
}

void DataManager::setTiltFormat(int format)
{
    setItemFormat(Tilt, format);
}

void DataManager::setTiltVisible(bool visible)
{
    setItemVisible(Tilt, visible);
}

void DataManager::setTiltPosition(const QPoint &position)
{
    setItemPosition(Tilt, position);
}

void DataManager::setTiltColorPair(const ColorPair &colors)
{
    setItemColors(Tilt, colors);
}

void DataManager::setTiltValue(float value)
{
    setItemValue(Tilt, value, &DataManager::tiltValueChanged);
}

// This format change is announced through keyedFormat, so its slot receives the element key before
// the number.
void DataManager::setExtTemperatureFormat(int format)
{
    setItemFormat(ExtTemperature, format);
}

void DataManager::setExtTemperatureVisible(bool visible)
{
    setItemVisible(ExtTemperature, visible);
}

void DataManager::setExtTemperaturePosition(const QPoint &position)
{
    setItemPosition(ExtTemperature, position);
}

void DataManager::setExtTemperatureColorPair(const ColorPair &colors)
{
    setItemColors(ExtTemperature, colors);
}

void DataManager::setExtTemperatureValue(float value)
{
    setItemValue(ExtTemperature, value, &DataManager::extTemperatureValueChanged);
}

void DataManager::setCameraTemperatureFormat(int format)
{
    setItemFormat(CameraTemperature, format);
}

void DataManager::setCameraTemperatureVisible(bool visible)
{
    setItemVisible(CameraTemperature, visible);
}

void DataManager::setCameraTemperaturePosition(const QPoint &position)
{
    setItemPosition(CameraTemperature, position);
}

void DataManager::setCameraTemperatureColorPair(const ColorPair &colors)
{
    setItemColors(CameraTemperature, colors);
}

void DataManager::setCameraTemperatureValue(float value)
{
    setItemValue(CameraTemperature, value, &DataManager::cameraTemperatureValueChanged);
}

// Concerns the element keyed as camera pressure; the crawler's own pressure is the separate
// CrawlerPressure item.
void DataManager::setPressureFormat(int format)
{
    setItemFormat(Pressure, format);
}

void DataManager::setPressureVisible(bool visible)
{
    setItemVisible(Pressure, visible);
}

void DataManager::setPressurePosition(const QPoint &position)
{
    setItemPosition(Pressure, position);
}

void DataManager::setPressureColorPair(const ColorPair &colors)
{
    setItemColors(Pressure, colors);
}

void DataManager::setPressureValue(float value)
{
    setItemValue(Pressure, value, &DataManager::pressureValueChanged);
}

void DataManager::setInclinationFormat(int format)
{
    setItemFormat(Inclination, format);
}

void DataManager::setInclinationVisible(bool visible)
{
    setItemVisible(Inclination, visible);
}

void DataManager::setInclinationPosition(const QPoint &position)
{
    setItemPosition(Inclination, position);
}

void DataManager::setInclinationColorPair(const ColorPair &colors)
{
    setItemColors(Inclination, colors);
}

void DataManager::setInclinationValue(float value)
{
    setItemValue(Inclination, value, &DataManager::inclinationValueChanged);
}

void DataManager::setPanPositionFormat(int format)
{
    setItemFormat(Pan, format);
}

void DataManager::setPanVisible(bool visible)
{
    setItemVisible(Pan, visible);
}

// Places the pan element on the overlay grid. The pan reading itself is set with
// setPanPositionValue.
void DataManager::setPanPosition(const QPoint &position)
{
    setItemPosition(Pan, position);
}

void DataManager::setPanPositionColorPair(const ColorPair &colors)
{
    setItemColors(Pan, colors);
}

void DataManager::setPanPositionValue(float value)
{
    setItemValue(Pan, value, &DataManager::panPositionVvalueChanged);
}

void DataManager::setCableSpeedFormat(int format)
{
    setItemFormat(CableSpeed, format);
}

void DataManager::setCableSpeedVisible(bool visible)
{
    setItemVisible(CableSpeed, visible);
}

void DataManager::setCableSpeedPosition(const QPoint &position)
{
    setItemPosition(CableSpeed, position);
}

void DataManager::setCableSpeedColorPair(const ColorPair &colors)
{
    setItemColors(CableSpeed, colors);
}

void DataManager::setCableSpeedValue(float value)
{
    setItemValue(CableSpeed, value, &DataManager::cableSpeedValueChanged);
}

// Stores one part of the counter and announces that part alone. The field must be 0 to 3, as it
// indexes the array before the switch looks at it. Values are kept as given, with no range check
// and no carry: 75 minutes stays 75 and leaves the hours alone.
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
    // Stands for field 3, the frames.
    default:
        emit videoCounterFramesChanged(value);
        break;
    }
}

// Each part is set and announced by itself, so a step from 0:59:59 to 1:00:00 made hours first
// passes through 1:59:59. A slot that reads all the parts on one signal can see such a mixed
// state.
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

// Has no range check of its own; the three status setters below reject a line outside 0 to 3
// before they call it.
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
    // An index outside the four lines is ignored without a signal. The test has to come before the
    // array access that follows.
    if (line < 0 || line > 3)
        return;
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
    // After the range check only index 3 can reach this branch.
    default:
        emit statusLine4TextChanged(key, status.text);
        break;
    }
}

// Visibility and text are independent: hiding a line keeps its text, and setting a text does not
// show a hidden line.
void DataManager::setStatusVisible(int line, bool visible)
{
    if (line < 0 || line > 3)
        return;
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
    if (line < 0 || line > 3)
        return;
    StatusLine &status = m_statusLines[line];
    // Compares both colours together, so a pair with one new colour passes and is announced whole.
    if (!storeExact(status.colors, colors))
        return;
    const QString key = statusKey(line);
    switch (line) {
    case 0:
        // Passes the stored pair rather than the parameter, since the signal wants a non-const
        // reference and the parameter is const.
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

// The numbered slots translate the line number in their name to the index, one lower, so Line1 is
// index 0 and Line4 is index 3.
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
    // Unchanged lines with a nonzero duration still go through, so a controller can send the same
    // text again with a new time. With duration 0 the repeat is dropped, and clearing an already
    // empty box is silent too.
    if (lineText == m_lineText && duration == 0)
        return;
    m_lineText = lineText;
    // The duration is only passed on, not stored, so it cannot be read back later. The slots get
    // the stored list by reference.
    emit lineTextChanged(QString::fromLatin1(ElementParam::NAME_OSD_FREE_TEXT_BOX), m_lineText,
                         duration);
}

// There is no comparison with the old position, so a slot connected directly to the signal must
// not call this again unconditionally, or it would recurse without end.
void DataManager::setCursorPosition(int x, int y)
{
    m_cursor = QPoint(x, y);
    emit cursorPositionChanged(m_cursor);
}

// Only stores the pair and emits nothing; code that draws the free text has to fetch it with
// lineColorPair when it needs it.
void DataManager::setLineColorPair(const ColorPair &colors)
{
    m_lineColors = colors;
}

void DataManager::setSoftwareID(const QString &softwareId)
{
    if (storeExact(m_softwareId, softwareId))
        emit softwareIDChanged(m_softwareId);
}

// Affects later conversions only. Texts already stored are decoded strings and stay as they are.
void DataManager::setTextCodec(TextCodec codec)
{
    m_textCodec = codec;
}

// Decodes received bytes into a string. Byte 0xA4 is the euro sign under Latin9, but alone it is
// malformed UTF-8 and gives a replacement character. Each call starts afresh, so a character split
// over two byte arrays is not joined; pass the complete text at once.
QString DataManager::convertTextToCodec(const QByteArray &bytes) const
{
    return codecFor(m_textCodec)->toUnicode(bytes);
}

// The reverse direction, for text that goes out as bytes. The same text can differ in length by
// codec: the euro sign takes one byte in Latin9 and three in UTF-8. Characters the codec cannot
// express are replaced, so a round trip may lose them.
QByteArray DataManager::convertByteArrayFromText(const QString &text) const
{
    return codecFor(m_textCodec)->fromUnicode(text);
}

} // namespace Velk::Pelagon
