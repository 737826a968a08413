/*
 * Builds a small project on disk, loads it and makes it the active one, so that a test can write
 * through the library and read the result with plain SQL. setUp() creates everything from rows(),
 * while open() takes over a folder that already exists; both install the catalog first and end in
 * activate(). The library's connection, the application state and the catalog settings are shared
 * by the whole process, and there is no destructor to reset them. A test therefore has to call
 * tearDown() itself, while the object is still alive.
 */
#pragma once

#include "../libcatalog/catalogfixture.h"
#include "../libprojectdb/projectfixture.h"
#include "../libprojectdb/sqlite3tool.h"

#include "libcatalog/catalogconfigdata.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/sql/connectionmanager.h"
#include "libsettings/appstate.h"

#include <QImage>
#include <QTemporaryDir>

// A project coded with the small observation catalog "cat-obs": inspections with and without
// open continuous defects, a stored observation with a photo, and a chain of fifteen sections
// each a lateral of the next. Loaded through the library's access manager and made the active
// project, so the database manager writes into it and the sqlite3 tool reads what it wrote.
class ObservationProject
{
public:
    // Inserts parents before children: job, nodes, sections, inspections, observations, photos. In
    // i3, i4 and i5 each A code has a B code with the same number, such as A09 and B09. The A
    // codes of i1, i6 and i7 have no such partner, and the observations of i2 carry none. Tests
    // can rely on these keys, so changing one affects more than this text.
    static QString rows()
    {
        QString sql = QStringLiteral(
                "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                "('j1','Job 1','TVI',1);"
                "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) "
                "VALUES ('n1','prj-P','NOD','N1',1),('n2','prj-P','NOD','N2',2),"
                "('n3','prj-P','NOD','N3',3);"
                "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
                "('s1','prj-P','SEC','A1','n1','n2',1),('l1','prj-P','LAT','L1','n3','n1',2);"
                "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                "INS_InspectionDir, INS_Catalog_REF, INS_SortOrder) VALUES "
                "('i1','s1','SEC','I1',1,'cat-obs',1),('i2','s1','SEC','I2',1,'cat-obs',2),"
                "('i3','s1','SEC','I3',1,'cat-obs',3),('i4','s1','SEC','I4',1,'cat-obs',4),"
                "('i5','s1','SEC','I5',1,'cat-obs',5),('i6','s1','SEC','I6',1,'cat-obs',6),"
                "('i7','s1','SEC','I7',1,'cat-obs',7);"
                "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Code_REF, "
                "OBS_Distance, OBS_SortOrder, OBS_CD_Code1, OBS_CD_Code2, OBS_ClockPos1, "
                "OBS_Q1_Value, OBS_Memo) VALUES "
                "('c1','i1','BAB','B1',2,1,'A07','1',3,NULL,NULL),"
                "('st','i2','BAB','B1',4,1,NULL,NULL,3,7,''),"
                "('h1','i3','BAB','B1',1,1,'A09','1',3,NULL,NULL),"
                "('h2','i3','BAB','B1',2,2,'B09','9',3,NULL,NULL),"
                "('f1','i4','BAB','B1',1,1,'A03','1',3,NULL,NULL),"
                "('f2','i4','BAB','B1',2,2,'B03','9',3,NULL,NULL),"
                "('r1','i5','BAB','B1',1,1,'A12','1',3,NULL,NULL),"
                "('r2','i5','BAB','B1',4,2,'B12','9',3,NULL,NULL),"
                "('d1','i6','BAB','B1',2,1,'A05','1',3,NULL,NULL),"
                "('e1','i7','BAB','B1',2,1,'A06','1',3,NULL,NULL),"
                "('both','i2','BAB','B1',5,2,NULL,NULL,3,NULL,NULL),"
                "('ms','i2','BAB','B1',6,3,NULL,NULL,3,NULL,NULL);"
                "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                "OMM_SortOrder) VALUES ('p1','st','PI1','A1_001.png',1),"
                "('p2','both','PI1','A1_002.png',1),('p3','both','PI2','A1_003.png',2),"
                "('p4','ms','PI1','A1_004.png',1);");
        // k1 is a lateral of k2, k2 of k3 ... k15 of nothing.
        for (int i = 1; i <= 15; ++i)
            sql += QStringLiteral("INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                                  "OBJ_Section_REF, OBJ_SortOrder) VALUES "
                                  "('k%1','prj-P','LAT','K%1',%2,%3);")
                           .arg(i)
                           .arg(i < 15 ? QStringLiteral("'k%1'").arg(i + 1)
                                       : QStringLiteral("NULL"))
                           .arg(10 + i);
        // The last row added is k15, with a bare NULL as its section and 25 as its sort order; k14
        // names 'k15' and has 24. The quotes belong to the inserted value because NULL must not be
        // quoted. Each k row but the last names a section that is inserted only after it, which an
        // immediate foreign key check would refuse.
        return sql;
    }

    // More SQL after the fixture's rows, for one test's own settings.
    bool setUp(const QString &moreRows = QString())
    {
        // The catalog has to be in place before activate() loads a project whose inspections refer
        // to it.
        if (!m_dir.isValid() || !installCatalog())
            return false;
        Tavrin::Database::CDatabaseLibrary::initialize();
        if (!TestSupport::createFixtureProject(m_dir.path(), QStringLiteral("P"), rows() + moreRows,
                                               QString(), project))
            return false;
        // The path is joined without a slash, so project.folder must end in one. A failure of
        // mkpath is not looked at here; it shows when the first picture cannot be saved.
        QDir().mkpath(project.folder + QStringLiteral("Picture/Sec"));
        // The names must match OMM_FileName in rows(), so that each photo row has a real image
        // behind it.
        for (const char *name : {"A1_001.png", "A1_002.png", "A1_003.png", "A1_004.png"}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            if (!picture.save(project.folder + QStringLiteral("Picture/Sec/") + name))
                return false;
        }
        return activate();
    }

    // The project that setUp made in another process, for a child process that writes into it.
    bool open(const QString &folder)
    {
        // Here the temporary folder holds only this process's copy of the catalog; the project
        // stays in the folder of the process that made it.
        if (!m_dir.isValid() || !installCatalog())
            return false;
        Tavrin::Database::CDatabaseLibrary::initialize();
        // The folder must end in a slash, since "DB/P.db3" is appended directly. P is the name
        // that setUp() gives its project.
        project.folder = folder;
        project.database = folder + QStringLiteral("DB/P.db3");
        project.meta = folder + QStringLiteral("DB/P_Meta.db3");
        return activate();
    }

    // Shared last step of setUp() and open(). It stops before touching any shared state if the
    // project cannot be loaded, and it also fails when the project has no job j1, so extra rows
    // must not remove that one.
    bool activate()
    {
        projectObject = TestSupport::loadFixtureProject(project.folder);
        if (!projectObject)
            return false;
        // The connection manager and the loaded project must point at the same database, or writes
        // would miss the file that sql() reads.
        Tavrin::Database::ConnectionManager::instance()->setDbName(project.database);
        Tavrin::AppState::instance()->setActiveProject(projectObject);
        Tavrin::AppState::instance()->setActiveJob(
                projectObject->lookupObject(Tavrin::Database::ObjectTypeJob, QStringLiteral("j1")));
        return Tavrin::AppState::instance()->getActiveJob() != nullptr;
    }

    // The catalog file of the libqmlbridge tests, also for the program's tests.
    bool installCatalog()
    {
        // The source folder is a string literal supplied by the build and joined to the path at
        // compile time.
        QFile source(
                QStringLiteral(CORVANE_SOURCE_DIR "/tests/libqmlbridge/fixtures/observation.xml"));
        if (!source.open(QIODevice::ReadOnly))
            return false;
        const QString folder = m_dir.path() + QStringLiteral("/catalogs/");
        if (!QDir().mkpath(folder)
            || !writeCatalogFile(folder + QStringLiteral("cat-obs.xml"),
                                 QString::fromUtf8(source.readAll())))
            return false;
        // The key must equal INS_Catalog_REF in rows(); it leads to the copied file, whose name
        // differs from that of the source.
        m_files.add(QStringLiteral("cat-obs"), QStringLiteral("cat-obs.xml"));
        // Only a pointer to the member is handed over, so it must be taken back before this object
        // goes away.
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(&m_files);
        Tavrin::Catalogs::CatalogConfigData::setCatalogFolderPath(folder);
        return true;
    }

    // The core application of the program's tests finalizes the library itself.
    void tearDown(bool finalizeLibrary = true)
    {
        // Takes things down in the reverse direction: the shared state lets go of the provider,
        // the job and the project before the project is unloaded, and the library is finalized
        // last.
        Tavrin::Catalogs::CatalogConfigData::setCatalogFileNameProvider(nullptr);
        Tavrin::AppState::instance()->setActiveJob(nullptr);
        Tavrin::AppState::instance()->setActiveProject(nullptr);
        // Still null when the setup failed before or while loading; there is nothing to unload
        // then.
        if (projectObject)
            TestSupport::unloadFixtureProject(projectObject);
        if (finalizeLibrary)
            Tavrin::Database::CDatabaseLibrary::finalize();
    }

    // Reads the database file from outside the library's connection, so it sees committed changes
    // only.
    QString sql(const QString &statement) const { return runSqlite3(project.database, statement); }

    TestSupport::FixtureProject project;
    QSharedPointer<Tavrin::Database::CProjectObject> projectObject;

private:
    // Removes its folder when this object is destroyed, and with it the catalog copy and a project
    // made by setUp().
    QTemporaryDir m_dir;
    TestFileNameProvider m_files;
};
