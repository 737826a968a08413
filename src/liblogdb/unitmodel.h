/*
 * Binds the generic table model to Unit. The public part names the table, its columns and the
 * component; the two protected overrides convert single rows.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/unit.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "units" as Unit records, on the calling thread's connection.
class LIBLOGDB_EXPORT UnitModel : public AbstractTableModel<Unit>
{
    Q_OBJECT

public:
    // The names are defined in the .cpp file and must match the database schema exactly.
    static const char TableName[];
    static const char ColType[];
    static const char ColName[];
    static const char ColDescription[];

    // The two constructors differ only in what they pass to the base: a manager or a connection
    // description.
    explicit UnitModel(const QSharedPointer<SqlDatabaseManager> &manager,
                       QObject *parent = nullptr);
    explicit UnitModel(const QSharedPointer<IDatabaseConnection> &connection,
                       QObject *parent = nullptr);
    ~UnitModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    // Changes only the row passed in; the model itself stays untouched, as const demands.
    void insertOrUpdateDbData(Unit &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, Unit &record) const override;
};

} // namespace Velk::LoggingDatabase
