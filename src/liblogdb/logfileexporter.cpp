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

} // namespace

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
    m_result = false;
    // Written beside and renamed when whole: a kill, a full or pulled stick leaves no half
    // export under the name that the operator looks for.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        finishExport(file);
        return;
    }
    QSqlDatabase db = m_manager->getDatabase();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool knowsSize = db.driver() && db.driver()->hasFeature(QSqlDriver::QuerySize);
    int total = 1;
    if (!knowsSize) {
        if (!query.exec(QLatin1String(CountStatement))) {
            finishExport(file);
            return;
        }
        if (query.next())
            total = query.value(0).toInt();
    }
    if (!query.exec(QLatin1String(ExportStatement))) {
        finishExport(file);
        return;
    }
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
    // A step that failed ends the rows as the last one does.
    if (query.lastError().isValid()) {
        finishExport(file);
        return;
    }
    setExporProgress(100);
    m_result = file.error() == QFileDevice::NoError && file.commit();
    finishExport(file);
}

void LogFileExporter::finishExport(QSaveFile &file)
{
    // Not committed: the file beside goes now, before the end is told, and nothing is renamed.
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit();
    }
    QProcess sync;
    sync.start(QStringLiteral("sync"), QStringList());
    sync.waitForFinished(SyncTimeoutMs);
    if (!m_futureInterface.isCanceled() && !m_futureInterface.isFinished())
        m_futureInterface.reportResult(m_result);
    m_futureInterface.reportFinished();
}

} // namespace Velk::LoggingDatabase
