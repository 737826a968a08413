#pragma once

#include "liblogdb/dbtypes.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace Tavrin::UiMessenger {
class UiMessage;
}

namespace Velk::LoggingDatabase {
class EventWriter;
class SqlDatabaseManager;
} // namespace Velk::LoggingDatabase

namespace Velk {

// Adds the program's records to the logging database: an event with a message for every UI
// message, an event with a value for every device value. Each call commits its rows before it
// returns (EventWriter), so Ok means they are stored; a failed write is returned and logged.
// GUI thread only.
class DatabaseEventLogger : public QObject
{
    Q_OBJECT

public:
    using DbErrors = Velk::LoggingDatabase::DbErrors;

    DatabaseEventLogger(const QSharedPointer<Velk::LoggingDatabase::SqlDatabaseManager> &manager,
                        QObject *parent = nullptr);
    ~DatabaseEventLogger() override;

    void setControlUnitSerialNumber(int serialNumber);
    int getControlUnitSerialNumber() const;

    // Writes one event row alone; its id, 0 when none was written.
    int logEvent(int deviceType, int serialNumber, DbErrors &result, int eventType);
    DbErrors logUiMessage(Tavrin::UiMessenger::UiMessage *message);
    DbErrors logDeviceValue(int deviceType, int serialNumber, const QVariant &value, int valueType,
                            int unit);

    Velk::LoggingDatabase::EventWriter *writer() const { return m_writer; }

    static QString htmlToPlainText(const QString &text);
    // Whether the text reads the same as rich text: no markup, no entity, single spaces only.
    static bool isPlainText(const QString &text);

signals:
    // An event has been written; the message view can be refreshed.
    void rowsWritten();

private:
    QSharedPointer<Velk::LoggingDatabase::SqlDatabaseManager> m_manager;
    Velk::LoggingDatabase::EventWriter *m_writer = nullptr;
    int m_controlUnitSerialNumber = 0;
};

} // namespace Velk
