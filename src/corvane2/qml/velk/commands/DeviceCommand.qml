import QtQuick 2.15
import commandobjects 1.0

// A device command whose run is one call on the device fronts; the run ends with the call.
CommandBase {
    property var action: null

    function run() {
        try {
            if (action)
                action()
        } finally {
            running = false
        }
    }
}
