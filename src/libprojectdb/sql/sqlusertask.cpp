#include "libprojectdb/sql/sqlusertask.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

SqlUserTask::SqlUserTask(const QString &query, const QMap<QString, QVariant> &values)
    : SqlTask(query, values)
{ }

SqlUserTask::~SqlUserTask() = default;

QSqlDatabase SqlUserTask::getDatabase()
{
    return ConnectionManager::instance()->connectionData();
}

} // namespace Tavrin::Database
