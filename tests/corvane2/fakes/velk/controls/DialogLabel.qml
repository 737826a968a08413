import QtQuick 2.15

// Stands in for the shell's dialog caption: the text, and the unit in brackets when set.
Text {
    property string unit: ""
    property string labelText: ""
    color: "white"
    font.pixelSize: 18
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    text: unit.length > 0 ? labelText + " [" + unit + "]" : labelText
}
