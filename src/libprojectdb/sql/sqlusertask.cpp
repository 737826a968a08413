/*
 * Picks a project connection when the statement runs: the stored file's, or the data role's when
 * no file was named.
 */
#include "libprojectdb/sql/sqlusertask.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

// No role is changed here, so tasks for different projects can be prepared side by side.
SqlUserTask::SqlUserTask(const QString &query, const QMap<QString, QVariant> &values,
                         const QString &databaseFileName)
    : SqlTask(query, values), m_databaseFileName(databaseFileName)
{ }

SqlUserTask::~SqlUserTask() = default;

QSqlDatabase SqlUserTask::getDatabase()
{
    ConnectionManager *manager = ConnectionManager::instance();
    return m_databaseFileName.isEmpty() ? manager->connectionData()
                                        : manager->connection(m_databaseFileName);
}

} // namespace Tavrin::Database
