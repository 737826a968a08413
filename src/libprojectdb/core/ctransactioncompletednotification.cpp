/*
 * Builds the notification with a null object pointer and -1 as last argument, so receivers must
 * not expect an object.
 */
#include "libprojectdb/core/ctransactioncompletednotification.h"

namespace Tavrin::Database {

CTransactionCompletedNotification::CTransactionCompletedNotification()
    : CDomainNotification(CDomainObjectPointer(), NotificationTypeTransactionCompleted, -1)
{ }

CTransactionCompletedNotification::~CTransactionCompletedNotification() = default;

} // namespace Tavrin::Database
