#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/core/cparentref.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class IDomainDataProvider;
class IDomainNotificationProcessor;

// Builds the public object and its companion for an object type. Stateless; never touches an
// identity map, which is the callers' business.
class LIBPROJECTDB_EXPORT CDomainObjectFactory
{
public:
    CDomainObjectFactory() = delete;

    // Null for a type outside 1 to 27. A project refers to itself as its project.
    static CDomainObjectPointer createObject(ObjectType type, const QString &id,
                                             const CParentRef &parentRef,
                                             IDomainDataProvider &dataProvider,
                                             IDomainNotificationProcessor &notificationProcessor,
                                             const QSharedPointer<CProjectObject> &project);
};

} // namespace Tavrin::Database
