import QtQuick 2.15
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import "../utils"

// Asks for a folder name and makes the folder in the listing's current folder. The name must be
// one plain name (no separators, "." or "..", control characters or blanks at either end) and the
// folder must lie inside driveRoot when one is given: anything else makes nothing.
CommandBase {
    id: command

    property var fileSystemModel: null
    property string driveRoot: ""

    signal folderCreationDone(bool success, string name)

    function create(name) {
        var folder = fileSystemModel ? fileSystemModel.currentPath : ""
        var success = fileSystem.createFolder(folder, name, driveRoot)
        if (!success)
            MessageBox.error(tr.msg("MsgUnableToCreateFolder", "Unable to create folder."),
                             tr.msg("CapError", "Error"), null)
        folderCreationDone(success, name)
    }

    function run() {
        screenManager.show("Input::ValueInputScreen", {
            caption: tr.txt("CaptionNewFolder", "Enter new folder name"),
            text: tr.txt("TxtFolderName", "Folder name:"),
            defaultValue: "NewFolder",
            // A cancelled name makes no folder.
            cancelGivesNothing: true,
            screenCallback: function(value) {
                command.running = false
                var name = value === undefined || value === null ? "" : String(value)
                if (name === "") {
                    command.folderCreationDone(false, "")
                    return
                }
                command.create(name)
            }
        })
    }

    executionEnabled: fileSystemModel !== null && fileSystemModel.canNavigateUp
    text: tr.txt("TxtCommandCreateFolder", "Create Folder")
    icon: design.icons.folder

    property FileSystemHelper fileSystem: FileSystemHelper { }
    property Translator tr: Translator { translationClassName: "Tavrin.Merivane.App.CreateFolderCommand" }
}
