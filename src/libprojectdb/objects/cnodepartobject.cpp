/*
 * Names a node part from its own row: the type column wins, and the key column is read only when
 * the type reads as empty text, which a NULL does too.
 */
#include "libprojectdb/objects/cnodepartobject.h"

#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodePartObject::CNodePartObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CNodePartObject::~CNodePartObject() = default;

QString CNodePartObject::name()
{
    const QString first = readValue(NODPART_TYPE_COLUMN).toString();
    if (!first.isEmpty())
        return first;
    return readValue(NODPART_KEY_COLUMN).toString();
}

} // namespace Tavrin::Database
