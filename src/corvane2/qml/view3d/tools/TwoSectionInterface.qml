import QtQuick 2.15
import "../../utils"

// Guides the taps of the plan alignment: a segment on the plan and one on the map (or one
// segment, or one segment and a length), drawn as they are picked, and hands the four result
// points to the one connected handler. Disabled until its user switches it on.
Item {
    id: picker

    property int oprationMode: TwoSectionMode.twoSections
    readonly property var stateNames: ["noPointerYet", "selectingFirstSectionStartPoint",
        "selectingFirstSectionEndPoint", "noPointerForSecondSection",
        "selectingSecondSectionFirstPoint", "confirmation", "confirmed"]
    // The current step, one of stateNames.
    property string stepState: "noPointerYet"
    property var resultPoints: []
    property real sectionDistanceValue: 1.0
    property bool needsNextStepClick: true
    property var planController: null
    property var _handler: null
    property alias access: windowAccess
    property alias setter1: firstSetter
    property alias setter2: secondSetter

    signal resultPointsReady(vector3d p1, vector3d p2, vector3d p3, vector3d p4)
    signal finished()

    enabled: false
    visible: enabled
    anchors.fill: parent

    function connectToResultPoints(handler) {
        if (_handler) {
            console.log("handler already connected - please disconnect first")
            return
        }
        _handler = handler
        resultPointsReady.connect(handler)
    }
    function disconnectFromResultPoints() {
        if (!_handler)
            return
        resultPointsReady.disconnect(_handler)
        _handler = null
    }

    function _stepIndex() {
        return stateNames.indexOf(stepState)
    }
    function _texts() {
        return [
            tr.txt("TwoSectionsScaleAndPlace1", "Step 1: Please tap on the plan to define the reference segment"),
            tr.txt("TwoSectionsScaleAndPlace2", "Step 2: Please press NEXT STEP to continue"),
            tr.txt("TwoSectionsScaleAndPlace3", "Step 3: Please tap on the map to define the destination segment"),
            tr.txt("TwoSectionsScaleAndPlace4", "Step 4: To see the result press NEXT STEP again"),
            tr.txt("TwoSectionsNorthDirection1", "Step 1: Please tap on the plan to define the south point of the compass"),
            tr.txt("TwoSectionsNorthDirection2", "Step 2: Please tap on the plan to define the north point of the compass"),
            tr.txt("TwoSectionsNorthDirection3", "Step 3: To see the result press NEXT STEP again"),
            tr.txt("TwoSectionsScaleByValue1", "Step 1: Please tap on the plan to define the segment to be scaled by value"),
            tr.txt("TwoSectionsScaleByValue2", "Step 2. Press NEXT STEP to enter the length and see the result")
        ]
    }
    function getCurrentStepDescription() {
        if (!enabled)
            return ""
        var column = oprationMode === TwoSectionMode.oneSection ? 1
                   : oprationMode === TwoSectionMode.oneSectionAndValue ? 2 : 0
        var table = [[0, 4, 7], [0, 5, 7], [1, 8, 8], [2, 2, 2], [2, 2, 2], [3, 6, 6]]
        var index = _stepIndex()
        if (index < 0 || index >= table.length)
            return ""
        return _texts()[table[index][column]]
    }
    function ifNextStepButtonShouldBeVisible() {
        return enabled ? needsNextStepClick : false
    }
    function ifNextStepButtonShouldBeEnabled() {
        return stepState === "selectingFirstSectionEndPoint" || stepState === "confirmation"
    }

    function setter1Visible() {
        return enabled && stepState !== "noPointerYet" && stepState !== "noPointerForSecondSection"
    }
    function setter2Visible() {
        return enabled && (stepState === "selectingFirstSectionEndPoint"
                           || stepState === "confirmation")
    }
    function activePointer() {
        return stepState === "noPointerYet" || stepState === "noPointerForSecondSection"
                ? firstSetter : secondSetter
    }
    function _definingFirstSegment() {
        return oprationMode !== TwoSectionMode.twoSections || _stepIndex() < 3
    }
    function updateControlledResultPoint(setter) {
        var visible = setter === firstSetter ? setter1Visible() : setter2Visible()
        if (!visible)
            return
        var index = (setter === firstSetter ? 0 : 1) + (_definingFirstSegment() ? 0 : 2)
        var points = resultPoints.slice()
        while (points.length <= index)
            points.push(undefined)
        points[index] = windowAccess.copy(setter.groundPoint)
        resultPoints = points
    }

    function _switchTo(name) {
        stepState = name
        if (name === "confirmed")
            _confirm()
        lines.requestPaint()
    }
    function _point(index) {
        var p = resultPoints[index]
        return p ? p : Qt.vector3d(0, 0, 0)
    }
    function _confirm() {
        var zero = Qt.vector3d(0, 0, 0)
        if (oprationMode === TwoSectionMode.oneSection)
            resultPointsReady(_point(0), _point(1), zero, zero)
        else if (oprationMode === TwoSectionMode.oneSectionAndValue)
            resultPointsReady(_point(0), _point(1), Qt.vector3d(sectionDistanceValue, 0, 0), zero)
        else
            resultPointsReady(_point(0), _point(1), _point(2), _point(3))
        finish()
    }

    function proceedToNextStep() {
        updateControlledResultPoint(firstSetter)
        updateControlledResultPoint(secondSetter)
        if (oprationMode === TwoSectionMode.oneSection
                && stepState === "selectingFirstSectionStartPoint") {
            _switchTo("confirmation")
            return
        }
        if (oprationMode === TwoSectionMode.oneSectionAndValue
                && stepState === "selectingFirstSectionEndPoint") {
            _askForLength()
            return
        }
        var index = _stepIndex()
        if (index + 1 >= stateNames.length) {
            console.log("Internal error: TwoSectionInterface: Trying to move to the not existing state. Current index: "
                        + index + " state number: " + stateNames.length)
            return
        }
        _switchTo(stateNames[index + 1])
    }
    function _askForLength() {
        var unit = typeof formatHelper !== "undefined" ? formatHelper.distanceUnitString() : "m"
        screenManager.show("Input::ValueInputScreen", {
            caption: tr.txt("CaptionSetSectionDistanceValue", "Set section distance value"),
            text: tr.txt("TxtSetSectionDistanceValue", "Section distance value") + " [" + unit + "]",
            minimumValue: 0,
            maximumValue: 1000000,
            inputMethodHints: Qt.ImhDigitsOnly,
            defaultValue: 0,
            cancelGivesNothing: true,
            screenCallback: function(value) { picker.lengthEntered(value) }
        })
    }
    // The length input's answer: a number in the display unit, or nothing when cancelled.
    function lengthEntered(value) {
        var metres = Validators.typedNumber(value)
        if (!isFinite(metres) || metres < 0) {
            _switchTo("selectingFirstSectionEndPoint")
            return
        }
        if (typeof formatHelper !== "undefined")
            metres = formatHelper.convertLength(formatHelper.distanceUnitString(), "m", metres)
        sectionDistanceValue = metres
        _switchTo("confirmed")
    }

    function previousStateOfOperationMode() {
        if (oprationMode !== TwoSectionMode.twoSections && stepState === "confirmation")
            stepState = "selectingFirstSectionStartPoint"
        else if (_stepIndex() > 0)
            stepState = stateNames[_stepIndex() - 1]
        if (oprationMode === TwoSectionMode.twoSections
                && stepState === "selectingFirstSectionEndPoint") {
            if (resultPoints[0])
                firstSetter.placeAtWorld(resultPoints[0])
            if (resultPoints[1])
                secondSetter.placeAtWorld(resultPoints[1])
        }
        lines.requestPaint()
    }

    function finish() {
        disconnectFromResultPoints()
        resultPoints = []
        firstSetter.moveTo(windowAccess.viewWidth / 2, windowAccess.viewHeight / 2)
        firstSetter.rememberGround()
        enabled = false
        finished()
    }

    // A tap on the empty view moves the active pointer there.
    function tapAt(x, y) {
        if (!visible)
            return
        var pointer = activePointer()
        pointer.moveTo(x, y)
        pointer.rememberGround()
        lines.requestPaint()
        if (!ifNextStepButtonShouldBeEnabled())
            proceedToNextStep()
    }
    function _setterDragged(setter) {
        if (!ifNextStepButtonShouldBeEnabled())
            updateControlledResultPoint(setter)
        lines.requestPaint()
    }

    onEnabledChanged: {
        if (enabled) {
            stepState = "noPointerYet"
            resultPoints = []
        }
        lines.requestPaint()
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.TwoSectionInterface" }
    Window3dAccess {
        id: windowAccess
        window: picker.parent && picker.parent.scene3d !== undefined ? picker.parent
                : (typeof window3d !== "undefined" ? window3d : null)
    }

    Connections {
        target: windowAccess.sceneRoot
        ignoreUnknownSignals: true
        enabled: picker.visible
        function onDeselectionMouseEvent(mouseEvent) { picker.tapAt(mouseEvent.x, mouseEvent.y) }
    }
    Connections {
        target: windowAccess.camera
        ignoreUnknownSignals: true
        function onPositionChanged() { lines.requestPaint() }
        function onViewCenterChanged() { lines.requestPaint() }
    }

    Canvas {
        id: lines
        objectName: "pickerLines"
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (!picker.enabled)
                return
            ctx.strokeStyle = Qt.rgba(0.2, 1, 0, 1)
            ctx.lineWidth = 2
            // Only once the first segment is no longer being defined: never in the one
            // segment modes, where the setters show it.
            var firstDone = picker.resultPoints[0] && picker.resultPoints[1]
                    && !picker._definingFirstSegment()
            if (firstDone) {
                var a = windowAccess.toScreen(picker.resultPoints[0])
                var b = windowAccess.toScreen(picker.resultPoints[1])
                ctx.beginPath()
                ctx.moveTo(a.x - 9, a.y); ctx.lineTo(a.x + 9, a.y)
                ctx.moveTo(a.x, a.y - 9); ctx.lineTo(a.x, a.y + 9)
                ctx.moveTo(b.x - 9, b.y); ctx.lineTo(b.x + 9, b.y)
                ctx.moveTo(b.x, b.y - 9); ctx.lineTo(b.x, b.y + 9)
                ctx.moveTo(a.x, a.y); ctx.lineTo(b.x, b.y)
                ctx.stroke()
            }
            if (picker.setter1Visible() && picker.setter2Visible()) {
                var p = windowAccess.toScreen(firstSetter.groundPoint)
                var q = windowAccess.toScreen(secondSetter.groundPoint)
                ctx.beginPath()
                ctx.moveTo(p.x, p.y)
                ctx.lineTo(q.x, q.y)
                ctx.stroke()
            }
        }
    }

    PointSetter {
        id: firstSetter
        objectName: "pointSetter1"
        access: windowAccess
        visible: picker.enabled && picker.stepState !== "noPointerYet"
                 && picker.stepState !== "noPointerForSecondSection"
        onDragFinished: picker._setterDragged(firstSetter)
    }
    PointSetter {
        id: secondSetter
        objectName: "pointSetter2"
        access: windowAccess
        visible: picker.enabled && (picker.stepState === "selectingFirstSectionEndPoint"
                                    || picker.stepState === "confirmation")
        onDragFinished: picker._setterDragged(secondSetter)
    }
}
