#pragma once

#include "libprojectdb/sql/sqltask.h"

namespace Tavrin::Database {

// A statement on an imported meta database. The task keeps its own file, so tasks made for
// different files run on their own files whatever the role's current name is when they run.
// Construction with a path also sets it as the imported role's name and throws
// ConnectionManager::ConnectionManagerException while the constructing thread holds a
// connection to another imported file.
class LIBPROJECTDB_EXPORT SqlImportedMetaTask : public SqlTask
{
public:
    SqlImportedMetaTask(const QString &query, const QString &importedDbPath,
                        const QMap<QString, QVariant> &values = QMap<QString, QVariant>());
    ~SqlImportedMetaTask() override;

    QSqlDatabase getDatabase() override;

private:
    QString m_importedDbPath;
};

} // namespace Tavrin::Database
