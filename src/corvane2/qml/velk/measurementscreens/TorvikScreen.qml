import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import "../../utils"

// "Measurement::TorvikScreen": the helical scan's texts and its play, redo, cancel and OK.
ScreenBase {
    id: screen

    property var torvik: typeof Velk !== "undefined" && Velk ? Velk.measurementTorvik : null
    readonly property int torvikState: torvik ? torvik.torvikState : -1
    readonly property bool playEnabled: torvikState >= 0 && torvikState <= 6
                                        && torvikState !== 2
    readonly property bool longPlayEnabled: torvikState === 5 || torvikState === 6

    caption: tr.txt("Caption", "Torvik")
    cacheable: false

    Translator { id: tr; translationClassName: "Velk.Corvane.App.TorvikScreen" }

    function enter() {
        if (!torvik)
            return
        if (torvikState === -1)
            torvik.torvikState = 0
        else if (torvikState === 5)
            torvik.torvikState = 6
    }

    CommandPanelBase {
        anchors.fill: parent
        Column {
            anchors.fill: parent
            Text { color: "white"; text: screen.torvik ? screen.torvik.headerMeasurementText : "" }
            Text {
                color: "white"
                width: parent.width
                wrapMode: Text.WordWrap
                text: screen.torvik ? screen.torvik.bodyMeasurementText : ""
            }
        }
        rightPanel: [
            CommandButton {
                objectName: "playButton"
                text: "Start\n measurement"
                enabled: screen.playEnabled
                onClicked: screen.torvik.playButtonPressed(false)
            },
            CommandButton {
                objectName: "redoButton"
                text: "Redo"
                onClicked: screen.torvik.redoButtonPressed()
            },
            CommandButton {
                objectName: "cancelButton"
                text: "Cancel"
                onClicked: {
                    screen.torvik.cancelButtonPressed()
                    if (typeof screenManager !== "undefined")
                        screenManager.close()
                }
            },
            CommandButton {
                objectName: "okButton"
                text: "OK"
                enabled: screen.torvikState === 7
                onClicked: {
                    screen.torvik.closeButtonPressed()
                    if (typeof screenManager !== "undefined")
                        screenManager.close()
                }
            }
        ]
    }
}
