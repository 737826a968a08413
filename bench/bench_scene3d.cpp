// The geo projector's scene-to-geographic conversion against one cached OGR transformation on the
// same points: the projector adds the axis mapping, the origin and the scale, and must not pay for
// building a transformation per point (goal: at most 1.5 times the plain transformation).
#include "libprojectdb/io/wktpoint.h"
#include "libscene3d/geo/gdalgeoprojector.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QVector3D>
#include <ogr_spatialref.h>

#include <vector>

using Tavrin::View3d::GdalGeoProjector;

namespace {

constexpr int PointCount = 10000;

std::vector<QVector3D> scenePoints()
{
    std::vector<QVector3D> points;
    points.reserve(PointCount);
    for (int i = 0; i < PointCount; ++i)
        points.emplace_back(float(i % 100) * 3.5f - 150, 0, float(i / 100) * 2.25f - 100);
    return points;
}

GdalGeoProjector *utmProjector()
{
    static bool initialised = false;
    GdalGeoProjector *projector = GdalGeoProjector::instance();
    if (!initialised) {
        OGRSpatialReference utm;
        utm.importFromEPSG(25832);
        char *wkt = nullptr;
        utm.exportToWkt(&wkt);
        QString projection = QString::fromUtf8(wkt);
        CPLFree(wkt);
        projector->setProjectionSystem(projection);
        projector->init(Tavrin::Database::WktPoint(QStringLiteral("500000"),
                                                   QStringLiteral("5700000"), QStringLiteral("100"),
                                                   QStringLiteral("0")),
                        projection);
        initialised = true;
    }
    return projector;
}

void projectorSceneToGeographic(benchmark::State &state)
{
    GdalGeoProjector *projector = utmProjector();
    const std::vector<QVector3D> points = scenePoints();
    double sum = 0;
    for (auto _ : state) {
        for (const QVector3D &point : points)
            sum += projector->getLatitude(point);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}

void cachedTransformation(benchmark::State &state)
{
    OGRSpatialReference utm;
    utm.importFromEPSG(25832);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformation *transformation = OGRCreateCoordinateTransformation(&utm, &wgs84);
    const std::vector<QVector3D> points = scenePoints();
    double sum = 0;
    for (auto _ : state) {
        for (const QVector3D &point : points) {
            double x = 500000.0 - point.x();
            double y = 5700000.0 + point.z();
            double z = 100.0 + point.y();
            transformation->Transform(1, &x, &y, &z);
            sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    OGRCoordinateTransformation::DestroyCT(transformation);
    state.SetItemsProcessed(state.iterations() * PointCount);
}

} // namespace

BENCHMARK(projectorSceneToGeographic)->Unit(benchmark::kMillisecond);
BENCHMARK(cachedTransformation)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
