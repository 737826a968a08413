import QtQuick 2.15
import commandobjects 1.0

// A command of a tool screen whose run is one function of the screen.
CommandBase {
    property var action: null

    function run() {
        if (action)
            action()
        running = false
    }
}
