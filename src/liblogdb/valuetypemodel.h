/*
 * Binds the generic table model to ValueType. Callers see the names of the table, columns and
 * component, while row conversion stays protected for the base class to drive.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/valuetype.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "value_types" as ValueType records, on the calling thread's connection.
class LIBLOGDB_EXPORT ValueTypeModel : public AbstractTableModel<ValueType>
{
    Q_OBJECT

public:
    // Defined in the .cpp file; the text must match the database schema exactly.
    static const char TableName[];
    static const char ColType[];
    static const char ColName[];
    static const char ColDescription[];

    // A manager or a connection description goes unchanged to the matching base constructor.
    explicit ValueTypeModel(const QSharedPointer<SqlDatabaseManager> &manager,
                            QObject *parent = nullptr);
    explicit ValueTypeModel(const QSharedPointer<IDatabaseConnection> &connection,
                            QObject *parent = nullptr);
    ~ValueTypeModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(ValueType &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, ValueType &record) const override;
};

} // namespace Velk::LoggingDatabase
