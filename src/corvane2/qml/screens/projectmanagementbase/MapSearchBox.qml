import QtQuick 2.15
import velk.controls 1.0

// The search input over a map: Enter or Return hands the typed text on. With selectAllOnFocus,
// the text is selected when the input takes the focus, so typing replaces the address found last.
DialogTextInput {
    id: box

    property bool selectAllOnFocus: false

    signal searchAccepted(string text)

    onInputAccepted: box.searchAccepted(box.text)
    onActiveFocusTriggered: {
        if (box.selectAllOnFocus)
            box.selectAll()
    }

    // The tap that gives the focus keeps the selection: the input would place its cursor under
    // the finger and drop it. Once focused, taps reach the input as usual.
    MouseArea {
        anchors.fill: parent
        enabled: box.selectAllOnFocus && !box.inputField.activeFocus
        onPressed: {
            box.inputField.forceActiveFocus()
            box.selectAll()
        }
    }
}
