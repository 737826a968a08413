import QtQuick 2.15

// Four step buttons on the right edge of the 3D view: +step and +small step at the top, -step and
// -small step at the bottom, each labelled with its unit.
Item {
    id: steps

    property real step: 1
    property real smallStep: 0.1
    property string unit: "°"
    // Called with the signed step.
    property var stepAction: null

    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
    width: 64

    Repeater {
        model: [
            { value: steps.step, y: 64 },
            { value: steps.smallStep, y: 128 },
            { value: -steps.smallStep, y: -192 },
            { value: -steps.step, y: -128 }
        ]
        Rectangle {
            objectName: "stepButton" + (modelData.value > 0 ? "+" : "") + modelData.value
            width: 64
            height: 64
            y: modelData.y >= 0 ? modelData.y : steps.height + modelData.y
            radius: 6
            color: area.pressed ? "#C1E737" : "#B3303030"
            border.color: "white"
            Text {
                anchors.centerIn: parent
                color: area.pressed ? "black" : "white"
                font.pixelSize: 18
                text: (modelData.value > 0 ? "+" : "") + modelData.value + steps.unit
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: if (steps.stepAction) steps.stepAction(modelData.value)
            }
        }
    }
}
