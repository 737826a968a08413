import QtQuick 2.15
import commandobjects 1.0

CommandBase {
    property var panel: null

    hasActiveState: true
    executionEnabled: panel !== null
    active: panel !== null && panel.expanded

    function run() {
        panel.expanded = !panel.expanded
        running = false
    }
}
