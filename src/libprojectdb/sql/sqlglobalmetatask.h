#pragma once

#include "libprojectdb/sql/sqltask.h"

namespace Tavrin::Database {

// A statement on the global meta database "Meta.db3" in the projects directory. Construction
// sets that file as the global meta role's database and throws
// ConnectionManager::ConnectionManagerException while the constructing thread holds a
// connection to another one.
class LIBPROJECTDB_EXPORT SqlGlobalMetaTask : public SqlTask
{
public:
    explicit SqlGlobalMetaTask(const QString &query,
                               const QMap<QString, QVariant> &values = QMap<QString, QVariant>());
    ~SqlGlobalMetaTask() override;

    QSqlDatabase getDatabase() override;
};

} // namespace Tavrin::Database
