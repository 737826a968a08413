import QtQuick 2.15
import velk.controls 1.0

// The buttons of the object creation and editing screens: the mandatory filter and the part or
// connection commands on the left, OK and Cancel on the right; home, menu and back are hidden.
CommandPanelBase {
    id: panel

    property var filterCommand: null
    property var createPartCommand: null
    property var deletePartCommand: null
    property var sortCommand: null
    property var acceptCommand: null
    property var cancelCommand: null

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, backButton])
            button.visible = false
    }

    // The part and connection commands show on their tabs only; their places stay, so the two
    // empty places keep the bottom of the column on every tab.
    Column {
        parent: panel.leftPanel
        CommandButton {
            id: filterButton
            objectName: "filterButton"
            commandObject: panel.filterCommand
        }
        Item {
            width: filterButton.width
            height: filterButton.height
            CommandButton {
                objectName: "createPartButton"
                commandObject: panel.createPartCommand
                alwaysVisible: false
            }
        }
        Item {
            width: filterButton.width
            height: filterButton.height
            CommandButton {
                objectName: "deletePartButton"
                commandObject: panel.deletePartCommand
                alwaysVisible: false
            }
        }
        Item {
            width: filterButton.width
            height: filterButton.height
            CommandButton {
                objectName: "sortButton"
                commandObject: panel.sortCommand
                alwaysVisible: false
            }
        }
        CommandButton { objectName: "emptyLeft5"; enabled: false }
        CommandButton { objectName: "emptyLeft6"; enabled: false }
    }
    Column {
        parent: panel.rightPanel
        CommandButton { objectName: "emptyRight1"; enabled: false }
        CommandButton { objectName: "okButton"; commandObject: panel.acceptCommand }
        CommandButton { objectName: "emptyRight3"; enabled: false }
        CommandButton { objectName: "emptyRight4"; enabled: false }
        CommandButton { objectName: "cancelButton"; commandObject: panel.cancelCommand }
    }
}
