#pragma once

#include "liblogdb/dbtypes.h"

#include <QObject>
#include <QSharedPointer>
#include <QVariant>

namespace Tavrin::UiMessenger {
class UiMessage;
}

namespace Velk::LoggingDatabase {
class EventBatchWriter;
class SqlDatabaseManager;
} // namespace Velk::LoggingDatabase

namespace Velk {

// Adds the program's records to the logging database: an event with a message for every UI
// message, an event with a value for every device value. Rows go into the database in batches
// (EventBatchWriter), so a call reports whether its rows were accepted; a failed batch is
// reported on the log when it is written. GUI thread only.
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

    // Writes one event row at once, outside the batches; its id, 0 when none was written.
    int logEvent(int deviceType, int serialNumber, DbErrors &result, int eventType);
    DbErrors logUiMessage(Tavrin::UiMessenger::UiMessage *message);
    DbErrors logDeviceValue(int deviceType, int serialNumber, const QVariant &value, int valueType,
                            int unit);

    // Writes the queued rows now: before the messages are read and at an orderly stop.
    DbErrors flush();
    Velk::LoggingDatabase::EventBatchWriter *batchWriter() const { return m_writer; }

    static QString htmlToPlainText(const QString &text);

signals:
    // A batch has been written; the message view can be refreshed.
    void rowsWritten();

private:
    void onBatchWritten(int events, int failedEvents, Velk::LoggingDatabase::DbErrors result);

    QSharedPointer<Velk::LoggingDatabase::SqlDatabaseManager> m_manager;
    Velk::LoggingDatabase::EventBatchWriter *m_writer = nullptr;
    int m_controlUnitSerialNumber = 0;
};

} // namespace Velk
