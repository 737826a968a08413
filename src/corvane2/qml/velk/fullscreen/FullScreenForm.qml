import QtQuick 2.15
import screens.screens 1.0
import velk.screens 1.0

// Layout of the full-screen view: a touch area over the whole screen, the photo flash over the
// video and the command panel.
ScreenBase {
    id: form

    property alias mouseArea: touchArea
    property alias commandPanel: panel
    property alias screenshotArea: flash

    MouseArea {
        id: touchArea
        objectName: "fullScreenTouchArea"
        anchors.fill: parent
    }
    ScreenshotArea {
        id: flash
    }
    FullScreenCommandPanel {
        id: panel
    }
}
