#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QObject>

namespace Velk {
namespace LoggingDatabase {

Q_NAMESPACE_EXPORT(LIBLOGDB_EXPORT)

// Result of every table operation, collected in a variable passed by reference.
enum DbErrors {
    // Accepted but not yet written: the database is not ready, and a kill before it is loses
    // the rows.
    QUEUED = 2,
    Ok = 1,
    UNDEFINED = 0,
    UNKNOWN_ERROR = -1,
    DATABASE_NOT_CONNECTED = -2,
    INSERT_ERROR = -3,
    REMOVE_FAILED = -4,
    DATABASE_ERROR = -5,
    UPDATE_ERROR = -6,
    SCHEMATA_TO_OLD = -7,
    SCHEMATA_TO_NEW = -8
};
Q_ENUM_NS(DbErrors)

class LIBLOGDB_EXPORT DbTypes
{
    Q_GADGET

public:
    enum DbSchemaStates {
        DbSchemaOk = 0,
        DbSchemaToOld = 1,
        DbSchemaToNew = 2,
        DbUnknownErrror = 3
    };
    Q_ENUM(DbSchemaStates)
};

} // namespace LoggingDatabase
} // namespace Velk
