/*
 * Adds address, size and node level columns to the generic pipe, reading each from the section's
 * row on demand.
 */
#include "libprojectdb/objects/csectionobject.h"

#include "libprojectdb/objects/cgenericpipeobjectprivate.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CSectionObject::CSectionObject(CDomainObjectPrivate *d) : CGenericPipeObject(d) { }

CSectionObject::~CSectionObject() = default;

QString CSectionObject::street()
{
    return readValue(SECTION_STREET_COLUMN).toString();
}

QString CSectionObject::city()
{
    return readValue(SECTION_CITY_COLUMN).toString();
}

QString CSectionObject::country()
{
    return readValue(SECTION_COUNTRY_COLUMN).toString();
}

double CSectionObject::diameter()
{
    // A missing or non-numeric size converts to 0.
    return readValue(SECTION_SIZE1_COLUMN).toDouble();
}

QVariant CSectionObject::fromNodeInverter()
{
    return readValue(SECTION_FROMNODEINVERT_COLUMN);
}

QVariant CSectionObject::toNodeInverter()
{
    return readValue(SECTION_TONODEINVERT_COLUMN);
}

} // namespace Tavrin::Database
