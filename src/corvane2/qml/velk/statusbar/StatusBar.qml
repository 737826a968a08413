import QtQuick 2.15
import utils 1.0
import velk.screens 1.0

// The bar above every screen: time, caption of the current screen, distance counters and the
// unit's states.
Item {
    id: statusBar

    property bool velkIpressumButtomVisible: false
    property bool distancePopupButtonEnabled: false
    property bool fullScreenMode: false
    property string caption: screenManager._stackView && screenManager._stackView.currentItem
                             ? screenManager._stackView.currentItem.caption : ""

    signal distanceCountersClicked()

    function twoDigits(value) {
        return value < 10 ? "0" + value : "" + value
    }

    width: Raster.screenWidth
    height: Raster.topMargin

    Image {
        id: background
        objectName: "statusBarBackground"
        anchors.fill: parent
        source: statusBar.fullScreenMode ? design.misc.statusBar.background.fullScreen
                                         : design.misc.statusBar.background.normalScreen
    }

    Text {
        id: clock
        objectName: "statusBarClock"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        color: design.colors.white
        font.pixelSize: 28
        text: statusBar.twoDigits(Velk.uiHelper.clockHours) + ":"
              + statusBar.twoDigits(Velk.uiHelper.clockMinutes)
    }

    Text {
        id: captionText
        objectName: "statusBarCaption"
        anchors.centerIn: parent
        color: design.colors.white
        font.pixelSize: 28
        text: statusBar.caption
    }

    MouseArea {
        id: distanceArea
        enabled: statusBar.distancePopupButtonEnabled
        x: Raster.calcWidth(7)
        width: Raster.calcWidth(3)
        height: parent.height
        onClicked: statusBar.distanceCountersClicked()
    }
}
