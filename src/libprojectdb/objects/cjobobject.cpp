/*
 * Offers the data of a job to callers and leaves most of the work to its companion. Description,
 * standard and location are read through the base, while condition flags, default ids and
 * participants are forwarded by way of job().
 */
#include "libprojectdb/objects/cjobobject.h"

#include "libprojectdb/objects/cjobobjectprivate.h"
#include "libprojectdb/objects/clocationobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CJobObject::CJobObject(CDomainObjectPrivate *d) : CDomainObject(d) { }

CJobObject::~CJobObject() = default;

// The cast is not checked at run time, so a job must be built with a CJobObjectPrivate.
CJobObjectPrivate *CJobObject::job() const
{
    return static_cast<CJobObjectPrivate *>(d_ptr);
}

QString CJobObject::description()
{
    return readValue(JOB_DESCRIPTION_COLUMN).toString();
}

QString CJobObject::defStandard()
{
    return readValue(JOB_DEFSTANDARD_COLUMN).toString();
}

QSharedPointer<CLocationObject> CJobObject::location()
{
    return d_ptr->getLocation(JOB_LOCATION_REF_COLUMN);
}

int CJobObject::conditionFlags()
{
    return job()->conditionFlags();
}

QString CJobObject::defaultSectionTemplateId()
{
    return job()->defaultSectionTemplateId();
}

QString CJobObject::defaultLateralTemplateId()
{
    return job()->defaultLateralTemplateId();
}

QString CJobObject::defaultManholeTemplateId()
{
    return job()->defaultManholeTemplateId();
}

QString CJobObject::defaultSectionCatalogId()
{
    return job()->defaultSectionCatalogId();
}

QString CJobObject::defaultLateralCatalogId()
{
    return job()->defaultLateralCatalogId();
}

QString CJobObject::defaultManholeCatalogId()
{
    return job()->defaultManholeCatalogId();
}

QSharedPointer<CParticipantObject> CJobObject::client()
{
    return job()->client();
}

QSharedPointer<CParticipantObject> CJobObject::contractor()
{
    return job()->contractor();
}

QSharedPointer<CParticipantObject> CJobObject::manager()
{
    return job()->projectManager();
}

// Names the same list that client, contractor and manager search. They keep no result, so their
// next call requests the list again after the reload.
void CJobObject::refreshParticipantLinks()
{
    d_ptr->refreshObjectList(ObjectListTypeJobParticipantLinks);
}

} // namespace Tavrin::Database
