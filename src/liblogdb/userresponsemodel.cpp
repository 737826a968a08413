/*
 * Translates between UserResponse records and rows of "user_responses". The message id is a
 * reference to another row and takes its own path when written, while the response text is set
 * directly; reading fetches both by column name.
 */
#include "liblogdb/userresponsemodel.h"

namespace Velk::LoggingDatabase {

const char UserResponseModel::TableName[] = "user_responses";
const char UserResponseModel::ColMessageId[] = "message_id";
const char UserResponseModel::ColResponse[] = "response";

UserResponseModel::UserResponseModel(const QSharedPointer<SqlDatabaseManager> &manager,
                                     QObject *parent)
    : AbstractTableModel<UserResponse>(manager, parent)
{ }

UserResponseModel::UserResponseModel(const QSharedPointer<IDatabaseConnection> &connection,
                                     QObject *parent)
    : AbstractTableModel<UserResponse>(connection, parent)
{ }

UserResponseModel::~UserResponseModel() = default;

QString UserResponseModel::getComponentName() const
{
    return QString::fromLatin1(UserResponse::ComponentName);
}

ComponentTypes UserResponseModel::type() const
{
    return ComponentUserResponse;
}

// Fills message_id and response only; the record's id is not written to the row here.
void UserResponseModel::insertOrUpdateDbData(UserResponse &record, bool isUpdate,
                                             QSqlRecord &row) const
{
    // Unlike the plain text below, the reference goes through setReferenceValue(), which also
    // receives isUpdate, so inserts and updates can be told apart there.
    setReferenceValue(row, QLatin1String(ColMessageId), record.getMessageId(), isUpdate);
    row.setValue(QLatin1String(ColResponse), record.getResponse());
}

void UserResponseModel::setComponentData(const QSqlRecord &row, UserResponse &record) const
{
    // A NULL reference reads back as 0, the same number a fresh UserResponse carries.
    record.setMessageId(row.value(QLatin1String(ColMessageId)).toInt());
    record.setResponse(textValue(row, QLatin1String(ColResponse)));
}

} // namespace Velk::LoggingDatabase
