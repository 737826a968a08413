/*
 * Public face of an inclination run, which holds no data itself. Flags and method come from the
 * private companion, while the points are a child list kept by the base companion under one list
 * type. Count, access, search and refresh all use that same list, so an index from one fits the
 * others until the list changes.
 */
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobject.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobjectprivate.h"
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"
#include "libprojectdb/schema/databaseconstants.h"

namespace Tavrin::Database {

CInclinationMeasurementObject::CInclinationMeasurementObject(CDomainObjectPrivate *d)
    : CDomainObject(d)
{ }

CInclinationMeasurementObject::~CInclinationMeasurementObject() = default;

int CInclinationMeasurementObject::controlFlags()
{
    // The unchecked cast needs a CInclinationMeasurementObjectPrivate as the constructor's
    // argument.
    return static_cast<CInclinationMeasurementObjectPrivate *>(d_ptr)->controlFlags();
}

QString CInclinationMeasurementObject::measurmentMethod()
{
    return static_cast<CInclinationMeasurementObjectPrivate *>(d_ptr)->measurmentMethod();
}

bool CInclinationMeasurementObject::isCombinedMeasurement()
{
    // Read once, so all three comparisons see the same value even if the column changes meanwhile.
    const QString method = measurmentMethod();
    return method == MEAMethod::CombinedForward || method == MEAMethod::CombinedBackward
           || method == MEAMethod::CombinedBoth;
}

int CInclinationMeasurementObject::measurementPointCount()
{
    return d_ptr->objectCount(ObjectListTypePipeMeasurementPoints);
}

QSharedPointer<CPipeMeasurementPointObject> CInclinationMeasurementObject::measurementPoint(
        int index)
{
    return typedListObject<CPipeMeasurementPointObject>(d_ptr, ObjectListTypePipeMeasurementPoints,
                                                        index);
}

int CInclinationMeasurementObject::indexOfMeasurementPoint(
        const QSharedPointer<CPipeMeasurementPointObject> &point) const
{
    return d_ptr->indexOfObject(ObjectListTypePipeMeasurementPoints, point);
}

void CInclinationMeasurementObject::refreshMeasurementPoints()
{
    // Positions taken before a refresh may no longer fit afterwards; count and look up again.
    d_ptr->refreshObjectList(ObjectListTypePipeMeasurementPoints);
}

} // namespace Tavrin::Database
