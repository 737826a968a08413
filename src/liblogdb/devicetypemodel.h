/*
 * Declares the model for device type rows; the record's fields are inherited, yet their columns
 * are named and converted here.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/devicetype.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "device_types" as DeviceType records, on the calling thread's
// connection.
class LIBLOGDB_EXPORT DeviceTypeModel : public AbstractTableModel<DeviceType>
{
    Q_OBJECT

public:
    static const char TableName[];
    // Not the component kind: type() returns the same constant for the whole model, while this
    // column holds a number of each row.
    static const char ColType[];
    static const char ColName[];
    static const char ColDescription[];

    explicit DeviceTypeModel(const QSharedPointer<SqlDatabaseManager> &manager,
                             QObject *parent = nullptr);
    explicit DeviceTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                             QObject *parent = nullptr);
    ~DeviceTypeModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(DeviceType &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, DeviceType &record) const override;
};

} // namespace Velk::LoggingDatabase
