#include "liblogdb/logfileexporter.h"

#include "liblogdb/sqldatabasemanager.h"

#include <QProcess>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QtConcurrent>

#include <atomic>

namespace Velk::LoggingDatabase {

namespace {

const char ExportStatement[] =
        "SELECT ev.time_stamp,  me.title, me.body, le.name AS Level , ca.name as Category , "
        "et.name AS Event , me.code  , dt.name As DeviceType, de.is_atex As Device_is_atex, "
        "de.can_node_id, de.serial_number ,  vt.name AS ValueName, evv.value as Value, un.name "
        "as Unit  FROM events AS ev     LEFT JOIN messages AS me ON  me.event_id = ev.id     "
        "LEFT JOIN levels AS le ON me.level = le.type     LEFT JOIN categorys AS ca ON "
        "me.category = ca.type    LEFT JOIN devices AS de ON ev.device_id = de.id     LEFT "
        "JOIN device_types AS dt ON de.device_type = dt.type     LEFT JOIN event_types AS et ON "
        "ev.event_type = et.type    LEFT JOIN event_values AS evv ON ev.id = evv.event_id    "
        "LEFT JOIN value_types AS vt ON vt.type = evv.value_type    LEFT JOIN units AS un ON "
        "evv.unit = un.type ;";
const char CountStatement[] = "SELECT count( id) FROM messages;";
const char Separator = ';';
constexpr int SyncTimeoutMs = 30000;

std::atomic<LogFileExporter::FileSystemSync> g_fileSystemSync{nullptr};

} // namespace

void LogFileExporter::placeFileSystemSync(FileSystemSync sync)
{
    g_fileSystemSync.store(sync);
}

LogFileExporter::LogFileExporter(const QSharedPointer<SqlDatabaseManager> &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
    m_futureInterface.setProgressRange(0, 100);
}

LogFileExporter::~LogFileExporter() = default;

QFuture<bool> LogFileExporter::exportLogFile(const QString &filePath)
{
    if (m_futureInterface.isRunning())
        return QFuture<bool>(); // canceled and finished, without result
    m_futureInterface = QFutureInterface<bool>();
    m_futureInterface.setProgressRange(0, 100);
    m_futureInterface.reportStarted();
    setExporProgress(0);
    QtConcurrent::run([this, filePath]() { exportLogFileWork(filePath); });
    return m_futureInterface.future();
}

void LogFileExporter::setExporProgress(int progress)
{
    m_progress = progress;
    m_futureInterface.setProgressValue(progress);
}

QString LogFileExporter::csvField(const QString &value)
{
    if (!value.contains(QLatin1Char(Separator)) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void LogFileExporter::exportLogFileWork(const QString &filePath)
{
    // Written beside under a temporary name and renamed when whole: an export cut short by a
    // pulled stick or a killed program leaves no file that looks like a finished log.
    QSaveFile file(filePath);
    // The end is told only once the run's database handles are gone: the caller may close the
    // connection, or end the program, as soon as the run reads finished.
    writeLogFile(file);
    finishExport(file);
}

void LogFileExporter::writeLogFile(QSaveFile &file)
{
    m_result = false;
    if (!file.open(QIODevice::WriteOnly))
        return;
    QSqlDatabase db = m_manager->getDatabase();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool knowsSize = db.driver() && db.driver()->hasFeature(QSqlDriver::QuerySize);
    int total = 1;
    if (!knowsSize) {
        if (!query.exec(QLatin1String(CountStatement)))
            return;
        if (query.next())
            total = query.value(0).toInt();
    }
    if (!query.exec(QLatin1String(ExportStatement)))
        return;
    if (knowsSize)
        total = query.size();

    int step = 5;
    if (total <= 0) {
        total = 1;
    } else {
        const double quotient = 1000.0 / total;
        if (quotient < 1)
            step = int(quotient * 5);
    }

    QTextStream out(&file);
    // One encoding on every unit, whatever its locale's: a Latin-1 locale would turn Chinese
    // texts into '?'.
    out.setCodec("UTF-8");
    const QSqlRecord columns = query.record();
    for (int c = 0; c < columns.count(); ++c)
        out << csvField(columns.fieldName(c)) << Separator;
    out << '\n';

    int row = 0;
    int reported = m_progress;
    while (query.next()) {
        ++row;
        const int progress = qMin(int(qint64(row) * 100 / total), 100);
        if (progress - reported > step) {
            setExporProgress(progress);
            reported = progress;
        }
        for (int c = 0; c < columns.count(); ++c)
            out << csvField(query.value(c).toString()) << Separator;
        out << '\n';
    }
    out.flush();
    setExporProgress(100);
    // A read that stopped on an error is no whole log.
    m_result =
            file.error() == QFileDevice::NoError && !query.lastError().isValid() && file.commit();
}

void LogFileExporter::finishExport(QSaveFile &file)
{
    // A file not committed by now is discarded before the end is told.
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit();
    }
    if (const FileSystemSync placed = g_fileSystemSync.load()) {
        placed(SyncTimeoutMs);
    } else {
        QProcess sync;
        sync.start(QStringLiteral("sync"), QStringList());
        sync.waitForFinished(SyncTimeoutMs);
    }
    // Reported on a copy: the exporter may go as soon as the run reads finished.
    QFutureInterface<bool> run = m_futureInterface;
    if (!run.isCanceled() && !run.isFinished())
        run.reportResult(m_result);
    run.reportFinished();
}

} // namespace Velk::LoggingDatabase
