#pragma once

#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

// One row of the table "units"; a plain value.
class LIBLOGDB_EXPORT Unit : public LookupRecord
{
public:
    static const char ComponentName[];

    explicit Unit(int id = 0);
    ~Unit() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    friend bool operator==(const Unit &left, const Unit &right) { return left.equals(right); }
};

LIBLOGDB_EXPORT bool operator!=(const Unit &left, const Unit &right);

} // namespace Velk::LoggingDatabase
