import QtQuick 2.15
import QtQuick.Controls 2.15
import Tavrin.PhotoAssistent 1.0
import Tavrin.Common 1.0
import screens.screens 1.0
import velk.screens 1.0
import "../../../utils"
import "overlayDisplay.js" as OverlayDisplay
import "GestureLogic.js" as Gestures

// The frame of the photo assistant's measurement screens: the live picture with the pipe model
// item over it, the gestures that move and turn the model, the units, the overlay text and the
// main pipe line of the info box.
ScreenBase {
    id: base

    property string unit: typeof formatHelper !== "undefined" ? Units.initUnit() : "mm"
    readonly property string displayUnit: Units.displayUnit(unit)
    property string diameterUnit: templateDiameterUnit()
    readonly property real diameterValue: Gestures.fromMillimetres(paItem.diameter, diameterUnit)
    property var measurementValueConverted
    property bool freeMeasurement: true
    property bool currentScreen: false
    // The screen's overlay line (caption, value and the main pipe line).
    property string overlayContent: ""
    property string overlayShown: ""
    property var overlayModel: typeof VideoOverlayElementListModel !== "undefined"
                               ? VideoOverlayElementListModel : null
    property var zoomController: typeof Velk !== "undefined" && Velk ? Velk.zoomController : null
    property bool _resetZoom: true
    // Gestures: 1 none, 2 move, 3 rotate.
    property int gestureState: 1
    property real currentAngle: 0
    property real lastRotation: 0
    // The stored drag pairs of the front and the rear circle: (pan, -height). Both start at the
    // height of 50 (the camera on the axis, the rear circle centred), so a toggle before any
    // drag leaves the model where it is.
    property point currentXY: Qt.point(0, -50)
    property point currentXYSecondValue: Qt.point(0, -50)
    property bool rearCircleActive: false
    property real cameraHeightValue: 50
    // Touches on the model add points only while this holds (the crack screen: calibrated).
    property bool clicksEnabled: true

    property alias renderItem: paItem
    // The live picture's place: the model is drawn over it, and a photo of the measurement
    // shows both.
    property alias screenshotArea: screenshotArea
    property alias pinchArea: pinch
    property alias mouseArea: mouse
    property alias measurementParameters: parameters
    default property alias content: contentLayer.data

    Translator { id: tr; translationClassName: "Velk.Corvane.App.MeasurementScreenBase" }

    QtObject {
        id: parameters
        property int headerFontSize: 18
        property int bodyFontSize: 14
        property int progressBarSize: 19
    }

    function templateDiameterUnit() {
        var u = typeof formatHelper !== "undefined" && formatHelper.templateColumnUnit
                ? formatHelper.templateColumnUnit("OBJ_Size1") : "m"
        if (u === "m")
            return "mm"
        if (u === "ft")
            return "inch"
        return u
    }

    function pinchInfo(isCrossSectionMeasurement) {
        if (gestureState === 2)
            return tr.txt("InfoMeasurementGestureTipMove", "Move active")
        if (gestureState === 3)
            return tr.txt("InfoMeasurementGestureTipRotation", "Rotation active")
        if (isCrossSectionMeasurement)
            return tr.txt("InfoMeasureentGestureTipDraw",
                          "Please click to define a polygon with the area of the reduced cross section.\nUse two fingers to rotate and one finger to move the mesh")
        return tr.txt("InfoSimpleMeasureentGestureTipDraw",
                      "Use two fingers to rotate and one finger to move the mesh")
    }

    // The camera height slider moves the rear circle while that is active.
    function heightSliderLabel() {
        return rearCircleActive ? tr.txt("RearCircleAngleSlider", "Rear Circle Angle")
                                : tr.txt("CameraHeightpositionSlider", "Camera Height Position")
    }

    function mainPipeInfo() {
        return tr.txt("MainPipeDiameterValue", "Main pipe diameter:") + " "
                + Units.localized(Units.roundValues(diameterValue, diameterUnit)) + " "
                + Units.displayUnit(diameterUnit)
    }

    function refreshOverlay() {
        if (!currentScreen)
            return
        overlayShown = overlayContent
        OverlayDisplay.showOverlay(overlayModel, overlayContent, "")
    }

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
        if (cacheable)
            paItem.refreshMainPipeDiameter()
        refreshOverlay()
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
        if (next !== "Observation::PhotoManagementScreen") {
            overlayShown = ""
            OverlayDisplay.hideOverlay(overlayModel)
        }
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

    // A drag of the invisible drag item to (x, y) within the limits of the constants.
    function dragTo(x, y) {
        var cx = Math.max(Constants.DragMinimumX, Math.min(Constants.DragMaximumX, x))
        var cy = Math.max(Constants.DragMinimumY, Math.min(Constants.DragMaximumY, y))
        gestureState = 2
        var p = Gestures.dragOffset(cx, cy)
        if (rearCircleActive)
            currentXYSecondValue = p
        else
            currentXY = p
        cameraHeightValue = cy + 100
    }

    function dragReleased() {
        gestureState = 1
    }

    // A pinch with the given rotation; finished ends it.
    function pinchRotated(rotation, finished) {
        if (Math.abs(rotation) > 1.5)
            gestureState = 3
        currentAngle = Gestures.wrapAngle(lastRotation + rotation)
        if (finished) {
            lastRotation += rotation
            if (lastRotation > 360)
                lastRotation = 0
            gestureState = 1
        }
    }

    // The height slider moved by hand: the active circle's pair keeps it for the next toggle.
    function heightSliderMoved(value) {
        if (rearCircleActive)
            currentXYSecondValue = Qt.point(currentXYSecondValue.x, -value)
        else
            currentXY = Qt.point(currentXY.x, -value)
        cameraHeightValue = value
    }

    function toggleRearCircle() {
        rearCircleActive = !rearCircleActive
        var p = rearCircleActive ? currentXYSecondValue : currentXY
        cameraHeightValue = -p.y
    }

    // A drag goes on from the active circle's offset and the camera height as they stand, also
    // when the height slider moved meanwhile.
    function placeDragItem() {
        var p = rearCircleActive ? currentXYSecondValue : currentXY
        dragItem.x = -p.x - 100
        dragItem.y = cameraHeightValue - 100
    }

    // The main pipe diameter from the input screen, in the template's unit.
    function askMainPipeDiameter() {
        if (typeof screenManager === "undefined")
            return
        screenManager.show("Input::ValueInputScreen", {
            caption: tr.txt("TxtMainPipeDiameterInputCaption", "Set Main Pipe Diameter"),
            text: tr.txt("TxtMainPipeDiameterInputValue", "New Main Pipe Diameter"),
            unit: diameterUnit,
            value: Units.roundValues(diameterValue, diameterUnit),
            minimum: -9999.99,
            maximum: 9999.99,
            screenCallback: function(value) { base.setMainPipeDiameter(value) }
        })
    }

    function setMainPipeDiameter(value) {
        var v = Number(value)
        if (value === undefined || isNaN(v) || v <= 0)
            return
        paItem.diameter = Gestures.toMillimetres(v, diameterUnit)
        paItem.clearMeasurementPoints()
    }

    onOverlayContentChanged: refreshOverlay()
    Connections {
        target: typeof formatHelper !== "undefined" ? formatHelper : null
        ignoreUnknownSignals: true
        function onCurrentLocaleChanged() {
            base.unit = Units.initUnit()
            base.diameterUnit = base.templateDiameterUnit()
        }
    }
    onCurrentXYChanged: paItem.move(currentXY.x, currentXY.y)
    onCurrentXYSecondValueChanged: paItem.move(currentXYSecondValue.x, currentXYSecondValue.y)
    onRearCircleActiveChanged: paItem.rearCircleActive = rearCircleActive

    ScreenshotArea {
        id: screenshotArea
        objectName: "screenshotArea"
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: videoHolder
            objectName: "videoHolder"
            anchors.fill: parent
        }

        PaItem {
            id: paItem
            objectName: "renderItem"
            anchors.fill: parent
            vertFov: typeof Velk !== "undefined" && Velk && Velk.camera
                     ? Velk.camera.verticalFOV : 37.5
            measureUnit: Gestures.exportUnit(base.unit)
            cameraHeight: base.cameraHeightValue
        }

        PinchArea {
            id: pinch
            anchors.fill: parent
            onPinchUpdated: base.pinchRotated(pinch.rotation, false)
            onPinchFinished: base.pinchRotated(pinch.rotation, true)

            // One finger moves the mesh: it drags an invisible item within the drag limits.
            MouseArea {
                id: mouse
                anchors.fill: parent
                drag.target: dragItem
                drag.threshold: 10
                // The mesh follows the finger from the press on, not from the threshold.
                drag.smoothed: false
                drag.minimumX: Constants.DragMinimumX
                drag.maximumX: Constants.DragMaximumX
                drag.minimumY: Constants.DragMinimumY
                drag.maximumY: Constants.DragMaximumY
                onPressed: base.placeDragItem()
                onClicked: {
                    if (base.clicksEnabled)
                        paItem.mouseClick(mouse.x, mouse.y)
                }
                onReleased: base.dragReleased()
            }
            Item {
                id: dragItem
                objectName: "dragItem"
                x: -100
                y: -100
                width: 1
                height: 1
                visible: false
                onXChanged: if (mouse.drag.active) base.dragTo(x, y)
                onYChanged: if (mouse.drag.active) base.dragTo(x, y)
            }
        }
    }

    Item {
        id: contentLayer
        anchors.fill: parent
    }
}
