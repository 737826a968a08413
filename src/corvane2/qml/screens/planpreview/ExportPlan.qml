import QtQuick 2.15
import Tavrin.Application 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../../utils"
import "../../commandobjects/CommandTexts.js" as CommandTexts

// "Export As built plan": the plan's PDF to a folder picked on the drive, after checks of room,
// a file of the same name there and the drive's largest file.
UsbDriveFileDialog {
    id: command

    property string reportFile: ""
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var codes: _merivane ? _merivane.errorCodeHelper : null
    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property QtObject exportHelper: ExportHelper { }
    property FileSystemHelper files: FileSystemHelper { }

    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.ExportPlan" }

    text: tr.txt("ExportPlanCommand", "Export As built plan")
    msgBoxCaption: tr.msg("MsgConfirmPlanExportCaption", "Confirmation required")
    msgBoxText: tr.msg("MsgConfirmPlanExport", "Do you want to export As built plan to external drive?")
    currentPathDescription: tr.txt("TxtCurrentPath", "Current path")
    exportMode: true
    allowCreateFolder: true
    acceptActiveOnRegularFiles: false

    fileDialogCallback: function(result) { command.destinationPicked(result) }

    function destinationPicked(result) {
        var destination = result === undefined || result === null ? ""
                        : typeof result === "string" ? result
                        : result.length > 0 ? String(result[0]) : ""
        if (destination === "") {
            onUSBAccessFinalized()
            return
        }
        // Pulled or unmounted while the dialog stood open: no space check can say so.
        if (!usbDevices.isOnMountedDrive(destination)) {
            fail(tr.msg("UsbDriveGone", "The USB drive is gone: it was removed or is no longer mounted")
                 + " (" + CommandTexts.quoted([destination]) + "). "
                 + tr.msg("UsbDriveGoneHelp", "Please connect the drive and try again."), "")
            return
        }
        var helper = exportHelper
        helper.setExportPath(destination)
        // Decided to the byte: equal whole megabytes may still not fit, and the copy would
        // fail only at its end.
        if (!helper.isEnoughSpaceToExportFile(reportFile)) {
            fail(tr.msg("NotEnoughSpaceToExportPDFFile", "There is not enough space to export PDF file")
                 + " - available: " + helper.exportSpaceAvailable() + "MB, needed: "
                 + helper.pdfFileSize(reportFile) + "MB",
                 "exportProjectNotEnoughSpaceErrorCode")
            return
        }
        var conflicts = helper.listProjectsWithConflictingNames([files.fileNameFromFilePath(reportFile)])
        if (conflicts.length > 0) {
            fail(tr.msg("FileAlreadyExists", "File with the same name already exists") + ": "
                 + CommandTexts.quoted(conflicts), "exportProjectDuplicatedNameErrorCode")
            return
        }
        if (helper.isTooLargeForFS(reportFile)) {
            fail(tr.msg("TooLargeFilesHelpA",
                        "File size it too large (e.g., max. file size for fat32 is 4 GB) to be transferred to an USB drive formatted in: ")
                 + helper.getFileSystemTypeForMountPath(destination)
                 + tr.msg("TooLargeFilesHelpB",
                          "<p>For exporting files > 4 GB a USB drive formatted with NTFS file system is recommended."),
                 "exportProjectTooBigFileErrorCode")
            return
        }
        var shown = screens ? screens.show("PlanPreview::PlanExportScreen", {
            screenCallback: function() { command.onUSBAccessFinalized() },
            destinationPath: destination,
            reportFile: reportFile
        }) : null
        if (!shown)
            onUSBAccessFinalized()
    }

    function fail(message, codeName) {
        onUSBAccessFinalized()
        messageBox.error(message, tr.msg("ExportPlan", "Export As built plan"), null,
                         CommandTexts.codeArgs(codes && codeName ? codes[codeName] : null))
    }
}
