#pragma once

#include "liblogdb/componenttypes.h"
#include "liblogdb/liblogdb_export.h"

#include <QJsonDocument>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QVariant>

namespace Velk::LoggingDatabase {

class IDatabaseConnection;
class SqlDatabaseManager;

// Base of the table models: knows the connection manager, derives the table and notification
// names from the component name and turns driver notifications into signals. Notifications
// come from the connection of the thread that constructed the model.
class LIBLOGDB_EXPORT AbstractTableSignals : public QObject
{
    Q_OBJECT

public:
    static const char ColId[];

    explicit AbstractTableSignals(const QSharedPointer<SqlDatabaseManager> &manager,
                                  QObject *parent = nullptr);
    explicit AbstractTableSignals(const QSharedPointer<IDatabaseConnection> &connection,
                                  QObject *parent = nullptr);
    ~AbstractTableSignals() override;

    virtual QString getComponentName() const = 0;
    virtual ComponentTypes type() const = 0;
    virtual QString getTableName() const;

    // Declared here so that the virtual operations keep their order: the slots come before the
    // trigger names.
protected slots:
    virtual void dbCustomNotification(const QString &name, QSqlDriver::NotificationSource source,
                                      const QVariant &payload);
    virtual void dbDriverNotification(const QString &name, QSqlDriver::NotificationSource source,
                                      const QVariant &payload);

public:
    virtual QString getAddTriggerName() const;
    virtual QString getChangeTriggerName() const;
    virtual QString getRemoveTriggerName() const;

    bool subscribeToNotifications(DbTriggerOptions options);
    bool unsubscribeFromNotifications();

    QSharedPointer<SqlDatabaseManager> getDatabaseManager() const;
    void setDatabaseManager(const QSharedPointer<SqlDatabaseManager> &manager);
    void setConnection(const QSharedPointer<IDatabaseConnection> &connection);

    void createConnections();
    void checkNotification(DbTriggerOptions option, const QString &name, bool &ok);
    // For custom notifications whose payload is a Base64 JSON text.
    QJsonDocument varToJsonDoc(const QVariant &payload) const;

signals:
    void recordChanged(ComponentType type, int id, ComponentChangeReason reason);
    void componentAdded(int id);
    void componentChanged(int id);
    void componentRemoved(int id);

protected:
    // Row helpers shared by the models' conversions.
    static void setReferenceValue(QSqlRecord &row, const QString &column, int value, bool isUpdate);
    static QString textValue(const QSqlRecord &row, const QString &column);

    QSharedPointer<SqlDatabaseManager> m_manager;
    DbTriggerOptions m_triggerOptions = DbTriggerOptions(0);
};

} // namespace Velk::LoggingDatabase
