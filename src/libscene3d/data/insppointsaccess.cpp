/*
 * Carries one inspection's shape text between its SECINSP row and the OBJ_Shape_WKT value of a
 * domain object. Reading copies the column into the object; writing takes the text from the caller
 * or from an object of the active project and ends in updateSecIns. The statements run against the
 * database name taken at construction, while the object is looked up in the project active at the
 * call.
 */
#include "libscene3d/data/insppointsaccess.h"

#include "libscene3d/data/activeprojectdatabase.h"
#include "libscene3d/data/shapeaccess.h"

#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libsettings/appstate.h"

#include <QSqlRecord>

namespace Tavrin::View3d {

using Database::SqlUserTask;

InspPointsAccess::InspPointsAccess(const QString &inspectionId)
    : m_inspectionId(inspectionId), m_databaseFileName(activeProjectDatabaseFileName())
{ }

void InspPointsAccess::readPoints(const QSharedPointer<Tavrin::Database::CDomainObject> &object)
{
    if (m_inspectionId.isEmpty() || !object)
        return;
    SqlUserTask task(QStringLiteral("SELECT INS_Shape_WKT FROM SECINSP WHERE INS_PK = :inspection"),
                     {{QStringLiteral(":inspection"), m_inspectionId}}, m_databaseFileName);
    task.executeNow();
    const auto &rows = task.result().data();
    // No row, or a NULL column, gives an empty text, and that still replaces what the object held.
    const QString text =
            rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().value(0).toString();
    object->updateValue(QStringLiteral("OBJ_Shape_WKT"), text);
}

QString InspPointsAccess::updateSecIns(const QString &text)
{
    SqlUserTask task(
            QStringLiteral("UPDATE SECINSP SET INS_Shape_WKT = :text WHERE INS_PK = "
                           ":inspection"),
            {{QStringLiteral(":text"), text}, {QStringLiteral(":inspection"), m_inspectionId}},
            m_databaseFileName);
    task.executeNow();
    return {};
}

void InspPointsAccess::writePoints(const QString &wkt)
{
    QVector<Database::WktPoint> points;
    QString shapeType;
    Database::ShapeWKTHelper::wktStringToWktPoints(wkt, points, shapeType);
    // An empty text leaves the stored shape as it was; only a direct updateSecIns call can blank
    // the column.
    if (!wkt.isEmpty())
        updateSecIns(wkt);
}

void InspPointsAccess::writePoints(InspDomain *entity)
{
    if (!entity)
        return;
    const auto project = AppState::instance()->getActiveProject();
    // staticCast below checks nothing at run time, so the type has to be settled here.
    if (!project || project->objectType() != Database::ObjectTypeProject)
        return;
    const QString id = entity->getDomainObjectId();
    if (id.isEmpty())
        return;
    const auto object = project.staticCast<Database::CProjectObject>()->lookupObject(id);
    if (!object)
        return;
    const QString wkt = object->readValue(QStringLiteral("OBJ_Shape_WKT")).toString();
    if (!wkt.isEmpty())
        writePoints(wkt);
}

} // namespace Tavrin::View3d
