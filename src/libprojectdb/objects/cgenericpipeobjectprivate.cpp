/*
 * Answers virtual columns from the bits of one stored control value. A column name is first turned
 * into its bit, and the control column is read only if the name is known. The bits are distinct
 * powers of two, so one integer can hold them in any combination.
 */
#include "libprojectdb/objects/cgenericpipeobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CGenericPipeObjectPrivate::CGenericPipeObjectPrivate(
        ObjectType type, const QString &id, const CParentRef &parentRef,
        IDomainDataProvider &dataProvider, IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(type, id, parentRef, dataProvider, notificationProcessor)
{
    setProject(project.toWeakRef());
}

CGenericPipeObjectPrivate::~CGenericPipeObjectPrivate() = default;

int CGenericPipeObjectPrivate::controlFlagFromKey(const QString &key)
{
    static const QHash<QString, int> flags = {
            {QStringLiteral("V_OBJ_HasScans"), 1},
            {QStringLiteral("V_OBJ_HasVideo"), 2},
            {QStringLiteral("V_OBJ_HasMeasurement"), 4},
            {QStringLiteral("V_OBJ_HasSat"), 8},
            {QStringLiteral("V_OBJ_HasMHProtocol"), 16},
            {QStringLiteral("V_OBJ_HasCombinedOrAbandoned"), 32},
            {QStringLiteral("V_OBJ_HasMultiInspections"), 64},
    };
    return flags.value(key);
}

int CGenericPipeObjectPrivate::controlFlags()
{
    return readValue(SECTION_CONTROL_COLUMN).toInt();
}

QVariant CGenericPipeObjectPrivate::readVirtualValue(const QString &name)
{
    // With a control value of 10, which is 8 + 2, "V_OBJ_HasSat" gives bit 8 and calls
    // virtualFlag(10, 8). An unknown name gives bit 0 and skips the column read.
    const int bit = controlFlagFromKey(name);
    return virtualFlag(bit == 0 ? 0 : controlFlags(), bit);
}

} // namespace Tavrin::Database
