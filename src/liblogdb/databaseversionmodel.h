/*
 * Declares the model that stores version records, with one name constant for each column it
 * converts. Its two conversion overrides are the only place where a DatabaseVersion meets its
 * stored form.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/databaseversion.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "database_versions" as DatabaseVersion records, on the calling thread's
// connection.
class LIBLOGDB_EXPORT DatabaseVersionModel : public AbstractTableModel<DatabaseVersion>
{
    Q_OBJECT

public:
    static const char TableName[];
    // A new column needs a constant here, a line in both conversions and a field in
    // DatabaseVersion that its operator== also compares.
    static const char ColSchemataVersion[];
    static const char ColDbLibVersion[];
    static const char ColInstallDat[];
    static const char ColSchemaMinCompatibleVersion[];

    explicit DatabaseVersionModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                  QObject *parent = nullptr);
    explicit DatabaseVersionModel(const QSharedPointer<IDatabaseConnection> &connection,
                                  QObject *parent = nullptr);
    ~DatabaseVersionModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(DatabaseVersion &record, bool isUpdate,
                              QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, DatabaseVersion &record) const override;
};

} // namespace Velk::LoggingDatabase
