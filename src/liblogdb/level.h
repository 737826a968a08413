#pragma once

#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

// One row of the table "levels"; a plain value.
class LIBLOGDB_EXPORT Level : public LookupRecord
{
public:
    static const char ComponentName[];

    explicit Level(int id = 0);
    ~Level() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    friend bool operator==(const Level &left, const Level &right) { return left.equals(right); }
};

LIBLOGDB_EXPORT bool operator!=(const Level &left, const Level &right);

} // namespace Velk::LoggingDatabase
