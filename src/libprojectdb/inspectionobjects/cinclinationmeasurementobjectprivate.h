/*
 * Declares the data companion of an inclination measurement, built from an id, a parent reference,
 * the data and notification services and a project. Reads of virtual columns reach it by name
 * through the overridden readVirtualValue.
 */
#pragma once

#include "libprojectdb/core/cdomainobjectprivate.h"
#include "libprojectdb/libprojectdb_export.h"

namespace Tavrin::Database {

// Companion of an inclination measurement: answers the flags of "MES_Control".
class LIBPROJECTDB_EXPORT CInclinationMeasurementObjectPrivate : public CDomainObjectPrivate
{
public:
    CInclinationMeasurementObjectPrivate(const QString &id, const CParentRef &parentRef,
                                         IDomainDataProvider &dataProvider,
                                         IDomainNotificationProcessor &notificationProcessor,
                                         const QSharedPointer<CProjectObject> &project);
    ~CInclinationMeasurementObjectPrivate() override;

    // Static, so a key can be turned into its flag without a measurement at hand.
    static int controlFlagFromKey(const QString &key);
    int controlFlags();
    QString measurmentMethod();
    QVariant readVirtualValue(const QString &name) override;
};

} // namespace Tavrin::Database
