/*
 * Gives a lookup record its identity as a unit, by name and by type, and derives inequality from
 * the operator== in the header.
 */
#include "liblogdb/unit.h"

namespace Velk::LoggingDatabase {

const char Unit::ComponentName[] = "unit";

Unit::Unit(int id) : LookupRecord(id) { }

Unit::~Unit() = default;

QString Unit::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Unit::type() const
{
    return ComponentUnit;
}

bool operator!=(const Unit &left, const Unit &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
