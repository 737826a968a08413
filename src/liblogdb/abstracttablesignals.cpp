/*
 * Links a table model to the database driver's notifications. Construction sets the manager and
 * connects to its driver; subscribeToNotifications then tells the driver which trigger names to
 * listen for, and dbDriverNotification turns what arrives into signals carrying the row id. Table
 * and trigger names are built from getComponentName, so they have to match the names used in the
 * database.
 */
#include "liblogdb/abstracttablesignals.h"

#include "liblogdb/sqldatabasemanager.h"

#include <QSqlDatabase>

namespace Velk::LoggingDatabase {

const char AbstractTableSignals::ColId[] = "id";

// The manager must not be null, as its driver is asked for at once.
AbstractTableSignals::AbstractTableSignals(const QSharedPointer<SqlDatabaseManager> &manager,
                                           QObject *parent)
    : QObject(parent), m_manager(manager)
{
    createConnections();
}

AbstractTableSignals::AbstractTableSignals(const QSharedPointer<IDatabaseConnection> &connection,
                                           QObject *parent)
    : QObject(parent)
{
    setConnection(connection);
}

AbstractTableSignals::~AbstractTableSignals() = default;

// Component "application_version" gives table "application_versions", and the trigger names follow
// the same way: "application_versions_added", "_changed" and "_removed".
QString AbstractTableSignals::getTableName() const
{
    return getComponentName() + QLatin1Char('s');
}

QString AbstractTableSignals::getAddTriggerName() const
{
    return getComponentName() + QStringLiteral("s_added");
}

QString AbstractTableSignals::getChangeTriggerName() const
{
    return getComponentName() + QStringLiteral("s_changed");
}

QString AbstractTableSignals::getRemoveTriggerName() const
{
    return getComponentName() + QStringLiteral("s_removed");
}

// The options replace the earlier choice instead of adding to it: passing AddTrigger alone also
// drops existing subscriptions to changes and removals. All three names are tried even if one
// fails, so false can mean that part of the choice took effect.
bool AbstractTableSignals::subscribeToNotifications(DbTriggerOptions options)
{
    if (!m_manager->getDatabase().isOpen())
        return false;
    m_triggerOptions = options;
    bool ok = true;
    checkNotification(AddTrigger, getAddTriggerName(), ok);
    checkNotification(ChangeTrigger, getChangeTriggerName(), ok);
    checkNotification(RemoveTrigger, getRemoveTriggerName(), ok);
    return ok;
}

bool AbstractTableSignals::unsubscribeFromNotifications()
{
    return subscribeToNotifications(DbTriggerOptions(0));
}

QSharedPointer<SqlDatabaseManager> AbstractTableSignals::getDatabaseManager() const
{
    return m_manager;
}

// Swaps the pointer only; listening to the new manager's driver takes a call of createConnections.
void AbstractTableSignals::setDatabaseManager(const QSharedPointer<SqlDatabaseManager> &manager)
{
    m_manager = manager;
}

void AbstractTableSignals::setConnection(const QSharedPointer<IDatabaseConnection> &connection)
{
    // The model is the manager's parent and deletes it; the shared pointer must not.
    m_manager = QSharedPointer<SqlDatabaseManager>(new SqlDatabaseManager(connection, this),
                                                   [](SqlDatabaseManager *) {});
    createConnections();
}

// A payload that does not decode to valid JSON gives a null document.
QJsonDocument AbstractTableSignals::varToJsonDoc(const QVariant &payload) const
{
    return QJsonDocument::fromJson(QByteArray::fromBase64(payload.toByteArray()));
}

void AbstractTableSignals::dbCustomNotification(const QString &, QSqlDriver::NotificationSource,
                                                const QVariant &)
{ }

void AbstractTableSignals::dbDriverNotification(const QString &name,
                                                QSqlDriver::NotificationSource source,
                                                const QVariant &payload)
{
    const int id = payload.toInt();
    if (id == 0)
        return;
    if (name == getAddTriggerName()) {
        // Listeners of one kind of change are told first, then those of recordChanged; connecting
        // to both delivers the same change twice.
        emit componentAdded(id);
        emit recordChanged(type(), id, ChangeReasonAdded);
    } else if (name == getChangeTriggerName()) {
        emit componentChanged(id);
        emit recordChanged(type(), id, ChangeReasonChanged);
    } else if (name == getRemoveTriggerName()) {
        emit componentRemoved(id);
        emit recordChanged(type(), id, ChangeReasonRemoved);
    } else {
        // The driver's signal reaches every model connected to it, so names of other tables'
        // triggers arrive here too and an override must test the name.
        dbCustomNotification(name, source, payload);
    }
}

// Each call adds a connection. Repeating it for the same driver would deliver each notification
// once per call.
void AbstractTableSignals::createConnections()
{
    QSqlDriver *driver = m_manager->getDatabase().driver();
    if (!driver)
        return;
    connect(driver,
            QOverload<const QString &, QSqlDriver::NotificationSource, const QVariant &>::of(
                    &QSqlDriver::notification),
            this, &AbstractTableSignals::dbDriverNotification);
}

// Asks the driver what is subscribed and acts only on a difference, so repeated calls do no harm.
// ok is only ever cleared, which lets the caller gather several results in one flag.
void AbstractTableSignals::checkNotification(DbTriggerOptions option, const QString &name, bool &ok)
{
    QSqlDriver *driver = m_manager->getDatabase().driver();
    const bool subscribed = driver->subscribedToNotifications().contains(name);
    if (m_triggerOptions & option) {
        if (!subscribed && !driver->subscribeToNotification(name))
            ok = false;
    } else if (subscribed && !driver->unsubscribeFromNotification(name)) {
        ok = false;
    }
}

// An id of 0 stands for "no reference". An update must write NULL to clear the old reference,
// while an insert omits the column and leaves it to the table's default; writing 0 would point at
// a row with id 0.
void AbstractTableSignals::setReferenceValue(QSqlRecord &row, const QString &column, int value,
                                             bool isUpdate)
{
    if (value != 0)
        row.setValue(column, value);
    else if (isUpdate)
        row.setNull(column);
    else
        row.setGenerated(column, false);
}

// A column missing from the row counts as NULL as well, since its value is an invalid QVariant.
QString AbstractTableSignals::textValue(const QSqlRecord &row, const QString &column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QString(QLatin1String("")) : value.toString();
}

} // namespace Velk::LoggingDatabase
