/*
 * Declares a table model that supplies just the table-specific part: the names, the component kind
 * and the two conversions between row and record. Other work on the table is inherited from
 * AbstractTableModel<ApplicationVersion>.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/applicationversion.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "application_versions" as ApplicationVersion records, on the calling
// thread's connection.
class LIBLOGDB_EXPORT ApplicationVersionModel : public AbstractTableModel<ApplicationVersion>
{
    Q_OBJECT

public:
    // The arrays get their size in the source file, so sizeof cannot be applied to them from here.
    static const char TableName[];
    static const char ColInstallDat[];
    static const char ColApplicationVersion[];
    static const char ColComment[];

    explicit ApplicationVersionModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                     QObject *parent = nullptr);
    explicit ApplicationVersionModel(const QSharedPointer<IDatabaseConnection> &connection,
                                     QObject *parent = nullptr);
    ~ApplicationVersionModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    // The record arrives as non-const, but this override only reads it; the result goes into row.
    void insertOrUpdateDbData(ApplicationVersion &record, bool isUpdate,
                              QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, ApplicationVersion &record) const override;
};

} // namespace Velk::LoggingDatabase
