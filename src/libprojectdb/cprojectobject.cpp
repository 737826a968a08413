/*
 * Gives typed access to the project's values, taking the path and the meta database from the
 * private companion and the project type from its column.
 */
#include "libprojectdb/cprojectobject.h"

#include "libprojectdb/cmetadatabaseobject.h"
#include "libprojectdb/cprojectobjectprivate.h"
#include "libprojectdb/tablecolumns.h"

namespace Tavrin::Database {

CProjectObject::CProjectObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CProjectObject::~CProjectObject() = default;

QString CProjectObject::projectPath() const
{
    // The unchecked cast needs the constructor to have been given a CProjectObjectPrivate.
    return static_cast<const CProjectObjectPrivate *>(d_ptr)->projectPath();
}

QSharedPointer<CMetaDatabaseObject> CProjectObject::metaDatabaseObject() const
{
    return static_cast<const CProjectObjectPrivate *>(d_ptr)->metaDatabaseObject();
}

bool CProjectObject::isSimpleProject()
{
    // Compared whole and case-sensitively; a null value reads as an empty string and so gives
    // false.
    return readValue(PROJECT_TYPE_COLUMN).toString() == QLatin1String("PRO");
}

} // namespace Tavrin::Database
