import QtQuick 2.15
import commandobjects 1.0

// A measurement tool started from a service panel: only there, and only at an unlocked service
// level, does the tool run in its service-debug mode.
CommandBase {
    id: command

    property var target: null
    // The measurement object whose isVelkServiceDebug is set before the tool starts.
    property var debugObject: null
    property bool unlocked: false

    text: target ? target.text : ""
    icon: target ? target.icon : null
    enabled: target !== null && target.enabled !== false
    executionEnabled: unlocked

    function run() {
        if (unlocked && debugObject)
            debugObject.isVelkServiceDebug = true
        running = false
        if (target)
            target.execute()
    }
}
