/*
 * Makes sure a usable contact database stands under the projects root, copying the prototype there
 * where it does not. initialize() leads to the copyContactDatabase() without arguments, which
 * works out the real folders and hands them to the one with three; that one holds the whole
 * sequence of logos folder, check, move aside, copy and rename. No state is kept between calls:
 * what lies on disk decides each time, so a run after a successful one finds the database and
 * copies nothing.
 */
#include "libqmlbridge/contactmanagementcontroller.h"

#include "libapplogic/coreapplication.h"
#include "liblogging/clogger.h"
#include "libmisc/capplicationdirectories.h"
#include "libprojectdb/io/cfilesystemnames.h"
#include "libprojectdb/project/projectprototypecreator.h"
#include "libprojectdb/schema/databaseconstants.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

using Tavrin::Database::CFileSystemNames;
using Tavrin::Database::ProjectPrototypeCreator;
using Tavrin::Logging::CLogger;

namespace {

const QString logSource = QStringLiteral("Tavrin::ContactManagementController");

// What stood under the name is kept beside it for a look, never deleted.
bool moveAside(const QString &path)
{
    const QString aside =
            path + QStringLiteral(".unreadable-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // False only when both attempts fail; the name is then still taken, so the caller must not go
    // on to copy.
    return QFile::rename(path, aside) || QDir().rename(path, aside);
}

} // namespace

// An empty file, a folder or anything else of the name would pass for the operator's contacts
// and fail at every use.
bool ContactManagementController::isContactDatabase(const QString &path, bool recover)
{
    // Has to come before the open: opened for writing, SQLite would create an empty database under
    // a name that does not exist.
    if (!QFileInfo(path).isFile())
        return false;
    bool usable = false;
    // A name used twice would replace the other connection in Qt's list, so each check gets its
    // own.
    const QString connection =
            QStringLiteral("ContactCheck_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        // The inner block ends the life of db and both queries before removeDatabase(), which must
        // not run while a connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only, SQLite refuses a database whose last write was cut off (kill -9, power)
        // instead of rolling it back: the operator's contacts would pass for unreadable.
        if (!recover)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery check(db);
            // A sound file answers with the single row "ok", a damaged one with rows that describe
            // the damage, so the first row is enough.
            const bool sound = check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
                               && check.value(0).toString() == QLatin1String("ok");
            QSqlQuery tables(db);
            // An intact SQLite file of another kind fails here: its count is 0.
            usable = sound
                     && tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                   "type = 'table' AND name = 'PARTICIPANT'"))
                     && tables.next() && tables.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return usable;
}

bool ContactManagementController::initialize()
{
    return copyContactDatabase();
}

bool ContactManagementController::copyContactDatabase()
{
    const auto *core = Tavrin::AppLogic::CoreApplication::instance();
    const QString root =
            core ? core->projectsRootPath() : CApplicationDirectories::projectDirectory();
    return copyContactDatabase(root, CApplicationDirectories::globalLogosDirectory(),
                               ProjectPrototypeCreator::prototypePath()
                                       + CFileSystemNames::databasePathPart()
                                       + ProjectPrototypeCreator::prototypeMetaDbName());
}

bool ContactManagementController::copyContactDatabase(const QString &projectsRootPath,
                                                      const QString &logosDirectory,
                                                      const QString &prototypeMetaDatabase)
{
    // No separator is put between the two parts, so one of them has to bring it.
    const QString destination =
            projectsRootPath + QString(Tavrin::Database::GLOBAL_META_DATABASE_FILE_NAME);
    // Also succeeds when the folder is already there. A failure ends the run before the database
    // is looked at.
    if (!QDir().mkpath(logosDirectory)) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Could not create global [projects]/Logos directory. "));
        return false;
    }
    if (isContactDatabase(destination, true))
        return true;
    // exists() follows links and is false for one that leads nowhere, yet such a link still
    // occupies the name; hence the second test.
    if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Meta.db3 is no contact database; moved aside for a "
                                           "new one. "));
        if (!moveAside(destination)) {
            CLogger::logMessage(CLogger::Error, logSource,
                                QStringLiteral("Could not move the unreadable Meta.db3 aside. "));
            return false;
        }
    }
    // A half-written copy must never pass for the database at the next start.
    const QString partial = destination + QStringLiteral(".part");
    // QFile::copy() does not overwrite, so a leftover from an interrupted run would make every
    // later copy fail.
    QFile::remove(partial);
    const bool copied =
            QFile::copy(prototypeMetaDatabase, partial) && QFile::rename(partial, destination);
    if (!copied) {
        QFile::remove(partial);
        CLogger::logMessage(CLogger::Error, logSource,
                            QStringLiteral("Could not copy metadatabase prototype file. "));
    }
    return copied;
}
