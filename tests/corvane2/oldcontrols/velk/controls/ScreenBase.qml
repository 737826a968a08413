import QtQuick 2.15

// Stands in for the shell's screen base: the shell calls enter and leave, reads caption and
// cacheable, and hands result to the caller's callback when the screen closes.
Rectangle {
    property string caption: ""
    property bool cacheable: false
    property var result
    property bool entered: false

    signal screenEntered()
    signal screenLeft()

    function enter() {
        entered = true
        screenEntered()
    }

    function leave() {
        entered = false
        screenLeft()
    }

    color: "#202020"
}
