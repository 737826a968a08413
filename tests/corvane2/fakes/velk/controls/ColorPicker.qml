import QtQuick 2.15

// Stands in for the shell's colour picker: open with a colour and a callback; a tap on a cell
// hides the picker and hands the colour to the callback.
Rectangle {
    id: picker

    property color currentColor
    property Component headerDelegate: null
    property var callback: null
    readonly property var colors: ["#ffffff", "#000000", "#ff0000", "#00ff00", "#0000ff",
        "#00ffff", "#ff00ff", "#ffff00", "#7f0000", "#007f00", "#00007f", "#7f7f00", "#804000",
        "#6cc0ff", "#c86400", "#131313", "#7f007f", "#007f7f", "#7f7f7f", "transparent"]

    function open(color, done) {
        currentColor = color === undefined ? Qt.rgba(0, 0, 0, 0) : filterOutAlpha(color)
        callback = done
        visible = true
    }

    function cancel() {
        visible = false
        callback = null
    }

    // What a tap on a cell does.
    function choose(color) {
        currentColor = color
        var done = callback
        visible = false
        callback = null
        if (done)
            done(color)
    }

    function filterOutAlpha(color) {
        var text = String(color)
        if (text.length === 9 && color.a !== 0)
            return "#" + text.substring(3)
        return color
    }

    visible: false
    anchors.centerIn: parent
    width: 4 * 64 + 40
    height: column.height + 40
    z: 100
    color: "white"
    border.color: "#808080"

    Column {
        id: column
        x: 20
        y: 20
        spacing: 20
        Loader { sourceComponent: picker.headerDelegate }
        Grid {
            columns: 4
            spacing: 20
            Repeater {
                model: picker.colors
                Rectangle {
                    width: 44
                    height: 44
                    color: modelData
                    border.color: "black"
                    Text {
                        anchors.centerIn: parent
                        visible: modelData === "transparent"
                        text: "T"
                    }
                    MouseArea { anchors.fill: parent; onClicked: picker.choose(modelData) }
                }
            }
        }
    }
}
