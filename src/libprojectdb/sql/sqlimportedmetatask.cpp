/*
 * Runs a statement on an imported meta database, asking ConnectionManager for the connection by
 * the path stored at construction.
 */
#include "libprojectdb/sql/sqlimportedmetatask.h"

#include "libprojectdb/sql/connectionmanager.h"

namespace Tavrin::Database {

SqlImportedMetaTask::SqlImportedMetaTask(const QString &query, const QString &importedDbPath,
                                         const QMap<QString, QVariant> &values)
    : SqlTask(query, values), m_importedDbPath(importedDbPath)
{
    // An empty path leaves the role's name alone; getDatabase then asks for the role's connection
    // without naming a file.
    if (!importedDbPath.isEmpty())
        ConnectionManager::instance()->setImportedMetaDB(importedDbPath);
}

SqlImportedMetaTask::~SqlImportedMetaTask() = default;

QSqlDatabase SqlImportedMetaTask::getDatabase()
{
    if (m_importedDbPath.isEmpty())
        return ConnectionManager::instance()->connectionImportedMeta();
    return ConnectionManager::instance()->connectionImportedMeta(m_importedDbPath);
}

} // namespace Tavrin::Database
