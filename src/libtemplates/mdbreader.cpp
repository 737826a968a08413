#include "libtemplates/mdbreader.h"

#include "liblogging/clogger.h"

#include <QFileInfo>
#include <QMutex>

#include <sql.h>
#include <sqlext.h>

namespace Tavrin::Templates {

namespace {

const QString MdbLogSource = QStringLiteral("MdbReader");
const char Query[] = "SELECT LIST_PK, LIST_Name, LIST_Item, LIST_Caption, LIST_Description, "
                     "LIST_Comment, LIST_Internal, LIST_Color, LIST_Icon_ID, LIST_SortOrder "
                     "FROM Tabelle1";
const char RegisteredAccessDriver[] = "MDBTools";

struct DriverChoice
{
    QString driver;
    QString databaseAttribute;
};

QMutex g_driverMutex;
DriverChoice g_driverOverride;

bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

bool driverRegistered(const char *name)
{
    SQLHENV env = SQL_NULL_HENV;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR description[256];
    SQLCHAR attributes[1024];
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (!found
           && succeeded(SQLDrivers(env, direction, description, sizeof description,
                                   &descriptionLength, attributes, sizeof attributes,
                                   &attributesLength))) {
        found = qstrcmp(reinterpret_cast<const char *>(description), name) == 0;
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

// The Access driver of this machine: its registered name, else its library where Debian's
// multiarch layout or the unit's layout puts it. Empty when there is none.
QString findAccessDriver()
{
    if (driverRegistered(RegisteredAccessDriver))
        return QLatin1String(RegisteredAccessDriver);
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
    return QString();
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

QString diagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetDiagRec(handleType, handle, 1, state, &nativeError, message,
                                 sizeof message, &length)))
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(state)) + QLatin1Char(' ')
           + QString::fromUtf8(reinterpret_cast<const char *>(message));
}

void logFailure(const QString &text, const QString &filePath, const QString &detail)
{
    const QVariant values[] = {filePath, detail};
    Logging::CLogger::logMessage(Logging::CLogger::Warning, MdbLogSource, text, values, 2);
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
    QList<QStringList> rows;
    const DriverChoice choice = currentDriver();
    if (choice.driver.isEmpty()) {
        const QVariant path(m_filePath);
        Logging::CLogger::logMessage(Logging::CLogger::Error, MdbLogSource,
                                     QStringLiteral("No ODBC driver for Access files (MDB Tools) "
                                                    "on this machine; the external value list "
                                                    "stays empty:"),
                                     &path);
        return rows;
    }

    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    bool connected = false;
    do {
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            break;
        if (!succeeded(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
            break;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc)))
            break;
        QByteArray connection =
                connectionString(choice.driver, choice.databaseAttribute, m_filePath).toUtf8();
        if (connection.isEmpty()) {
            logFailure(QStringLiteral("List file path not usable in an ODBC connection:"),
                       m_filePath, QString());
            break;
        }
        SQLSMALLINT outLength = 0;
        if (!succeeded(SQLDriverConnect(
                    dbc, nullptr, reinterpret_cast<SQLCHAR *>(connection.data()),
                    SQLSMALLINT(connection.size()), nullptr, 0, &outLength, SQL_DRIVER_NOPROMPT))) {
            logFailure(QStringLiteral("Cannot open the list file:"), m_filePath,
                       diagnostic(SQL_HANDLE_DBC, dbc));
            break;
        }
        connected = true;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt)))
            break;
        SQLSetStmtAttr(stmt, SQL_ATTR_CURSOR_TYPE,
                       reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
        QByteArray query(Query);
        if (!succeeded(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR *>(query.data()),
                                     SQLINTEGER(query.size())))) {
            logFailure(QStringLiteral("Cannot query the list file:"), m_filePath,
                       diagnostic(SQL_HANDLE_STMT, stmt));
            break;
        }
        while (succeeded(SQLFetch(stmt))) {
            QStringList row;
            row.reserve(10);
            for (int column = 1; column <= 10; ++column)
                row.append(getColData(stmt, column));
            rows.append(row);
        }
    } while (false);

    if (stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (connected)
        SQLDisconnect(dbc);
    if (dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    return rows;
}

QString MdbReader::getColData(void *statement, int column)
{
    char buffer[1024] = {};
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(static_cast<SQLHSTMT>(statement), SQLUSMALLINT(column),
                                    SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    if (!succeeded(rc) || indicator == SQL_NULL_DATA)
        return QString();
    buffer[sizeof buffer - 1] = '\0';
    return QString::fromUtf8(buffer);
}

} // namespace Tavrin::Templates
