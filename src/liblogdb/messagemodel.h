/*
 * Supplies what the shared table model needs to know about messages: the names, the kind and the
 * two mappings between record and row. Both mappings must cover the same columns, or a value would
 * be written and never read back.
 */
#pragma once

#include "liblogdb/abstracttablemodel.h"
#include "liblogdb/message.h"

namespace Velk::LoggingDatabase {

// Reads and writes rows of "messages" as Message records, on the calling thread's connection.
class LIBLOGDB_EXPORT MessageModel : public AbstractTableModel<Message>
{
    Q_OBJECT

public:
    static const char TableName[];
    static const char ColEventId[];
    static const char ColCategory[];
    static const char ColLevel[];
    static const char ColCode[];
    static const char ColExported[];
    static const char ColTitle[];
    static const char ColBody[];

    // A model is built on either a manager or a single connection; both are handed on to the base
    // class.
    explicit MessageModel(const QSharedPointer<SqlDatabaseManager> &manager,
                          QObject *parent = nullptr);
    explicit MessageModel(const QSharedPointer<IDatabaseConnection> &connection,
                          QObject *parent = nullptr);
    ~MessageModel() override;

    QString getComponentName() const override;
    ComponentTypes type() const override;

protected:
    void insertOrUpdateDbData(Message &record, bool isUpdate, QSqlRecord &row) const override;
    void setComponentData(const QSqlRecord &row, Message &record) const override;
};

} // namespace Velk::LoggingDatabase
