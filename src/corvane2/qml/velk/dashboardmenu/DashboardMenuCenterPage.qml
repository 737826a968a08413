import QtQuick 2.15
import utils 1.0

// The menu's first page: the project and inspection functions. Commands that later work brings
// take their places here as soon as the global command set has them.
DashboardMenuCenterPageForm {
    id: page

    Translator {
        id: texts
        translationClassName: "Velk.Corvane.App.DashboardMenuCenterPage"
    }

    inspectionSection.text: texts.txt("InspectionSection", "Inspection")

    editProjectDataButton.commandObject: globalCommands.editProjectData
    openPhotoGalleryButton.commandObject: globalCommands.openPhotoGallery
    openVideoGalleryButton.commandObject: globalCommands.openVideoGallery
    showReportPreviewButton.commandObject: globalCommands.showReportPreview
    showPlanPreviewButton.commandObject: globalCommands.showPlanPreview
    openProjectManagementButton.commandObject: globalCommands.openProjectManagement
    closeProjectButton.commandObject: globalCommands.closeProject
    openProjectOverviewButton.commandObject: globalCommands.openProjectOverview
    openProjectOverviewButton.icon: design.icons.projectData
    closeInspectionButton.commandObject: globalCommands.closeInspection
    openProjectCreationButton.commandObject: globalCommands.openProjectCreation
    continueLastProjectButton.commandObject: globalCommands.continueLastProject
    openContactManagementButton.commandObject: globalCommands.openContactManagement
    openObservationInputScreenButton.commandObject: globalCommands.openObservationInputScreen
    openObservationListScreenButton.commandObject: globalCommands.openObservationListScreen
    openAutonamingButton.commandObject: globalCommands.openAutonaming
}
