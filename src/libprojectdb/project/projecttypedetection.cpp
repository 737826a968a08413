#include "libprojectdb/project/projecttypedetection.h"

#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/sql/cdatabaselogger.h"
#include "libprojectdb/sql/connectionmanager.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace Tavrin::Database {

bool isGlenmarCatalogId(const QString &catalogId)
{
    const QString id = catalogId.toLower();
    return id == QLatin1String("4dba1ca9-d0d1-45a4-8f79-7fe0922a7c3e")
           || id == QLatin1String("bd309bf0-650c-4649-8561-c5be5f4650a9");
}

bool isGlenmarProject(const QString &sectionCatalogId, const QString &lateralCatalogId,
                      const QString &manholeCatalogId)
{
    return isGlenmarCatalogId(sectionCatalogId) || isGlenmarCatalogId(lateralCatalogId)
           || isGlenmarCatalogId(manholeCatalogId);
}

bool isGlenmarProject(const QSharedPointer<CProjectObject> &project)
{
    const QSharedPointer<CJobObject> job = project ? project->job(0) : nullptr;
    return job
           && isGlenmarProject(job->defaultSectionCatalogId(), job->defaultLateralCatalogId(),
                               job->defaultManholeCatalogId());
}

ProjectType detectProjectType(const QString &projectPath)
{
    QString folder = projectPath;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString name = QFileInfo(folder).fileName();
    if (name.split(QLatin1Char('_'), Qt::KeepEmptyParts).size() != 3)
        return Normal;
    const QString database = folder + QLatin1Char('/') + CFileSystemNames::databasePathPart() + name
                             + CFileSystemNames::sqLiteDatabaseFileExtension();
    // Opening a missing file would create an empty database in the folder.
    if (!QFileInfo(database).isFile())
        return DetectionFailed;
    ConnectionManager *connections = ConnectionManager::instance();
    // The thread's connection of a loaded project serves its other reads: closed only when
    // opened here.
    const bool openBefore = connections->isOpen(database);
    ProjectType type = Normal;
    {
        // No handle of the connection may outlive the query when it is closed.
        QSqlDatabase connection = connections->connection(database);
        if (!connection.isOpen())
            return DetectionFailed;
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT JOB_DefSectionCat_REF, JOB_DefLateralCat_REF, "
                                       "JOB_DefNodeCat_REF FROM JOB LIMIT 1"))) {
            CDatabaseLogger::logQueryExecutionFailure(query);
            type = DetectionFailed;
        } else if (query.next()
                   && isGlenmarProject(query.value(0).toString(), query.value(1).toString(),
                                       query.value(2).toString())) {
            type = Glenmar;
        }
    }
    if (!openBefore)
        connections->close(database);
    return type;
}

} // namespace Tavrin::Database
