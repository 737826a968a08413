import QtQuick 2.15
import velk.commands 1.0
import velk.controls 1.0

// Left column: empty buttons around the network settings button in row 2.
CommandPanelBase {
    id: panel

    property alias openLimitedSettingsButton: networkButton

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "emptyButton0" }
        CommandButton { objectName: "emptyButton1" }
        CommandButton {
            id: networkButton
            objectName: "openLimitedSettingsButton"
            commandObject: OpenLimitedSettingsScreen { }
        }
        CommandButton { objectName: "emptyButton3" }
        CommandButton { objectName: "emptyButton4" }
        CommandButton { objectName: "emptyButton5" }
    }
}
