#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/sql/sqlresult.h"

#include "libsharedbase/tasks/task.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSqlQuery;

namespace Tavrin::Database {

// One SQL statement with named values (":name"), run on the connection of the thread that runs
// it. Used by one thread at a time: its creator, then the pool thread that runs it.
class LIBPROJECTDB_EXPORT SqlTask : public Tavrin::Shared::Task<SqlResult>
{
public:
    SqlTask(const QString &query, const QMap<QString, QVariant> &values);
    ~SqlTask() override;

    const QString &query() const;
    void setQuery(const QString &query);
    const QMap<QString, QVariant> &values() const;
    void setValues(const QMap<QString, QVariant> &values);

    void boundValue(const QString &name, const QVariant &value);
    // For "IN (:name)": every item is bound as a value of its own. The values keep the items
    // joined with "', '" as the record of what was bound.
    void boundValue(const QString &name, const QStringList &list);

    // Reads every row of the statement on the thread that runs the task, instead of the rows
    // being kept as records; what it returns becomes the result's readRows(). For large results
    // whose rows are turned into something else anyway.
    using RowReader = std::function<QVariant(QSqlQuery &query)>;
    void setRowReader(RowReader reader);

    void executeNow() override;

    QString getStringResult(const QString &column, int row) const;
    QString getStringResult(int column, int row) const;

    // The calling thread's connection for the task's database role.
    virtual QSqlDatabase getDatabase() = 0;

private:
    QString m_query;
    QMap<QString, QVariant> m_values;
    QMap<QString, QStringList> m_listValues;
    RowReader m_rowReader;
};

} // namespace Tavrin::Database
