/*
 * Exports georeferenced plans to GeoTIFF and checks the files from outside, through the gdalinfo
 * tool and a GDAL script in Python. Helpers build a patterned picture and a plan snapshot, which
 * go straight into the static export or into the asynchronous worker; one test instead hands over
 * a loaded background image and the shared projector. Results are compared as return codes,
 * progress steps, corner coordinates and pixels. The projector is a singleton, so that test has to
 * set it up before a successful export and shuts it down again at its end.
 */
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/geo/geotiff.h"
#include "libscene3d/plans/backgroundimage.h"
#include "libsharedbase/units/geoprojectorsettings.h"
#include "testsupport/logcapture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <Qt3DRender/QCamera>

#include <ogr_spatialref.h>

using Tavrin::View3d::GeoTiff;
using Tavrin::View3d::GeoTiffWorker;
using Tavrin::View3d::Vector3D;

namespace {

QString utmWkt()
{
    OGRSpatialReference srs;
    srs.importFromEPSG(25832);
    char *wkt = nullptr;
    // GDAL allocates the string here and leaves it to the caller, so it is copied into a QString
    // before CPLFree releases it.
    srs.exportToWkt(&wkt);
    const QString result = QString::fromUtf8(wkt);
    CPLFree(wkt);
    return result;
}

// A picture whose every pixel tells its place, across tile borders.
QImage patternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 3 + y * 7) % 256));
    }
    return image;
}

// A plan as the background image lies: moved to p, its picture turned half about the vertical.
GeoTiff::PlanSnapshot planAt(const QString &imagePath, const QVector3D &p)
{
    GeoTiff::PlanSnapshot plan;
    plan.imagePath = imagePath;
    // The move comes before the turn in the matrix product, so the turn happens about the plan's
    // own centre and p stays the place of that centre.
    plan.fullTransform.translate(p);
    plan.fullTransform.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    plan.projectorInitialized = true;
    // Scene x runs against the easting, hence the negative first value: with p.x = -10 the centre
    // lies at -(-512300 - 10) = 512310. The northing keeps its sign: p.z = 20 gives 5712820.
    plan.origin = Vector3D<double>(-512300.0, 35.0, 5712800.0);
    plan.scale = 1.0;
    // The projection travels as text behind the prefix "WKT:"; failures() shows that the prefix
    // with nothing behind it is refused.
    plan.projection = QStringLiteral("WKT:") + utmWkt();
    plan.epsgCode = 25832;
    return plan;
}

QJsonObject gdalinfo(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("gdalinfo"), {QStringLiteral("-json"), path});
    // A tool that is not installed, hangs for a minute or rejects the file gives an empty object,
    // so the caller's comparisons fail instead of the test hanging.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
}

// The raster as GDAL reads it, pixel-interleaved RGB.
QByteArray gdalPixels(const QString &path)
{
    QProcess python;
    python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\nfrom osgeo import gdal\nds = gdal.Open(sys.argv[1])\n"
                            "w, h = ds.RasterXSize, ds.RasterYSize\n"
                            "sys.stdout.buffer.write(ds.ReadRaster(0, 0, w, h, band_list=[1, 2, 3],"
                            " buf_pixel_space=3, buf_line_space=3 * w, buf_band_space=1))\n"),
             path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    return python.readAllStandardOutput();
}

QByteArray rgbOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray result;
    // Copied row by row because QImage pads its scan lines to multiples of 4 bytes: at a width of
    // 10 a row holds 30 bytes of colour but takes up 32.
    for (int y = 0; y < rgb.height(); ++y)
        result.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    return result;
}

// A missing list or an index beyond its end reads as 0, so an incomplete answer of gdalinfo shows
// up as a failed comparison, not as a crash.
double member(const QJsonValue &value, int index)
{
    return value.toArray().at(index).toDouble();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration; outputPath_data() is no test
// of its own but supplies the rows for outputPath().
class TestGeoTiff : public QObject
{
    Q_OBJECT

private slots:
    void progressOfASmallPlan();
    void fileAsGdalReadsIt();
    void failures();
    void foreignFileIsKept();
    void outputPath_data();
    void outputPath();
    void workerReportsOnItsThread();
    void planThroughTheProjector();
};

void TestGeoTiff::progressOfASmallPlan()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(patternImage(4, 3).save(png));
    QList<int> steps;
    const GeoTiff::ExportResult result = GeoTiff::exportSnapshotToGeoTiff(
            planAt(png, QVector3D()), dir.filePath(QStringLiteral("plan.tif")),
            [&steps](int progress, const QString &) { steps.append(progress); });
    QCOMPARE(result, GeoTiff::Success);
    // The exact sequence is pinned, including the step back from 82 to 80: whoever shows this
    // progress must not rely on rising values. workerReportsOnItsThread() expects the same list,
    // so a changed step has to be changed in both.
    QCOMPARE(steps, (QList<int>{0, 10, 30, 50, 55, 58, 64, 78, 82, 80, 83, 86, 90, 94, 98, 100}));
}

void TestGeoTiff::fileAsGdalReadsIt()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("site.png"));
    // Larger than one block of 512 in both directions, so the file needs two by two blocks, of
    // which three are only partly filled by the picture.
    const QImage image = patternImage(600, 530);
    QVERIFY(image.save(png));
    const QString tif = dir.filePath(QStringLiteral("site.tif"));
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(png, QVector3D(-10, 0, 20)), tif, {}),
             GeoTiff::Success);

    const QJsonObject info = gdalinfo(tif);
    QVERIFY(!info.isEmpty());
    QCOMPARE(member(info["size"], 0), 600.0);
    QCOMPARE(member(info["size"], 1), 530.0);
    const QJsonArray bands = info["bands"].toArray();
    QCOMPARE(bands.size(), 3);
    for (const QJsonValue &band : bands) {
        QCOMPARE(band["type"].toString(), QStringLiteral("Byte"));
        QCOMPARE(member(band["block"], 0), 512.0);
        QCOMPARE(member(band["block"], 1), 512.0);
    }
    const QJsonObject structure = info["metadata"]["IMAGE_STRUCTURE"].toObject();
    QCOMPARE(structure["COMPRESSION"].toString(), QStringLiteral("DEFLATE"));
    // Predictor 2 stores differences between neighbouring pixels before compressing. Like DEFLATE
    // it loses nothing, which is why the pixels can be compared for equality below.
    QCOMPARE(structure["PREDICTOR"].toString(), QStringLiteral("2"));
    // The number stands without quotes as in WKT 2, where the code is written as an ID; the older
    // AUTHORITY form would quote it.
    QVERIFY(info["coordinateSystem"]["wkt"].toString().contains("\"EPSG\",25832"));

    // The plan's centre lies at easting 512310, northing 5712820; it is 100 m wide and
    // 530/600 of that high, north up.
    const double halfHeight = 100.0 * 530 / 600 / 2;
    const QJsonObject corners = info["cornerCoordinates"].toObject();
    // The corners are outer pixel edges, not pixel centres: 512310 - 50 = 512260 to the west, and
    // 5712820 + 44.167 = 5712864.167 to the north.
    QVERIFY(qAbs(member(corners["upperLeft"], 0) - 512260.0) < 1e-3);
    QVERIFY(qAbs(member(corners["upperLeft"], 1) - (5712820.0 + halfHeight)) < 1e-3);
    QVERIFY(qAbs(member(corners["lowerRight"], 0) - 512360.0) < 1e-3);
    QVERIFY(qAbs(member(corners["lowerRight"], 1) - (5712820.0 - halfHeight)) < 1e-3);

    // The half turn of the plan must not show in the file: rows and columns come out in the order
    // of the PNG.
    QCOMPARE(gdalPixels(tif), rgbOf(image));
    // Only the GeoTIFF is left in the folder, no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"site.png", "site.tif"}));
}

void TestGeoTiff::failures()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(patternImage(8, 8).save(png));

    GeoTiff::PlanSnapshot uninitialised = planAt(png, QVector3D());
    uninitialised.projectorInitialized = false;
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(uninitialised, dir.filePath("a.tif"), {}),
             GeoTiff::ProjectionError);
    // The refused export must not leave an empty or partial file behind either.
    QVERIFY(!QFile::exists(dir.filePath("a.tif")));

    {
        // The block limits the capture to this one export, whose message has to name the path that
        // could not be loaded.
        LogCapture log;
        QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(dir.filePath("gone.png"), QVector3D()),
                                                  dir.filePath("b.tif"), {}),
                 GeoTiff::ImageError);
        QCOMPARE(log.texts("[Log][error  ]", "Tavrin::BackgroundImage"),
                 QStringList{"Failed to load image for export from path: "
                             + dir.filePath("gone.png")});
    }

    GeoTiff::PlanSnapshot noProjection = planAt(png, QVector3D());
    // The projector counts as initialised here, so this reaches the case of an empty projection
    // text, unlike the first export above.
    noProjection.projection = QStringLiteral("WKT:");
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(noProjection, dir.filePath("c.tif"), {}),
             GeoTiff::ProjectionError);

    // A folder that cannot be written (a file stands where the folder should be).
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // The empty file has to exist on disk under this name, so that "blocked/d.tif" has no folder
    // to go into.
    blocker.close();
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(png, QVector3D()),
                                              dir.filePath("blocked/d.tif"), {}),
             GeoTiff::FileWriteError);
}

void TestGeoTiff::foreignFileIsKept()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.v1.png"));
    const QString second = dir.filePath(QStringLiteral("a.v2.png"));
    QVERIFY(patternImage(16, 8).save(first));
    QVERIFY(patternImage(8, 16).save(second));
    const QString tif = GeoTiff::outputPathFor(first);
    // Both names are cut at their first dot and meet in a.tif, which is what makes the question of
    // ownership below arise.
    QCOMPARE(tif, GeoTiff::outputPathFor(second));

    // Somebody's own a.tif is never replaced.
    {
        // The inner scope closes the file, so its bytes are written out before the export looks at
        // it.
        QFile foreign(tif);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("not ours");
    }
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(first, QVector3D()), tif, {}),
             GeoTiff::FileWriteError);
    QFile kept(tif);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("not ours"));
    kept.close();

    // An export of a.v1.png may write it again; one of a.v2.png may not take it over.
    QVERIFY(QFile::remove(tif));
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(first, QVector3D()), tif, {}),
             GeoTiff::Success);
    // The moved plan still comes from the same picture, and that decides: its older export is
    // replaced although the placement differs.
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(first, QVector3D(5, 0, 5)), tif, {}),
             GeoTiff::Success);
    QCOMPARE(GeoTiff::exportSnapshotToGeoTiff(planAt(second, QVector3D()), tif, {}),
             GeoTiff::FileWriteError);
    // Width 16 belongs to the first picture; the second one would have left a width of 8.
    QCOMPARE(member(gdalinfo(tif)["size"], 0), 16.0);
}

void TestGeoTiff::outputPath_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("tif");
    QTest::newRow("plain") << "/p/Misc/Docu/plan.png"
                           << "/p/Misc/Docu/plan.tif";
    // Not only the last ending goes: "a.v1.png" becomes "a.tif", not "a.v1.tif".
    QTest::newRow("name up to the first dot") << "/p/Misc/Docu/a.v1.png"
                                              << "/p/Misc/Docu/a.tif";
    QTest::newRow("upper-case ending") << "/p/x/Plan.JPEG"
                                       << "/p/x/Plan.tif";
}

void TestGeoTiff::outputPath()
{
    QFETCH(QString, image);
    QFETCH(QString, tif);
    QCOMPARE(GeoTiff::outputPathFor(image), tif);
}

void TestGeoTiff::workerReportsOnItsThread()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plan.png"));
    QVERIFY(patternImage(4, 3).save(png));
    GeoTiffWorker worker;
    QList<int> steps;
    bool allOnThisThread = true;
    // With this as the context object Qt queues a signal coming from another thread to the test's
    // thread, so steps is filled without a lock while the event loop runs.
    connect(&worker, &GeoTiffWorker::progressChanged, this, [&](int progress, const QString &) {
        steps.append(progress);
        allOnThisThread = allOnThisThread && QThread::currentThread() == thread();
    });
    QSignalSpy finished(&worker, &GeoTiffWorker::exportFinished);
    QSignalSpy errors(&worker, &GeoTiffWorker::exportError);

    const QString tif = dir.filePath(QStringLiteral("plan.tif"));
    worker.exportSnapshotAsync(planAt(png, QVector3D()), tif);
    QVERIFY(worker.isExporting());
    // The worker takes one job at a time. The second call is refused at once, before any event
    // loop runs, and the first job goes on undisturbed.
    worker.exportSnapshotAsync(planAt(png, QVector3D()), dir.filePath(QStringLiteral("x.tif")));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().at(0).value<GeoTiff::ExportResult>(), GeoTiff::GdalError);
    QCOMPARE(errors.first().at(1).toString(), QStringLiteral("Export already in progress"));

    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().at(0).value<GeoTiff::ExportResult>(), GeoTiff::Success);
    QCOMPARE(finished.first().at(1).toString(), tif);
    // The flag is already cleared when the finished signal has been received, so a listener may
    // start the next export from then on.
    QVERIFY(!worker.isExporting());
    QCOMPARE(steps, (QList<int>{0, 10, 30, 50, 55, 58, 64, 78, 82, 80, 83, 86, 90, 94, 98, 100}));
    QVERIFY(allOnThisThread);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.tif"))));

    // A failure arrives as an error with its message.
    worker.exportSnapshotAsync(planAt(dir.filePath("gone.png"), QVector3D()), tif);
    // Two, because the refused call above already counts as one. Waiting for the count also works
    // if the error arrived before the wait began.
    QVERIFY(QTest::qWaitFor([&] { return errors.size() == 2; }, 30000));
    QCOMPARE(errors.last().at(1).toString(), QStringLiteral("Image loading or processing error"));
}

void TestGeoTiff::planThroughTheProjector()
{
    using Tavrin::View3d::BackgroundImage;
    using Tavrin::View3d::GdalGeoProjector;
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    QList<int> steps;
    const GeoTiff::Progress note = [&steps](int progress, const QString &) {
        steps.append(progress);
    };
    QCOMPARE(GeoTiff::exportToGeoTiff(nullptr, QStringLiteral("/nowhere/a.tif"), *projector, note),
             GeoTiff::ImageError);
    // Without a plan the export announces its start and then gives up, before any further step.
    QCOMPARE(steps, QList<int>{0});

    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("site.png"));
    QVERIFY(patternImage(60, 30).save(png));
    Qt3DCore::QEntity root;
    Qt3DRender::QCamera camera(&root);
    camera.setViewCenter(QVector3D(0, 0, 0));
    BackgroundImage plan(png, &root, &camera);
    // The spy is set up before load(), so the signal cannot be missed.
    QSignalSpy loaded(&plan, &BackgroundImage::backgroundLoadingFinished);
    plan.load();
    QVERIFY(loaded.wait(30000));

    // The projector is shared by the whole process; shutting it down first gives a known state in
    // which the same loaded plan is refused.
    projector->deinit();
    QCOMPARE(GeoTiff::exportToGeoTiff(&plan, dir.filePath("a.tif"), *projector, {}),
             GeoTiff::ProjectionError);
    QString projection = utmWkt();
    projector->init(Tavrin::Database::WktPoint(QStringLiteral("512300"), QStringLiteral("5712800"),
                                               QStringLiteral("35"), QStringLiteral("0")),
                    projection);
    QVERIFY(projector->initialized());
    const QString tif = GeoTiff::outputPathFor(plan.fullPath());
    QCOMPARE(GeoTiff::exportToGeoTiff(&plan, tif, *projector, {}), GeoTiff::Success);
    // The plan lies at the view centre, the projector's origin: 100 m wide, 50 m high.
    const QJsonObject corners = gdalinfo(tif)["cornerCoordinates"].toObject();
    // The picture of 60 by 30 pixels covers 100 by 50 m around (512300, 5712800): 50 m to the west
    // and east, 25 m to the north and south.
    QVERIFY(qAbs(member(corners["upperLeft"], 0) - 512250.0) < 1e-3);
    QVERIFY2(qAbs(member(corners["upperLeft"], 1) - 5712825.0) < 1e-3,
             qPrintable(QJsonDocument(corners).toJson()));
    QVERIFY(qAbs(member(corners["lowerRight"], 0) - 512350.0) < 1e-3);
    QVERIFY(qAbs(member(corners["lowerRight"], 1) - 5712775.0) < 1e-3);

    // The plane was built while the scale was 1; a pseudo-Mercator projector set up since has
    // another. The file covers the ground the plane shows: 100 scene units are 100 / s metres.
    projector->deinit();
    QString mercator = Tavrin::View3d::GeoProjectorSettings::getDefaultPseudoMercatorWKT();
    projector->init(Tavrin::Database::WktPoint(QStringLiteral("800000"), QStringLiteral("6500000"),
                                               QStringLiteral("0"), QStringLiteral("0")),
                    mercator);
    const double s = projector->scale();
    // The scale must differ clearly from 1, or the checks below could not tell a division by s
    // from none at all.
    QVERIFY(s < 0.7);
    QCOMPARE(GeoTiff::exportToGeoTiff(&plan, tif, *projector, {}), GeoTiff::Success);
    const QJsonObject shown = gdalinfo(tif)["cornerCoordinates"].toObject();
    const double width = member(shown["lowerRight"], 0) - member(shown["upperLeft"], 0);
    const double height = member(shown["upperLeft"], 1) - member(shown["lowerRight"], 1);
    // If s were 0.64, the file would be 156.25 m wide and 78.125 m high, with its left edge 78.125
    // m west of 800000.
    QVERIFY2(qAbs(width - 100.0 / s) < 1e-2 && qAbs(height - 50.0 / s) < 1e-2,
             qPrintable(QJsonDocument(shown).toJson()));
    QVERIFY(qAbs(member(shown["upperLeft"], 0) - (800000.0 - 50.0 / s)) < 1e-2);
    projector->deinit();
}

// The generated moc code needs the full class definition, so its include has to stay behind the
// class.
QTEST_MAIN(TestGeoTiff)
#include "tst_geotiff.moc"
