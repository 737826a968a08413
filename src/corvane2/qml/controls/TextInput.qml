import QtQuick 2.15

// Single-line input; leaving the field counts as accepting it.
TextInput {
    id: input
    selectByMouse: true
    selectionColor: design.colors.markedListItemBackground
    selectedTextColor: design.colors.markedListItemText
    clip: true
    verticalAlignment: TextInput.AlignVCenter
    font.family: font_Regular.name
    font.pixelSize: design.controls.textInput.fontSize
    color: enabled ? design.controls.textInput.textColor.enabled
                   : design.controls.textInput.textColor.disabled
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
    onEditingFinished: input.accepted()
}
