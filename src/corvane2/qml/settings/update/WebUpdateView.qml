import QtQuick 2.15
import "../../utils"
import "UpdateLogic.js" as UpdateLogic

// The web update: installed and offered versions, the check, the list and the installation of
// a chosen package.
Item {
    id: view

    property var velk: typeof Velk !== "undefined" ? Velk : null
    property var messageBox: typeof MessageBox !== "undefined" ? MessageBox : null
    property var uiMessenger: typeof UiMessenger !== "undefined" ? UiMessenger : null
    // Makes the UI message of a warning; the shell's message type in the program.
    property var makeMessage: null
    property string installedVersion: ""
    readonly property var downloader: velk ? velk.updateDownloader : null
    readonly property var packages: downloader ? downloader.packages : []
    property bool checkRunning: false
    property bool listening: false
    property bool allVersions: false
    property int selectedRow: -1
    readonly property bool listShown: allVersions || (downloader && downloader.newerVersionAvailable)
    readonly property string statusText: checkRunning ? tr.txt("CheckForUpdateTxt", "Searching ...")
            : packages.length > 0 ? tr.txt("NoNewUpdateTxt", "No new update available!")
                                  : tr.txt("NoPackagesTxt", "No update packages available!")

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.WebUpdateView" }

    function checkForUpdate() {
        if (checkRunning || !downloader)
            return
        checkRunning = true
        listening = true
        downloader.requestLatestPackages()
    }

    function onCheckFinished() {
        if (!listening)
            return
        listening = false
        checkRunning = false
        var error = downloader.latestInfoError()
        if (error !== 1 && messageBox)
            messageBox.error(UpdateLogic.checkErrorText(tr, error),
                             tr.txt("CheckingUpdatesErrorTitle", "Error when checking for updates"),
                             null,
                             { errorCode: velk && velk.uiHelper
                                          ? velk.uiHelper.webStartUpdateFailedErrorCode : 0 })
    }

    function toggleAllVersions() {
        allVersions = !allVersions
        selectedRow = 0
    }

    function warn(body, errorCode) {
        if (!uiMessenger || !makeMessage)
            return
        uiMessenger.send(makeMessage(tr.txt("WarningTitle", "Warning!"), body, errorCode,
                                     [{ text: tr.txt("UpdateAnywayBtn", "Update anyway"),
                                        triggered: function() {
                                            if (view.packages.length > 0)
                                                view.startInstallation()
                                        } },
                                      { text: tr.txt("AbortUpdateBtn", "Abort"),
                                        triggered: function() {} }]))
    }

    function downloadAndInstall() {
        if (selectedRow < 0 || selectedRow >= packages.length)
            return
        var info = packages[selectedRow]
        var codes = velk && velk.uiHelper ? velk.uiHelper : {}
        if (info.Type === 20)
            warn(tr.txt("MsgPreviousVersionWarning", "It's not recommended to install an old version or a release candidate. You can do it at your own risk.\nPlease keep in mind that this software version should not be used in a production system."),
                 codes.webOlderSwVersionErrorCode)
        else if (downloader.isAlreadyInstalled(info))
            warn(tr.txt("MsgAlreadyInstalledWarning", "The version you selected is already installed! Are you sure you want to continue?"),
                 codes.webTheSameSwVersionErrorCode)
        else
            startInstallation()
    }

    function startInstallation() {
        if (UpdateLogic.blockedOnBattery(velk)) {
            if (messageBox)
                messageBox.warning(tr.txt("MsgPreventUpdateOnBattery", "You are running on battery power. Please switch to AC power supply before updating."),
                                   tr.txt("PreventUpdateOnBatteryCaption", "Update prohibited"), null,
                                   { errorCode: velk.uiHelper ? velk.uiHelper.webBatterySupplyErrorCode : 0 })
            return
        }
        if (typeof screenManager !== "undefined")
            screenManager.show("UpdateSettings::StartingUpdateScreen",
                               { packageIndex: selectedRow < 0 ? 0 : selectedRow })
    }

    Connections {
        target: view.downloader
        ignoreUnknownSignals: true
        function onInfoDownloadFinished(success) { view.onCheckFinished() }
    }

    Column {
        anchors.fill: parent
        Text { font.bold: true; color: "white"; text: tr.txt("DeviceSoftwareInfoText", "Device Software") }
        Text { color: "white"; text: tr.txt("InstalledVersionInfoText", "Installed version:") }
        Text { color: "white"; text: view.installedVersion }
        Text { objectName: "statusText"; visible: !view.listShown; color: "white"; text: view.statusText }
    }
}
