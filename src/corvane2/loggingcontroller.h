#pragma once

#include "liblogdb/dbtypes.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QQmlEngine;

namespace Tavrin::UiMessenger {
class UiMessage;
class UiMessenger;
} // namespace Tavrin::UiMessenger

namespace Velk::LoggingDatabase {
class LoggingDatabase;
class LoggingTableModel;
using DbError = DbErrors;
} // namespace Velk::LoggingDatabase

namespace velk::devicelib {
class System;
}

namespace Velk {

class DatabaseEventLogger;

// The program's one owner of the logging database: stores the UI messages shown to the
// operator and the devices found on the bus with their firmware versions, trims the file once
// at start-up, then hands the message view to QML, and runs the log and crash dump exports.
class LoggingController : public QObject
{
    Q_OBJECT
    // While the messages screen shows the view, each written message re-reads it; otherwise it
    // is re-read when the screen is shown again.
    Q_PROPERTY(bool logViewActive READ isLogViewActive WRITE setLogViewActive NOTIFY
                       logViewActiveChanged)

public:
    static const char DatabaseFileName[];

    LoggingController(const QString &folder, QQmlEngine *engine,
                      Tavrin::UiMessenger::UiMessenger *messenger, QObject *parent = nullptr);
    ~LoggingController() override;

    QString folder() const { return m_folder; }
    QString databasePath() const { return m_databasePath; }
    Velk::LoggingDatabase::DbErrors initResult() const { return m_initResult; }
    bool isReady() const { return m_ready; }
    DatabaseEventLogger *eventLogger() const { return m_eventLogger; }
    Velk::LoggingDatabase::LoggingDatabase *database() const { return m_database; }
    // Messages shown before the start-up cleaning ended, not yet written.
    int pendingMessageCount() const { return m_pendingMessages.size(); }

    bool isLogViewActive() const { return m_logViewActive; }
    void setLogViewActive(bool active);
    // Whether the view missed a written message while no screen showed it.
    bool isLogModelStale() const { return m_logModelStale; }

    // Device registry to watch; null before the device system runs. Taken at construction.
    void setDeviceRegistry(velk::devicelib::System *registry);

    Q_INVOKABLE void setLogModelFilter(const QVariantList &categories, const QVariantList &levels,
                                       const QString &body);
    // Re-reads the message view; the messages screen calls it when it is shown.
    Q_INVOKABLE void refreshLogModel();

signals:
    void logExportFinished(bool success);
    void logFilterSet(const QVariantList &categories, const QVariantList &levels,
                      const QString &body);
    void crashDumpExportFinished(bool success);
    void logViewActiveChanged();

public slots:
    void refreshRegisteredDevices();
    void exportLogToUsb(const QString &folder);
    void exportCrashDumpToUsb(const QString &folder);
    Velk::LoggingDatabase::DbError logUiMessage(Tavrin::UiMessenger::UiMessage *message);

private slots:
    QFuture<bool> cleanDatabase();
    void initAtexLogModel();

private:
    // Whether the device's row is settled: stored, or never to be stored.
    bool registerDevice(int classId, int nodeId, quint32 serialNumber, bool isAtex);
    void flushPendingMessages();
    QString logExportFilePath(const QString &folder) const;
    void finishLogExport(bool success);
    QFuture<bool> startCrashDumpExport(const QString &folder);
    void onRowsWritten();

    velk::devicelib::System *m_registry = nullptr;
    QString m_folder;
    QQmlEngine *m_engine = nullptr;
    QFutureWatcher<bool> m_logExportWatcher;
    bool m_logExportRunning = false;
    QStringList m_queuedLogExports;
    QFutureWatcher<bool> m_crashDumpExportWatcher;
    QFutureWatcher<bool> m_cleaningWatcher;
    Velk::LoggingDatabase::LoggingDatabase *m_database = nullptr;
    Tavrin::UiMessenger::UiMessenger *m_messenger = nullptr;
    DatabaseEventLogger *m_eventLogger = nullptr;
    QSharedPointer<Velk::LoggingDatabase::LoggingTableModel> m_logModel;
    QList<QSharedPointer<Tavrin::UiMessenger::UiMessage>> m_pendingMessages;
    bool m_ready = false;
    bool m_logViewActive = false;
    bool m_logModelStale = false;
    QString m_databasePath;
    Velk::LoggingDatabase::DbErrors m_initResult = Velk::LoggingDatabase::UNDEFINED;
    // Last firmware version logged per device (class id, serial number).
    QHash<QPair<int, quint32>, QString> m_firmwareVersions;
};

} // namespace Velk
