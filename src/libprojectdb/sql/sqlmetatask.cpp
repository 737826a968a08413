/*
 * Picks the connection of a meta statement when it runs: by the stored file name, or by the meta
 * role when that name is empty.
 */
#include "libprojectdb/sql/sqlmetatask.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

// Construction only stores the name; it sets no role in ConnectionManager.
SqlMetaTask::SqlMetaTask(const QString &query, const QMap<QString, QVariant> &values,
                         const QString &databaseFileName)
    : SqlTask(query, values), m_databaseFileName(databaseFileName)
{ }

SqlMetaTask::~SqlMetaTask() = default;

QSqlDatabase SqlMetaTask::getDatabase()
{
    ConnectionManager *manager = ConnectionManager::instance();
    return m_databaseFileName.isEmpty() ? manager->connectionMeta()
                                        : manager->connection(m_databaseFileName);
}

} // namespace Tavrin::Database
