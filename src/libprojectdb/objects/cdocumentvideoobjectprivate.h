#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of a document video object; its values live in the base.
class LIBPROJECTDB_EXPORT CDocumentVideoObjectPrivate : public CDomainObjectPrivate
{
public:
    CDocumentVideoObjectPrivate(const QString &id, const CParentRef &parentRef,
                                IDomainDataProvider &dataProvider,
                                IDomainNotificationProcessor &notificationProcessor,
                                const QSharedPointer<CProjectObject> &project);
    ~CDocumentVideoObjectPrivate() override;
};

} // namespace Tavrin::Database
