import QtQuick 2.15
import QtQuick.Controls 2.15
import screens.screens 1.0
import velk.controls 1.0
import velk.dashboard 1.0

// Layout of the home screen: the command panel with the page view over the video, the split
// view of 3D and video, the distance counters panel and the page indicator.
ScreenBase {
    id: form

    property alias dashboardPageView: pageView
    property alias dashboardContentItem: dashboardContent
    property alias commandPanel: panel
    property alias slideRightButton: panel.slideRightButton
    property alias slideLeftButton: panel.slideLeftButton
    property alias videoOutputContainer: videoContainer
    property alias view3dOutputContainer: view3dContainer
    readonly property Item videoMouseArea: dashboardContent.dashboardCenterPage.videoTapArea
    property alias mouseAreaVideoSplit: splitTouchArea
    property alias splitView: split
    property alias videoPlaceholder: videoPlaceholderItem
    property alias view3dPlaceholder: view3dPlaceholderItem
    property alias pageIndicator: indicator
    property alias slidingPanel_GeneralDistanceCounters: distanceCountersPanel
    property alias setTotDistCountButton: setTotDistCount
    property alias resetTotDistCountButton: resetTotDistCount
    property alias osdTotDistCountButton: osdTotDistCount
    property alias setSecDistCountButton: setSecDistCount
    property alias resetSecDistCountButton: resetSecDistCount
    property alias osdSecDistCountButton: osdSecDistCount
    property alias autostopDistCountButton: autostopDistCount
    property alias reelAutostopButton: reelAutostop
    property real splitViewOffset: -12.5
    // The video's width in the split view, within its limits; the split view lays its parts out
    // by their preferred widths (a drag of the divider sets the same).
    readonly property real videoMinimumWidth: 200
    function setVideoWidth(width) {
        videoPlaceholderItem.SplitView.preferredWidth =
                Math.max(videoMinimumWidth, Math.min(width, videoPlaceholderItem.maximumWidth))
    }

    CommandPanelBase {
        id: panel
        sliderButtonsPageView: pageView

        SplitView {
            id: split
            objectName: "homeSplitView"
            orientation: Qt.Horizontal
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: form.splitViewOffset
            y: -10
            width: view3dPlaceholderItem.visible ? 1120
                                                 : videoPlaceholderItem.maximumWidth + 25
            height: 576
            z: -1

            handle: Item {
                implicitWidth: 25
                Rectangle {
                    visible: view3dPlaceholderItem.visible && videoPlaceholderItem.visible
                    x: parent.width / 2 + 7
                    width: 5
                    height: parent.height
                    color: "grey"
                }
            }

            Rectangle {
                id: view3dPlaceholderItem
                visible: false
                color: "grey"
                SplitView.fillWidth: true
                SplitView.maximumWidth: 1120
                Item {
                    id: view3dContainer
                    // The split view starts under the status bar: the window's top controls
                    // stand below this band.
                    readonly property real coveredTop: Math.max(0, -split.y)
                    anchors.fill: parent
                }
            }
            Item {
                id: videoPlaceholderItem
                objectName: "videoPlaceholder"
                readonly property real maximumWidth: Raster.videoContentWidth
                                                     + (Velk.uiHelper.isVersionHd ? 2 : 0)
                clip: true
                SplitView.minimumWidth: form.videoMinimumWidth
                SplitView.maximumWidth: maximumWidth
                SplitView.preferredWidth: maximumWidth
                Item {
                    id: videoContainer
                    objectName: "homeVideoOutputContainer"
                    anchors.fill: parent
                }
                MouseArea {
                    id: splitTouchArea
                    anchors.fill: parent
                    enabled: view3dPlaceholderItem.visible
                }
            }
        }

        ListView {
            id: pageView
            objectName: "dashboardPageView"
            property bool popupInteractive: true
            // At the screen's left edge, under the left column.
            x: -panel.rasterWidth
            y: 0
            width: Raster.slideAreaWidth
            height: parent.height
            clip: true
            orientation: ListView.Horizontal
            snapMode: interactive ? ListView.SnapOneItem : ListView.SnapToItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 200
            interactive: !view3dPlaceholderItem.visible && popupInteractive
            model: indicator.count
            delegate: Item {
                width: pageView.width
                height: pageView.height
            }
        }

        DashboardContentItem {
            id: dashboardContent
            objectName: "dashboardContent"
            pageView: pageView
            homeScreen: form
            overlapExternalPanel: distanceCountersPanel
            dashboardCenterPage.homeVideoOnly: !view3dPlaceholderItem.visible
        }


        SlidingPanel {
            id: distanceCountersPanel
            objectName: "distanceCountersPanel"
            orientation: Qt.Vertical
            layoutDirection: Qt.LeftToRight
            // Grid column 7: the content starts after column 0.
            x: Raster.calcWidth(6)
            y: 0
            width: Raster.calcWidth(3)
            fullHeight: Raster.calcHeight(3)
            z: 2

            Rectangle {
                width: Raster.calcWidth(3)
                height: Raster.calcHeight(3)
                color: "#202020"
                opacity: 0.85
            }
            // Every tap on one of the buttons also closes the panel.
            Row {
                Column {
                    CommandButton {
                        id: setTotDistCount
                        objectName: "setTotDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                    CommandButton {
                        id: resetTotDistCount
                        objectName: "resetTotDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                    CommandButton {
                        id: osdTotDistCount
                        objectName: "osdTotDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                }
                Column {
                    CommandButton {
                        id: setSecDistCount
                        objectName: "setSecDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                    CommandButton {
                        id: resetSecDistCount
                        objectName: "resetSecDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                    CommandButton {
                        id: osdSecDistCount
                        objectName: "osdSecDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                }
                Column {
                    CommandButton {
                        id: autostopDistCount
                        objectName: "autostopDistCount"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                    CommandButton {
                        id: reelAutostop
                        objectName: "reelAutostop"
                        onClicked: distanceCountersPanel.expanded = false
                    }
                }
            }
        }

        PageIndicator {
            id: indicator
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            currentIndex: pageView.currentIndex
            count: 0
        }
    }
}
