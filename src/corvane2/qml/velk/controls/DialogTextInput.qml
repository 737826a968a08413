import QtQuick 2.15

// The one-line input of a dialog row, with an optional unit at its right. Enter and Return
// accept, Escape cancels.
Rectangle {
    id: control

    property alias text: field.text
    property var unit: undefined
    property alias textColor: field.color
    property alias inputMethodHints: field.inputMethodHints
    property alias inputMask: field.inputMask
    property alias font: field.font
    property alias validator: field.validator
    property alias echoMode: field.echoMode
    property alias inputField: field
    property alias readOnly: field.readOnly
    // Shown while the input is empty.
    property string placeholderText: ""
    readonly property bool _hasUnit: unit !== undefined && unit !== null
                                     && String(unit).length > 0

    signal inputAccepted()
    signal inputCancelled()
    signal activeFocusTriggered()

    function selectAll() { field.selectAll() }

    color: enabled ? design.colors.activeTableBackground : design.colors.inactiveTableBackground
    implicitHeight: design.controls.dialogLabel.height
    onActiveFocusChanged: {
        if (activeFocus)
            field.forceActiveFocus()
    }

    Text {
        objectName: "placeholder"
        anchors.fill: field
        verticalAlignment: Text.AlignVCenter
        visible: field.text.length === 0 && control.placeholderText !== ""
        text: control.placeholderText
        font: field.font
        color: design.colors.backgroundClearGrey
        elide: Text.ElideRight
    }

    TextInput {
        id: field
        objectName: "inputField"
        anchors {
            left: parent.left
            leftMargin: design.screens.text.leftPadding
            verticalCenter: parent.verticalCenter
        }
        width: parent.width - design.screens.text.leftPadding
               - (control._hasUnit ? unitText.width + 5 + design.screens.text.leftPadding : 0)
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name
                                                       : Qt.application.font.family
        font.pointSize: design.controls.textInput.fontSize
        color: control.enabled ? design.colors.activeTableText : design.colors.inactiveTableText
        clip: true
        selectByMouse: true
        selectionColor: design.colors.markedListItemBackground
        selectedTextColor: design.colors.markedListItemText
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
        Keys.onReturnPressed: control.inputAccepted()
        Keys.onEnterPressed: control.inputAccepted()
        Keys.onEscapePressed: control.inputCancelled()
        onActiveFocusChanged: {
            if (activeFocus)
                control.activeFocusTriggered()
        }
    }
    Text {
        id: unitText
        objectName: "unitText"
        visible: control._hasUnit
        anchors {
            right: parent.right
            rightMargin: design.screens.text.leftPadding
            verticalCenter: parent.verticalCenter
        }
        horizontalAlignment: Text.AlignRight
        text: control._hasUnit ? String(control.unit) : ""
        font: field.font
        color: field.color
    }
    MouseArea {
        anchors.fill: parent
        // Presses reach the input for its selection; the rectangle only hands over the focus.
        propagateComposedEvents: true
        onPressed: {
            field.forceActiveFocus()
            mouse.accepted = false
        }
    }
}
