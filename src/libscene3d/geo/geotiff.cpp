/*
 * Exports a plan picture as a georeferenced GeoTIFF, either in the calling thread or on a pool
 * thread through GeoTiffWorker. Plan and projector are first copied into a snapshot; from it come
 * the picture, the geotransform that ties pixels to map coordinates, and packed RGB bytes, which
 * GDAL writes to a temporary file that is then renamed to the target. The worker runs one export
 * at a time, passes progress on as queued calls and reports the end with either exportFinished or
 * exportError.
 */
#include "libscene3d/geo/geotiff.h"

#include "liblogging/clogger.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/plans/backgroundimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <cpl_conv.h>
#include <cpl_string.h>
#include <gdal.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace Tavrin::View3d {

namespace {

constexpr char geoTiffLogSource[] = "Tavrin::GeoTiff";
// Marks the files an export wrote, with the plan picture they came from in the document name.
constexpr char softwareMarker[] = "corvane2 plan export";

void report(const GeoTiff::Progress &progress, int value, const QString &message)
{
    // Progress is optional; an unset one is skipped.
    if (progress)
        progress(value, message);
}

void registerDrivers()
{
    // Exports can run on different pool threads, so the registration is guarded to happen once per
    // process.
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

// An export replaces only a GeoTIFF that an export of the same picture wrote before; a file of
// the same name from elsewhere ("a.v1.png" and "a.v2.png" both give "a.tif") is kept.
bool replaceable(const QString &path, const QString &sourceName)
{
    if (!QFileInfo::exists(path))
        return true;
    // Only the GeoTIFF driver may open the file, so a file of another format under this name fails
    // to open and is kept. The list has to end with a null.
    const char *const drivers[] = {"GTiff", nullptr};
    GDALDatasetH existing =
            GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_RASTER | GDAL_OF_READONLY,
                       drivers, nullptr, nullptr);
    if (!existing)
        return false;
    // Both texts belong to the dataset and must be compared before it is closed.
    const char *software = GDALGetMetadataItem(existing, "TIFFTAG_SOFTWARE", nullptr);
    const char *document = GDALGetMetadataItem(existing, "TIFFTAG_DOCUMENTNAME", nullptr);
    // Both tags must match. A missing document name counts as empty, so it only matches an export
    // that has no source name.
    const bool ours = software && qstrcmp(software, softwareMarker) == 0
                      && QString::fromUtf8(document ? document : "") == sourceName;
    GDALClose(existing);
    return ours;
}

QString withoutWktPrefix(const QString &projection)
{
    return projection.startsWith(QLatin1String("WKT:")) ? projection.mid(4) : projection;
}

} // namespace

GeoTiff::PlanSnapshot GeoTiff::snapshotOf(const BackgroundImage *plan,
                                          const GdalGeoProjector &projector)
{
    // Copies values and keeps no pointer to the plan or the projector, so the result can go to
    // another thread. Without a plan the image fields keep their defaults and hasPlan tells the
    // export to stop.
    PlanSnapshot snapshot;
    snapshot.hasPlan = plan != nullptr;
    if (plan) {
        snapshot.imagePath = plan->fullPath();
        snapshot.fullTransform = plan->fullTransformMatrix();
        snapshot.planeSize = plan->planeSize();
    }
    snapshot.projectorInitialized = projector.initialized();
    snapshot.origin = projector.origin();
    snapshot.scale = projector.scale();
    // Empty as long as the projector has no origin, which the export then reports as a projection
    // error.
    snapshot.projection = projector.projectionString();
    snapshot.epsgCode = projector.epsgCode();
    return snapshot;
}

GeoTiff::ExportResult GeoTiff::exportToGeoTiff(const BackgroundImage *plan,
                                               const QString &outputPath,
                                               GdalGeoProjector &projector,
                                               const Progress &progress)
{
    // Runs the whole export in the calling thread and returns when the file is in place or the
    // export has failed.
    return exportSnapshotToGeoTiff(snapshotOf(plan, projector), outputPath, progress);
}

GeoTiff::ExportResult GeoTiff::exportSnapshotToGeoTiff(const PlanSnapshot &plan,
                                                       const QString &outputPath,
                                                       const Progress &progress)
{
    report(progress, 0, QStringLiteral("Starting export..."));
    // The cheap checks come before the picture is loaded, and nothing is written until the
    // projection is known as well.
    if (!plan.hasPlan)
        return ImageError;
    if (!plan.projectorInitialized)
        return ProjectionError;
    report(progress, 10, QStringLiteral("Loading image..."));
    const QImage image = loadImageForExport(plan.imagePath);
    if (image.isNull())
        return ImageError;
    report(progress, 30, QStringLiteral("Calculating georeferencing info..."));
    const GeoreferencingInfo info = calculateGeoreferencingInfo(plan, image);
    if (info.projection.isEmpty())
        return ProjectionError;
    report(progress, 50, QStringLiteral("Exporting to GeoTIFF..."));
    return exportImageToGeoTiff(image, outputPath, info, progress,
                                QFileInfo(plan.imagePath).fileName());
}

// Size in world units of a plane whose longer side is 100 times the projector's scale. A picture
// of 2000 x 1000 pixels at scale 0.5 gives 50 x 25; a square one takes the second return and gets
// equal sides. The picture must not be null, as the sides are divided by its width or height.
std::pair<double, double> GeoTiff::getImageSizeInMeters(double projectorScale, const QImage &image)
{
    const float l = 100.0f * float(projectorScale);
    const float w = float(image.width());
    const float h = float(image.height());
    if (image.width() > image.height())
        return {l, h * l / w};
    return {w * l / h, l};
}

// Computes the six numbers GDAL uses to turn a pixel column and row into east and north. The
// corners of the plan's plane are placed in the world, and the steps between them are divided by
// the pixel counts, so rotation, shift and stretch of the plan end up in the result. With a null
// picture only projection and code are filled in.
GeoTiff::GeoreferencingInfo GeoTiff::calculateGeoreferencingInfo(const PlanSnapshot &plan,
                                                                 const QImage &image)
{
    GeoreferencingInfo info;
    info.projection = withoutWktPrefix(plan.projection);
    info.epsgCode = plan.epsgCode;
    if (image.isNull())
        return info;

    // The plane keeps the size it was built with, also when the projector's scale has changed
    // since (set up after the plan was loaded, or moved with the map): the file covers the
    // ground the plan shows.
    auto [w, h] = getImageSizeInMeters(plan.scale, image);
    if (!plan.planeSize.isEmpty()) {
        w = plan.planeSize.width();
        h = plan.planeSize.height();
    }
    auto world = [&](float x, float z) {
        // The plan's matrix works in scene coordinates; the large origin is added afterwards in
        // double, so it costs no precision.
        const QVector3D p = plan.fullTransform.map(QVector3D(x, 0.0f, z));
        return Vector3D<double>(double(p.x()), double(p.y()), double(p.z())) + plan.origin;
    };
    // w3 is the corner where the first pixel begins, w4 the end of the first row and w1 the end of
    // the first column.
    const Vector3D<double> w1 = world(float(-w / 2), float(h / 2));
    const Vector3D<double> w3 = world(float(-w / 2), float(-h / 2));
    const Vector3D<double> w4 = world(float(w / 2), float(-h / 2));
    // The corners are outer edges, so a row spans width pixels and not width - 1.
    const Vector3D<double> colStep = (w4 - w3) / double(image.width());
    const Vector3D<double> rowStep = (w1 - w3) / double(image.height());
    // GDAL's reference point is the outer corner of the first pixel, not its centre.
    const Vector3D<double> corner = w3;
    const double s = plan.scale;
    // The order is east at the corner, east per column, east per row, then the same for north.
    // World x is minus east times scale, hence the signs. With an identity transform, a plane of
    // 100 x 100, 1000 x 1000 pixels, scale 1 and origin (-500000, 0, 5500000) this gives 500050,
    // -0.1, 0, 5499950, 0, 0.1.
    info.geotransform = {-corner.x / s, -colStep.x / s, -rowStep.x / s,
                         corner.z / s,  colStep.z / s,  rowStep.z / s};
    return info;
}

GeoTiff::ExportResult GeoTiff::exportImageToGeoTiff(const QImage &image, const QString &outputPath,
                                                    const GeoreferencingInfo &info,
                                                    const Progress &progress,
                                                    const QString &sourceName)
{
    if (image.isNull())
        return ImageError;
    // The result is not looked at: if the folder cannot be made, opening the temporary file fails
    // and gives FileWriteError.
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    report(progress, 55, QStringLiteral("Preparing image conversion..."));
    const QByteArray rgb = convertImageToGdalFormat(image, progress);
    report(progress, 82, QStringLiteral("Starting GeoTIFF file creation..."));
    return writeGeoTiffFile(rgb, image.width(), image.height(), outputPath, info, progress,
                            sourceName);
}

QByteArray GeoTiff::convertImageToGdalFormat(const QImage &image, const Progress &progress)
{
    report(progress, 58, QStringLiteral("Converting image to RGB format..."));
    // The format has three bytes per pixel in the order red, green, blue; an alpha channel is lost
    // here.
    const QImage rgbImage = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgbImage.width();
    const int height = rgbImage.height();
    const qint64 total = qint64(width) * height;
    QByteArray rgb;
    rgb.reserve(int(total * 3));
    // A tenth of the rows between two reports. Below 10 rows this is 0, so the loop must not use
    // it as a divisor and reports the first row only.
    const int step = height / 10;
    for (int row = 0; row < height; ++row) {
        // Copied row by row because QImage pads each line to a multiple of 4 bytes: 5 pixels are
        // 15 bytes in a line of 16, and the writer expects no gaps.
        rgb.append(reinterpret_cast<const char *>(rgbImage.constScanLine(row)), width * 3);
        const bool due = step > 0 ? row % step == 0 : row == 0;
        if (progress && due) {
            const qint64 done = qint64(row + 1) * width;
            // Maps the pixels onto 58 to 78 percent. With 100 rows the last report comes at row
            // 90, where 91 percent done gives 76.
            progress(int(58 + done * 20 / total),
                     QStringLiteral("Processing pixels: %1/%2").arg(done).arg(total));
        }
    }
    report(progress, 78, QStringLiteral("Image pixel processing completed"));
    return rgb;
}

GeoTiff::ExportResult GeoTiff::writeGeoTiffFile(const QByteArray &rgb, int width, int height,
                                                const QString &outputPath,
                                                const GeoreferencingInfo &info,
                                                const Progress &progress, const QString &sourceName)
{
    report(progress, 80, QStringLiteral("Initializing GeoTIFF writer..."));
    // Has to come before the driver lookup and before replaceable, which opens the existing file
    // with the same driver.
    registerDrivers();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver)
        return GdalError;
    // The loop below reads three bytes for each pixel, so a shorter buffer would be read past its
    // end.
    if (qint64(rgb.size()) < qint64(width) * height * 3 || width <= 0 || height <= 0)
        return ImageError;
    // Checked before anything is created, so a refused export leaves the folder's files untouched.
    if (!replaceable(outputPath, sourceName)) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Warning, QLatin1String(geoTiffLogSource),
                QStringLiteral("Keeping %1: it was not written by an export of %2")
                        .arg(outputPath, sourceName));
        return FileWriteError;
    }

    // Written beside the target and renamed over it when whole, so a failed or killed export
    // leaves no broken GeoTIFF behind.
    const QFileInfo target(outputPath);
    // Same folder as the target, so the rename stays on one file system and does not turn into a
    // copy.
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                             + QStringLiteral(".XXXXXX"));
    // From here on the file is handled by name: fail removes it, or the rename moves it to the
    // target.
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return FileWriteError;
    const QString temporaryPath = temporary.fileName();
    // Only the unique name is needed; GDAL opens the file itself and writes it anew.
    temporary.close();
    // Common exit for errors once the temporary file exists. The dataset is closed before the file
    // is removed; null is passed when there is none or it is already closed.
    auto fail = [&temporaryPath](GDALDatasetH dataset, ExportResult result) {
        if (dataset)
            GDALClose(dataset);
        QFile::remove(temporaryPath);
        return result;
    };

    char **options = nullptr;
    // CSLSetNameValue may move the list, so its result has to be taken over each time.
    options = CSLSetNameValue(options, "COMPRESS", "DEFLATE");
    // Stores differences between neighbouring pixels, which DEFLATE packs better on even areas; no
    // picture data is lost.
    options = CSLSetNameValue(options, "PREDICTOR", "2");
    options = CSLSetNameValue(options, "ZLEVEL", "6");
    // Tiles let a viewer read part of a large plan without unpacking whole rows; TIFF wants tile
    // sides that are multiples of 16.
    options = CSLSetNameValue(options, "TILED", "YES");
    options = CSLSetNameValue(options, "BLOCKXSIZE", "512");
    options = CSLSetNameValue(options, "BLOCKYSIZE", "512");
    char *path = qStringToCString(temporaryPath);
    GDALDatasetH dataset = GDALCreate(driver, path, width, height, 3, GDT_Byte, options);
    report(progress, 83, QStringLiteral("Creating GeoTIFF file..."));
    // Both are freed before the dataset is tested, so the error exits below have nothing more to
    // release.
    CSLDestroy(options);
    CPLFree(path);
    if (!dataset)
        return fail(nullptr, FileWriteError);

    double geotransform[6];
    std::copy(info.geotransform.begin(), info.geotransform.end(), geotransform);
    GDALSetGeoTransform(dataset, geotransform);
    GDALSetProjection(dataset, info.projection.toUtf8().constData());
    // These two tags are what replaceable looks for when the same plan is exported again; without
    // them the next export would refuse to overwrite this file.
    GDALSetMetadataItem(dataset, "TIFFTAG_SOFTWARE", softwareMarker, nullptr);
    GDALSetMetadataItem(dataset, "TIFFTAG_DOCUMENTNAME", sourceName.toUtf8().constData(), nullptr);

    report(progress, 86, QStringLiteral("Writing image data..."));
    const qint64 pixels = qint64(width) * height;
    // One buffer for a single colour, reused for the three bands, so the extra memory is a third
    // of the RGB data.
    QByteArray plane(int(pixels), Qt::Uninitialized);
    for (int band = 1; band <= 3; ++band) {
        report(progress, 86 + 4 * band, QStringLiteral("Writing RGB channel %1/3...").arg(band));
        GDALRasterBandH rasterBand = GDALGetRasterBand(dataset, band);
        if (!rasterBand)
            return fail(dataset, GdalError);
        // The source is interleaved as R0 G0 B0 R1 G1 B1. Band 2 starts at byte 1 and takes bytes
        // 1, 4 and so on.
        const char *from = rgb.constData() + (band - 1);
        char *to = plane.data();
        for (qint64 i = 0; i < pixels; ++i)
            to[i] = from[3 * i];
        // The two closing zeros tell GDAL that the pixels and lines of the buffer follow each
        // other without gaps.
        if (GDALRasterIO(rasterBand, GF_Write, 0, 0, width, height, plane.data(), width, height,
                         GDT_Byte, 0, 0)
            != CE_None)
            return fail(dataset, FileWriteError);
    }
    // Closing flushes the blocks GDAL still holds, so a full disk may show only now. The error
    // state is cleared first, as an older error would otherwise count as a failure of the close.
    CPLErrorReset();
    GDALClose(dataset);
    if (CPLGetLastErrorType() >= CE_Failure)
        return fail(nullptr, FileWriteError);
    // QFile::rename refuses an existing target, while rename on POSIX systems replaces it in one
    // step, so readers see either the old or the whole new file.
    if (std::rename(QFile::encodeName(temporaryPath).constData(),
                    QFile::encodeName(outputPath).constData())
        != 0)
        return fail(nullptr, FileWriteError);
    report(progress, 100, QStringLiteral("GeoTIFF export completed successfully"));
    return Success;
}

// The caller owns the copy and must release it with CPLFree, because it comes from GDAL's
// allocator. CPLMalloc ends the program when memory runs out, so the result is not tested.
char *GeoTiff::qStringToCString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    char *copy = static_cast<char *>(CPLMalloc(size_t(utf8.size()) + 1));
    // QByteArray keeps a zero byte after its data, so the extra byte copies the terminator as
    // well.
    std::memcpy(copy, utf8.constData(), size_t(utf8.size()) + 1);
    return copy;
}

QImage GeoTiff::loadImageForExport(const QString &path)
{
    // An empty path gives a null picture without a log line; a path that fails to load is logged.
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        Logging::CLogger::logMessage(
                Logging::CLogger::Error, QStringLiteral("Tavrin::BackgroundImage"),
                QStringLiteral("Failed to load image for export from path: ") + path);
    }
    return image;
}

QString GeoTiff::outputPathFor(const QString &imagePath)
{
    const QFileInfo image(imagePath);
    // baseName stops at the first dot, so "ground.floor.png" becomes "ground.tif" beside the
    // picture, and different pictures can share one target.
    return image.absolutePath() + QLatin1Char('/') + image.baseName() + QStringLiteral(".tif");
}

GeoTiffWorker::GeoTiffWorker(QObject *parent)
    : QObject(parent), m_watcher(new QFutureWatcher<GeoTiff::ExportResult>(this))
{
    qRegisterMetaType<GeoTiff::ExportResult>();
    // Connected once, before any future is set, so the end of even a very short export is not
    // missed.
    connect(m_watcher, &QFutureWatcherBase::finished, this, &GeoTiffWorker::onExportFinished);
}

GeoTiffWorker::~GeoTiffWorker()
{
    cancelExport();
}

void GeoTiffWorker::exportToGeoTiffAsync(const BackgroundImage *plan, const QString &outputPath,
                                         GdalGeoProjector &projector)
{
    // Taken here, on the GUI thread: the pool thread never reads the plan or the projector.
    exportSnapshotAsync(GeoTiff::snapshotOf(plan, projector), outputPath);
}

void GeoTiffWorker::exportSnapshotAsync(const GeoTiff::PlanSnapshot &plan,
                                        const QString &outputPath)
{
    ExportTask task;
    task.plan = plan;
    task.outputPath = outputPath;
    // Tells executeExportTask to start from the snapshot; the picture is then loaded on the pool
    // thread.
    task.planExport = true;
    start(task);
}

void GeoTiffWorker::exportImageAsync(const QImage &image, const QString &outputPath,
                                     const GeoTiff::GeoreferencingInfo &info)
{
    ExportTask task;
    // QImage shares its pixels and copies them on write, so this is cheap, and later painting by
    // the caller does not reach the export.
    task.image = image;
    task.outputPath = outputPath;
    task.info = info;
    task.planExport = false;
    start(task);
}

void GeoTiffWorker::start(const ExportTask &task)
{
    // The running export goes on undisturbed. Its path in m_outputPath must not be overwritten,
    // since onExportFinished reports it.
    if (m_exporting) {
        emit exportError(GeoTiff::GdalError, QStringLiteral("Export already in progress"));
        return;
    }
    m_outputPath = task.outputPath;
    m_exporting = true;
    // Reports are posted to this thread in the order they are made; the destructor waits for
    // the task, so the worker outlives every post.
    GeoTiff::Progress progress = [this](int value, const QString &message) {
        QMetaObject::invokeMethod(
                this, [this, value, message] { emit progressChanged(value, message); },
                Qt::QueuedConnection);
    };
    // Task and progress are copied for the pool thread, so the caller's objects may go away at
    // once.
    m_future = QtConcurrent::run(&GeoTiffWorker::executeExportTask, task, progress);
    m_watcher->setFuture(m_future);
}

// Cancelling does not interrupt an export that has already begun: the call blocks until it has
// ended, and its file may still be written. m_exporting stays set until the finished signal is
// handled, so an export started right after this is still refused.
void GeoTiffWorker::cancelExport()
{
    if (m_exporting && !m_future.isFinished()) {
        m_future.cancel();
        m_future.waitForFinished();
    }
}

QString GeoTiffWorker::getErrorMessage(GeoTiff::ExportResult result)
{
    switch (result) {
    case GeoTiff::Success:
        return QStringLiteral("Success");
    case GeoTiff::ImageError:
        return QStringLiteral("Image loading or processing error");
    case GeoTiff::ProjectionError:
        return QStringLiteral("Geographic projection error");
    case GeoTiff::FileWriteError:
        return QStringLiteral("File write error");
    case GeoTiff::GdalError:
        return QStringLiteral("GDAL library error");
    }
    // Reached only by a value outside the enumeration's cases above.
    return QStringLiteral("Unknown error");
}

GeoTiff::ExportResult GeoTiffWorker::executeExportTask(const ExportTask &task,
                                                       const GeoTiff::Progress &progress)
{
    // Runs on the pool thread and works on its arguments alone. A ready picture skips loading and
    // georeferencing and passes no source name.
    if (task.planExport)
        return GeoTiff::exportSnapshotToGeoTiff(task.plan, task.outputPath, progress);
    return GeoTiff::exportImageToGeoTiff(task.image, task.outputPath, task.info, progress);
}

void GeoTiffWorker::onExportFinished()
{
    // Cleared before the signals, so a slot connected to them may start the next export directly.
    m_exporting = false;
    // Tested before asking for the result, because a cancelled future may hold none.
    if (m_future.isCanceled()) {
        emit exportError(GeoTiff::GdalError, QStringLiteral("Export was canceled"));
        return;
    }
    const GeoTiff::ExportResult result = m_future.result();
    if (result == GeoTiff::Success)
        emit exportFinished(result, m_outputPath);
    else
        emit exportError(result, getErrorMessage(result));
}

} // namespace Tavrin::View3d
