import QtQuick 2.15

// Stands in for the shell's one-line dialog input: text, unit at the right, validator, hints
// and mask; Enter or Return emit inputAccepted, Escape inputCancelled.
Rectangle {
    id: control
    property alias text: field.text
    property alias validator: field.validator
    property alias inputMethodHints: field.inputMethodHints
    property alias inputMask: field.inputMask
    property alias inputField: field
    property alias textColor: field.color
    property alias readOnly: field.readOnly
    property string unit: ""

    signal inputAccepted()
    signal inputCancelled()

    function selectAll() { field.selectAll() }

    color: "white"
    border.color: "#cccccc"
    height: 40

    TextInput {
        id: field
        anchors { left: parent.left; right: unitText.left; verticalCenter: parent.verticalCenter
                  margins: 6 }
        font.pixelSize: 18
        clip: true
        focus: true
        Keys.onReturnPressed: control.inputAccepted()
        Keys.onEnterPressed: control.inputAccepted()
        Keys.onEscapePressed: control.inputCancelled()
    }
    Text {
        id: unitText
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        text: control.unit
        font.pixelSize: 18
    }
    MouseArea { anchors.fill: parent; onClicked: field.forceActiveFocus() }
}
