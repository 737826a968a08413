/*
 * Checks when a distance counter announces a new value and when it also sends it on to the reel,
 * how it converts between metres and the project's unit, and how the pan and tilt provider keeps
 * what it is given. The signal and unit checks are table driven: a _data method fills the rows,
 * and its partner runs once per row with a fresh counter. The project's unit is process-wide
 * state, so no row may leave its own unit behind.
 */
#include "libapplogic/cdistancecounter.h"
#include "libapplogic/pantiltprovider.h"
#include "libsharedbase/locale/cprojectlocaledata.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

using Tavrin::AppLogic::CDistanceCounter;
using Tavrin::AppLogic::PanTiltProvider;
using Tavrin::Base::DistanceUnit;
using Tavrin::Shared::CProjectLocaleData;

// Lets QTest store this enum in a data column. It has to stand at global scope and ahead of the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Tavrin::Base::DistanceUnit)

class TestDistanceCounter : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void updateEmits_data();
    void updateEmits();
    void unitTable_data();
    void unitTable();
    void panTiltProvider();
};

void TestDistanceCounter::cleanup()
{
    // QTest calls this after each data row, a failed one included, so a unit set by unitTable does
    // not reach the next row.
    CProjectLocaleData::instance()->setUnitType(Tavrin::Base::Unknown);
}

void TestDistanceCounter::updateEmits_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("forwarded");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("same value") << 2.5 << 2.5 << true << 0 << 0;
    QTest::newRow("within the fuzzy tolerance") << 2.5 << 2.5 + 2e-16 << true << 0 << 0;
    QTest::newRow("new value set") << 2.5 << 2.6 << true << 1 << 1;
    QTest::newRow("new value from the device") << 2.5 << 2.6 << false << 1 << 0;
    // NaN compares unequal even to itself, so storing it twice counts as a change both times.
    QTest::newRow("NaN is always new") << nan << nan << true << 1 << 1;
    // Infinity minus infinity is NaN, so a comparison by difference cannot find two infinities
    // equal.
    QTest::newRow("infinity is always new") << inf << inf << false << 1 << 0;
}

void TestDistanceCounter::updateEmits()
{
    QFETCH(double, stored);
    QFETCH(double, value);
    QFETCH(bool, forward);
    QFETCH(int, changed);
    QFETCH(int, forwarded);

    CDistanceCounter counter;
    // Sets the starting value before anything listens, so the signals of this call are not
    // counted.
    counter.updateDistanceValue(stored, false);
    QStringList order;
    connect(&counter, &CDistanceCounter::distanceValueChanged, this,
            [&order](double) { order << QStringLiteral("changed"); });
    connect(&counter, &CDistanceCounter::forwardDistanceToReel, this,
            [&order](double) { order << QStringLiteral("forward"); });
    QSignalSpy forwardSpy(&counter, &CDistanceCounter::forwardDistanceToReel);
    counter.updateDistanceValue(value, forward);
    QCOMPARE(order.count(QStringLiteral("changed")), changed);
    QCOMPARE(order.count(QStringLiteral("forward")), forwarded);
    if (forwarded) {
        // The reel hears of a value only after the change signal has gone out.
        QCOMPARE(order.last(), QStringLiteral("forward"));
        QCOMPARE(forwardSpy.first().first().toDouble(), counter.distanceValue());
    }
}

void TestDistanceCounter::unitTable_data()
{
    QTest::addColumn<DistanceUnit>("unit");
    QTest::addColumn<double>("meters");
    QTest::addColumn<double>("localized");
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("storedMeters");

    // 1.234567891 m reads as 1.23457: localized values are rounded to five decimals.
    QTest::newRow("metre") << Tavrin::Base::Meter << 1.234567891 << 1.23457 << 2.0 << 2.0;
    // The factor to feet is 3.2808, not the reciprocal of 0.3048.
    QTest::newRow("foot") << Tavrin::Base::Feet << 1.0 << 3.2808 << 1.0 << 0.3048;
    // 78.7401574 is 2 x 39.3700787. Multiplying by 0.0254 instead would miss 2 m by about 2e-9,
    // more than unitTable allows.
    QTest::newRow("inch") << Tavrin::Base::Inch << 1.0 << 39.37008 << 78.7401574 << 2.0;
    QTest::newRow("inch, half a metre")
            << Tavrin::Base::Inch << 0.5 << 19.68504 << 78.7401574 << 2.0;
}

void TestDistanceCounter::unitTable()
{
    QFETCH(DistanceUnit, unit);
    QFETCH(double, meters);
    QFETCH(double, localized);
    QFETCH(double, written);
    QFETCH(double, storedMeters);

    CProjectLocaleData::instance()->setUnitType(unit);
    CDistanceCounter counter;
    counter.setDistanceValue(meters);
    QCOMPARE(counter.localizedDistanceValue(), localized);

    // Attached after the first value is set, so only the localized write is counted. That write
    // must differ from the first value in metres, or nothing would be forwarded.
    QSignalSpy forwarded(&counter, &CDistanceCounter::forwardDistanceToReel);
    counter.setLocalizedDistanceValue(written);
    QVERIFY(qAbs(counter.distanceValue() - storedMeters) < 1e-9);
    QCOMPARE(forwarded.count(), 1);
}

void TestDistanceCounter::panTiltProvider()
{
    PanTiltProvider provider;
    QCOMPARE(provider.getPan(), 0.0);
    QCOMPARE(provider.getTilt(), 0.0);
    QCOMPARE(provider.getCameraConstant(), 0.0);
    QCOMPARE(provider.getDistanceOffset(), 0.0);
    QCOMPARE(provider.getCamaeraId(), 0u);

    QSignalSpy pan(&provider, &PanTiltProvider::panChanged);
    QSignalSpy tilt(&provider, &PanTiltProvider::tiltChanged);
    provider.onPanValue(12.5);
    // The repeated value must stay silent: the spy still counts one signal at the end.
    provider.onPanValue(12.5);
    provider.onTiltValue(-3.0);
    provider.onTiltValue(-3.0);
    provider.onLaserCalibrationParameter(850.0, 12.0);
    provider.onCameraIdAvailable(4711);
    QCOMPARE(pan.count(), 1);
    QCOMPARE(tilt.count(), 1);
    QCOMPARE(provider.getPan(), 12.5);
    QCOMPARE(provider.getTilt(), -3.0);
    QCOMPARE(provider.getCameraConstant(), 850.0);
    QCOMPARE(provider.getDistanceOffset(), 12.0);
    QCOMPARE(provider.getCamaeraId(), 4711u);
}

QTEST_GUILESS_MAIN(TestDistanceCounter)
#include "tst_distancecounter.moc"
