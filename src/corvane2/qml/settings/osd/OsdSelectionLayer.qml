import QtQuick 2.15
import "OsdSettingsLogic.js" as Logic

// The selectable elements over the displayed video picture. Positions and sizes are scaled from
// the video screen to the displayed size; a drop moves the element to the nearest cell.
Item {
    id: layer

    property var elementModel: VideoOverlayElementListModel
    property real videoScreenWidth: 1920
    property real videoScreenHeight: 1080
    property bool dragEnabled: true
    property var selectedElement: null
    // Draws the texts in their boxes where no video painter shows the overlay underneath.
    property bool showContent: false

    readonly property real scaleX: width / videoScreenWidth
    readonly property real scaleY: height / videoScreenHeight
    readonly property real cellWidth: width / Logic.columnCount
    readonly property real cellHeight: height / Logic.rowCount

    signal elementDropped(var element)

    clip: true

    function dropElement(element, x, y) {
        element.row = Logic.dropCell(y, cellHeight, Logic.rowCount)
        element.column = Logic.dropCell(x, cellWidth, Logic.columnCount)
        elementDropped(element)
    }

    Connections {
        target: layer.elementModel
        function onModelReset() { layer.selectedElement = null }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: layer.selectedElement = null
    }

    Repeater {
        model: layer.elementModel
        delegate: Rectangle {
            id: box
            property var element: model.display
            x: element ? element.x * layer.scaleX : 0
            y: element ? element.y * layer.scaleY : 0
            width: element ? element.width * layer.scaleX : 0
            height: element ? element.height * layer.scaleY : 0
            color: "transparent"
            border.width: layer.selectedElement === element && blink.shown ? 3 : 0
            border.color: "yellow"

            Rectangle {
                anchors.fill: parent
                visible: !!(layer.showContent && box.element && box.element.visible
                            && box.element.text !== undefined)
                color: visible ? box.element.backgroundColor : "transparent"
                z: -1
                Text {
                    anchors.fill: parent
                    color: parent.visible ? box.element.textColor : "transparent"
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: Math.max(1, layer.cellHeight * 0.8 || 1)
                    lineHeight: Math.max(1, layer.cellHeight || 1)
                    lineHeightMode: Text.FixedHeight
                    clip: true
                    text: parent.visible ? box.element.text : ""
                }
            }

            MouseArea {
                anchors.fill: parent
                drag.target: layer.dragEnabled
                             && (box.element.enabled || layer.selectedElement === box.element)
                             ? box : null
                onClicked: layer.selectedElement =
                           box.element.enabled && box.element.visible ? box.element : null
                onReleased: {
                    if (drag.active || drag.target)
                        layer.dropElement(box.element, box.x, box.y)
                }
            }
        }
    }

    Timer {
        id: blink
        property bool shown: true
        interval: 500
        repeat: true
        running: layer.selectedElement !== null
        onTriggered: shown = !shown
    }
}
