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
    // What a button's face says of this command when a press and hold runs it; "" for nothing.
    property string holdHint: ""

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
