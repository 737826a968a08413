/*
 * Gives a lookup record its identity as a value type, by name and by type, and derives inequality
 * from the operator== in the header.
 */
#include "liblogdb/valuetype.h"

namespace Velk::LoggingDatabase {

const char ValueType::ComponentName[] = "value_type";

ValueType::ValueType(int id) : LookupRecord(id) { }

ValueType::~ValueType() = default;

QString ValueType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes ValueType::type() const
{
    return ComponentValueType;
}

bool operator!=(const ValueType &left, const ValueType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
