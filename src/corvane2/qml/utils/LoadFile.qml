import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import "LogoFileHandlerCreator.js" as LogoFileHandlerCreator

// Selection of one file from a USB drive through the bridge's USB file dialog; for a logo the
// file goes to the shared logo folder. The drive is locked from the question on and released
// once the choice is handled or the dialog closed without one.
UsbDriveFileDialog {
    id: command

    property bool logoSelection: false
    property string imageGroup: "importButton"
    property var handler: null
    // The handler whose choice the form copies on save: kept, with its temporary copy, until a
    // later choice replaces that choice.
    property var _savePendingHandler: null
    // The form whose save copies a chosen logo: the one on top when the selection starts, not
    // the dialog or question on top when the choice comes back.
    property var saveTarget: null
    property string logoFolderPath: (typeof merivane !== "undefined" && merivane.appStateData
                                     && typeof merivane.appStateData.projectsDirectory === "function"
                                     ? merivane.appStateData.projectsDirectory() : "") + "Logos/"
    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.SelectFile"
    }

    signal fileSelected(var filePath)

    function _end() {
        running = false
    }

    function _newHandler() {
        if (handler && handler !== _savePendingHandler)
            handler.destroy()
        handler = LogoFileHandlerCreator.createLogoFileHandler("", command)
        if (handler) {
            handler.logoFolderPath = logoFolderPath
            if (saveTarget)
                handler.saveTarget = saveTarget
        }
        return handler
    }

    function run() {
        if (typeof screenController !== "undefined" && screenController)
            saveTarget = screenController
        // A drive found here is not kept: the next run looks for the drive again.
        var path = initialPath
        if (path === "") {
            var root = usbDevices.getUSBMountPathRoot()
            path = root && root.length > 0 ? String(root[0]) : ""
            if (path === "") {
                if (!logoSelection) {
                    MessageBox.info(noUsbDriveMessage, noUsbDriveCaption, null)
                    _end()
                    return
                }
                var created = _newHandler()
                MessageBox.question(created.noUsbForLogoSelectionMessage,
                                    created.noUsbForLogoSelectionCaption,
                                    function(result) {
                                        if (result === MessageBox.Action.Yes) {
                                            command.initialPath = command.logoFolderPath
                                            command._show(command.initialPath)
                                        } else {
                                            command._end()
                                        }
                                    })
                return
            }
            if (!root[1]) {
                MessageBox.info(wrongFileSysMessage, wrongFileSysCaption, null)
                _end()
                return
            }
        }
        onUSBAccessStarted(path)
        MessageBox.info(msgBoxText, msgBoxCaption, function() { command._show(path) })
    }

    function _show(path) {
        _openDialog(path)
        // A logo run asks for the drive again next time.
        if (logoSelection)
            initialPath = ""
        _end()
    }

    function _chosen(paths) {
        if (!paths || paths.length !== 1) {
            onUSBAccessFinalized()
            _end()
            return
        }
        var chosen = String(paths[0])
        if (!logoSelection) {
            fileSelected(chosen)
            onUSBAccessFinalized()
            _end()
            return
        }
        var logo = _newHandler()
        logo.fileNameExtracted = chosen.substring(chosen.lastIndexOf("/") + 1)
        // Chosen inside the logo folder itself: nothing to copy.
        if (chosen === logo.getDestinationPath(logo.fileNameExtracted))
            logo.srcPath = chosen
        else if (logo.temporaryCopy.copyFrom(chosen))
            logo.srcPath = logo.temporaryCopy.path
        if (logo.srcPath === "") {
            // The field keeps its value, and the operator learns why nothing was taken.
            console.warn("Could not copy the chosen logo " + chosen)
            handler = null
            logo.destroy()
            onUSBAccessFinalized()
            MessageBox.warning(translator.msg("MsgLogoNotRead",
                                              "The chosen logo could not be read from the drive:\n%1")
                               .replace("%1", chosen),
                               translator.msg("MsgLogoNotReadCaption", "Logo not read"))
            _end()
            return
        }
        logo.filePathEstabilished.connect(function(name) {
            var earlier = command._savePendingHandler
            command._savePendingHandler = logo.savePending ? logo : null
            if (earlier && earlier !== logo)
                earlier.destroy()
            command.fileSelected(name)
        })
        logo.actionCancelled.connect(function() { command._end() })
        // The copy is taken: the drive can go before the operator answers any question.
        onUSBAccessFinalized()
        logo.handleLogoFile()
        _end()
    }

    msgBoxCaption: translator.msg("MsgFileLoadCaption", "File selection required")
    msgBoxText: translator.msg("MsgConfirmFileSelectionFromUSB",
                               "Press Ok and select the desired file from your USB storage device.")
    useMsgBoxInfo: true
    fileSelection: true
    disallowBrowsingUp: false
    allowCreateFolder: false
    disallowFolderCreation: true
    fileDialogCallback: function(paths) { command._chosen(paths) }
    text: translator.txt("SelectFileCommand", "Select File")
}
