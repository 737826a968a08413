import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0

// A vertical panel of the five plan commands in three rows: lock plan and place plan by map;
// scale and place by map and scale by value; north direction. A tap on a button also closes it.
Controls.SlidingPanel {
    id: panel

    property alias lockPlanButton: lockButton
    property alias sectionRotatePlannButton: rotateButton
    property alias sectionScalePlanButton: scaleButton
    property alias scalePlanByValueButton: valueButton
    property alias northDirectionOfPlanButton: northButton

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
        Controls.CommandButton { id: lockButton; objectName: "lockPlanButton"; onClicked: panel.expanded = false }
        Controls.CommandButton { id: rotateButton; objectName: "placePlanByMapButton"; onClicked: panel.expanded = false }
        Controls.CommandButton { id: scaleButton; objectName: "scaleAndPlaceButton"; onClicked: panel.expanded = false }
        Controls.CommandButton { id: valueButton; objectName: "scaleByValueButton"; onClicked: panel.expanded = false }
        Controls.CommandButton { id: northButton; objectName: "northDirectionButton"; onClicked: panel.expanded = false }
    }
}
