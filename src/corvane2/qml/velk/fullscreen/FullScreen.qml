import QtQuick 2.15
import velk.screens 1.0

// The live video as large as the screen allows. A double tap anywhere, back, home or any other
// screen leaves it; leaving gives the extra information back its state from before.
FullScreenForm {
    id: screen

    property bool extraAreaIsOpen: globalCommands.toggleExtraInfoRegions.active
    property bool _hasVideoRecording: true
    property bool _joystickEnabled: true
    property var videoOutputParent: null
    readonly property bool _hd: typeof Velk !== "undefined" && Velk && Velk.uiHelper
                                && Velk.uiHelper.isVersionHd
    readonly property var _container: typeof videoOutputContainer !== "undefined"
                                      ? videoOutputContainer : null
    readonly property var _video: typeof flickable_VideoOutput !== "undefined"
                                  ? flickable_VideoOutput : null

    function enter() {
        if (_video)
            videoOutputParent = _video.parent
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        if (_container && _video) {
            _container.clip = true
            _video.parent = _container
            _video.anchors.fill = undefined
            _video.anchors.centerIn = _container
            _video.height = Qt.binding(function() { return screen._container.height })
            _video.width = Qt.binding(function() {
                var h = screen._container.height
                return screen._hd ? h / Raster.videoRatio
                                  : (h - 2 * Raster.horizontalMargin) / Raster.videoRatio
            })
            if (typeof videoOutput !== "undefined" && videoOutput) {
                videoOutput.width = Qt.binding(function() { return screen._video.width })
                videoOutput.height = Qt.binding(function() { return screen._video.height })
            }
        }
        statusBar.isFullScreenMode = true
        // Bound at creation; taken afresh at every entry.
        extraAreaIsOpen = globalCommands.toggleExtraInfoRegions.active
        if (extraAreaIsOpen && typeof extraInfoRegionLeftSide !== "undefined") {
            extraInfoRegionLeftSide.parent = _container
            extraInfoRegionRightSide.parent = _container
            extraInfoRegionLeftSide.z = 0
            extraInfoRegionRightSide.z = 0
        }
        // Shown while here, without touching the stored setting.
        if (!globalCommands.toggleExtraInfoRegions.active)
            globalCommands.toggleExtraInfoRegions.shownWithoutSetting = true
    }

    function leave() {
        if (_video && videoOutputParent) {
            _video.parent = videoOutputParent
            _video.anchors.centerIn = videoOutputParent
            _video.width = Qt.binding(function() { return screen._video.parent.width })
            _video.height = Qt.binding(function() {
                var p = screen._video.parent
                return p.width > 0 && p.height / p.width > Raster.videoRatioSd
                        ? Raster.videoRatioSd * p.width : Raster.videoContentHeight
            })
        }
        if (_container)
            _container.clip = false
        if (typeof extraInfoRegionLeftSide !== "undefined" && videoOutputParent) {
            extraInfoRegionLeftSide.parent = videoOutputParent
            extraInfoRegionRightSide.parent = videoOutputParent
            extraInfoRegionLeftSide.z = -1
            extraInfoRegionRightSide.z = -1
        }
        statusBar.isFullScreenMode = false
        // Back to what the setting says, which is the state from before the entry.
        globalCommands.toggleExtraInfoRegions.shownWithoutSetting = false
    }

    mouseArea.onDoubleClicked: screenManager.close()

    Connections {
        target: screenManager
        function onHideFullScreen() {
            if (statusBar.isFullScreenMode && screenManager.currentItemName() === "FullScreen::FullScreen")
                screenManager.close()
        }
    }
}
