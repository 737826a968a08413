#pragma once

#include "libprojectdb/sql/sqltask.h"

namespace Tavrin::Database {

// A statement on the project's meta database of the running thread.
class LIBPROJECTDB_EXPORT SqlMetaTask : public SqlTask
{
public:
    explicit SqlMetaTask(const QString &query,
                         const QMap<QString, QVariant> &values = QMap<QString, QVariant>());
    ~SqlMetaTask() override;

    QSqlDatabase getDatabase() override;
};

} // namespace Tavrin::Database
