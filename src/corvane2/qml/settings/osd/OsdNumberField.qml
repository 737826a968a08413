import QtQuick 2.15

// A digits-only field within a range; a value outside it is not taken.
Rectangle {
    id: field
    property int from: 0
    property int to: 100
    property int value: 0
    signal valueModified(int value)
    signal focused()
    width: 80
    height: 32
    color: "#505050"

    function enter(text) {
        var number = parseInt(text)
        if (isNaN(number) || number < from || number > to)
            return false
        valueModified(number)
        return true
    }

    TextInput {
        anchors.fill: parent
        anchors.margins: 4
        color: "white"
        verticalAlignment: TextInput.AlignVCenter
        text: field.value
        onActiveFocusChanged: {
            if (activeFocus)
                field.focused()
        }
        validator: RegExpValidator { regExp: /[0-9]{1,3}/ }
        onEditingFinished: {
            if (!field.enter(text))
                text = field.value
        }
    }
}
