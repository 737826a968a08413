#include "libtemplates/mdbreader.h"

#include "liblogging/clogger.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Tavrin::Templates {

namespace {

const QString MdbLogSource = QStringLiteral("MdbReader");
const char Query[] = "SELECT LIST_PK, LIST_Name, LIST_Item, LIST_Caption, LIST_Description, "
                     "LIST_Comment, LIST_Internal, LIST_Color, LIST_Icon_ID, LIST_SortOrder "
                     "FROM Tabelle1";
const char RegisteredAccessDriver[] = "MDBTools";
// A value longer than this many bytes of UTF-8 is cut, as the driver's text buffer did.
const int MaximumValueBytes = 1023;

struct DriverChoice
{
    QString driver;
    QString databaseAttribute;
};

QMutex g_driverMutex;
DriverChoice g_driverOverride;

// The Access driver of this machine: its library where Debian's multiarch layout or the
// unit's layout puts it, else the name it is registered under.
QString findAccessDriver()
{
    const char *const candidates[] = {
#if defined(__aarch64__)
        "/usr/lib/aarch64-linux-gnu/odbc/libmdbodbc.so",
#elif defined(__x86_64__)
        "/usr/lib/x86_64-linux-gnu/odbc/libmdbodbc.so",
#endif
        "/usr/lib/odbc/libmdbodbc.so",
    };
    for (const char *candidate : candidates) {
        if (QFileInfo::exists(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    return QLatin1String(RegisteredAccessDriver);
}

DriverChoice currentDriver()
{
    {
        QMutexLocker locker(&g_driverMutex);
        if (!g_driverOverride.driver.isEmpty())
            return g_driverOverride;
    }
    static const QString accessDriver = findAccessDriver();
    return {accessDriver, QStringLiteral("DBQ")};
}

// Inside braces only "}" is special; it is written twice. The driver manager reads the
// driver's name this way.
QString braced(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// The drivers take the database value literally up to the next ";" (braces are not removed),
// so a value with ";" or a control character could add attributes and is refused.
bool usableValue(const QString &value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char(';') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Qt's ODBC driver takes any connection text with ".dsn" in it for a file data source name.
bool connectionCarries(const QString &filePath)
{
    return usableValue(filePath) && !filePath.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
}

// The list still comes back empty; the log is the only trace of why a column offers no choices.
void logFailure(const QString &text, const QString &filePath, const QString &detail)
{
    const QVariant values[] = {filePath, detail};
    Logging::CLogger::logMessage(Logging::CLogger::Warning, MdbLogSource, text, values, 2);
}

// Each read has a connection of its own, so reads on several threads never share one.
QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("MdbReader-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The rows of the file behind an open connection; empty on any failure.
QList<QStringList> readRows(QSqlDatabase &database, const QString &filePath)
{
    QList<QStringList> rows;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Numbers as the driver writes them, like every other column.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(QString::fromUtf8(Query))) {
        logFailure(QStringLiteral("Cannot query the list file:"), filePath,
                   query.lastError().text());
        return rows;
    }
    while (query.next()) {
        QStringList row;
        row.reserve(10);
        for (int column = 1; column <= 10; ++column)
            row.append(MdbReader::getColData(query, column));
        rows.append(row);
    }
    return rows;
}

} // namespace

MdbReader::MdbReader(const QString &filePath) : m_filePath(filePath) { }

void MdbReader::setDriver(const QString &driver, const QString &databaseAttribute)
{
    QMutexLocker locker(&g_driverMutex);
    g_driverOverride = {driver, databaseAttribute};
}

QString MdbReader::connectionString(const QString &driver, const QString &databaseAttribute,
                                    const QString &filePath)
{
    if (!usableValue(filePath) || !usableValue(databaseAttribute))
        return QString();
    return QLatin1String("DRIVER=") + braced(driver) + QLatin1Char(';') + databaseAttribute
           + QLatin1Char('=') + filePath + QLatin1Char(';');
}

QList<QStringList> MdbReader::read()
{
    const DriverChoice choice = currentDriver();
    // A path the connection text cannot carry is handed over as the descriptor of the file,
    // opened here, so such a list still reads and its name adds nothing to the connection.
    QFile opened;
    QString databasePath = m_filePath;
    if (!connectionCarries(m_filePath)) {
        opened.setFileName(m_filePath);
        if (!opened.open(QIODevice::ReadOnly)) {
            logFailure(QStringLiteral("Cannot open the list file:"), m_filePath,
                       opened.errorString());
            return {};
        }
        databasePath = QStringLiteral("/proc/self/fd/%1").arg(opened.handle());
    }
    const QString connection =
            connectionString(choice.driver, choice.databaseAttribute, databasePath);
    if (connection.isEmpty()) {
        logFailure(QStringLiteral("List file path not usable in an ODBC connection:"), m_filePath,
                   QString());
        return {};
    }

    QList<QStringList> rows;
    const QString name = uniqueConnectionName();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        // A full connection string, used as it stands (no data source name is looked up).
        database.setDatabaseName(connection);
        if (!database.open()) {
            logFailure(QStringLiteral("Cannot open the list file:"), m_filePath,
                       database.lastError().text());
        } else {
            rows = readRows(database, m_filePath);
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QString MdbReader::getColData(const QSqlQuery &query, int column)
{
    const QVariant value = query.value(column - 1);
    if (value.isNull())
        return QString();
    // The text the driver gives for the column's type.
    QString text;
    switch (value.type()) {
    case QVariant::Bool:
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case QVariant::DateTime:
        text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        break;
    default:
        text = value.toString();
        break;
    }
    const QByteArray bytes = text.toUtf8();
    return bytes.size() > MaximumValueBytes ? QString::fromUtf8(bytes.left(MaximumValueBytes))
                                            : text;
}

} // namespace Tavrin::Templates
