import QtQuick 2.15
import velk.controls 1.0

// The video player's buttons: stop, play or pause, rename and add observation on the left; the
// pages on the right.
CommandPanelBase {
    id: panel

    property var stopCommand: null
    property var playPauseCommand: null
    property var renameCommand: null
    property var addObservationCommand: null

    Column {
        parent: panel.leftPanel
        CommandButton { objectName: "stopVideoButton"; commandObject: panel.stopCommand }
        CommandButton { objectName: "playPauseButton"; commandObject: panel.playPauseCommand }
        CommandButton { objectName: "renameVideoButton"; commandObject: panel.renameCommand }
        CommandButton {
            objectName: "addObservationButton"
            commandObject: panel.addObservationCommand
        }
        CommandButton { objectName: "emptyLeft5"; enabled: false }
        CommandButton { objectName: "emptyLeft6"; enabled: false }
    }
}
