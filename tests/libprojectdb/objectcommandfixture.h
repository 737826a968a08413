/*
 * Builds a small project on disk, opens it through the access manager and lets tests run commands
 * against it. The order is create, then load, then the accessors, object and run, which all rely
 * on the manager and project object that load sets; unload drops both while the files stay for sql
 * or another load. InlineCommand lets a test put its own step into an operation, and recordTexts
 * turns recorded changes into strings that are easy to compare.
 */
#pragma once

#include "projectfixture.h"
#include "sqlite3tool.h"

#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/operations/cdatabaselibrary.h"
#include "libprojectdb/operations/cdbchangerecorder.h"
#include "libprojectdb/operations/cdbprojectruntimedata.h"
#include "libprojectdb/operations/cdomaincommand.h"
#include "libprojectdb/operations/cdomainoperation.h"
#include "libprojectdb/operations/cprojectdbaccessmanager.h"
#include "libprojectdb/operations/cprojectdbaccessmanagerprivate.h"
#include "libprojectdb/schema/ctabledescriptors.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace TestSupport {

using namespace Tavrin::Database;

// A project with nodes, sections, inspections, observations and media rows, loaded through the
// access manager. Commands run either queued (through the manager) or at once on the test thread
// in an operation of their own; the sqlite3 tool is the witness of what reached the files.
class ObjectCommandFixture
{
public:
    // The rows depend on each other. Distance and distance to go add up to the inspected length:
    // o1 has 0 + 10 and o2 has 10 + 0 in i1 of length 10, d3 and o3 give 5 in i3, and no1 has 1 +
    // 1 in ni1 of length 2. i2, l1 and n2 have no children, and j2 carries a deletion date. Tests
    // can rely on these ids and sums, so change them together.
    static QString rows(const QString &project)
    {
        return QStringLiteral(
                       "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder, JOB_Deleted) "
                       "VALUES ('j1','Job 1','TVI',1,NULL),('j2','Gone','TVI',3,'2026-01-01');"
                       "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                       "OBJ_SortOrder) VALUES ('n1','%1','NOD','N1',1),('n2','%1','NOD','N2',2);"
                       "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                       "OBJ_Length, OBJ_SortOrder) VALUES ('s1','%1','SEC','A1',10,1),"
                       "('s2','%1','SEC','S2',50,2),('l1','%1','LAT','L1',0,3);"
                       "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, "
                       "INS_InspectedLength, INS_Control, INS_SortOrder) VALUES "
                       "('i1','s1','SEC','I1',10,0,1),('i2','s1','SEC','I2',5,0,2),"
                       "('i3','s2','SEC','I3',5,0,1);"
                       "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Distance, "
                       "OBS_DistanceToGo, OBS_Control, OBS_TimeCtr, OBS_SortOrder) VALUES "
                       "('o1','i1','BCD',0,10,0,'00:00:01',1),"
                       "('o2','i1','BAB',10,0,0,'00:00:05',2),"
                       "('d3','i3','DUM',0,5,32768,NULL,1),('o3','i3','BAC',5,0,4,'00:00:02',2);"
                       "INSERT INTO SECOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                       "OMM_SortOrder) VALUES ('p1','o1','PI1','A1_001.jpg',1),"
                       "('v1','o1','CLI','A1_clip.mp4',2),('p2','o2','PI1','A1_002.jpg',1),"
                       "('v3','o3','CLI','S2_clip.mp4',1);"
                       "INSERT INTO NODINSP (INS_PK, INS_Node_FK, INS_Type, INS_Key, "
                       "INS_InspectedLength, "
                       "INS_Control, INS_SortOrder) VALUES ('ni1','n1','NOD','NI1',2,0,1);"
                       "INSERT INTO NODOBS (OBS_PK, OBS_Inspection_FK, OBS_OpCode, OBS_Depth, "
                       "OBS_DepthToGo, OBS_Control, OBS_SortOrder) VALUES "
                       "('no1','ni1','DAA',1,1,0,1);"
                       "INSERT INTO NODOBSMM (OMM_PK, OMM_Observation_FK, OMM_Type, OMM_FileName, "
                       "OMM_SortOrder) VALUES ('np1','no1','PI1','N1_001.jpg',1);"
                       "INSERT INTO DOCU (DOC_PK, DOC_Record_REF, DOC_TableDir_REF, DOC_Type, "
                       "DOC_FileName, DOC_SortOrder) VALUES ('dp1','%1','%2','PIC','A1_plan.jpg',"
                       "1);")
                .arg(QStringLiteral("prj-") + project,
                     CTableDescriptors::tableDirKeyFromTableType(DBTableTypeProject));
    }

    // moreRows runs after the standard rows and may refer to them. It is appended after the
    // placeholders are filled in, so a %1 inside it stays as written.
    bool create(const QString &root, const QString &name, const QString &moreRows = QString())
    {
        if (!createFixtureProject(root, name, rows(name) + moreRows, QString(), project))
            return false;
        // Each media and document row above has its file here. A1_clip.txt is the exception: it
        // lies beside A1_clip.mp4 with no row of its own.
        for (const char *file :
             {"Picture/Sec/A1_001.jpg", "Picture/Sec/A1_002.jpg", "Video/Sec/A1_clip.mp4",
              "Video/Sec/A1_clip.txt", "Video/Sec/S2_clip.mp4", "Picture/Nod/N1_001.jpg",
              "Misc/Docu/A1_plan.jpg"}) {
            // Joined without a separator, so project.folder has to end in a slash.
            const QString path = project.folder + QLatin1String(file);
            QDir().mkpath(QFileInfo(path).path());
            if (!writeTextFile(path, QStringLiteral("x")))
                return false;
        }
        return true;
    }

    bool load()
    {
        manager.reset(new CProjectDBAccessManager);
        // Connected before the load starts, so the signal cannot be missed. The wait runs the
        // event loop for up to ten seconds, and a second projectLoaded counts as failure just like
        // none.
        QSignalSpy loaded(manager.data(), &CProjectDBAccessManager::projectLoaded);
        manager->loadProject(project.folder);
        if (!loaded.wait(10000) || loaded.size() != 1)
            return false;
        // The project is the third signal argument. It may be null even though the signal arrived,
        // hence the check below.
        projectObject = loaded.first().at(2).value<QSharedPointer<CProjectObject>>();
        return projectObject != nullptr;
    }

    void unload()
    {
        // The project goes before the manager that loaded it. Pointers a test took from object()
        // are not released here, so the test should drop them first.
        projectObject.reset();
        manager.reset();
    }

    CProjectDBAccessManagerPrivate &managerPrivate() const
    {
        return *CProjectDBAccessManagerPrivate::fromProjectDBAccessManager(manager.data());
    }

    QSharedPointer<CDBProjectRuntimeData> runtimeData() const
    {
        // Dereferences projectObject, so it needs a load that returned true; database, object and
        // run share this condition.
        return managerPrivate().runtimeDataPointerFromObject(*projectObject);
    }

    QSqlDatabase database() const
    {
        return runtimeData()->databaseFromTableType(DBTableTypeSection);
    }

    // Loads the object on demand on this thread.
    CDomainObjectPointer object(ObjectType type, const QString &id) const
    {
        return managerPrivate().dataProvider().lookupObject(type, id, *projectObject);
    }

    // Runs commands at once on this thread, in one operation with the manager's provider.
    int run(const std::function<void(CDomainOperation &)> &addCommands,
            OperationType type = OperationTypeWriteChangeSet)
    {
        // The operation lives on the stack and ends with this call, so addCommands must not keep
        // the reference. The callback just fills the operation; the commands run in execute, and
        // the result is read afterwards.
        CDomainOperation operation(managerPrivate().dataProvider(),
                                   managerPrivate().notificationManager(), runtimeData(), 0, type,
                                   -1);
        addCommands(operation);
        operation.execute();
        return operation.operationResult();
    }

    // The tool opens the database file by itself, so it sees committed changes but not those of a
    // transaction still open in the test.
    QString sql(const QString &statement) const { return runSqlite3(project.database, statement); }

    FixtureProject project;
    QScopedPointer<CProjectDBAccessManager> manager;
    // Declared after manager, so it is destroyed first, the same order as in unload.
    QSharedPointer<CProjectObject> projectObject;
};

} // namespace TestSupport

namespace TestSupport {

// A main-phase step written inline in a test, inside the operation's project transaction.
class InlineCommand : public CDomainCommand
{
public:
    InlineCommand(CDomainOperation &operation, std::function<int()> step)
        : CDomainCommand(operation, CommandExecutionMain), m_step(std::move(step))
    { }
    // The step's return value becomes the command's result. Whatever the step captures by
    // reference must still exist when the operation executes, which is later than construction.
    int execute() override { return m_step(); }
    bool needsProjectDBTransaction() const override { return true; }
    bool needsMetaDBTransaction() const override { return false; }

private:
    std::function<int()> m_step;
};

// The recorder's records as "id.column=value" texts, in recording order.
inline QStringList recordTexts(const CDBChangeRecorder &recorder)
{
    QStringList texts;
    // A change of INS_Key to I9 on i1 reads "i1.INS_Key=I9". A null value and an empty text both
    // leave nothing after the equals sign, so these texts cannot tell them apart.
    for (const CObjectValueChangeRecord &record : recorder.objectValueChangeRecordList())
        texts.append(record.objectId() + QLatin1Char('.') + record.objectKey() + QLatin1Char('=')
                     + record.objectValue().toString());
    return texts;
}

} // namespace TestSupport
