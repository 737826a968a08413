import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "LogoFileHandlerCreator.js" as LogoFileHandlerCreator

// Selection of one file from a USB drive; for a logo the file goes to the shared logo folder.
CommandBase {
    id: command

    property string initialPath
    property bool logoSelection: false
    property string msgBoxCaption: translator.msg("MsgFileLoadCaption", "File selection required")
    property string msgBoxText: translator.msg("MsgConfirmFileSelectionFromUSB",
                                               "Press Ok and select the desired file from your USB storage device.")
    property string imageGroup: "importButton"
    property bool fileSelection: true
    property bool browseUp: true
    property bool createFolder: false
    property bool folderCreationLocked: true
    // The mounted USB drives: firstDrive() gives { mountPath, usable } or null.
    property var usbDrives: null
    property var handler: null
    property string logoFolderPath: (typeof merivane !== "undefined" && merivane.appStateData
                                     && typeof merivane.appStateData.projectsDirectory === "function"
                                     ? merivane.appStateData.projectsDirectory() : "") + "Logos/"
    readonly property string noDriveText: translator.msg("NoUsbDriveText",
                                                         "No USB drive detected. Please mount an external drive and try again.")
    readonly property string noDriveCaption: translator.msg("NoUsbDriveCaption", "No USB drive")
    readonly property string wrongFileSystemText: translator.msg("WrongFileSystemText",
                                                                 "The file system of the USB drive is not supported.")
    signal fileSelected(var filePath)
    signal driveLocked(string path)
    signal driveReleased(string path)

    function _end() {
        running = false
    }
    function _releaseDrive() {
        if (_lockedPath !== "")
            driveReleased(_lockedPath)
        _lockedPath = ""
    }
    property string _lockedPath

    function run() {
        if (initialPath === "") {
            var drive = usbDrives && typeof usbDrives.firstDrive === "function" ? usbDrives.firstDrive() : null
            if (!drive) {
                if (!logoSelection) {
                    MessageBox.info(noDriveText, noDriveCaption, null)
                    _end()
                    return
                }
                handler = LogoFileHandlerCreator.createLogoFileHandler("", command)
                handler.logoFolderPath = logoFolderPath
                MessageBox.question(handler.noUsbForLogoSelectionMessage, handler.noUsbForLogoSelectionCaption,
                                    function(result) {
                                        if (result === 1) {
                                            command.initialPath = command.handler.logoFolderPath
                                            command._openDialog()
                                        } else {
                                            command._end()
                                        }
                                    })
                return
            }
            if (!drive.usable) {
                MessageBox.info(wrongFileSystemText, noDriveCaption, null)
                _end()
                return
            }
            initialPath = drive.mountPath
        }
        _lockedPath = initialPath
        driveLocked(initialPath)
        MessageBox.info(msgBoxText, msgBoxCaption, function() { command._openDialog() })
    }

    function _openDialog() {
        var path = initialPath
        screenManager.show("Input::FileDialogScreen", {
            fileSelection: command.fileSelection,
            folderBrowsing: true,
            allowExistingOnly: command.folderCreationLocked,
            initialPath: path,
            browseUp: command.browseUp,
            createFolder: false,
            defaultFileName: "",
            screenCallback: function(paths) { command._chosen(paths) }
        })
        // A logo run asks for the drive again next time.
        if (logoSelection)
            initialPath = ""
        running = false
    }

    function _chosen(paths) {
        if (!paths || paths.length !== 1) {
            _releaseDrive()
            _end()
            return
        }
        var chosen = String(paths[0])
        if (!logoSelection) {
            fileSelected(chosen)
            _releaseDrive()
            _end()
            return
        }
        if (handler)
            handler.destroy()
        handler = LogoFileHandlerCreator.createLogoFileHandler("", command)
        handler.logoFolderPath = logoFolderPath
        handler.fileNameExtracted = chosen.substring(chosen.lastIndexOf("/") + 1)
        // Chosen inside the logo folder itself: nothing to copy.
        if (chosen === handler.getDestinationPath(handler.fileNameExtracted))
            handler.srcPath = chosen
        else if (handler.temporaryCopy.copyFrom(chosen))
            handler.srcPath = handler.temporaryCopy.path
        else
            console.warn("Could not copy the chosen logo " + chosen)
        handler.filePathEstabilished.connect(function(name) { command.fileSelected(name) })
        handler.actionCancelled.connect(function() { command._end() })
        if (handler.srcPath !== "")
            handler.handleLogoFile()
        _releaseDrive()
        _end()
    }

    text: translator.txt("SelectFileCommand", "Select File")

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.SelectFile"
    }
}
