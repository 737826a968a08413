import QtQuick 2.15

// Stands in for the overlay profile saver: records each leave and lets it go on, as the real
// saver does once the operator has answered whether to keep the changes; with continues off
// the leave waits for goOn.
QtObject {
    property int saves: 0
    property bool continues: true
    property var _waiting: null

    function saveOnLeave(continuation) {
        saves += 1
        if (!continuation)
            return
        if (continues)
            continuation()
        else
            _waiting = continuation
    }
    function goOn() {
        var continuation = _waiting
        _waiting = null
        continuation()
    }
}
