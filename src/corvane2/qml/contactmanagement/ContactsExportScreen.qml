import QtQuick 2.15
import Tavrin.Application 1.0
import Tavrin.Shared.FileIO 1.0
import screens.screens 1.0
import utils.contactmanagement 1.0
import velk.controls 1.0
import "../utils"

// Copies the global contact database and then the global logos folder into the chosen folder
// of the USB drive, each under its own name, with the progress of the copy running.
ScreenBase {
    id: screen

    property string destination: ""
    // The USB drive file dialog command that locked the drive, released when the copy ends.
    property var usbAccess: null
    property var screens: screenManager
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    property var exportHelper: ownExportHelper
    property int stage: 0
    // The last error of the copy (FileCopyController.Error).
    property int copyError: 0
    readonly property string databasePath: exportHelper ? exportHelper.globalContactsDBPath() : ""
    readonly property string logosPath: MetaModels.stateData ? MetaModels.stateData.globalLogosDirectory() : ""
    readonly property alias copier: copier

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ExportContacts" }

    caption: tr.txt("ExportCaption", "Contacts Export")

    function lastElement(path) {
        var parts = String(path).split("/").filter(function(part) { return part.length > 0 })
        return parts.length > 0 ? parts[parts.length - 1] : ""
    }

    function releaseUsb() {
        if (usbAccess)
            usbAccess.onUSBAccessFinalized()
        usbAccess = null
    }

    function start() {
        stage = 0
        copyError = 0
        copier.reset()
        copier.copyDatabaseFile(databasePath, destination + "/" + lastElement(databasePath))
    }
    // Once, when the screen opens: entering it again as a message box over it closes must not
    // copy everything anew.
    function init() { start() }

    ExportHelper { id: ownExportHelper }

    FileCopyController {
        id: copier
        onOperationCompleted: {
            if (screen.stage === 0) {
                screen.stage = 1
                copier.reset()
                copier.copyDirectory(screen.logosPath,
                                     screen.destination + "/" + screen.lastElement(screen.logosPath))
                return
            }
            screen.stage = 2
            screen.releaseUsb()
            screen.messageBox.info(tr.txt("ExportedMessage", "Contacts exported. Close this dialog and then you can safely remove USB stick."),
                                   tr.txt("ExportedCaption", "Contacts Exported"),
                                   function() { screen.screens.close() })
        }
        // The screen has no way back of its own: it goes when the message is confirmed.
        onOperationCanceled: {
            screen.stage = 2
            screen.releaseUsb()
            screen.messageBox.info(tr.txt("CanceledMessage", "Contacts export canceled."),
                                   tr.txt("CanceledCaption", "Contacts Export Canceled"),
                                   function() { screen.screens.close() })
        }
        onErrorOccurred: screen.copyError = errorCode
        // The drive is free again and nothing more is copied; the message carries the copy's code.
        onOperationFailed: {
            screen.stage = 2
            screen.releaseUsb()
            var helper = typeof merivane !== "undefined" && merivane ? merivane.errorCodeHelper : null
            screen.messageBox.error(tr.txt("FailedMessage", "Contacts export failed."),
                                    tr.txt("FailedCaption", "Contacts Export Failed"),
                                    function() { screen.screens.close() },
                                    { errorCode: helper ? helper.fileCopyErrorCode(screen.copyError).errorCode : 0 })
        }
    }

    // Its own ground, as the other copy screens have: the texts are white.
    Rectangle { anchors.fill: parent; color: "#202020" }

    Column {
        anchors.centerIn: parent
        spacing: 12
        Text {
            objectName: "stageText"
            color: "white"
            text: (screen.stage === 0 ? tr.txt("CopyingDatabase", "Copying Global contacts Database:")
                                      : tr.txt("CopyingLogos", "Copying Global Logos directory:"))
                  + " " + (screen.stage === 0 ? screen.databasePath : screen.logosPath)
        }
        Text {
            objectName: "progressText"
            color: "white"
            text: (copier.totalBytes > 0 ? Math.floor(copier.processedBytes * 100 / copier.totalBytes) : 0) + " %"
        }
        // A copy to a slow drive can be stopped; what it wrote is taken away again.
        CommandButton {
            objectName: "cancelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: screen.stage < 2
            enabled: true
            text: tr.txt("CancelExport", "Cancel")
            onClicked: copier.abort()
        }
    }
}
