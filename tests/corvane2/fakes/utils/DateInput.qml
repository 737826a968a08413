import QtQuick 2.15

// Stands in for the shell's date input: a date shown in its display format, or empty.
Rectangle {
    property var currentDate: undefined
    property string displayFormat: "dd.MM.yyyy"
    readonly property string text: currentDate ? Qt.formatDate(currentDate, displayFormat) : ""

    color: "white"
    height: 40
    Text { anchors.centerIn: parent; text: parent.text }
}
