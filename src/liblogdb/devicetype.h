/*
 * Declares a lookup record that adds only an identity, its name and kind, to the inherited fields.
 */
#pragma once

#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

// One row of the table "device_types"; a plain value.
class LIBLOGDB_EXPORT DeviceType : public LookupRecord
{
public:
    static const char ComponentName[];

    explicit DeviceType(int id = 0);
    ~DeviceType() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    // Being a friend defined in the class, it is found only when a DeviceType is compared.
    friend bool operator==(const DeviceType &left, const DeviceType &right)
    {
        return left.equals(right);
    }
};

LIBLOGDB_EXPORT bool operator!=(const DeviceType &left, const DeviceType &right);

} // namespace Velk::LoggingDatabase
