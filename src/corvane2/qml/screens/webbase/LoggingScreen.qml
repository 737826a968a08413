import QtQuick 2.15
import Tavrin.Web.TavrinWebApi 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"
import "../../controls" as Controls

// The login overlay of the cloud screen: user name, password (kept only in the cloud client's
// protected store when remembered), a two-factor code when the account asks for one.
Item {
    id: overlay

    property var controller: null
    property var settings: typeof merivane !== "undefined" && merivane ? merivane.appSettings : null
    property var messageBox: MessageBox
    property bool isLogging: false
    property bool isTwoFactorAuthentication: false
    readonly property bool rememberPassword: rememberBox.checked
    readonly property bool loggedIn: controller !== null
                                     && controller.loginStatus === TavrinWebApi.LoginStatusLoggedIn
    readonly property alias userName: userInput.text
    readonly property alias password: passwordInput.text
    readonly property alias code: codeInput.text
    readonly property bool canLogIn: isTwoFactorAuthentication ? codeInput.text !== ""
                                                               : userInput.text !== ""
                                                                 && passwordInput.text !== ""
    signal exitClicked()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.LoggingScreen" }
    Translator { id: trForm; translationClassName: "Tavrin.Merivane.App.LoggingScreenForm" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.LoggingScreenCommandPanel" }

    function logIn() {
        if (!canLogIn)
            return
        isLogging = true
        if (isTwoFactorAuthentication)
            controller.loginWithToken(codeInput.text)
        else
            controller.login(userInput.text, passwordInput.text)
    }

    function cancelLogIn() {
        controller.cancelLogin()
        isLogging = false
    }

    function _storePassword() {
        controller.storeRememberedPassword(rememberPassword ? passwordInput.text : "")
    }

    function _loginResult(result) {
        if (settings)
            settings.setCustomSetting("LastWebUser", userInput.text)
        switch (result) {
        case TavrinWebApi.LoginResultSuccess:
            if (settings)
                settings.setCustomSetting("LastWebLoginStatus", "1")
            isLogging = false
            isTwoFactorAuthentication = false
            _storePassword()
            visible = false
            break
        case TavrinWebApi.LoginResultFalseCredentials:
            isLogging = false
            isTwoFactorAuthentication = false
            controller.storeRememberedPassword("")
            if (settings)
                settings.setCustomSetting("LastWebLoginStatus", "0")
            codeInput.text = ""
            messageBox.info(tr.msg("MsgErrorLoginCredentials", "The credentials are not valid."),
                            tr.msg("MsgErrorLoginCredentialsCapt", "Invalid credentials"))
            break
        case TavrinWebApi.LoginResultTimeOut:
            isLogging = false
            _storePassword()
            codeInput.text = ""
            messageBox.info(tr.msg("MsgErrorLoginTimeOut", "The server could not be reached."),
                            tr.msg("MsgErrorLoginTimeOutCapt", "Server error"))
            break
        default:
            break
        }
    }

    onVisibleChanged: if (visible && loggedIn) visible = false
    onLoggedInChanged: if (loggedIn) visible = false

    Connections {
        target: overlay.controller
        ignoreUnknownSignals: true
        function onLoginResult(user, result) { overlay._loginResult(result) }
        function onTokenAuthenticationNeeded() {
            overlay.isLogging = false
            overlay.isTwoFactorAuthentication = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: typeof design !== "undefined" ? design.screens.generic.backgroundColor : "black"
    }
    // Touches never reach the lists below.
    MouseArea { anchors.fill: parent }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: {
            for (var button of [homeButton, menuButton, backButton])
                button.visible = false
        }

        Column {
            parent: panel.leftPanel
            CommandButton {
                objectName: "diagnosticButton"
                commandObject: CommandBase {
                    text: trPanel.txt("TxtButtonDiagnostic", "Allow Diagnostic data")
                    icon: typeof design !== "undefined" ? design.icons.loggedMessages : null
                    hasActiveState: true
                    active: overlay.settings !== null && overlay.settings.diagnosticDataEnabled === true
                    function run() {
                        overlay.settings.diagnosticDataEnabled = !overlay.settings.diagnosticDataEnabled
                        running = false
                    }
                }
            }
        }
        Column {
            parent: panel.rightPanel
            CommandButton { objectName: "emptyRight1"; enabled: false }
            CommandButton {
                objectName: "logInButton"
                visible: !overlay.isLogging
                commandObject: CommandBase {
                    text: trPanel.txt("TxtButtonLogIn", "Log In")
                    icon: typeof design !== "undefined" ? design.icons.ok : null
                    available: !overlay.isLogging
                    executionEnabled: overlay.canLogIn
                    function run() {
                        running = false
                        overlay.logIn()
                    }
                }
            }
            CommandButton {
                objectName: "cancelLogInButton"
                visible: overlay.isLogging
                commandObject: CommandBase {
                    text: trPanel.txt("TxtButtonCancelLogIn", "Cancel Logging")
                    icon: typeof design !== "undefined" ? design.icons.cancel : null
                    available: overlay.isLogging
                    function run() {
                        running = false
                        overlay.cancelLogIn()
                    }
                }
            }
            CommandButton { objectName: "emptyRight3"; enabled: false }
            CommandButton {
                objectName: "exitButton"
                commandObject: CommandBase {
                    text: trPanel.txt("TxtButtonExit", "Exit")
                    icon: typeof design !== "undefined" ? design.icons.exit : null
                    function run() {
                        running = false
                        overlay.exitClicked()
                    }
                }
            }
        }

        Column {
            objectName: "loginRows"
            anchors { left: parent.left; right: parent.right; top: parent.top
                      leftMargin: 40; rightMargin: 40
                      topMargin: 120 }
            spacing: 24
            visible: !overlay.isLogging

            AccountRow {
                label: trForm.txt("TxtUserName", "Username: ")
                dimmed: overlay.isTwoFactorAuthentication
                Controls.TextInput {
                    id: userInput
                    objectName: "userInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    enabled: !overlay.isTwoFactorAuthentication
                    color: "black"
                    text: overlay.settings ? overlay.settings.getCustomSetting("LastWebUser", "") : ""
                }
            }
            AccountRow {
                label: trForm.txt("TxtPassword", "Password: ")
                dimmed: overlay.isTwoFactorAuthentication
                Controls.TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    enabled: !overlay.isTwoFactorAuthentication
                    color: "black"
                    // A typed character shows for a second, then only "*".
                    echoMode: TextInput.Password
                    passwordCharacter: "*"
                    passwordMaskDelay: 1000
                    text: overlay.controller ? overlay.controller.rememberedPassword() : ""
                }
            }
            AccountRow {
                visible: overlay.isTwoFactorAuthentication
                label: trForm.txt("TxtAuthenticationCode", "Authentication Code: ")
                Controls.TextInput {
                    id: codeInput
                    objectName: "codeInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    color: "black"
                    inputMethodHints: Qt.ImhDigitsOnly
                }
            }
            Row {
                spacing: 16
                Controls.CheckBox {
                    id: rememberBox
                    objectName: "rememberPassword"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !overlay.isTwoFactorAuthentication
                    checked: overlay.settings !== null
                             && overlay.settings.getCustomSetting("ImportExportProjectRememberPassword", "OFF") === "ON"
                    onClicked: {
                        if (overlay.settings)
                            overlay.settings.setCustomSetting("ImportExportProjectRememberPassword",
                                                              checked ? "ON" : "OFF")
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: rememberBox.enabled ? "white" : "#909090"
                    font.pixelSize: 24
                    text: trForm.txt("TxtRememberPassword", "Remember Password")
                }
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 16
            visible: overlay.isLogging
            Controls.WaitingAnimation {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
            }
            Text {
                objectName: "loggingText"
                color: "white"
                font.pixelSize: 24
                text: tr.txt("TryingToLogin", "Trying to log in ...")
            }
        }
    }
}
