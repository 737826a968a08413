/*
 * Checks the texts UnitConv makes from millimetre values, its conversion between clock hours and
 * angles, and how PASettings is loaded and saved. The first two are table driven: a _data method
 * fills the rows and the method it is named after runs once per row. The settings tests work on
 * ini files in a temporary directory and close each QSettings before the next one opens the file,
 * because its destructor writes out pending changes.
 */
#include "libphotoassist/paunits.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Tavrin::PhotoAssistent;

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void clockPositions_data();
    void clockPositions();
    void settingsRoundTrip();
    void unreadableValuesFallBack();
};

void TestUnits::labels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // The units travel through the table as int, which spares the enum a meta type declaration;
    // labels() casts them back.
    const int metric = MeasureUnitMetric;
    const int imperial = MeasureUnitImperial;
    QTest::newRow("rounded up to 100 mm") << "len" << 99.6 << metric << "100 mm";
    QTest::newRow("centimetres") << "len" << 150.0 << metric << "15.0 cm";
    QTest::newRow("one metre") << "len" << 1000.0 << metric << "1.000 m";
    // The unit follows the magnitude. Judged by its sign, -1500 would count as a short length and
    // not be shown in metres.
    QTest::newRow("negative metres") << "len" << -1500.0 << metric << "-1.500 m";
    QTest::newRow("forced large") << "large" << 50.0 << metric << "0.050 m";
    QTest::newRow("one foot") << "len" << 304.8 << imperial << "1.000'";
    QTest::newRow("inches") << "len" << 100.0 << imperial << "3.94''";
    QTest::newRow("forced feet") << "large" << 100.0 << imperial << "0.328'";
    // With no unit set the text is in inches: 150 / 25.4 = 5.906, shown as 5.91.
    QTest::newRow("no unit is imperial") << "len" << 150.0 << int(MeasureUnitNone) << "5.91''";
    // These two rows keep the small unit however long the value is: 1500 mm is not turned into
    // metres, nor 59.06 inches into feet.
    QTest::newRow("whole millimetres") << "small" << 1500.0 << metric << "1500 mm";
    QTest::newRow("whole inches") << "small" << 1500.0 << imperial << "59.06''";
    QTest::newRow("bare number") << "bare" << 150.0 << metric << "15.0";
    // The unit is chosen before rounding: 99999 / 100 = 999.99 still counts as square centimetres
    // and only then rounds to 1000.0. One square millimetre more gives 0.10 square metres.
    QTest::newRow("square centimetres") << "area" << 99999.0 << metric << "1000.0 cm\u00b2";
    QTest::newRow("square metres") << "area" << 100000.0 << metric << "0.10 m\u00b2";
    QTest::newRow("square foot") << "area" << 92903.04 << imperial << "1.00 ft\u00b2";
    QTest::newRow("square inch") << "area" << 645.16 << imperial << "1.0 inch\u00b2";
}

void TestUnits::labels()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(QString, text);
    const auto u = MeasureUnit(unit);
    QString result;
    if (kind == "len")
        result = UnitConv::lenStr(value, u);
    else if (kind == "large")
        result = UnitConv::lenStr(value, u, true, true, false);
    else if (kind == "small")
        result = UnitConv::mmOrInchStr(value, u);
    else if (kind == "bare")
        result = UnitConv::lenStr(value, u, false, false, false);
    else
        result = UnitConv::areaStr(value, u);
    QCOMPARE(result, text);
}

// An hour is 30 degrees, running against the angle, with 3 o'clock at 0: the angle is 90 - 30 *
// hour, wrapped into one turn. So 1.5 gives 45, and 6 gives -90, which becomes 270. Backwards, 180
// gives (90 - 180) / 30 = -3, which becomes 9. Twelve o'clock comes back as 0, not 12.
void TestUnits::clockPositions_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::newRow("3 o'clock") << "toAngle" << 3.0 << 0.0;
    QTest::newRow("15 is 3") << "toAngle" << 15.0 << 0.0;
    QTest::newRow("12 o'clock") << "toAngle" << 12.0 << 90.0;
    QTest::newRow("9 o'clock") << "toAngle" << 9.0 << 180.0;
    QTest::newRow("6 o'clock") << "toAngle" << 6.0 << 270.0;
    QTest::newRow("half past one") << "toAngle" << 1.5 << 45.0;
    QTest::newRow("0 degrees") << "toHour" << 0.0 << 3.0;
    QTest::newRow("90 degrees is 0") << "toHour" << 90.0 << 0.0;
    QTest::newRow("450 degrees") << "toHour" << 450.0 << 0.0;
    QTest::newRow("180 degrees") << "toHour" << 180.0 << 9.0;
    QTest::newRow("-90 degrees") << "toHour" << -90.0 << 6.0;
}

void TestUnits::clockPositions()
{
    QFETCH(QString, direction);
    QFETCH(double, in);
    QFETCH(double, out);
    // QCOMPARE allows a relative error for doubles, which shrinks to nothing at 0, so rows
    // expecting 0 need exactly 0.
    QCOMPARE(direction == "toAngle" ? UnitConv::clockH2AngleDEG(in) : UnitConv::angleDEG2ClockH(in),
             out);
}

void TestUnits::settingsRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("pa.ini");
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue("Preferences/MeasureUnit", "M");
        store.setValue("Preferences/pipeDiameterMM", 250);
        store.setValue("Preferences/colMeasures", QColor(Qt::magenta));
    }
    PASettings settings;
    {
        QSettings store(file, QSettings::IniFormat);
        settings.Load(store);
    }
    QCOMPARE(settings.measureUnit, MeasureUnitImperial);
    QCOMPARE(settings.pipeDiameterMM, 250);
    QCOMPARE(settings.colMeasures, QColor(Qt::magenta));
    // Neither this colour nor the field of view was stored, so both values are the defaults.
    QCOMPARE(settings.colHour, QColor(255, 165, 0));
    QCOMPARE(settings.fovYDEG, 37.5);

    // Save does not write this value to a store without the key; otherwise the later load would
    // give 52.5 instead of 37.5.
    settings.fovYDEG = 52.5;
    // Only the size changes here. The bold flag checked later comes from the default font and has
    // to survive saving and loading.
    settings.fontLarge.setPointSize(14);
    {
        QSettings store(file, QSettings::IniFormat);
        settings.Save(store);
    }
    {
        QSettings store(file, QSettings::IniFormat);
        QCOMPARE(store.value("Preferences/MeasureUnit").toString(), QString("ft"));
        QCOMPARE(store.value("Preferences/fovYDistanceMM").toString(), QString("322.000000"));
        PASettings loaded;
        loaded.Load(store);
        // Without a stored value of its own, the field of view is the default again.
        QCOMPARE(loaded.fovYDEG, 37.5);
        QCOMPARE(loaded.fontLarge.pointSize(), 14);
        QVERIFY(loaded.fontLarge.bold());
        QCOMPARE(loaded.colMeasures, QColor(Qt::magenta));
        QCOMPARE(loaded.measureUnit, MeasureUnitImperial);
    }
    // A stored field of view stays as the store had it, whatever the record holds.
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue("Preferences/fovYDEG", "41.25");
        // The record still holds 52.5 at this point, so an overwritten key would show up as that
        // number.
        settings.Save(store);
        QCOMPARE(store.value("Preferences/fovYDEG").toString(), QString("41.25"));
        PASettings loaded;
        loaded.Load(store);
        QCOMPARE(loaded.fovYDEG, 41.25);
    }
}

void TestUnits::unreadableValuesFallBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("broken.ini");
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue("Preferences/pipeDiameterMM", "wide");
        // QString's number parsing accepts "nan" as a valid double, so a successful conversion
        // alone does not make the value usable.
        store.setValue("Preferences/fovYDEG", "nan");
        store.setValue("Preferences/fovYHeightMM", "tall");
        store.setValue("Preferences/colCylinder1", "no colour");
        store.setValue("Preferences/fontSmall", "");
    }
    PASettings settings;
    // Both fields start away from their defaults. A Load that merely skipped unreadable keys would
    // leave 999 and red, so it has to assign 300 and green itself.
    settings.pipeDiameterMM = 999;
    settings.colCylinder1 = Qt::red;
    // Declared after the temporary directory, so it is destroyed first and the file is closed
    // before the directory is removed.
    QSettings store(file, QSettings::IniFormat);
    settings.Load(store);
    QCOMPARE(settings.pipeDiameterMM, 300);
    QCOMPARE(settings.fovYDEG, 37.5);
    QCOMPARE(settings.fovYHeightMM, 300.0);
    QCOMPARE(settings.colCylinder1, QColor(Qt::green));
    QCOMPARE(settings.fontSmall.family(), QString("Arial"));
    QCOMPARE(settings.measureUnit, MeasureUnitMetric);
}

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
