/*
 * Declares the table model for EventValue. A row is one value, so an event with three values takes
 * three rows that share an event_id.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/eventvalue.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "event_values" as EventValue records, on the calling thread's
// connection.
class LIBLOGDB_EXPORT EventValueModel : public AbstractTableModel<EventValue>
{
    Q_OBJECT

public:
    static const char TableName[];
    // The same names stand in EventWriter's insert statement as plain text; the compiler does not
    // link the two, so a rename has to be made in both.
    static const char ColEventId[];
    static const char ColUnit[];
    static const char ColValueType[];
    static const char ColValue[];

    explicit EventValueModel(const QSharedPointer<SqlDatabaseManager> &manager,
                             QObject *parent = nullptr);
    explicit EventValueModel(const QSharedPointer<IDatabaseConnection> &connection,
                             QObject *parent = nullptr);
    ~EventValueModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(EventValue &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, EventValue &record) const override;
};

} // namespace Velk::LoggingDatabase
