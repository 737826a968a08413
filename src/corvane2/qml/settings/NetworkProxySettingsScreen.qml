import QtQuick 2.15
import "../utils"

// Proxy credentials: the user is preset, the password field always starts empty and masked.
// The stored password is never read back into the screen; it changes only when one is typed.
Rectangle {
    id: screen
    color: "#303030"
    width: 640
    height: 320

    property var settingsStore: merivane.appSettings
    property var networkController: NetworkController
    property alias userName: userField.text
    property alias password: passwordField.text
    property bool passwordEdited: false
    property var result
    readonly property alias passwordDisplayText: passwordField.displayText
    readonly property string caption: tr.txt("TxtCaption", "Proxy credential: user and password")

    signal closed()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.NetworkProxySettingsScreen" }

    function enter() {
        userField.text = settingsStore.getCustomSetting("PROXY_USER", "")
        passwordField.text = ""
        passwordEdited = false
    }

    function accept() {
        settingsStore.setCustomSetting("PROXY_USER", userField.text)
        if (passwordEdited)
            networkController.setProxyPassword(passwordField.text)
        networkController.setNetworkProxy()
        passwordField.text = ""
        close()
    }

    function close() {
        if (typeof screenManager !== "undefined" && screenManager)
            screenManager.close()
        closed()
    }

    Component.onCompleted: enter()

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12
        Text { text: screen.caption; color: "white"; font.bold: true }
        Row {
            spacing: 12
            Text { width: 160; text: tr.txt("TxtUserName", "Username: "); color: "white" }
            TextInput { id: userField; width: 300; color: "white" }
        }
        Row {
            spacing: 12
            Text { width: 160; text: tr.txt("TxtPassword", "Password: "); color: "white" }
            // The newest character stays readable until the next or for a second.
            TextInput {
                id: passwordField
                objectName: "passwordInput"
                width: 300
                color: "white"
                echoMode: TextInput.Password
                passwordCharacter: "*"
                passwordMaskDelay: 1000
                onTextEdited: screen.passwordEdited = true
            }
        }
        NetworkProxySettingsCommandPanel {
            onAccepted: screen.accept()
            onCanceled: screen.close()
        }
    }
}
