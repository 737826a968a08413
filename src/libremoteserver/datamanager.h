/*
 * Declares the shared state between a remote controller and the video overlay: one object that
 * command handling writes to and the overlay listens to. Each positioned item is an entry in one
 * array, reached either by a named function or by its Item number, and both routes end in the same
 * field. A setter that finds a difference stores it and emits the matching signal, so receivers
 * connect first and read the getters for the state before that. The line colours and the text
 * codec are stored without a signal and have to be read when needed. No locking is done.
 */
#pragma once

#include "libremoteserver/libremoteserver_export.h"

#include <QColor>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QStringList>

namespace Velk::Pelagon {

// Text colour first, background second.
using ColorPair = QPair<QColor, QColor>;

// What a remote controller can set or read of the overlay: per item its format code,
// visibility, grid position (x column, y row), colours and value, the status lines, the free
// text box and a few global fields. Holds plain values; every change is announced by a signal
// that names the overlay element by its key, and nothing else happens. Setters change nothing
// and stay silent when the value is equal (values: relative tolerance 1e-5). Main thread only.
class LIBREMOTESERVER_EXPORT DataManager : public QObject
{
    Q_OBJECT

public:
    // A fixed underlying type: the controller's codec byte is stored as sent, whatever its value.
    enum TextCodec : int { Latin9 = 0, Utf8 = 1, Utf16 = 2 };

    // The numbers index the item array, the element keys and the signal table, so a new item goes
    // before ItemCount and needs its entry at the same place in both tables. ItemCount is a size
    // and the mark for "no item" in the command table; it must not be passed to the functions that
    // take an item.
    enum Item {
        MeterCounter1,
        MeterCounter2,
        MeterCounter3,
        Date,
        Time,
        VideoCounter,
        CrawlerTemperature,
        CrawlerPressure,
        CrawlerRoll,
        Tilt,
        ExtTemperature,
        CameraTemperature,
        Pressure,
        Inclination,
        Pan,
        CableSpeed,
        ItemCount
    };

    explicit DataManager(QObject *parent = nullptr);

    // The overlay element key of an item.
    static QString itemKey(Item item);

    // The change signals of one positioned item. The object temperature's format signal names
    // its element (keyedFormat); the other items' carry the format alone.
    struct ItemSignals
    {
        // Null for ExtTemperature and set for the other items. Test it before connecting in a loop
        // over all items.
        void (DataManager::*format)(int);
        // Set for ExtTemperature only, and tested first by setItemFormat.
        void (DataManager::*keyedFormat)(const QString &, int);
        void (DataManager::*visible)(const QString &, bool);
        // The slot gets a reference to the stored point, not a copy. Qt cannot queue a non-const
        // reference argument, so receivers need a direct connection.
        void (DataManager::*position)(const QString &, QPoint &);
        // Refers to the stored colour pair, with the same limits as the position signal.
        void (DataManager::*colors)(const QString &, ColorPair &);
    };
    // Lets code connect the signals of all items in a loop instead of naming each one. The value
    // signals are not part of the row and have to be connected by name.
    static const ItemSignals &itemSignals(Item item);

    // One item's fields by its number, for code driven by tables.
    int itemFormat(Item item) const { return m_items[item].format; }
    bool itemVisible(Item item) const { return m_items[item].visible; }
    // Returns a copy, so changing the result does not move the item.
    QPoint itemPosition(Item item) const { return m_items[item].position; }
    ColorPair itemColors(Item item) const { return m_items[item].colors; }
    // Only items with a reading have a value setter, from CrawlerTemperature to CableSpeed. The
    // meter counters, date, time and video counter read as 0 here.
    float itemValue(Item item) const { return m_items[item].value; }
    // These setters by number do not check the item. A command table entry for a status line or an
    // action holds ItemCount, so look at its role before passing the item on.
    void setItemFormat(Item item, int format);
    void setItemVisible(Item item, bool visible);
    void setItemPosition(Item item, const QPoint &position);
    void setItemColors(Item item, const ColorPair &colors);
    // Status lines by index 0 to 3; an index outside them reads as hidden.
    bool statusVisible(int line) const
    {
        // The range tests come first and stop the evaluation, so the array is not touched for a
        // bad index: -1 and 4 both give false.
        return line >= 0 && line < 4 && m_statusLines[line].visible;
    }
    // Unlike the item setters, the status setters check their index and ignore a line outside 0 to
    // 3.
    void setStatusText(int line, const QString &text);
    void setStatusVisible(int line, bool visible);
    void setStatusColors(int line, const ColorPair &colors);

    // The named getters read the same array as the getters by number. Until something is set they
    // return the defaults of PositionedItem: format 0, hidden, position (0, 0) and invalid
    // colours.
    int meterCounter1Format() const { return m_items[MeterCounter1].format; }
    bool meterCounter1Visible() const { return m_items[MeterCounter1].visible; }
    QPoint meterCounter1Position() const { return m_items[MeterCounter1].position; }
    ColorPair meterCounter1ColorPair() const { return m_items[MeterCounter1].colors; }
    int meterCounter2Format() const { return m_items[MeterCounter2].format; }
    bool meterCounter2Visible() const { return m_items[MeterCounter2].visible; }
    QPoint meterCounter2Position() const { return m_items[MeterCounter2].position; }
    ColorPair meterCounter2ColorPair() const { return m_items[MeterCounter2].colors; }
    int meterCounter3Format() const { return m_items[MeterCounter3].format; }
    bool meterCounter3Visible() const { return m_items[MeterCounter3].visible; }
    QPoint meterCounter3Position() const { return m_items[MeterCounter3].position; }
    ColorPair meterCounter3ColorPair() const { return m_items[MeterCounter3].colors; }
    int dateFormat() const { return m_items[Date].format; }
    bool dateVisible() const { return m_items[Date].visible; }
    QPoint datePosition() const { return m_items[Date].position; }
    ColorPair dateColorPair() const { return m_items[Date].colors; }
    int timeFormat() const { return m_items[Time].format; }
    bool timeVisible() const { return m_items[Time].visible; }
    QPoint timePosition() const { return m_items[Time].position; }
    ColorPair timeColorPair() const { return m_items[Time].colors; }
    int videoCounterFormat() const { return m_items[VideoCounter].format; }
    bool videoCounterVisible() const { return m_items[VideoCounter].visible; }
    QPoint videoCounterPosition() const { return m_items[VideoCounter].position; }
    ColorPair videoCounterColorPair() const { return m_items[VideoCounter].colors; }
    int crawlerTemperatureFormat() const { return m_items[CrawlerTemperature].format; }
    bool crawlerTemperatureVisible() const { return m_items[CrawlerTemperature].visible; }
    QPoint crawlerTemperaturePosition() const { return m_items[CrawlerTemperature].position; }
    ColorPair crawlerTemperatureColorPair() const { return m_items[CrawlerTemperature].colors; }
    // Returns the last stored reading. It can differ slightly from the last one received, because
    // a change within the tolerance is not stored.
    float crawlerTemperature() const { return m_items[CrawlerTemperature].value; }
    int crawlerPressureFormat() const { return m_items[CrawlerPressure].format; }
    bool crawlerPressureVisible() const { return m_items[CrawlerPressure].visible; }
    QPoint crawlerPressurePosition() const { return m_items[CrawlerPressure].position; }
    ColorPair crawlerPressureColorPair() const { return m_items[CrawlerPressure].colors; }
    float crawlerPressure() const { return m_items[CrawlerPressure].value; }
    int crawlerRollFormat() const { return m_items[CrawlerRoll].format; }
    bool crawlerRollVisible() const { return m_items[CrawlerRoll].visible; }
    QPoint crawlerRollPosition() const { return m_items[CrawlerRoll].position; }
    ColorPair crawlerRollColorPair() const { return m_items[CrawlerRoll].colors; }
    float crawlerRollValue() const { return m_items[CrawlerRoll].value; }
    // Pairs with setTiltFormat, although the two names differ.
    int tiltPositionFormat() const { return m_items[Tilt].format; }
    bool tiltVisible() const { return m_items[Tilt].visible; }
    // The place of the tilt element on the overlay grid, not the tilt of the camera;
    // tiltPositionValue returns that reading.
    QPoint tiltPosition() const { return m_items[Tilt].position; }
    ColorPair tiltColorPair() const { return m_items[Tilt].colors; }
    float tiltPositionValue() const { return m_items[Tilt].value; }
    // Belongs to the element keyed as object temperature. The crawler and the camera have their
    // own temperature items.
    int extTemperatureFormat() const { return m_items[ExtTemperature].format; }
    bool extTemperatureVisible() const { return m_items[ExtTemperature].visible; }
    QPoint extTemperaturePosition() const { return m_items[ExtTemperature].position; }
    ColorPair extTemperatureColorPair() const { return m_items[ExtTemperature].colors; }
    float extTemperatureValue() const { return m_items[ExtTemperature].value; }
    int cameraTemperatureFormat() const { return m_items[CameraTemperature].format; }
    bool cameraTemperatureVisible() const { return m_items[CameraTemperature].visible; }
    QPoint cameraTemperaturePosition() const { return m_items[CameraTemperature].position; }
    ColorPair cameraTemperatureColorPair() const { return m_items[CameraTemperature].colors; }
    float cameraTemperatureValue() const { return m_items[CameraTemperature].value; }
    // Camera pressure, to go by its element key; crawlerPressureFormat belongs to the crawler's.
    int pressureFormat() const { return m_items[Pressure].format; }
    bool pressureVisible() const { return m_items[Pressure].visible; }
    QPoint pressurePosition() const { return m_items[Pressure].position; }
    ColorPair pressureColorPair() const { return m_items[Pressure].colors; }
    float pressureValue() const { return m_items[Pressure].value; }
    // Its element key is the crawler's pitch, and the crawler's roll is a separate item.
    int inclinationFormat() const { return m_items[Inclination].format; }
    bool inclinationVisible() const { return m_items[Inclination].visible; }
    QPoint inclinationPosition() const { return m_items[Inclination].position; }
    ColorPair inclinationColorPair() const { return m_items[Inclination].colors; }
    float inclinationValue() const { return m_items[Inclination].value; }
    int panPositionFormat() const { return m_items[Pan].format; }
    bool panVisible() const { return m_items[Pan].visible; }
    // The place of the pan element on the overlay, while panPositionValue is the reading.
    QPoint panPosition() const { return m_items[Pan].position; }
    ColorPair panPositionColorPair() const { return m_items[Pan].colors; }
    float panPositionValue() const { return m_items[Pan].value; }
    int cableSpeedFormat() const { return m_items[CableSpeed].format; }
    bool cableSpeedVisible() const { return m_items[CableSpeed].visible; }
    QPoint cableSpeedPosition() const { return m_items[CableSpeed].position; }
    ColorPair cableSpeedColorPair() const { return m_items[CableSpeed].colors; }
    float cableSpeedValue() const { return m_items[CableSpeed].value; }

    // The four counter parts are separate from the VideoCounter item, which holds only how and
    // where the counter is shown.
    int videoCounterHours() const { return m_videoCounter[0]; }
    int videoCounterMinutes() const { return m_videoCounter[1]; }
    int videoCounterSeconds() const { return m_videoCounter[2]; }
    int videoCounterFrames() const { return m_videoCounter[3]; }

    // Named lines count from 1 and the array from 0, so statusLine1 reads entry 0.
    QString statusLine1Text() const { return m_statusLines[0].text; }
    QString statusLine2Text() const { return m_statusLines[1].text; }
    QString statusLine3Text() const { return m_statusLines[2].text; }
    QString statusLine4Text() const { return m_statusLines[3].text; }
    // A line can be hidden and still have a text, so test this before drawing what the text getter
    // returns.
    bool statusLine1Visible() const { return m_statusLines[0].visible; }
    bool statusLine2Visible() const { return m_statusLines[1].visible; }
    bool statusLine3Visible() const { return m_statusLines[2].visible; }
    bool statusLine4Visible() const { return m_statusLines[3].visible; }
    ColorPair statusLine1ColorPair() const { return m_statusLines[0].colors; }
    ColorPair statusLine2ColorPair() const { return m_statusLines[1].colors; }
    ColorPair statusLine3ColorPair() const { return m_statusLines[2].colors; }
    ColorPair statusLine4ColorPair() const { return m_statusLines[3].colors; }

    // The lines last stored by setLineText. The duration that came with them is not kept.
    QStringList lineText() const { return m_lineText; }
    QPoint cursorPosition() const { return m_cursor; }
    // Read this when drawing the free text, as no signal reports a change of it.
    ColorPair lineColorPair() const { return m_lineColors; }
    QString softwareID() const { return m_softwareId; }
    // May hold a number that is no enumerator, because the controller's byte is kept as sent. A
    // switch over it needs a default branch; the conversions treat such a number as Latin9.
    TextCodec textCodec() const { return m_textCodec; }

public slots:
    // As slots, these can be connected to signals or called by name. They return nothing, so a
    // caller cannot tell from the call whether the value was new; only the signal shows that.
    void setMeterCounter1Format(int format);
    void setMeterCounter1Visible(bool visible);
    void setMeterCounter1Position(const QPoint &position);
    void setMeterCounter1ColorPair(const ColorPair &colors);
    void setMeterCounter2Format(int format);
    void setMeterCounter2Visible(bool visible);
    void setMeterCounter2Position(const QPoint &position);
    void setMeterCounter2ColorPair(const ColorPair &colors);
    void setMeterCounter3Format(int format);
    void setMeterCounter3Visible(bool visible);
    void setMeterCounter3Position(const QPoint &position);
    void setMeterCounter3ColorPair(const ColorPair &colors);
    void setDateFormat(int format);
    void setDateVisible(bool visible);
    void setDatePosition(const QPoint &position);
    void setDateColorPair(const ColorPair &colors);
    void setTimeFormat(int format);
    void setTimeVisible(bool visible);
    void setTimePosition(const QPoint &position);
    void setTimeColorPair(const ColorPair &colors);
    void setVideoCounterFormat(int format);
    void setVideoCounterVisible(bool visible);
    void setVideoCounterPosition(const QPoint &position);
    void setVideoCounterColorPair(const ColorPair &colors);
    void setCrawlerTemperatureFormat(int format);
    void setCrawlerTemperatureVisible(bool visible);
    void setCrawlerTemperaturePosition(const QPoint &position);
    void setCrawlerTemperatureColorPair(const ColorPair &colors);
    // The name has no Value suffix, unlike most of the reading setters, and the same holds for its
    // getter.
    void setCrawlerTemperature(float value);
    void setCrawlerPressureFormat(int format);
    void setCrawlerPressureVisible(bool visible);
    void setCrawlerPressurePosition(const QPoint &position);
    void setCrawlerPressureColorPair(const ColorPair &colors);
    void setCrawlerPressure(float value);
    void setCrawlerRollFormat(int format);
    void setCrawlerRollVisible(bool visible);
    void setCrawlerRollPosition(const QPoint &position);
    void setCrawlerRollColorPair(const ColorPair &colors);
    void setCrawlerRollValue(float value);
    void setTiltFormat(int format);
    void setTiltVisible(bool visible);
    void setTiltPosition(const QPoint &position);
    void setTiltColorPair(const ColorPair &colors);
    // Sets the tilt reading with the relative tolerance, whereas setTiltPosition compares exactly.
    void setTiltValue(float value);
    void setExtTemperatureFormat(int format);
    void setExtTemperatureVisible(bool visible);
    void setExtTemperaturePosition(const QPoint &position);
    void setExtTemperatureColorPair(const ColorPair &colors);
    void setExtTemperatureValue(float value);
    void setCameraTemperatureFormat(int format);
    void setCameraTemperatureVisible(bool visible);
    void setCameraTemperaturePosition(const QPoint &position);
    void setCameraTemperatureColorPair(const ColorPair &colors);
    void setCameraTemperatureValue(float value);
    void setPressureFormat(int format);
    void setPressureVisible(bool visible);
    void setPressurePosition(const QPoint &position);
    void setPressureColorPair(const ColorPair &colors);
    void setPressureValue(float value);
    void setInclinationFormat(int format);
    void setInclinationVisible(bool visible);
    void setInclinationPosition(const QPoint &position);
    void setInclinationColorPair(const ColorPair &colors);
    void setInclinationValue(float value);
    void setPanPositionFormat(int format);
    void setPanVisible(bool visible);
    void setPanPosition(const QPoint &position);
    void setPanPositionColorPair(const ColorPair &colors);
    void setPanPositionValue(float value);
    void setCableSpeedFormat(int format);
    void setCableSpeedVisible(bool visible);
    void setCableSpeedPosition(const QPoint &position);
    void setCableSpeedColorPair(const ColorPair &colors);
    void setCableSpeedValue(float value);
    // Numbers are stored unchecked, so the caller has to keep minutes, seconds and frames in
    // range.
    void setVideoCounterHours(int hours);
    void setVideoCounterMinutes(int minutes);
    void setVideoCounterSeconds(int seconds);
    void setVideoCounterFrames(int frames);
    // An empty text is stored like any other and announced if the line had text before. It does
    // not hide the line.
    void setStatusLine1Text(const QString &text);
    void setStatusLine2Text(const QString &text);
    void setStatusLine3Text(const QString &text);
    void setStatusLine4Text(const QString &text);
    void setStatusLine1Visible(bool visible);
    void setStatusLine2Visible(bool visible);
    void setStatusLine3Visible(bool visible);
    void setStatusLine4Visible(bool visible);
    // Written with the full namespace, unlike the item slots above. Qt's string-based lookup
    // compares the type as spelled, so a caller that names this slot in a string has to use the
    // qualified form.
    void setStatusLine1ColorPair(const Velk::Pelagon::ColorPair &colors);
    void setStatusLine2ColorPair(const Velk::Pelagon::ColorPair &colors);
    void setStatusLine3ColorPair(const Velk::Pelagon::ColorPair &colors);
    void setStatusLine4ColorPair(const Velk::Pelagon::ColorPair &colors);
    // Same lines and no duration: nothing; otherwise stored and announced with the duration.
    void setLineText(const QStringList &lineText, int duration);
    // Always stored and announced.
    void setCursorPosition(int x, int y);
    // The one colour setter without a change signal.
    void setLineColorPair(const Velk::Pelagon::ColorPair &colors);
    // Compared exactly, so a change of letter case alone counts as a new id and is announced.
    void setSoftwareID(const QString &softwareId);
    // Set the codec before converting the texts it applies to, since the conversions below use
    // whichever codec is stored at that moment.
    void setTextCodec(Velk::Pelagon::DataManager::TextCodec codec);
    // Despite its name it goes from bytes to text, reading the bytes in the stored codec. It
    // changes no state and emits nothing.
    QString convertTextToCodec(const QByteArray &bytes) const;
    // Goes from text to bytes in the stored codec, for sending to the controller's side.
    QByteArray convertByteArrayFromText(const QString &text) const;

signals:
    // Format signals carry the code alone, so a receiver has to know the item from the signal it
    // connected to. The visibility, position and colour signals name the element instead, and one
    // slot can serve many items.
    void meterCounter1FormatChanged(int format);
    void meterCounter1VisibleChanged(const QString &osdElementName, bool visible);
    // The non-const reference leads into the stored item when the setter emits it. Copy the point
    // if it is needed after the slot returns, and do not write to it unless the stored position is
    // meant to change.
    void meterCounter1PositionChanged(const QString &osdElementName, QPoint &position);
    void meterCounter1ColorPairChanged(const QString &osdElementName,
                                       Velk::Pelagon::ColorPair &colors);
    void meterCounter2FormatChanged(int format);
    void meterCounter2VisibleChanged(const QString &osdElementName, bool visible);
    void meterCounter2PositionChanged(const QString &osdElementName, QPoint &position);
    void meterCounter2ColorPairChanged(const QString &osdElementName,
                                       Velk::Pelagon::ColorPair &colors);
    void meterCounter3FormatChanged(int format);
    void meterCounter3VisibleChanged(const QString &osdElementName, bool visible);
    void meterCounter3PositionChanged(const QString &osdElementName, QPoint &position);
    void meterCounter3ColorPairChanged(const QString &osdElementName,
                                       Velk::Pelagon::ColorPair &colors);
    void dateFormatChanged(int format);
    void dateVisibleChanged(const QString &osdElementName, bool visible);
    void datePositionChanged(const QString &osdElementName, QPoint &position);
    void dateColorPairChanged(const QString &osdElementName, Velk::Pelagon::ColorPair &colors);
    void timeFormatChanged(int format);
    void timeVisibleChanged(const QString &osdElementName, bool visible);
    void timePositionChanged(const QString &osdElementName, QPoint &position);
    void timeColorPairChanged(const QString &osdElementName, Velk::Pelagon::ColorPair &colors);
    void videoCounterFormatChanged(int format);
    void videoCounterVisibleChanged(const QString &osdElementName, bool visible);
    void videoCounterPositionChanged(const QString &osdElementName, QPoint &position);
    void videoCounterColorPairChanged(const QString &osdElementName,
                                      Velk::Pelagon::ColorPair &colors);
    void crawlerTemperatureFormatChanged(int format);
    void crawlerTemperatureVisibleChanged(const QString &osdElementName, bool visible);
    void crawlerTemperaturePositionChanged(const QString &osdElementName, QPoint &position);
    void crawlerTemperatureColorPairChanged(const QString &osdElementName,
                                            Velk::Pelagon::ColorPair &colors);
    // Sent only for a change beyond the relative tolerance, so a steady reading produces no
    // signals and silence does not mean that the readings have stopped.
    void crawlerTemperatureChanged(float value);
    void crawlerPressureFormatChanged(int format);
    void crawlerPressureVisibleChanged(const QString &osdElementName, bool visible);
    void crawlerPressurePositionChanged(const QString &osdElementName, QPoint &position);
    void crawlerPressureColorPairChanged(const QString &osdElementName,
                                         Velk::Pelagon::ColorPair &colors);
    void crawlerPressureChanged(float value);
    void crawlerRollFormatChanged(int format);
    void crawlerRollVisibleChanged(const QString &osdElementName, bool visible);
    void crawlerRollPositionChanged(const QString &osdElementName, QPoint &position);
    void crawlerRollColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    void crawlerRollValueChanged(float value);
    void tiltFormatChanged(int format);
    void tiltVisibleChanged(const QString &osdElementName, bool visible);
    // Reports a move of the element on the overlay; a new tilt reading comes with
    // tiltValueChanged.
    void tiltPositionChanged(const QString &osdElementName, QPoint &position);
    void tiltColorPairChanged(const QString &osdElementName, Velk::Pelagon::ColorPair &colors);
    void tiltValueChanged(float value);
    // The only format signal with an element key, which is why ItemSignals has a second format
    // pointer.
    void extTemperatureFormatChanged(const QString &osdElementName, int format);
    void extTemperatureVisibleChanged(const QString &osdElementName, bool visible);
    void extTemperaturePositionChanged(const QString &osdElementName, QPoint &position);
    void extTemperatureColorPairChanged(const QString &osdElementName,
                                        Velk::Pelagon::ColorPair &colors);
    void extTemperatureValueChanged(float value);
    void cameraTemperatureFormatChanged(int format);
    void cameraTemperatureVisibleChanged(const QString &osdElementName, bool visible);
    void cameraTemperaturePositionChanged(const QString &osdElementName, QPoint &position);
    void cameraTemperatureColorPairChanged(const QString &osdElementName,
                                           Velk::Pelagon::ColorPair &colors);
    void cameraTemperatureValueChanged(float value);
    void pressureFormatChanged(int format);
    void pressureVisibleChanged(const QString &osdElementName, bool visible);
    void pressurePositionChanged(const QString &osdElementName, QPoint &position);
    void pressureColorPairChanged(const QString &osdElementName, Velk::Pelagon::ColorPair &colors);
    void pressureValueChanged(float value);
    void inclinationFormatChanged(int format);
    void inclinationVisibleChanged(const QString &osdElementName, bool visible);
    void inclinationPositionChanged(const QString &osdElementName, QPoint &position);
    void inclinationColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    void inclinationValueChanged(float value);
    void panPositionFormatChanged(int format);
    void panPositionVisibleChanged(const QString &osdElementName, bool visible);
    // Reports the place of the pan element, in the same way as the other position signals; the
    // reading has its own signal below.
    void panPositionChanged(const QString &osdElementName, QPoint &position);
    void panPositionColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    // Carries the pan reading. The name has to be written exactly like this when connecting.
    void panPositionVvalueChanged(float value);
    void cableSpeedFormatChanged(int format);
    void cableSpeedVisibleChanged(const QString &osdElementName, bool visible);
    void cableSpeedPositionChanged(const QString &osdElementName, QPoint &position);
    void cableSpeedColorPairChanged(const QString &osdElementName,
                                    Velk::Pelagon::ColorPair &colors);
    void cableSpeedValueChanged(float value);
    // One signal per counter part. Setting all four can give anything from no signal to four,
    // depending on which numbers differ.
    void videoCounterHoursChanged(int hours);
    void videoCounterMinutesChanged(int minutes);
    void videoCounterSecondsChanged(int seconds);
    void videoCounterFramesChanged(int frames);
    // The text is a const reference here, so slots can read but not change the stored line.
    void statusLine1TextChanged(const QString &osdElementName, const QString &text);
    void statusLine2TextChanged(const QString &osdElementName, const QString &text);
    void statusLine3TextChanged(const QString &osdElementName, const QString &text);
    void statusLine4TextChanged(const QString &osdElementName, const QString &text);
    void statusLine1VisibleChanged(const QString &osdElementName, bool visible);
    void statusLine2VisibleChanged(const QString &osdElementName, bool visible);
    void statusLine3VisibleChanged(const QString &osdElementName, bool visible);
    void statusLine4VisibleChanged(const QString &osdElementName, bool visible);
    // The pair is the stored one, passed by non-const reference as for the item colours.
    void statusLine1ColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    void statusLine2ColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    void statusLine3ColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    void statusLine4ColorPairChanged(const QString &osdElementName,
                                     Velk::Pelagon::ColorPair &colors);
    // Emitted again for unchanged lines when the duration is not 0. The list is the stored one, so
    // a slot that edits it also changes what lineText returns.
    void lineTextChanged(const QString &osdElementName, QStringList &lineText, int duration);
    // Passed by value, so a slot works on its own copy. It comes with every call of
    // setCursorPosition, even for the same place.
    void cursorPositionChanged(QPoint position);
    void softwareIDChanged(QString softwareId);

private:
    // The fields that all positioned items share. Items without a reading simply leave value at 0,
    // which lets one array and one set of setters serve all of them.
    struct PositionedItem
    {
        int format = 0;
        bool visible = false;
        QPoint position;
        // Default-constructed colours are invalid in Qt, so before the first setItemColors the
        // pair says "not set" rather than black.
        ColorPair colors;
        float value = 0.0f;
    };
    // A status line has no position or format of its own, and therefore it is kept apart from the
    // positioned items and has its own setters.
    struct StatusLine
    {
        QString text;
        bool visible = false;
        ColorPair colors;
    };

    // Returns true only when the stored value was replaced, and setters emit on that result. It
    // relies on the type's own ==; for QColor this also compares the colour model, so the same
    // shade given as RGB and as HSV counts as a change.
    template<typename T>
    static bool storeExact(T &stored, const T &value)
    {
        if (stored == value)
            return false;
        stored = value;
        return true;
    }
    // The tolerant counterpart of storeExact, for readings only.
    static bool storeValue(float &stored, float value);
    // Private because the item and the signal must belong together; the public value slots each
    // pass a fixed pair.
    void setItemValue(Item item, float value, void (DataManager::*changed)(float));
    void setVideoCounterField(int field, int value);

    // Indexed by Item, with its size taken from ItemCount, so it grows with the enum.
    PositionedItem m_items[ItemCount];
    // Hours, minutes, seconds and frames, in this order; setVideoCounterField picks its signal by
    // the same index.
    int m_videoCounter[4] = {0, 0, 0, 0};
    StatusLine m_statusLines[4];
    QStringList m_lineText;
    QPoint m_cursor;
    // Text colour first: white on blue until the controller sends other line colours.
    ColorPair m_lineColors{QColor(255, 255, 255), QColor(0, 0, 255)};
    QString m_softwareId;
    // Texts are converted as Latin-9 until a codec is set.
    TextCodec m_textCodec = Latin9;
};

} // namespace Velk::Pelagon
