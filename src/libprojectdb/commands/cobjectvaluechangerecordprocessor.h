#pragma once

#include "libprojectdb/core/cobjectvaluechangerecord.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QHash>
#include <QList>

namespace Tavrin::Database {

class CDBProjectRuntimeData;
class CDomainOperation;

// Writes recorded side changes inside the running operation's transactions and carries those
// of loaded objects into memory after the operation succeeded. Stateless.
class LIBPROJECTDB_EXPORT CObjectValueChangeRecordProcessor
{
public:
    CObjectValueChangeRecordProcessor() = delete;

    static bool processRecordChange(const CObjectValueChangeRecord &record,
                                    CDBProjectRuntimeData &runtimeData);
    // One time stamp for the whole pass.
    static bool setLastModificationOnUpdatedItems(const QHash<QString, DBTableType> &items,
                                                  CDBProjectRuntimeData &runtimeData);
    // Stops at the first failure: the rest and every stamp stay unwritten.
    static bool writeObjectValueChangeRecordsToDatabase(
            const QList<CObjectValueChangeRecord> &records, CDomainOperation &operation);
    static void createObjectValueUpdateCommand(const QList<CObjectValueChangeRecord> &records,
                                               CDomainOperation &operation);
    // The usual last step of a command: write the records and, when that succeeded, carry those
    // of loaded objects into memory after the operation.
    static bool writeAndUpdateObjects(const QList<CObjectValueChangeRecord> &records,
                                      CDomainOperation &operation);
};

} // namespace Tavrin::Database
