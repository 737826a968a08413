/*
 * Declares the model for device rows, which adds names, component kind and row conversions to the
 * generic table model.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/device.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "devices" as Device records, on the calling thread's connection.
class LIBLOGDB_EXPORT DeviceModel : public AbstractTableModel<Device>
{
    Q_OBJECT

public:
    static const char TableName[];
    static const char ColDeviceType[];
    static const char ColCanNodeId[];
    static const char ColSerialNumber[];
    static const char ColIsAtex[];

    // Either constructor only passes its source of connections to the base class; this class keeps
    // no members of its own.
    explicit DeviceModel(const QSharedPointer<SqlDatabaseManager> &manager,
                         QObject *parent = nullptr);
    explicit DeviceModel(const QSharedPointer<IDatabaseConnection> &connection,
                         QObject *parent = nullptr);
    ~DeviceModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(Device &record, bool isUpdate, QSqlRecord &row) const override;
    // Const like its counterpart: converting a row changes the record, never the model.
    void setComponentData(const QSqlRecord &row, Device &record) const override;
};

} // namespace Velk::LoggingDatabase
