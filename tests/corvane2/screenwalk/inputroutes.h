#pragma once

#include "projectroutes.h"
#include "screenroute.h"
#include "view3droutes.h"

// The input screens that other screens open for one value: the address and GPS position inputs
// of the 3D page's go-to panel, the memo of the project data's comment row, and the column and
// list choices of the plan preview's legend profiles (a 3D project's).

// The plan preview's options opened once its preview is made: the options button does nothing
// while the preview is being made and hides once the options show, so it is tapped until then.
inline QStringList inputLegendProfiles()
{
    QStringList steps = ProjectRouteSteps::planPreview();
    for (int i = 0; i < 20; ++i)
        steps.append(QStringLiteral("tapif:optionsButton"));
    return steps
           + QStringList{QStringLiteral("tap:legendProfilesButton"),
                         QStringLiteral("screen:Reports::LegendProfilesSelectionScreen")};
}

// In this order after the 3D routes, which leave the walk's project open; the legend routes load
// the plan project.
inline QList<Route> inputRoutes()
{
    auto goTo = [](const char *button) {
        return view3dPage() + QStringList{QStringLiteral("tap:leftGoToPopup")} + view3dWait(4)
               + QStringList{QStringLiteral("tap:") + QLatin1String(button)};
    };
    return {
            {QStringLiteral("Input::GpsAddressInputScreen"), goTo("leftGoToAddress")},
            {QStringLiteral("Input::GpsPositionInputScreen"), goTo("leftGoToPosition")},
            // The walk's project is still open from the routes before.
            {QStringLiteral("Input::MemoInputScreen"),
             {QStringLiteral("menu:0"), QStringLiteral("tap:editProjectDataButton"),
              QStringLiteral("screen:ProjectManagment::ProjectEditScreen"),
              QStringLiteral("tap:memoEditButton")}},
            // A new legend profile asks for its column first, and a new item of it for its
            // value from the column's list.
            {QStringLiteral("Input::ColumnsAutocompleteScreen"),
             inputLegendProfiles() + QStringList{QStringLiteral("tap:leftButton2")}},
            {QStringLiteral("Input::ListInputScreen"),
             inputLegendProfiles()
                     + QStringList{QStringLiteral("tap:leftButton2"),
                                   QStringLiteral("screen:Input::ColumnsAutocompleteScreen"),
                                   QStringLiteral("text:Material"), QStringLiteral("tap:okButton"),
                                   QStringLiteral("screen:Reports::LegendProfileEditor"),
                                   QStringLiteral("tap:leftButton2"),
                                   QStringLiteral("screen:Input::ValueInputScreen"),
                                   QStringLiteral("keys:Pipes"), QStringLiteral("tap:okButton")}},
    };
}
