#pragma once

#include "screenroute.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// The 3D view's screens reached from home by taps: the floors, the structure tools of the pipe
// selected by a tap, the saved map positions, the triangulation tool and the plan settings of a
// plan and of a floor plan loaded from the stick. The fixture rows make the walk's project a 3D
// project with one pipe through the map's start centre.

// The walk's steps have no wait of their own: each of these waits a little (about 120 ms) on
// the home screen while it moves.
inline QStringList view3dWait(int steps)
{
    QStringList waits;
    for (int i = 0; i < steps; ++i)
        waits.append(QStringLiteral("screen:Screens::InspectionScreen"));
    return waits;
}

// The steps from home to the 3D page. The walk's project is open from the routes before (the
// project edit screen's loads it and keeps it open); home entered anew from the menu starts on
// the video page, left of which the 3D page lies.
inline QStringList view3dPage()
{
    return QStringList{QStringLiteral("tap:menuButton"),
                       QStringLiteral("screen:Velk::DashboardMenuScreen"),
                       QStringLiteral("tap:homeButton"),
                       QStringLiteral("screen:Screens::InspectionScreen"),
                       QStringLiteral("tap:slideLeftButton")}
           // The page slides, and the first time the scene is made and loads the network.
           + view3dWait(25);
}

// The plan file the operator picks on the stick: the steps from the question to the choice.
inline QStringList view3dPickPlanOnStick()
{
    return {QStringLiteral("screen:MessageBox"), QStringLiteral("tap:yesButton"),
            QStringLiteral("screen:Input::FileDialogScreen"), QStringLiteral("text:v3dplan.png"),
            QStringLiteral("tap:selectButton")};
}

inline QList<Route> view3dRoutes()
{
    auto layers = [](const char *button) {
        return view3dPage() + QStringList{QStringLiteral("tap:leftLayersPopup")} + view3dWait(4)
               + QStringList{QStringLiteral("tap:") + QLatin1String(button)};
    };
    // The tools work on the pipe in the middle of the view, selected by a tap.
    auto tool = [](const char *button) {
        return view3dPage() + QStringList{QStringLiteral("tap:scene3dView")} + view3dWait(4)
               + QStringList{QStringLiteral("tap:leftOperationToolsPopup")} + view3dWait(4)
               + QStringList{QStringLiteral("tap:") + QLatin1String(button)};
    };
    return {
            {QStringLiteral("View3d::FloorsInputScreen"),
             view3dPage() + QStringList{QStringLiteral("tap:floorsButton")}},
            // A tap on the pipe in the middle of the view selects it for the tools.
            {QStringLiteral("View3d::NodeCoordinatesScreen"),
             view3dPage() + QStringList{QStringLiteral("tap:scene3dView")} + view3dWait(4)
                     + QStringList{QStringLiteral("tap:leftOperationToolsPopup")} + view3dWait(4)
                     + QStringList{QStringLiteral("tap:xyPositioningButton")}},
            {QStringLiteral("Input::SaveOfflinePositionScreen"),
             layers("saveOfflinePositionButton")},
            {QStringLiteral("Input::OfflinePositionManagementScreen"),
             layers("offlinePositionManagementButton")},
            // The plan from the stick is loaded and waits for its settings.
            {QStringLiteral("View3d::PlanSettingsScreen"),
             layers("planLoadChangeButton") + view3dPickPlanOnStick()
                     + QStringList{QStringLiteral("screen:MessageBox"),
                                   QStringLiteral("tap:okButton")}},
            // A floor's plan from the stick, then that floor's plan settings.
            {QStringLiteral("View3d::GenericPlanSettingsScreen"),
             view3dPage()
                     + QStringList{QStringLiteral("tap:floorsButton"),
                                   QStringLiteral("screen:View3d::FloorsInputScreen"),
                                   QStringLiteral("tap:planImportButton")}
                     + view3dPickPlanOnStick()
                     + QStringList{QStringLiteral("screen:Screens::InspectionScreen"),
                                   QStringLiteral("tap:floorsButton"),
                                   QStringLiteral("screen:View3d::FloorsInputScreen"),
                                   QStringLiteral("tap:planSettingsButton")}},
            {QStringLiteral("View3d::NodeTriangulationScreen"), tool("triangulationButton")},
    };
}

// A small plan picture on the walk's stick, which the routes above load.
inline bool writeView3dPlanOnStick()
{
    const QString root = QString::fromLocal8Bit(qgetenv("CORVANE_ROOT"));
    const QDir stick(root + QStringLiteral("/media/usbdrive"));
    if (root.isEmpty() || !stick.exists())
        return false;
    QImage plan(400, 300, QImage::Format_RGB32);
    plan.fill(Qt::white);
    QPainter painter(&plan);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(40, 40, 320, 220);
    painter.drawLine(40, 150, 360, 150);
    painter.end();
    return plan.save(stick.filePath(QStringLiteral("v3dplan.png")));
}

// A 3D project with a pipe of 10 m (2 m wide, to be hit by a tap at the start distance) from west
// to east through the map's start centre (48.137154, 11.576124 in pseudo-Mercator metres, the
// project's projection), its nodes at both ends. The walk's stick is made before the rows, so its
// plan is written with them.
inline QString view3dFixtureRows()
{
    if (!writeView3dPlanOnStick())
        qWarning("view3d routes: the plan was not written on the stick");
    return QStringLiteral(
            "UPDATE PROJECT SET PRJ_Type = 'PRO3D';"
            "INSERT INTO NODE (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_Shape_WKT) VALUES "
            "('v3dn1', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'V3D-West', 901, "
            "'POINT ZM (1288643.229 6129702.780 1 8)'),"
            "('v3dn2', (SELECT PRJ_PK FROM PROJECT), 'NOD', 'V3D-East', 902, "
            "'POINT ZM (1288653.229 6129702.780 1 8)');"
            "INSERT INTO SECTION (OBJ_PK, OBJ_Project_FK, OBJ_Type, OBJ_Key, OBJ_SortOrder, "
            "OBJ_FromNode_REF, OBJ_ToNode_REF, OBJ_Size1) VALUES "
            "('v3ds1', (SELECT PRJ_PK FROM PROJECT), 'SEC', 'V3D-Pipe', 901, 'v3dn1', 'v3dn2', "
            "2000);"
            "INSERT INTO SECINSP (INS_PK, INS_Section_FK, INS_Type, INS_SortOrder, "
            "INS_InspectionDir, INS_Shape_WKT) VALUES "
            "('v3di1', 'v3ds1', 'SEC', 1, 1, 'LINESTRING ZM (1288643.229 6129702.780 0.5 0, "
            "1288653.229 6129702.780 0.5 0)');");
}
