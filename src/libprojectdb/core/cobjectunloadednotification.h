#pragma once

#include "libprojectdb/core/cdomainnotification.h"

namespace Tavrin::Database {

// An object that was unloaded.
class LIBPROJECTDB_EXPORT CObjectUnloadedNotification : public CDomainNotification
{
public:
    explicit CObjectUnloadedNotification(const CDomainObjectPointer &object);
    ~CObjectUnloadedNotification() override;
};

} // namespace Tavrin::Database
