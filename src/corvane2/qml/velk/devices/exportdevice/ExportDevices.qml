import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import commandobjects 1.0
import "../../../utils"

// "Export Devices": writes the device overview into a folder of an external drive chosen in the
// USB folder dialog. Success is shown only when the file was written whole.
CommandBase {
    id: command

    // The shell's USB drive file dialog command; made on first use when nobody hands one in.
    property var usbDialog: null
    // The application's switch for access to external drives.
    property bool externalDriveAccess: true
    property var monitor: typeof Velk !== "undefined" && Velk ? Velk.systemMonitor : null

    signal exportFinished(bool success)

    function dialog() {
        if (!usbDialog)
            usbDialog = Qt.createQmlObject("import commandobjects 1.0; UsbDriveFileDialog { }",
                                           command, "UsbDriveFileDialog")
        return usbDialog
    }

    function releaseUsb() {
        if (usbDialog && typeof usbDialog.onUSBAccessFinalized === "function")
            usbDialog.onUSBAccessFinalized()
    }

    // The dialog hands back a path or a list of them, as text or file URL.
    function chosenFolder(paths) {
        var path = Array.isArray(paths) ? (paths.length > 0 ? paths[0] : "") : paths
        path = path === undefined || path === null ? "" : String(path)
        if (path.indexOf("file://") === 0)
            path = decodeURIComponent(path.substring(7))
        return path
    }

    function onFolderChosen(paths) {
        var folder = chosenFolder(paths)
        if (folder === "" || !monitor) {
            releaseUsb()
            return
        }
        var written = monitor.exportDeviceList(folder) === true
        releaseUsb()
        if (written) {
            UiMessenger.info(texts.txt("DevicesListExportedCaption", "Devices List Exported"),
                             texts.txt("DevicesListExported",
                                       "Devices list exported. Close this dialog and then you can safely remove USB stick"))
        } else {
            UiMessenger.error(texts.txt("DevicesListNotExportedCaption", "Devices List Not Exported"),
                              texts.txt("DevicesListNotExported",
                                        "The devices list could not be written to the external drive. Check the USB stick and try again."))
        }
        exportFinished(written)
    }

    text: texts.txt("ExportDevicesCommand", "Export Devices")
    icon: design.icons.exportButton
    available: externalDriveAccess
    executionEnabled: externalDriveAccess && monitor !== null

    function run() {
        running = false
        var d = dialog()
        d.msgBoxCaption = texts.msg("ConfirmationRequired", "Confirmation required")
        d.msgBoxText = texts.msg("ExportDevicesQuestion",
                                 "Do you want to export all devices to external drive")
        d.currentPathDescription = texts.txt("SelectedExportPath", "Selected export path")
        d.fileSelection = false
        d.allowCreateFolder = true
        d.disallowBrowsingUp = false
        d.exportMode = true
        d.fileDialogCallback = onFolderChosen
        d.run()
    }

    property Translator texts: Translator { translationClassName: "Velk.Corvane.App.ExportDevices" }
}
