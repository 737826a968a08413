import QtQuick 2.15
import velk.controls 1.0
import "../utils"

// The buttons of the project management screen: new, delete, rename and the import/export
// slide-out on the left, load and cancel on the right; home, menu and back are hidden. Empty
// positions hold inactive buttons.
CommandPanelBase {
    id: panel

    property var newProjectCommand: null
    property var deleteCommand: null
    property var renameCommand: null
    property var cloudCommand: null
    property var exportCommand: null
    property var importCommand: null
    property var viewerExportCommand: null
    property var loadCommand: null
    property bool slideOutOpen: false

    signal slideOutToggled()
    signal cancelClicked()
    signal commandTapped(bool togglesSlideOut)

    Component.onCompleted: {
        for (var button of [homeButton, menuButton, backButton])
            button.visible = false
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ProjectManagementCommandPanel" }
    Translator { id: trNew; translationClassName: "Velk.Corvane.App.ProjectManagementCommandPanelNew" }

    Column {
        parent: panel.leftPanel
        CommandButton {
            objectName: "newProjectButton"
            commandObject: panel.newProjectCommand
            onClicked: panel.commandTapped(false)
        }
        CommandButton {
            objectName: "deleteButton"
            commandObject: panel.deleteCommand
            onClicked: panel.commandTapped(false)
        }
        CommandButton {
            objectName: "renameButton"
            commandObject: panel.renameCommand
            onClicked: panel.commandTapped(false)
        }
        CommandButton { objectName: "emptyLeft4"; enabled: false }
        CommandButton {
            objectName: "importExportButton"
            text: trNew.txt("exportImport", "Import\nExport")
            icon: typeof design !== "undefined" ? design.icons.exportImport : null
            enabled: true
            checked: panel.slideOutOpen
            onClicked: panel.slideOutToggled()
        }
    }

    Column {
        objectName: "slideOut"
        parent: panel.content
        // Beside the left buttons, over the list.
        visible: panel.slideOutOpen
        z: 2
        CommandButton {
            objectName: "cloudButton"
            commandObject: panel.cloudCommand
            onClicked: panel.commandTapped(true)
        }
        CommandButton {
            objectName: "exportButton"
            commandObject: panel.exportCommand
            onClicked: panel.commandTapped(true)
        }
        CommandButton {
            objectName: "importButton"
            commandObject: panel.importCommand
            onClicked: panel.commandTapped(true)
        }
        CommandButton {
            objectName: "viewerExportButton"
            commandObject: panel.viewerExportCommand
            onClicked: panel.commandTapped(true)
        }
    }

    Column {
        parent: panel.rightPanel
        CommandButton { objectName: "emptyRight1"; enabled: false }
        CommandButton {
            objectName: "loadButton"
            commandObject: panel.loadCommand
            onClicked: panel.commandTapped(false)
        }
        CommandButton { objectName: "emptyRight3"; enabled: false }
        CommandButton { objectName: "emptyRight4"; enabled: false }
        CommandButton {
            objectName: "cancelButton"
            text: tr.txt("TxtButtonCancel", "Cancel").toUpperCase()
            icon: typeof design !== "undefined" ? design.icons.cancel : null
            enabled: true
            onClicked: panel.cancelClicked()
        }
    }
}
