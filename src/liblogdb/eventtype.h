/*
 * Declares the record for an event type, a LookupRecord that adds no data of its own, only its
 * component name and type.
 */
#pragma once

#include "liblogdb/lookuprecord.h"

namespace Velk::LoggingDatabase {

// One row of the table "event_types"; a plain value.
class LIBLOGDB_EXPORT EventType : public LookupRecord
{
public:
    static const char ComponentName[];

    // Explicit, so that a plain int does not turn into a record in a comparison or a call.
    explicit EventType(int id = 0);
    ~EventType() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    friend bool operator==(const EventType &left, const EventType &right)
    {
        return left.equals(right);
    }
};

LIBLOGDB_EXPORT bool operator!=(const EventType &left, const EventType &right);

} // namespace Velk::LoggingDatabase
