/*
 * Reads the columns of one measurement point through readValue on each call and converts them to
 * numbers. Text that is not a number also converts to 0, so a caller cannot tell it from a stored
 * 0.
 */
#include "libprojectdb/inspectionobjects/cpipemeasurementpointobject.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPipeMeasurementPointObject::CPipeMeasurementPointObject(CDomainObjectPrivate *d) : CDomainObject(d)
{ }

CPipeMeasurementPointObject::~CPipeMeasurementPointObject() = default;

double CPipeMeasurementPointObject::x()
{
    return readValue(SECMP_X_Value_COLUMN).toDouble();
}

double CPipeMeasurementPointObject::y()
{
    return readValue(SECMP_Y_Value_COLUMN).toDouble();
}

int CPipeMeasurementPointObject::sortOrder()
{
    return readValue(SECMP_SORTORDER_COLUMN).toInt();
}

int CPipeMeasurementPointObject::pointState()
{
    return readValue(SECMP_STATE_COLUMN).toInt();
}

} // namespace Tavrin::Database
