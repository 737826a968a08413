import QtQuick 2.15
import velk.controls 1.0
import "../utils"

// The buttons of the project property screens: the mandatory filter (and the validator on the
// data screen) on the left, accept and cancel on the right.
CommandPanelBase {
    id: panel

    property var filterCommand: null
    property var validateCommand: null
    property var acceptCommand: null
    property var cancelCommand: null
    property string acceptText: ""
    property string cancelText: ""

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "filterButton"; commandObject: panel.filterCommand }
        CommandButton {
            objectName: "validateButton"
            commandObject: panel.validateCommand
            alwaysVisible: true
        }
    }
    Column {
        parent: panel.rightPanel
        CommandButton { objectName: "emptyRight1"; enabled: false }
        CommandButton {
            objectName: "acceptButton"
            commandObject: panel.acceptCommand
            text: panel.acceptText !== "" ? panel.acceptText.toUpperCase()
                                          : (panel.acceptCommand ? panel.acceptCommand.text.toUpperCase() : "")
        }
        CommandButton { objectName: "emptyRight3"; enabled: false }
        CommandButton { objectName: "emptyRight4"; enabled: false }
        CommandButton {
            objectName: "cancelButton"
            commandObject: panel.cancelCommand
            text: panel.cancelText !== "" ? panel.cancelText.toUpperCase()
                                          : (panel.cancelCommand ? panel.cancelCommand.text.toUpperCase() : "")
        }
    }
}
