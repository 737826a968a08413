import QtQuick 2.15
import screens.screens 1.0
import velk.screens 1.0
import "../../utils"

// The base of the screens that move, raise or turn one structure of the 3D network. The entity
// is changed in the scene; its own geometry writing stores the change, and the result's
// restoreTransform tells the opener whether the change stays. Leaving by any way but OK puts the
// structure back, flags included.
ScreenBase {
    id: base

    property var structureRenderable: null
    property string structureName: ""
    property var initialRotation: null
    property var initialPosition: null
    property int initialTransformFlags: 0
    property string selectedGuidOnEnter: ""
    property real currentAngle: 0
    // The screen's own condition for OK.
    property bool okCondition: true
    // The direction line: its angle in radians, whether it is drawn, and the elevation cross.
    property real directionAngle: 0
    property bool directionLineVisible: false
    property bool elevationLinesVisible: false
    // Whether closing restores the camera orientation.
    property bool restoreCameraOrientation: true

    property alias access: windowAccess
    property alias viewFrame: frame
    property alias bottomPanel: bottom
    property alias commandPanel: commands
    property alias overlay: lines

    // Entities a screen moves along with the structure, with what they were on entry; they are
    // put back with it.
    property var _companions: []
    property bool _modeSwitchLockWas: false
    property bool _rotationButtonWas: true
    property bool _selectionsWas: true
    property bool _entered: false
    readonly property int manualFlag: 4

    cacheable: false
    rememberThisScreen: false
    result: ({ restoreTransform: true })

    // What a tap on the empty 3D view does; the screens override it.
    function tapAction(x, y, structure) { }

    // A change made here is a manual one: the flags are replaced before the value changes.
    function placeManually(entity, point) {
        entity.transformFlags = manualFlag
        entity.position = point
    }
    function structureScreenPosition() {
        return structureRenderable ? access.toScreen(structureRenderable.position) : Qt.point(0, 0)
    }
    // Remembers an entity that the screen moves with the structure, so that leaving by any way
    // but OK puts it back too (its own geometry writing then stores it where it was).
    function rememberCompanion(entity) {
        if (!entity)
            return
        for (var i = 0; i < _companions.length; ++i) {
            if (_companions[i].entity === entity)
                return
        }
        var q = entity.rotation
        _companions = _companions.concat([{
            entity: entity,
            rotation: Qt.quaternion(q.scalar, q.x, q.y, q.z),
            position: access.copy(entity.position),
            transformFlags: entity.transformFlags
        }])
    }
    function positionChanged() {
        return structureRenderable && initialPosition
               && structureRenderable.position.minus(initialPosition).length() > 1e-5
    }

    function toolsBaseInit() {
        var window = access.window
        if (window) {
            _modeSwitchLockWas = window.disableModeTypeSwitch === true
            _rotationButtonWas = window.rotationTranslationButtonEnabled !== false
        }
        result = { restoreTransform: true }
        access.pushCamera()
        access.moveWindowInto(frame)
        if (access.sceneRoot)
            access.sceneRoot.showAllNodes()
    }
    function toolsBaseEnter() {
        access.keepWindowIn(frame)
        access.setCameraFollow(false)
        var selected = access.selected()
        selectedGuidOnEnter = selected ? selected.guid : ""
        _companions = []
        if (structureRenderable) {
            // Copies: a vector read from a property follows the property.
            var q = structureRenderable.rotation
            initialRotation = Qt.quaternion(q.scalar, q.x, q.y, q.z)
            initialPosition = access.copy(structureRenderable.position)
            initialTransformFlags = structureRenderable.transformFlags
            structureName = structureRenderable.name
            access.centreOn(structureRenderable.position)
        }
        if (access.window)
            access.window.disableModeTypeSwitch = true
        if (access.sceneRoot) {
            _selectionsWas = access.sceneRoot.selectionsEnabled
            access.sceneRoot.selectionsEnabled = false
        }
        _entered = true
        lines.requestPaint()
    }
    function toolsBaseLeave() {
        if (!_entered)
            return
        _entered = false
        if (result && result.restoreTransform && structureRenderable && initialPosition) {
            structureRenderable.rotation = initialRotation
            structureRenderable.position = initialPosition
            structureRenderable.transformFlags = initialTransformFlags
            for (var i = 0; i < _companions.length; ++i) {
                var companion = _companions[i]
                companion.entity.rotation = companion.rotation
                companion.entity.position = companion.position
                companion.entity.transformFlags = companion.transformFlags
            }
        }
        _companions = []
        if (access.window)
            access.window.disableModeTypeSwitch = _modeSwitchLockWas
        if (access.sceneRoot)
            access.sceneRoot.selectionsEnabled = _selectionsWas
    }
    function toolsBaseDeinit(restoreOrientation) {
        access.putWindowBack()
        var root = access.sceneRoot
        if (root) {
            root.deselectAll()
            root.hideNodesWithoutParentSection()
        }
        access.popCamera(restoreOrientation)
        if (root && selectedGuidOnEnter !== "") {
            root.selectionsEnabled = true
            root.selectOneByDomainGuid(selectedGuidOnEnter)
        }
        if (access.window)
            access.window.rotationTranslationButtonEnabled = _rotationButtonWas
        if (root)
            root.selectionsEnabled = _selectionsWas
    }

    function ok() {
        if (!okCommand.executionEnabled)
            return
        result = { restoreTransform: false }
        screenManager.close()
    }
    function cancel() {
        result = { restoreTransform: true }
        screenManager.close()
    }

    function init() { toolsBaseInit() }
    function enter() { toolsBaseEnter() }
    function leave() { toolsBaseLeave() }
    function deinit() { toolsBaseDeinit(restoreCameraOrientation) }

    Translator { id: baseTr; translationClassName: "Tavrin.Merivane.App.StructureToolsBase" }
    Window3dAccess { id: windowAccess }

    ToolCommand {
        id: okCommand
        text: baseTr.txt("OKButton", "OK")
        icon: typeof design !== "undefined" ? design.icons.ok : null
        executionEnabled: base.access.sceneExists && base.structureRenderable !== null
                          && base.okCondition
        action: function() { base.ok() }
    }
    ToolCommand {
        id: cancelCommand
        text: baseTr.txt("CancelButton", "Cancel")
        icon: typeof design !== "undefined" ? design.icons.cancel : null
        action: function() { base.cancel() }
    }
    property alias okCommand: okCommand
    property alias cancelCommand: cancelCommand

    Connections {
        target: base.access.sceneRoot
        ignoreUnknownSignals: true
        enabled: base._entered
        function onDeselectionMouseEvent(mouseEvent) {
            base.tapAction(mouseEvent.x, mouseEvent.y, base.structureRenderable)
        }
    }
    Connections {
        target: base.structureRenderable
        ignoreUnknownSignals: true
        function onTransformChanged() { lines.requestPaint() }
    }
    Connections {
        target: base.access.camera
        ignoreUnknownSignals: true
        function onCameraProjectionChanged() { lines.requestPaint() }
        function onPositionChanged() { lines.requestPaint() }
        function onViewCenterChanged() { lines.requestPaint() }
    }

    // The 3D window's frame, above the bottom panel and left of the command column.
    Item {
        id: frame
        objectName: "view3dFrame"
        anchors { left: parent.left; top: parent.top; right: commands.left; bottom: bottom.top }
        clip: true

        Canvas {
            id: lines
            anchors.fill: parent
            z: 10
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                if (!base._entered || !base.structureRenderable)
                    return
                var start = base.structureScreenPosition()
                ctx.strokeStyle = "lime"
                ctx.lineWidth = 2
                ctx.lineCap = "round"
                ctx.setLineDash([1, 4, 4, 4])
                if (base.directionLineVisible) {
                    var length = width + height
                    ctx.beginPath()
                    ctx.moveTo(start.x, start.y)
                    ctx.lineTo(start.x - length * Math.sin(base.directionAngle),
                               start.y - length * Math.cos(base.directionAngle))
                    ctx.stroke()
                }
                if (base.elevationLinesVisible) {
                    ctx.beginPath()
                    ctx.moveTo(width / 2, 0)
                    ctx.lineTo(width / 2, height)
                    ctx.moveTo(0, start.y)
                    ctx.lineTo(width, start.y)
                    ctx.stroke()
                }
            }
        }
    }

    Tools3dBottomPanel {
        id: bottom
        anchors { left: parent.left; bottom: parent.bottom }
        width: parent.width - commands.width
        gotoButtonEnabled: false
        // The screen's own mode buttons stand beside the row; another tool would leave this one.
        operationToolsButton.visible: false
    }

    OperationToolsCommandPanel {
        id: commands
        okObjectButton.commandObject: okCommand
        cancelObjectButton.commandObject: cancelCommand
    }
}
