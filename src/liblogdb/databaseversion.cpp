/*
 * Implements the DatabaseVersion record: its component name, its kind and a comparison by value.
 */
#include "liblogdb/databaseversion.h"

namespace Velk::LoggingDatabase {

const char DatabaseVersion::ComponentName[] = "database_version";

// The versions and the date start out default-constructed, so the install date is invalid until it
// is set.
DatabaseVersion::DatabaseVersion(int id) : AbstractDbTable(id) { }

DatabaseVersion::~DatabaseVersion() = default;

QString DatabaseVersion::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes DatabaseVersion::type() const
{
    return ComponentDatabaseVersion;
}

// Dates are compared as points in time, so the same instant given in two time zones is equal.
bool operator==(const DatabaseVersion &left, const DatabaseVersion &right)
{
    return left.isSame(right) && left.getSchemataVersion() == right.getSchemataVersion()
           && left.getDbLibVersion() == right.getDbLibVersion()
           && left.getInstallDat() == right.getInstallDat()
           && left.getSchemaMinCompatibleVersion() == right.getSchemaMinCompatibleVersion();
}

bool operator!=(const DatabaseVersion &left, const DatabaseVersion &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
