/*
 * Remembers in the application settings, as strings, the address and the latitude and longitude
 * last worked at. Once the signals are connected, a new projector location takes a node position
 * from the project database, while a new active inspection or structure takes one from the scene
 * and an address from the object itself. Positions pass through the projector into degrees and
 * travel as a vector with latitude in x and longitude in y; an invalid variant means none was
 * found and leaves the stored pair as it was.
 */
#include "libscene3d/geo/lastaddress.h"

#include "liblogging/clogger.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libscene3d/data/activeprojectdatabase.h"
#include "libscene3d/geo/gdalgeoprojector.h"
#include "libscene3d/scene/sceneentities.h"
#include "libsettings/appstate.h"
#include "libsettings/capplicationsettings.h"

namespace {

// These strings identify values already stored: with a changed key the old value is no longer
// found.
const QString keyStreet = QStringLiteral("LASTADDRESSPOSITIONSTREET");
const QString keyCity = QStringLiteral("LASTADDRESSPOSITIONCITY");
const QString keyCountry = QStringLiteral("LASTADDRESSPOSITIONCOUNTRY");
const QString keyLatitude = QStringLiteral("LASTADDRESSPOSITIONLAT");
const QString keyLongitude = QStringLiteral("LASTADDRESSPOSITIONLONG");
const QString keyMatchingAddress = QStringLiteral("LASTMATCHINGLATANDLONGADDRESS");

QString read(const QString &key)
{
    return CApplicationSettings::instance()->getCustomSetting(key, QString());
}

void write(const QString &key, const QString &value)
{
    CApplicationSettings::instance()->setCustomSetting(key, value);
}

void log(Tavrin::Logging::CLogger::LogLevel level, const QString &message)
{
    Tavrin::Logging::CLogger::logMessage(level, QStringLiteral("CApplicationSettingsLastAddress"),
                                         message);
}

} // namespace

CApplicationSettingsLastAddress::CApplicationSettingsLastAddress(QObject *parent) : QObject(parent)
{ }

CApplicationSettingsLastAddress *CApplicationSettingsLastAddress::instance()
{
    static CApplicationSettingsLastAddress memory;
    return &memory;
}

// Call it once: a second call would add the connections again, and each change would then be
// handled twice. The project update hangs on the projector's signal, as its conversion to degrees
// runs through that projector.
void CApplicationSettingsLastAddress::initialize()
{
    using Tavrin::AppState;
    connect(Tavrin::View3d::GdalGeoProjector::instance(),
            &Tavrin::View3d::GdalGeoProjector::geoLocationChanged, this,
            &CApplicationSettingsLastAddress::updateLastAddressWhenActiveProjectIsChanged);
    connect(AppState::instance(), &AppState::activeInspectionChanged, this,
            [this](const Tavrin::Database::CDomainObjectPointer &object) {
                updateLastAddressWhenActiveInspOrSectionIsChanged(
                        Tavrin::QmlWrapper::CQmlDomainObject(object));
            });
    connect(AppState::instance(), &AppState::activeStructureChanged, this,
            [this](const Tavrin::Database::CDomainObjectPointer &object) {
                updateLastAddressWhenActiveInspOrSectionIsChanged(
                        Tavrin::QmlWrapper::CQmlDomainObject(object));
            });
}

// The projector answers with longitude in x and latitude in y; the swap puts latitude first, as
// the saving code expects. An answer of (10, 50, 3) becomes (50, 10, 3).
QVector3D CApplicationSettingsLastAddress::latLongFrom3dPosition(const QVector3D &position) const
{
    const QVector3D geo =
            Tavrin::View3d::GdalGeoProjector::instance()->geoCoordsDegFromPointOnGround(
                    position.x(), position.y(), position.z());
    return QVector3D(geo.y(), geo.x(), geo.z());
}

// Goes by way of the scene position, so a WKT shape and a scene node end up in the same axis
// order.
QVector3D CApplicationSettingsLastAddress::latLongFromWkt(QString wktString) const
{
    return latLongFrom3dPosition(
            Tavrin::View3d::GdalGeoProjector::instance()->worldPosForWktString(wktString));
}

// Gives three entries in the order in which saveLastAddressPosition takes them.
QStringList CApplicationSettingsLastAddress::loadLastAddressPosition() const
{
    return {read(keyStreet), read(keyCity), read(keyCountry)};
}

QStringList CApplicationSettingsLastAddress::loadLatAndLongPosition() const
{
    return {read(keyLatitude), read(keyLongitude)};
}

// An address with no part filled is ignored. Otherwise all three parts are written, blanks
// included, so that ("", "Bonn", "") leaves no street or country of an earlier address beside the
// new city.
void CApplicationSettingsLastAddress::saveLastAddressPosition(QString street, QString city,
                                                              QString country)
{
    if (street.isEmpty() && city.isEmpty() && country.isEmpty())
        return;
    write(keyStreet, street);
    write(keyCity, city);
    write(keyCountry, country);
}

// The joined "street,city" is stored beside the coordinates as the mark of the address they belong
// to; resetLatAndLongIfNeeded compares against it, so both must build it the same way.
void CApplicationSettingsLastAddress::saveLatAndLongPosition(QString street, QString city,
                                                             QString latitude, QString longitude)
{
    write(keyMatchingAddress, street + QLatin1Char(',') + city);
    write(keyLatitude, latitude);
    write(keyLongitude, longitude);
}

// Blanks the coordinates when they were saved for another address. Two empty arguments say nothing
// about the address and keep them. Coordinates saved from a node carry the placeholder address, so
// a real street or city clears them.
void CApplicationSettingsLastAddress::resetLatAndLongIfNeeded(QString currentStreet,
                                                              QString currentCity)
{
    if (currentStreet.isEmpty() && currentCity.isEmpty())
        return;
    if (read(keyMatchingAddress) != currentStreet + QLatin1Char(',') + currentCity) {
        write(keyLatitude, QString());
        write(keyLongitude, QString());
    }
}

void CApplicationSettingsLastAddress::ifVariantIsCorrectLatAndLongThenSave(const QVariant &position)
{
    if (!position.isValid() || !position.canConvert<QVector3D>())
        return;
    const QVector3D latLong = position.value<QVector3D>();
    // A node position comes without an address, hence the placeholders. Six significant digits are
    // kept, not six decimals: 50.123456 is stored as "50.1235".
    saveLatAndLongPosition(QStringLiteral("UNDEFINED_STREET"), QStringLiteral("UNDEFINED_CITY"),
                           QString::number(latLong.x(), 'g', 6),
                           QString::number(latLong.y(), 'g', 6));
}

void CApplicationSettingsLastAddress::saveAddressOfObject(const QString &id)
{
    const auto project = Tavrin::AppState::instance()
                                 ->getActiveProject()
                                 .dynamicCast<Tavrin::Database::CProjectObject>();
    // The cast also gives null when there is no active project, so this one test covers both cases
    // before the lookup.
    if (!project || id.isEmpty())
        return;
    const Tavrin::QmlWrapper::CQmlDomainObject handle(project->lookupObject(id));
    if (!handle.isValid())
        return;
    // Blank fields would wipe the place the operator last worked at.
    const QStringList address = handle.queryAddressDetails();
    if (addressTableIsFilled(address))
        saveLastAddressPosition(address.at(0), address.at(1), address.at(2));
}

// The size is tested first, as the entries are then read by index. One filled part is enough: {"",
// "Bonn", ""} passes, while a list of two entries fails.
bool CApplicationSettingsLastAddress::addressTableIsFilled(const QStringList &list)
{
    return list.size() >= 3
           && (!list.at(0).isEmpty() || !list.at(1).isEmpty() || !list.at(2).isEmpty());
}

QVariant CApplicationSettingsLastAddress::getLatLongOfNodeFromSectionId(const QString &id) const
{
    const QVariant position =
            Tavrin::View3d::SceneEntities::instance()->getPositionOfAnyNodeFromSection(id);
    if (!position.isValid() || !position.canConvert<QVector3D>())
        return QVariant();
    return QVariant::fromValue(latLongFrom3dPosition(position.value<QVector3D>()));
}

QVariant CApplicationSettingsLastAddress::getLatLongOfNodeFromProject() const
{
    // The active project's file: another loaded project may be the one the data role names.
    const QString database = Tavrin::View3d::activeProjectDatabaseFileName();
    if (database.isEmpty())
        return QVariant();
    // Takes an end node of the most recently inspected section. Nodes without a shape are filtered
    // out before the ordering, so if both ends of the newest section lack one, the next older
    // inspection supplies the position. Sections without an inspection drop out in the join.
    Tavrin::Database::SqlUserTask task(
            QStringLiteral("SELECT n.OBJ_Shape_WKT FROM SECINSP i JOIN SECTION s ON s.OBJ_PK = "
                           "i.INS_Section_FK JOIN NODE n ON n.OBJ_PK = s.OBJ_FromNode_REF OR "
                           "n.OBJ_PK = s.OBJ_ToNode_REF WHERE n.OBJ_Shape_WKT IS NOT NULL ORDER "
                           "BY i.INS_TimeStamp DESC LIMIT 1"),
            {}, database);
    task.executeNow();
    const auto &rows = task.result().data();
    const QVariant shape = rows.isEmpty() ? QVariant() : rows.first().value(0);
    if (!shape.isValid() || shape.isNull()) {
        log(Tavrin::Logging::CLogger::Warning,
            QStringLiteral("Node with position was not found in the project"));
        return QVariant();
    }
    // An empty text passes the NOT NULL test of the query, so it is caught here, before it reaches
    // the WKT conversion.
    if (shape.toString().isEmpty()) {
        log(Tavrin::Logging::CLogger::Error,
            QStringLiteral("Node with position was found but WKT was empty"));
        return QVariant();
    }
    return QVariant::fromValue(latLongFromWkt(shape.toString()));
}

// Without an active project the remembered coordinates stay.
void CApplicationSettingsLastAddress::updateLastAddressWhenActiveProjectIsChanged()
{
    if (Tavrin::AppState::instance()->getActiveProject())
        ifVariantIsCorrectLatAndLongThenSave(getLatLongOfNodeFromProject());
}

// Position and address are saved independently: a section without a usable node can still update
// the address, and the other way round. An invalid handle changes neither.
void CApplicationSettingsLastAddress::updateLastAddressWhenActiveInspOrSectionIsChanged(
        Tavrin::QmlWrapper::CQmlDomainObject handle)
{
    if (!handle.isValid())
        return;
    ifVariantIsCorrectLatAndLongThenSave(getLatLongOfNodeFromSectionId(handle.id()));
    QStringList list = handle.queryAddressDetailsOfStartingNode();
    // The fallback replaces the whole list and never mixes fields: a starting node with only a
    // city keeps its blank street, and the object's own address is asked for only when the node's
    // has no part filled.
    if (!addressTableIsFilled(list))
        list = handle.queryAddressDetails();
    if (addressTableIsFilled(list))
        saveLastAddressPosition(list.at(0), list.at(1), list.at(2));
}
