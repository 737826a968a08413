/*
 * Gives each handler an empty body, so a call returns at once and neither keeps the object nor
 * reads its values.
 */
#include "libprojectdb/core/cdummynotificationprocessor.h"

namespace Tavrin::Database {

CDummyNotificationProcessor::CDummyNotificationProcessor() = default;

CDummyNotificationProcessor::~CDummyNotificationProcessor() = default;

// The parameters are unnamed because none is read, which also avoids unused-parameter warnings.
void CDummyNotificationProcessor::notifyValueChanged(const CDomainObject &, const QString &,
                                                     const QVariant &, OperationSourceId)
{ }

void CDummyNotificationProcessor::notifyValuesChanged(const CDomainObject &, const QList<QString> &)
{ }

void CDummyNotificationProcessor::notifyObjectCreated(const CDomainObjectPointer &) { }

void CDummyNotificationProcessor::notifyObjectDeleted(const CDomainObjectPointer &) { }

void CDummyNotificationProcessor::notify(const CDomainNotification &) { }

} // namespace Tavrin::Database
