import QtQuick 2.15
import screens.screens 1.0
import "../../utils"
import "UpdateLogic.js" as UpdateLogic

// The update from a package file on a USB drive.
Item {
    id: view

    property var velk: typeof Velk !== "undefined" ? Velk : null
    // Runs the USB-drive file dialog with the question; calls back with the chosen path.
    property var fileDialog: null
    property string installedVersion: ""

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.USBUpdateView" }

    function executeUsbUpdate() {
        if (UpdateLogic.blockedOnBattery(velk)) {
            MessageBox.warning(tr.txt("MsgPreventUpdateOnBattery", "You are running on battery power. Please switch to AC power supply before updating."),
                               "UPDATE PROHIBITED", null,
                               { errorCode: velk.uiHelper ? velk.uiHelper.usbBatterySupplyErrorCode : 0 })
            return
        }
        if (!fileDialog)
            return
        fileDialog.msgBoxText = tr.txt("MsgConfirmUsbUpdate", "Do you want to update firmware from USB?")
        fileDialog.msgBoxCaption = tr.txt("MsgConfirmUsbUpdateCaption", "Confirmation required")
        fileDialog.nameFilters = ["*.swu"]
        fileDialog.fileSelection = true
        fileDialog.disallowBrowsingUp = false
        fileDialog.allowCreateFolder = false
        fileDialog.fileDialogCallback = function(paths) {
            // The dialog hands back its choice as a list.
            var path = Array.isArray(paths) || (paths && typeof paths === "object")
                    ? (paths.length > 0 ? String(paths[0]) : "") : String(paths || "")
            // Once the call returns the package is on the SD card, or the system refused it
            // (and said why): either way the stick is no longer needed.
            if (path !== "")
                view.velk.system.startSoftwareUpdateFromCustomLocation(path)
            if (fileDialog.onUSBAccessFinalized)
                fileDialog.onUSBAccessFinalized()
        }
        fileDialog.run()
    }

    Column {
        x: 20
        y: 20
        spacing: 6
        Text { font.bold: true; font.pixelSize: 20; color: "white"; text: tr.txt("DeviceSoftwareInfoText", "Device Software") }
        Text { font.pixelSize: 20; color: "white"; text: tr.txt("InstalledVersionInfoText", "Installed version:") }
        Text { font.pixelSize: 20; color: "white"; text: view.installedVersion }
    }

    UpdateButton {
        objectName: "executeUsbUpdateButton"
        anchors { left: parent.left; bottom: parent.bottom; margins: 20 }
        text: tr.txt("TxtExecuteUsbUpdateBtn", "Execute USB Update")
        onClicked: view.executeUsbUpdate()
    }
}
