#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/schema/dbtabletype.h"

#include <QString>

namespace Tavrin::Database {

// Reads one row by table and primary key, with the table's preload columns only, and creates
// its domain object; the identity map gets it after the main phase.
class LIBPROJECTDB_EXPORT CObjectLoadCommand : public CDomainCommand
{
public:
    CObjectLoadCommand(CDomainOperation &operation, CommandExecution execution,
                       DBTableType tableType, const QString &primaryKey);
    ~CObjectLoadCommand() override;

    // "%1" stands for the column list; empty for a table not loaded row by row.
    static QString getQueryStringForTable(DBTableType tableType);

    int execute() override;
    bool needsProjectDBTransaction() const override { return false; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    DBTableType m_tableType;
    QString m_primaryKey;
};

} // namespace Tavrin::Database
