import QtQuick 2.15
import commandobjects 1.0
import velk.controls 1.0

// The geo position tool's frame: no left column, no home, menu or back; OK in row 1 and Cancel
// in row 4 of the right column.
CommandPanelBase {
    id: panel

    property var okCommand
    property var cancelCommand

    homeButton.visible: false
    menuButton.visible: false
    backButton.visible: false
    helpButton.visible: false

    Column {
        parent: panel.rightPanel
        z: 1
        CommandButton { objectName: "geoPosEmpty0" }
        CommandButton { objectName: "okButton"; commandObject: panel.okCommand }
        CommandButton { objectName: "geoPosEmpty2" }
        CommandButton { objectName: "geoPosEmpty3" }
        CommandButton { objectName: "cancelButton"; commandObject: panel.cancelCommand }
    }
}
