#pragma once

#include "libscene3d/libscene3d_export.h"

#include "libprojectdb/core/cdomainobject.h"

#include <QString>

namespace Tavrin::View3d {

class InspDomain;

// The shape column of one inspection, read and written at once in the calling thread.
class LIBSCENE3D_EXPORT InspPointsAccess
{
public:
    explicit InspPointsAccess(const QString &inspectionId);

    void readPoints(const QSharedPointer<Tavrin::Database::CDomainObject> &object);
    QString updateSecIns(const QString &text);
    void writePoints(const QString &wkt);
    void writePoints(InspDomain *entity);

private:
    QString m_inspectionId;
    // The active project's database when the access was made.
    QString m_databaseFileName;
};

} // namespace Tavrin::View3d
