#pragma once

#include "libscene3d/libscene3d_export.h"
#include "libsharedbase/units/vector3d.h"

#include <QByteArray>
#include <QFuture>
#include <QFutureWatcher>
#include <QImage>
#include <QMatrix4x4>
#include <QMetaType>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <utility>

namespace Tavrin::View3d {

class BackgroundImage;
class GdalGeoProjector;

// Writes an image background plan as a georeferenced GeoTIFF (three 8-bit bands, tiled,
// DEFLATE) so that a GIS shows it where it lies in the scene.
class LIBSCENE3D_EXPORT GeoTiff
{
public:
    enum ExportResult {
        Success = 0,
        ImageError = 1,
        ProjectionError = 2,
        FileWriteError = 3,
        GdalError = 4,
    };

    struct GeoreferencingInfo
    {
        QString projection;
        int epsgCode = -1;
        std::array<double, 6> geotransform{0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    };

    // What an export reads of the plan and the projector, taken on the GUI thread before the
    // export starts, so the pool thread never touches either.
    struct PlanSnapshot
    {
        bool hasPlan = true;
        QString imagePath;
        QMatrix4x4 fullTransform;
        // The plane as the scene shows it (scene units); empty when the plan has none yet.
        QSizeF planeSize;
        bool projectorInitialized = false;
        Vector3D<double> origin;
        double scale = 1.0;
        QString projection;
        int epsgCode = -1;
    };

    using Progress = std::function<void(int progress, const QString &message)>;

    static ExportResult exportToGeoTiff(const BackgroundImage *plan, const QString &outputPath,
                                        GdalGeoProjector &projector, const Progress &progress);
    static PlanSnapshot snapshotOf(const BackgroundImage *plan, const GdalGeoProjector &projector);
    static ExportResult exportSnapshotToGeoTiff(const PlanSnapshot &plan, const QString &outputPath,
                                                const Progress &progress);
    static ExportResult exportImageToGeoTiff(const QImage &image, const QString &outputPath,
                                             const GeoreferencingInfo &info,
                                             const Progress &progress,
                                             const QString &sourceName = QString());
    static GeoreferencingInfo calculateGeoreferencingInfo(const PlanSnapshot &plan,
                                                          const QImage &image);
    static std::pair<double, double> getImageSizeInMeters(double projectorScale,
                                                          const QImage &image);
    static QByteArray convertImageToGdalFormat(const QImage &image, const Progress &progress);
    static ExportResult writeGeoTiffFile(const QByteArray &rgb, int width, int height,
                                         const QString &outputPath, const GeoreferencingInfo &info,
                                         const Progress &progress,
                                         const QString &sourceName = QString());
    // A UTF-8 copy from GDAL's allocator; the caller frees it with CPLFree.
    static char *qStringToCString(const QString &text);
    // The plan's picture at full size, as the background image reads it for an export.
    static QImage loadImageForExport(const QString &path);
    // The output path of a plan image: its folder, its name up to the first ".", ".tif".
    static QString outputPathFor(const QString &imagePath);
};

// Runs one export at a time on Qt's global thread pool and reports on the thread it lives in.
class LIBSCENE3D_EXPORT GeoTiffWorker : public QObject
{
    Q_OBJECT
public:
    struct ExportTask
    {
        GeoTiff::PlanSnapshot plan;
        QImage image;
        QString outputPath;
        GeoTiff::GeoreferencingInfo info;
        bool planExport = true;
    };

    explicit GeoTiffWorker(QObject *parent = nullptr);
    ~GeoTiffWorker() override;

    void exportToGeoTiffAsync(const BackgroundImage *plan, const QString &outputPath,
                              GdalGeoProjector &projector);
    void exportSnapshotAsync(const GeoTiff::PlanSnapshot &plan, const QString &outputPath);
    void exportImageAsync(const QImage &image, const QString &outputPath,
                          const GeoTiff::GeoreferencingInfo &info);
    void cancelExport();
    bool isExporting() const { return m_exporting; }
    static QString getErrorMessage(GeoTiff::ExportResult result);
    static GeoTiff::ExportResult executeExportTask(const ExportTask &task,
                                                   const GeoTiff::Progress &progress);

signals:
    void exportFinished(Tavrin::View3d::GeoTiff::ExportResult result, QString outputPath);
    void progressChanged(int progress, QString message);
    void exportError(Tavrin::View3d::GeoTiff::ExportResult result, QString errorMessage);

private slots:
    void onExportFinished();

private:
    void start(const ExportTask &task);

    QFutureWatcher<GeoTiff::ExportResult> *m_watcher;
    QFuture<GeoTiff::ExportResult> m_future;
    QString m_outputPath;
    bool m_exporting = false;
};

} // namespace Tavrin::View3d

Q_DECLARE_METATYPE(Tavrin::View3d::GeoTiff::ExportResult)
