import QtQuick 2.15
import Tavrin.UiTools 1.0
import screens.screens 1.0
import utils 1.0
import "CommandTexts.js" as CommandTexts

// A new folder in the file dialog's current folder. The typed name must be one folder name:
// separators, "." and ".." are refused before the file system sees them.
CommandBase {
    id: command

    property var messageBox: MessageBox
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var fileSystemModel: null
    property var fileSystem: typeof fileSystemHelper !== "undefined" && fileSystemHelper
                             ? fileSystemHelper : _ownHelper
    property FileSystemHelper _ownHelper: FileSystemHelper { }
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
            defaultValue: tr.txt("NewFolderDefaultName", "NewFolder")
        }) : null
        if (!shown)
            running = false
    }

    function _named(value) {
        running = false
        var name = value === undefined || value === null ? "" : String(value)
        if (name === "") {
            folderCreationDone(false, "")
            return
        }
        var made = CommandTexts.isSingleFolderName(name)
                && fileSystem.createFolder(fileSystemModel.currentPath, name) === true
        if (!made)
            messageBox.info(tr.msg("MsgFailedCreateFolder", "Unable to create folder."),
                            tr.msg("MsgFailedCreateFolderCaption", "Error"))
        folderCreationDone(made, name)
    }
}
