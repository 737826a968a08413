import QtQuick 2.15
import Tavrin.UiTools 1.0
import screens.screens 1.0
import utils 1.0

// Asks for a folder name and makes the folder in the listing's current folder. The file system
// helper refuses anything but one plain name (no separators, "." or "..", control characters or
// blanks at either end) before the file system sees it, and a folder outside driveRoot when one
// is given: anything refused makes nothing and tells the operator.
CommandBase {
    id: command

    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var fileSystemModel: null
    property string driveRoot: ""
    property FileSystemHelper fileSystem: FileSystemHelper { }
    // The path is the name as entered.
    signal folderCreationDone(bool success, string path)

    property Translator tr: Translator {
        translationClassName: "Tavrin.Merivane.App.CreateFolder"
    }

    text: tr.txt("NewFolderBtnTxt", "Create Folder")
    icon: typeof design !== "undefined" ? design.icons.newButton : null
    executionEnabled: fileSystemModel !== null && fileSystemModel.canNavigateUp === true

    function run() {
        var shown = screens ? screens.show("Input::ValueInputScreen", {
            screenCallback: function(value) { command._named(value) },
            caption: tr.txt("NewFolderNameCaptionTxt", "Enter new folder name"),
            text: tr.txt("NewFolderNameInput", "Folder name:"),
            defaultValue: tr.txt("NewFolderDefaultName", "NewFolder"),
            // A cancelled name makes no folder.
            cancelGivesNothing: true
        }) : null
        if (!shown)
            running = false
    }

    function create(name) {
        var made = fileSystem.createFolder(fileSystemModel.currentPath, name, driveRoot) === true
        if (!made)
            messageBox.info(tr.msg("MsgFailedCreateFolder", "Unable to create folder."),
                            tr.msg("MsgFailedCreateFolderCaption", "Error"), null)
        folderCreationDone(made, name)
    }

    function _named(value) {
        running = false
        var name = value === undefined || value === null ? "" : String(value)
        if (name === "") {
            folderCreationDone(false, "")
            return
        }
        create(name)
    }
}
