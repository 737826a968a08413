import QtQuick 2.15
import Tavrin.UiMessenger 1.0
import utils 1.0
import velk.controls 1.0

// The home screen: the live video (with a 3D project also the 3D view) under the dashboard,
// the command panel, the distance counters panel and the page indicator.
InspectionScreenForm {
    id: screen

    property var map: null
    property string whichPageToEnter: ""
    property int numberOf3dHomeScreenSlides: 2
    property int numberOfNormalHomeScreenSlides: 0
    property int lastSelecetedIndex: 0
    // Recording runs here only while the video shows: the 3D view alone keeps it paused (the
    // full pipe view), and coming back to home so must not continue it. The entry logic reads
    // this before enter() and while the screen is hidden, when no item's visibility tells: the
    // page asked for, else the layout left (show3DViewOnly's offset is the 3D view alone).
    property bool _hasVideoRecording: whichPageToEnter !== "" ? whichPageToEnter !== "full3d"
                                                              : splitViewOffset !== -58
    property bool _joystickEnabled: true
    property bool is3DEnabled: false

    property Translator translator: Translator {
        translationClassName: "Velk.Corvane.App.InspectionScreen"
    }

    readonly property bool _has3dWindow: typeof window3d !== "undefined" && window3d !== null
    readonly property bool _hasVideoOutput: typeof videoOutput !== "undefined" && videoOutput !== null

    caption: translator.txt("TxtHomeScreenCaption", "Home")

    function showPrimaryHomePage() {
        dashboardPageView.currentIndex = is3DEnabled ? 1 : 0
        showVideoOnly()
    }
    function showSplit3DHomePage() {
        dashboardPageView.currentIndex = 0
        showVideoAnd3dView()
    }
    function showFull3DHomePage() {
        dashboardPageView.currentIndex = 0
        show3DViewOnly()
    }
    function isOnLeftDashboard() {
        return dashboardPageView.currentIndex === 0 && pageIndicator.count === 2
    }
    function isNotOnLeftDashboard() {
        return !isOnLeftDashboard()
    }
    function isSplitView() {
        return videoPlaceholder.visible && view3dPlaceholder.visible
    }
    function isHomeVisible() {
        return screenManager.currentItemName() === "Screens::InspectionScreen"
    }
    // The 3D window's split button runs the full pipe view command, the same switch as the
    // dashboard's button: either way into the 3D view alone pauses the recording, whose video
    // is then hidden, and either way out resumes it.
    function toggleSplitView() {
        dashboardContentItem.dashboardLeftPage.fullPipeViewCommand.execute()
    }
    function showVideoOnly() {
        // The split view must see the 3D part hidden before the width changes.
        view3dPlaceholder.visible = false
        videoPlaceholder.visible = true
        setVideoWidth(videoPlaceholder.maximumWidth)
        splitViewOffset = -12.5
    }
    // Not at completion: Qt's Scene3D blocks the GUI thread while it waits for a first frame it
    // is never asked to draw when hidden, so the scene is made the first time the 3D view shows.
    function activate3dScene() {
        if (!_has3dWindow)
            return
        window3d.parent = view3dOutputContainer
        if (typeof is3dEnabled !== "undefined" && is3dEnabled === true) {
            _followWhenMade = !window3d.scene3d
            window3d.sceneLoader.active = true
        }
    }
    // A scene made here comes after enter() has looked for one: it follows the crawler from
    // its start, as one made before the entry does.
    property bool _followWhenMade: false
    Connections {
        target: screen._has3dWindow ? window3d : null
        function onScene3dChanged() {
            if (!screen._followWhenMade || !window3d.scene3d)
                return
            screen._followWhenMade = false
            window3d.scene3d.cameraFollowEnabled = true
        }
    }
    function show3DViewOnly() {
        activate3dScene()
        if (_has3dWindow) {
            window3d.beforeSplitViewModeChanged()
            window3d.splitViewMode = false
        }
        splitViewOffset = -58
        videoPlaceholder.visible = false
        view3dPlaceholder.visible = true
    }
    // The split view opens with the video at the width the operator last left it; with none
    // stored ("0") as wide as a standard video, not at the width the video alone had: at its
    // full HD width (1026 of the 1120) the 3D part would keep 69 pixels, too narrow for the 3D
    // window's own buttons.
    readonly property real defaultSplitVideoWidth: Raster.videoContentWidthSd
    function storedSplitVideoWidth() {
        var stored = Number(merivane.appSettings.getCustomSetting("SPLIT_VIEW_SIZE", "0"))
        return isNaN(stored) ? 0 : stored
    }
    function showVideoAnd3dView() {
        activate3dScene()
        if (_has3dWindow) {
            window3d.beforeSplitViewModeChanged()
            window3d.splitViewMode = true
        }
        var stored = storedSplitVideoWidth()
        setVideoWidth(stored !== 0 ? stored : defaultSplitVideoWidth)
        splitViewOffset = 0
        videoPlaceholder.visible = true
        view3dPlaceholder.visible = true
    }
    function restoreSplitVideoSize() {
        var stored = storedSplitVideoWidth()
        if (stored !== 0)
            setVideoWidth(stored)
    }
    function setVideoOutputSizeForHomeScreen() {
        if (!_hasVideoOutput)
            return
        videoOutput.height = Math.round(videoPlaceholder.width * Raster.videoRatio)
        videoOutput.width = videoPlaceholder.width
    }
    function updateView3dStatus(initDashboardLeft) {
        var allowed = merivane.appStateData !== null && merivane.appStateData.project3dActive === true
        if (allowed && !is3DEnabled) {
            is3DEnabled = true
            dashboardContentItem.leftPageShown = true
            if (initDashboardLeft && isHomeVisible())
                dashboardContentItem.dashboardLeftPage.init()
            pageIndicator.count = numberOf3dHomeScreenSlides
            dashboardPageView.positionViewAtBeginning()
            dashboardPageView.currentIndex = 1
        } else if (!allowed && is3DEnabled) {
            is3DEnabled = false
            dashboardContentItem.leftPageShown = false
            dashboardContentItem.dashboardLeftPage.leave()
            pageIndicator.count = numberOfNormalHomeScreenSlides
            dashboardPageView.currentIndex = 0
        }
    }

    function enter() {
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoOutputContainer
        if (_has3dWindow)
            window3d.parent = view3dOutputContainer
        // Without an open project the 3D window has no scene yet: nothing to follow.
        if (_has3dWindow && window3d.scene3d)
            window3d.scene3d.cameraFollowEnabled = true
        else
            console.log(" window3d.scene3d not defined ! ")
        if (typeof extraInfoRegionLeftSide !== "undefined" && extraInfoRegionLeftSide) {
            extraInfoRegionLeftSide.parent = commandPanel.content
            extraInfoRegionRightSide.parent = commandPanel.content
        }
        if (map)
            map.initGeoProjector()
        if (whichPageToEnter !== "") {
            updateView3dStatus(true)
            if (whichPageToEnter === "split3d")
                showSplit3DHomePage()
            else if (whichPageToEnter === "main")
                showPrimaryHomePage()
            else if (whichPageToEnter === "full3d")
                showFull3DHomePage()
            whichPageToEnter = ""
        } else {
            updateView3dStatus(false)
        }
        if (isOnLeftDashboard())
            restoreSplitVideoSize()
        statusBar.velkIpressumButtomVisible = true
        statusBar.distancePopupButtonEnabled = true
    }

    function leave() {
        // A device driven from here must not go on moving behind another screen.
        if (globalCommands.deviceCommands.driving)
            globalCommands.driveStop.execute()
        if (Velk.controlPanel)
            Velk.controlPanel.zoomCtrlEnabled = false
        setVideoWidth(videoPlaceholder.maximumWidth)
        statusBar.velkIpressumButtomVisible = false
        statusBar.distancePopupButtonEnabled = false
    }

    // The messages of the start come once home stands, after the first-start questions.
    function shown() {
        if (merivane.appSettings.getCustomSetting("FIRST_START", "TRUE") === "TRUE")
            screenManager.show("Settings::FirstStartupSettingsScreen", {
                                   screenCallback: function() {
                                       UiMessenger.releaseNotifications()
                                   }
                               })
        else
            UiMessenger.releaseNotifications()
    }

    Connections {
        target: videoPlaceholder
        function onWidthChanged() {
            screen.setVideoOutputSizeForHomeScreen()
            // Hidden before it is left, home stores no width that leave sets for the others.
            if (screen._has3dWindow && window3d.splitViewMode && screen.isSplitView())
                merivane.appSettings.setCustomSetting("SPLIT_VIEW_SIZE",
                                                      String(videoPlaceholder.width))
        }
    }

    function openFullScreen(splitTouch) {
        screenManager.show("FullScreen::FullScreen", {
                               screenCallback: function() {
                                   if (!screen._hasVideoOutput)
                                       return
                                   var width = videoPlaceholder.width
                                   videoOutput.height = Math.round(
                                               width * (splitTouch ? 3 / 4 : Raster.videoRatio))
                                   videoOutput.width = width
                               }
                           })
    }
    Connections {
        target: videoMouseArea
        function onDoubleClicked() { screen.openFullScreen(false) }
    }
    Connections {
        target: mouseAreaVideoSplit
        function onDoubleClicked() { screen.openFullScreen(true) }
    }

    // The distance counters panel; the last two take their texts from their commands.
    setTotDistCountButton.commandObject: globalCommands.setDistanceCounter2
    setTotDistCountButton.text: translator.txt("setTotDistCount",
                                               "Set\nTotal\nDistance\nCounter").toUpperCase()
    resetTotDistCountButton.commandObject: globalCommands.resetTotalDistanceCounter
    resetTotDistCountButton.text: translator.txt("resetTotDistCount",
                                                 "Reset\nTotal\nDistance\nCounter").toUpperCase()
    osdTotDistCountButton.commandObject: globalCommands.toggleOsdTotalDistanceCounter
    osdTotDistCountButton.text: translator.txt("OsdTotDistCountONOFF",
                                               "Osd\nTotal\nDistance\nCounter\n(ON/OFF)").toUpperCase()
    setSecDistCountButton.commandObject: globalCommands.setDistanceCounter1
    setSecDistCountButton.text: translator.txt("setSecDistCount",
                                               "Set\nSection\nDistance\nCounter").toUpperCase()
    resetSecDistCountButton.commandObject: globalCommands.resetSectionDistanceCounter
    resetSecDistCountButton.text: translator.txt("resetSecDistCount",
                                                 "Reset\nSection\nDistance\nCounter").toUpperCase()
    osdSecDistCountButton.commandObject: globalCommands.toggleOsdSectionDistanceCounter
    osdSecDistCountButton.text: translator.txt("OsdSecDistCountONOFF",
                                               "Osd\nSection\nDistance\nCounter\n(ON/OFF)").toUpperCase()
    autostopDistCountButton.commandObject: globalCommands.setDistanceCounterAutostop
    reelAutostopButton.commandObject: globalCommands.toggleReelAutostop

    Component.onCompleted: {
        dashboardContentItem.parent = dashboardPageView.contentItem
        dashboardPageView.currentIndex = 0
        dashboardPageView.positionViewAtBeginning()
        showVideoOnly()
        if (_has3dWindow) {
            window3d.toggleSplitViewCallback = screen.toggleSplitView
            if (window3d.map)
                screen.map = window3d.map
        }
    }

    // Arriving at the 3D page starts it, leaving it ends it.
    Connections {
        target: dashboardPageView
        function onCurrentIndexChanged() {
            var index = dashboardPageView.currentIndex
            if (screen.is3DEnabled) {
                if (index === 0 && screen.lastSelecetedIndex !== 0)
                    dashboardContentItem.dashboardLeftPage.init()
                else if (index !== 0 && screen.lastSelecetedIndex === 0)
                    dashboardContentItem.dashboardLeftPage.leave()
            }
            screen.lastSelecetedIndex = index
        }
    }

    Connections {
        target: screen._has3dWindow ? window3d : null
        function onMapChanged() { screen.map = window3d.map }
    }

    Connections {
        target: statusBar
        function onDistanceCountersClicked() {
            slidingPanel_GeneralDistanceCounters.expanded = !slidingPanel_GeneralDistanceCounters.expanded
        }
    }

    // Above the video holder, which enter() puts into the same container after it.
    ScreenshotArea {
        parent: videoOutputContainer
        z: 1
    }
}
