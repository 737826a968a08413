#include "liblogdb/valuetype.h"

namespace Velk::LoggingDatabase {

const char ValueType::ComponentName[] = "value_type";

ValueType::ValueType(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

ValueType::~ValueType() = default;

QString ValueType::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes ValueType::type() const
{
    return ComponentValueType;
}

bool operator==(const ValueType &left, const ValueType &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName() && left.getDescription() == right.getDescription();
}

bool operator!=(const ValueType &left, const ValueType &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
