import QtQuick 2.15
import velk.controls 1.0
import velk.screens 1.0

// A sliding panel that holds a grid of device command buttons, one per cell. An entry is a
// command, or { command, release } for a button that runs while it is held.
SlidingPanel {
    id: panel

    property var entries: []
    property int columns: 1
    property int rows: Math.max(1, Math.ceil(entries.length / columns))
    property string namePrefix: ""
    property var backgroundFor: null
    // Each tap also closes the panel.
    property bool collapseOnTap: false

    fullWidth: columns * Raster.rasterSize
    fullHeight: rows * Raster.rasterSize

    Rectangle {
        width: panel.fullWidth
        height: panel.fullHeight
        color: "#202020"
        opacity: 0.85
    }
    Grid {
        columns: panel.columns
        flow: Grid.TopToBottom
        rows: panel.rows
        Repeater {
            model: panel.entries.length
            CommandButton {
                readonly property var entry: panel.entries[index]
                readonly property bool held: entry !== null && entry.release !== undefined
                objectName: panel.namePrefix + index
                // An empty cell keeps its place in the grid.
                opacity: entry === null ? 0 : 1
                executeOnPress: held
                commandObject: held ? entry.command : entry
                commandObject2: held ? entry.release : null
                imageBackgroundSource: panel.backgroundFor ? panel.backgroundFor(this)
                                                           : design.misc.button.background
                onClicked: if (panel.collapseOnTap) panel.expanded = false
            }
        }
    }
}
