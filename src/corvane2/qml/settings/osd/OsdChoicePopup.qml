import QtQuick 2.15

// A question over the table with a few answers; each answer runs its action and closes.
Rectangle {
    id: popup

    property string title: ""
    property string secondLine: ""
    // [{ text, action }]
    property var choices: []

    function ask(newTitle, newSecondLine, newChoices) {
        title = newTitle
        secondLine = newSecondLine
        choices = newChoices
        visible = true
    }

    // What a tap on the answer with this index does.
    function answer(index) {
        var chosen = choices[index]
        visible = false
        choices = []
        if (chosen && chosen.action)
            chosen.action()
    }

    visible: false
    z: 50
    anchors.centerIn: parent
    width: 360
    height: content.height + 32
    radius: 6
    color: "#f0f0f0"
    border.color: "#808080"

    Column {
        id: content
        x: 16
        y: 16
        spacing: 8
        Text { font.pixelSize: 16; font.bold: true; text: popup.title }
        Text { visible: popup.secondLine.length > 0; text: popup.secondLine }
        Row {
            spacing: 8
            Repeater {
                model: popup.choices
                Rectangle {
                    width: 100
                    height: 40
                    radius: 4
                    color: "#505050"
                    Text { anchors.centerIn: parent; color: "white"; text: modelData.text }
                    MouseArea { anchors.fill: parent; onClicked: popup.answer(index) }
                }
            }
        }
    }
}
