import QtQuick 2.15
import Tavrin.Database 1.0
import Tavrin.Database.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"
import "../projectoverviewbase"

// The observations of one inspection; the selected one is deleted or opened for editing.
ScreenBase {
    id: screen

    property var inspectionObject: DomainObjectProvider.invalidObject
    property var selectedDBObject: DomainObjectProvider.invalidObject
    readonly property var selectedObservation: selectedDBObject
    readonly property alias list: list
    readonly property alias deleteCommand: deleteCommand
    readonly property alias editCommand: editCommand

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.ObservationListScreen" }

    caption: tr.txt("TxtCaption", "Observations")
    cacheable: false

    ObjectListModel {
        id: observations
        dbObject: screen.inspectionObject
        displayOptions: ObjectListModel.DisplayOptionShowPipeObservations
                        | ObjectListModel.DisplayOptionShowNodeObservations
        autoFetch: true
    }
    DeleteObject {
        id: deleteCommand
        dbObject: screen.selectedObservation
        onObjectDeleted: {
            screen.selectedDBObject = DomainObjectProvider.invalidObject
            list.currentIndex = -1
        }
    }
    EditObject { id: editCommand; dbObject: screen.selectedObservation }
    Cancel { id: cancelCommand }

    CommandPanelBase {
        id: panel
        anchors.fill: parent
        Component.onCompleted: {
            for (var button of [homeButton, menuButton, backButton])
                button.visible = false
        }
        Column {
            parent: panel.leftPanel
            CommandButton { objectName: "emptyLeft1"; enabled: false }
            CommandButton { objectName: "deleteButton"; commandObject: deleteCommand }
            CommandButton { objectName: "emptyLeft3"; enabled: false }
            CommandButton { objectName: "editButton"; commandObject: editCommand }
            CommandButton { objectName: "emptyLeft5"; enabled: false }
            CommandButton { objectName: "emptyLeft6"; enabled: false }
        }
        Column {
            parent: panel.rightPanel
            CommandButton { objectName: "emptyRight1"; enabled: false }
            CommandButton { objectName: "emptyRight2"; enabled: false }
            CommandButton { objectName: "emptyRight3"; enabled: false }
            CommandButton { objectName: "emptyRight4"; enabled: false }
            CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        }
        Controls.ListView {
            id: list
            objectName: "observationList"
            anchors.fill: parent
            spacing: 0
            currentIndex: -1
            model: observations
            onCurrentIndexChanged: {
                if (currentIndex >= 0 && currentItem) {
                    currentItem.forceActiveFocus()
                    screen.selectedDBObject = currentItem.rowObject
                }
            }
            delegate: ObservationPanelItemDelegate {
                readonly property var rowObject: model.modelData_Object
                onTapped: ListView.view.currentIndex = index
                onDoubleTapped: {
                    ListView.view.currentIndex = index
                    screen.selectedDBObject = rowObject
                    editCommand.execute()
                }
            }
        }
        Text {
            anchors.centerIn: list
            // Not while the rows are still being read.
            visible: list.count === 0 && (observations.loaded || !observations.dbObject.valid)
            text: tr.txt("TxtNoObservations", "No observations available.")
            color: design.colors.white
            font.pixelSize: 22
        }
    }
}
