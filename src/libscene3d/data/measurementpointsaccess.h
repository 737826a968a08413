#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"

#include <QString>
#include <QVector3D>

namespace Tavrin::View3d {

// An entity whose shape lives in a domain object of its own.
class LIBSCENE3D_EXPORT Domain
{
public:
    virtual ~Domain();
    virtual Tavrin::Database::CDomainObjectPointer domainObject() const = 0;
};

// The measurement record of one inspection and its points, read and written at once in the
// calling thread.
class LIBSCENE3D_EXPORT MeasurementPointsAccess
{
public:
    explicit MeasurementPointsAccess(const QString &inspectionId);

    void readPoints(const QSharedPointer<Tavrin::Database::CDomainObject> &object);
    QString updateSecMesText(const QString &text, const QString &recordId);
    QString countInclinationMeasurement();
    void createMeasurementPoint(const QString &recordId, const QVector3D &point, int index);
    void removeMeasurementPoints(const QString &recordId);
    QString createInclinationMeasurement();
    void writePoints(const QString &wkt);
    void writePoints(Domain *entity);

private:
    QString m_inspectionId;
    // The active project's database when the access was made.
    QString m_databaseFileName;
};

} // namespace Tavrin::View3d
