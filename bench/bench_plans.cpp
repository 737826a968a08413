// Background plans against the tools that do the same work alone:
// - a 50 MiB DXF drawing (written by ezdxf) loaded through the plan reader's worker and the
//   reader program, against the reader parsing it alone (begin until "Data ready"); the goal is
//   the worker's four 2 s size silences plus at most 20 %; ezdxf reading the same drawing is the
//   outside witness for the reader alone;
// - a 4048 x 4048 plan picture exported as GeoTIFF, against gdal_translate with the same
//   creation options (goal: at most 1.5 times its time).
#include "libdxf/dxfworker.h"
#include "libscene3d/geo/geotiff.h"

#include <Qt3DCore/QEntity>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <ogr_spatialref.h>

#include <cstdlib>

namespace {

// The folder is made on the first call and lives until the program ends, when its destructor
// removes the inputs and outputs of the benchmarks together. The callers share this one instance,
// so file names inside it must not collide.
QTemporaryDir &workFolder()
{
    static QTemporaryDir dir;
    return dir;
}

// The initializer of the static runs once, so the drawing is generated by whichever benchmark asks
// first and then reused. Callers fetch the path before their timing loop, which keeps the
// generation out of the results.
QString drawingPath()
{
    static const QString path = [] {
        const QString dxf = workFolder().filePath(QStringLiteral("large.dxf"));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(CORVANE_SOURCE_DIR "/tests/libdxf/makedrawing.py"), dxf,
                      dxf + QStringLiteral(".json"), QStringLiteral("large"),
                      QString::number(50 * 1024 * 1024)});
        // A timeout of -1 waits as long as the script needs. Without the drawing none of the three
        // DXF benchmarks has an input, so the program ends here instead of reporting times for a
        // missing file.
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            std::abort();
        return dxf;
    }();
    return path;
}

void BM_DxfThroughWorker(benchmark::State &state)
{
    Tavrin::DXF::DXFWorker::setReaderDirectory(QStringLiteral(TRACEWELL_DIR));
    const QString dxf = drawingPath();
    for (auto _ : state) {
        // A new worker per iteration keeps state of the previous load out of the next one. The
        // lambda is connected without a context object, so it runs directly in the emitting
        // thread, and the check after loadFile() relies on the signal having come before that call
        // returns.
        Tavrin::DXF::DXFWorker worker(nullptr, QThread::currentThread());
        Qt3DCore::QEntity *entity = nullptr;
        QObject::connect(&worker, &Tavrin::DXF::DXFWorker::loadingFinished,
                         [&entity](Qt3DCore::QEntity *result) { entity = result; });
        worker.setLoadedFilePath(dxf);
        worker.loadFile();
        // A null entity covers both a signal that did not come and one that delivered null.
        // SkipWithError does not leave the loop body, so the delete below still runs; on null it
        // does nothing.
        if (!entity)
            state.SkipWithError("load failed");
        delete entity;
    }
}

void BM_DxfReaderAlone(benchmark::State &state)
{
    const QString dxf = drawingPath();
    // Process start, the handshake, the parse and the exit all lie inside the iteration.
    for (auto _ : state) {
        QProcess reader;
        reader.start(QStringLiteral(TRACEWELL_DIR "/Tracewell"), {dxf});
        // The first output is read and dropped before "begin" is sent, so that the next read holds
        // the answer to that command.
        reader.waitForReadyRead(10000);
        reader.readAll();
        reader.write("begin\n");
        reader.waitForReadyRead(120000);
        // The comparison is exact: other text, or an empty answer after the 120 s wait, marks the
        // run as failed.
        if (reader.readAll() != "Data ready")
            state.SkipWithError("parse failed");
        reader.write("exit\n");
        reader.waitForFinished(10000);
    }
}

void BM_EzdxfRead(benchmark::State &state)
{
    const QString dxf = drawingPath();
    for (auto _ : state) {
        QProcess python;
        // Interpreter start and the import of ezdxf are part of the measured time.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, ezdxf; ezdxf.readfile(sys.argv[1])"), dxf});
        if (!python.waitForFinished(-1) || python.exitCode() != 0)
            state.SkipWithError("ezdxf failed");
    }
}

QString planPicture()
{
    static const QString path = [] {
        QImage image(4048, 4048, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            // The masks keep each channel within 0 to 255. For x = 100, y = 50: red is 700 & 255 =
            // 188, green is 150, blue is (100 ^ 50) >> 2 = 86 >> 2 = 21. Format_RGB32 stores 32
            // bits per pixel, which is what makes the cast to QRgb valid.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 7) & 0xff, (y * 3) & 0xff, ((x ^ y) >> 2) & 0xff);
        }
        const QString png = workFolder().filePath(QStringLiteral("plan.png"));
        if (!image.save(png))
            std::abort();
        return png;
    }();
    return path;
}

void BM_GeoTiffExport(benchmark::State &state)
{
    using Tavrin::View3d::GeoTiff;
    OGRSpatialReference srs;
    srs.importFromEPSG(25832);
    char *wkt = nullptr;
    // GDAL allocates the text, so it has to be released with CPLFree, and not before fromUtf8 has
    // copied it.
    srs.exportToWkt(&wkt);
    GeoTiff::PlanSnapshot plan;
    plan.imagePath = planPicture();
    plan.fullTransform.rotate(180.0f, 0.0f, 1.0f, 0.0f);
    plan.projectorInitialized = true;
    // The amounts 512300 and 5712800 are the centre of the rectangle that BM_GdalTranslate passes:
    // (512250 + 512350) / 2 and (5712850 + 5712750) / 2. Change both places together.
    plan.origin = Tavrin::View3d::Vector3D<double>(-512300.0, 0.0, 5712800.0);
    plan.projection = QString::fromUtf8(wkt);
    CPLFree(wkt);
    const QString tif = workFolder().filePath(QStringLiteral("plan.tif"));
    for (auto _ : state) {
        if (GeoTiff::exportSnapshotToGeoTiff(plan, tif, {}) != GeoTiff::Success)
            state.SkipWithError("export failed");
    }
}

void BM_GdalTranslate(benchmark::State &state)
{
    const QString png = planPicture();
    const QString tif = workFolder().filePath(QStringLiteral("translated.tif"));
    for (auto _ : state) {
        // The result of the previous iteration is removed so that each run creates its file anew.
        // In the first iteration there is nothing to remove, and the return value is ignored.
        QFile::remove(tif);
        QProcess tool;
        // The four numbers after -a_ullr are left, top, right and bottom, a square of 100 m, so
        // one pixel covers 100 / 4048, about 0.025 m.
        tool.start(QStringLiteral("gdal_translate"), {QStringLiteral("-q"),
                                                      QStringLiteral("-of"),
                                                      QStringLiteral("GTiff"),
                                                      QStringLiteral("-a_srs"),
                                                      QStringLiteral("EPSG:25832"),
                                                      QStringLiteral("-a_ullr"),
                                                      QStringLiteral("512250"),
                                                      QStringLiteral("5712850"),
                                                      QStringLiteral("512350"),
                                                      QStringLiteral("5712750"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("COMPRESS=DEFLATE"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("PREDICTOR=2"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("ZLEVEL=6"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("TILED=YES"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("BLOCKXSIZE=512"),
                                                      QStringLiteral("-co"),
                                                      QStringLiteral("BLOCKYSIZE=512"),
                                                      png,
                                                      tif});
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
            state.SkipWithError("gdal_translate failed");
    }
}

} // namespace

// Wall time is reported because much of the work happens in child processes, whose CPU time is not
// counted for this process.
BENCHMARK(BM_DxfThroughWorker)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DxfReaderAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_EzdxfRead)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GeoTiffExport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before that. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
