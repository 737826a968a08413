/*
 * Runs SQL on the SECMES and SECMP tables for one inspection, one statement at a time, through a
 * shared helper that returns the finished result. Storing a course from WKT finds the inspection's
 * record, empties its point rows or creates the record if there is none, inserts one row per
 * parsed point and finally writes the whole text into the record. Each statement goes to the
 * database file name taken in the constructor, so a later change of the active project does not
 * redirect an existing object.
 */
#include "libscene3d/data/measurementpointsaccess.h"

#include "libscene3d/data/activeprojectdatabase.h"

#include "libprojectdb/io/cguidhelper.h"
#include "libprojectdb/io/shapewkthelper.h"
#include "libprojectdb/sql/sqlusertask.h"
#include "libsettings/appstate.h"

#include <QDateTime>
#include <QSqlRecord>

namespace Tavrin::View3d {

using Database::SqlResult;
using Database::SqlUserTask;

namespace {

// The keys of values are the placeholder names with their leading colon, as they stand in the
// statement text.
SqlResult runAccessStatement(const QString &statement, const QMap<QString, QVariant> &values,
                             const QString &databaseFileName)
{
    SqlUserTask task(statement, values, databaseFileName);
    task.executeNow();
    return task.result();
}

// Gives an empty string both when no row came back and when the cell is NULL, so callers cannot
// tell a missing record from a record without text.
QString firstAccessCell(const SqlResult &result)
{
    if (result.data().isEmpty() || result.data().first().isEmpty())
        return {};
    return result.data().first().value(0).toString();
}

// Six significant digits, not six decimals: 1234.5678 becomes 1234.57 and 1234567 becomes
// 1.23457e+06.
QString sixDigits(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

Domain::~Domain() = default;

MeasurementPointsAccess::MeasurementPointsAccess(const QString &inspectionId)
    : m_inspectionId(inspectionId), m_databaseFileName(activeProjectDatabaseFileName())
{ }

void MeasurementPointsAccess::readPoints(
        const QSharedPointer<Tavrin::Database::CDomainObject> &object)
{
    if (m_inspectionId.isEmpty() || !object)
        return;
    const SqlResult result = runAccessStatement(
            QStringLiteral(
                    "SELECT MES_TxtValues FROM SECMES WHERE MES_Inspection_FK = :inspection"),
            {{QStringLiteral(":inspection"), m_inspectionId}}, m_databaseFileName);
    // With no record the object's shape becomes an empty string, replacing what it held. The value
    // is only set on the object here; no save is asked for.
    object->updateValue(QStringLiteral("OBJ_Shape_WKT"), firstAccessCell(result));
}

QString MeasurementPointsAccess::updateSecMesText(const QString &text, const QString &recordId)
{
    runAccessStatement(
            QStringLiteral("UPDATE SECMES SET MES_TxtValues = :text WHERE MES_PK = :record"),
            {{QStringLiteral(":text"), text}, {QStringLiteral(":record"), recordId}},
            m_databaseFileName);
    return {};
}

// Returns the key of a record, not a number; an empty string means the inspection has none.
// writePoints relies on this to choose between reusing and creating a record.
QString MeasurementPointsAccess::countInclinationMeasurement()
{
    if (m_inspectionId.isEmpty())
        return {};
    return firstAccessCell(runAccessStatement(
            QStringLiteral("SELECT MES_PK FROM SECMES WHERE MES_Inspection_FK = "
                           ":inspection LIMIT 1"),
            {{QStringLiteral(":inspection"), m_inspectionId}}, m_databaseFileName));
}

void MeasurementPointsAccess::createMeasurementPoint(const QString &recordId,
                                                     const QVector3D &point, int index)
{
    // Rounding through text and back to double keeps the noise of widening a float out of the
    // column: 0.1f would widen to 0.100000001490116, but is bound as 0.1. The index counts from
    // zero and the sort order from one, so index 0 is stored as 1.
    runAccessStatement(
            QStringLiteral("INSERT INTO SECMP (MP_PK, MP_Measurement_FK, MP_X_Value, MP_Y_Value, "
                           "MP_Z_Value, MP_SortOrder, MP_TimeStamp) VALUES (:pk, :record, :x, :y, "
                           ":z, :sort, :time)"),
            {{QStringLiteral(":pk"), Database::CGuidHelper::createGuid()},
             {QStringLiteral(":record"), recordId},
             {QStringLiteral(":x"), sixDigits(point.x()).toDouble()},
             {QStringLiteral(":y"), sixDigits(point.y()).toDouble()},
             {QStringLiteral(":z"), sixDigits(point.z()).toDouble()},
             {QStringLiteral(":sort"), index + 1},
             {QStringLiteral(":time"),
              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))}},
            m_databaseFileName);
}

// Only the point rows go; the record in SECMES stays, so its key can be used for the rows that
// follow.
void MeasurementPointsAccess::removeMeasurementPoints(const QString &recordId)
{
    runAccessStatement(QStringLiteral("DELETE FROM SECMP WHERE MP_Measurement_FK = :record"),
                       {{QStringLiteral(":record"), recordId}}, m_databaseFileName);
}

QString MeasurementPointsAccess::createInclinationMeasurement()
{
    if (m_inspectionId.isEmpty())
        return {};
    // Without an active job a null string is bound, which stores NULL in the job column. The
    // record key is made before the insert, so it can be returned without reading the row back.
    const auto job = AppState::instance()->getActiveJob();
    const QString record = Database::CGuidHelper::createGuid();
    const SqlResult result = runAccessStatement(
            QStringLiteral("INSERT INTO SECMES (MES_PK, MES_Job_FK, MES_Inspection_FK, MES_Type, "
                           "MES_Method, MES_Date) VALUES (:record, :job, :inspection, 'forward', "
                           "'3DGS', :date)"),
            {{QStringLiteral(":record"), record},
             {QStringLiteral(":job"), job ? QVariant(job->id()) : QVariant(QVariant::String)},
             {QStringLiteral(":inspection"), m_inspectionId},
             {QStringLiteral(":date"),
              QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"))}},
            m_databaseFileName);
    // Points must not go to a record that was never stored.
    return result.isValid() ? record : QString();
}

void MeasurementPointsAccess::writePoints(const QString &wkt)
{
    QVector<Database::WktPoint> points;
    QString shapeType;
    Database::ShapeWKTHelper::wktStringToWktPoints(wkt, points, shapeType);
    // Old rows must go before the new ones are inserted: a course that shrank from ten points to
    // four would otherwise keep its old rows beside the new ones. Reusing the record keeps its key
    // unchanged.
    QString record = countInclinationMeasurement();
    if (!record.isEmpty())
        removeMeasurementPoints(record);
    else
        record = createInclinationMeasurement();
    // Also reached with an empty inspection id, since both the lookup and the creation then return
    // an empty key.
    if (record.isEmpty())
        return;
    for (int i = 0; i < points.size(); ++i)
        createMeasurementPoint(
                record,
                QVector3D(points[i].X.toFloat(), points[i].Y.toFloat(), points[i].Z.toFloat()), i);
    // The text is stored as it was given, while the rows hold coordinates rounded to six digits,
    // so the two can differ in the last places.
    updateSecMesText(wkt, record);
}

// Passes on the entity's shape text only if there is some; an entity without a shape leaves the
// stored course untouched.
void MeasurementPointsAccess::writePoints(Domain *entity)
{
    if (!entity)
        return;
    const auto object = entity->domainObject();
    if (!object)
        return;
    const QString wkt = object->readValue(QStringLiteral("OBJ_Shape_WKT")).toString();
    if (!wkt.isEmpty())
        writePoints(wkt);
}

} // namespace Tavrin::View3d
