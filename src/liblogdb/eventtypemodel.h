/*
 * Declares the table model for EventType, which adds the column names and the row conversion to
 * AbstractTableModel.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/eventtype.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "event_types" as EventType records, on the calling thread's connection.
class LIBLOGDB_EXPORT EventTypeModel : public AbstractTableModel<EventType>
{
    Q_OBJECT

public:
    static const char TableName[];
    // The type number has a column of its own, which the conversion reads and writes without
    // touching the row's id.
    static const char ColType[];
    static const char ColName[];
    static const char ColDescription[];

    explicit EventTypeModel(const QSharedPointer<SqlDatabaseManager> &manager,
                            QObject *parent = nullptr);
    explicit EventTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                            QObject *parent = nullptr);
    ~EventTypeModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    // The record comes in non-const, yet the implementation only calls its getters; the result
    // goes into row.
    void insertOrUpdateDbData(EventType &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, EventType &record) const override;
};

} // namespace Velk::LoggingDatabase
