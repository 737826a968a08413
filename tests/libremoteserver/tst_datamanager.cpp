/*
 * Checks the store behind the remote overlay: when a setter announces a value, what its signal
 * carries and how text is converted to bytes and back. Each test builds a fresh store, attaches
 * spies or lambdas, calls setters and compares at once, since the signals arrive inside the setter
 * call. The setters tested for repeats stay silent when nothing changes, except for the cursor
 * position and for line text with a duration. Receivers that get a reference work on the stored
 * field, so they can alter what the store returns afterwards.
 */
#include "libremoteserver/datamanager.h"

#include <QSignalSpy>
#include <QTest>

using Velk::Pelagon::ColorPair;
using Velk::Pelagon::DataManager;

class TestDataManager : public QObject
{
    Q_OBJECT

private slots:
    void freshStore();
    void sameFormatOnce();
    void valueTolerance_data();
    void valueTolerance();
    void keysOfTheSignals_data();
    void keysOfTheSignals();
    void formatSignals();
    void cursorAlwaysAnnounced();
    void lineText();
    void statusLineColours();
    void videoCounter();
    void textCodecs_data();
    void textCodecs();
};

void TestDataManager::freshStore()
{
    // The store is const, so the test reads the starting values without any setter having run.
    const DataManager store;
    QCOMPARE(store.lineColorPair(), ColorPair(QColor(255, 255, 255), QColor(0, 0, 255)));
    QCOMPARE(store.textCodec(), DataManager::Latin9);
    QCOMPARE(store.meterCounter1Format(), 0);
    QVERIFY(!store.dateVisible());
    QCOMPARE(store.panPosition(), QPoint(0, 0));
    // An invalid colour means that none has been set yet, unlike the line colours above, which
    // start as white and blue.
    QVERIFY(!store.tiltColorPair().first.isValid());
    QCOMPARE(store.crawlerTemperature(), 0.0f);
    QCOMPARE(store.cursorPosition(), QPoint(0, 0));
    QVERIFY(store.lineText().isEmpty());
}

void TestDataManager::sameFormatOnce()
{
    DataManager store;
    QSignalSpy changed(&store, &DataManager::meterCounter2FormatChanged);
    store.setMeterCounter2Format(3);
    // The value is already 3, so this call must not signal again.
    store.setMeterCounter2Format(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.meterCounter2Format(), 3);
}

void TestDataManager::valueTolerance_data()
{
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("second");
    QTest::addColumn<int>("emitted");
    // The tolerance grows with the value. The first call always counts here, as the store leaves 0
    // for 20; the second differs by 0.0001, five millionths of 20, and is taken as equal, so one
    // signal in all.
    QTest::newRow("20 then 20.0001") << 20.0f << 20.0001f << 1;
    // A difference of 0.001 is fifty millionths of 20, beyond the tolerance, so both calls signal.
    QTest::newRow("20 then 20.001") << 20.0f << 20.001f << 2;
    // A fresh store already holds 0, so neither call is a change.
    QTest::newRow("0 then 0") << 0.0f << 0.0f << 0;
    // Near zero a relative tolerance shrinks to nothing: the first call is silent, but even a
    // millionth is announced.
    QTest::newRow("0 then 0.000001") << 0.0f << 0.000001f << 1;
    // The gap of 0.00001 is two millionths of 5; the sign must not upset the comparison.
    QTest::newRow("negative") << -5.0f << -5.00001f << 1;
}

void TestDataManager::valueTolerance()
{
    QFETCH(float, first);
    QFETCH(float, second);
    QFETCH(int, emitted);
    DataManager store;
    QSignalSpy temperature(&store, &DataManager::crawlerTemperatureChanged);
    QSignalSpy pressure(&store, &DataManager::pressureValueChanged);
    store.setCrawlerTemperature(first);
    store.setCrawlerTemperature(second);
    store.setPressureValue(first);
    store.setPressureValue(second);
    // The same pair of values goes through two setters, each with its own spy, to show that both
    // follow the same rule.
    QCOMPARE(temperature.count(), emitted);
    QCOMPARE(pressure.count(), emitted);
}

void TestDataManager::keysOfTheSignals_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("key");
    // The position in this list is the item's number, so the order must follow the Item
    // enumeration. An item inserted in the enumeration needs its key at the same place here.
    const QStringList keys{"SECTION_DISTANCE_COUNTER",
                           "SAT_DISTANCE_COUNTER",
                           "TOTAL_DISTANCE_COUNTER",
                           "DATE",
                           "TIME",
                           "VIDEO_TIME_COUNTER",
                           "CRAWLER_TEMPERATURE",
                           "CRAWLER_PRESSURE",
                           "CRAWLER_ROLL",
                           "CAMERA_TILT",
                           "OBJECT_TEMPERATURE",
                           "CAMERA_TEMPERATURE",
                           "CAMERA_PRESSURE",
                           "CRAWLER_PITCH",
                           "CAMERA_PAN",
                           "SPEED"};
    // Runs up to ItemCount, so the list must have at least that many keys: at() requires a valid
    // index.
    for (int item = 0; item < DataManager::ItemCount; ++item)
        QTest::addRow("%s", qPrintable(keys.at(item))) << item << keys.at(item);
}

void TestDataManager::keysOfTheSignals()
{
    QFETCH(int, item);
    QFETCH(QString, key);
    QCOMPARE(DataManager::itemKey(DataManager::Item(item)), key);
}

void TestDataManager::formatSignals()
{
    DataManager store;
    QSignalSpy visible(&store, &DataManager::meterCounter1VisibleChanged);
    // Signals that pass the stored field by reference reach direct receivers only.
    QString positionKey;
    // Holds a copy of the point, as the reference handed to the lambda is the store's own field.
    QPoint movedTo;
    connect(&store, &DataManager::meterCounter3PositionChanged, this,
            [&](const QString &key, QPoint &point) {
                positionKey = key;
                movedTo = point;
            });
    QSignalSpy ext(&store, &DataManager::extTemperatureFormatChanged);
    QSignalSpy tilt(&store, &DataManager::tiltFormatChanged);
    QSignalSpy pan(&store, &DataManager::panPositionVisibleChanged);
    store.setMeterCounter1Visible(true);
    store.setMeterCounter3Position(QPoint(4, 5));
    store.setExtTemperatureFormat(1);
    store.setTiltFormat(1);
    store.setPanVisible(true);
    QCOMPARE(visible.first(), QVariantList({"SECTION_DISTANCE_COUNTER", true}));
    QCOMPARE(positionKey, QStringLiteral("TOTAL_DISTANCE_COUNTER"));
    QCOMPARE(movedTo, QPoint(4, 5));
    // The key sent along names the overlay element, here OBJECT_TEMPERATURE although the setter
    // speaks of the external temperature.
    QCOMPARE(ext.first(), QVariantList({"OBJECT_TEMPERATURE", 1}));
    // This signal carries the format alone, without a key, unlike the one for the external
    // temperature.
    QCOMPARE(tilt.first(), QVariantList({1}));
    QCOMPARE(pan.first(), QVariantList({"CAMERA_PAN", true}));
    // The value given to setTiltFormat is read back under the name tiltPositionFormat.
    QCOMPARE(store.tiltPositionFormat(), 1);
}

void TestDataManager::cursorAlwaysAnnounced()
{
    DataManager store;
    QSignalSpy moved(&store, &DataManager::cursorPositionChanged);
    store.setCursorPosition(3, 4);
    store.setCursorPosition(3, 4);
    // Setting the same position again still signals, in contrast to the formats and values tested
    // above.
    QCOMPARE(moved.count(), 2);
    QCOMPARE(store.cursorPosition(), QPoint(3, 4));
    // The line colours and the codec are stored silently.
    store.setLineColorPair(ColorPair(Qt::red, Qt::black));
    QCOMPARE(store.lineColorPair().first, QColor(Qt::red));
}

void TestDataManager::lineText()
{
    DataManager store;
    QList<QVariantList> changed;
    // Keeps a copy of the lines for each signal, so later changes to the stored lines do not alter
    // what was recorded.
    connect(&store, &DataManager::lineTextChanged, this,
            [&](const QString &key, QStringList &lines, int duration) {
                changed.append({key, lines, duration});
            });
    store.setLineText({"A"}, 0);
    // Same text and duration 0: nothing to announce, so the count stays at 1.
    store.setLineText({"A"}, 0);
    QCOMPARE(changed.count(), 1);
    // With a duration above 0 the text is announced on every call, even when unchanged, so these
    // two calls take the count from 1 to 3.
    store.setLineText({"A"}, 5);
    store.setLineText({"A"}, 5);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last(), QVariantList({"OSD_FREE_TEXT_BOX", QStringList{"A"}, 5}));
    // Back to duration 0 with the text still "A", so this is silent again.
    store.setLineText({"A"}, 0);
    QCOMPARE(changed.count(), 3);
    // A direct receiver works on the stored lines themselves.
    connect(&store, &DataManager::lineTextChanged, this,
            [](const QString &, QStringList &lines, int) { lines.removeAll(QString()); });
    // The text differs, so it is announced. Receivers run in the order they were connected: the
    // recorder first, then the lambda that removes the empty line from the store's own list, which
    // leaves B and C.
    store.setLineText({"B", "", "C"}, 0);
    QCOMPARE(store.lineText(), QStringList({"B", "C"}));
}

void TestDataManager::statusLineColours()
{
    DataManager store;
    QStringList colourKeys;
    connect(&store, &DataManager::statusLine2ColorPairChanged, this,
            [&](const QString &key, ColorPair &) { colourKeys.append(key); });
    QSignalSpy text(&store, &DataManager::statusLine4TextChanged);
    store.setStatusLine2ColorPair(ColorPair(Qt::white, Qt::blue));
    store.setStatusLine2ColorPair(ColorPair(Qt::white, Qt::blue));
    // Only the second colour differs, which is enough to count as a change; with the repeated pair
    // skipped, two signals remain.
    store.setStatusLine2ColorPair(ColorPair(Qt::white, Qt::red));
    QCOMPARE(colourKeys, QStringList({"2", "2"}));
    QCOMPARE(store.statusLine2ColorPair().second, QColor(Qt::red));
    store.setStatusLine4Text(QStringLiteral("Line four"));
    store.setStatusLine4Text(QStringLiteral("Line four"));
    QCOMPARE(text.count(), 1);
    QCOMPARE(text.first(), QVariantList({"4", "Line four"}));
    QCOMPARE(store.statusLine4Text(), QStringLiteral("Line four"));
}

void TestDataManager::videoCounter()
{
    DataManager store;
    QSignalSpy hours(&store, &DataManager::videoCounterHoursChanged);
    QSignalSpy frames(&store, &DataManager::videoCounterFramesChanged);
    store.setVideoCounterHours(10);
    store.setVideoCounterHours(10);
    store.setVideoCounterFrames(40);
    // The second call with 10 is silent. Hours and frames have separate signals that carry just
    // the number, so setting one does not announce the other.
    QCOMPARE(hours.count(), 1);
    QCOMPARE(frames.first(), QVariantList({40}));
    QCOMPARE(store.videoCounterHours(), 10);
    QCOMPARE(store.videoCounterFrames(), 40);
}

void TestDataManager::textCodecs_data()
{
    QTest::addColumn<int>("codec");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QString euro(QChar(0x20AC));
    // The euro sign tells the codecs apart: one byte, A4, in Latin-9 but three bytes in UTF-8.
    QTest::newRow("Latin-9") << 0 << euro << QByteArray("\xA4");
    QTest::newRow("unknown acts as Latin-9") << 7 << euro << QByteArray("\xA4");
    QTest::newRow("UTF-8") << 1 << euro << QByteArray("\xE2\x82\xAC");
}

void TestDataManager::textCodecs()
{
    QFETCH(int, codec);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    DataManager store;
    // The cast lets 7 through although it names no codec; the conversions must then fall back to
    // Latin-9.
    store.setTextCodec(DataManager::TextCodec(codec));
    QCOMPARE(store.convertByteArrayFromText(text), bytes);
    // The way back must give the original text, so each row checks both directions.
    QCOMPARE(store.convertTextToCodec(bytes), text);
    // UTF-16 round trip through Qt's codec, whatever byte order mark it writes.
    store.setTextCodec(DataManager::Utf16);
    // The codec is changed on a store already in use and applies to the next conversion.
    QCOMPARE(store.convertTextToCodec(store.convertByteArrayFromText(text)), text);
}

QTEST_APPLESS_MAIN(TestDataManager)
#include "tst_datamanager.moc"
