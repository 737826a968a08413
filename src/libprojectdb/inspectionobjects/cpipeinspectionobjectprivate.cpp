/*
 * Supplies the companion data of a pipe inspection and answers virtual column names from real
 * columns. A name is tried first as a date or time alias and then as a flag of the control word.
 */
#include "libprojectdb/inspectionobjects/cpipeinspectionobjectprivate.h"

#include "libprojectdb/inspectionobjects/cinspectionobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CPipeInspectionObjectPrivate::CPipeInspectionObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypePipeInspection, id, parentRef, dataProvider,
                           notificationProcessor)
{
    // Passed as a weak reference, so this call does not make the inspection an owner of the
    // project.
    setProject(project.toWeakRef());
}

CPipeInspectionObjectPrivate::~CPipeInspectionObjectPrivate() = default;

// Each known key maps to its own single bit, so flags can be combined in one word; 0 means the key
// names no flag.
int CPipeInspectionObjectPrivate::controlFlagFromKey(const QString &key)
{
    if (key == QLatin1String("V_INS_Abandoned"))
        return 1;
    if (key == QLatin1String("V_INS_Completed"))
        return 2;
    if (key == QLatin1String("V_INS_Combined"))
        return 4;
    return 0;
}

int CPipeInspectionObjectPrivate::controlFlags()
{
    return readValue(SECINSP_CONTROL_COLUMN).toInt();
}

QVariant CPipeInspectionObjectPrivate::readVirtualValue(const QString &name)
{
    static const QHash<QString, QString> aliases = {
            {QStringLiteral("V_INS_DateOfStart"), QStringLiteral("INS_StartDate")},
            {QStringLiteral("V_INS_TimeOfStart"), QStringLiteral("INS_StartTime")},
            {QStringLiteral("V_INS_DateOfEnd"), QStringLiteral("INS_EndDate")},
            {QStringLiteral("V_INS_TimeOfEnd"), QStringLiteral("INS_EndTime")},
    };
    const auto alias = aliases.constFind(name);
    if (alias != aliases.cend())
        return readValue(alias.value());
    // An unknown name gives bit 0, and then the control column is not read at all. In a control
    // word of 6 the completed and combined bits (2 and 4) are set, the abandoned bit (1) is not.
    const int bit = controlFlagFromKey(name);
    return virtualFlag(bit == 0 ? 0 : controlFlags(), bit);
}

CDomainObjectPointer CPipeInspectionObjectPrivate::dummyObservation()
{
    return CInspectionObject::dummyOf(requestObjectList(ObjectListTypePipeObservations));
}

} // namespace Tavrin::Database
