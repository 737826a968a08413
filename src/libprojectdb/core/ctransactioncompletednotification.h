#pragma once

#include "libprojectdb/core/cdomainnotification.h"

namespace Tavrin::Database {

// A transaction of a database was committed; it names no object.
class LIBPROJECTDB_EXPORT CTransactionCompletedNotification : public CDomainNotification
{
public:
    CTransactionCompletedNotification();
    ~CTransactionCompletedNotification() override;
};

} // namespace Tavrin::Database
