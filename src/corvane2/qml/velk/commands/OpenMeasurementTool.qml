import QtQuick 2.15
import commandobjects 1.0

// Opens a laser measurement or calibration screen; the run lasts until that screen closes, so
// the tool cannot be opened twice. A screen that cannot open ends the run at once, or when it
// was waiting behind a message box, once the box is answered.
CommandBase {
    id: command

    property string screenKey: ""
    // Sets the tool up before its screen opens.
    property var prepare: null
    // Takes back what prepare started when the screen cannot open; otherwise closing the
    // screen stops the tool.
    property var abandon: null
    // False: the run ends as soon as the screen is asked for, and again when it closes.
    property bool runsWhileOpen: true
    // Further properties of the screen.
    property var parameters: ({})
    // Asked before anything is set up, with a function that it calls with true to open the tool
    // or with false to leave it.
    property var confirm: null

    function run() {
        if (!confirm) {
            open()
            return
        }
        confirm(function(go) {
            if (go)
                command.open()
            else
                command.running = false
        })
    }

    function open() {
        if (prepare)
            prepare()
        var properties = {
            // opened is false for a screen that waited and then could not open.
            screenCallback: function(result, opened) {
                if (opened === false && command.abandon)
                    command.abandon()
                command.running = false
            }
        }
        for (var name in parameters)
            properties[name] = parameters[name]
        // Behind a message box the screen waits for the answer and opens then.
        var postponed = screenManager.topScreenKey() === "MessageBox"
        var screen = screenManager.show(screenKey, properties)
        if (!screen && !postponed) {
            if (abandon)
                abandon()
            running = false
            return
        }
        if (!runsWhileOpen)
            running = false
    }
}
