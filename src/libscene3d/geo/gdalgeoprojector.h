#pragma once

#include "libscene3d/epsgareadataset.h"
#include "libscene3d/epsgbounds.h"
#include "libscene3d/libscene3d_export.h"
#include "libsharedbase/units/geocoord.h"
#include "libsharedbase/units/vector3d.h"

#include <QObject>
#include <QSet>
#include <QVector3D>
#include <QVector>

#include <memory>

class OGRCoordinateTransformation;

namespace Tavrin::View3d {

// Ties the scene to the earth: the project's projected coordinate system, an origin and a scale.
// World coordinates are (-east * scale, height, north * scale); scene coordinates are world
// coordinates minus the origin. One per process; GUI thread.
class LIBSCENE3D_EXPORT GdalGeoProjector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedFromMap)
    Q_PROPERTY(double latit READ latit CONSTANT)
    Q_PROPERTY(double longit READ longit CONSTANT)

public:
    class ProjectorState
    {
    public:
        ProjectorState() = default;
        ProjectorState(const Vector3D<double> &origin, double scale)
            : m_origin(origin), m_scale(scale), m_valid(true)
        { }
        Vector3D<double> origin() const { return m_origin; }
        double scale() const { return m_scale; }
        bool valid() const { return m_valid; }

    private:
        Vector3D<double> m_origin{0, 0, 0};
        double m_scale = 1;
        bool m_valid = false;
    };

    ~GdalGeoProjector() override;

    static GdalGeoProjector *instance();

    // A point with a coordinate not finite or beyond any map's range is refused with a log
    // line: it would make every position of the scene non-finite.
    void init(const Tavrin::Database::WktPoint &point, QString &projection);
    // Whether the point's east, north and height are numbers a map can hold.
    static bool usablePoint(const Tavrin::Database::WktPoint &point);
    void setProjectionSystem(const QString &projection);
    QString projectionString() const;
    int epsgCode() const { return m_epsgCode; }

    Vector3D<double> origin() const { return m_state.origin(); }
    double scale() const { return m_state.scale(); }
    Vector3D<double> descale(const Vector3D<double> &point) const;
    bool isPseudoMercator() const;

    // Both return (0, 0, 0) when GDAL cannot convert; the cause is logged once.
    Vector3D<double> cartesianCoords(double lon, double lat, double height);
    GeoCoord geoCoords(const Vector3D<double> &world);
    // Throw std::runtime_error when the conversion fails.
    Vector3D<double> convGpsTo3d(double lon, double lat, double height);
    GeoCoord conv3dToGps(const Vector3D<double> &world);

    double getLatitude(const QVector3D &position);
    double getLongitude(const QVector3D &position);
    void convertToWktPoints(const QVector<QVector3D> &positions,
                            QVector<Tavrin::Database::WktPoint> &out) const;
    static bool validateCoordinates(double longitude, double latitude, const EpsgBounds &bounds);
    void validateCoordinatesAndSignal(const GeoCoord &coord);

    double latit();
    double longit();

    Q_INVOKABLE void deinit();
    Q_INVOKABLE QString wktStringForWorldPos(QVector3D pos, int transformFlags = 0) const;
    Q_INVOKABLE QVector3D worldPosForWktString(const QString &wkt) const;
    Q_INVOKABLE void initFromMap(double latit, double longit, double alitid);
    Q_INVOKABLE void updateByMapTranslation(double startLatit, double startLongit, double endLatit,
                                            double endLongit);
    Q_INVOKABLE QVector3D geoCoordsDegFromPointOnGround(double x, double y, double z,
                                                        QVector3D rayDir = QVector3D(0, 1, 0));
    Q_INVOKABLE QVector3D sceneCoordsFromGeoCoords(double latit, double longit);
    Q_INVOKABLE bool initialized() const { return m_state.valid(); }
    Q_INVOKABLE double getOriginY() const { return m_state.origin().y; }
    // Whether the origin was taken from the map (at the map's height) rather than from a point
    // of the project.
    bool originFromMap() const { return m_state.valid() && m_originFromMap; }

    // The text GDAL gets: without a leading "WKT:".
    static QString withoutPrefix(const QString &projection);
    static int epsgCodeFromWkt(const QString &projection);

signals:
    void initializedFromMap();
    void geoLocationChanged();
    void mapResetRequest();
    void sceneResetRequest();
    void locationWithinProjectionRegion(bool inRegion);

private:
    GdalGeoProjector();
    void setProjectionText(const QString &projection);
    OGRCoordinateTransformation *transformation(bool toProjected);
    void dropTransformations();
    void warnOnce(const QString &cause);

    ProjectorState m_state;
    bool m_originFromMap = false;
    QString m_projection;
    int m_epsgCode = -1;
    EpsgAreaDataset m_dataset;
    // Built once per projection text: creating a transformation costs far more than using it.
    struct TransformationDeleter
    {
        void operator()(OGRCoordinateTransformation *transformation) const;
    };
    std::unique_ptr<OGRCoordinateTransformation, TransformationDeleter> m_toProjected;
    std::unique_ptr<OGRCoordinateTransformation, TransformationDeleter> m_toGeographic;
    QString m_transformationsFor;
    QSet<QString> m_warned;
};

} // namespace Tavrin::View3d
