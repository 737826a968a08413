/*
 * Binds the generic table model to UserResponse, adding the table and column names and the
 * conversion of a row in each direction.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/userresponse.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "user_responses" as UserResponse records, on the calling thread's
// connection.
class LIBLOGDB_EXPORT UserResponseModel : public AbstractTableModel<UserResponse>
{
    Q_OBJECT

public:
    // Used for writing and reading alike, so these must match the schema exactly.
    static const char TableName[];
    static const char ColMessageId[];
    static const char ColResponse[];

    // Takes an existing manager, which lets several models share one; the other constructor takes
    // a connection description instead.
    explicit UserResponseModel(const QSharedPointer<SqlDatabaseManager> &manager,
                               QObject *parent = nullptr);
    explicit UserResponseModel(const QSharedPointer<IDatabaseConnection> &connection,
                               QObject *parent = nullptr);
    ~UserResponseModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(UserResponse &record, bool isUpdate, QSqlRecord &row) const override;
    // Overwrites the message id and response of the record passed in; other members are not set
    // here.
    void setComponentData(const QSqlRecord &row, UserResponse &record) const override;
};

} // namespace Velk::LoggingDatabase
