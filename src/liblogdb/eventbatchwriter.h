#pragma once

#include "liblogdb/dbtypes.h"
#include "liblogdb/liblogdb_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

namespace Velk::LoggingDatabase {

class SqlDatabaseManager;
class EventBatchWriterPrivate;

// One event as it waits for its batch: its device, an optional message and its values.
struct LIBLOGDB_EXPORT QueuedEvent
{
    struct Value
    {
        QString value;
        int valueType = 0;
        int unit = 0;
    };

    int eventType = 0;
    // Looked up by serial number and device type when the batch is written; 0 when none.
    int deviceType = 0;
    int serialNumber = 0;
    QDateTime timeStamp;
    bool hasMessage = false;
    QString title;
    QString body;
    int category = 0;
    int level = 0;
    int code = 0;
    QVector<Value> values;
};

// Writes events, their messages and values in batches, one transaction each: a commit syncs
// the file, and one per event costs hundreds of times the insert itself. A batch is written
// when it holds the maximum number of events, when the oldest event has waited the maximum
// delay, on flush() and when the writer goes. Lives on the GUI thread and is used only there.
class LIBLOGDB_EXPORT EventBatchWriter : public QObject
{
    Q_OBJECT

public:
    // A burst pays one disk sync per batch, which costs more than the batch's inserts; 2,000
    // events keep a burst near one transaction's cost, a full batch holding the GUI thread for
    // about 0.1 s. Events at the usual rate go by the time bound.
    static constexpr int DefaultMaxEvents = 2000;
    static constexpr int DefaultMaxDelayMs = 1000;

    explicit EventBatchWriter(const QSharedPointer<SqlDatabaseManager> &manager,
                              QObject *parent = nullptr);
    // Writes what is still queued.
    ~EventBatchWriter() override;

    void setLimits(int maxEvents, int maxDelayMs);
    int maxEvents() const;
    int maxDelayMs() const;

    void enqueue(const QueuedEvent &event);
    int pendingCount() const;

    // Writes the queued events in one transaction. Ok when every row was written; a failed
    // event still gets its message (with event id 0) but loses its values. When the
    // transaction cannot be opened or committed nothing of the batch is kept.
    DbErrors flush();

signals:
    // After every written batch: its events, those whose event row failed, and the result.
    void batchWritten(int events, int failedEvents, Velk::LoggingDatabase::DbErrors result);

private:
    QScopedPointer<EventBatchWriterPrivate> d;
};

} // namespace Velk::LoggingDatabase
