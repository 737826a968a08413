/*
 * Builds the companion of a node and answers flag columns that are computed from one stored
 * number. A virtual column name is first turned into its bit, then that bit is looked up in the
 * control value.
 */
#include "libprojectdb/objects/cnodeobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CNodeObjectPrivate::CNodeObjectPrivate(const QString &id, const CParentRef &parentRef,
                                       IDomainDataProvider &dataProvider,
                                       IDomainNotificationProcessor &notificationProcessor,
                                       const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeNode, id, parentRef, dataProvider, notificationProcessor)
{
    setProject(project.toWeakRef());
}

CNodeObjectPrivate::~CNodeObjectPrivate() = default;

int CNodeObjectPrivate::controlFlagFromKey(const QString &key)
{
    // Built once, on the first call. Each value is a single bit, so flags combine: a control value
    // of 5 holds 1 and 4, scans and measurement.
    static const QHash<QString, int> flags = {
            {QStringLiteral("V_OBJ_HasScans"), 1},
            {QStringLiteral("V_OBJ_HasVideo"), 2},
            {QStringLiteral("V_OBJ_HasMeasurement"), 4},
            {QStringLiteral("V_OBJ_HasCombinedOrAbandoned"), 32},
            {QStringLiteral("V_OBJ_HasMultiInspections"), 64},
    };
    // An unknown key gives 0, which no listed flag uses.
    return flags.value(key);
}

int CNodeObjectPrivate::controlFlags()
{
    return readValue(NODE_CONTROL_COLUMN).toInt();
}

QVariant CNodeObjectPrivate::readVirtualValue(const QString &name)
{
    const int bit = controlFlagFromKey(name);
    // For an unknown name the control column is not read at all.
    return virtualFlag(bit == 0 ? 0 : controlFlags(), bit);
}

} // namespace Tavrin::Database
