import QtQuick 2.15

// A bar of steps: the steps up to the current one filled; a tap on a step makes it current.
Item {
    id: bar

    property int steps: 0
    property int currentStep: 0
    property int visibleHeight: 20

    implicitWidth: visibleHeight

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: bar.visibleHeight
        color: "white"
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: bar.steps
            Item {
                objectName: "step" + index
                readonly property bool filled: index <= bar.currentStep
                width: bar.steps > 0 ? bar.width / bar.steps : 0
                height: bar.height
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: bar.visibleHeight
                    color: parent.filled ? design.controls.progressBar.foregroundColor : "white"
                    radius: design.controls.progressBar.innerCornerRadius
                    border.color: design.colors.backgroundClearGrey
                    border.width: 2
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.currentStep = index
                }
            }
        }
    }
}
