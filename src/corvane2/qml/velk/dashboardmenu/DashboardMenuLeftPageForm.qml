import QtQuick 2.15
import velk.controls 1.0
import velk.screens 1.0

// Layout of the menu's second page: general settings, diagnostics and devices.
Item {
    id: form

    property alias pageMouseArea: touchArea
    property alias settingsSection: settings
    property alias diagnosticsSection: diagnostics
    property alias devicesSection: devices
    property alias languageSettingsButton: languageSettings
    property alias osdSettingsButton: osdSettings
    property alias advancedSettingsButton: advancedSettings
    property alias managingUpdatesButton: managingUpdates
    property alias atexMonitorButton: atexMonitor
    property alias systemDeviceOverviewButton: systemDeviceOverview
    property alias loggedMessagesButton: loggedMessages
    property alias serviceAreaButton: serviceArea
    property alias cameraControlButton: cameraControl
    property alias reelControlButton: reelControl
    property alias crawlerControlButton: crawlerControl

    MouseArea {
        id: touchArea
        objectName: "leftPageMouseArea"
        anchors.fill: parent
        // Behind the buttons: what the tap met is asked of the items above it.
        z: -1
    }

    DashboardMenuSection {
        id: settings
        x: Raster.calcWidth(1)
        width: Raster.calcWidth(2)
        height: Raster.calcHeight(1)
        textVisible: true
    }
    DashboardMenuSection {
        id: diagnostics
        x: Raster.calcWidth(4)
        width: Raster.calcWidth(2)
        height: Raster.calcHeight(1)
        textVisible: true
    }
    DashboardMenuSection {
        id: devices
        x: Raster.calcWidth(7)
        width: Raster.calcWidth(2)
        height: Raster.calcHeight(1)
        textVisible: true
    }

    Column {
        x: Raster.calcWidth(1)
        y: Raster.calcHeight(1)
        CommandButton { id: languageSettings; objectName: "languageSettingsButton"; typeLong: true }
        CommandButton { id: osdSettings; objectName: "osdSettingsButton"; typeLong: true }
        CommandButton { id: advancedSettings; objectName: "advancedSettingsButton"; typeLong: true }
        CommandButton { id: managingUpdates; objectName: "managingUpdatesButton"; typeLong: true }
    }
    Column {
        x: Raster.calcWidth(4)
        y: Raster.calcHeight(1)
        CommandButton { id: atexMonitor; objectName: "atexMonitorButton"; typeLong: true }
        CommandButton { id: systemDeviceOverview; objectName: "systemDeviceOverviewButton"; typeLong: true }
        CommandButton { id: loggedMessages; objectName: "loggedMessagesButton"; typeLong: true }
        CommandButton { id: serviceArea; objectName: "serviceAreaButton"; typeLong: true }
    }
    Column {
        x: Raster.calcWidth(7)
        y: Raster.calcHeight(1)
        CommandButton { id: cameraControl; objectName: "cameraControlButton"; typeLong: true }
        CommandButton { id: reelControl; objectName: "reelControlButton"; typeLong: true }
        CommandButton { id: crawlerControl; objectName: "crawlerControlButton"; typeLong: true }
    }
}
