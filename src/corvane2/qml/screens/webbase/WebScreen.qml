import QtQuick 2.15
import Tavrin.Dialogs.Models 1.0
import Tavrin.Projects.Models 1.0
import Tavrin.Web.TavrinWebApi 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"
import "../../controls" as Controls

// The projects on the unit, on the cloud and in both places, with upload (after the database
// repair), download, share and logout; the login overlay lies over it until the cloud client
// is logged in.
ScreenBase {
    id: screen

    property var controller: typeof tavrinWebApiController !== "undefined" ? tavrinWebApiController
                                                                           : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    property var translationHelper: typeof merivane !== "undefined" && merivane
                                    ? merivane.translationHelper : null
    property var uiHelper: typeof Velk !== "undefined" && Velk ? Velk.uiHelper : null
    // How often the lists are refreshed while nothing is downloaded.
    property int refreshIntervalMs: 10000

    readonly property bool loggedIn: controller !== null
                                     && controller.loginStatus === TavrinWebApi.LoginStatusLoggedIn
    readonly property bool loggingIn: controller !== null
                                      && controller.loginStatus === TavrinWebApi.LoginStatusLoggingIn
    property int currentTab: 0
    // The ticked rows of each tab, counted by the lists themselves: a transfer clears the ticks
    // of the rows it takes, and a row kept from an earlier visit keeps its tick.
    readonly property int webDownloadSelections: controller && controller.webProjects
                                                 ? controller.webProjects.selectedCount : 0
    readonly property int localUploadSelections: controller && controller.localProjects
                                                 ? controller.localProjects.selectedCount : 0
    readonly property int localAndWebSelections: controller && controller.localAndWebProjects
                                                 ? controller.localAndWebProjects.selectedCount : 0
    property string shareAddress: ""
    property bool shareDownloadable: false
    property date shareEndDate: new Date()
    property bool waiting: false
    property string waitingText: ""
    property string userLogo: ""
    property string companyLogo: ""
    // A list that could not be fetched is told once, not at every refresh while the cloud stays
    // away: again after a list came, on the next visit, or when the operator taps Refresh.
    property bool listFailureTold: false
    readonly property alias overlay: overlay
    readonly property alias commands: commands
    readonly property alias refreshTimer: refreshTimer
    readonly property var proxies: [localProxy, webProxy, bothProxy]
    readonly property var columnWidths: {
        var rest = Math.max(0, listArea.width - 120)
        return [120, rest * 0.34, rest * 0.2, rest * 0.24, rest * 0.22]
    }

    signal uploadSelectionChanged()
    signal downloadSelectionChanged()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.WebScreen" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.WebScreenCommandPanel" }

    caption: tr.txt("TxtCaption", "Project Management")
    cacheable: false

    function enter() {
        if (controller && !controller.localProjectList)
            controller.localProjectList = localProjects
        overlay.visible = !loggedIn
        listFailureTold = false
        if (loggedIn)
            controller.queryRemoteProjects()
    }

    function leave() {
        if (controller && !overlay.rememberPassword)
            controller.storeRememberedPassword("")
    }

    function tickChanged(tab, checked) {
        if (tab !== 1)
            uploadSelectionChanged()
        if (tab !== 0)
            downloadSelectionChanged()
    }

    function showWaiting(text) {
        waitingText = text
        waiting = true
    }

    function createLink() {
        controller.lastRequestType = 0
        showWaiting(tr.txt("CreatingLinkForProject", "Creating link for project ..."))
        controller.createLinkToProject(currentTab, shareDownloadable, shareEndDate)
    }

    function cancelShare() {
        controller.lastRequestType = 2
        controller.cancelShare()
        waiting = false
    }

    function _error(errorCode) {
        waiting = false
        var caption = tr.msg("MsgErrorCapt", "File transfer error")
        var text = translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode) : ""
        if (controller.lastRequestType === 0) {
            caption = tr.msg("MsgErrorCreateLink", "Link creation error")
        } else if (controller.lastRequestType === 1) {
            caption = tr.msg("MsgErrorSendingLink", "Project sharing error")
        } else if (controller.lastRequestType === 2) {
            caption = tr.msg("MsgErrorCanceled", "Operation cancelled")
            text = tr.msg("MsgErrorCanceledByUser", "Operation cancelled by user")
        }
        controller.lastRequestType = -1
        messageBox.info(text, caption)
    }

    // The rows shown stay as the last list gave them; running transfers go on.
    function _listFailed(errorCode) {
        if (listFailureTold)
            return
        listFailureTold = true
        var reason = translationHelper ? translationHelper.errorMessageFromErrorCode(errorCode) : ""
        var text = tr.msg("MsgProjectListError",
                          "The list of projects on Tavrin Web could not be fetched.")
        messageBox.error(reason ? text + "\n" + reason : text,
                         tr.msg("MsgProjectListErrorCapt", "Project list"), null,
                         { errorCode: errorCode })
    }

    onCurrentTabChanged: {
        uploadSelectionChanged()
        downloadSelectionChanged()
    }

    Connections {
        target: screen.controller
        ignoreUnknownSignals: true
        function onLoginStatusChanged() {
            if (screen.loggedIn) {
                screen.controller.queryRemoteProjects()
                screen.controller.queryClientLogos()
            }
        }
        function onLinkInfoReceived(projectId, linkId) {
            screen.controller.lastRequestType = -1
            screen.controller.lastRequestType = 1
            screen.showWaiting(tr.txt("SendingLinkTo", "Sending link to ") + screen.shareAddress
                               + " ...")
            screen.controller.sendLinkProject(projectId, linkId, screen.shareAddress)
        }
        function onSendLinkConfirmationReceived(sent) {
            screen.controller.lastRequestType = -1
            screen.waiting = false
        }
        function onLogoPathsReceived(user, company) {
            screen.userLogo = user
            screen.companyLogo = company
        }
        function onErrorOccurred(errorCode) { screen._error(errorCode) }
        function onProjectListFailed(errorCode) { screen._listFailed(errorCode) }
        function onProjectsChanged() { screen.listFailureTold = false }
    }

    Timer {
        id: refreshTimer
        objectName: "refreshTimer"
        interval: screen.refreshIntervalMs
        repeat: true
        running: screen.loggedIn && screen.visible && screen.controller !== null
                 && !screen.controller.downloadInProgress
        onTriggered: screen.controller.refreshProjectsList()
    }

    // The unit's projects, as the cloud client reads them.
    ProjectListModel { id: localProjects }
    ImportExportProjectsProxyModel {
        id: localProxy
        sourceModel: screen.controller ? screen.controller.localProjects : null
    }
    ImportExportProjectsProxyModel {
        id: webProxy
        sourceModel: screen.controller ? screen.controller.webProjects : null
    }
    ImportExportProjectsProxyModel {
        id: bothProxy
        sourceModel: screen.controller ? screen.controller.localAndWebProjects : null
    }

    QtObject {
        id: commands
        readonly property bool idle: !screen.waiting && !screen.loggingIn
        property FixProjectDatabase fix: FixProjectDatabase { }
        property CommandBase upload: CommandBase {
            text: trPanel.txt("TxtButtonUpload", "Upload")
            icon: typeof design !== "undefined" ? design.icons.upload : null
            available: (screen.localUploadSelections > 0 || screen.localAndWebSelections > 0)
                       && !(screen.controller && screen.controller.uploadInProgress)
            executionEnabled: commands.idle
            function run() {
                var tab = screen.currentTab
                commands.fix.projectPathList = screen.controller.uploadedProjectPaths(tab)
                commands.fix.executionAfterProjectsFixed = function(errorText, errorCode) {
                    commands.upload.running = false
                    if (errorText || errorCode) {
                        screen.messageBox.error(errorText, trPanel.msg("TxtButtonUpload", "Upload"),
                                                null, { errorCode: screen.uiHelper
                                                        ? screen.uiHelper.webScreenUploadErrorCode : 0 })
                        return
                    }
                    screen.controller.uploadProject(tab)
                }
                commands.fix.execute()
            }
        }
        property CommandBase cancelUploads: CommandBase {
            text: trPanel.txt("TxtButtonCancelUpload", "Cancel Uploads")
            icon: typeof design !== "undefined" ? design.icons.cancel : null
            available: screen.controller !== null && screen.controller.uploadInProgress
            function run() {
                screen.controller.cancelUploads()
                running = false
            }
        }
        property CommandBase download: CommandBase {
            text: trPanel.txt("TxtButtonDownload", "Download")
            icon: typeof design !== "undefined" ? design.icons.download : null
            available: (screen.webDownloadSelections > 0 || screen.localAndWebSelections > 0)
                       && !(screen.controller && screen.controller.downloadInProgress)
            executionEnabled: commands.idle
            function run() {
                screen.controller.downloadProject(screen.currentTab)
                running = false
            }
        }
        property CommandBase cancelDownloads: CommandBase {
            text: trPanel.txt("TxtButtonCancelDownload", "Cancel Downloads")
            icon: typeof design !== "undefined" ? design.icons.cancel : null
            available: screen.controller !== null && screen.controller.downloadInProgress
            function run() {
                screen.controller.cancelDownloads()
                running = false
            }
        }
        property CommandBase logout: CommandBase {
            text: trPanel.txt("TxtBtnLogout", "Log out")
            icon: typeof design !== "undefined" ? design.icons.buttonLogout : null
            executionEnabled: commands.idle
            function run() {
                running = false
                screen.controller.logout()
                screen.screens.close()
            }
        }
        property CommandBase refresh: CommandBase {
            text: trPanel.txt("TxtBtnRefreshProjects", "Refresh")
            icon: typeof design !== "undefined" ? design.icons.buttonRefreshValidation : null
            available: !screen.controller || !screen.controller.downloadInProgress
            executionEnabled: commands.idle
            function run() {
                screen.listFailureTold = false
                screen.controller.refreshProjectsList()
                running = false
            }
        }
        property CommandBase share: CommandBase {
            text: screen.waiting ? trPanel.txt("TxtBtnCancelShare", "Cancel")
                                 : trPanel.txt("TxtBtnShareProject", "Share")
            icon: typeof design === "undefined" ? null
                                                : screen.waiting ? design.icons.cancel
                                                                 : design.icons.buttonShare
            available: screen.waiting || screen.webDownloadSelections === 1
                       || screen.localAndWebSelections === 1
            function run() {
                if (screen.waiting) {
                    running = false
                    screen.cancelShare()
                    return
                }
                var shown = screen.screens.show("Input::EmailInputScreen", {
                    // The status bar names what the address is for.
                    caption: commands.share.text,
                    screenCallback: function(result) {
                        commands.share.running = false
                        if (!result || !result.email)
                            return
                        screen.shareAddress = result.email
                        screen.shareDownloadable = result.downloadable === true
                        screen.shareEndDate = result.endDate ? result.endDate : new Date()
                        screen.createLink()
                    }
                })
                if (!shown)
                    running = false
            }
        }
    }

    CommandPanelBase {
        id: panel
        objectName: "webPanel"
        anchors.fill: parent
        visible: screen.loggedIn
        Component.onCompleted: {
            for (var button of [homeButton, menuButton, backButton])
                button.visible = false
        }

        Column {
            parent: panel.leftPanel
            Item {
                width: panel.rasterWidth
                height: uploadButton.height
                CommandButton { id: uploadButton; objectName: "uploadButton"; commandObject: commands.upload; alwaysVisible: false }
                CommandButton { objectName: "cancelUploadsButton"; commandObject: commands.cancelUploads; alwaysVisible: false }
            }
            CommandButton { objectName: "emptyLeft2"; enabled: false }
            Item {
                width: panel.rasterWidth
                height: uploadButton.height
                CommandButton { objectName: "downloadButton"; commandObject: commands.download; alwaysVisible: false }
                CommandButton { objectName: "cancelDownloadsButton"; commandObject: commands.cancelDownloads; alwaysVisible: false }
            }
            CommandButton { objectName: "logoutButton"; commandObject: commands.logout }
            CommandButton { objectName: "refreshButton"; commandObject: commands.refresh; alwaysVisible: false }
            CommandButton { objectName: "shareButton"; commandObject: commands.share; alwaysVisible: false }
        }

        Item {
            id: listArea
            anchors { fill: parent; bottomMargin: bottomBar.height }

            Controls.TabControl {
                id: tabs
                objectName: "tabs"
                width: parent.width
                model: [tr.txt("WebScrTabCptLocal", "Local"), tr.txt("WebScrTabCptWeb", "On Tavrin Web"),
                        tr.txt("WebScrTabCptBoth", "On Tavrin Web and Local")]
                currentIndex: screen.currentTab
                onCurrentIndexChanged: screen.currentTab = currentIndex
            }

            Repeater {
                model: 3
                Item {
                    id: tabPage
                    objectName: "tab" + index
                    anchors { left: parent.left; right: parent.right; top: tabs.bottom
                              bottom: parent.bottom }
                    visible: screen.currentTab === index
                    TavrinWebProjectsListViewHeader {
                        id: header
                        objectName: "header" + index
                        width: parent.width
                        tab: index
                        proxyModel: screen.proxies[index]
                        columnWidths: screen.columnWidths
                    }
                    ListView {
                        objectName: "list" + index
                        anchors { left: parent.left; right: parent.right; top: header.bottom
                                  bottom: parent.bottom }
                        clip: true
                        model: screen.proxies[index]
                        delegate: TavrinWebProjectListItem {
                            width: ListView.view.width
                            tab: tabPage.tabIndex
                            item: model.modelData_ProjectItem
                            columnWidths: screen.columnWidths
                            onTicked: screen.tickChanged(tab, checked)
                        }
                    }
                    readonly property int tabIndex: index
                }
            }
        }

        Rectangle {
            id: bottomBar
            objectName: "bottomBar"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 64
            color: "#202020"
            Image {
                anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
                height: parent.height - 8
                fillMode: Image.PreserveAspectFit
                source: screen.companyLogo
            }
            Text {
                objectName: "loggedInAs"
                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 20
                text: tr.txt("LoggedInUserLabel", "Logged in as: ")
                      + (screen.loggedIn ? screen.controller.currentUser : " ...")
            }
            Image {
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                height: parent.height - 8
                fillMode: Image.PreserveAspectFit
                source: screen.userLogo
            }
        }

        Rectangle {
            objectName: "waitingCover"
            anchors.fill: listArea
            color: "#a0000000"
            visible: screen.waiting || screen.loggingIn
            MouseArea { anchors.fill: parent }
            Column {
                anchors.centerIn: parent
                spacing: 16
                Controls.WaitingAnimation {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 96
                    height: 96
                }
                Text {
                    objectName: "waitingText"
                    color: "white"
                    font.pixelSize: 24
                    text: screen.loggingIn ? tr.txt("TryingToLogin", "Trying to log in ...")
                                           : screen.waitingText
                }
            }
        }
    }

    LoggingScreen {
        id: overlay
        objectName: "loginOverlay"
        anchors.fill: parent
        controller: screen.controller
        onExitClicked: screen.screens.close()
    }
}
