import QtQuick 2.15

// The periodic snapshot provider: whether its timer runs, and the calls it got.
QtObject {
    property bool periodic: true
    property var calls: []
    function isPeriodicUpdateActive() { return periodic }
    function startPeriodicUpdate() { periodic = true; calls = calls.concat(["start"]) }
    function stopPeriodicUpdate() { periodic = false; calls = calls.concat(["stop"]) }
}
