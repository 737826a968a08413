import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0

// A vertical panel of the structure tools in three rows: XY positioning and elevation;
// triangulation and pipe rotation; pipe inclination, pipe connection and node deletion. The pipe
// and deletion buttons show only while their command can run; the connection button also opens
// or closes the panel; the others close it, as the screen they open leaves the view.
Controls.SlidingPanel {
    id: panel

    property alias xyPositioningButton: xyButton
    property alias elevationButton: heightButton
    property alias triangulationButton: triangleButton
    property alias pipeRotationButton: rotationButton
    property alias pipeInclinationButton: inclinationButton
    property alias pipeConnectionButton: connectionButton
    property alias nodeDeletionButton: deletionButton

    function _runnable(button) {
        var command = button.commandObject
        return command !== null && command !== undefined && command.enabled
                && command.executionEnabled
    }

    orientation: Qt.Vertical
    layoutDirection: Qt.RightToLeft
    width: Raster.rasterSize * 2
    height: 0
    fullHeight: grid.height
    fullWidth: width
    z: 40

    Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
    Grid {
        id: grid
        columns: 2
        Controls.CommandButton {
            id: xyButton
            objectName: "xyPositioningButton"
            onClicked: panel.expanded = false
        }
        Controls.CommandButton {
            id: heightButton
            objectName: "elevationButton"
            onClicked: panel.expanded = false
        }
        Controls.CommandButton {
            id: triangleButton
            objectName: "triangulationButton"
            onClicked: panel.expanded = false
        }
        Controls.CommandButton {
            id: rotationButton
            objectName: "pipeRotationButton"
            visible: panel._runnable(rotationButton)
            onClicked: panel.expanded = false
        }
        Controls.CommandButton {
            id: inclinationButton
            objectName: "pipeInclinationButton"
            visible: panel._runnable(inclinationButton)
            onClicked: panel.expanded = false
        }
        Controls.CommandButton {
            id: connectionButton
            objectName: "pipeConnectionButton"
            visible: panel._runnable(connectionButton)
            onClicked: panel.expanded = !panel.expanded
        }
        Controls.CommandButton {
            id: deletionButton
            objectName: "nodeDeletionButton"
            visible: panel._runnable(deletionButton)
            onClicked: panel.expanded = false
        }
    }
}
