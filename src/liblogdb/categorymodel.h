/*
 * Declares the table and column names of the categories together with the model that converts
 * between their rows and Category records. The model reports the same component name and kind as
 * the record.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/category.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "categorys" as Category records, on the calling thread's connection.
class LIBLOGDB_EXPORT CategoryModel : public AbstractTableModel<Category>
{
    Q_OBJECT

public:
    static const char TableName[];
    static const char ColType[];
    static const char ColName[];

    explicit CategoryModel(const QSharedPointer<SqlDatabaseManager> &manager,
                           QObject *parent = nullptr);
    explicit CategoryModel(const QSharedPointer<IDatabaseConnection> &connection,
                           QObject *parent = nullptr);
    ~CategoryModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(Category &record, bool isUpdate, QSqlRecord &row) const override;
    // Overwrites type and name of the record passed in, so a record can be reused for several
    // rows.
    void setComponentData(const QSqlRecord &row, Category &record) const override;
};

} // namespace Velk::LoggingDatabase
