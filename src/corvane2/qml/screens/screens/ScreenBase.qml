import QtQuick 2.15

// The life-cycle contract of every screen. The screen manager creates, shows and hides it.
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

    // Touches never reach the screens below.
    MouseArea {
        anchors.fill: parent
    }
}
