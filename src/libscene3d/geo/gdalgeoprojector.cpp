/*
 * Converts between longitude/latitude, the projected coordinates of the project and the scene's
 * coordinates around an origin. init or initFromMap sets projection text, scale and origin; from
 * then on a position goes through a GDAL transformation, is mirrored in x, scaled, and has the
 * origin subtracted, and the way back runs in reverse. Origin and scale live together in m_state
 * and are replaced as one value, since an origin only makes sense with the scale it was computed
 * for. The GDAL transformations are cached for the current projection text.
 */
#include "libscene3d/geo/gdalgeoprojector.h"

#include "libscene3d/interaction/utils3d.h"

#include "liblogging/clogger.h"
#include "libsharedbase/units/geoprojectorsettings.h"

#include <ogr_spatialref.h>

#include <cmath>
#include <stdexcept>

using Tavrin::Database::WktPoint;
using Tavrin::Logging::CLogger;

namespace Tavrin::View3d {

namespace {

const QString kProjectorSource = QStringLiteral("Tavrin::GeoProjector");

// Projection texts come from exchanged project files: GDAL may neither open a file nor go on
// the network for them. Conversions and the code read the text the way the projection was
// accepted, so a stored "EPSG:25832" converts as well as its WKT.
bool importProjection(OGRSpatialReference &reference, const QString &projection)
{
    const QByteArray text = GdalGeoProjector::withoutPrefix(projection).toUtf8();
    // An empty text also covers a bare "WKT:"; callers get false and treat the projection as
    // unusable.
    if (text.isEmpty())
        return false;
    return reference.SetFromUserInput(text.constData(),
                                      OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS)
           == OGRERR_NONE;
}

double toRadians(double degrees)
{
    return degrees * M_PI / 180.0;
}

double toDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// A map position comes from the stored last address or the map's centre: NaN or a latitude past
// a pole would give the scene a NaN or mirrored scale and every placed object with it.
bool usableMapPosition(double latitude, double longitude)
{
    // The bounds on latitude keep its cosine, which becomes the Pseudo-Mercator scale, from going
    // negative. Longitude only has to be finite.
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90.0;
}

} // namespace

void GdalGeoProjector::TransformationDeleter::operator()(
        OGRCoordinateTransformation *transformation) const
{
    // GDAL created the object, so GDAL has to destroy it; a plain delete could use another heap
    // than the library's.
    OGRCoordinateTransformation::DestroyCT(transformation);
}

GdalGeoProjector::GdalGeoProjector() : m_dataset(nullptr) { }

GdalGeoProjector::~GdalGeoProjector() = default;

GdalGeoProjector *GdalGeoProjector::instance()
{
    // Built on the first call and destroyed at process exit; callers borrow the pointer and must
    // not delete it.
    static GdalGeoProjector projector;
    return &projector;
}

QString GdalGeoProjector::withoutPrefix(const QString &projection)
{
    // "WKT:EPSG:25832" becomes "EPSG:25832", and a bare "WKT:" becomes empty. Only one prefix is
    // removed, and its case matters.
    if (projection.size() > 3 && projection.startsWith(QLatin1String("WKT:")))
        return projection.mid(4);
    return projection;
}

int GdalGeoProjector::epsgCodeFromWkt(const QString &projection)
{
    OGRSpatialReference reference;
    if (!importProjection(reference, projection))
        return -1;
    // The projected node is asked first because its WKT also contains the base system: for ETRS89
    // / UTM zone 32N, PROJCS gives 25832 but GEOGCS 4258. The result is -1 when the text cannot be
    // read or carries no code.
    const char *code = reference.GetAuthorityCode("PROJCS");
    if (!code)
        code = reference.GetAuthorityCode("GEOGCS");
    if (!code)
        return -1;
    return QString::fromUtf8(code).toInt();
}

// The one place that writes m_projection, so the cached transformations are dropped together with
// the text they were built from.
void GdalGeoProjector::setProjectionText(const QString &projection)
{
    m_projection = projection;
    dropTransformations();
}

void GdalGeoProjector::dropTransformations()
{
    m_toProjected.reset();
    m_toGeographic.reset();
    m_transformationsFor.clear();
}

void GdalGeoProjector::warnOnce(const QString &cause)
{
    // The full text is the key and stays for the life of the projector. Messages with numbers in
    // them are therefore logged once for each set of numbers.
    if (m_warned.contains(cause))
        return;
    m_warned.insert(cause);
    CLogger::logMessage(CLogger::Warning, kProjectorSource, cause);
}

// Returns the cached transformation for one direction, building it on first use. The pointer is
// borrowed and dies with the next change of projection. Null means that the text could not be read
// or GDAL found no way between the systems; a failure is not cached, so the next call tries again.
OGRCoordinateTransformation *GdalGeoProjector::transformation(bool toProjected)
{
    if (m_transformationsFor != m_projection) {
        dropTransformations();
        m_transformationsFor = m_projection;
    }
    // A reference, so that the reset below fills the member and not a local pointer.
    auto &slot = toProjected ? m_toProjected : m_toGeographic;
    if (slot)
        return slot.get();
    OGRSpatialReference geographic;
    geographic.importFromEPSG(4326);
    // By its definition EPSG:4326 has latitude first. This strategy makes x the longitude and y
    // the latitude, which the callers rely on; without it the two would be swapped.
    geographic.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    OGRSpatialReference projected;
    if (!importProjection(projected, m_projection))
        return nullptr;
    // Needed here as well: the Gauss-Kruger systems, such as 31467, are defined with northing
    // first, while the callers read x as east.
    projected.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // GDAL keeps its own copies of both references, so the local ones may go out of scope.
    slot.reset(toProjected ? OGRCreateCoordinateTransformation(&geographic, &projected)
                           : OGRCreateCoordinateTransformation(&projected, &geographic));
    return slot.get();
}

// Takes radians and returns projected coordinates without the scene scale; callers apply the scale
// themselves. In UTM zone 32N, longitude 9 degrees on the equator is east 500000, north 0, and
// gives (-500000, height, 0).
Vector3D<double> GdalGeoProjector::convGpsTo3d(double lon, double lat, double height)
{
    OGRCoordinateTransformation *ct = transformation(true);
    if (!ct)
        throw std::runtime_error("Failed to create coordinate transformation.");
    double x = toDegrees(lon);
    double y = toDegrees(lat);
    double z = height;
    // GDAL can mark a point it cannot convert with an infinite value, so the return value alone is
    // not enough.
    if (!ct->Transform(1, &x, &y, &z) || !std::isfinite(x) || !std::isfinite(y))
        throw std::runtime_error("Coordinate transformation failed.");
    return Vector3D<double>(-x, height, y);
}

// Not the plain inverse of convGpsTo3d: it expects scaled world coordinates and divides the scale
// out first. The angles returned are radians, and the height is the world's own y, not the value
// GDAL leaves in z.
GeoCoord GdalGeoProjector::conv3dToGps(const Vector3D<double> &world)
{
    const Vector3D<double> descaled = descale(world);
    OGRCoordinateTransformation *ct = transformation(false);
    if (!ct)
        throw std::runtime_error("Failed to create coordinate transformation.");
    double x = -descaled.x;
    double y = descaled.z;
    double z = descaled.y;
    if (!ct->Transform(1, &x, &y, &z) || !std::isfinite(x) || !std::isfinite(y))
        throw std::runtime_error("Coordinate transformation failed.");
    return GeoCoord(toRadians(x), toRadians(y), world.y);
}

Vector3D<double> GdalGeoProjector::cartesianCoords(double lon, double lat, double height)
{
    try {
        // Catching here lets scene code run on after a failed conversion, but the result looks
        // like a real point at zero. Code that must tell the two apart calls convGpsTo3d.
        return convGpsTo3d(lon, lat, height);
    } catch (const std::exception &error) {
        warnOnce(QString::fromUtf8(error.what()));
        return Vector3D<double>(0, 0, 0);
    }
}

GeoCoord GdalGeoProjector::geoCoords(const Vector3D<double> &world)
{
    try {
        return conv3dToGps(world);
    } catch (const std::exception &error) {
        warnOnce(QString::fromUtf8(error.what()));
        return GeoCoord(0, 0, 0);
    }
}

Vector3D<double> GdalGeoProjector::descale(const Vector3D<double> &point) const
{
    // The scale is 1 until an origin is set, so this changes nothing before that.
    return point / m_state.scale();
}

// Judged by the names within the projection text, not by m_epsgCode. The answer decides whether
// the scene is scaled: this projection stretches lengths by 1 / cos(latitude), so at 60 degrees
// 200 map units are about 100 metres on the ground.
bool GdalGeoProjector::isPseudoMercator() const
{
    return m_projection.contains(QLatin1String("WGS_84_Pseudo_Mercator"))
           || m_projection.contains(QLatin1String("Pseudo-Mercator"))
           || m_projection.contains(QLatin1String("WGS_1984_Web_Mercator_Auxiliary_Sphere"));
}

bool GdalGeoProjector::usablePoint(const WktPoint &point)
{
    // Far past every projected system's range, and within the scene's single precision.
    constexpr double kMaxCoordinate = 1e10;
    for (const QString *text : {&point.X, &point.Y, &point.Z}) {
        const double value = text->toDouble();
        if (!std::isfinite(value) || std::abs(value) > kMaxCoordinate)
            return false;
    }
    return true;
}

// Sets the origin from a point of the project in projected coordinates. The projection is in and
// out: an empty or unknown one is replaced by the default, and the caller gets that text back. The
// point is checked first, so a refused one leaves projection, origin and scale as they were.
void GdalGeoProjector::init(const WktPoint &point, QString &projection)
{
    if (!usablePoint(point)) {
        CLogger::logMessage(CLogger::Warning, kProjectorSource,
                            QStringLiteral("Origin not taken from a point out of range: %1 %2 %3")
                                    .arg(point.X, point.Y, point.Z));
        return;
    }
    if (projection.isEmpty() || projection == QLatin1String("WKT:UNKNOWN")) {
        projection = GeoProjectorSettings::getDefaultPseudoMercatorWKT();
        setProjectionText(projection);
        m_epsgCode = epsgCodeFromWkt(projection);
    } else {
        setProjectionText(projection);
    }
    double s = 1;
    if (isPseudoMercator()) {
        // The latitude is needed to find the scale, so the point is converted with scale 1 first;
        // a scale left from an earlier origin would be divided out of it and give a wrong
        // latitude. At latitude 60 degrees s becomes 0.5. If the conversion fails the latitude is
        // 0 and s stays 1.
        m_state = ProjectorState();
        const GeoCoord geo = geoCoords(Vector3D<double>(point, 1.0));
        s = std::cos(geo.lat());
    }
    // The new state is in place before the signals go out, so directly connected slots already
    // read the new origin.
    m_state = ProjectorState(Vector3D<double>(point, s), s);
    m_originFromMap = false;
    emit geoLocationChanged();
    emit mapResetRequest();
    emit sceneResetRequest();
}

void GdalGeoProjector::initFromMap(double latit, double longit, double alitid)
{
    // An origin that is already set wins over the map; deinit has to come first to take a new one.
    if (m_state.valid())
        return;
    if (!usableMapPosition(latit, longit) || !std::isfinite(alitid)) {
        warnOnce(QStringLiteral("Map position refused: %1 %2 %3")
                         .arg(latit)
                         .arg(longit)
                         .arg(alitid));
        return;
    }
    // A projection chosen earlier through setProjectionSystem is kept, also across deinit.
    if (m_projection.isEmpty()) {
        setProjectionText(GeoProjectorSettings::getValidPseudoMercatorWKT());
        m_epsgCode = epsgCodeFromWkt(m_projection);
    }
    const Vector3D<double> c = cartesianCoords(toRadians(longit), toRadians(latit), alitid);
    // The latitude is known here, so the scale needs no conversion back as in init.
    const double s = isPseudoMercator() ? std::cos(toRadians(latit)) : 1.0;
    m_state = ProjectorState(Vector3D<double>(c, s), s);
    m_originFromMap = true;
    emit initializedFromMap();
    emit geoLocationChanged();
    emit mapResetRequest();
    emit sceneResetRequest();
    // Degrees here, unlike the radians GeoCoord carries elsewhere in this code, because the areas
    // of use are in degrees.
    validateCoordinatesAndSignal(GeoCoord(longit, latit));
}

void GdalGeoProjector::validateCoordinatesAndSignal(const GeoCoord &coord)
{
    // Pseudo-Mercator and projections without a code have no area to test against and count as
    // inside. A code the table lacks gives the all-zero rectangle, so the signal then carries
    // false.
    bool inRegion = true;
    if (!isPseudoMercator() && m_epsgCode != -1)
        inRegion = validateCoordinates(coord.lon(), coord.lat(),
                                       m_dataset.getBoundsByEpsgCode(m_epsgCode));
    emit locationWithinProjectionRegion(inRegion);
}

bool GdalGeoProjector::validateCoordinates(double longitude, double latitude,
                                           const EpsgBounds &bounds)
{
    return bounds.leftLongitude <= longitude && longitude <= bounds.rightLongitude
           && bounds.leftLatitude <= latitude && latitude <= bounds.rightLatitude;
}

// Moves the origin so that the scene position that showed the start now shows the end. With scale
// 1, origin x -500100 and start x -500000 the offset is 100; an end x of -502000 gives the origin
// -502100, and scene x 100 is the end. Both heights are 0, so the origin keeps its height.
void GdalGeoProjector::updateByMapTranslation(double startLatit, double startLongit,
                                              double endLatit, double endLongit)
{
    if (!usableMapPosition(startLatit, startLongit) || !usableMapPosition(endLatit, endLongit)) {
        warnOnce(QStringLiteral("Map translation refused: %1 %2 to %3 %4")
                         .arg(startLatit)
                         .arg(startLongit)
                         .arg(endLatit)
                         .arg(endLongit));
        return;
    }
    // The start is measured with the scale the present origin was built with, the end with the
    // scale of its own latitude.
    const double s = m_state.scale();
    const double newScale = isPseudoMercator() ? std::cos(toRadians(endLatit)) : 1.0;
    const Vector3D<double> a(cartesianCoords(toRadians(startLongit), toRadians(startLatit), 0), s);
    const Vector3D<double> offset = a - m_state.origin();
    const Vector3D<double> b(cartesianCoords(toRadians(endLongit), toRadians(endLatit), 0),
                             newScale);
    m_state = ProjectorState(b - offset, newScale);
    emit geoLocationChanged();
}

void GdalGeoProjector::deinit()
{
    // The projection, its code and the cached transformations stay, but projectionString is empty
    // again. No signal is emitted.
    m_state = ProjectorState();
    m_originFromMap = false;
}

void GdalGeoProjector::setProjectionSystem(const QString &projection)
{
    OGRSpatialReference reference;
    if (!importProjection(reference, projection)) {
        // A WKT can be very long, so the log gets its first 200 characters.
        warnOnce(QStringLiteral("Projection refused: ") + withoutPrefix(projection).left(200));
        return;
    }
    // Origin and scale are not converted: they remain numbers of the previous projection until a
    // new origin is set.
    setProjectionText(withoutPrefix(projection));
    m_epsgCode = epsgCodeFromWkt(m_projection);
}

QString GdalGeoProjector::projectionString() const
{
    return m_state.valid() ? m_projection : QString();
}

double GdalGeoProjector::getLatitude(const QVector3D &position)
{
    // The origin is added in double. Near 5 million metres a float can only step by half a metre,
    // so world coordinates must not pass through QVector3D.
    return toDegrees(geoCoords(m_state.origin() + Vector3D<double>(position)).lat());
}

double GdalGeoProjector::getLongitude(const QVector3D &position)
{
    return toDegrees(geoCoords(m_state.origin() + Vector3D<double>(position)).lon());
}

double GdalGeoProjector::latit()
{
    return getLatitude(QVector3D(0, 0, 0));
}

double GdalGeoProjector::longit()
{
    return getLongitude(QVector3D(0, 0, 0));
}

QVector3D GdalGeoProjector::sceneCoordsFromGeoCoords(double latit, double longit)
{
    const Vector3D<double> c = cartesianCoords(toRadians(longit), toRadians(latit), 0);
    // Subtracting before narrowing to float keeps the precision. The position is taken at height
    // 0, so its scene y is minus the origin's height.
    return (Vector3D<double>(c, m_state.scale()) - m_state.origin()).toQVector3D();
}

QVector3D GdalGeoProjector::geoCoordsDegFromPointOnGround(double x, double y, double z,
                                                          QVector3D rayDir)
{
    QVector3D p{float(x), float(y), float(z)};
    // A point off the ground is moved along the ray to the plane y = 0; if the ray misses, the
    // point is used as it was given.
    if (std::fabs(y) > 1e-12) {
        QVector3D hit;
        if (Utils3d::rayPlaneIntersection(p, rayDir.normalized(), hit, QVector3D(0, 0, 0),
                                          QVector3D(0, 1, 0)))
            p = hit;
        else
            CLogger::logMessage(CLogger::Debug, kProjectorSource,
                                QStringLiteral("Intersection for point on ground geo cordinates "
                                               "failed."));
    }
    const Vector3D<double> w = m_state.origin() + Vector3D<double>(p);
    // Exactly zero is what the scene's centre gives while no origin is set; it is answered without
    // asking GDAL, so no warning is logged.
    if (w.x == 0 && w.y == 0 && w.z == 0)
        return QVector3D(0, 0, 0);
    const GeoCoord g = geoCoords(w);
    // The order is longitude, latitude, height. As floats, degrees around 10 have steps of about
    // 0.000001, roughly a decimetre on the ground.
    return QVector3D(float(toDegrees(g.lon())), float(toDegrees(g.lat())), float(g.alt()));
}

QString GdalGeoProjector::wktStringForWorldPos(QVector3D pos, int transformFlags) const
{
    const Vector3D<double> w = m_state.origin() + Vector3D<double>(pos);
    return w.toWKTPoint(m_state.scale(), transformFlags).toWktString();
}

QVector3D GdalGeoProjector::worldPosForWktString(const QString &wkt) const
{
    const WktPoint point(wkt);
    return (Vector3D<double>(point, m_state.scale()) - m_state.origin()).toQVector3D();
}

void GdalGeoProjector::convertToWktPoints(const QVector<QVector3D> &positions,
                                          QVector<WktPoint> &out) const
{
    // A tenth of a millimetre: below it single-precision scene coordinates are only noise.
    const auto rounded = [](double value) {
        return std::round(value * 10000.0) / 10000.0;
    };
    for (const QVector3D &position : positions) {
        // Results are appended; what out already holds stays.
        const Vector3D<double> world = m_state.origin() + Vector3D<double>(position);
        // East and north are rounded in map units, so the scale is divided out and multiplied back
        // for toWKTPoint; the height carries no scale. With scale 0.5, x -250000.00006 is
        // -500000.00012 on the map, is rounded to -500000.0001 and goes on as -250000.00005.
        const Vector3D<double> kept(rounded(world.x / m_state.scale()) * m_state.scale(),
                                    rounded(world.y),
                                    rounded(world.z / m_state.scale()) * m_state.scale());
        out.append(kept.toWKTPoint(m_state.scale(), 0));
    }
}

} // namespace Tavrin::View3d
