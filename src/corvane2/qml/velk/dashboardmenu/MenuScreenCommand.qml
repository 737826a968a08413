import QtQuick 2.15
import commandobjects 1.0

// Opens one screen of the menu with an empty screen callback.
CommandBase {
    property string screenKey: ""
    property var screenArguments: ({})
    // The overlay settings take long to build: through the waiting box and a delayed show.
    property bool delayed: false

    function run() {
        var args = { screenCallback: function() { } }
        for (var name in screenArguments)
            args[name] = screenArguments[name]
        if (delayed) {
            if (typeof waitingBox_Main !== "undefined" && waitingBox_Main)
                waitingBox_Main.visible = true
            screenManager.delayedShow(screenKey, args)
        } else {
            screenManager.show(screenKey, args)
        }
        running = false
    }
}
