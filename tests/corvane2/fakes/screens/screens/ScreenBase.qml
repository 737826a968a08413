import QtQuick 2.15

// Stands in for the shell's screen base (module screens.screens): the life-cycle contract every
// screen derives from. Initially invisible; the screen manager shows and hides it.
FocusScope {
    property string _key: ""
    property bool autoCloseOnLeave: false
    property bool cacheable: true
    property string caption: ""
    property bool rememberThisScreen: true
    property var result
    property var screenCallback: null

    function init() { }
    function enter() { }
    function shown() { }
    function leave() { }
    function deinit() { }
    function isLocked() { return false }

    anchors.fill: parent
    visible: false

    MouseArea { anchors.fill: parent }
}
