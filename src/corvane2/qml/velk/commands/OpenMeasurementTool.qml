import QtQuick 2.15
import commandobjects 1.0

// Opens a laser measurement or calibration screen; the run lasts until that screen closes, so
// the tool cannot be opened twice.
CommandBase {
    id: command

    property string screenKey: ""
    // Sets the tool up before its screen opens.
    property var prepare: null
    // Further properties of the screen.
    property var parameters: ({})

    function run() {
        if (prepare)
            prepare()
        var properties = { screenCallback: function() { command.running = false } }
        for (var name in parameters)
            properties[name] = parameters[name]
        screenManager.show(screenKey, properties)
    }
}
