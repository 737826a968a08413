/*
 * Adds only a component name and type to the lookup record; its data and their comparison come
 * from the base class.
 */
#pragma once

#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

// One row of the table "value_types"; a plain value.
class LIBLOGDB_EXPORT ValueType : public LookupRecord
{
public:
    static const char ComponentName[];

    explicit ValueType(int id = 0);
    ~ValueType() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    // Taking two ValueType operands keeps other lookup records, such as units, from being compared
    // by this operator.
    friend bool operator==(const ValueType &left, const ValueType &right)
    {
        return left.equals(right);
    }
};

LIBLOGDB_EXPORT bool operator!=(const ValueType &left, const ValueType &right);

} // namespace Velk::LoggingDatabase
