import QtQuick 2.15
import velk.controls 1.0

// The buttons of the project overview: the object commands on the left; home, enter inspection,
// cancel and help on the right.
CommandPanelBase {
    id: panel

    property var createStructureCommands: []
    property var deleteCommand: null
    property var editCommand: null
    property var combineCommand: null
    property var createInspectionCommand: null
    property var regenerateCommand: null
    property var homeCommand: null
    property var enterInspectionCommand: null
    property var cancelCommand: null
    signal createStructureTapped()

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, backButton, slideLeftButton, slideRightButton,
                            helpButton])
            button.visible = false
    }

    Column {
        parent: panel.leftPanel
        Repeater {
            model: panel.createStructureCommands
            // Only the shown tab's command is available; the others take no place.
            CommandButton {
                objectName: "createStructureButton" + index
                commandObject: modelData
                alwaysVisible: false
                onClicked: panel.createStructureTapped()
            }
        }
        CommandButton { objectName: "deleteButton"; commandObject: panel.deleteCommand }
        CommandButton { objectName: "editButton"; commandObject: panel.editCommand }
        CommandButton { objectName: "combineButton"; commandObject: panel.combineCommand }
        CommandButton {
            objectName: "createInspectionButton"
            commandObject: panel.createInspectionCommand
        }
        CommandButton { objectName: "regenerateButton"; commandObject: panel.regenerateCommand }
    }
    Column {
        parent: panel.rightPanel
        CommandButton {
            objectName: "overviewHomeButton"
            backgroundVisible: false
            commandObject: panel.homeCommand
        }
        CommandButton {
            objectName: "enterInspectionButton"
            commandObject: panel.enterInspectionCommand
        }
        CommandButton { objectName: "emptyRight3"; enabled: false }
        CommandButton { objectName: "emptyRight4"; enabled: false }
        CommandButton { objectName: "cancelButton"; commandObject: panel.cancelCommand }
        CommandButton {
            objectName: "overviewHelpButton"
            backgroundVisible: false
            commandObject: typeof globalCommands !== "undefined" ? globalCommands.toggleHelp : null
        }
    }
}
