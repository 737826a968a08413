import QtQuick 2.15
import utils 1.0

// The menu's second page: each button opens its screen.
DashboardMenuLeftPageForm {
    id: page

    Translator {
        id: texts
        translationClassName: "Velk.Corvane.App.DashboardMenuLeftPage"
    }

    settingsSection.text: texts.txt("SettingsSection", "General settings")
    diagnosticsSection.text: texts.txt("DiagnosticsSection", "Diagnostics")
    devicesSection.text: texts.txt("DevicesSection", "Devices")

    languageSettingsButton.commandObject: globalCommands.openLanguageSettings
    osdSettingsButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenOSDSettings", "OSD\nSettings")
        icon: design.icons.osdSettings
        screenKey: "OsdSettings::OsdSettingsDisplayOverviewScreen"
        screenArguments: ({ hideElementsOnStart: true })
        delayed: true
    }
    advancedSettingsButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenAdvancedSettings", "Advanced \n settings")
        icon: design.icons.settingsPlus
        screenKey: "Settings::SettingsPlusScreen"
    }
    managingUpdatesButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenManagingUpdatesButton", "Managing Updates")
        icon: design.icons.updateSW
        screenKey: "UpdateSettings::UpdateMenuScreen"
    }
    atexMonitorButton.commandObject: MenuScreenCommand {
        text: texts.txt("ShowAtexAndPressureMonitor", "Atex\nand\nPressure\nMonitor")
        icon: design.icons.atexAndPressureOverview
        screenKey: "Screens::AtexMonitorScreen"
    }
    systemDeviceOverviewButton.commandObject: MenuScreenCommand {
        text: texts.txt("ShowSystemDeviceOverview", "System\nDevice\nOverview")
        icon: design.icons.systemStatus
        screenKey: "Diagnostic::SystemDeviceScreen"
    }
    loggedMessagesButton.commandObject: MenuScreenCommand {
        text: texts.txt("ShowLoggedMessages", "Logged\nMessages")
        icon: design.icons.loggedMessages
        screenKey: "Diagnostic::LoggedMessagesScreen"
    }
    serviceAreaButton.commandObject: MenuScreenCommand {
        text: texts.txt("ShowServiceArea", "Service\narea")
        icon: design.icons.listScannedDevices
        screenKey: "Diagnostic::ServiceAreaScreen"
    }
    cameraControlButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenCameraControl", "Camera\nControl")
        icon: design.icons.cameraControl
        screenKey: "Devices::CameraControlScreen"
    }
    reelControlButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenReelControl", "Reel\nControl")
        icon: design.icons.reelControl
        screenKey: "Devices::ReelControlScreen"
    }
    crawlerControlButton.commandObject: MenuScreenCommand {
        text: texts.txt("OpenCrawlerControl", "Crawler\nControl")
        icon: design.icons.crawlerControl
        screenKey: "Devices::CrawlerControlScreen"
    }

    cameraControlButton.imageBackgroundLongSource: cameraControlButton.selectCameraBackgroundLong()
    reelControlButton.imageBackgroundLongSource: reelControlButton.selectCrawlerOrReelBackgroundLong()
    crawlerControlButton.imageBackgroundLongSource: crawlerControlButton.selectCrawlerOrReelBackgroundLong()
}
