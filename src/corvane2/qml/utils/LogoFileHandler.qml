import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import Tavrin.UiTools 1.0
import screens.screens 1.0
import velk.ui 1.0

// Puts a chosen logo into the shared logo folder; asks when a different file of that name is
// already there. Works on a temporary copy of its own that goes with the handler. The form's save
// action always follows the last choice: a choice that needs no copy takes the action back.
Item {
    id: root

    property string fileNameExtracted
    property string srcPath
    property string dstPath
    property string fileExtension
    property string noUsbForLogoSelectionCaption: translator.msg("NoUsbDriveForLogoCaption", "Select file source")
    property string noUsbForLogoSelectionMessage: translator.msg("NoUsbDriveForLogoMessage",
        "There is no USB drive detected. Do you want to select a file from the Tavrin_Projects/Logos/ directory? Please confirm to enter Tavrin_Projects/Logos/ directory or cancel, mount an external drive and try again.")
    property alias question: question
    property alias temporaryCopy: temporaryCopy
    // Where logos live; the projects directory ends with "/".
    property string logoFolderPath: (typeof merivane !== "undefined" && merivane.appStateData
                                     && typeof merivane.appStateData.projectsDirectory === "function"
                                     ? merivane.appStateData.projectsDirectory() : "") + "Logos/"
    // The form whose save copies the logo into the folder.
    property var saveTarget: typeof screenController !== "undefined" ? screenController : null
    // The helper's copy, not the window's shared file copy controller: that one tells no
    // failure, and the form's save must know whether the logo arrived.
    property var fileCopier: typeof Velk !== "undefined" && Velk.uiHelper ? Velk.uiHelper : null
    // True once this handler's choice waits for the form's save to be copied.
    readonly property bool savePending: _savePending
    property bool _savePending: false
    signal filePathEstabilished(var path)
    signal actionCancelled()

    function getDestinationPath(fileName) {
        return logoFolderPath + fileName
    }

    function handleLogoFile() {
        if (fileNameExtracted === "")
            fileNameExtracted = srcPath.substring(srcPath.lastIndexOf("/") + 1)
        if (dstPath === "")
            dstPath = getDestinationPath(fileNameExtracted)
        if (srcPath === dstPath) {
            useWithoutCopying()
            return
        }
        if (!fileSystemHelper.fileExists(dstPath)) {
            finishWithCopying()
            return
        }
        var result = comparisonComponent.createObject(root)
        fileSystemHelper.compareFiles(srcPath, dstPath, result)
        var succeed = result.succeed
        var identical = result.identical
        result.destroy()
        if (!succeed) {
            MessageBox.warning(translator.txt("LogoFileAccessErrorText",
                                              "Could not compare selected participant logo file, with another file with the same name in the Tavrin_Projects/Logos/ directory."),
                               translator.txt("LogoFileAccessErrorCaption", "Could not read logo file"),
                               null,
                               { errorCode: typeof merivane !== "undefined" && merivane && merivane.errorCodeHelper
                                            ? merivane.errorCodeHelper.logoFileHandlerReadErrorCode.errorCode : 0 })
            return
        }
        if (identical) {
            useWithoutCopying()
            return
        }
        MessageBox.advancedInfo(question, null, {}, false)
    }

    function onNewLogoFileNameInputClose(newName) {
        if (newName === undefined || newName === null || String(newName) === "") {
            actionCancelled()
            return
        }
        var name = String(newName)
        if (fileExtension !== "" && !name.endsWith(fileExtension))
            name = name + fileExtension
        fileNameExtracted = name
        dstPath = ""
        handleLogoFile()
    }

    // The copy waits for the form's save: leaving without saving copies nothing.
    function finishWithCopying() {
        var source = srcPath
        var destination = dstPath
        var copier = fileCopier
        // A unit that never held a logo has no logo folder yet: the first save makes it.
        var folder = destination.substring(0, destination.lastIndexOf("/"))
        var folders = fileSystemHelper
        if (saveTarget) {
            saveTarget.additionalLogoSaveAction = function() {
                return copier ? folders.createDirectory(folder) && copier.copyFile(source, destination)
                              : false
            }
        }
        _savePending = true
        filePathEstabilished(fileNameExtracted)
    }

    // The file already lies in the logo folder: a copy armed by an earlier choice must not run
    // on save, its source may be gone and the field no longer names it.
    function useWithoutCopying() {
        if (saveTarget && typeof saveTarget.additionalLogoSaveAction === "function")
            saveTarget.additionalLogoSaveAction = null
        _savePending = false
        filePathEstabilished(fileNameExtracted)
    }

    function _saveWithNewName() {
        var dot = fileNameExtracted.lastIndexOf(".")
        fileExtension = dot >= 0 ? fileNameExtracted.substring(dot) : ""
        screenManager.show("Input::ValueInputScreen", {
            caption: translator.txt("TxtSetNewLogoFileName", "Change Logo File Name"),
            text: translator.txt("TxtLogoFileName", "New logo file name"),
            defaultValue: fileNameExtracted,
            validator: typeof specialCharacterValidator !== "undefined" ? specialCharacterValidator : null,
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText,
            screenCallback: function(name) { root.onNewLogoFileNameInputClose(name) }
        })
    }

    Translator {
        id: translator
        translationClassName: "Tavrin.LogoFileHandler"
    }
    FileSystemHelper { id: fileSystemHelper }
    TemporaryFileCopy { id: temporaryCopy }
    Component {
        id: comparisonComponent
        QtObject {
            property bool succeed: false
            property bool identical: false
        }
    }

    UiMessage {
        id: question
        title: translator.msg("CaptionGlobalLogoFileExistsQuestion", "Logo file name already exists")
        body: translator.msg("MsgParticipantLogoFileNameIdentical",
                             "Selected participant logo file name is identical to another file name from the Tavrin_Projects/Logos/ directory, but both files are not identical. What would you like to do?")
        category: 0
        level: 2
        actions: [
            UiMessageAction {
                text: translator.txt("SaveFileWithNewName", "Save with new name")
                onTriggered: root._saveWithNewName()
            },
            UiMessageAction {
                text: translator.txt("ReplaceExistingFile", "Replace existing file")
                onTriggered: root.finishWithCopying()
            },
            UiMessageAction {
                text: translator.txt("UseGlobalLogoFile", "Use file from Tavrin_Projects/Logos/")
                onTriggered: root.useWithoutCopying()
            }
        ]
    }
}
