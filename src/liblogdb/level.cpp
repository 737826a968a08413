/*
 * Gives a Level its component name and type; the lookup data and the comparison come from
 * LookupRecord, as they do for EventType.
 */
#include "liblogdb/level.h"

namespace Velk::LoggingDatabase {

const char Level::ComponentName[] = "level";

Level::Level(int id) : LookupRecord(id) { }

Level::~Level() = default;

QString Level::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes Level::type() const
{
    return ComponentLevel;
}

bool operator!=(const Level &left, const Level &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
