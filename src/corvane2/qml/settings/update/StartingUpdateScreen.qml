import QtQuick 2.15
import screens.screens 1.0
import "../../utils"
import "UpdateLogic.js" as UpdateLogic

// "UpdateSettings::StartingUpdateScreen": downloads the chosen package with a progress box and
// starts the installation (a restart of the unit) once the download is whole.
ScreenBase {
    id: screen

    property int packageIndex: 0
    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    property var waitingBox: typeof waitingBox_Main !== "undefined" ? waitingBox_Main : null
    readonly property var downloader: velk ? velk.updateDownloader : null
    property bool listening: false

    // The status bar goes on naming the update menu, which stays in sight under the download.
    caption: menuTr.txt("TxtCaptionManagingUpdates", "Managing Updates")
    cacheable: false
    rememberThisScreen: false

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.StartingUpdateScreen" }
    Translator { id: menuTr; translationClassName: "Tavrin.Merivane.App.UpdateMenuScreen" }

    function enter() {
        listening = true
        if (waitingBox) {
            waitingBox.rotationAnimationEnabled = false
            waitingBox.cancelButtonEnabled = true
            waitingBox.visible = true
        }
        updateTitle()
        downloader.startDownload(packageIndex)
    }

    function updateTitle() {
        if (!waitingBox || !downloader)
            return
        waitingBox.progressValue = downloader.downloadProgress
        waitingBox.textTitle = downloader.downloadProgress === 0
                ? tr.txt("Txt1DownloadProgressBar", "Connecting to update server...")
                : tr.txt("Txt2DownloadProgressBar", "Installation will start after download. Downloading package...")
    }

    // The operator closed the waiting box: no error box for the cancel.
    function cancelByOperator() {
        listening = false
        downloader.cancelDownload()
        if (typeof screenManager !== "undefined")
            screenManager.close()
    }

    Connections {
        target: screen.waitingBox
        ignoreUnknownSignals: true
        function onBoxClosed() { screen.cancelByOperator() }
    }

    Connections {
        target: screen.listening ? screen.downloader : null
        ignoreUnknownSignals: true
        function onDownloadProgressChanged(percent) { screen.updateTitle() }
        function onDownloadFinished(success) {
            if (success)
                screen.downloader.startUpdate()
        }
        function onDownloadFailed(error) {
            if (screen.waitingBox)
                screen.waitingBox.visible = false
            if (screen.messageBox)
                screen.messageBox.error(UpdateLogic.downloadErrorText(tr, error),
                                        tr.txt("update_error_title", "Update Error:"),
                                        function() {
                                            if (typeof screenManager !== "undefined")
                                                screenManager.close()
                                        })
        }
        function onDownloadCanceled() {
            if (screen.waitingBox)
                screen.waitingBox.visible = false
        }
    }
}
