/*
 * Supplies the identity of an application version record, its component name and type, and its
 * comparison. Equality covers the id and each of the three fields.
 */
#include "liblogdb/applicationversion.h"

namespace Velk::LoggingDatabase {

const char ApplicationVersion::ComponentName[] = "application_version";

ApplicationVersion::ApplicationVersion(int id)
    : AbstractDbTable(id), m_applicationVersion(QLatin1String("")), m_comment(QLatin1String(""))
{ }

ApplicationVersion::~ApplicationVersion() = default;

QString ApplicationVersion::getComponentName() const
{
    return QString::fromLatin1(ComponentName);
}

ComponentTypes ApplicationVersion::type() const
{
    return ComponentApplicationVersion;
}

// insertOrUpdateIfChanged relies on this to skip a write: a field added to the class but not
// compared here could change without being saved.
bool operator==(const ApplicationVersion &left, const ApplicationVersion &right)
{
    return left.isSame(right) && left.getInstallDat() == right.getInstallDat()
           && left.getApplicationVersion() == right.getApplicationVersion()
           && left.getComment() == right.getComment();
}

bool operator!=(const ApplicationVersion &left, const ApplicationVersion &right)
{
    return !(left == right);
}

} // namespace Velk::LoggingDatabase
