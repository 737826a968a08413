#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QSharedPointer>
#include <QString>

namespace Tavrin::Database {

class CProjectObject;
class CProjectXMLData;

// Fills the contents of a project file from a project object. Stateless.
class LIBPROJECTDB_EXPORT CProjectXMLDataUpdater
{
public:
    CProjectXMLDataUpdater() = delete;

    // Every field of a new project's file; the database file name is relative to "DB/".
    static void initializeData(CProjectXMLData &data, const QSharedPointer<CProjectObject> &project,
                               const QString &databaseFileName);
    // The project's own fields and its first job's client and contractor.
    static void updateData(CProjectXMLData &data, const QSharedPointer<CProjectObject> &project);
};

} // namespace Tavrin::Database
