import QtQuick 2.15

// A wrapping text field bound to the value role of the enclosing delegate's row.
Rectangle {
    id: root

    property alias textInput: input
    property bool isValid: true

    anchors.fill: parent
    border.color: design.controls.comboBox.caption.border.color
    border.width: design.controls.comboBox.caption.border.width

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: design.controls.textInput.borderMargin
        anchors.rightMargin: design.controls.textInput.borderMargin
        wrapMode: TextInput.Wrap
        clip: true
        selectByMouse: true
        selectionColor: design.colors.markedListItemBackground
        selectedTextColor: design.colors.markedListItemText
        verticalAlignment: TextInput.AlignVCenter
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
        font.family: font_Regular.name
        font.pixelSize: design.controls.textInput.fontSize
        color: root.isValid ? design.misc.observationListItem.textColor.normal : "red"
        onTextChanged: {
            if (typeof model === "undefined" || !model)
                return
            model.modelData_InputValue = text
            root.isValid = model.modelData_InputValid
        }
    }
}
