import QtQuick 2.15
import Tavrin.Web.TavrinWebApi 1.0
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import "../utils"
import "../controls" as Controls
import "../screens/webbase"

// The cloud account of the unit: user name and password (masked; stored only in the cloud
// client's protected form), and a test of the pair against the cloud with a client of its own.
ScreenBase {
    id: screen

    property var settings: typeof merivane !== "undefined" && merivane ? merivane.appSettings : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property string resultText: ""
    readonly property alias controller: controller
    readonly property alias userInput: userInput
    readonly property alias passwordInput: passwordInput

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.TavrinWebSettingsScreen" }
    Translator { id: trPanel; translationClassName: "Velk.Corvane.App.WebSettingsCommandPanel" }

    caption: tr.txt("TxtCaption", "Tavrin Web")
    cacheable: false

    function enter() {
        resultText = ""
        userInput.text = settings ? settings.getCustomSetting("LastWebUser", "") : ""
        passwordInput.text = controller.rememberedPassword()
    }

    function testCredentials() {
        resultText = ""
        controller.login(settings.tavrinWebUserName, settings.tavrinWebUserPass)
    }

    function _loginResult(result) {
        settings.setCustomSetting("LastWebUser", settings.tavrinWebUserName)
        controller.storeRememberedPassword(settings.tavrinWebUserPass)
        if (result === TavrinWebApi.LoginResultSuccess) {
            settings.setCustomSetting("LastWebLoginStatus", "1")
            resultText = tr.txt("TxtLoginTestSuccess", "Success.")
        } else if (result === TavrinWebApi.LoginResultFalseCredentials) {
            settings.setCustomSetting("LastWebLoginStatus", "0")
            resultText = tr.txt("TxtLoginTestFailed",
                                "Either the username or the password is incorrect.")
        } else {
            resultText = ""
        }
    }

    TavrinWebApi {
        id: controller
        onLoginResult: screen._loginResult(loginResult)
    }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: menuButton.visible = false

        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "emptyLeft1"; enabled: false }
            CommandButton {
                objectName: "testCredentialsButton"
                commandObject: CommandBase {
                    text: trPanel.txt("TxtTestCreadentials", "Test Credentials")
                    icon: typeof design !== "undefined" ? design.icons.ok : null
                    executionEnabled: userInput.text !== "" && passwordInput.text !== ""
                    function run() {
                        running = false
                        screen.testCredentials()
                    }
                }
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top
                      leftMargin: 40; rightMargin: 40
                      topMargin: 120 }
            spacing: 24

            AccountRow {
                label: tr.txt("TxtUserName", "Username: ")
                Controls.TextInput {
                    id: userInput
                    objectName: "userInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    color: "black"
                    onTextChanged: if (screen.settings) screen.settings.tavrinWebUserName = text
                }
            }
            AccountRow {
                label: tr.txt("TxtPassword", "Password: ")
                Controls.TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    color: "black"
                    echoMode: TextInput.Password
                    passwordCharacter: "*"
                    passwordMaskDelay: 1000
                    onTextChanged: if (screen.settings) screen.settings.tavrinWebUserPass = text
                }
            }
            Text {
                objectName: "resultLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                font.pixelSize: 24
                wrapMode: Text.WordWrap
                text: screen.resultText
            }
        }
    }
}
