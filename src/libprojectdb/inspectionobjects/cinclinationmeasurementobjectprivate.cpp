/*
 * Reads the control flags and method of an inclination run from its columns and offers single
 * flags as virtual values. The flags share one integer, and controlFlagFromKey() maps a virtual
 * name to its bit.
 */
#include "libprojectdb/inspectionobjects/cinclinationmeasurementobjectprivate.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/schema/tablecolumns.h"

namespace Tavrin::Database {

CInclinationMeasurementObjectPrivate::CInclinationMeasurementObjectPrivate(
        const QString &id, const CParentRef &parentRef, IDomainDataProvider &dataProvider,
        IDomainNotificationProcessor &notificationProcessor,
        const QSharedPointer<CProjectObject> &project)
    : CDomainObjectPrivate(ObjectTypeInclinationMeasurement, id, parentRef, dataProvider,
                           notificationProcessor)
{
    setProject(project.toWeakRef());
}

CInclinationMeasurementObjectPrivate::~CInclinationMeasurementObjectPrivate() = default;

// Each name has a bit of its own, so flags combine by addition: 5 means initialized (1) and
// cancelled (4). Zero stands for a name that is no flag.
int CInclinationMeasurementObjectPrivate::controlFlagFromKey(const QString &key)
{
    if (key == QLatin1String("V_MES_Initialized"))
        return 1;
    if (key == QLatin1String("V_MES_Executed"))
        return 2;
    if (key == QLatin1String("V_MES_Cancelled"))
        return 4;
    return 0;
}

int CInclinationMeasurementObjectPrivate::controlFlags()
{
    // A null or non-numeric value gives 0, so no flag is set.
    return readValue(SECMES_CONTROL_COLUMN).toInt();
}

QString CInclinationMeasurementObjectPrivate::measurmentMethod()
{
    return readValue(SECMES_METHOD_COLUMN).toString();
}

QVariant CInclinationMeasurementObjectPrivate::readVirtualValue(const QString &name)
{
    const int bit = controlFlagFromKey(name);
    // An unknown name passes 0 and spares reading the column. For "V_MES_Executed" the bit is 2,
    // which a column value of 6 (4 + 2) contains.
    return virtualFlag(bit == 0 ? 0 : controlFlags(), bit);
}

} // namespace Tavrin::Database
