#pragma once

#include "libprojectdb/libprojectdb_export.h"

#include <QString>

namespace Tavrin::Database {

class CProjectDBAccessManager;
class IDomainNotificationManager;

// Starts and stops the project database layer and owns the process's access manager.
// initialize and finalize run on the GUI thread, in pairs, while no load runs.
class LIBPROJECTDB_EXPORT CDatabaseLibrary
{
public:
    CDatabaseLibrary() = delete;

    static void initialize();
    static void finalize();
    static bool isInitialized();

    // Null before initialize.
    static CProjectDBAccessManager *dbAccessManager();
    static IDomainNotificationManager *notificationManager();

    static QString hostApplicationName();
    static void setHostApplicationName(const QString &name);
    static QString hostApplicationVersion();
    static void setHostApplicationVersion(const QString &version);

    // The schema version this software is built for.
    static QString getCodeDatabaseVersion();
};

} // namespace Tavrin::Database
