#pragma once

#include "libprojectdb/sql/sqltask.h"

#include <utility>

namespace Tavrin::Database {

// A statement on a project database, through the running thread's connection. Several projects
// may be loaded: a task about one names its database file; a task without a file reads the
// data role's database.
class LIBPROJECTDB_EXPORT SqlUserTask : public SqlTask
{
public:
    explicit SqlUserTask(const QString &query,
                         const QMap<QString, QVariant> &values = QMap<QString, QVariant>(),
                         const QString &databaseFileName = QString());
    ~SqlUserTask() override;

    QSqlDatabase getDatabase() override;

    // A task on the heap with empty values, ready for values and the runner.
    template<typename... Args>
    static SqlUserTask *createAsyncTask(Args &&...args)
    {
        return new SqlUserTask(std::forward<Args>(args)...);
    }

private:
    QString m_databaseFileName;
};

} // namespace Tavrin::Database
