/*
 * Drives the one shared GdalGeoProjector through initialisation, conversion, WKT text and failing
 * input, and compares its numbers with gdaltransform and gdalsrsinfo run as separate processes.
 * Tests share the object that instance() returns, so init() deinitialises it before each of them
 * and resetProjector() also sets a projection. World coordinates hold the negated easting in x,
 * the height in y and the northing in z. Scene coordinates are world coordinates with x and z
 * multiplied by the scale, counted from the origin.
 */
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libsharedbase/units/geoprojectorsettings.h"
#include "testsupport/logcapture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <sys/inotify.h>
#include <unistd.h>

using Tavrin::Database::WktPoint;
using Tavrin::View3d::GdalGeoProjector;
using Tavrin::View3d::GeoCoord;
using Tavrin::View3d::GeoProjectorSettings;
using Tavrin::View3d::Vector3D;

// Qt Test runs the slots in the order of declaration, and a projection set by one test outlives
// it, so a test placed ahead of the first one could spoil its starting state.
class TestGeoProjector : public QObject
{
    Q_OBJECT

private slots:
    // First: it needs the projection text the process starts with.
    void firstMapInitTakesTheAcceptedPseudoMercatorText();
    // Not a test: Qt Test calls a slot of this name before each test function and each data row.
    void init();
    void conversionsAgreeWithGdaltransform_data();
    void conversionsAgreeWithGdaltransform();
    void bothPseudoMercatorTextsAreRecognised_data();
    void bothPseudoMercatorTextsAreRecognised();
    void initWithUnknownProjectionTakesTheDefault();
    void initFromMap();
    void initFromMapOutsideTheAreaOfUse();
    void unusableMapPositionLeavesTheProjectorAsItWas_data();
    void unusableMapPositionLeavesTheProjectorAsItWas();
    void wktRoundTrip_data();
    void wktRoundTrip();
    void projectionNamingAFileIsRefusedUnread();
    void failedConversionWarnsOncePerCause();
    void updateByMapTranslationKeepsTheSceneOnTheScreen();
    void pointOnGround();
};

namespace GeoProjectorTest {

// Returns the WKT1 text of a definition on one line, or an empty string when gdalsrsinfo cannot be
// started or takes over 30 seconds. An empty text makes GdalGeoProjector::init() fall back to its
// default projection, so a caller that depends on the system should notice it, as the PROJCS[
// check in conversionsAgreeWithGdaltransform() does.
QString srsText(const QString &definition)
{
    QProcess process;
    process.start(QStringLiteral("gdalsrsinfo"),
                  {QStringLiteral("--single-line"), QStringLiteral("-o"), QStringLiteral("wkt1"),
                   definition});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// gdaltransform as a program of its own: one "x y z" line in, one out.
QList<double> gdaltransform(const QString &from, const QString &to, double x, double y)
{
    QProcess process;
    process.start(QStringLiteral("gdaltransform"),
                  {QStringLiteral("-s_srs"), from, QStringLiteral("-t_srs"), to,
                   QStringLiteral("-output_xy")});
    // 17 significant digits carry a double through text without loss, so a difference found later
    // does not come from this step.
    process.write(QStringLiteral("%1 %2\n").arg(x, 0, 'g', 17).arg(y, 0, 'g', 17).toUtf8());
    // End of input lets gdaltransform finish; with the channel open it would wait for another line
    // until the timeout below.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {};
    // Stays empty or short when the program prints no result, so callers check for two values
    // before they index. The order is x then y, which for EPSG:4326 means longitude then latitude.
    QList<double> values;
    for (const QString &part : QString::fromUtf8(process.readAllStandardOutput())
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values.append(part.toDouble());
    return values;
}

// Sets a projection without initialising. deinit() is needed because initFromMap() changes nothing
// on a projector that is already initialised.
void resetProjector(const QString &projection)
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    projector->deinit();
    projector->setProjectionSystem(projection);
}

} // namespace GeoProjectorTest

using namespace GeoProjectorTest;

void TestGeoProjector::firstMapInitTakesTheAcceptedPseudoMercatorText()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QVERIFY(!projector->initialized());
    // -1 means that no system has been set. Setting one is enough to change it, even without
    // initialisation, as later tests show.
    QCOMPARE(projector->epsgCode(), -1);
    QSignalSpy fromMap(projector, &GdalGeoProjector::initializedFromMap);
    projector->initFromMap(51.0, 7.0, 0);
    QCOMPARE(fromMap.size(), 1);
    QCOMPARE(projector->projectionString(), GeoProjectorSettings::getValidPseudoMercatorWKT());
    // The two texts have to differ, or the comparison above could not tell which of them was
    // taken.
    QVERIFY(projector->projectionString() != GeoProjectorSettings::getDefaultPseudoMercatorWKT());
    QCOMPARE(projector->epsgCode(),
             GdalGeoProjector::epsgCodeFromWkt(GeoProjectorSettings::getValidPseudoMercatorWKT()));
    // Pseudo-Mercator stretches lengths by 1/cos(latitude), and the scale takes that back: at 51
    // degrees it is about 0.629.
    QVERIFY(std::fabs(projector->scale() - std::cos(51.0 * M_PI / 180)) < 1e-12);
    projector->deinit();
}

// Ends the initialised state but not the projection, whose text survives deinit(). Tests that
// depend on a particular system therefore call resetProjector() themselves.
void TestGeoProjector::init()
{
    GdalGeoProjector::instance()->deinit();
}

void TestGeoProjector::conversionsAgreeWithGdaltransform_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::newRow("3857 Munich") << 3857 << 11.575 << 48.137;
    QTest::newRow("25832 Cologne") << 25832 << 6.9583 << 50.9413;
    // This system rests on another datum than WGS 84, so the row covers the datum shift as well as
    // the projection.
    QTest::newRow("31467 Kassel") << 31467 << 9.4797 << 51.3127;
}

void TestGeoProjector::conversionsAgreeWithGdaltransform()
{
    QFETCH(int, code);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const QString epsg = QStringLiteral("EPSG:%1").arg(code);
    const QString wkt = srsText(epsg);
    QVERIFY(wkt.startsWith(QLatin1String("PROJCS[")));
    // The text is accepted with the WKT: prefix, as here, and without it, as in
    // initFromMapOutsideTheAreaOfUse().
    resetProjector(QStringLiteral("WKT:") + wkt);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QCOMPARE(projector->epsgCode(), code);

    const QList<double> projected =
            gdaltransform(QStringLiteral("EPSG:4326"), epsg, longitude, latitude);
    QCOMPARE(projected.size(), 2);
    // Angles go in as radians with the longitude first, whereas initFromMap() and
    // sceneCoordsFromGeoCoords() take degrees with the latitude first. Swapped arguments would
    // compile without complaint.
    const Vector3D<double> world =
            projector->cartesianCoords(longitude * M_PI / 180, latitude * M_PI / 180, 123.5);
    QVERIFY2(std::fabs(-world.x - projected[0]) < 1e-3 && std::fabs(world.z - projected[1]) < 1e-3,
             qPrintable(QStringLiteral("%1 %2 vs %3 %4")
                                .arg(-world.x, 0, 'f', 4)
                                .arg(world.z, 0, 'f', 4)
                                .arg(projected[0], 0, 'f', 4)
                                .arg(projected[1], 0, 'f', 4)));
    // The height is neither projected nor scaled; it passes straight through to y, and geoCoords()
    // hands it back as the altitude.
    QCOMPARE(world.y, 123.5);

    // Back from a point 250 m east and 80 m north of it.
    const QList<double> geographic =
            gdaltransform(epsg, QStringLiteral("EPSG:4326"), projected[0] + 250, projected[1] + 80);
    QCOMPARE(geographic.size(), 2);
    const GeoCoord geo =
            projector->geoCoords(Vector3D<double>(-(projected[0] + 250), 7, projected[1] + 80));
    // 1 mm is about 1e-8 degrees.
    QVERIFY(std::fabs(geo.lon() * 180 / M_PI - geographic[0]) < 1e-8);
    QVERIFY(std::fabs(geo.lat() * 180 / M_PI - geographic[1]) < 1e-8);
    QCOMPARE(geo.alt(), 7.0);

    // Through the scene: initialised at the projected point, the point lies at the origin and
    // scene positions are metres (scale 1 outside pseudo-Mercator).
    QString projection = QStringLiteral("WKT:") + wkt;
    // Four decimals round the position to a tenth of a millimetre, well inside the 1 mm allowed
    // for the scene coordinates below.
    projector->init(WktPoint(QString::number(projected[0], 'f', 4),
                             QString::number(projected[1], 'f', 4), QStringLiteral("10"),
                             QStringLiteral("0")),
                    projection);
    QVERIFY(projector->initialized());
    const double s = projector->scale();
    if (code == 3857)
        QVERIFY(std::fabs(s - std::cos(latitude * M_PI / 180)) < 1e-7);
    else
        QCOMPARE(s, 1.0);
    const QVector3D scene = projector->sceneCoordsFromGeoCoords(geographic[1], geographic[0]);
    // For Munich s is about 0.667, so 250 m east and 80 m north in the projection become about
    // -166.8 and 53.4 in the scene. For the other rows s is 1 and the values are -250 and 80.
    QVERIFY(std::fabs(scene.x() - (-250 * s)) < 1e-3);
    QVERIFY(std::fabs(scene.z() - 80 * s) < 1e-3);
}

void TestGeoProjector::bothPseudoMercatorTextsAreRecognised_data()
{
    QTest::addColumn<QString>("projection");
    QTest::newRow("default") << GeoProjectorSettings::getDefaultPseudoMercatorWKT();
    QTest::newRow("ESRI web Mercator") << GeoProjectorSettings::getValidPseudoMercatorWKT();
}

void TestGeoProjector::bothPseudoMercatorTextsAreRecognised()
{
    QFETCH(QString, projection);
    resetProjector(projection);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QVERIFY(projector->isPseudoMercator());
    // One reference serves both rows: whichever text is set, the coordinates have to be those of
    // EPSG:3857.
    const QList<double> expected =
            gdaltransform(QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:3857"), 8.5, 47.3);
    QCOMPARE(expected.size(), 2);
    const Vector3D<double> world =
            projector->cartesianCoords(8.5 * M_PI / 180, 47.3 * M_PI / 180, 0);
    QVERIFY(std::fabs(-world.x - expected[0]) < 1e-3);
    QVERIFY(std::fabs(world.z - expected[1]) < 1e-3);
    QString text = projection;
    projector->init(WktPoint(QString::number(expected[0], 'f', 3),
                             QString::number(expected[1], 'f', 3), QStringLiteral("0"),
                             QStringLiteral("0")),
                    text);
    // The scale comes from the latitude recovered from a position rounded to millimetres, hence a
    // wider tolerance than after initFromMap(), which is given the latitude itself.
    QVERIFY(std::fabs(projector->scale() - std::cos(47.3 * M_PI / 180)) < 1e-7);
}

void TestGeoProjector::initWithUnknownProjectionTakesTheDefault()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    // An empty text and an explicit unknown marker take the same path: init() writes the default
    // text back into its argument and goes on with it.
    for (const QString &unknown : {QString(), QStringLiteral("WKT:UNKNOWN")}) {
        projector->deinit();
        // The spies start after deinit(), so they count what init() emits and nothing from the
        // reset.
        QSignalSpy location(projector, &GdalGeoProjector::geoLocationChanged);
        QSignalSpy map(projector, &GdalGeoProjector::mapResetRequest);
        QSignalSpy scene(projector, &GdalGeoProjector::sceneResetRequest);
        QString projection = unknown;
        // 1,000,000 m east, 6,000,000 m north in pseudo-Mercator.
        projector->init(WktPoint(QStringLiteral("1000000"), QStringLiteral("6000000"),
                                 QStringLiteral("12"), QStringLiteral("0")),
                        projection);
        QCOMPARE(projection, GeoProjectorSettings::getDefaultPseudoMercatorWKT());
        QCOMPARE(projector->projectionString(), projection);
        QCOMPARE(projector->epsgCode(), 3857);
        const QList<double> geographic = gdaltransform(
                QStringLiteral("EPSG:3857"), QStringLiteral("EPSG:4326"), 1000000, 6000000);
        // value(1) gives 0 when gdaltransform returned nothing; s is then 1 and the next check
        // fails instead of reading past the list.
        const double s = std::cos(geographic.value(1) * M_PI / 180);
        QVERIFY(std::fabs(projector->scale() - s) < 1e-9);
        // The origin is stored scaled. 6,000,000 m north is about 47.4 degrees, where s is about
        // 0.677, so x is about -677,500, while the height of 12 stays as it is.
        QVERIFY(std::fabs(projector->origin().x - (-1000000 * s)) < 1e-3);
        QCOMPARE(projector->origin().y, 12.0);
        QCOMPARE(location.size() + map.size() + scene.size(), 3);
    }
    // The text survives deinit but is hidden.
    projector->deinit();
    QVERIFY(projector->projectionString().isEmpty());
}

void TestGeoProjector::initFromMap()
{
    resetProjector(GeoProjectorSettings::getDefaultPseudoMercatorWKT());
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QSignalSpy fromMap(projector, &GdalGeoProjector::initializedFromMap);
    QSignalSpy region(projector, &GdalGeoProjector::locationWithinProjectionRegion);
    projector->initFromMap(48.0, 11.0, 500);
    QVERIFY(projector->initialized());
    QVERIFY(projector->isPseudoMercator());
    QCOMPARE(fromMap.size(), 1);
    QCOMPARE(region.size(), 1);
    QCOMPARE(region.at(0).at(0).toBool(), true);
    QVERIFY(std::fabs(projector->scale() - std::cos(48.0 * M_PI / 180)) < 1e-12);
    // The origin is converted back to degrees, so these two lines check the way there and the way
    // back together.
    QVERIFY(std::fabs(projector->latit() - 48.0) < 1e-9);
    QVERIFY(std::fabs(projector->longit() - 11.0) < 1e-9);
    QCOMPARE(projector->getOriginY(), 500.0);

    // Initialised: nothing changes, nothing is emitted.
    const Vector3D<double> origin = projector->origin();
    // A position far from the first one, so an origin computed anew would show in the comparison
    // below.
    projector->initFromMap(10.0, 10.0, 0);
    QCOMPARE(fromMap.size(), 1);
    QCOMPARE(projector->origin(), origin);
}

void TestGeoProjector::initFromMapOutsideTheAreaOfUse()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    resetProjector(srsText(QStringLiteral("EPSG:31467")));
    QSignalSpy region(projector, &GdalGeoProjector::locationWithinProjectionRegion);
    projector->initFromMap(40.0, 9.0, 0); // south of zone 3's area
    QCOMPARE(region.size(), 1);
    QCOMPARE(region.at(0).at(0).toBool(), false);
    resetProjector(srsText(QStringLiteral("EPSG:31467")));
    projector->initFromMap(51.0, 9.0, 0);
    // The spy lives on across resetProjector(), so the index counts the initFromMap() calls of
    // this test: 0 for 40 degrees north, 1 for 51, 2 for the system below.
    QCOMPARE(region.at(1).at(0).toBool(), true);
    // A code missing from the table: all-zero bounds.
    resetProjector(srsText(QStringLiteral("EPSG:2056")));
    QCOMPARE(projector->epsgCode(), 2056);
    // The position is in Switzerland, where EPSG:2056 is used, and the answer is still false:
    // without bounds in the table no ordinary position counts as inside.
    projector->initFromMap(46.9, 7.4, 0);
    QCOMPARE(region.at(2).at(0).toBool(), false);
}

void TestGeoProjector::unusableMapPositionLeavesTheProjectorAsItWas_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("NaN latitude") << nan << 9.0;
    QTest::newRow("NaN longitude") << 47.0 << nan;
    QTest::newRow("infinite longitude") << 47.0 << -inf;
    QTest::newRow("past the north pole") << 95.0 << 9.0;
    // Half a degree too far is enough; the limits are the poles themselves, not some wider margin.
    QTest::newRow("past the south pole") << -90.5 << 9.0;
}

void TestGeoProjector::unusableMapPositionLeavesTheProjectorAsItWas()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    // Pseudo-Mercator makes the scale depend on the latitude, so a bad latitude could spoil the
    // scale as well as the origin.
    resetProjector(GeoProjectorSettings::getValidPseudoMercatorWKT());
    QSignalSpy location(projector, &GdalGeoProjector::geoLocationChanged);
    projector->initFromMap(latitude, longitude, 0);
    QVERIFY(!projector->initialized());
    QCOMPARE(location.size(), 0);

    // A drag to or from such a position keeps the origin and the scale.
    projector->initFromMap(47.0, 9.0, 0);
    const Vector3D<double> origin = projector->origin();
    const double scale = projector->scale();
    // Drops the signal of the valid initFromMap() above, so the count of 0 below speaks for the
    // two drags alone.
    location.clear();
    // The bad position is first the end and then the start of the drag, since checking one of them
    // would not cover the other.
    projector->updateByMapTranslation(47.0, 9.0, latitude, longitude);
    projector->updateByMapTranslation(latitude, longitude, 47.0, 9.0);
    QCOMPARE(location.size(), 0);
    QCOMPARE(projector->origin(), origin);
    QCOMPARE(projector->scale(), scale);
    // A NaN in the origin or the scale would spread into later conversions; a finite coordinate at
    // a good position shows that none got in.
    QVERIFY(std::isfinite(projector->sceneCoordsFromGeoCoords(47.001, 9.001).x()));
}

void TestGeoProjector::wktRoundTrip_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<int>("flags");
    // The coordinates of these rows are exact in binary floating point, so a difference after the
    // round trip comes from the conversion and not from the literals.
    QTest::newRow("UTM") << QStringLiteral("EPSG:25832") << QVector3D(12.25f, 3.5f, -7.125f) << 4;
    QTest::newRow("Gauss-Krueger far")
            << QStringLiteral("EPSG:31467") << QVector3D(-1500.5f, -2.75f, 2200.25f) << 0;
    QTest::newRow("pseudo-Mercator")
            << QStringLiteral("EPSG:3857") << QVector3D(33.5f, 1, 44.25f) << 8;
}

void TestGeoProjector::wktRoundTrip()
{
    QFETCH(QString, definition);
    QFETCH(QVector3D, position);
    QFETCH(int, flags);
    QString projection = srsText(definition);
    resetProjector(projection);
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    projector->init(WktPoint(QStringLiteral("3512345.678"), QStringLiteral("5712345.432"),
                             QStringLiteral("101.5"), QStringLiteral("0")),
                    projection);
    // The flags go into the text as its fourth number, M. In the UTM row, with scale 1, the
    // position (12.25, 3.5, -7.125) becomes easting 3512345.678 - 12.25 = 3512333.428, northing
    // 5712345.432 - 7.125 = 5712338.307 and height 101.5 + 3.5 = 105.
    const QString wkt = projector->wktStringForWorldPos(position, flags);
    QVERIFY(wkt.startsWith(QLatin1String("POINT ZM(")));
    QVERIFY(wkt.endsWith(QStringLiteral(" %1)").arg(flags)));
    const QVector3D back = projector->worldPosForWktString(wkt);
    // Seven digits in front of the point leave six behind it in 13 significant digits.
    QVERIFY2(
            (back - position).length() < 1e-4f,
            qPrintable(wkt
                       + QStringLiteral(" -> %1 %2 %3").arg(back.x()).arg(back.y()).arg(back.z())));
    // One point is already in the list, to show that convertToWktPoints() appends: 1 + 2 gives 3.
    // Index 2 is then the scene origin, which has to give back the easting passed to init().
    QVector<WktPoint> points{WktPoint(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"))};
    projector->convertToWktPoints({position, QVector3D(0, 0, 0)}, points);
    QCOMPARE(points.size(), 3);
    QCOMPARE(points[2].X, QStringLiteral("3512345.678"));
    QCOMPARE(points[2].M, QStringLiteral("0"));
}

void TestGeoProjector::projectionNamingAFileIsRefusedUnread()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zone.prj"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds a valid system other than the one set below, so reading it would turn the
    // code from 25832 into 25833.
    file.write(srsText(QStringLiteral("EPSG:25833")).toUtf8());
    file.close();

    GdalGeoProjector *projector = GdalGeoProjector::instance();
    resetProjector(srsText(QStringLiteral("EPSG:25832")));
    QCOMPARE(projector->epsgCode(), 25832);

    // Non-blocking, so that read() returns -1 at once when there is no event; otherwise the loop
    // below would hang exactly when the file is left alone.
    const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(notify >= 0);
    // Added after the file was written and closed, so the test's own writing does not show up as
    // an event.
    QVERIFY(inotify_add_watch(notify, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS) >= 0);
    char buffer[4096];
    for (const QString &text : {path, QStringLiteral("WKT:") + path}) {
        projector->setProjectionSystem(text);
        // A refused text leaves the system set before in place.
        QCOMPARE(projector->epsgCode(), 25832);
        QCOMPARE(::read(notify, buffer, sizeof buffer), ssize_t(-1));
    }
    // The watch does see a reader.
    QVERIFY(file.open(QIODevice::ReadOnly));
    file.readAll();
    file.close();
    // Without this counter-check a watch that reports nothing would let the loop above pass
    // whatever the projector did.
    QVERIFY(::read(notify, buffer, sizeof buffer) > 0);
    ::close(notify);
}

void TestGeoProjector::failedConversionWarnsOncePerCause()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    resetProjector(srsText(QStringLiteral("EPSG:25832")));
    LogCapture log;
    // Latitude far beyond the pole: PROJ cannot transform it.
    for (int i = 0; i < 3; ++i) {
        const Vector3D<double> world = projector->cartesianCoords(0, 100.0, 0);
        // A failed conversion gives zeros and no exception, so the log is where the failure
        // becomes visible.
        QCOMPARE(world, Vector3D<double>(0, 0, 0));
    }
    const QStringList warnings =
            log.texts("[Log][warning]", QStringLiteral("Tavrin::GeoProjector"));
    // Three failures with the same cause leave one line in the log, which keeps a conversion
    // repeated many times from flooding it.
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().contains(QStringLiteral("Coordinate transformation failed.")));
    // A good point still converts afterwards.
    QVERIFY(projector->cartesianCoords(9 * M_PI / 180, 50 * M_PI / 180, 0).z > 5000000);
}

void TestGeoProjector::updateByMapTranslationKeepsTheSceneOnTheScreen()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    resetProjector(GeoProjectorSettings::getValidPseudoMercatorWKT());
    projector->initFromMap(50.0, 8.0, 0);
    // Taken before the drag: about -71.6 in x and 111.3 in z, for a thousandth of a degree east
    // and north of the origin.
    const QVector3D start = projector->sceneCoordsFromGeoCoords(50.001, 8.001);
    QSignalSpy location(projector, &GdalGeoProjector::geoLocationChanged);
    // The arguments are the start and then the end of the drag, latitude first in both pairs.
    projector->updateByMapTranslation(50.001, 8.001, 50.002, 8.003);
    QCOMPARE(location.size(), 1);
    // The end position now lies where the start position was in the scene.
    const QVector3D end = projector->sceneCoordsFromGeoCoords(50.002, 8.003);
    QVERIFY2((end - start).length() < 1e-2f,
             qPrintable(QStringLiteral("%1 %2").arg((end - start).x()).arg((end - start).z())));
    // The scale follows the end of the drag, 50.002 degrees, and no longer the latitude given to
    // initFromMap().
    QVERIFY(std::fabs(projector->scale() - std::cos(50.002 * M_PI / 180)) < 1e-12);
}

void TestGeoProjector::pointOnGround()
{
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    resetProjector(GeoProjectorSettings::getValidPseudoMercatorWKT());
    // Not initialised: origin (0, 0, 0), and the scene origin gives (0, 0, 0).
    QCOMPARE(projector->geoCoordsDegFromPointOnGround(0, 0, 0), QVector3D(0, 0, 0));
    projector->initFromMap(47.0, 9.0, 0);
    // The result has the longitude in x and the latitude in y, the reverse of initFromMap().
    // Floats near 47 are about 4e-6 apart, which the tolerance of 1e-5 has to allow for.
    const QVector3D onGround = projector->geoCoordsDegFromPointOnGround(0, 0, 0);
    QVERIFY(std::fabs(onGround.x() - 9.0f) < 1e-5f && std::fabs(onGround.y() - 47.0f) < 1e-5f);
    // A point above the ground goes down along the ray onto it.
    const QVector3D above = projector->geoCoordsDegFromPointOnGround(10, 5, 10, QVector3D(1, 1, 0));
    const QVector3D below = projector->geoCoordsDegFromPointOnGround(5, 0, 10);
    QVERIFY((above - below).length() < 1e-6f);
    // A level ray cannot reach the ground: the point is used as it is.
    LogCapture log;
    // The direction has no y part, so no multiple of it takes away the height of 3.
    projector->geoCoordsDegFromPointOnGround(0, 3, 0, QVector3D(1, 0, 0));
    QVERIFY(!log.linesContaining(QStringLiteral("Intersection for point on ground")).isEmpty());
}

QTEST_GUILESS_MAIN(TestGeoProjector)
#include "tst_geoprojector.moc"
