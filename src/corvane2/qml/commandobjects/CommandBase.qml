import QtQuick 2.15
import Tavrin.UiTools 1.0

// What every command of the user interface follows: a caption, an icon, whether it is offered
// and may run, and one run at a time. A command ends its run by setting `running` back to false.
QmlObject {
    id: command

    property bool enabled: true
    property bool running: false
    property bool available: true
    property var icon: null
    property string text: ""
    // Set only by the command itself: whether its preconditions hold.
    property bool executionEnabled: true
    property bool active: false
    property bool hasActiveState: false

    function execute() {
        if (!enabled || !executionEnabled || running)
            return
        running = true
        beforeRun(run)
    }

    function beforeRun(runCallback) {
        runCallback()
    }

    function run() {
    }
}
