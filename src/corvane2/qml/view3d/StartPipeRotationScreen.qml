import QtQuick 2.15
import velk.controls 1.0 as Controls
import "tools"
import "../utils"

// "View3d::StartPipeRotationScreen": turns a pipe about the vertical axis (north direction) or
// tilts it (inclination). OK is always possible; closing restores the camera orientation.
StructureManipulationToolsBase {
    id: screen

    property bool startAsNorthDirection: true
    // "pipeDirection" or "pipeInclination".
    property string mode: startAsNorthDirection ? "pipeDirection" : "pipeInclination"
    property int _revision: 0
    readonly property real maxInclination: 90 - 0.1

    okCondition: true
    restoreCameraOrientation: true
    directionLineVisible: true

    function roundTenth(value) {
        return Math.round(value * 10) / 10
    }
    function limitInclination(value) {
        return Math.max(-maxInclination, Math.min(maxInclination, roundTenth(value)))
    }
    function shownAngle(value) {
        if (mode === "pipeInclination" && Math.abs(value) >= maxInclination - 0.0001)
            return value > 0 ? 90 : -90
        return roundTenth(value)
    }
    function readAngle() {
        var pipe = structureRenderable
        if (!pipe)
            return 0
        return mode === "pipeDirection" ? pipe.northRotation() : limitInclination(pipe.inclination())
    }
    function updateAngle() {
        currentAngle = readAngle()
        var north = access.window && access.window.cameraNorthRotation
                ? access.window.cameraNorthRotation : 0
        directionAngle = mode === "pipeDirection" ? -Math.PI * (currentAngle + north) / 180
                                                  : Math.PI * (currentAngle - 90) / 180
        overlay.requestPaint()
    }
    function bodyText() {
        if (_revision < 0)
            return ""
        if (mode === "pipeDirection")
            return tr.txt("TxtInfoBoxPipeNorthDirection", "Pipe north direction: ")
                    + roundTenth(currentAngle) + "°"
        return tr.txt("TxtInfoBoxPipeInclination", "Pipe inclination: ") + shownAngle(currentAngle)
                + "°"
    }

    function tapAction(x, y, pipe) {
        if (!pipe)
            return
        if (mode === "pipeDirection") {
            pipe.rotateToPointDirection(access.groundPoint(x, y), manualFlag)
        } else {
            var from = structureScreenPosition()
            var angle = Math.atan2(from.y - y, x - from.x) * 180 / Math.PI
            pipe.rotateToTargetInclination(limitInclination(angle), manualFlag)
        }
        updateAngle()
    }
    function stepAction(step) {
        var pipe = structureRenderable
        if (!pipe)
            return
        if (mode === "pipeDirection")
            pipe.rotateToTargetAngleY(-(step + currentAngle), manualFlag)
        else
            pipe.rotateToTargetInclination(limitInclination(-(step + currentAngle)), manualFlag)
        updateAngle()
    }

    function applyMode() {
        var window = access.window
        var pipe = structureRenderable
        if (mode === "pipeDirection") {
            access.set2dTopView()
            if (window && typeof window.switchMode === "function" && window.mode3dTypes)
                window.switchMode(window.mode3dTypes.rotate)
        } else if (pipe) {
            var d = pipe.direction()
            var normal = Qt.vector3d(0, -1, 0).crossProduct(Qt.vector3d(d.x, d.y, d.z))
            if (normal.length() < 1e-6)
                normal = Qt.vector3d(1, 0, 0)
            access.setFrontView(normal.normalized(), pipe.position, access.cameraDistance)
            if (window && typeof window.switchMode === "function" && window.mode3dTypes)
                window.switchMode(window.mode3dTypes.translate)
        }
        updateAngle()
    }
    function switchMode(newMode) {
        mode = newMode
        applyMode()
    }

    function enter() {
        toolsBaseEnter()
        applyMode()
    }

    Translator { id: tr; translationClassName: "Tavrin.Merivane.App.PipeDirectionScreen" }

    caption: tr.txt("PipeRotationToolScreen", "Pipe rotation tool")

    Connections {
        target: screen.structureRenderable
        ignoreUnknownSignals: true
        function onTransformChanged() { screen._revision += 1 }
    }

    bottomPanel.headerText: tr.txt("TxtInfoBoxHeaderStructureName", "Structure name: ")
                            + structureName
    bottomPanel.bodyText: bodyText()
    bottomPanel.toolRow.children: [
        Controls.CommandButton {
            objectName: "pipeDirectionButton"
            commandObject: ToolCommand {
                text: tr.txt("PipeDirectionButton", "Pipe\ndirection")
                icon: typeof design !== "undefined" ? design.icons.buttonPipeRotationDownstreamNode
                                                    : null
                active: screen.mode === "pipeDirection"
                action: function() { screen.switchMode("pipeDirection") }
            }
        },
        Controls.CommandButton {
            objectName: "pipeInclinationButton"
            commandObject: ToolCommand {
                text: tr.txt("PipeInclinationToolButton", "Pipe\ninclination")
                icon: typeof design !== "undefined"
                      ? design.icons.buttonPipeInclinationDownstreamNode : null
                active: screen.mode === "pipeInclination"
                action: function() { screen.switchMode("pipeInclination") }
            }
        }
    ]

    StepButtons {
        parent: screen.viewFrame
        z: 20
        step: 1
        smallStep: 0.1
        unit: "°"
        stepAction: function(step) { screen.stepAction(step) }
    }
}
