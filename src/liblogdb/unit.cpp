#include "liblogdb/unit.h"

namespace Velk::LoggingDatabase {

const char Unit::ComponentName[] = "unit";

Unit::Unit(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

Unit::~Unit() = default;

QString Unit::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Unit::type() const
{
    return ComponentUnit;
}

bool operator==(const Unit &left, const Unit &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName() && left.getDescription() == right.getDescription();
}

bool operator!=(const Unit &left, const Unit &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
