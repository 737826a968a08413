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
        placeFlash()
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
            // Not a plain fill: back under the size rule the main window gives the holder (as
            // wide as its place, no higher than a standard picture of that width), so home's
            // video stands as it did before the entry, also in the split view.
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

    // The photo flash frames the enlarged video where the screen shows it: the video overhangs
    // the window at its sides and runs under the status bar, where a frame of its whole size
    // would have three of its four lines out of sight.
    screenshotArea.anchors.horizontalCenter: undefined
    function placeFlash() {
        if (!_container || !_video)
            return
        var video = _video.mapToItem(screen, 0, 0, _video.width, _video.height)
        var shown = _container.mapToItem(screen, 0, 0, _container.width, _container.height)
        var left = Math.max(video.x, shown.x, 0)
        var top = Math.max(video.y, shown.y, 0)
        var right = Math.min(video.x + video.width, shown.x + shown.width, screen.width)
        var bottom = Math.min(video.y + video.height, shown.y + shown.height, screen.height)
        screenshotArea.x = left
        screenshotArea.y = top
        screenshotArea.width = Math.max(0, right - left)
        screenshotArea.height = Math.max(0, bottom - top)
    }
    Connections {
        target: screen.visible ? screen._video : null
        function onWidthChanged() { screen.placeFlash() }
        function onHeightChanged() { screen.placeFlash() }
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
