#include "osdsourcesfixture.h"

#include "cosdapidatasourcefactory.h"

#include "libapplogic/clockrecorderbackend.h"
#include "libsharedbase/locale/clocalesupport.h"
#include "libvideooverlay/cosdvaluedatasource.h"
#include "libvideooverlay/cvideooverlayimage.h"
#include "libvideooverlay/cvideooverlaytext.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A date element without a unit: today in the short form of the locale in force.
QString shortDateToday()
{
    return Tavrin::Shared::CLocaleSupport::getCurrentLocale().toString(QDate::currentDate(),
                                                                       QLocale::ShortFormat);
}

} // namespace

using namespace Tavrin::VideoOverlay;

namespace {

// One live value: the reading before the build, the text it shows at once, a change of the
// source and the text after it.
struct ValueCase
{
    const char *name;
    const char *columnBound;
    const char *unit;
    std::function<void(OsdDeviceFakes &)> before;
    QString first;
    std::function<void(OsdDeviceFakes &)> change;
    QString after;
};

const QString degree = QString::fromUtf8("\xC2\xB0");

const std::vector<ValueCase> &valueCases()
{
    static const std::vector<ValueCase> cases{
            {"section distance, read again", "SECTION_DISTANCE_COUNTER", "m",
             [](OsdDeviceFakes &f) { f.reel.values["getDistanceCounterSection"] = 12.5f; },
             "12.50 m",
             [](OsdDeviceFakes &f) {
                 f.reel.values["getDistanceCounterSection"] = 3.25f;
                 emit f.reel.distanceCounterSectionChanged(99.0f);
             },
             "3.25 m"},
            {"total distance in feet", "TOTAL_DISTANCE_COUNTER", "ft",
             [](OsdDeviceFakes &f) { f.reel.values["getDistanceCounterTotal"] = 10.0f; },
             "32.81 ft",
             [](OsdDeviceFakes &f) {
                 f.reel.values["getDistanceCounterTotal"] = 20.0f;
                 emit f.reel.distanceCounterTotalChanged(0.0f);
             },
             "65.62 ft"},
            {"satellite distance", "SAT_DISTANCE_COUNTER", "m",
             [](OsdDeviceFakes &f) { f.reel.values["getDistanceCounterSat"] = 1.5f; }, "1.50 m",
             [](OsdDeviceFakes &f) {
                 f.reel.values["getDistanceCounterSat"] = 2.0f;
                 emit f.reel.distanceCounterSatChanged();
             },
             "2.00 m"},
            {"speed: reel speed first, then the calculated speed", "SPEED", "m/min",
             [](OsdDeviceFakes &f) {
                 f.reel.values["getReelSpeed"] = QVariant::fromValue<signed char>(-5);
             },
             "-5.00 m/min",
             [](OsdDeviceFakes &f) { emit f.reel.calculatedReelSpeedChanged(3.048f); },
             "3.05 m/min"},
            {"speed in feet per minute", "SPEED", "ft/min",
             [](OsdDeviceFakes &f) {
                 f.reel.values["getReelSpeed"] = QVariant::fromValue<signed char>(0);
             },
             "0.00 ft/min",
             [](OsdDeviceFakes &f) { emit f.reel.calculatedReelSpeedChanged(3.048f); },
             "10.00 ft/min"},
            {"camera tilt", "CAMERA_TILT", "\xC2\xB0",
             [](OsdDeviceFakes &f) { f.camera.values["getTiltPosition"] = -45; }, "-45 " + degree,
             [](OsdDeviceFakes &f) { emit f.camera.tiltPositionChanged(30); }, "30 " + degree},
            {"camera pan, read again", "CAMERA_PAN", "\xC2\xB0",
             [](OsdDeviceFakes &f) { f.camera.values["getOsdCurrentPanRotation"] = 170; },
             "170 " + degree,
             [](OsdDeviceFakes &f) {
                 f.camera.values["getOsdCurrentPanRotation"] = 190;
                 emit f.camera.panPositionChanged(5);
             },
             "190 " + degree},
            {"camera temperature: 0 until the first signal", "CAMERA_TEMPERATURE",
             "\xC2\xB0"
             "C",
             [](OsdDeviceFakes &) {}, "0 " + degree + "C",
             [](OsdDeviceFakes &f) { emit f.camera.cameraTemperatureChanged(41); },
             "41 " + degree + "C"},
            {"camera pressure", "CAMERA_PRESSURE", "mbar", [](OsdDeviceFakes &) {}, "0 mbar",
             [](OsdDeviceFakes &f) { emit f.camera.cameraPressureChanged(850); }, "850 mbar"},
            {"crawler pitch, two decimals", "CRAWLER_PITCH", "\xC2\xB0",
             [](OsdDeviceFakes &f) { f.crawler.values["getCrawlerPitch"] = 1.234f; },
             "1.23 " + degree,
             [](OsdDeviceFakes &f) {
                 f.crawler.values["getCrawlerPitch"] = -2.5f;
                 emit f.crawler.crawlerPitchChanged();
             },
             "-2.50 " + degree},
            {"crawler roll, read again", "CRAWLER_ROLL", "\xC2\xB0",
             [](OsdDeviceFakes &f) { f.crawler.values["getCrawlerRoll"] = 3.5f; }, "3.50 " + degree,
             [](OsdDeviceFakes &f) {
                 f.crawler.values["getCrawlerRoll"] = 7.25f;
                 emit f.crawler.crawlerRollChanged(0.0f);
             },
             "7.25 " + degree},
            {"crawler temperature in Fahrenheit: the first 0 is 32", "CRAWLER_TEMPERATURE",
             "\xC2\xB0"
             "F",
             [](OsdDeviceFakes &) {}, "32 " + degree + "F",
             [](OsdDeviceFakes &f) { emit f.crawler.crawlerTemperatureChanged(100); },
             "212 " + degree + "F"},
            {"crawler pressure in atmospheres", "CRAWLER_PRESSURE", "atm", [](OsdDeviceFakes &) {},
             "0 atm", [](OsdDeviceFakes &f) { emit f.crawler.crawlerPressureChanged(2027); },
             "2 atm"},
    };
    return cases;
}

} // namespace

class TestOsdApiSource : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void acceptsOnlyApi_data();
    void acceptsOnlyApi();
    void valueFollowsItsSource_data();
    void valueFollowsItsSource();
    void unknownNameGivesNoSource_data();
    void unknownNameGivesNoSource();
    void notATextElement();
    void withoutDevicesNothingShown();
    void objectTemperatureNeedsTheSensor();
    void sameValueTwice();
    void clockValues();
    void everyBuildRestartsTheClock();

private:
    CVideoOverlayText *newText();
    COsdValueDatasource *build(CVideoOverlayText *text, const QString &columnBound,
                               const QString &unit);

    std::unique_ptr<FakeOverlayRig> m_rig;
    std::unique_ptr<OsdDeviceFakes> m_devices;
    std::unique_ptr<Tavrin::Multimedia::CVideoRecorder> m_recorder;
    ClockRecorderBackend m_recorderBackend;
    OsdDeviceSources m_sources;
    std::unique_ptr<COsdApiDatasourceFactory> m_factory;
};

void TestOsdApiSource::init()
{
    m_rig = std::make_unique<FakeOverlayRig>();
    m_devices = std::make_unique<OsdDeviceFakes>();
    m_recorder = std::make_unique<Tavrin::Multimedia::CVideoRecorder>();
    m_recorder->setBackend(&m_recorderBackend);
    m_sources = m_devices->sources();
    m_sources.recorder = m_recorder.get();
    m_factory = std::make_unique<COsdApiDatasourceFactory>(
            QSharedPointer<TemplateCaptionResolver>(), [this] { return m_sources; });
}

void TestOsdApiSource::cleanup()
{
    m_rig.reset();
    m_factory.reset();
    m_recorder.reset();
    m_devices.reset();
}

CVideoOverlayText *TestOsdApiSource::newText()
{
    return m_rig->manager->createText();
}

COsdValueDatasource *TestOsdApiSource::build(CVideoOverlayText *text, const QString &columnBound,
                                             const QString &unit)
{
    ElementParam param = apiTextRecord(columnBound, unit);
    return qobject_cast<COsdValueDatasource *>(m_factory->getDatasource(text, param));
}

void TestOsdApiSource::acceptsOnlyApi_data()
{
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("API") << QVariant(QStringLiteral("API")) << true;
    QTest::newRow("lower case") << QVariant(QStringLiteral("api")) << false;
    QTest::newRow("database") << QVariant(QStringLiteral("DB")) << false;
    QTest::newRow("missing") << QVariant() << false;
}

void TestOsdApiSource::acceptsOnlyApi()
{
    QFETCH(QVariant, source);
    QFETCH(bool, accepted);
    ElementParam param = apiTextRecord(QStringLiteral("TOTAL_DISTANCE_COUNTER"), QString());
    if (source.isValid())
        param.insert(QStringLiteral("textDatasource"), source);
    else
        param.remove(QStringLiteral("textDatasource"));
    QCOMPARE(m_factory->accept(param), accepted);
    QCOMPARE(m_factory->getDatasource(newText(), param) != nullptr, accepted);
}

void TestOsdApiSource::valueFollowsItsSource_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(valueCases().size()); ++i)
        QTest::newRow(valueCases()[size_t(i)].name) << i;
}

void TestOsdApiSource::valueFollowsItsSource()
{
    QFETCH(int, row);
    const ValueCase &c = valueCases()[size_t(row)];
    c.before(*m_devices);
    CVideoOverlayText *text = newText();
    COsdValueDatasource *source =
            build(text, QLatin1String(c.columnBound), QString::fromUtf8(c.unit));
    QVERIFY(source);
    QCOMPARE(text->text(), c.first);
    // A new value shows a hidden element again.
    text->setVisible(false);
    c.change(*m_devices);
    QCOMPARE(text->text(), c.after);
    QVERIFY(text->visible());
}

void TestOsdApiSource::unknownNameGivesNoSource_data()
{
    QTest::addColumn<QString>("columnBound");
    QTest::newRow("letter case") << QStringLiteral("total_distance_counter");
    QTest::newRow("unknown") << QStringLiteral("REEL_POWER");
    QTest::newRow("empty") << QString();
    QTest::newRow("picture caption") << QStringLiteral("PAN AND TILT");
}

void TestOsdApiSource::unknownNameGivesNoSource()
{
    QFETCH(QString, columnBound);
    CVideoOverlayText *text = newText();
    QVERIFY(!build(text, columnBound, QString()));
    // The deleted attempt leaves nothing listening on the element.
    QVERIFY(text->findChildren<COsdElementDatasource *>().isEmpty());
}

void TestOsdApiSource::notATextElement()
{
    ElementParam param = apiTextRecord(QStringLiteral("TOTAL_DISTANCE_COUNTER"), QString());
    QVERIFY(m_factory->accept(param));
    QVERIFY(!m_factory->getDatasource(m_rig->manager->createImage(), param));
}

void TestOsdApiSource::withoutDevicesNothingShown()
{
    m_sources = OsdDeviceSources();
    for (const ValueCase &c : valueCases()) {
        CVideoOverlayText *text = newText();
        COsdValueDatasource *source =
                build(text, QLatin1String(c.columnBound), QString::fromUtf8(c.unit));
        QVERIFY2(source, c.name);
        QVERIFY2(source->appendValue().isEmpty(), c.name);
        const QString built = text->text();
        c.before(*m_devices);
        c.change(*m_devices);
        QCOMPARE(text->text(), built);
    }
    CVideoOverlayText *temperature = newText();
    QVERIFY(build(temperature, QStringLiteral("OBJECT_TEMPERATURE"), QString()));
    m_devices->capability.values["isTemperatureSensorAvailable"] = true;
    emit m_devices->kelm.kelmTemperatureChanged(20.0f);
    QVERIFY(temperature->text().isEmpty());

    CVideoOverlayText *recording = newText();
    QVERIFY(build(recording, QStringLiteral("VIDEO_TIME_COUNTER"), QString()));
    // The clock is always there.
    CVideoOverlayText *date = newText();
    QVERIFY(build(date, QStringLiteral("DATE"), QString()));
    QCOMPARE(date->text().trimmed(), shortDateToday());
}

void TestOsdApiSource::objectTemperatureNeedsTheSensor()
{
    const QString celsius = degree + QLatin1Char('C');
    CVideoOverlayText *text = newText();
    text->setText(QStringLiteral("old"));
    COsdValueDatasource *source = build(text, QStringLiteral("OBJECT_TEMPERATURE"), celsius);
    QVERIFY(source);
    // The empty first value replaces the old text; no unit is shown yet.
    QCOMPARE(text->text(), QString());
    QVERIFY(text->visible());

    m_devices->capability.values["isTemperatureSensorAvailable"] = false;
    emit m_devices->kelm.kelmTemperatureChanged(21.456f);
    QCOMPARE(text->text(), QString());

    m_devices->capability.values["isTemperatureSensorAvailable"] = true;
    emit m_devices->kelm.kelmTemperatureChanged(21.456f);
    QCOMPARE(text->text(), QStringLiteral("21.46 ") + celsius);
    emit m_devices->kelm.kelmTemperatureChanged(-3.0f);
    QCOMPARE(text->text(), QStringLiteral("-3.00 ") + celsius);
}

void TestOsdApiSource::sameValueTwice()
{
    CVideoOverlayText *first = newText();
    CVideoOverlayText *second = newText();
    COsdValueDatasource *a = build(first, QStringLiteral("CAMERA_TILT"), degree);
    COsdValueDatasource *b = build(second, QStringLiteral("CAMERA_TILT"), degree);
    QVERIFY(a && b && a != b);
    emit m_devices->camera.tiltPositionChanged(12);
    QCOMPARE(first->text(), QStringLiteral("12 ") + degree);
    QCOMPARE(second->text(), QStringLiteral("12 ") + degree);
    // One data source gone, the other still follows.
    delete a;
    emit m_devices->camera.tiltPositionChanged(-7);
    QCOMPARE(second->text(), QStringLiteral("-7 ") + degree);
    QCOMPARE(first->text(), QStringLiteral("12 ") + degree);
}

void TestOsdApiSource::clockValues()
{
    // Texts without a unit still end in the separator before it.
    m_recorderBackend.durationMs = 61000;
    CVideoOverlayText *date = newText();
    CVideoOverlayText *time = newText();
    CVideoOverlayText *recording = newText();
    QVERIFY(build(date, QStringLiteral("DATE"), QString()));
    QVERIFY(build(time, QStringLiteral("TIME"), QString()));
    QVERIFY(build(recording, QStringLiteral("VIDEO_TIME_COUNTER"), QString()));
    QCOMPARE(date->text().trimmed(), shortDateToday());
    QCOMPARE(recording->text().trimmed(), QStringLiteral("00:01:01"));
    const QString firstTime = time->text();
    QVERIFY(!firstTime.isEmpty());

    m_recorderBackend.durationMs = 3723000;
    QTRY_COMPARE_WITH_TIMEOUT(recording->text().trimmed(), QStringLiteral("01:02:03"), 2500);
    QTRY_VERIFY_WITH_TIMEOUT(time->text() != firstTime, 2500);
}

void TestOsdApiSource::everyBuildRestartsTheClock()
{
    QVERIFY(!m_factory->clock().isActive());
    QVERIFY(build(newText(), QStringLiteral("TIME"), QString()));
    QVERIFY(m_factory->clock().isActive());
    QCOMPARE(m_factory->clock().interval(), 1000);
    // Well into the second, however long the machine takes to get there.
    QTRY_VERIFY_WITH_TIMEOUT(m_factory->clock().remainingTime() < 400, 5000);
    // Any build, even one that yields nothing, begins the second anew.
    QVERIFY(!build(newText(), QStringLiteral("UNKNOWN"), QString()));
    QVERIFY(m_factory->clock().remainingTime() > 600);
}

QTEST_MAIN(TestOsdApiSource)
#include "tst_osdapisource.moc"
