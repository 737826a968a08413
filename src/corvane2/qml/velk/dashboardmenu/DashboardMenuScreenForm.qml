import QtQuick 2.15
import screens.screens 1.0
import velk.controls 1.0
import velk.screens 1.0

// Layout of the menu: a dark background, the two pages in a page view and the right column.
ScreenBase {
    id: form

    property alias menuPageView: pageView
    property alias dashboardMenuContentItem: contentItemOfPages
    property alias goToHomeButton: panel.homeButton
    property alias toggleDashboardMenuButton: panel.menuButton
    property alias slideRightButton: panel.slideRightButton
    property alias slideLeftButton: panel.slideLeftButton
    property alias goBackButton: panel.backButton
    property alias showHelpButton: panel.helpButton
    property alias pageIndicator: indicator

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width - Raster.rasterSize
        color: design.colors.backgroundDark
    }

    CommandPanelBase {
        id: panel
        sliderButtonsPageView: pageView

        ListView {
            id: pageView
            objectName: "menuPageView"
            // At the screen's left edge, under the left column.
            x: -panel.rasterWidth
            y: 0
            width: Raster.slideAreaWidth
            height: parent.height
            clip: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 200
            boundsBehavior: Flickable.StopAtBounds
            model: indicator.count
            delegate: Item {
                width: pageView.width
                height: pageView.height
            }
        }

        DashboardMenuContentItem {
            id: contentItemOfPages
            objectName: "dashboardMenuContent"
            pageWidth: pageView.width
            pageHeight: pageView.height
        }

        PageIndicator {
            id: indicator
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            currentIndex: pageView.currentIndex
            count: 2
        }
    }
}
