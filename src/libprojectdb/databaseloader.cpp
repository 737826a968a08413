#include "libprojectdb/databaseloader.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace Tavrin::Database {

DatabaseLoader::DatabaseLoader() = default;

DatabaseLoader::~DatabaseLoader() = default;

QString DatabaseLoader::sqLiteConnectionOptions() const
{
    return QStringLiteral("QSQLITE_OPEN_URI=1;");
}

bool DatabaseLoader::setupDatabasePragmas(QSqlDatabase &database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON;")))
        return false;
    return query.exec(QStringLiteral("PRAGMA encoding = \"UTF-16\";"));
}

} // namespace Tavrin::Database
