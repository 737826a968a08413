import QtQuick 2.15
import QtQuick.Controls 1.4
import "../utils"

// The security key dialog of an access point.
Rectangle {
    id: box
    visible: false
    color: "#303030"
    width: 560
    height: 260

    property string keyText
    property bool showCharacters: false

    signal accepted(string key)
    signal rejected()

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SettingsApBox" }

    function open() {
        keyText = ""
        visible = true
    }

    function editKey() {
        screenManager.show("Input::ValueInputScreen", {
            caption: tr.txt("WLAN_PASSWORD_CAPTION", "WiFi Password"),
            text: tr.txt("WLAN_PASSWORD_TEXT", "WiFi Password"),
            defaultValue: "",
            screenCallback: function (value) {
                if (value !== undefined && value !== null)
                    box.keyText = value
            }
        })
    }

    function accept() {
        var key = keyText
        keyText = ""
        visible = false
        accepted(key)
    }

    function reject() {
        keyText = ""
        visible = false
        rejected()
    }

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12
        Text {
            text: tr.txt("TxtContentTitleAccessPoint", "Access point settings")
            color: "white"
            font.bold: true
        }
        Row {
            spacing: 12
            Text { text: tr.txt("TxtSecurityKeyTitle", "Security Key"); color: "white" }
            // A light field, so the dark key reads on the dark box.
            Rectangle {
                width: 260
                height: keyField.implicitHeight + 8
                color: "white"
                TextInput {
                    id: keyField
                    objectName: "keyField"
                    anchors { fill: parent; leftMargin: 4; topMargin: 4 }
                    text: box.keyText
                    color: "black"
                    readOnly: true
                    echoMode: box.showCharacters ? TextInput.Normal : TextInput.Password
                }
                MouseArea { anchors.fill: parent; onClicked: box.editKey() }
            }
        }
        // The box's own label: the check box would draw its text dark on the dark box.
        Row {
            spacing: 8
            CheckBox {
                id: showCharactersBox
                objectName: "showCharactersBox"
                anchors.verticalCenter: parent.verticalCenter
                style: design.controls.checkBoxStyle
                checked: box.showCharacters
                onClicked: box.showCharacters = checked
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tr.txt("TxtShowCharacters", "Show characters")
                color: "white"
                MouseArea {
                    anchors.fill: parent
                    onClicked: box.showCharacters = !box.showCharacters
                }
            }
        }
        Row {
            spacing: 12
            Button { text: "OK"; onClicked: box.accept() }
            Button { text: "Cancel"; onClicked: box.reject() }
        }
    }
}
