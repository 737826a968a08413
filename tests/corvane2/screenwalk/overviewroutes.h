#pragma once

#include "screenroute.h"

// The object screens of the inspections overview, opened from the menu with the walk's project
// left loaded by the routes before. The project holds one section between two manholes,
// inspected from both ends and abandoned each time; the overview opens with the last of those
// inspections selected.
inline QList<Route> overviewRoutes()
{
    const QStringList overview = {QStringLiteral("menu:0"),
                                  QStringLiteral("tap:openProjectOverviewButton"),
                                  QStringLiteral("screen:ProjectOverview::ProjectOverviewScreen")};
    return {
            // The selected inspection's form.
            {QStringLiteral("ProjectOverview::EditObjectScreen"),
             overview + QStringList{QStringLiteral("tap:editButton")}},
            // A new section: the values of the selected object are not taken over.
            {QStringLiteral("ProjectOverview::CreateObjectScreen"),
             overview
                     + QStringList{QStringLiteral("tap:createStructureButton0"),
                                   QStringLiteral("screen:MessageBox"),
                                   QStringLiteral("tap:noButton")}},
            // The section itself selected, its two abandoned runs offered for combination.
            {QStringLiteral("ProjectOverview::InspectionCombinationScreen"),
             overview
                     + QStringList{QStringLiteral("tap:structureRow0"),
                                   QStringLiteral("tap:combineButton")}},
    };
}

inline QString overviewFixtureRows()
{
    return QStringLiteral(
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder) VALUES "
            "('ov-n1', 'prj-Main_Street_Walk', 'NOD', 'MH-101', 1), "
            "('ov-n2', 'prj-Main_Street_Walk', 'NOD', 'MH-102', 2);"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_FromNode_REF, "
            "OBJ_ToNode_REF, OBJ_SortOrder) VALUES "
            "('ov-s1', 'prj-Main_Street_Walk', 'SEC', 'MH-101 - MH-102', 'ov-n1', 'ov-n2', 1);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_Key, INS_InspectionDir, "
            "INS_Control, INS_StartDate, INS_StartTime, INS_SortOrder) VALUES "
            "('ov-i1', 'ov-s1', 'SEC', 'Downstream run', 1, 1, '2026-11-30 08:15:00', "
            "'2026-11-30 08:15:00', 1), "
            "('ov-i2', 'ov-s1', 'SEC', 'Upstream run', 2, 1, '2026-12-01 13:40:00', "
            "'2026-12-01 13:40:00', 2);");
}
