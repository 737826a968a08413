import QtQuick 2.15
import QtQuick 2.15 as Quick
import QtQuick.Controls 2.15 as QQC2
import Tavrin.Database 1.0
import Tavrin.UiTools 1.0
import commandobjects 1.0
import screens.screens 1.0
import utils 1.0
import "GalleryNames.js" as Names

// Plays the videos of a gallery one page at a time; paused on a video of an inspection, a new
// observation is entered at the shown picture with the distance its clip information gives.
ScreenBase {
    id: screen

    property var videoModel: null
    property int videoIndex: -1
    property var inspectionObject: DomainObjectProvider.invalidObject
    readonly property var _merivane: typeof merivane !== "undefined" ? merivane : null
    property var player: _merivane ? _merivane.videoPlayer : null
    property var screens: typeof screenManager !== "undefined" ? screenManager : null
    property var messageBox: MessageBox
    // Build properties of the unit; a BSP5 unit holds back seeks while one is under way.
    property bool bsp5: typeof isBSP5Version !== "undefined" && isBSP5Version === true
    property var distanceLookup: function(path, time) {
        return _merivane ? _merivane.distanceValueForVideoTime(path, time) : undefined
    }
    readonly property int playerState: player ? player.state : 0
    readonly property int currentVideoTime: player ? player.position : 0
    readonly property var currentVideoObject: {
        var page = list.currentItem
        return page ? page.videoObject : DomainObjectProvider.invalidObject
    }
    readonly property string currentVideoFilePath: list.currentItem ? list.currentItem.fullFileName : ""
    readonly property bool observationCreationAvailable: inspectionObject && inspectionObject.valid
                                                         && currentVideoObject
                                                         && currentVideoObject.valid === true
    readonly property bool playbackPaused: playerState === 3
    readonly property string addObservationDistanceText: distancePreview.distanceText
    property int seeksIssued: 0
    readonly property alias list: list
    readonly property alias seekSlider: seekSlider
    readonly property alias addObservationCommand: addObservationCommand
    readonly property alias renameCommand: renameCommand
    readonly property alias photoHandler: photoHandler
    readonly property alias distancePreview: distancePreview

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.VideoViewScreen" }
    Translator { id: trPanel; translationClassName: "Tavrin.Merivane.App.VideoViewCommandPanel" }

    caption: tr.txt("TxtCommandVideoPlayer", "Video Player")
    cacheable: false
    autoCloseOnLeave: false

    UrlHelper { id: urls }
    RegExpValidator { id: nameValidator; regExp: Names.nameValidator }

    function getVideoName() {
        var path = currentVideoFilePath
        return path.substring(path.lastIndexOf("/") + 1)
    }
    function getVideoNameNoExt() {
        var name = getVideoName()
        var dot = name.lastIndexOf(".")
        return dot < 0 ? "" : name.substring(0, dot)
    }
    function getObject() { return currentVideoObject }
    function getCurrentVideoFilePath() { return currentVideoFilePath }

    function playVideoOfItem(item) {
        if (!player)
            return
        player.stop()
        if (item && item.fullFileName !== "") {
            player.sourceUrl = urls.fromLocalFile(item.fullFileName)
            player.start()
        }
    }

    function init() {
        if (videoIndex >= 0) {
            list.positionViewAtIndex(videoIndex, ListView.Center)
            list.currentIndex = videoIndex
        }
    }

    function deinit() {
        if (list.currentItem)
            list.currentItem.resetZoom(0, 0)
        if (player)
            player.stop()
        result = videoIndex
    }

    function closeVideo() { screens.close() }

    function buildPlaybackObservationContext(videoTime) {
        return { videoFilePath: currentVideoFilePath, videoTime: videoTime }
    }

    function openObservationInputScreen() {
        if (!observationCreationAvailable)
            return
        showObservationInputScreenWithContext(buildPlaybackObservationContext(player.position))
    }

    function showObservationInputScreenWithContext(context) {
        var shown = screens.show("Observation::ObservationScreen", {
            screenCallback: screen.observationInputCallback,
            photoHandler: photoHandler,
            observationObject: DomainObjectProvider.invalidObject,
            inspectionObject: inspectionObject,
            playbackObservationContext: context
        })
        if (!shown)
            messageBox.info(tr.msg("MsgObservationEntryMissing",
                                   "The observation entry cannot be opened."),
                            tr.msg("ErrorMessageCaption", "Error"))
    }

    function observationInputCallback(result) {
        if (photoHandler.handleObservationResult)
            photoHandler.handleObservationResult(result)
    }

    // Seeks to the slider's value unless a BSP5 unit still holds an earlier seek.
    function seekTo(value, released) {
        if (!player)
            return
        if (bsp5) {
            if (seekHold.running)
                return
            seekHold.interval = released ? 550 : 500
            seekHold.start()
        }
        player.seek(value)
        seeksIssued += 1
    }

    onCurrentVideoTimeChanged: {
        if (!seekSlider.pressed && (currentVideoTime >= seekSlider.value || currentVideoTime === 0))
            seekSlider.value = currentVideoTime
    }

    VideoObservationDistancePreview {
        id: distancePreview
        objectName: "distancePreview"
        available: screen.observationCreationAvailable && screen.playbackPaused
        videoFilePath: screen.currentVideoFilePath
        videoTime: screen.currentVideoTime
        lookup: ({ distanceValueForVideoTime: function(path, time) {
            return screen.distanceLookup(path, time)
        } })
    }
    Timer { id: seekHold; repeat: false }

    ObservationPhotoHandler { id: photoHandler }

    CommandBase {
        id: stopCommand
        text: trPanel.txt("TxtButtonStopVideo", "Stop Video")
        icon: typeof design !== "undefined" ? design.icons.stopVideoPlayback : null
        executionEnabled: list.currentIndex >= 0
        function run() {
            running = false
            screen.player.stop()
        }
    }
    CommandBase {
        id: playPauseCommand
        readonly property bool playing: screen.playerState === 2
        text: playing ? trPanel.txt("TxtButtonPauseVideo", "Pause Video")
                      : trPanel.txt("TxtButtonPlayVideo", "Play Video")
        icon: typeof design === "undefined" ? null
              : playing ? design.icons.pauseVideoPlayback : design.icons.startVideoPlayback
        executionEnabled: list.currentIndex >= 0
        function run() {
            running = false
            if (playing)
                screen.player.pause()
            else
                screen.player.start()
        }
    }
    CommandBase {
        id: renameCommand
        text: trPanel.txt("TxtButtonEditNameVideo", "Rename video")
        icon: typeof design !== "undefined" ? design.icons.editButton : null
        executionEnabled: list.currentIndex >= 0
        function run() {
            screen.player.stop()
            var old = screen.getVideoNameNoExt()
            var row = list.currentIndex
            var shown = screen.screens.show("Input::ValueInputScreen", {
                caption: trPanel.txt("TxtCaption", "Edit name"),
                text: trPanel.txt("TxtVideoName", "Video Name"),
                validator: nameValidator,
                defaultValue: old,
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText,
                screenCallback: function(value) {
                    renameCommand.running = false
                    if (value === undefined || value === null || value === "" || value === old)
                        return
                    // A failed rename keeps the name and says so, as the gallery does.
                    if (!screen.videoModel.renameVideo(value, row))
                        screen.messageBox.info(trPanel.msg("ErrorFailedRenameVideo",
                                                           "Failed to rename video"),
                                               trPanel.msg("ErrorMessageCaption", "Error"))
                }
            })
            if (!shown)
                running = false
        }
    }
    CommandBase {
        id: addObservationCommand
        text: screen.addObservationDistanceText !== ""
              ? trPanel.txt("TxtButtonAddObservationAtDistance", "Add Observation\nat ")
                + screen.addObservationDistanceText
              : trPanel.txt("TxtButtonAddObservation", "Add Observation")
        icon: typeof design !== "undefined" ? design.icons.newObservation : null
        executionEnabled: screen.observationCreationAvailable
        function run() {
            running = false
            screen.openObservationInputScreen()
        }
    }

    VideoViewCommandPanel {
        id: panel
        anchors.fill: parent
        stopCommand: stopCommand
        playPauseCommand: playPauseCommand
        renameCommand: renameCommand
        addObservationCommand: addObservationCommand
        sliderButtonsPageView: list

        Item {
            anchors.fill: parent
            Text {
                id: nameLabel
                objectName: "videoName"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
                text: screen.getVideoName()
                color: design.colors.white
                font.pixelSize: 22
            }
            ListView {
                id: list
                objectName: "videoList"
                anchors { horizontalCenter: parent.horizontalCenter; top: nameLabel.bottom
                          topMargin: 6 }
                width: Math.min(1000, parent.width)
                height: 576 * width / 1000
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 200
                interactive: false
                clip: true
                currentIndex: -1
                model: screen.videoModel
                onCurrentItemChanged: screen.playVideoOfItem(currentItem)
                delegate: VideoGalleryViewItem {
                    fullFileName: model.modelData_FullFileName || ""
                    videoObject: model.modelData_Object
                    width: list.width
                    height: list.height
                    onDoubleClicked: screen.closeVideo()
                }
            }
            Quick.Loader {
                id: videoArea
                anchors.fill: list
                visible: screen.playerState === 2 || screen.playerState === 3
                source: typeof isEmbeddedBuild !== "undefined" && isEmbeddedBuild
                        && typeof isHdVersion !== "undefined" && isHdVersion
                        ? "qrc:/qml/VideoGalleryItemGL.qml" : "qrc:/qml/VideoGalleryItem.qml"
                onLoaded: {
                    if (source.toString().indexOf("GL") >= 0 && screen.player)
                        screen.player.setVideoItemGallery(item)
                }
                MouseArea { anchors.fill: parent; onDoubleClicked: screen.closeVideo() }
            }
            QQC2.Slider {
                id: seekSlider
                objectName: "seekSlider"
                anchors { left: list.left; right: positionLabel.left; rightMargin: 12
                          top: list.bottom; topMargin: 10 }
                from: 0
                to: screen.player ? Math.max(0, screen.player.duration) : 0
                enabled: list.currentIndex >= 0 && screen.player && screen.player.duration > 0
                onMoved: if (pressed) screen.seekTo(value, false)
                onPressedChanged: if (!pressed) screen.seekTo(value, true)
            }
            Text {
                id: positionLabel
                objectName: "positionLabel"
                anchors { right: list.right; verticalCenter: seekSlider.verticalCenter }
                color: design.colors.white
                font.pixelSize: 22
                text: {
                    var seconds = Math.floor(screen.currentVideoTime / 1000)
                    var pad = function(n) { return (n < 10 ? "0" : "") + n }
                    return pad(Math.floor(seconds / 3600)) + ":" + pad(Math.floor(seconds / 60) % 60)
                            + ":" + pad(seconds % 60)
                }
            }
        }
    }
}
