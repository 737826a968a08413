import QtQuick 2.15
import "../controls"

// What a project copy shows: the label, the projects, the progress and the cancel button
// while the copy runs.
Item {
    id: form

    property string label: ""
    property string projects: ""
    property real progress: 0
    property bool cancelVisible: false
    property string cancelText: ""
    signal cancelClicked()

    Rectangle { anchors.fill: parent; color: "#202020" }

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 60; rightMargin: 60 }
        spacing: 24
        Text {
            objectName: "label"
            color: "white"
            font.pixelSize: 24
            text: form.label
        }
        Text {
            objectName: "projects"
            width: parent.width
            color: "white"
            font.pixelSize: 24
            font.bold: true
            wrapMode: Text.Wrap
            text: form.projects
        }
        ProgressBar {
            objectName: "progress"
            width: parent.width
            height: 48
            value: form.progress
        }
    }
    Rectangle {
        objectName: "cancelButton"
        anchors { left: parent.left; bottom: parent.bottom; margins: 20 }
        visible: form.cancelVisible
        width: 200
        height: 64
        radius: 6
        color: "#8a2a2a"
        Text {
            anchors.centerIn: parent
            color: "white"
            font.pixelSize: 22
            text: form.cancelText
        }
        MouseArea { anchors.fill: parent; onClicked: form.cancelClicked() }
    }
}
