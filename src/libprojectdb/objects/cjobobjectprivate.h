#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/objects/cjobparticipantlinkobject.h"

namespace Tavrin::Database {

class CParticipantObject;

// Companion of a job: its condition flags as virtual columns and its participants by role.
class LIBPROJECTDB_EXPORT CJobObjectPrivate : public CDomainObjectPrivate
{
public:
    CJobObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                      IDomainNotificationProcessor &notificationProcessor,
                      const QSharedPointer<CProjectObject> &project);
    ~CJobObjectPrivate() override;

    // The bit of "JOB_Condition" that the virtual column stands for; 0 for any other name.
    static int conditionFlagFromKey(const QString &key);
    QVariant readVirtualValue(const QString &name) override;

    int conditionFlags();
    QString defaultSectionTemplateId();
    QString defaultLateralTemplateId();
    QString defaultManholeTemplateId();
    QString defaultSectionCatalogId();
    QString defaultLateralCatalogId();
    QString defaultManholeCatalogId();
    // The participant of the first link of that role, which may be null; nothing is cached.
    QSharedPointer<CParticipantObject> participantByType(CJobParticipantLinkObject::LinkType type);
    QSharedPointer<CParticipantObject> client();
    QSharedPointer<CParticipantObject> contractor();
    QSharedPointer<CParticipantObject> projectManager();

private:
    QString text(const QLatin1String &column);
};

} // namespace Tavrin::Database
