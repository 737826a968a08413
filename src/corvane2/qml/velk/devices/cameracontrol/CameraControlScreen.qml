import QtQuick 2.15
import QtQml.Models 2.15
import screens.screens 1.0
import utils 1.0
import velk.controls 1.0

// "Devices::CameraControlScreen": the live picture at the top centre and two pages of camera
// controls, the left page first; after a visit to the camera settings it opens on the centre
// page.
ScreenBase {
    id: screen

    property var camera: typeof Velk !== "undefined" && Velk ? Velk.camera : null
    property var capability: typeof Velk !== "undefined" && Velk ? Velk.capability : null
    property var reel: typeof Velk !== "undefined" && Velk ? Velk.reel : null
    property var inputController: typeof Velk !== "undefined" && Velk
                                  ? Velk.videoInputController : null
    property var profiles: typeof CameraProfiles !== "undefined" ? CameraProfiles : null
    property var manager: typeof screenManager !== "undefined" ? screenManager : null
    // Nothing clears it: once back from the settings, the centre page stays the first shown.
    property bool showLeft: false
    readonly property alias pageView: pages
    readonly property alias leftPage: left
    readonly property alias centerPage: center

    _key: "Devices::CameraControlScreen"
    caption: tr.txt("CameraControlScreen", "Camera Control Screen")
             + (profiles && profiles.currentCameraProfile
                ? " / " + profiles.currentCameraProfile.caption : "")

    // The picture's size on the screen it came from, given back when this one is left.
    property size _videoSizeBefore: Qt.size(0, 0)
    readonly property bool _hasVideo: typeof flickable_VideoOutput !== "undefined"
                                      && flickable_VideoOutput !== null
                                      && typeof videoOutput !== "undefined" && videoOutput !== null

    function enter() {
        // The live video and the pop-up area come onto this screen while it is shown; the
        // picture fills the video area, in its own aspect.
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        if (_hasVideo) {
            flickable_VideoOutput.parent = videoArea
            _videoSizeBefore = Qt.size(videoOutput.width, videoOutput.height)
            videoOutput.width = videoArea.width
            videoOutput.height = videoArea.height
        }
        pages.currentIndex = showLeft ? 1 : 0
        pages.positionViewAtIndex(pages.currentIndex, ListView.Beginning)
        center.refresh()
    }
    function leave() {
        if (_hasVideo && _videoSizeBefore.width > 0) {
            videoOutput.width = _videoSizeBefore.width
            videoOutput.height = _videoSizeBefore.height
        }
    }

    Translator { id: tr; translationClassName: "Velk.Corvane.App.CameraControlScreen" }

    CommandPanelBase {
        id: frame
        sliderButtonsPageView: pages

        Item {
            id: videoArea
            objectName: "videoArea"
            width: 768
            height: 576
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
        }

        ListView {
            id: pages
            objectName: "pages"
            // From the screen's left edge, under the left column, as the home screen's pages.
            anchors { fill: parent; leftMargin: -frame.rasterWidth }
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: ObjectModel {
                CameraControlPanelLeft {
                    id: left
                    width: pages.width
                    height: pages.height
                    camera: screen.camera
                    capability: screen.capability
                    reel: screen.reel
                    inputController: screen.inputController
                }
                CameraControlPanelCenter {
                    id: center
                    width: pages.width
                    height: pages.height
                    camera: screen.camera
                    capability: screen.capability
                    profiles: screen.profiles
                    manager: screen.manager
                    onReturnedFromSettings: screen.showLeft = true
                }
            }
        }

        PageIndicator {
            objectName: "pageIndicator"
            count: 2
            currentIndex: pages.currentIndex
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
