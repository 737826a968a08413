/*
 * Adds no data of its own: the type given to the base class marks the creation.
 */
#pragma once

#include "libprojectdb/core/cdomainnotification.h"

namespace Tavrin::Database {

// A new object.
class LIBPROJECTDB_EXPORT CObjectCreatedNotification : public CDomainNotification
{
public:
    explicit CObjectCreatedNotification(const CDomainObjectPointer &object);
    ~CObjectCreatedNotification() override;
};

} // namespace Tavrin::Database
