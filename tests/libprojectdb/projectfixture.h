#pragma once

#include "sqlite3tool.h"

#include "libprojectdb/io/cdatabasefilecreator.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

namespace TestSupport {

// A project folder as the unit keeps it: "project.zd" and the project and meta databases in
// "DB/", made from the real schema and filled with the sqlite3 tool.
struct FixtureProject
{
    QString folder; // ends in "/"
    QString database; // the project database file
    QString meta; // the meta database file
};

inline QString projectFileText(const QString &name, const QString &id, const QString &dataPath)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<ktfile>\n  <created>\n    <date>2026-01-02T03:04:05</date>\n"
                          "    <application>corvane2</application>\n  </created>\n"
                          "  <ktproject>\n    <name id=\"%1\">%2</name>\n"
                          "    <datafilepath>%3</datafilepath>\n  </ktproject>\n</ktfile>\n")
            .arg(id, name, dataPath);
}

inline bool writeTextFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) > 0;
}

// The empty project and meta databases of the schema, made once per process and copied for every
// fixture: running the schema's scripts is most of a short database test's time.
inline bool createFixtureDatabases(const QString &database, const QString &meta)
{
    static QTemporaryDir made;
    static const bool ready = made.isValid()
                              && Tavrin::Database::CDatabaseFileCreator::createDatabases(
                                      made.filePath(QStringLiteral("project.db3")),
                                      made.filePath(QStringLiteral("meta.db3")));
    if (!ready)
        return Tavrin::Database::CDatabaseFileCreator::createDatabases(database, meta);
    return QFile::copy(made.filePath(QStringLiteral("project.db3")), database)
           && QFile::copy(made.filePath(QStringLiteral("meta.db3")), meta);
}

// The project row, the version rows and the meta database name; rows is more SQL for the
// project database, metaRows for the meta database.
inline bool createFixtureProject(const QString &root, const QString &name, const QString &rows,
                                 const QString &metaRows, FixtureProject &project)
{
    project.folder = root + QLatin1Char('/') + name + QLatin1Char('/');
    project.database = project.folder + QStringLiteral("DB/") + name + QStringLiteral(".db3");
    project.meta = project.folder + QStringLiteral("DB/") + name + QStringLiteral("_Meta.db3");
    if (!QDir().mkpath(project.folder + QStringLiteral("DB")))
        return false;
    if (!createFixtureDatabases(project.database, project.meta))
        return false;
    bool ok = false;
    runSqlite3(project.database,
               QStringLiteral("BEGIN;"
                              "INSERT INTO USRVER (VER_PK, VER_Version) VALUES "
                              "('usr-%1', '1.0.0.70');"
                              "INSERT INTO PROJECT (PRJ_PK, PRJ_Key, PRJ_Type, PRJ_MetaDatabase, "
                              "PRJ_MetaDatabaseType) VALUES ('prj-%1', '%1', 'TVI', '%1_Meta', "
                              "'SQLITE');")
                               .arg(name)
                       + rows + QStringLiteral("COMMIT;"),
               &ok);
    if (!ok)
        return false;
    runSqlite3(project.meta,
               QStringLiteral("BEGIN;INSERT INTO METAVER (VER_PK, VER_Version) VALUES "
                              "('meta-%1', '1.0.0.70');")
                               .arg(name)
                       + metaRows + QStringLiteral("COMMIT;"),
               &ok);
    if (!ok)
        return false;
    return writeTextFile(project.folder + QStringLiteral("project.zd"),
                         projectFileText(name, QStringLiteral("prj-") + name,
                                         QStringLiteral("DB\\") + name + QStringLiteral(".db3")));
}

// Loads the project through the library's access manager; null when it did not load in time.
inline QSharedPointer<Tavrin::Database::CProjectObject> loadFixtureProject(const QString &folder)
{
    using Tavrin::Database::CProjectDBAccessManager;
    CProjectDBAccessManager &manager = *Tavrin::Database::CDatabaseLibrary::dbAccessManager();
    QSignalSpy loaded(&manager, &CProjectDBAccessManager::projectLoaded);
    manager.loadProject(folder);
    if (!loaded.wait(10000))
        return {};
    return loaded.first().at(2).value<QSharedPointer<Tavrin::Database::CProjectObject>>();
}

// Unloads a project loaded through the library's access manager; false when no answer came.
inline bool unloadFixtureProject(QSharedPointer<Tavrin::Database::CProjectObject> &project)
{
    using Tavrin::Database::CProjectDBAccessManager;
    CProjectDBAccessManager &manager = *Tavrin::Database::CDatabaseLibrary::dbAccessManager();
    QSignalSpy unloaded(&manager, &CProjectDBAccessManager::projectUnloaded);
    manager.unloadProject(project);
    project.reset();
    return unloaded.wait(10000);
}

} // namespace TestSupport
