import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"

// "Crawler Control Screen": clutch and gear, elevator, anti-roll, inclination zero and the yaw
// corrections with the cruise speed.
ScreenBase {
    id: screen

    property alias commandPanel: panel

    caption: texts.txt("CrawlerControlScreen", "Crawler Control Screen")

    // The main window's pop-up area, live video and both extra-information regions move onto
    // this screen while it is shown.
    function enter() {
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = screen
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoArea
        if (typeof extraInfoRegionLeftSide !== "undefined" && extraInfoRegionLeftSide) {
            extraInfoRegionLeftSide.parent = panel.content
            extraInfoRegionRightSide.parent = panel.content
        }
    }

    Translator { id: texts; translationClassName: "Velk.Corvane.App.CrawlerControlScreen" }

    CrawlerControlCommandPanel {
        id: panel
        anchors.fill: parent

        Item {
            id: videoArea
            objectName: "videoArea"
            anchors.fill: parent
        }
    }
}
