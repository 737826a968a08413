#pragma once

#include "libprojectdb/sql/sqltask.h"

namespace Tavrin::Database {

// A statement on a project's meta database, through the running thread's connection: the named
// file, or without one the meta role's database.
class LIBPROJECTDB_EXPORT SqlMetaTask : public SqlTask
{
public:
    explicit SqlMetaTask(const QString &query,
                         const QMap<QString, QVariant> &values = QMap<QString, QVariant>(),
                         const QString &databaseFileName = QString());
    ~SqlMetaTask() override;

    QSqlDatabase getDatabase() override;

private:
    QString m_databaseFileName;
};

} // namespace Tavrin::Database
