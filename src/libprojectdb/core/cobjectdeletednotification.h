#pragma once

#include "libprojectdb/core/cdomainnotification.h"

namespace Tavrin::Database {

// An object whose row was deleted.
class LIBPROJECTDB_EXPORT CObjectDeletedNotification : public CDomainNotification
{
public:
    explicit CObjectDeletedNotification(const CDomainObjectPointer &object);
    ~CObjectDeletedNotification() override;
};

} // namespace Tavrin::Database
