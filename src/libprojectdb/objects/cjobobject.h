#pragma once

#include "libprojectdb/core/cdomainobject.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

class CJobObjectPrivate;
class CLocationObject;
class CParticipantObject;

// One job of a project: the defaults of its new objects, its location, its work conditions and
// its participants. A missing or NULL column reads as an empty text or 0.
class LIBPROJECTDB_EXPORT CJobObject : public CDomainObject
{
public:
    explicit CJobObject(CDomainObjectPrivate *d);
    ~CJobObject() override;

    QString description();
    QString defStandard();
    QSharedPointer<CLocationObject> location();
    int conditionFlags();
    QString defaultSectionTemplateId();
    QString defaultLateralTemplateId();
    QString defaultManholeTemplateId();
    QString defaultSectionCatalogId();
    QString defaultLateralCatalogId();
    QString defaultManholeCatalogId();
    QSharedPointer<CParticipantObject> client();
    QSharedPointer<CParticipantObject> contractor();
    QSharedPointer<CParticipantObject> manager();
    // Reloads the link list now, loaded before or not.
    void refreshParticipantLinks();

private:
    CJobObjectPrivate *job() const;
};

} // namespace Tavrin::Database
