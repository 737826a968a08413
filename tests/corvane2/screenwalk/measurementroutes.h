#pragma once

#include "screenroute.h"

// The measurement screens that home's "Photo & Measurement" panel opens as free measurements
// without a device; the device routes open those that the camera head on the bus offers.

// The panel's button of that object name. The panel stays open while the tool's screen is shown,
// so a route finds it open or closed: the zoom panel, which overlaps it, is opened first (the
// measurement panel collapses once the zoom panel has slid open) and closed again, and the
// measurement panel then opens. Each panel slides for 200 ms, during which the steps wait.
inline QStringList measurementPanelEntry(const char *button)
{
    const QString wait = QStringLiteral("screen:Screens::InspectionScreen");
    return {QStringLiteral("tap:dashboardZoomPopup"),
            wait,
            wait,
            wait,
            QStringLiteral("tap:dashboardZoomPopup"),
            wait,
            wait,
            QStringLiteral("tap:dashboardMeasurementPopup"),
            wait,
            wait,
            wait,
            QStringLiteral("tap:") + QLatin1String(button)};
}

inline QList<Route> measurementRoutes()
{
    return {
            {QStringLiteral("Measurement::WaterLevel"),
             measurementPanelEntry("commandButton_WaterLevel")},
            {QStringLiteral("Measurement::BranchAngle"),
             measurementPanelEntry("commandButton_BranchAngle")},
            {QStringLiteral("Measurement::CrossSection"),
             measurementPanelEntry("commandButton_CrossSection")},
            {QStringLiteral("Measurement::BendAngle"),
             measurementPanelEntry("commandButton_BendAngle")},
            {QStringLiteral("Measurement::Clock"), measurementPanelEntry("commandButton_Clock")},
            {QStringLiteral("Measurement::DiameterMeshScreen"),
             measurementPanelEntry("commandButton_DiameterMeshScreen")},
    };
}
