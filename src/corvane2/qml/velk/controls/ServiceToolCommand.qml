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

    // True while a tool screen started here in service mode is still open.
    property bool toolOpen: false

    function run() {
        if (unlocked && debugObject)
            debugObject.isVelkServiceDebug = true
        running = false
        startTool()
    }

    // A tool that stays open (a measurement screen) takes its service mode with it when it
    // closes: a crack screen opened later from an observation's field keeps the flag as it finds
    // it, and would calibrate the camera head instead of measuring the crack.
    function startTool() {
        if (!target)
            return
        target.execute()
        toolOpen = unlocked && debugObject !== null && target.running === true
    }

    property Connections toolRun: Connections {
        target: command.target
        ignoreUnknownSignals: true
        function onRunningChanged() {
            if (!command.toolOpen || command.target.running)
                return
            command.toolOpen = false
            if (command.debugObject)
                command.debugObject.isVelkServiceDebug = false
        }
    }
}
