#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QHash>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QSqlQueryModel>
#include <QVector>

namespace Velk::LoggingDatabase {

class SqlDatabaseManager;
class LoggingTableModelPrivate;

// The operator's message log: messages with the time of their event, newest first, filtered by
// category, level and body, read by role names. Lives on the GUI thread and is used only there.
class LIBLOGDB_EXPORT LoggingTableModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit LoggingTableModel(const QSharedPointer<SqlDatabaseManager> &manager,
                               QObject *parent = nullptr);
    ~LoggingTableModel() override;

    void refresh();
    void setFilter(const QVector<int> &categories, const QVector<int> &levels, const QString &body);

    // The statement as it runs, the body filter as a placeholder.
    QString statement() const;

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QScopedPointer<LoggingTableModelPrivate> d;
};

} // namespace Velk::LoggingDatabase
