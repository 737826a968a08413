import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0

// The layers of the 3D page in four rows: the plan; the labels; map, grid and the saved map
// positions; the 3D photo. A choice also closes the panel. The page gives the buttons their
// commands.
Controls.SlidingPanel {
    id: panel

    property alias togglePlanLayerButton: planButton
    property alias planLoadChangeButton: planLoadButton
    property alias openPlanSettingsButton: planSettingsButton
    property alias toggleAllLabelsButton: allLabelsButton
    property alias toggleObsLabelsButton: obsLabelsButton
    property alias resetLabelsPositions: resetLabelsButton
    property alias setManholeFullInfoVisible: manholeButton
    property alias setLabelLineHeight: lineHeightButton
    property alias toggleMapLayerButton: mapButton
    property alias gridLayerButton: gridButton
    property alias saveOfflinePositionButton: saveOfflineButton
    property alias offlinePositionManagementButton: offlineManagementButton
    property alias create3DPhotoButton: photoButton

    orientation: Qt.Vertical
    layoutDirection: Qt.RightToLeft
    // As wide as its widest row: the labels' row has five buttons.
    width: rows.width
    height: 0
    fullHeight: rows.height
    fullWidth: width
    z: 40

    Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
    Column {
        id: rows
        Row {
            Controls.CommandButton { id: planButton; objectName: "togglePlanLayerButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: planLoadButton; objectName: "planLoadChangeButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: planSettingsButton; objectName: "openPlanSettingsButton"
                onClicked: panel.expanded = false }
        }
        Row {
            Controls.CommandButton { id: allLabelsButton; objectName: "toggleAllLabelsButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: obsLabelsButton; objectName: "toggleObsLabelsButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: resetLabelsButton; objectName: "resetLabelsPositionsButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: manholeButton; objectName: "manholeFullInfoButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: lineHeightButton; objectName: "labelLineHeightButton"
                onClicked: panel.expanded = false }
        }
        Row {
            Controls.CommandButton { id: mapButton; objectName: "toggleMapLayerButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: gridButton; objectName: "gridLayerButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: saveOfflineButton; objectName: "saveOfflinePositionButton"
                onClicked: panel.expanded = false }
            Controls.CommandButton { id: offlineManagementButton
                objectName: "offlinePositionManagementButton"; onClicked: panel.expanded = false }
        }
        Row {
            // Offered while its command is: a photo of the 3D view alone.
            Controls.CommandButton { id: photoButton; objectName: "create3DPhotoButton"
                alwaysVisible: false; onClicked: panel.expanded = false }
        }
    }
}
