import QtQuick 2.15
import commandobjects 1.0

// Opens a laser measurement or calibration screen; the run lasts until that screen closes, so
// the tool cannot be opened twice.
CommandBase {
    id: command

    property string screenKey: ""
    // Sets the tool up before its screen opens.
    property var prepare: null

    function run() {
        if (prepare)
            prepare()
        screenManager.show(screenKey, {
            screenCallback: function() { command.running = false }
        })
    }
}
