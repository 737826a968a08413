/*
 * Ties the Event record to its table by overriding the hooks of AbstractTableModel. A caller picks
 * the constructor by whether it holds the database manager or a connection description.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/event.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "events" as Event records, on the calling thread's connection.
class LIBLOGDB_EXPORT EventModel : public AbstractTableModel<Event>
{
    Q_OBJECT

public:
    static const char TableName[];
    // EventWriter names these columns in its own SQL text, so a rename has to be made there too.
    static const char ColEventType[];
    static const char ColDeviceId[];
    static const char ColTimeStamp[];

    explicit EventModel(const QSharedPointer<SqlDatabaseManager> &manager,
                        QObject *parent = nullptr);
    explicit EventModel(const QSharedPointer<IDatabaseConnection> &connection,
                        QObject *parent = nullptr);
    ~EventModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(Event &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, Event &record) const override;
};

} // namespace Velk::LoggingDatabase
