import QtQuick 2.15

// Single-line input; leaving the field counts as accepting it.
TextInput {
    id: input

    // Return ends the editing and accepts in one go: that editing end must not accept a second
    // time, nor must leaving the field straight afterwards with the text as it was accepted.
    property bool _acceptedAsIs: false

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
    onAccepted: _acceptedAsIs = true
    onTextChanged: _acceptedAsIs = false
    onActiveFocusChanged: {
        if (activeFocus)
            _acceptedAsIs = false
    }
    onEditingFinished: {
        if (!activeFocus && !_acceptedAsIs)
            input.accepted()
    }
}
