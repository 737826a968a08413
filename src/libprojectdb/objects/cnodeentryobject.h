#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a pipe entering or leaving a node.
class LIBPROJECTDB_EXPORT CNodeEntryObject : public CDomainObject
{
public:
    explicit CNodeEntryObject(CDomainObjectPrivate *d);
    ~CNodeEntryObject() override;

    // The first of its naming columns that is not empty.
    QString name();
};

} // namespace Tavrin::Database
