#pragma once

#include "liblogdb/liblogdb_export.h"

#include <QFuture>
#include <QFutureInterface>
#include <QObject>
#include <QSharedPointer>

class QSaveFile;

namespace Velk::LoggingDatabase {

class SqlDatabaseManager;

// Writes the event and message log as semicolon-separated text on a thread of the global pool
// and reports progress and success through a future. Created and deleted on the GUI thread;
// runs one export at a time and must not be deleted before that export has finished.
class LIBLOGDB_EXPORT LogFileExporter : public QObject
{
    Q_OBJECT

public:
    explicit LogFileExporter(const QSharedPointer<SqlDatabaseManager> &manager,
                             QObject *parent = nullptr);
    ~LogFileExporter() override;

    QFuture<bool> exportLogFile(const QString &filePath);
    // Called with 0 as an export starts, then on its worker thread.
    virtual void setExporProgress(int progress);

    // One field of a line: quoted when it holds the separator, a quote or a line break.
    static QString csvField(const QString &value);

private:
    void exportLogFileWork(const QString &filePath);
    void finishExport(QSaveFile &file);

    QSharedPointer<SqlDatabaseManager> m_manager;
    QFutureInterface<bool> m_futureInterface;
    bool m_result = false;
    int m_progress = 0;
};

} // namespace Velk::LoggingDatabase
