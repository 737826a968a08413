/*
 * Runs a statement on the global meta database: construction gives ConnectionManager the file
 * name, and getDatabase asks for the connection when the task runs.
 */
#include "libprojectdb/sql/sqlglobalmetatask.h"

#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/sql/connectionmanager.h"

#include "libmisc/capplicationdirectories.h"

namespace Tavrin::Database {

SqlGlobalMetaTask::SqlGlobalMetaTask(const QString &query, const QMap<QString, QVariant> &values)
    : SqlTask(query, values)
{
    // Set before a run, as getDatabase passes no file name of its own.
    ConnectionManager::instance()->setGlobalMetaDbName(CApplicationDirectories::projectDirectory()
                                                       + QString(GLOBAL_META_DATABASE_FILE_NAME));
}

SqlGlobalMetaTask::~SqlGlobalMetaTask() = default;

QSqlDatabase SqlGlobalMetaTask::getDatabase()
{
    return ConnectionManager::instance()->connectionGlobalMeta();
}

} // namespace Tavrin::Database
