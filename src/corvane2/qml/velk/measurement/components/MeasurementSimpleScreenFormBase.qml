import QtQuick 2.15
import screens.screens 1.0
import velk.screens 1.0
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
    property var zoomController: typeof Velk !== "undefined" && Velk ? Velk.zoomController : null
    property bool _resetZoom: true
    default property alias content: contentLayer.data
    property alias screenshotArea: screenshotArea
    // No model to draw: the panel's mesh and rear circle tools are not offered.
    readonly property var renderItem: null
    readonly property bool rearCircleActive: false

    function enter() {
        // The full-stop and remote-control boxes are seen where the operator is.
        if (typeof popUpArea !== "undefined" && popUpArea)
            popUpArea.parent = base
        if (typeof flickable_VideoOutput !== "undefined" && flickable_VideoOutput)
            flickable_VideoOutput.parent = videoHolder
        if (_resetZoom && zoomController) {
            zoomController.resetDigitalZoom()
            zoomController.resetOpticalZoom()
        }
        currentScreen = true
        OverlayDisplay.showOverlay(overlayModel, overlayContent, "")
    }

    function leave() {
        if (_resetZoom && zoomController) {
            zoomController.restoreDigitalZoom()
            zoomController.restoreOpticalZoom()
        }
        currentScreen = false
        // The photo management screen keeps the measurement on the picture it takes.
        var next = typeof screenManager !== "undefined" && screenManager.ongoingScreenKey
                ? screenManager.ongoingScreenKey : ""
        if (next !== "Observation::PhotoManagementScreen")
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

    // The live picture under the dial; a photo of the measurement shows both.
    ScreenshotArea {
        id: screenshotArea
        objectName: "screenshotArea"
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: videoHolder
            objectName: "videoHolder"
            anchors.fill: parent
        }
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }
}
