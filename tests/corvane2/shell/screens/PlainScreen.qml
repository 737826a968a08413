import QtQuick 2.15
import screens.screens 1.0

// A screen of the tests that records its life cycle.
ScreenBase {
    property var calls: []
    property string argument: ""
    property bool locked: false
    property bool _hasVideoRecording: false
    property bool _joystickEnabled: false
    property var packageIndex

    function record(name) {
        calls = calls.concat([name])
    }
    function init() { record("init") }
    function enter() { record("enter") }
    function shown() { record("shown") }
    function leave() { record("leave") }
    function deinit() { record("deinit") }
    function isLocked() { return locked }
}
