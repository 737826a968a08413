/*
 * Supplies the SQL rows, the coordinate system text and the loading steps that a 3D test needs
 * before its own checks. projectRows() returns statements for a database that already holds a
 * PROJECT row. Once a project object stands on that data, loadAll() walks it and activate()
 * publishes it through the AppState singleton. utm32() stands apart and asks an external GDAL tool
 * for its text.
 */
#pragma once

#include "libprojectdb/projectfixture.h"

#include "libprojectdb/inspectionobjects/cpipeinspectionobject.h"
#include "libprojectdb/objects/cjobobject.h"
#include "libprojectdb/objects/clateralobject.h"
#include "libprojectdb/objects/cnodeobject.h"
#include "libprojectdb/objects/cprojectobject.h"
#include "libprojectdb/objects/csectionobject.h"
#include "libsettings/appstate.h"

#include <QProcess>
#include <QString>

// A 3D project as the unit keeps it: nodes N1 to N3, section S1 from N1 to N2 with the
// inspections I1 and I2, lateral L1 with one inspection, coordinates in ETRS89 / UTM 32N.
namespace Scene3dFixture {

// The type replaces %1 as it stands. Foreign keys read PRJ_PK from PROJECT, and parent rows come
// before the rows that name them. The lateral is a SECTION row of type LAT. Among the nodes only
// n1 has a shape; i1 is one line of 10 m along x, i2 has two parts with a step of 1 m in y between
// them, and li1 has neither direction nor shape.
inline QString projectRows(const QString &type)
{
    return QStringLiteral(
                   "UPDATE PROJECT SET PRJ_Type = '%1', PRJ_DefTemplate_REF = 'tpl-3d';"
                   "INSERT INTO JOB (JOB_PK, JOB_Key, JOB_Type, JOB_SortOrder) VALUES "
                   "('job', 'Job', 'TVI', 1);"
                   "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
                   "OBJ_Shape_WKT) VALUES "
                   "('n1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N1', 1, "
                   "'POINT ZM (500010 5700020 101.5 8)'),"
                   "('n2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N2', 2, NULL),"
                   "('n3', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'N3', 3, NULL);"
                   "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, "
                   "OBJ_SortOrder, OBJ_FromNode_REF, OBJ_ToNode_REF) VALUES "
                   "('s1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'S1', 1, 'n1', 'n2'),"
                   "('l1', (SELECT PRJ_PK FROM PROJECT), 'LAT', 'L1', 2, NULL, NULL);"
                   "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
                   "INS_InspectionDir, INS_Shape_WKT) VALUES "
                   "('i1', 's1', 'SEC', 1, 1, 'LINESTRING ZM (500000 5700000 100 132, "
                   "500010 5700000 100 0)'),"
                   "('i2', 's1', 'SEC', 2, 2, 'MULTILINESTRING ZM ((500000 5700000 100 4, "
                   "500005 5700000 100 0), (500005 5700001 100 4, 500006 5700001 100 0, "
                   "500007 5700001 100 0))'),"
                   "('li1', 'l1', 'SEC', 1, NULL, NULL);"
                   "UPDATE SECTION SET OBJ_FromNodeDepth = 2.5, OBJ_Offset = 0.75 "
                   "WHERE OBJ_PK = 's1';"
                   "INSERT INTO SECOBS (OBS_PK, OBS_Inspection_FK, OBS_SortOrder, OBS_Distance, "
                   "OBS_ClockPos1) VALUES ('o1', 'i1', 1, 10, 3);")
            .arg(type);
}

inline QString utm32()
{
    QProcess process;
    process.start(QStringLiteral("gdalsrsinfo"),
                  {QStringLiteral("--single-line"), QStringLiteral("-o"), QStringLiteral("wkt1"),
                   QStringLiteral("EPSG:25832")});
    // Waits at most 30 s; if the tool cannot be started, the output and so the result is empty.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Loads every node, pipe, inspection and observation, as the scene does when it shows the
// project: only loaded objects are found by their id.
inline void loadAll(const QSharedPointer<Tavrin::Database::CProjectObject> &project)
{
    // The returned object is dropped: the call is made for the loading it causes.
    for (int i = 0; i < project->nodeCount(); ++i)
        project->node(i);
    // Serves sections and laterals alike; a null pipe or inspection ends its loop before a count
    // is read from it.
    const auto inspections = [](const auto &pipe) {
        for (int j = 0; pipe && j < pipe->inspectionCount(); ++j) {
            const auto inspection = pipe->inspection(j);
            for (int k = 0; inspection && k < inspection->observationCount(); ++k)
                inspection->observation(k);
        }
    };
    for (int i = 0; i < project->sectionCount(); ++i)
        inspections(project->section(i));
    for (int i = 0; i < project->lateralCount(); ++i)
        inspections(project->lateral(i));
}

// Makes the project active and announced, as the program does once its template has loaded.
inline void activate(const QSharedPointer<Tavrin::Database::CProjectObject> &project)
{
    Tavrin::AppState *state = Tavrin::AppState::instance();
    state->setActiveProject(project);
    // A null project clears the active job too and sends no signal. Otherwise project and job are
    // both set before the signal, so its receivers can already read them.
    state->setActiveJob(project ? project->job(0) : Tavrin::Database::CDomainObjectPointer());
    if (project)
        emit state->templateLoadCompleted(project->templateID());
}

} // namespace Scene3dFixture
