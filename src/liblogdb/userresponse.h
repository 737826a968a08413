/*
 * Declares a record with two fields of its own, a message id and a text, on top of what the base
 * class holds. The accessors are inline and check nothing.
 */
#pragma once

#include "liblogdb/abstractdbtable.h"

#include <QString>

namespace Velk::LoggingDatabase {

// One row of the table "user_responses"; a plain value.
class LIBLOGDB_EXPORT UserResponse : public AbstractDbTable
{
public:
    static const char ComponentName[];

    explicit UserResponse(int id = 0);
    ~UserResponse() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

    int getMessageId() const { return m_messageId; }
    // Accepts any number; no lookup confirms that such a message exists.
    void setMessageId(const int &messageId) { m_messageId = messageId; }
    QString getResponse() const { return m_response; }
    void setResponse(const QString &response) { m_response = response; }

private:
    int m_messageId;
    QString m_response;
};

// Free functions, so both operands are treated alike; != is the exact negation of ==.
LIBLOGDB_EXPORT bool operator==(const UserResponse &left, const UserResponse &right);
LIBLOGDB_EXPORT bool operator!=(const UserResponse &left, const UserResponse &right);

} // namespace Velk::LoggingDatabase
