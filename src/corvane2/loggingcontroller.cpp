#include "loggingcontroller.h"

#include "crashdumpexporter.h"
#include "databaseeventlogger.h"
#include "databaseinitialiser.h"

#include "libdevicebus/devices/device.h"
#include "libdevicebus/devices/devicelibtypes.h"
#include "libdevicebus/devices/system.h"
#include "libdevicebus/tables/deviceid.h"
#include "libdevicesystem/cvelklibrary.h"
#include "liblogdb/databasecleaner.h"
#include "liblogdb/devicemodel.h"
#include "liblogdb/logfileexporter.h"
#include "liblogdb/loggingdatabase.h"
#include "liblogdb/loggingtablemodel.h"
#include "liblogging/clogger.h"
#include "libsharedbase/system/commandrunner.h"
#include "libsharedbase/types/uimessagetypes.h"
#include "libuimessenger/uimessage.h"
#include "libuimessenger/uimessenger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtDebug>

namespace Velk {

using namespace Velk::LoggingDatabase;
using Tavrin::Logging::CLogger;
using Tavrin::UiMessenger::UiMessage;

const char LoggingController::DatabaseFileName[] = "log_db1_1_0.db3";

namespace {

// The log export's flush of the stick, as every system command of the unit.
void syncThroughCommandRunner(int timeoutMs)
{
    Tavrin::Shared::ICommandRunner::current()->run(QStringLiteral("sync"), {}, timeoutMs);
}

} // namespace

LoggingController::LoggingController(const QString &folder, QQmlEngine *engine,
                                     Tavrin::UiMessenger::UiMessenger *messenger, QObject *parent)
    : QObject(parent), m_folder(folder), m_engine(engine), m_messenger(messenger)
{
    LogFileExporter::placeFileSystemSync(&syncThroughCommandRunner);
    QString databaseFolder = folder;
    if (!QDir(folder).exists()) {
        databaseFolder = QDir::currentPath();
        qCritical().noquote() << "DataBaseDir does not exist dir: " + folder;
    }
    m_databasePath = QDir(databaseFolder).absoluteFilePath(QLatin1String(DatabaseFileName));

    {
        DatabaseInitialiser initialiser(m_databasePath);
        m_database = initialiser.initDatabase(m_initResult);
    }
    if (m_initResult != Ok)
        qCritical().noquote() << "LoggingController - Failed to initialize logging Database";

    m_eventLogger = new DatabaseEventLogger(m_database->getDatabaseManager(), this);
    connect(m_eventLogger, &DatabaseEventLogger::rowsWritten, this,
            &LoggingController::onRowsWritten);
    if (m_messenger) {
        connect(m_messenger, &Tavrin::UiMessenger::UiMessenger::messageChanged, this,
                &LoggingController::logUiMessage);
    }
    connect(&m_cleaningWatcher, &QFutureWatcherBase::finished, this,
            &LoggingController::initAtexLogModel);
    m_cleaningWatcher.setFuture(cleanDatabase());
    setDeviceRegistry(Velk::Library::CVelkLibrary::getSystemDevices());
}

LoggingController::~LoggingController()
{
    m_pendingMessages.clear();
    m_logModel.reset();
    // The logger uses the pool the database object shares.
    delete m_eventLogger;
    m_eventLogger = nullptr;
    delete m_database;
    m_database = nullptr;
}

void LoggingController::setDeviceRegistry(velk::devicelib::System *registry)
{
    if (m_registry)
        disconnect(m_registry, nullptr, this, nullptr);
    m_registry = registry;
    if (m_registry) {
        connect(m_registry, &velk::devicelib::System::enumCycleFinished, this,
                &LoggingController::refreshRegisteredDevices);
    }
}

QFuture<bool> LoggingController::cleanDatabase()
{
    // The cleaner deletes itself once its pass has finished.
    auto *cleaner = new DatabaseCleaner(m_database->getDatabaseManager());
    return cleaner->chechAndCleanDatabase();
}

void LoggingController::initAtexLogModel()
{
    // Built only now: its first read leaves a statement open on the GUI thread's connection,
    // which would keep the cleaning pass from writing and, once that pass had written, fail
    // every write of this connection.
    m_database->initLoggingTableModel();
    m_logModel = m_database->getAtexLogModel();
    if (!m_logModel)
        qCritical().noquote() << "LoggingController - Could not get AtexLogModel";
    m_ready = true;
    if (m_engine) {
        m_engine->rootContext()->setContextProperty(QStringLiteral("dbLoggedMessagesModel"),
                                                    m_logModel.data());
        if (m_logModel)
            QQmlEngine::setObjectOwnership(m_logModel.data(), QQmlEngine::CppOwnership);
        m_engine->rootContext()->setContextProperty(QStringLiteral("logMsgController"), this);
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }
    flushPendingMessages();
}

void LoggingController::flushPendingMessages()
{
    const auto pending = std::move(m_pendingMessages);
    m_pendingMessages.clear();
    for (const QSharedPointer<UiMessage> &message : pending)
        logUiMessage(message.data());
}

DbError LoggingController::logUiMessage(UiMessage *message)
{
    if (!message)
        return UNKNOWN_ERROR;
    if (!m_ready) {
        QSharedPointer<UiMessage> copy(new UiMessage(*message));
        copy->setParent(nullptr);
        // The copy leaves the serial number behind; the stored event needs it.
        copy->setDeviceSerialNumber(message->getDeviceSerialNumber());
        m_pendingMessages.append(copy);
        // Not Ok: nothing is stored yet, and a kill before the cleaning ends loses it.
        return QUEUED;
    }
    const DbErrors result = m_eventLogger->logUiMessage(message);
    if (!m_logModel) {
        qCritical().noquote()
                << "LoggingController - Could not get atexLogModel failed to log message";
        return UNKNOWN_ERROR;
    }
    // The view is refreshed when the message's rows have been written.
    return result;
}

void LoggingController::onRowsWritten()
{
    if (!m_logModel)
        return;
    // Re-read only while shown: the log holds up to some ten thousand rows, read on this thread.
    if (m_logViewActive)
        m_logModel->refresh();
    else
        m_logModelStale = true;
}

void LoggingController::setLogViewActive(bool active)
{
    if (m_logViewActive == active)
        return;
    m_logViewActive = active;
    emit logViewActiveChanged();
    if (active)
        refreshLogModel();
}

void LoggingController::refreshLogModel()
{
    if (m_logModel)
        m_logModel->refresh();
    m_logModelStale = false;
}

void LoggingController::refreshRegisteredDevices()
{
    if (!m_registry)
        return;
    const auto *devices = m_registry->getDeviceMap();
    if (!devices)
        return;
    for (auto it = devices->cbegin(); it != devices->cend(); ++it) {
        const velk::devicelib::Device *device = it.value();
        if (!device)
            continue;
        const int classId = int(device->getClassId());
        const quint32 serialNumber = device->getSerialNr();
        const QString version = QStringLiteral("%1.%2.%3")
                                        .arg(device->getMajorVersion())
                                        .arg(device->getMinorVersion())
                                        .arg(device->getBugfixVersion());
        const bool registered = registerDevice(classId, int(device->getNodeId()), serialNumber,
                                               device->getIsAtexCertified());
        // Only a change is an event: an unchanged version every cycle would crowd out the
        // rows the cleaner keeps.
        const QPair<int, quint32> key(classId, serialNumber);
        auto known = m_firmwareVersions.constFind(key);
        if (known != m_firmwareVersions.constEnd() && known.value() == version)
            continue;
        // Known only once stored with its device: a write that failed (the cleaner's VACUUM
        // holds the database), or an event stored before its device's row, is written again on
        // the next refresh.
        if (m_eventLogger->logDeviceValue(classId, int(serialNumber), version,
                                          velk::devicelib::DeviceLibTypes::FirmwareVersion,
                                          velk::devicelib::DeviceLibTypes::Undefined)
                    == Velk::LoggingDatabase::Ok
            && registered)
            m_firmwareVersions.insert(key, version);
    }
}

bool LoggingController::registerDevice(int classId, int nodeId, quint32 serialNumber, bool isAtex)
{
    if (classId == velk::devicelib::DeviceId::CID_RT850
        || classId == velk::devicelib::DeviceId::CID_CTRLUNIT_RT850_HD) {
        m_eventLogger->setControlUnitSerialNumber(int(serialNumber));
    }
    DeviceModel model(m_database->getDatabaseManager());
    DbErrors result = UNDEFINED;
    const QList<Device> rows = model.getComponentsByColumn(
            QLatin1String(DeviceModel::ColSerialNumber), QString::number(serialNumber), result);
    if (result != Ok)
        return false;
    // A serial number taken twice gets no further row, now or later.
    if (rows.size() > 1)
        return true;
    for (const Device &row : rows) {
        if (row.getDeviceType() == classId)
            return true;
    }
    Device device;
    device.setDeviceType(classId);
    device.setCanNodeId(QString::number(nodeId));
    device.setSerialNumber(QString::number(serialNumber));
    device.setIsAtex(isAtex);
    model.insertOrUpdateIfChanged(device, false, result, false);
    return result == Ok;
}

void LoggingController::setLogModelFilter(const QVariantList &categories,
                                          const QVariantList &levels, const QString &body)
{
    QVector<int> categoryValues;
    for (const QVariant &value : categories)
        categoryValues.append(value.toInt());
    QVector<int> levelValues;
    for (const QVariant &value : levels)
        levelValues.append(value.toInt());
    m_database->setLogModelFilter(categoryValues, levelValues, body);
    emit logFilterSet(categories, levels, body);
}

QString LoggingController::logExportFilePath(const QString &folder) const
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const QString stem =
            path + QStringLiteral("RT850_msg_log_")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    // A second export within the same second would replace the file the first one reported
    // written: it gets a number of its own instead.
    QString name = stem + QStringLiteral(".csv");
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = stem + QLatin1Char('_') + QString::number(number) + QStringLiteral(".csv");
    return QFileInfo(name).absoluteFilePath();
}

void LoggingController::exportLogToUsb(const QString &folder)
{
    // One export at a time: a second one would take the watcher, so the first one's end would
    // never be told, and the second one's end would release the stick while the first still
    // writes. It waits its turn.
    if (m_logExportRunning) {
        m_queuedLogExports.append(folder);
        return;
    }
    m_logExportRunning = true;
    m_logExportWatcher.disconnect();
    connect(&m_logExportWatcher, &QFutureWatcherBase::finished, this, [this]() {
        const QFuture<bool> future = m_logExportWatcher.future();
        finishLogExport(future.resultCount() > 0 && future.result());
    });
    const QFuture<bool> future = m_database->exportLogFile(logExportFilePath(folder));
    if (future.isStarted())
        m_logExportWatcher.setFuture(future);
    else
        finishLogExport(false);
}

void LoggingController::finishLogExport(bool success)
{
    m_logExportRunning = false;
    emit logExportFinished(success);
    if (!m_logExportRunning && !m_queuedLogExports.isEmpty())
        exportLogToUsb(m_queuedLogExports.takeFirst());
}

QFuture<bool> LoggingController::startCrashDumpExport(const QString &folder)
{
    auto *exporter = new CrashDumpExporter;
    const QFuture<bool> future = exporter->exportCrashDump(folder);
    // Its own watcher: a newer export takes the controller's, and this one must still go.
    auto *ownWatcher = new QFutureWatcher<bool>(exporter);
    connect(ownWatcher, &QFutureWatcherBase::finished, exporter, &QObject::deleteLater);
    ownWatcher->setFuture(future);
    m_crashDumpExportWatcher.setFuture(future);
    return future;
}

void LoggingController::exportCrashDumpToUsb(const QString &folder)
{
    // Dumps may hold credentials: every export is on the record.
    CLogger::logMessage(CLogger::Info, QStringLiteral("LoggingController"),
                        QStringLiteral("Crash dump export to ") + folder);
    m_crashDumpExportWatcher.disconnect();
    connect(&m_crashDumpExportWatcher, &QFutureWatcherBase::finished, this, [this]() {
        const QFuture<bool> future = m_crashDumpExportWatcher.future();
        emit crashDumpExportFinished(future.resultCount() > 0 && future.result());
    });
    const QFuture<bool> future = startCrashDumpExport(folder);
    if (!future.isStarted())
        emit crashDumpExportFinished(false);
}

} // namespace Velk
