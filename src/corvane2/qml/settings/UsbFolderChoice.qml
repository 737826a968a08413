import QtQuick 2.15
import commandobjects 1.0

// Asks to go on, then lets the operator pick one folder of the USB drive through the USB file
// dialog: the first mounted drive, locked from the question on. Only a single confirmed folder
// reaches the callback; the drive is released when the callback returns, unless the callback
// keeps it (keepDrive) for work it ends later with releaseDrive.
UsbDriveFileDialog {
    id: choice

    property var _callback: null
    property bool _kept: false

    // `shownFiles`: name patterns of the files listed beside the folders, to show what a folder
    // holds; only a folder is chosen.
    function open(question, caption, callback, exporting, shownFiles) {
        msgBoxText = question
        msgBoxCaption = caption
        _callback = callback
        exportMode = exporting === true
        importDirectoryMode = exporting !== true
        allowCreateFolder = exporting === true
        nameFilters = shownFiles ? shownFiles : []
        showFilesInFolderSelectionMode = nameFilters.length > 0
        execute()
    }
    function keepDrive() {
        _kept = true
    }
    function releaseDrive() {
        _kept = false
        onUSBAccessFinalized()
    }
    function _chosen(paths) {
        running = false
        _kept = false
        if (paths && paths.length === 1 && String(paths[0]) !== "" && _callback)
            _callback(String(paths[0]))
        if (!_kept)
            onUSBAccessFinalized()
    }

    fileSelection: false
    disallowBrowsingUp: false
    fileDialogCallback: function(paths) { choice._chosen(paths) }
}
