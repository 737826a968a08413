import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0

// The three views of the 3D network in a column over its button: 2D from the top, 2D from the
// front, 3D. Its user gives the commands; a tap also closes the panel.
Controls.SlidingPanel {
    id: panel

    property alias view2dTopButton: topButton
    property alias view2dFrontButton: frontButton
    property alias view3dButton: threeDButton

    orientation: Qt.Vertical
    layoutDirection: Qt.RightToLeft
    width: Raster.rasterSize
    height: 0
    fullHeight: column.height
    fullWidth: width
    z: 40

    Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
    Column {
        id: column
        Controls.CommandButton { id: topButton; objectName: "view2dTopButton"
            onClicked: panel.expanded = false }
        Controls.CommandButton { id: frontButton; objectName: "view2dFrontButton"
            onClicked: panel.expanded = false }
        Controls.CommandButton { id: threeDButton; objectName: "view3dButton"
            onClicked: panel.expanded = false }
    }
}
