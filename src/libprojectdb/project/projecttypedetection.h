#pragma once

#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/objecttype.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CProjectObject;

// Whether a catalog id, compared without case, is one of the Glenmar catalogs.
LIBPROJECTDB_EXPORT bool isGlenmarCatalogId(const QString &catalogId);
LIBPROJECTDB_EXPORT bool isGlenmarProject(const QString &sectionCatalogId,
                                          const QString &lateralCatalogId,
                                          const QString &manholeCatalogId);
// By the first job's default catalogs; false without project or job.
LIBPROJECTDB_EXPORT bool isGlenmarProject(const QSharedPointer<CProjectObject> &project);
// Without loading the project: only folders named "A_B_C" are examined, through their project
// database, which is opened and closed again on the calling thread and never created.
LIBPROJECTDB_EXPORT ProjectType detectProjectType(const QString &projectPath);

} // namespace Tavrin::Database
