import QtQuick 2.15
import Tavrin.Shared.Misc 1.0
import screens.screens 1.0
import utils 1.0

// The base of the commands that choose a file or folder on a USB drive. A deriving command
// gives the question, its caption and the callback that gets the chosen paths; unlocking the
// drive after a completed choice is its task (onUSBAccessFinalized), since its work on the drive
// may go on after the dialog. A dialog that closes without a choice (cancel, back, home)
// releases the drive itself; releasing twice releases once.
CommandBase {
    id: command

    property bool exportMode: false
    property bool importProjectMode: false
    property bool importDirectoryMode: false
    property bool showFilesInFolderSelectionMode: false
    property var fileDialogCallback: function(paths) { }
    property string initialPath: ""
    property bool disallowFolderCreation: false
    property bool disallowBrowsingUp: false
    property bool fileSelection: false
    property bool allowCreateFolder: false
    property bool useMsgBoxInfo: false
    property bool restrictProjectFolders: false
    property bool acceptActiveOnProject: true
    property bool acceptActiveOnRegularFiles: true
    property bool markProjectItem: false
    property string currentPathDescription: ""
    property var nameFilters: []
    property var allowedExtensions: []
    property bool previewUiEnabled: false
    property string previewSettingsKey: "UsbFileDialogPreviewMode"
    property string msgBoxText: ""
    property string msgBoxCaption: ""
    property string noUsbDriveMessage: driveTr.txt("NoUsbDriveMessage",
            "No USB drive detected. Please mount an external drive and try again.")
    property string noUsbDriveCaption: driveTr.txt("NoUsbDriveCaption", "No USB drive")
    property string wrongFileSysMessage: driveTr.txt("BodyMessageWrongFileSys",
            "One of connected USB drives uses unsupported file system. Please use drives formatted with FAT/VFAT/FAT32 or NTFS only.")
    property string wrongFileSysCaption: driveTr.txt("WrongFileSysCaption", "Wrong File System")
    // The mounted drives and their clean-removal lock.
    property QtObject usbDevices: MountedUSBDeviceList { }
    property QtObject driveAccess: USBDriveCleanAccessManager { }

    property Translator driveTr: Translator {
        translationClassName: "Velk.Corvane.System.ExternalDrives"
    }

    available: typeof merivane === "undefined" || !merivane || !merivane.appFeatures
               || merivane.appFeatures.externalDriveAccessSupported

    property bool _driveLocked: false

    function onUSBAccessStarted(path) {
        _driveLocked = true
        driveAccess.lock(path)
    }
    function onUSBAccessFinalized() {
        if (!_driveLocked)
            return
        _driveLocked = false
        driveAccess.unlock()
    }
    function _dialogClosed(paths) {
        if (!paths || paths.length === 0)
            onUSBAccessFinalized()
        fileDialogCallback(paths)
    }
    function onDialogClose() {
        running = false
    }

    function run() {
        var root = usbDevices.getUSBMountPathRoot()
        var path = root && root.length > 0 ? String(root[0]) : ""
        if (path === "") {
            MessageBox.info(noUsbDriveMessage, noUsbDriveCaption, null)
            running = false
            return
        }
        if (!root[1]) {
            MessageBox.info(wrongFileSysMessage, wrongFileSysCaption, null)
            running = false
            return
        }
        onUSBAccessStarted(path)
        if (useMsgBoxInfo) {
            MessageBox.info(msgBoxText, msgBoxCaption, function() {
                command._openDialog(path)
                command.running = false
            })
            return
        }
        MessageBox.question(msgBoxText, msgBoxCaption, function(answer) {
            if (answer === MessageBox.Action.Yes)
                command._openDialog(path)
            else
                command.onUSBAccessFinalized()
            command.running = false
        })
    }

    function _openDialog(path) {
        // Behind a message box the screen waits, and the screen manager calls back itself if it
        // cannot open then; opened now and failing, it never calls back.
        var waits = screenManager.topScreenKey() === "MessageBox"
        var shown = screenManager.show("Input::FileDialogScreen", {
            screenCallback: function(paths) { command._dialogClosed(paths) },
            fileSelection: command.fileSelection,
            allowFolderBrowsing: true,
            allowExistingOnly: command.disallowFolderCreation,
            initialPath: path,
            disallowBrowsingUp: command.disallowBrowsingUp,
            allowCreateFolder: command.allowCreateFolder,
            defaultFileName: "",
            exportMode: command.exportMode,
            importProjectMode: command.importProjectMode,
            importDirectoryMode: command.importDirectoryMode,
            showFilesInFolderSelectionMode: command.showFilesInFolderSelectionMode,
            restrictProjectFolders: command.restrictProjectFolders,
            acceptActiveOnProject: command.acceptActiveOnProject,
            acceptActiveOnRegularFiles: command.acceptActiveOnRegularFiles,
            markProjectItem: command.markProjectItem,
            currentPathDescription: command.currentPathDescription,
            allowedExtensions: command.allowedExtensions,
            nameFilters: command.nameFilters,
            previewUiEnabled: command.previewUiEnabled,
            previewSettingsKey: command.previewSettingsKey,
            onOperationCancelCallback: function() { command.onUSBAccessFinalized() }
        })
        // The screen manager has told the operator; the drive must not stay locked for a dialog
        // that never came.
        if (!shown && !waits)
            _dialogClosed(undefined)
    }
}
