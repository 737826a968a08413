import QtQuick 2.15
import velk.screens 1.0

// An empty place in a command column, so that the buttons keep their places on the grid.
Item {
    width: Raster.rasterSize
    height: Raster.rasterSize
}
