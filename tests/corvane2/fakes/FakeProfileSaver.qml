import QtQuick 2.15

// Stands in for the overlay profile saver: records each leave and lets it go on, as the real
// saver does once the operator has answered whether to keep the changes.
QtObject {
    property int saves: 0

    function saveOnLeave(continuation) {
        saves += 1
        if (continuation)
            continuation()
    }
}
