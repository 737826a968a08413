#pragma once

#include "libprojectdb/sql/sqltask.h"

#include <utility>

namespace Tavrin::Database {

// A statement on the project database of the running thread.
class LIBPROJECTDB_EXPORT SqlUserTask : public SqlTask
{
public:
    explicit SqlUserTask(const QString &query,
                         const QMap<QString, QVariant> &values = QMap<QString, QVariant>());
    ~SqlUserTask() override;

    QSqlDatabase getDatabase() override;

    // A task on the heap with empty values, ready for values and the runner.
    template<typename... Args>
    static SqlUserTask *createAsyncTask(Args &&...args)
    {
        return new SqlUserTask(std::forward<Args>(args)...);
    }
};

} // namespace Tavrin::Database
