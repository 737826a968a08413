import QtQuick 2.15

// Four step buttons on the right edge of the 3D view: +step and +small step 64 and 128 pixels
// below the top, -step and -small step 64 and 128 pixels above the bottom, each labelled with
// its unit. A tap flashes the button and hands the signed step to the owner's step action.
Item {
    id: steps

    property real step: 1
    property real smallStep: 0.1
    property string unit: "°"
    // Called with the signed step.
    property var stepAction: null

    function label(value) {
        return (value > 0 ? "+" : "") + value + unit
    }

    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
    width: 64

    Repeater {
        model: [
            { name: "stepPlusButton", value: steps.step, top: 64 },
            { name: "stepSmallPlusButton", value: steps.smallStep, top: 128 },
            { name: "stepSmallMinusButton", value: -steps.smallStep, bottom: 128 },
            { name: "stepMinusButton", value: -steps.step, bottom: 64 }
        ]
        Item {
            id: button
            objectName: modelData.name
            readonly property string text: steps.label(modelData.value)
            readonly property bool flashing: flash.running || area.pressed
            width: 64
            height: 64
            y: modelData.top !== undefined ? modelData.top : steps.height - modelData.bottom - height
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: button.flashing ? "#C1E737"
                                       : typeof design !== "undefined"
                                         ? design.misc.floatingObject.backgroundColor : "#303030"
                opacity: button.flashing || typeof design === "undefined"
                         ? 0.9 : design.misc.floatingObject.opacity
            }
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                color: button.flashing ? "black" : "white"
                font.pixelSize: 20
                font.bold: true
                text: button.text
            }
            Timer { id: flash; interval: 150 }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: {
                    flash.restart()
                    if (typeof steps.stepAction === "function")
                        steps.stepAction(modelData.value)
                }
            }
        }
    }
}
