import QtQuick 2.15
import screens.screens 1.0
import "../utils"
import "../controls" as Controls
import "../screens/webbase"
import Tavrin.UiMessenger 1.0

// Proxy credentials: the user is preset, the password field always starts empty and masked.
// The stored password is never read back into the screen; it changes only when one is typed.
ScreenBase {
    id: screen

    property var settingsStore: merivane.appSettings
    property var networkController: NetworkController
    property alias userName: userField.text
    property alias password: passwordField.text
    property bool passwordEdited: false
    readonly property alias passwordDisplayText: passwordField.displayText

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.NetworkProxySettingsScreen" }

    caption: tr.txt("TxtCaption", "Proxy credential: user and password")
    cacheable: false

    function enter() {
        userField.text = settingsStore.getCustomSetting("PROXY_USER", "")
        passwordField.text = ""
        passwordEdited = false
    }

    function accept() {
        settingsStore.setCustomSetting("PROXY_USER", userField.text)
        // A password that cannot be stored protected is not stored: the operator is told and
        // stays here with what was typed, to try again or cancel.
        if (passwordEdited && !networkController.setProxyPassword(passwordField.text)) {
            UiMessenger.send(passwordNotStoredComponent.createObject(screen))
            return
        }
        networkController.setNetworkProxy()
        passwordField.text = ""
        result = userField.text
        screenManager.close()
    }

    function cancel() {
        passwordField.text = ""
        screenManager.close()
    }

    Component.onCompleted: enter()

    Component {
        id: passwordNotStoredComponent
        UiMessage {
            title: tr.txt("TxtPasswordNotStoredTitle", "Proxy password")
            body: tr.txt("TxtPasswordNotStored",
                         "The proxy password could not be stored. The password stored before stays in use.")
            category: 0
            level: 0
            msgButtons: UiMessage.ButtonOk
        }
    }

    NetworkProxySettingsCommandPanel {
        id: panel
        anchors.fill: parent
        screen: screen

        Column {
            anchors { left: parent.left; right: parent.right; top: parent.top
                      leftMargin: 40; rightMargin: 40
                      topMargin: 120 }
            spacing: 24

            AccountRow {
                label: tr.txt("TxtUserName", "Username: ")
                Controls.TextInput {
                    id: userField
                    objectName: "userInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    color: "black"
                }
            }
            AccountRow {
                label: tr.txt("TxtPassword", "Password: ")
                // The newest character stays readable until the next or for a second.
                Controls.TextInput {
                    id: passwordField
                    objectName: "passwordInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    color: "black"
                    echoMode: TextInput.Password
                    passwordCharacter: "*"
                    passwordMaskDelay: 1000
                    onTextEdited: screen.passwordEdited = true
                }
            }
        }
    }
}
