#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CPipeMeasurementPointObject;

// One inclination run of a pipe inspection with its ordered points.
class LIBPROJECTDB_EXPORT CInclinationMeasurementObject : public CDomainObject
{
public:
    explicit CInclinationMeasurementObject(CDomainObjectPrivate *d);
    ~CInclinationMeasurementObject() override;

    int controlFlags();
    QString measurmentMethod();
    // One of the combined methods, compared whole and case-sensitively.
    bool isCombinedMeasurement();
    int measurementPointCount();
    QSharedPointer<CPipeMeasurementPointObject> measurementPoint(int index);
    // Does not load the list.
    int indexOfMeasurementPoint(const QSharedPointer<CPipeMeasurementPointObject> &point) const;
    void refreshMeasurementPoints();
};

} // namespace Tavrin::Database
