import QtQuick 2.15
import Tavrin.UiTools 1.0
import "OsdSettingsLogic.js" as Logic

// The selectable elements over the displayed video picture. Positions and sizes are scaled from
// the video screen to the displayed size; a drop moves the element to the nearest cell.
Item {
    id: selectionLayer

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

    UrlHelper { id: urls }

    function dropElement(element, x, y) {
        element.row = Logic.dropCell(y, cellHeight, Logic.rowCount)
        element.column = Logic.dropCell(x, cellWidth, Logic.columnCount)
        elementDropped(element)
    }

    Connections {
        target: selectionLayer.elementModel
        function onModelReset() { selectionLayer.selectedElement = null }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: selectionLayer.selectedElement = null
    }

    Repeater {
        model: selectionLayer.elementModel
        delegate: Rectangle {
            id: box
            property var element: model.display
            // A text typesets when its size is first read and announces the new size then: read
            // outside a binding, or the binding sees its own input change while it runs.
            property real elementWidth: 0
            property real elementHeight: 0
            function readSize() {
                elementWidth = element ? element.width : 0
                elementHeight = element ? element.height : 0
            }
            onElementChanged: readSize()
            Component.onCompleted: readSize()
            Connections {
                target: box.element
                ignoreUnknownSignals: true
                function onWidthChanged() { box.readSize() }
                function onHeightChanged() { box.readSize() }
                function onTextChanged() { Qt.callLater(box.readSize) }
            }
            x: element ? element.x * selectionLayer.scaleX : 0
            y: element ? element.y * selectionLayer.scaleY : 0
            width: elementWidth * selectionLayer.scaleX
            height: elementHeight * selectionLayer.scaleY
            color: "transparent"
            border.width: selectionLayer.selectedElement === element && blink.shown ? 3 : 0
            border.color: "yellow"

            Image {
                objectName: "elementPicture"
                anchors.fill: parent
                z: -1
                visible: !!(selectionLayer.showContent && box.element && box.element.visible
                            && box.element.imageSrc !== undefined)
                source: visible && box.element.imageSrc.length > 0
                        ? urls.fromLocalFile(box.element.imageSrc) : ""
            }

            Rectangle {
                anchors.fill: parent
                visible: !!(selectionLayer.showContent && box.element && box.element.visible
                            && box.element.text !== undefined)
                color: visible ? box.element.backgroundColor : "transparent"
                z: -1
                Text {
                    anchors.fill: parent
                    color: parent.visible ? box.element.textColor : "transparent"
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: Math.max(1, selectionLayer.cellHeight * 0.8 || 1)
                    lineHeight: Math.max(1, selectionLayer.cellHeight || 1)
                    lineHeightMode: Text.FixedHeight
                    clip: true
                    text: parent.visible ? box.element.text : ""
                }
            }

            MouseArea {
                anchors.fill: parent
                drag.target: selectionLayer.dragEnabled && box.element
                             && (box.element.enabled || selectionLayer.selectedElement === box.element)
                             ? box : null
                onClicked: selectionLayer.selectedElement =
                           box.element && box.element.enabled && box.element.visible ? box.element
                                                                                     : null
                // Only a real drag moves the element; a tap leaves it where it is.
                onReleased: {
                    if (!drag.active || !box.element)
                        return
                    selectionLayer.dropElement(box.element, box.x, box.y)
                    // The drag broke the bindings; the box follows the element again.
                    box.x = Qt.binding(function() {
                        return box.element ? box.element.x * selectionLayer.scaleX : 0
                    })
                    box.y = Qt.binding(function() {
                        return box.element ? box.element.y * selectionLayer.scaleY : 0
                    })
                }
            }
        }
    }

    Timer {
        id: blink
        property bool shown: true
        interval: 500
        repeat: true
        running: selectionLayer.selectedElement !== null
        onTriggered: shown = !shown
    }
}
