import QtQuick 2.15
import utils 1.0
import "CommandTexts.js" as CommandTexts

// "Export with Sildra .exe file": as the project export, with the viewer program beside the
// projects, into the folder picked on the drive.
ExportProject {
    id: command

    property Translator viewerTr: Translator {
        translationClassName: "Velk.Corvane.App.ExportToSildra"
    }

    viewerExport: true
    exportScreenKey: "ProjectManagment::ExportToSildraScreen"
    notEnoughSpaceCode: "exportToSildraNotEnoughSpaceErrorCode"
    duplicatedNameCode: "exportToSildraDuplicatedNameErrorCode"
    tooBigFileCode: "exportToSildraTooBigFileErrorCode"

    text: viewerTr.txt("ExportToSildraCommand", "Export with Sildra .exe file")
    icon: typeof design !== "undefined" ? design.icons.exportProjectWithEXEToUSB : null
    msgBoxCaption: viewerTr.msg("MsgConfirmProjectExportCaption", "Confirmation required")
    msgBoxText: (_several ? viewerTr.msg("MsgConfirmProjectsExport",
                                         "Do you want to export the selected projects to Sildra: ")
                          : viewerTr.msg("MsgConfirmProjectExport",
                                         "Do you want to export the selected project to Sildra: "))
                + CommandTexts.quoted(_names) + " ?"
    currentPathDescription: viewerTr.txt("TxtSelectedExportPath", "Selected export path")
    acceptActiveOnProject: false
    acceptActiveOnRegularFiles: false

    function failureCaption() {
        return _several ? viewerTr.msg("FailedToExportProjects", "Failed to export projects")
                        : viewerTr.msg("FailedToExportProject", "Failed to export project")
    }

    function tooBigFileText(fileSystem) {
        return viewerTr.msg("ProjectContainsTooLargeFilesHelp",
                            "Project contains at least one file too large (e.g. FAT32 max size 4GB) to be transfered to USB drive formated: ")
                + fileSystem
    }

    function spaceText() {
        return _several ? viewerTr.msg("NotEnoughSpaceToExportProjects",
                                       "There is not enough space to export projects")
                        : viewerTr.msg("NotEnoughSpaceToExportProject",
                                       "There is not enough space to export project")
    }

    // By the selection, not by the number of conflicts.
    function conflictPlural(conflicts) {
        return _several
    }

    function openExportScreen(paths, names, destination) {
        // Behind a message box the screen only waits and calls back when it closes.
        var postponed = screens !== null && typeof screens.topScreenKey === "function"
                && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show(exportScreenKey, {
            screenCallback: function() { command.onUSBAccessFinalized() },
            projectPaths: paths,
            projectNames: names,
            destinationPath: destination
        }) : null
        if (!shown && !postponed)
            onUSBAccessFinalized()
    }
}
