import QtQuick 2.15
import commandobjects 1.0
import utils 1.0
import velk.commands 1.0
import velk.controls 1.0
import velk.screens 1.0
import "../dashboard"
import "../dashboard/DashboardLogic.js" as Logic

// The full-screen view's buttons: recording, photo, observation, light, focus and zoom on the
// left, the standard column on the right.
CommandPanelBase {
    id: fullPanel

    readonly property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    readonly property bool simpleProject: _merivane !== null && _merivane.appStateData !== null
                                          && _merivane.appStateData.simpleProjectActive === true
    readonly property int recorderState: _merivane && _merivane.videoRecorder
                                         ? _merivane.videoRecorder.state : 0
    property alias zoomPanel: zoomPanelItem
    property alias lightPanel: lightPanelItem
    property alias focusPanel: focusPanelItem

    Translator { id: tr; translationClassName: "Velk.Corvane.App.FullScreenPanel" }

    ToggleSlidingPanel { id: toggleLight; panel: lightPanelItem
        text: tr.txt("CameraLightLaserControlPopup", "Light\nAnd\nLaser\nControl\nPopup")
        icon: design.icons.buttonPopupLightLaser
        executionEnabled: Logic.anyOf(fullPanel.capability, Logic.lightNames) }
    ToggleSlidingPanel { id: toggleFocus; panel: focusPanelItem
        text: tr.txt("FullScrFocusPopup", "Focus\nPopup"); icon: design.icons.focus
        executionEnabled: Logic.anyOf(fullPanel.capability, Logic.focusNames) }
    ToggleSlidingPanel { id: toggleZoom; panel: zoomPanelItem
        text: tr.txt("ZoomPopup", "Zoom\nPopup"); icon: design.icons.zoomPopup
        onActiveChanged: zoomContent.initJoystickZoomControl(active) }
    CommandBase { id: nothing; executionEnabled: false }

    Column {
        parent: fullPanel.leftPanel
        CommandButton {
            objectName: "fullScreenVideoRecording"
            commandObject: globalCommands[Logic.recordingCommandName(fullPanel.recorderState,
                                                                     fullPanel.simpleProject)]
            commandObject2: fullPanel.simpleProject ? globalCommands.stopVideoRecording : nothing
            imageBackgroundSource: selectPhotoVideoOrObservationBackground()
        }
        CommandButton {
            objectName: "fullScreenPhoto"
            commandObject: fullPanel.simpleProject ? globalCommands.takePhotoFromLiveVideo
                                               : globalCommands.openPhotoManagement
            imageBackgroundSource: selectPhotoVideoOrObservationBackground()
        }
        CommandButton {
            objectName: "fullScreenNewObservation"
            commandObject: globalCommands.openObservationInput
            imageBackgroundSource: selectPhotoVideoOrObservationBackground()
        }
        CommandButton {
            objectName: "fullScreenLightPopup"
            commandObject: toggleLight
            imageBackgroundSource: selectCameraBackground()
        }
        CommandButton {
            objectName: "fullScreenFocusPopup"
            commandObject: toggleFocus
            imageBackgroundSource: selectCameraBackground()
        }
        CommandButton {
            objectName: "fullScreenZoomPopup"
            commandObject: toggleZoom
            imageBackgroundSource: selectCameraBackground()
        }
    }

    // Its bottom one cell below its button's (the zoom panel's one cell above its own).
    SlidingPanel {
        id: lightPanelItem
        y: Raster.calcHeight(5) - height
        height: lightRow.height + 16
        fullWidth: lightRow.width + 16
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        Row {
            id: lightRow
            x: 8
            y: 8
            spacing: 8
            LightPanel { id: lightContent }
            // The head's light rings, as tall as the lights beside them.
            LightRingsControl { sliderHeight: lightContent.height - 52 }
        }
    }
    SlidingPanel {
        id: focusPanelItem
        y: Raster.calcHeight(4)
        height: Raster.rasterSize
        fullWidth: focusContent.width
        z: 3
        FocusPanel { id: focusContent }
    }
    SlidingPanel {
        id: zoomPanelItem
        y: Raster.calcHeight(5) - height
        height: zoomContent.height
        fullWidth: zoomContent.width
        z: 3
        Rectangle { anchors.fill: parent; color: "#202020"; opacity: 0.85 }
        ZoomPanel { id: zoomContent }
    }
    PopupOverlappingHandler { id: overlap }
    Component.onCompleted: overlap.initPanels([lightPanelItem, focusPanelItem, zoomPanelItem])
}
