import QtQuick 2.15
import commandobjects 1.0
import utils 1.0

CommandBase {
    id: command

    readonly property var menuScreens: [
        "Velk::DashboardMenuScreen", "Screens::InspectionScreen", "Screens::AtexMonitorScreen",
        "Gallery::PhotoGalleryScreen", "Gallery::PhotoViewScreen", "Gallery::VideoViewScreen",
        "Gallery::VideoGalleryScreen", "Devices::CrawlerControlScreen",
        "Devices::ReelControlScreen", "Devices::CameraControlScreen",
        "Reports::ReportPreviewScreen", "Reports::ReportExportScreen",
        "ContactManagement::ContactManagementScreen", "Diagnostic::SystemDeviceScreen",
        "Diagnostic::ServiceAreaScreen", "Diagnostic::LoggedMessagesScreen",
        "ProjectOverview::ProjectOverviewScreen", "Observation::PhotoManagementScreen",
        "Settings::LanguageSettingsScreen", "Settings::SettingsPlusScreen",
        "ProjectManagment::ProjectManagmentScreen", "Impressum::VelkImpressumScreen",
        "FullScreen::FullScreen", "Observation::ObservationScreen",
        "OsdSettings::OsdSettingsProfilesScreen", "OsdSettings::OsdSettingsTableScreen",
        "Observation::ObservationListScreen", "Web::TavrinWebScreen",
        "Autonaming::EditKeyFormatScreen", "ProjectManagment::ProjectExportScreen",
        "ProjectManagment::ExportToSildraScreen", "ProjectManagment::ProjectImportScreen",
        "OsdSettings::FreeTextPopupScreen", "OsdSettings::OsdSettingsDisplayOverviewScreen",
        "ContactManagement::ContactsExportScreen", "Autonaming::AutonamingScreen",
        "UpdateSettings::UpdateMenuScreen", "CameraSettings::CameraSettingsProfilesScreen",
        "PlanPreview::PlanPreviewScreen"
    ]
    readonly property string _currentKey: screenManager._stackView !== null
                                          && screenManager._stackView.currentItem !== null
                                          ? screenManager._stackView.currentItem._key : ""

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.ToggleDashboardMenu"
    }

    text: translator.txt("Caption", "Menu")
    icon: design.icons.dashboardMenu
    executionEnabled: menuScreens.indexOf(_currentKey) >= 0
    active: _currentKey === "Velk::DashboardMenuScreen"

    function run() {
        var stack = screenManager._stackView
        while (stack.depth > 1) {
            var before = stack.depth
            screenManager.close()
            if (stack.depth >= before)
                break
        }
        if (_currentKey !== "Velk::DashboardMenuScreen")
            screenManager.show("Velk::DashboardMenuScreen", {})
        var current = stack.currentItem
        if (current && typeof current.showPrimaryMenuPage === "function")
            current.showPrimaryMenuPage()
        running = false
    }
}
