import QtQuick 2.15
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"

// Stores the map centre the 3D view hands over (`latLong`: x latitude, y longitude) under a name.
ScreenBase {
    id: screen

    property var latLong: Qt.point(0, 0)
    property var messageBox: MessageBox
    readonly property alias positions: positions
    readonly property alias nameInput: nameInput

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.SaveOfflineMapScreen" }

    caption: tr.txt("TxtCaption", "Offline MAP name")
    cacheable: false

    // Once per opening: the screen is entered again under every message box it shows, and the
    // load appends to the list.
    function init() {
        nameInput.text = ""
        nameInput.color = design.controls.textInput.textColor.enabled
        waiting.visible = true
        positions.loadOfflinePositions()
    }
    function enter() {
        nameInput.forceActiveFocus()
    }

    function save() {
        var outcome = positions.appendToList(nameInput.text, String(latLong.x), String(latLong.y))
        var title = tr.msg("ValidationFailedTitle", "Input validation failed")
        if (outcome === OfflinePositionListModel.POSITION_NAME_DUPLICATES) {
            messageBox.info(tr.msg("OfflineMapNameAlreadyExists",
                                   "A offline map with the same name exists already"), title)
        } else if (outcome === OfflinePositionListModel.POSITION_NAME_EMPTY) {
            messageBox.info(tr.msg("EnterOfflineMapNameCaption", "Please enter a name"), title)
        } else if (outcome === OfflinePositionListModel.POSITION_INVALID_COORDINATES) {
            messageBox.info(tr.msg("OfflineMapPositionInvalid",
                                   "The map position is no valid coordinate."), title)
        } else if (outcome === OfflinePositionListModel.POSITION_WRITE_FAILED) {
            messageBox.error(tr.msg("OfflineMapNotSaved", "The offline map could not be saved."),
                             tr.msg("ErrorMessageCaption", "Error"))
        } else {
            screenManager.close()
        }
    }

    OfflinePositionListModel {
        id: positions
        onPositionsLoaded: waiting.visible = false
        onPositionNameDuplicates: nameInput.color = "red"
    }
    CommandBase {
        id: saveCommand
        text: tr.txt("TxtSaveButton", "Save")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: nameInput.text !== ""
        function run() {
            running = false
            screen.save()
        }
    }
    Cancel { id: cancelCommand }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: {
            for (var button of [homeButton, menuButton, backButton])
                button.visible = false
        }
        Column {
            parent: panel.rightPanel
            CommandButton { objectName: "emptyRight1"; enabled: false }
            CommandButton { objectName: "saveButton"; commandObject: saveCommand }
            CommandButton { objectName: "emptyRight3"; enabled: false }
            CommandButton { objectName: "emptyRight4"; enabled: false }
            CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        }
        Item {
            anchors.fill: parent
            Text {
                id: label
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 30 }
                text: tr.txt("EnterOfflineMapNameCaption", "Please enter a name")
                color: design.colors.white
                font.pixelSize: 26
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: label.bottom; margins: 30 }
                height: 60
                radius: 4
                color: design.colors.white
                Controls.TextInput {
                    id: nameInput
                    objectName: "nameInput"
                    anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                    onTextChanged: color = design.controls.textInput.textColor.enabled
                }
            }
            Controls.WaitingAnimation { id: waiting; anchors.centerIn: parent; visible: false }
        }
    }
}
