import QtQuick 2.15
import inputscreens 1.0
import velk.controls 1.0 as Controls
import velk.screens 1.0
import "../utils"

// The dialog's buttons: create folder in the left column; select, the preview mode pop-up and
// cancel in the right one. The pop-up slides out to the left of its button and closes on a
// choice or when the modes stop being offered.
Controls.CommandPanelBase {
    id: panel

    property var selectCommand: null
    property var createFolderCommand: null
    property var cancelCommand: null
    property bool previewModesOffered: false
    property int previewMode: 0
    property alias previewModeButton: previewModeButtonItem
    property alias previewModePopup: popup
    property alias listModeButton: listModeButtonItem
    property alias paneModeButton: paneModeButtonItem
    property alias gridModeButton: gridModeButtonItem
    property alias selectButton: selectButtonItem
    property alias createFolderButton: createFolderButtonItem
    property alias cancelButton: cancelButtonItem

    signal previewModeChosen(int mode)

    function choose(mode) {
        popup.expanded = false
        previewModeChosen(mode)
    }

    onPreviewModesOfferedChanged: {
        if (!previewModesOffered)
            popup.expanded = false
    }
    Component.onCompleted: {
        homeButton.visible = false
        menuButton.visible = false
        backButton.visible = false
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.FileDialogCommandPanel" }

    Controls.CommandButton {
        id: createFolderButtonItem
        parent: panel.leftPanel
        objectName: "createFolderButton"
        commandObject: panel.createFolderCommand
    }

    Column {
        parent: panel.rightPanel
        z: 2
        Controls.CommandButton {
            id: selectButtonItem
            objectName: "selectButton"
            commandObject: panel.selectCommand
        }
        Controls.Button {
            id: previewModeButtonItem
            objectName: "previewModeButton"
            width: Raster.rasterSize
            height: Raster.rasterSize
            text: tr.txt("PreviewModePopup", "Preview\nMode")
            icon: design.icons.projectPreview
            enabled: panel.previewModesOffered
            checked: popup.expanded
            textVisible: typeof globalCommands !== "undefined" && globalCommands !== null
                         && globalCommands.toggleHelp.active
            onClicked: popup.expanded = !popup.expanded
        }
        // Six cells fit the column: cancel takes the last.
        CommandSlot {}
        CommandSlot {}
        CommandSlot {}
        Controls.CommandButton {
            id: cancelButtonItem
            objectName: "cancelButton"
            commandObject: panel.cancelCommand
        }
    }

    // Slides out to the left of the command column.
    Item {
        id: popup
        property bool expanded: false
        readonly property real fullWidth: 3 * Raster.rasterSize
        objectName: "previewModePopup"
        parent: panel
        z: 3
        x: panel.width - Raster.rasterSize - width
        y: Raster.rasterSize
        width: expanded ? fullWidth : 0
        height: Raster.rasterSize
        visible: width > 0
        clip: true
        Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Rectangle {
            anchors.fill: parent
            color: design.colors.backgroundGrey
        }
        Row {
            anchors.right: parent.right
            Controls.Button {
                id: listModeButtonItem
                objectName: "listModeButton"
                width: Raster.rasterSize
                height: Raster.rasterSize
                textVisible: true
                text: tr.txt("ListMode", "List")
                checked: panel.previewMode === 0
                onClicked: panel.choose(0)
            }
            Controls.Button {
                id: paneModeButtonItem
                objectName: "paneModeButton"
                width: Raster.rasterSize
                height: Raster.rasterSize
                textVisible: true
                text: tr.txt("PreviewMode", "Preview")
                checked: panel.previewMode === 1
                onClicked: panel.choose(1)
            }
            Controls.Button {
                id: gridModeButtonItem
                objectName: "gridModeButton"
                width: Raster.rasterSize
                height: Raster.rasterSize
                textVisible: true
                text: tr.txt("GridMode", "Grid")
                checked: panel.previewMode === 2
                onClicked: panel.choose(2)
            }
        }
    }
}
