import QtQuick 2.15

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
        // The bar and its percentage beside it, both readable on the dark screen.
        Item {
            objectName: "progress"
            readonly property real fraction: Math.max(0, Math.min(1, form.progress / 100))
            width: parent.width
            height: 40
            Rectangle {
                id: frame
                anchors { left: parent.left; right: percent.left; rightMargin: 16 }
                height: parent.height
                color: "#101010"
                border.color: "#9a9a9a"
                border.width: 2
                Rectangle {
                    objectName: "progressFill"
                    x: 3
                    y: 3
                    height: parent.height - 6
                    width: parent.parent.fraction * (parent.width - 6)
                    color: typeof design !== "undefined" ? design.controls.progressBar.foregroundColor
                                                         : "#b5d334"
                }
            }
            Text {
                id: percent
                objectName: "progressText"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 90
                horizontalAlignment: Text.AlignRight
                color: "white"
                font.pixelSize: 24
                text: Math.round(form.progress) + "%"
            }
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
