import QtQuick 2.15
import screens.screens 1.0
import "../../../utils"
import "overlayDisplay.js" as OverlayDisplay

// The frame of the measurement screens without the pipe model (the clock position).
ScreenBase {
    id: base

    property string unit: typeof formatHelper !== "undefined" ? Units.initUnit() : "mm"
    property bool freeMeasurement: false
    property bool currentScreen: false
    property string overlayContent: ""
    property var overlayModel: typeof VideoOverlayElementListModel !== "undefined"
                               ? VideoOverlayElementListModel : null
    default property alias content: contentLayer.data

    function enter() {
        currentScreen = true
        OverlayDisplay.showOverlay(overlayModel, overlayContent, "")
    }

    function leave() {
        currentScreen = false
        OverlayDisplay.hideOverlay(overlayModel)
    }

    function finish(resultObject) {
        result = resultObject
        closeScreen()
    }

    function closeScreen() {
        if (freeMeasurement && typeof Globals !== "undefined")
            Globals.measurementPhoto = undefined
        if (typeof screenManager !== "undefined")
            screenManager.close()
    }

    function cancel() {
        result = undefined
        closeScreen()
    }

    onOverlayContentChanged: {
        if (currentScreen)
            OverlayDisplay.showOverlay(overlayModel, overlayContent, "")
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }
}
