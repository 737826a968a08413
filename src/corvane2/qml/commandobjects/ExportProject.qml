import QtQuick 2.15
import Tavrin.Application 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// "Export Project": the selected projects are copied to a folder the operator picks on a USB
// drive, after checks of room (to the byte; the texts keep megabytes), names already there and
// files the drive's file system cannot hold, and a repair of their databases. The drive stays
// locked from the start until a check fails, the dialog returns nothing, or the export screen
// closes.
UsbDriveFileDialog {
    id: command

    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var codes: _merivane ? _merivane.errorCodeHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property QtObject exportHelper: ExportHelper { }

    property var projectPath: []
    property var projectName: []
    property int projectsItemNumber: 0

    // What the viewer export changes.
    property bool viewerExport: false
    property string exportScreenKey: "ProjectManagment::ProjectExportScreen"
    property string notEnoughSpaceCode: "exportProjectNotEnoughSpaceErrorCode"
    property string duplicatedNameCode: "exportProjectDuplicatedNameErrorCode"
    property string tooBigFileCode: "exportProjectTooBigFileErrorCode"

    readonly property var _paths: listOf(projectPath)
    readonly property var _names: listOf(projectName)
    readonly property bool _several: _names.length > 1

    property Translator tr: Translator {
        translationClassName: "Velk.Corvane.App.ExportProject"
    }
    property FixProjectDatabase _fix: FixProjectDatabase { }

    text: tr.txt("ExportProjectCommand", "Export Project")
    icon: typeof design !== "undefined" ? design.icons.exportButton : null
    executionEnabled: _paths.length > 0
    msgBoxCaption: tr.msg("MsgConfirmProjectExportCaption", "Confirmation required")
    msgBoxText: (_several ? tr.msg("MsgConfirmProjectsExport",
                                   "Do you want to export the selected projects to external drive: ")
                          : tr.msg("MsgConfirmProjectExport",
                                   "Do you want to export the selected project to external drive: "))
                + CommandTexts.quoted(_names) + " ?"
    currentPathDescription: tr.txt("TxtSelectedExportPath", "Selected export path")
    exportMode: true
    allowCreateFolder: true
    restrictProjectFolders: true
    acceptActiveOnProject: false
    acceptActiveOnRegularFiles: true
    markProjectItem: true

    fileDialogCallback: function(result) { command.destinationPicked(result) }

    function folderNames(paths) {
        var folders = []
        for (var i = 0; i < paths.length; ++i) {
            var path = String(paths[i]).replace(/\/$/, "")
            folders.push(path.substring(path.lastIndexOf("/") + 1))
        }
        return folders
    }

    function listOf(value) {
        if (value === undefined || value === null)
            return []
        if (typeof value === "string")
            return value === "" ? [] : [value]
        var list = []
        for (var i = 0; i < value.length; ++i)
            list.push(String(value[i]))
        return list
    }

    function destinationOf(result) {
        if (result === undefined || result === null)
            return ""
        if (typeof result === "string")
            return result
        return result.length > 0 ? String(result[0]) : ""
    }

    function failureCaption() {
        return _several ? tr.msg("ExportProjects", "Export projects")
                        : tr.msg("ExportProject", "Export project")
    }

    function tooBigFileText(fileSystem) {
        return tr.msg("ProjectContainsTooLargeFilesHelpA",
                      "Project contains at least one file which is too large (e.g., max. file size for fat32 is 4 GB) to be transferred to an USB drive formatted in: ")
                + fileSystem
                + tr.msg("ProjectContainsTooLargeFilesHelpB",
                         "<p>For exporting files > 4 GB a USB drive formatted with NTFS file system is recommended.")
    }

    function spaceText() {
        return _several ? tr.msg("NotEnoughSpaceToExportProjects",
                                 "There is not enough space to export projects")
                        : tr.msg("NotEnoughSpaceToExportProject",
                                 "There is not enough space to export project")
    }

    function driveGoneText(destination) {
        return tr.msg("UsbDriveGone", "The USB drive is gone: it was removed or is no longer mounted")
                + " (" + CommandTexts.quoted([destination]) + "). "
                + tr.msg("UsbDriveGoneHelp", "Please connect the drive and try again.")
    }

    function conflictPlural(conflicts) {
        return conflicts.length > 1
    }

    function destinationPicked(result) {
        var destination = destinationOf(result)
        if (destination === "") {
            onUSBAccessFinalized()
            return
        }
        // Pulled or unmounted while the dialog stood open: no space check can say so.
        if (!usbDevices.isOnMountedDrive(destination)) {
            failWithCode(driveGoneText(destination), null)
            return
        }
        var paths = _paths
        var names = _names
        var helper = exportHelper
        helper.setSildraExportMode(viewerExport)
        helper.setExportPath(destination)

        // Decided to the byte: equal whole megabytes may still not fit.
        if (!helper.isEnoughSpaceToExportProjects(paths)) {
            fail(spaceText() + " - available: " + helper.exportSpaceAvailable() + "MB, needed: "
                 + helper.projectsCumulativeSize(paths) + "MB", notEnoughSpaceCode)
            return
        }
        // Both exports write a project under its folder's name, which the name shown in the list
        // need not be (a project imported from a renamed folder): the clash is the folder's.
        var conflicts = helper.listProjectsWithConflictingNames(folderNames(paths))
        if (conflicts.length > 0) {
            fail((conflictPlural(conflicts)
                  ? tr.msg("ProjectsAlreadyExist", "Projects with the same name already exist")
                  : tr.msg("ProjectAlreadyExists", "Project with the same name already exists"))
                 + ": " + CommandTexts.quoted(conflicts), duplicatedNameCode)
            return
        }
        if (helper.listUncopyableProjects(paths).length > 0) {
            fail(tooBigFileText(helper.getFileSystemTypeForMountPath(destination)), tooBigFileCode)
            return
        }
        _fix.projectPathList = paths.slice()
        _fix.executionAfterProjectsFixed = function(errorText, errorCode) {
            if (errorText || errorCode) {
                command.failWithCode(errorText, errorCode)
                return
            }
            command.openExportScreen(paths, names, destination)
        }
        _fix.execute()
    }

    function openExportScreen(paths, names, destination) {
        // Behind a message box the screen only waits and calls back when it closes.
        var postponed = screens !== null && typeof screens.topScreenKey === "function"
                && screens.topScreenKey() === "MessageBox"
        var shown = screens ? screens.show(exportScreenKey, {
            screenCallback: function() { command.onUSBAccessFinalized() },
            projectNames: names,
            projectPaths: paths,
            exportHelper: exportHelper
        }) : null
        // A screen that does not open never calls back: the drive must not stay locked.
        if (!shown && !postponed)
            onUSBAccessFinalized()
    }

    function fail(message, codeName) {
        failWithCode(message, codes ? codes[codeName] : null)
    }

    function failWithCode(message, code) {
        onUSBAccessFinalized()
        messageBox.error(message, failureCaption(), null, CommandTexts.codeArgs(code))
    }
}
