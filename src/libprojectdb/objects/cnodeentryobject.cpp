/*
 * Wraps a node entry and works out a display name from its columns.
 */
#include "libprojectdb/objects/cnodeentryobject.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeEntryObject::CNodeEntryObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CNodeEntryObject::~CNodeEntryObject() = default;

QString CNodeEntryObject::name()
{
    // Later columns are read only when the earlier ones are empty: with no key and the type
    // "Inlet", the result is "Inlet" and the section reference stays unread.
    const QString first = readValue(NODENTRY_KEY_COLUMN).toString();
    if (!first.isEmpty())
        return first;
    const QString second = readValue(NODENTRY_TYPE_COLUMN).toString();
    if (!second.isEmpty())
        return second;
    return readValue(NODENTRY_SECTION_REF_COLUMN).toString();
}

} // namespace Tavrin::Database
