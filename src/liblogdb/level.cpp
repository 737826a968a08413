#include "liblogdb/level.h"

namespace Velk::LoggingDatabase {

const char Level::ComponentName[] = "level";

Level::Level(int id)
    : AbstractDbTable(id), m_type(0), m_name(QLatin1String("")), m_description(QLatin1String(""))
{ }

Level::~Level() = default;

QString Level::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Level::type() const
{
    return ComponentLevel;
}

bool operator==(const Level &left, const Level &right)
{
    return left.isSame(right) && left.getType() == right.getType()
           && left.getName() == right.getName() && left.getDescription() == right.getDescription();
}

bool operator!=(const Level &left, const Level &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
