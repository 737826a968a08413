import QtQuick 2.15
import commandobjects 1.0
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../../../utils"
import ".."

// The whole overlay without dragging, with the general values beside it. Any command closes
// the preview.
ScreenBase {
    id: screen

    property var elementModel: VideoOverlayElementListModel
    property var raster: Raster
    property var screens: screenManager

    readonly property alias transparencySlider: transparencySlider
    readonly property alias picker: picker
    readonly property alias selectionLayer: layer

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.OsdSettingsDisplayOverview" }

    caption: tr.txt("TxtGeneralPreviewCaption", "General Preview")

    function closePreview() { screens.close() }

    // The whole overlay as the painter draws it into the live picture; the screen that is
    // shown next takes the picture back.
    function enter() {
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
    }

    CommandPanelBase {
        id: commandPanel
        anchors.fill: parent

        // Every command of the panel only closes the preview.
        Component.onCompleted: {
            homeButton.commandObject = closeByHome
            menuButton.commandObject = closeByMenu
            backButton.commandObject = closeByBack
        }

        Column {
            parent: commandPanel.leftPanel
            CommandButton { objectName: "closeButton"; commandObject: closeCommand }
        }

        // Over the picture's edge, as the overview's details panel.
        Column {
            z: 2
            spacing: 8
            OsdInfoBox { width: 150; general: true }
            Row {
                spacing: 8
                OsdSlider {
                    id: transparencySlider
                    objectName: "transparencySlider"
                    vertical: true
                    height: 200
                    width: 40
                    from: 0
                    to: 100
                    stepSize: 1
                    value: screen.elementModel.transparency
                    // Applied when released: every step would redraw the whole overlay.
                    onReleased: screen.elementModel.transparency = Math.round(value)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    color: "white"
                    text: Math.round(transparencySlider.value) + "%"
                }
            }
            OsdColorButton {
                objectName: "generalForegroundButton"
                picker: picker
                label: tr.txt("TxtOsdSettingsOverviewScreenColorForeground", "COLOR\nFOREGROUND")
                title: tr.txt("LabelTextColor", "Text Color")
                value: screen.elementModel.textColor
                invalidColor: screen.elementModel.invalidColor
                onColorChosen: screen.elementModel.textColor = color
            }
            OsdColorButton {
                objectName: "generalBackgroundButton"
                picker: picker
                label: tr.txt("TxtOsdSettingsOverviewScreenColorBackground", "COLOR\nBACKGROUND")
                title: tr.txt("LabelBackgroundColor", "Background Color")
                value: screen.elementModel.backgroundColor
                invalidColor: screen.elementModel.invalidColor
                onColorChosen: screen.elementModel.backgroundColor = color
            }
        }

        Rectangle {
            anchors.centerIn: parent
            width: screen.raster.videoContentWidth
            height: screen.raster.videoContentHeight
            color: "black"

            Item {
                id: videoHolder
                objectName: "videoHolder"
                anchors.fill: parent
                clip: true
            }

            OsdSelectionLayer {
                id: layer
                anchors.fill: parent
                enabled: false
                dragEnabled: false
                elementModel: screen.elementModel
                videoScreenWidth: screen.raster.videoScreenWidth
                videoScreenHeight: screen.raster.videoScreenHeight
            }
        }
    }

    component ClosingCommand: CommandBase {
        property CommandBase look: null
        text: look ? look.text : tr.txt("TxtClose", "Close")
        icon: look ? look.icon : null
        function run() {
            running = false
            screen.closePreview()
        }
    }
    ClosingCommand { id: closeCommand }
    ClosingCommand { id: closeByHome; look: globalCommands.goToHome }
    ClosingCommand { id: closeByMenu; look: globalCommands.toggleDashboardMenu }
    ClosingCommand { id: closeByBack; look: globalCommands.goBack }

    OsdColorPicker { id: picker }
}
