import QtQuick 2.15
import screens.screens 1.0
import velk.screens 1.0
import "tools"
import "tools/TriangulationMath.js" as TriangulationMath
import "../utils"

// "View3d::NodeTriangulationScreen": places the selected node, or a new node's position, where
// two circles around reference points cross; their radii are the measured distances.
ScreenBase {
    id: screen

    // The steps of the progress bar.
    enum StepStonesType { StepStone1 = 0, StepStone2 = 1, StepStone3 = 2, Length = 3 }

    // "NTS_IdleStart", "NTS_SelectingRef1", "NTS_SelectingRef2", "NTS_SelectingIntersection",
    // "NTS_NoIntersection".
    property string stepState: "NTS_IdleStart"
    // Each circle: a world centre on the ground (or null) and a radius in metres.
    property var circle1: ({ centre: null, radius: 0 })
    property var circle2: ({ centre: null, radius: 0 })
    property var activePointer: null
    // The crossings in screen pixels, none or two.
    property var intersections: []
    property var finalPosition: null
    property var selectedEntity: null
    property bool _drawing: true
    property bool _selectionsWas: true
    property bool _touchWas: false
    readonly property int manualFlag: 4
    property alias access: windowAccess
    property alias bottomPanel: bottom
    property alias circleSetter: setter
    property alias viewFrame: frame

    cacheable: false
    rememberThisScreen: false

    function _tips() {
        return {
            "NTS_IdleStart": tr.txt("TipTriangulationToolSelectingRef1", "Step 1: Tap anywhere to define the first point of reference.\nPress NEXT STEP to continue."),
            "NTS_SelectingRef1": tr.txt("TipTriangulationToolSelectingRef1", "Step 1: Tap anywhere to define the first point of reference.\nPress NEXT STEP to continue."),
            "NTS_SelectingRef2": tr.txt("TipTriangulationToolSelectingRef2", "Step 2: Tap anywhere to define the second point of reference.\nPress NEXT STEP to continue."),
            "NTS_SelectingIntersection": tr.txt("TipTriangulationToolSelectingIntersection", "Step 3: Tap to the select intersection.\nPress OK to finish."),
            "NTS_NoIntersection": tr.txt("TipTriangulationToolNoIntersection2", "Intersection not found: Please tap on the previous step-bar to make correction")
        }
    }
    readonly property string tip: _tips()[stepState]

    function switchTo(name) {
        stepState = name
        if (name === "NTS_SelectingRef1") {
            circle1 = { centre: null, radius: 0 }
            circle2 = { centre: null, radius: 0 }
        } else if (name === "NTS_SelectingRef2") {
            circle2 = { centre: null, radius: 0 }
        } else {
            activePointer = null
        }
        var step = name === "NTS_SelectingRef2" ? NodeTriangulationScreen.StepStone2
                 : name === "NTS_SelectingIntersection" || name === "NTS_NoIntersection"
                   ? NodeTriangulationScreen.StepStone3 : NodeTriangulationScreen.StepStone1
        bottom.setStep(step)
        repaint()
    }
    function circleComplete(circle) {
        return circle.centre !== null && circle.radius !== 0
    }

    function tapAt(x, y) {
        if (stepState === "NTS_IdleStart")
            switchTo("NTS_SelectingRef1")
        if (stepState === "NTS_SelectingRef1" || stepState === "NTS_SelectingRef2")
            activePointer = setter
        if (stepState === "NTS_SelectingIntersection")
            chooseIntersection(x, y)
        if (activePointer) {
            activePointer.visible = true
            activePointer.moveTo(x, y)
            activePointer.rememberGround()
        }
        repaint()
    }
    function chooseIntersection(x, y) {
        var chosen = TriangulationMath.nearest(intersections, x, y)
        if (!chosen)
            return
        var ground = access.groundPoint(chosen.x, chosen.y)
        if (selectedEntity) {
            selectedEntity.transformFlags = manualFlag
            selectedEntity.position = Qt.vector3d(ground.x, ground.y, ground.z)
            return
        }
        setter.visible = true
        setter.moveTo(chosen.x, chosen.y)
        setter.rememberGround()
        finalPosition = access.copy(setter.groundPoint)
    }

    function nextStep() {
        if (!activePointer)
            return
        var first = stepState === "NTS_SelectingRef1"
        if (!first && stepState !== "NTS_SelectingRef2")
            return
        var centre = access.copy(setter.groundPoint)
        if (first)
            circle1 = { centre: centre, radius: 0 }
        else
            circle2 = { centre: centre, radius: 0 }
        var unit = typeof formatHelper !== "undefined" ? formatHelper.distanceUnitString() : "m"
        screenManager.show("Input::ValueInputScreen", {
            caption: first ? tr.txt("CaptionSetFirstDistance", "First distance to the node")
                           : tr.txt("CaptionSetSecondDistance", "Second distance to the node"),
            text: (first ? tr.txt("TxtFirstDistance", "Distance to the node")
                         : tr.txt("TxtSecondDistance", "Distance to the node")) + " [" + unit + "]",
            minimumValue: 0,
            maximumValue: 1000000,
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText,
            defaultValue: 0,
            cancelGivesNothing: true,
            screenCallback: function(value) { screen.distanceEntered(first, value) }
        })
    }
    // A distance in the display unit; 0 or nothing keeps the step.
    function distanceEntered(first, value) {
        var metres = Validators.typedNumber(value)
        if (!isFinite(metres) || metres < 0)
            return
        if (typeof formatHelper !== "undefined")
            metres = formatHelper.convertLength(formatHelper.distanceUnitString(), "m", metres)
        if (first) {
            circle1 = { centre: circle1.centre, radius: metres }
            if (metres !== 0)
                switchTo("NTS_SelectingRef2")
        } else {
            circle2 = { centre: circle2.centre, radius: metres }
            if (metres !== 0)
                switchTo("NTS_SelectingIntersection")
        }
        repaint()
    }
    function stepTapped(step) {
        if (step <= NodeTriangulationScreen.StepStone1) {
            switchTo("NTS_SelectingRef1")
        } else if (step === NodeTriangulationScreen.StepStone2) {
            if (circleComplete(circle1))
                switchTo("NTS_SelectingRef2")
            else
                switchTo("NTS_SelectingRef1")
        } else if (!circleComplete(circle1)) {
            switchTo("NTS_SelectingRef1")
        } else if (!circleComplete(circle2)) {
            switchTo("NTS_SelectingRef2")
        } else {
            switchTo("NTS_SelectingIntersection")
        }
    }

    // A circle as the screen sees it: its centre and its radius in pixels.
    function screenCircle(circle) {
        var c = circle.centre
        var r = circle.radius ? circle.radius : 0.001
        var a = access.toScreen(Qt.vector3d(c.x - r, c.y, c.z + r))
        var b = access.toScreen(Qt.vector3d(c.x + r, c.y, c.z - r))
        var centre = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 }
        var up = access.camera ? access.camera.upVector : Qt.vector3d(0, 0, 1)
        var phi = Math.atan2(up.z, up.x)
        var ox = a.x - centre.x
        var oy = a.y - centre.y
        var u = ox * Math.cos(phi) - oy * Math.sin(phi)
        var v = ox * Math.sin(phi) + oy * Math.cos(phi)
        return { centre: centre, radius: r, u: u, v: v, screenRadius: Math.abs(u) }
    }
    function updateIntersections() {
        if (!circle1.centre || !circle2.centre) {
            intersections = []
            return
        }
        var s1 = screenCircle(circle1)
        var s2 = screenCircle(circle2)
        intersections = TriangulationMath.intersections(s1.centre, s1.screenRadius, s2.centre,
                                                        s2.screenRadius)
        if (intersections.length === 0 && stepState === "NTS_SelectingIntersection")
            switchTo("NTS_NoIntersection")
    }
    function repaint() {
        if (!_drawing)
            return
        updateIntersections()
        canvas.requestPaint()
    }

    function ok() {
        if (!okCommand.executionEnabled)
            return
        result = selectedEntity ? { restorePosition: false }
                                : { restorePosition: false, finalPosition: finalPosition }
        screenManager.close()
    }
    // Not while the camera still turns to the top view: closing puts back the place it had
    // before the turn.
    function cancel() {
        if (!cancelCommand.executionEnabled)
            return
        result = selectedEntity ? { restorePosition: true } : undefined
        screenManager.close()
    }

    function init() {
        access.moveWindowInto(frame)
        // Taken behind a turn still under way, not half way through it. The view's orientation
        // goes back too: the place alone left a tilted camera taken for the top view.
        access.pushCamera()
        selectedEntity = access.selected()
        if (access.sceneRoot)
            _selectionsWas = access.sceneRoot.selectionsEnabled
        _touchWas = selectedEntity ? selectedEntity.isTouchControlAllowed : false
        access.set2dTopView()
        if (access.window)
            access.window.screenPointer = setter
        if (access.sceneRoot) {
            access.sceneRoot.showAllNodes()
            access.sceneRoot.selectionsEnabled = false
        }
        setter.moveTo(access.viewWidth / 2, access.viewHeight / 2)
        setter.rememberGround()
        bottom.setStep(NodeTriangulationScreen.StepStone1)
    }
    function enter() {
        access.keepWindowIn(frame)
        _drawing = true
        if (stepState === "NTS_SelectingRef1" || stepState === "NTS_SelectingRef2")
            activePointer = setter
        repaint()
    }
    function leave() {
        _drawing = false
        if (selectedEntity)
            selectedEntity.isTouchControlAllowed = _touchWas
        activePointer = null
        canvas.requestPaint()
    }
    function deinit() {
        access.putWindowBack()
        if (access.window)
            access.window.screenPointer = null
        access.popCamera(true)
        if (access.sceneRoot)
            access.sceneRoot.selectionsEnabled = _selectionsWas
        if (selectedEntity)
            selectedEntity.isTouchControlAllowed = _touchWas
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.NodeSelectionScreen" }
    Window3dAccess { id: windowAccess }

    caption: tr.txt("TriangulationTollScreenCaption", "Triangulation tool")

    ToolCommand {
        id: okCommand
        text: tr.txt("OKButton", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: !(screen.access.camera && screen.access.camera.animationsRunning === true)
        action: function() { screen.ok() }
    }
    ToolCommand {
        id: cancelCommand
        text: tr.txt("CancelButton", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        executionEnabled: okCommand.executionEnabled
        action: function() { screen.cancel() }
    }
    property alias okCommand: okCommand
    property alias cancelCommand: cancelCommand

    Connections {
        target: screen.access.sceneRoot
        ignoreUnknownSignals: true
        enabled: screen._drawing
        function onDeselectionMouseEvent(mouseEvent) { screen.tapAt(mouseEvent.x, mouseEvent.y) }
    }
    Connections {
        target: screen.access.camera
        ignoreUnknownSignals: true
        function onPositionChanged() { screen.repaint() }
        function onViewCenterChanged() { screen.repaint() }
    }

    Item {
        id: frame
        objectName: "view3dFrame"
        anchors { left: parent.left; top: parent.top; right: commands.left; bottom: bottom.top }
        clip: true

        Canvas {
            id: canvas
            anchors.fill: parent
            z: 10
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                if (!screen._drawing)
                    return
                var circles = [screen.circle1, screen.circle2]
                for (var i = 0; i < 2; ++i) {
                    if (!circles[i].centre)
                        continue
                    var s = screen.screenCircle(circles[i])
                    var current = (i === 0 && screen.stepState === "NTS_SelectingRef1")
                            || (i === 1 && screen.stepState === "NTS_SelectingRef2")
                    ctx.strokeStyle = Qt.rgba(0.2, 1, 0, 1)
                    if (s.radius > 0.01) {
                        ctx.lineWidth = current ? 4 : 2
                        ctx.beginPath()
                        ctx.ellipse(s.centre.x - Math.abs(s.u), s.centre.y - Math.abs(s.v),
                                    2 * Math.abs(s.u), 2 * Math.abs(s.v))
                        ctx.stroke()
                    }
                    ctx.lineWidth = 3
                    ctx.beginPath()
                    ctx.moveTo(s.centre.x - 9, s.centre.y)
                    ctx.lineTo(s.centre.x + 9, s.centre.y)
                    ctx.moveTo(s.centre.x, s.centre.y - 9)
                    ctx.lineTo(s.centre.x, s.centre.y + 9)
                    ctx.stroke()
                }
                ctx.strokeStyle = Qt.rgba(1, 0.2, 0, 1)
                ctx.lineWidth = 5
                for (var j = 0; j < screen.intersections.length; ++j) {
                    ctx.beginPath()
                    ctx.arc(screen.intersections[j].x, screen.intersections[j].y, 15, 0,
                            2 * Math.PI)
                    ctx.stroke()
                }
            }
        }
        PointSetter {
            id: setter
            objectName: "circleSetter"
            access: windowAccess
            visible: false
            image: typeof design !== "undefined" ? design.icons.geoPositionCursor.normal : ""
            draggable: screen.stepState === "NTS_SelectingRef1"
                       || screen.stepState === "NTS_SelectingRef2"
                       || (screen.stepState === "NTS_SelectingIntersection" && !screen.selectedEntity)
            onDragFinished: screen.repaint()
        }
    }

    Tools3dBottomPanel {
        id: bottom
        anchors { left: parent.left; bottom: parent.bottom }
        width: parent.width - commands.width
        stepsVisible: true
        steps: 3
        viewSwitchingDisabled: true
        // Another structure tool would leave the triangulation half done.
        operationToolsButton.visible: false
        headerText: tr.txt("TriangulationToolHeaderInfoBox", "Triangulation tool")
        bodyText: screen.tip
        nextStepAllowed: screen.activePointer !== null
                         && (screen.stepState === "NTS_SelectingRef1"
                             || screen.stepState === "NTS_SelectingRef2")
        onProceedToNextStepRequest: screen.nextStep()
        onStepTapped: screen.stepTapped(step)
    }
    OperationToolsCommandPanel {
        id: commands
        okObjectButton.commandObject: okCommand
        cancelObjectButton.commandObject: cancelCommand
    }
}
