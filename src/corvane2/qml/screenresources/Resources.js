.pragma library

// The screen registry: key to the resource URL of the screen's file. Screens are opened by key.
// Each URL names the file as the program compiles it in, so a few screens (the contact
// management, the GPS and floor inputs, the measurement screens of measurementscreens/) lie
// elsewhere than their area's folder. Keys whose screen the program does not have (plan
// loading, meta object creation and editing, report export, building tool) are left out: the
// screen manager then tells the operator instead of failing to load a file that is not there.

var _screens = {
    "Screens::InspectionScreen": "qrc:///qml/velk/screens/InspectionScreen.qml",
    "Screens::AtexMonitorScreen": "qrc:///qml/velk/atex/AtexMonitorScreen.qml",
    "Diagnostic::SystemDeviceScreen": "qrc:///qml/velk/diagnostics/SystemDeviceOverview/SystemDeviceScreen.qml",
    "Diagnostic::LoggedMessagesScreen": "qrc:///qml/velk/diagnostics/LoggedMessages/LoggedMessagesScreen.qml",
    "Diagnostic::ServiceAreaScreen": "qrc:///qml/velk/diagnostics/ServiceArea/ServiceAreaScreen.qml",
    "ProjectOverview::ProjectOverviewScreen": "qrc:///qml/screens/projectoverviewbase/ProjectOverviewScreen.qml",
    "ProjectOverview::EditObjectScreen": "qrc:///qml/screens/projectoverviewbase/EditObjectScreen.qml",
    "ProjectOverview::CreateNodeObjectScreen": "qrc:///qml/screens/projectoverviewbase/CreateObjectScreen.qml",
    "ProjectOverview::EditNodeObjectScreen": "qrc:///qml/screens/projectoverviewbase/EditObjectScreen.qml",
    "ProjectOverview::CreateObjectScreen": "qrc:///qml/screens/projectoverviewbase/CreateObjectScreen.qml",
    "ProjectOverview::InspectionCombinationScreen": "qrc:///qml/screens/projectoverviewbase/InspectionCombinationScreen.qml",
    "Observation::ObservationScreen": "qrc:///qml/screens/observationbase/ObservationScreen.qml",
    "Observation::CodeListViewScreen": "qrc:///qml/screens/observationbase/CodeListViewScreen.qml",
    "Observation::PhotoManagementScreen": "qrc:///qml/screens/observationbase/PhotoManagementScreen.qml",
    "Observation::ObservationListScreen": "qrc:///qml/screens/observationbase/ObservationListScreen.qml",
    "ProjectManagment::ProjectManagmentScreen": "qrc:///qml/screens/projectmanagementbase/ProjectManagementScreen.qml",
    "ProjectManagment::ProjectExportScreen": "qrc:///qml/screens/projectmanagementbase/ProjectExportScreen.qml",
    "ProjectManagment::ProjectImportScreen": "qrc:///qml/screens/projectmanagementbase/ProjectImportScreen.qml",
    "ProjectManagment::ProjectCreationScreen": "qrc:///qml/screens/projectmanagementbase/ProjectCreationScreen.qml",
    "ProjectManagment::ProjectionSelectionMapScreen": "qrc:///qml/screens/projectmanagementbase/ProjectionSelectionMapScreen.qml",
    "ProjectManagment::ProjectEditScreen": "qrc:///qml/screens/projectmanagementbase/ProjectEditScreen.qml",
    "ProjectManagment::ExportToSildraScreen": "qrc:///qml/screens/projectmanagementbase/ExportToSildraScreen.qml",
    "ProjectManagementBase::GlenmarProjectRenameScreen": "qrc:///qml/screens/projectmanagementbase/GlenmarProjectRenameScreen.qml",
    "Gallery::PhotoGalleryScreen": "qrc:///qml/screens/gallerybase/PhotoGalleryScreen.qml",
    "Gallery::VideoGalleryScreen": "qrc:///qml/screens/gallerybase/VideoGalleryScreen.qml",
    "Gallery::PhotoViewScreen": "qrc:///qml/screens/gallerybase/PhotoViewScreen.qml",
    "Gallery::VideoViewScreen": "qrc:///qml/screens/gallerybase/VideoViewScreen.qml",
    "OsdSettings::OsdSettingsDisplayOverviewScreen": "qrc:///qml/settings/osd/OsdSettingsDisplayOverviewScreen.qml",
    "OsdSettings::OsdSettingsTableScreen": "qrc:///qml/settings/osd/OsdSettingsTableScreen.qml",
    "OsdSettings::OsdSettingsProfilesScreen": "qrc:///qml/settings/osd/OsdSettingsProfiles.qml",
    "OsdSettings::FreeTextPopupScreen": "qrc:///qml/settings/osd/OsdFreeTextPopupScreen.qml",
    "OsdSettings::FavoriteInputScreen": "qrc:///qml/settings/osd/components/FavoriteInputScreen.qml",
    "OsdSettings::GeneralPreview": "qrc:///qml/settings/osd/general/Preview.qml",
    "Settings::LanguageSettingsScreen": "qrc:///qml/settings/LanguageSettingsScreen.qml",
    "Settings::WebSettingsScreen": "qrc:///qml/settings/WebSettingsScreen.qml",
    "Settings::SettingsPlusScreen": "qrc:///qml/settings/SettingsPlusScreen.qml",
    "Settings::LimitedSettingsPlusScreen": "qrc:///qml/settings/LimitedSettingsPlusScreen.qml",
    "Settings::FirstStartupSettingsScreen": "qrc:///qml/settings/FirstStartupSettingsScreen.qml",
    "UpdateSettings::UpdateMenuScreen": "qrc:///qml/settings/update/UpdateMenuScreen.qml",
    "UpdateSettings::StartingUpdateScreen": "qrc:///qml/settings/update/StartingUpdateScreen.qml",
    "UpdateSettings::ShowReleaseNotesScreen": "qrc:///qml/settings/update/ShowReleaseNotesScreen.qml",
    "Web::TavrinWebScreen": "qrc:///qml/screens/webbase/WebScreen.qml",
    "Autonaming::AutonamingScreen": "qrc:///qml/autonaming/AutonamingScreen.qml",
    "Autonaming::EditKeyFormatScreen": "qrc:///qml/autonaming/EditKeyFormatScreen.qml",
    "ContactManagement::ContactManagementScreen": "qrc:///qml/contactmanagement/ContactManagementScreen.qml",
    "ContactManagement::EditContactScreen": "qrc:///qml/contactmanagement/EditContactScreen.qml",
    "ContactManagement::ContactsExportScreen": "qrc:///qml/contactmanagement/ContactsExportScreen.qml",
    "Reports::ReportPreviewScreen": "qrc:///qml/screens/reportsbase/ReportPreviewScreen.qml",
    "Input::ValueInputScreen": "qrc:///qml/screens/inputscreensbase/ValueInputScreen.qml",
    "Input::ListInputScreen": "qrc:///qml/screens/inputscreensbase/ListInputScreen.qml",
    "Input::EmailInputScreen": "qrc:///qml/screens/inputscreensbase/EmailInputScreen.qml",
    "Input::FileDialogScreen": "qrc:///qml/screens/inputscreensbase/FileDialogScreen.qml",
    "Input::SaveOfflinePositionScreen": "qrc:///qml/screens/inputscreensbase/SaveOfflinePositionScreen.qml",
    "Input::OfflinePositionManagementScreen": "qrc:///qml/screens/inputscreensbase/OfflinePositionManagementScreen.qml",
    "Input::TimeScreen": "qrc:///qml/screens/inputscreensbase/TimeScreen.qml",
    "Input::AutoCompleteScreen": "qrc:///qml/screens/inputscreensbase/AutocompleteScreen.qml",
    "Input::RemarksAutoCompleteScreen": "qrc:///qml/screens/inputscreensbase/RemarksAutocompleteScreen.qml",
    "Input::ColumnsAutocompleteScreen": "qrc:///qml/screens/inputscreensbase/ColumnsAutocompleteScreen.qml",
    "Input::GpsAddressInputScreen": "qrc:///qml/screens/inputscreensbase/GpsAddressInputScreen.qml",
    "Input::GpsPositionInputScreen": "qrc:///qml/screens/inputscreensbase/GpsPositionInputScreen.qml",
    "Input::MemoInputScreen": "qrc:///qml/screens/inputscreensbase/MemoInputScreen.qml",
    "MessageBox": "qrc:///qml/screens/inputscreensbase/MessageBoxScreen.qml",
    "Velk::DashboardMenuScreen": "qrc:///qml/velk/dashboardmenu/DashboardMenuScreen.qml",
    "FullScreen::FullScreen": "qrc:///qml/velk/fullscreen/FullScreen.qml",
    "Impressum::VelkImpressumScreen": "qrc:///qml/velk/impressum/VelkImpressumScreenForm.ui.qml",
    "Devices::CrawlerControlScreen": "qrc:///qml/velk/devices/crawlercontrol/CrawlerControlScreen.qml",
    "Devices::ReelControlScreen": "qrc:///qml/velk/devices/reelcontrol/ReelControlScreen.qml",
    "Devices::CameraControlScreen": "qrc:///qml/velk/devices/cameracontrol/CameraControlScreen.qml",
    "Measurement::DiameterPushStickScreen": "qrc:///qml/velk/measurementscreens/DiameterPushStickScreen.qml",
    "Measurement::Diameter1PointLaserScreen": "qrc:///qml/velk/measurementscreens/Diameter1PointLaserScreen.qml",
    "Measurement::Diameter3PointsLaserScreen": "qrc:///qml/velk/measurementscreens/Diameter3PointsLaserScreen.qml",
    "Measurement::DiameterMeshScreen": "qrc:///qml/velk/measurement/diameter/DiameterMeshScreen.qml",
    "Measurement::CracksScreen": "qrc:///qml/velk/measurementscreens/CracksScreen.qml",
    "Measurement::WaterLevel": "qrc:///qml/velk/measurement/waterlevel/WaterLevelScreen.qml",
    "Measurement::BendAngle": "qrc:///qml/velk/measurement/bend/BendAngleScreen.qml",
    "Measurement::BranchAngle": "qrc:///qml/velk/measurement/branch/BranchAngleScreen.qml",
    "Measurement::CrossSection": "qrc:///qml/velk/measurement/cross/CrossSectionScreen.qml",
    "Measurement::Clock": "qrc:///qml/velk/measurement/clock/ClockScreen.qml",
    "Measurement::TorvikScreen": "qrc:///qml/velk/measurementscreens/TorvikScreen.qml",
    "View3d::NodeSelectionScreen": "qrc:///qml/view3d/NodeSelectionScreen.qml",
    "View3d::NodeTriangulationScreen": "qrc:///qml/view3d/NodeTriangulationScreen.qml",
    "View3d::StartPipeRotationScreen": "qrc:///qml/view3d/StartPipeRotationScreen.qml",
    "View3d::PlanSettingsScreen": "qrc:///qml/view3d/PlanSettingsScreen.qml",
    "View3d::GenericPlanSettingsScreen": "qrc:///qml/view3d/GenericPlanSettingsScreen.qml",
    "View3d::NodeCoordinatesScreen": "qrc:///qml/view3d/NodeCoordinatesScreen.qml",
    "View3d::GeoPosTool": "qrc:///qml/view3d/GeoPosToolScreen.qml",
    "View3d::FloorsInputScreen": "qrc:///qml/screens/inputscreensbase/FloorsInputScreen.qml",
    "CameraSettings::CameraSettingsProfilesScreen": "qrc:///qml/velk/devices/cameracontrol/CameraSettingsProfiles.qml",
    "CameraSettings::CameraSettingsTableScreen": "qrc:///qml/velk/devices/cameracontrol/CameraSettingsTableScreen.qml",
    "Validator::ValidateProject": "qrc:///qml/validator/ValidatorScreen.qml",
    "NetworkProxySettingsScreen": "qrc:///qml/settings/NetworkProxySettingsScreen.qml",
    "PlanPreview::PlanPreviewScreen": "qrc:///qml/screens/planpreview/PlanPreviewScreen.qml",
    "PlanPreview::PlanExportScreen": "qrc:///qml/screens/planpreview/PlanExportScreen.qml",
    "Reports::LegendProfilesSelectionScreen": "qrc:///qml/reports/LegendProfilesSelectionScreen.qml",
    "Reports::LegendProfileEditor": "qrc:///qml/reports/LegendProfileEditor.qml",
    "Reports::LegendProfileItemEditor": "qrc:///qml/reports/LegendProfileItemEditor.qml"
}

function get(key) {
    return _screens.hasOwnProperty(key) ? _screens[key] : undefined
}

function exists(key) {
    return _screens.hasOwnProperty(key)
}

// A stand-in for a registered screen, for tests of screens whose opener's target is not built.
function override(key, url) {
    _screens[key] = url
}
