import QtQuick 2.15
import velk.screens 1.0

// Layout of the menu's first page: the inspection section and two columns of wide buttons.
Item {
    id: form

    property alias pageMouseArea: touchArea
    property alias inspectionSection: section
    property alias rightColumn: columnRight
    property alias leftColumn: columnLeft
    property alias editProjectDataButton: editProjectData
    property alias openPhotoGalleryButton: openPhotoGallery
    property alias openVideoGalleryButton: openVideoGallery
    property alias showReportPreviewButton: showReportPreview
    property alias showPlanPreviewButton: showPlanPreview
    property alias openProjectManagementButton: openProjectManagement
    property alias closeProjectButton: closeProject
    property alias openProjectOverviewButton: openProjectOverview
    property alias closeInspectionButton: closeInspection
    property alias openProjectCreationButton: openProjectCreation
    property alias continueLastProjectButton: continueLastProject
    property alias openContactManagementButton: openContactManagement
    property alias openObservationInputScreenButton: openObservationInputScreen
    property alias openObservationListScreenButton: openObservationListScreen
    property alias openAutonamingButton: openAutonaming

    MouseArea {
        id: touchArea
        objectName: "centerPageMouseArea"
        anchors.fill: parent
        // Behind the buttons: what the tap met is asked of the items above it.
        z: -1
    }

    DashboardMenuSection {
        id: section
        x: Raster.calcWidth(3.5)
        y: 0
        width: Raster.calcWidth(4)
        height: Raster.calcHeight(1)
        textVisible: true
    }

    Column {
        id: columnRight
        x: Raster.calcWidth(5.5)
        y: Raster.calcHeight(1)
        MenuButton { id: editProjectData; objectName: "editProjectDataButton"; alwaysShown: true }
        MenuButton { id: openPhotoGallery; objectName: "openPhotoGalleryButton"; alwaysShown: true }
        MenuButton { id: openVideoGallery; objectName: "openVideoGalleryButton"; alwaysShown: true }
        MenuButton { id: showReportPreview; objectName: "showReportPreviewButton"; alwaysShown: true }
        MenuButton { id: showPlanPreview; objectName: "showPlanPreviewButton" }
    }

    Column {
        id: columnLeft
        x: Raster.calcWidth(3.5)
        y: Raster.calcHeight(1)
        MenuButton { id: openProjectManagement; objectName: "openProjectManagementButton" }
        MenuButton { id: closeProject; objectName: "closeProjectButton" }
        MenuButton { id: openProjectOverview; objectName: "openProjectOverviewButton" }
        MenuButton { id: closeInspection; objectName: "closeInspectionButton" }
        MenuButton { id: openProjectCreation; objectName: "openProjectCreationButton" }
        MenuButton { id: continueLastProject; objectName: "continueLastProjectButton" }
        MenuButton { id: openContactManagement; objectName: "openContactManagementButton" }
        MenuButton { id: openObservationInputScreen; objectName: "openObservationInputScreenButton" }
        MenuButton { id: openObservationListScreen; objectName: "openObservationListScreenButton" }
        MenuButton { id: openAutonaming; objectName: "openAutonamingButton" }
    }
}
