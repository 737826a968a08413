import QtQuick 2.15
import velk.controls 1.0

// A column of choices (skids, sticks) opened over the video: the current choice is marked,
// a tap chooses and closes the panel.
Rectangle {
    id: panel

    // [{ text, type }]
    property var choices: []
    property int current: -1

    signal chosen(int type)

    function open() { visible = true }
    function close() { visible = false }
    function choose(type) {
        close()
        chosen(type)
    }

    visible: false
    color: "#d0202020"
    width: column.width + 8
    height: column.height + 8

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: panel.choices
            CommandButton {
                objectName: "choice" + modelData.type
                text: modelData.text
                enabled: true
                checked: panel.current === modelData.type
                onClicked: panel.choose(modelData.type)
            }
        }
    }
}
