/*
 * Reads the defaults and condition flags of a job from its columns and finds its participants by
 * role. Virtual column names are mapped to bits of the condition value. The three role getters
 * share one search over the participant links, which asks each link for its type and then for its
 * participant. No result is stored here, so a later call sees changed links or columns.
 */
#include "libprojectdb/objects/cjobobjectprivate.h"

#include "libprojectdb/core/castobject.h"
#include "libprojectdb/objects/cparticipantobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

// A job has no parent reference, and its project is passed as a weak reference that does not keep
// it alive.
CJobObjectPrivate::CJobObjectPrivate(const QString &id, IDomainDataProvider &dataProvider,
                                     IDomainNotificationProcessor &notificationProcessor,
                                     const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeJob, id, CParentRef(), dataProvider, notificationProcessor)
{
    setProject(project.toWeakRef());
}

CJobObjectPrivate::~CJobObjectPrivate() = default;

int CJobObjectPrivate::conditionFlagFromKey(const QString &key)
{
    static const QHash<QString, int> flags = {
            {QStringLiteral("V_JOB_Clean"), 1},   {QStringLiteral("V_JOB_Flush"), 2},
            {QStringLiteral("V_JOB_Suction"), 4}, {QStringLiteral("V_JOB_Rehab"), 8},
            {QStringLiteral("V_JOB_Verify"), 16}, {QStringLiteral("V_JOB_Complete"), 32},
    };
    return flags.value(key);
}

QVariant CJobObjectPrivate::readVirtualValue(const QString &name)
{
    // With a condition value of 5, which is 4 + 1, "V_JOB_Suction" leads to virtualFlag(5, 4). An
    // unknown name gives 0, and the condition column is not read.
    const int flag = conditionFlagFromKey(name);
    return virtualFlag(flag == 0 ? 0 : conditionFlags(), flag);
}

QString CJobObjectPrivate::text(const QLatin1String &column)
{
    return readValue(column).toString();
}

int CJobObjectPrivate::conditionFlags()
{
    return readValue(JOB_CONDITION_COLUMN).toInt();
}

QString CJobObjectPrivate::defaultSectionTemplateId()
{
    return text(JOB_DEFSECTIONTPL_REF_COLUMN);
}

QString CJobObjectPrivate::defaultLateralTemplateId()
{
    return text(JOB_DEFLATERALTPL_REF_COLUMN);
}

QString CJobObjectPrivate::defaultManholeTemplateId()
{
    // The manhole defaults are stored in the node columns, here and for the catalog.
    return text(JOB_DEFNODETPL_REF_COLUMN);
}

QString CJobObjectPrivate::defaultSectionCatalogId()
{
    return text(JOB_DEFSECTIONCAT_REF_COLUMN);
}

QString CJobObjectPrivate::defaultLateralCatalogId()
{
    return text(JOB_DEFLATERALCAT_REF_COLUMN);
}

QString CJobObjectPrivate::defaultManholeCatalogId()
{
    return text(JOB_DEFNODECAT_REF_COLUMN);
}

QSharedPointer<CParticipantObject> CJobObjectPrivate::participantByType(
        CJobParticipantLinkObject::LinkType type)
{
    // A snapshot of the list, walked without holding this object's lock.
    const CDomainObjectListPointer links = requestObjectList(ObjectListTypeJobParticipantLinks);
    if (!links)
        return {};
    // The list order decides between several links of one role. For the links CLI to a missing
    // participant, MAN to A and CLI to B, client() passes over the first for its null participant
    // and the second for its type, and returns B.
    for (const CDomainObjectPointer &object : *links) {
        const auto link =
                CastObject<CJobParticipantLinkObject>(object, ObjectTypeJobParticipantLink);
        if (!link || !link->isValid() || link->linkType() != type)
            continue;
        // Older projects and imports bring links to participants that are gone: the next link
        // of the role may still name one. Not logged: every name of a report header and of the
        // project properties asks again, and would log the same link each time.
        if (const QSharedPointer<CParticipantObject> participant = link->participant())
            return participant;
    }
    return {};
}

QSharedPointer<CParticipantObject> CJobObjectPrivate::client()
{
    return participantByType(CJobParticipantLinkObject::LinkTypeClient);
}

QSharedPointer<CParticipantObject> CJobObjectPrivate::contractor()
{
    return participantByType(CJobParticipantLinkObject::LinkTypeContractor);
}

QSharedPointer<CParticipantObject> CJobObjectPrivate::projectManager()
{
    return participantByType(CJobParticipantLinkObject::LinkTypeProjectManager);
}

} // namespace Tavrin::Database
