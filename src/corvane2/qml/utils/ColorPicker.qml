import QtQuick 2.15
import QtQuick 2.15 as QQ

// Modal colour choice over its parent; the callback gets the tapped colour.
Item {
    id: root

    readonly property int cellSpacing: 20
    readonly property int cellSize: 44
    property bool enabledCancel: false
    property alias currentColor: grid.currentColor
    property alias highlightVisibility: grid.highlightVisibility
    property alias nullColor: grid.nullColor
    property Component headerDelegate: null
    property var _callback: null

    function filterOutAlpha(color) {
        var text = String(color)
        if (text.length === 9 && color.a !== 0)
            return "#" + text.substring(3)
        return color
    }
    function open(color, callback) {
        if (color === undefined || color === null || Qt.colorEqual(color, grid.nullColor))
            grid.currentColor = grid.nullColor
        else
            grid.currentColor = filterOutAlpha(color)
        _callback = callback
        visible = true
    }
    function cancel() {
        visible = false
        _callback = null
    }

    visible: false
    anchors.fill: parent
    anchors.topMargin: -20
    z: 100

    Rectangle {
        anchors.fill: parent
        color: design.colors.backgroundGrey
        opacity: 0.4
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.cancel()
    }
    Rectangle {
        id: box
        objectName: "pickerBox"
        anchors.centerIn: parent
        width: content.width + (root.enabledCancel ? 20 + 44 : 0) + 40
        height: content.height + 40
        color: "white"
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            x: 20
            y: 20
            spacing: 20
            QQ.Loader { sourceComponent: root.headerDelegate }
            ColorGrid {
                id: grid
                objectName: "colorGrid"
                onColorClicked: {
                    var callback = root._callback
                    root.visible = false
                    root._callback = null
                    if (typeof callback === "function")
                        callback(currentColor)
                }
            }
        }
        Rectangle {
            objectName: "cancelButton"
            visible: root.enabledCancel
            width: 44
            height: 44
            anchors.left: content.right
            anchors.leftMargin: 20
            anchors.bottom: content.bottom
            color: "#7f7f7f"
            Image { anchors.fill: parent; source: design.icons.cancel.enabled }
            MouseArea { anchors.fill: parent; onClicked: root.cancel() }
        }
    }
}
