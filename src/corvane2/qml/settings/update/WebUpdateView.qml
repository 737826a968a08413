import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import screens.screens 1.0
import "../../utils"
import "UpdateLogic.js" as UpdateLogic

// The web update: installed and offered versions, the check, the list and the installation of
// a chosen package.
Item {
    id: view

    property var velk: typeof Velk !== "undefined" ? Velk : null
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
        if (error !== 1)
            MessageBox.error(UpdateLogic.checkErrorText(tr, error),
                             tr.txt("CheckingUpdatesErrorTitle", "Error when checking for updates"),
                             null,
                             { errorCode: velk && velk.uiHelper
                                          ? velk.uiHelper.webStartUpdateFailedErrorCode : 0 })
    }

    function toggleAllVersions() {
        allVersions = !allVersions
        selectedRow = 0
    }

    // A warning of the device (level Warning) on the message bus: "Update anyway" or "Abort".
    function warn(body, errorCode) {
        var message = warningComponent.createObject(view, {
            title: tr.txt("WarningTitle", "Warning!"), body: body, errorCode: errorCode || 0
        })
        message.actions = [
            actionComponent.createObject(message, {
                text: tr.txt("UpdateAnywayBtn", "Update anyway"),
                run: function() {
                    if (view.packages.length > 0)
                        view.startInstallation()
                }
            }),
            actionComponent.createObject(message, { text: tr.txt("AbortUpdateBtn", "Abort") })
        ]
        UiMessenger.send(message)
    }

    Component {
        id: warningComponent
        // Native ownership kept: the message deletes itself once closed; under the engine's
        // ownership it would stay alive as a child of this view.
        UiMessage { category: 1; level: 1 }
    }
    Component {
        id: actionComponent
        UiMessageAction {
            property var run: null
            onTriggered: if (typeof run === "function") run()
        }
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
            MessageBox.warning(tr.txt("MsgPreventUpdateOnBattery", "You are running on battery power. Please switch to AC power supply before updating."),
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

    function showReleaseNotes(row) {
        selectedRow = row
        if (typeof screenManager !== "undefined")
            screenManager.show("UpdateSettings::ShowReleaseNotesScreen", { usedIndex: row })
    }

    // The installed version on the left; the state of the check or the offered packages on the
    // right; the buttons along the bottom.
    Column {
        id: deviceColumn
        x: 20
        y: 20
        width: parent.width * 0.3
        spacing: 6
        Text { font.bold: true; font.pixelSize: 20; color: "white"; text: tr.txt("DeviceSoftwareInfoText", "Device Software") }
        Text { font.pixelSize: 20; color: "white"; text: tr.txt("InstalledVersionInfoText", "Installed version:") }
        Text { objectName: "installedVersion"; font.pixelSize: 20; color: "white"; text: view.installedVersion }
    }

    Item {
        id: packageArea
        anchors { left: deviceColumn.right; right: parent.right; top: parent.top; bottom: buttons.top }
        anchors { leftMargin: 20; rightMargin: 20; topMargin: 20; bottomMargin: 20 }

        Text {
            objectName: "statusText"
            visible: !view.listShown
            font.pixelSize: 20
            color: "white"
            text: view.statusText
        }

        Text {
            id: heading
            objectName: "listHeading"
            visible: view.listShown
            font.pixelSize: 20
            font.bold: true
            color: "white"
            text: view.allVersions ? tr.txt("AllVersionsTxt", "List of all versions")
                                   : tr.txt("NewVersionTxt", "A new version is available!")
        }
        Row {
            id: columnHeaders
            visible: view.listShown
            anchors { top: heading.bottom; topMargin: 12 }
            Text { width: packageArea.width * 0.4; font.pixelSize: 18; font.bold: true; color: "#c0c0c0"; text: tr.txt("VersionLabelTxt", "Version") }
            Text { width: packageArea.width * 0.4; font.pixelSize: 18; font.bold: true; color: "#c0c0c0"; text: tr.txt("DateLabelTxt", "Date") }
            Text { width: packageArea.width * 0.2; font.pixelSize: 18; font.bold: true; color: "#c0c0c0"; text: tr.txt("InformationLabelTxt", "Information") }
        }
        ListView {
            id: packageList
            objectName: "packageList"
            visible: view.listShown
            anchors { left: parent.left; right: parent.right; top: columnHeaders.bottom; bottom: parent.bottom; topMargin: 8 }
            clip: true
            interactive: view.allVersions
            model: view.listShown ? (view.allVersions ? view.packages.length : Math.min(1, view.packages.length)) : 0
            delegate: Rectangle {
                objectName: "packageRow" + index
                readonly property var info: view.packages[index]
                readonly property bool selected: index === view.selectedRow
                width: packageList.width
                height: 56
                color: selected ? "#505050" : index % 2 ? "#262626" : "#1e1e1e"
                MouseArea { anchors.fill: parent; onClicked: view.selectedRow = index }
                Text {
                    x: 8
                    width: parent.width * 0.4 - 8
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 18
                    font.bold: parent.selected
                    color: "white"
                    elide: Text.ElideRight
                    text: info ? String(info.Version) : ""
                }
                Text {
                    x: parent.width * 0.4
                    width: parent.width * 0.4
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 18
                    font.bold: parent.selected
                    color: "white"
                    elide: Text.ElideRight
                    text: info && info.CreationDate !== undefined ? String(info.CreationDate) : ""
                }
                Rectangle {
                    objectName: "releaseNotesButton"
                    x: parent.width * 0.8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 22
                    color: "transparent"
                    border.color: "white"
                    border.width: 2
                    Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 24; font.bold: true; text: "i" }
                    MouseArea { anchors.fill: parent; onClicked: view.showReleaseNotes(index) }
                }
            }
        }
    }

    Row {
        id: buttons
        anchors { left: parent.left; bottom: parent.bottom; margins: 20 }
        spacing: 16
        UpdateButton {
            objectName: "checkForUpdateButton"
            text: tr.txt("BtnTxtCheckForNewUpdate", "Check for new update")
            enabled: !view.checkRunning
            onClicked: view.checkForUpdate()
        }
        UpdateButton {
            objectName: "allVersionsButton"
            visible: view.packages.length > 0
            text: view.allVersions ? tr.txt("BtnTxtHideOldVersions", "Hide old versions")
                                   : tr.txt("BtnTxtShowAllVersions", "Show all versions")
            onClicked: {
                view.toggleAllVersions()
                packageList.positionViewAtBeginning()
            }
        }
        UpdateButton {
            objectName: "downloadAndInstallButton"
            visible: view.listShown
            // A new check may bring fewer packages than the row chosen before.
            enabled: view.selectedRow >= 0 && view.selectedRow < view.packages.length
            text: tr.txt("TxtDownloadAndInstallUpdate", "Download & Install")
            onClicked: view.downloadAndInstall()
        }
    }
}
