import QtQuick 2.15
import Tavrin.UiTools 1.0
import "../../utils"

// Copies the selected project folders to the export destination of the export checks.
ProjectCopyScreen {
    id: screen

    property var projectNames: []
    property var projectPaths: []
    property var exportHelper: null
    // "A", "B", : each folder the copy starts, as it starts.
    property string startedList: ""
    property string _lastFolder: ""

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectExportScreen" }
    Translator { id: trForm; translationClassName: "Tavrin.Merivane.App.ProjectExportScreenForm" }
    FileSystemHelper { id: files }

    caption: tr.txt("TxtCaption", "Project Export")
    label: trForm.txt("TxtProjectSelectedForExport", "Selected project:")
    projectsText: copier.processingDirectory
    failedText: tr.msg("ProjectExportFailedMessage", "Project export failed") + ": " + finishedList()
    failedCaption: tr.msg("ProjectExportFailedTitle", "Project Export Failed")

    function finishedList() {
        return startedList.length >= 2 ? startedList.substring(0, startedList.length - 2) : startedList
    }

    function enter() {
        if (copier.state !== 0 || startedList !== "")
            return
        copier.copyDirectories(projectPaths, exportHelper.destinationPaths(projectPaths))
    }

    property Connections _folders: Connections {
        target: screen.copier
        function onProcessingDirectoryChanged() {
            var folder = screen.copier.processingDirectory
            if (folder === "" || folder === screen._lastFolder)
                return
            screen._lastFolder = folder
            screen.startedList += "\"" + files.dirNameFromPath(folder) + "\", "
        }
    }

    onCompleted: {
        var list = finishedList()
        startedList = ""
        messageBox.info(tr.msg("ProjectExportedMessage",
                               "Project exported. Close this dialog and then you can safely remove USB stick")
                        + ": " + list, tr.msg("ProjectExportedTitle", "Project Exported"),
                        function() { screen.screens.close() })
    }
    onCancelled: {
        copier.reset()
        var list = finishedList()
        startedList = ""
        messageBox.info(tr.msg("ProjectExportCanceledMessage", "Project export canceled") + ": " + list,
                        tr.msg("ProjectExportCanceledTitle", "Project Export Canceled"),
                        function() { screen.screens.close() })
    }
}
