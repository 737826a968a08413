import QtQuick 2.15
import Tavrin.UiTools.Models 1.0
import commandobjects 1.0
import controls 1.0 as Controls
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"

// The saved map positions: one is loaded into the 3D view's map, the ticked ones are deleted.
ScreenBase {
    id: screen

    property var messageBox: MessageBox
    // The 3D view's map; a stand-in reports that there is none yet.
    property var mapView: typeof view3dMap !== "undefined" ? view3dMap : null
    property real rememberedLat: 0
    property real rememberedLong: 0
    readonly property alias positions: positions
    readonly property alias list: list

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OfflineMapsManagementScreen" }

    caption: tr.txt("OfflineMapsManagementCaption", "Offline MAPs Management")
    cacheable: false

    // Once per opening: the screen is entered again under every message box it shows, and the
    // load appends to the list.
    function init() {
        waiting.visible = true
        positions.loadOfflinePositions()
    }

    function remember(row) {
        var index = positions.index(row, 0)
        rememberedLat = positions.data(index, OfflinePositionListModel.RoleLat)
        rememberedLong = positions.data(index, OfflinePositionListModel.RoleLong)
    }

    OfflinePositionListModel {
        id: positions
        onPositionsLoaded: waiting.visible = false
        onSelectedNumChanged: list.allChecked = selectedNum === rowCount() && rowCount() > 0
        onPositionsWriteFailed: screen.messageBox.error(
                                    tr.msg("MsgDeleteSelectedMapsFailed",
                                           "The offline MAPs could not be deleted."),
                                    tr.msg("ErrorMessageCaption", "Error"))
    }
    CommandBase {
        id: loadCommand
        text: tr.txt("TxtButtonLoadOfflineMap", "Load offline MAP")
        executionEnabled: positions.selectedNum === 1
                          || (positions.selectedNum === 0 && list.currentIndex >= 0)
        function run() {
            running = false
            if (positions.selectedNum === 1) {
                for (var row = 0; row < positions.rowCount(); ++row) {
                    if (positions.data(positions.index(row, 0), OfflinePositionListModel.RoleSelected))
                        screen.remember(row)
                }
            } else {
                // The current row's own position: the header's box makes the first row current
                // without a tap on it, which would leave another row's position remembered.
                screen.remember(list.currentIndex)
            }
            if (!screen.mapView) {
                screen.messageBox.info(tr.msg("MsgNoMapView", "The map view is not available."),
                                       tr.msg("MsgNoMapViewCaption", "Offline MAP"))
                return
            }
            screen.mapView.gotoPosition(screen.rememberedLat, screen.rememberedLong)
            screenManager.close()
        }
    }
    CommandBase {
        id: deleteCommand
        text: tr.txt("TxtButtonDeleteSelected", "Delete selected offline MAPs")
        icon: typeof design !== "undefined" ? design.icons.deleteButton : null
        executionEnabled: positions.selectedNum > 0
        function run() {
            screen.messageBox.question(tr.msg("MsgDeleteSelectedMapsTxt",
                                              "Are you sure you want to delete selected offline MAPs?"),
                                       tr.msg("MsgDeleteSelectedMapsCaption", "Confirmation required"),
                                       function(action) {
                                           deleteCommand.running = false
                                           if (action !== MessageBox.Action.Yes)
                                               return
                                           waiting.visible = true
                                           list.currentIndex = -1
                                           positions.deleteSelectedPositions()
                                       })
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
            parent: panel.leftPanel
            CommandButton { objectName: "deleteButton"; commandObject: deleteCommand }
        }
        Column {
            parent: panel.rightPanel
            CommandButton { objectName: "emptyRight1"; enabled: false }
            CommandButton { objectName: "loadButton"; commandObject: loadCommand }
            CommandButton { objectName: "emptyRight3"; enabled: false }
            CommandButton { objectName: "emptyRight4"; enabled: false }
            CommandButton { objectName: "cancelButton"; commandObject: cancelCommand }
        }
        OfflinePositionList {
            id: list
            anchors.fill: parent
            model: positions
            onAllToggled: {
                positions.selectAllItems(checked)
                currentIndex = 0
            }
            onRowCheckToggled: {
                screen.remember(row)
                positions.setData(positions.index(row, 0), checked, OfflinePositionListModel.RoleSelected)
                currentIndex = row
            }
            onRowNameClicked: {
                if (positions.selectedNum !== 0)
                    return
                currentIndex = row
                screen.remember(row)
            }
        }
        Controls.WaitingAnimation { id: waiting; anchors.centerIn: parent; visible: false }
    }
}
