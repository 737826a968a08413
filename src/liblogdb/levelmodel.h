/*
 * Declares the table model for Level. It is built either from the database manager or from a
 * connection description, and the choice only decides which base constructor runs.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/level.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "levels" as Level records, on the calling thread's connection.
class LIBLOGDB_EXPORT LevelModel : public AbstractTableModel<Level>
{
    Q_OBJECT

public:
    static const char TableName[];
    static const char ColType[];
    static const char ColName[];
    static const char ColDescription[];

    // Both overloads take a shared pointer first, so a bare nullptr in that place is ambiguous and
    // does not compile.
    explicit LevelModel(const QSharedPointer<SqlDatabaseManager> &manager,
                        QObject *parent = nullptr);
    explicit LevelModel(const QSharedPointer<IDatabaseConnection> &connection,
                        QObject *parent = nullptr);
    ~LevelModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(Level &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, Level &record) const override;
};

} // namespace Velk::LoggingDatabase
