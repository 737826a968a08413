import QtQuick 2.15

// Twenty colours, four to a row, with a highlight frame on the current one.
Item {
    id: root

    property int cellWidth: 44
    property int cellHeight: 44
    property int cellSpacing: 20
    property color currentColor: nullColor
    property alias highlightVisibility: highlight.visible
    // No colour: an invalid colour, as the overlay element list uses it.
    property color nullColor
    signal colorClicked()

    readonly property var colors: ["#ffffff", "#000000", "#ff0000", "#00ff00", "#0000ff", "#00ffff",
        "#ff00ff", "#ffff00", "#7f0000", "#007f00", "#00007f", "#7f7f00", "#804000", "#6cc0ff",
        "#c86400", "#131313", "#7f007f", "#007f7f", "#7f7f7f", "transparent"]
    property int _highlightIndex: -1

    function _key(color) {
        if (Qt.colorEqual(color, nullColor))
            return ""
        if (color.a === 0)
            return "transparent"
        function hex(value) {
            var text = Math.round(value * 255).toString(16)
            return text.length < 2 ? "0" + text : text
        }
        return "#" + hex(color.r) + hex(color.g) + hex(color.b)
    }
    function _place() {
        var key = _key(currentColor)
        var index = key === "" || key === "transparent" ? -1 : colors.indexOf(key)
        _highlightIndex = index
        highlight.visible = index >= 0
    }

    width: 4 * cellWidth + 3 * cellSpacing
    height: grid.y + grid.height
    onCurrentColorChanged: _place()
    Component.onCompleted: _place()

    Grid {
        id: grid
        y: root.cellSpacing
        columns: 4
        spacing: root.cellSpacing
        Repeater {
            id: cells
            model: root.colors
            Rectangle {
                objectName: "colorCell" + index
                width: root.cellWidth
                height: root.cellHeight
                color: modelData
                border.color: "black"
                border.width: 1
                Image {
                    anchors.fill: parent
                    visible: modelData === "transparent"
                    source: design.icons.osdTransparentColor.disabled
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        root.currentColor = modelData
                        root._highlightIndex = index
                        highlight.visible = true
                        root.colorClicked()
                    }
                }
            }
        }
    }
    Rectangle {
        id: highlight
        objectName: "highlight"
        readonly property Item cell: root._highlightIndex >= 0 ? cells.itemAt(root._highlightIndex) : null
        width: 60
        height: 60
        x: cell ? grid.x + cell.x + (cell.width - width) / 2 : 0
        y: cell ? grid.y + cell.y + (cell.height - height) / 2 : 0
        visible: false
        color: "transparent"
        border.width: 10
        border.color: "#C4E6FF"
    }
}
