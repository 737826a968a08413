import QtQuick 2.15
import controls 1.0 as Controls
import utils 1.0

// The search field of a structure list: a typed pattern filters the list by name.
Rectangle {
    id: box

    property alias text: input.text
    readonly property alias inputFocus: input.activeFocus
    signal focusEntered()

    function clear() {
        input.text = ""
        input.focus = false
        Qt.inputMethod.hide()
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SearchBox" }

    height: 48
    radius: 4
    color: design.colors.white

    Image {
        id: icon
        anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
        source: design.icons.searchIcon.enabled
        width: 28
        height: 28
        fillMode: Image.PreserveAspectFit
    }
    TextInput {
        id: input
        objectName: "searchInput"
        anchors { left: icon.right; leftMargin: 8; right: parent.right; rightMargin: 8
                  verticalCenter: parent.verticalCenter }
        font.pixelSize: 24
        clip: true
        onActiveFocusChanged: {
            if (activeFocus) {
                selectAll()
                box.focusEntered()
            }
        }
    }
    Text {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text === "" && !input.activeFocus
        text: tr.txt("SearchBoxPlaceholder", "search").toLowerCase()
        color: "#909090"
        font.pixelSize: 24
    }
}
