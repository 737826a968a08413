import QtQuick 2.15
import velk.controls 1.0 as Controls
import velk.screens 1.0

// The right command column of the 3D tool screens, without home, menu and back: an empty first
// row, then OK, save GeoTIFF, previous step and cancel, filled by each screen.
Item {
    id: panel

    property alias okObjectButton: okButton
    property alias saveGeoTiffButton: tiffButton
    property alias previousStepObjectButton: previousButton
    property alias cancelObjectButton: cancelButton

    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
    width: Raster.rasterSize

    Image {
        source: design.misc.menuBar.background
        width: parent.width + 13
        height: parent.height
    }
    // Each button keeps its row whether it is shown or not: cancel stays in the last one.
    Column {
        Item { width: Raster.rasterSize; height: Raster.rasterSize }
        Item {
            width: Raster.rasterSize
            height: Raster.rasterSize
            Controls.CommandButton {
                id: okButton
                objectName: "okButton"
                backgroundVisible: false
                alwaysVisible: false
            }
        }
        Item {
            width: Raster.rasterSize
            height: Raster.rasterSize
            Controls.CommandButton {
                id: tiffButton
                objectName: "saveGeoTiffButton"
                backgroundVisible: false
                alwaysVisible: false
            }
        }
        Item {
            width: Raster.rasterSize
            height: Raster.rasterSize
            Controls.CommandButton {
                id: previousButton
                objectName: "previousStepButton"
                backgroundVisible: false
                alwaysVisible: false
            }
        }
        Item {
            width: Raster.rasterSize
            height: Raster.rasterSize
            Controls.CommandButton {
                id: cancelButton
                objectName: "cancelButton"
                backgroundVisible: false
                alwaysVisible: false
            }
        }
    }
}
