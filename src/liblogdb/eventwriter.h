#pragma once

#include "liblogdb/dbtypes.h"
#include "liblogdb/liblogdb_export.h"

#include <QDateTime>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

namespace Velk::LoggingDatabase {

class SqlDatabaseManager;
class EventWriterPrivate;

// One event with its device, an optional message and its values.
struct LIBLOGDB_EXPORT EventRecord
{
    struct Value
    {
        QString value;
        int valueType = 0;
        int unit = 0;
    };

    int eventType = 0;
    // Looked up by serial number and device type when the event is written; 0 when none.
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

// Writes each event with its message and values in a transaction of its own, so that Ok means
// the rows are in the database: the database is in WAL mode with synchronous NORMAL, where a
// commit survives the end of the process (kill -9 included) without a disk sync of its own;
// only a power loss can take the last commits back. The statements are prepared once. Lives on
// the GUI thread and is used only there.
class LIBLOGDB_EXPORT EventWriter : public QObject
{
    Q_OBJECT

public:
    explicit EventWriter(const QSharedPointer<SqlDatabaseManager> &manager,
                         QObject *parent = nullptr);
    ~EventWriter() override;

    // Ok when every row of the event is committed. A failed event row still gets its message
    // (with event id 0) but loses its values, and the result says so; when the transaction
    // cannot be opened or committed nothing of the event is kept.
    DbErrors write(const EventRecord &event);

    // The journal mode the writer's connection runs in ("wal" when it could be set).
    QString journalMode() const;

signals:
    // After every committed event.
    void written();

private:
    QScopedPointer<EventWriterPrivate> d;
};

} // namespace Velk::LoggingDatabase
