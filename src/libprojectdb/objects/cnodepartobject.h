#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Domain object of a part of a node (shaft, chamber, access).
class LIBPROJECTDB_EXPORT CNodePartObject : public CDomainObject
{
public:
    explicit CNodePartObject(CDomainObjectPrivate *d);
    ~CNodePartObject() override;

    // The first of its naming columns that is not empty.
    QString name();
};

} // namespace Tavrin::Database
