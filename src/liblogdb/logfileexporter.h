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

    // One field of a line: quoted when it holds the separator, a quote or a line break, so that
    // such a value neither shifts the fields after it nor loses its line breaks.
    static QString csvField(const QString &value);

    // Flushes the file systems after an export, waiting at most timeoutMs. Without one placed,
    // the "sync" program is run; the program places its own that goes through the unit's
    // command runner. Called on the export's thread.
    using FileSystemSync = void (*)(int timeoutMs);
    static void placeFileSystemSync(FileSystemSync sync);

private:
    void exportLogFileWork(const QString &filePath);
    void writeLogFile(QSaveFile &file);
    void finishExport(QSaveFile &file);

    QSharedPointer<SqlDatabaseManager> m_manager;
    QFutureInterface<bool> m_futureInterface;
    bool m_result = false;
    int m_progress = 0;
};

} // namespace Velk::LoggingDatabase
