/*
 * Describes one SQLite file to the Qt SQL layer: the stored path becomes the database name of a
 * connection registered under the name the caller picks.
 */
#include "liblogdb/sqllitedatabaseconnection.h"

#include <QFileInfo>

namespace Velk::LoggingDatabase {

SqlLiteDatabaseConnection::SqlLiteDatabaseConnection(const QString &fileName) : m_fileName(fileName)
{ }

SqlLiteDatabaseConnection::~SqlLiteDatabaseConnection() = default;

QString SqlLiteDatabaseConnection::getFileName() const
{
    return m_fileName;
}

// Affects only connections registered afterwards; one that initDatabase() has already set up keeps
// its old path.
void SqlLiteDatabaseConnection::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

// Only the last path component, so "/data/log.db" gives "log.db".
QString SqlLiteDatabaseConnection::getDbName() const
{
    return QFileInfo(m_fileName).fileName();
}

QSqlDatabase SqlLiteDatabaseConnection::initDatabase(const QString &connectionName) const
{
    // addDatabase() with a name already in use would replace that connection, so an existing one
    // is reused; the true argument opens it if it is closed.
    if (QSqlDatabase::contains(connectionName))
        return QSqlDatabase::database(connectionName, true);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(m_fileName);
    // A newly registered connection is returned unopened; opening it is left to the caller.
    return db;
}

} // namespace Velk::LoggingDatabase
