#include "libprojectdb/sql/sqlmetatask.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

SqlMetaTask::SqlMetaTask(const QString &query, const QMap<QString, QVariant> &values)
    : SqlTask(query, values)
{ }

SqlMetaTask::~SqlMetaTask() = default;

QSqlDatabase SqlMetaTask::getDatabase()
{
    return ConnectionManager::instance()->connectionMeta();
}

} // namespace Tavrin::Database
