import QtQuick 2.15
import Qt3D.Core 2.15
import Qt3D.Render 2.15
import com.tavrin.view3d 1.0 as Tavrin3d
import "CameraMath.js" as CameraMath

// The camera of the 3D view with its touch controller and its animated view changes (2D from
// the top, 2D from the front, 3D, reset, back to the last full view), all run one after another
// through the scene's animation scheduler.
Camera {
    id: camera

    // The Scene3D item (size, defaults) and its scheduler; set by the scene.
    property var sceneItem
    property var scheduler
    property var followAnimation: null
    property real fov: 3

    property int viewType: Tavrin3d.CameraController.View2dTop
    readonly property real viewVectorLength: viewVector.length()
    readonly property bool tooFarFromOrigin: position.length() > 10000
    readonly property real viewVectorLenToFovScale: Math.tan(fieldOfView * Math.PI / 360)
                                                    / Math.tan(10 * Math.PI / 180)
    property real defaultViewVectorLength: 0
    property var lastPositionFullView
    property var lastUpVectorFullView
    property var lastViewCenterFullView
    property var lastViewType
    property var lastFollowCamViewMode
    property bool animationsRunning: false
    property bool initialized: false
    // The elevation remembered by the top and front views for the way back to 3D, in degrees.
    property real rememberedTilt: 45
    // Set by the front view's callers: look along this direction at this object.
    property var frontTargetDirection
    property var frontTargetObject
    property var _translationVector
    property var _translationDistance

    readonly property alias cameraController: controller
    readonly property alias cameraAnimations: animations

    signal cameraResetFinished()
    signal cameraProjectionChanged()

    readonly property vector3d _defaultPosition: sceneItem ? sceneItem.cameraPosDefault
                                                           : Qt.vector3d(0, 350 / Math.SQRT2, 0)
    readonly property vector3d _defaultViewCenter: sceneItem ? sceneItem.cameraCenterDefault
                                                             : Qt.vector3d(0, 0, 0)
    readonly property vector3d _defaultUpVector: sceneItem ? sceneItem.cameraUpDefault
                                                           : Qt.vector3d(0, 0, 1)

    projectionType: CameraLens.PerspectiveProjection
    fieldOfView: fov
    nearPlane: 1
    farPlane: 10000
    position: _defaultPosition
    viewCenter: _defaultViewCenter
    upVector: _defaultUpVector

    onPositionChanged: cameraProjectionChanged()
    onUpVectorChanged: cameraProjectionChanged()
    onViewCenterChanged: cameraProjectionChanged()
    onProjectionMatrixChanged: cameraProjectionChanged()

    onViewTypeChanged: {
        if (viewType === Tavrin3d.CameraController.View3d) {
            lockYAxisNav()
            _setGridDisabled(false)
        } else if (viewType === Tavrin3d.CameraController.View2dFront) {
            unlockYAxisNav()
            _setGridDisabled(true)
        } else {
            _setGridDisabled(false)
        }
    }

    function _setGridDisabled(disabled) {
        if (typeof window3d !== "undefined" && window3d)
            window3d.gridDisabled = disabled
    }

    function _sceneWidth() { return sceneItem ? sceneItem.width : 1 }
    function _sceneHeight() { return sceneItem ? sceneItem.height : 1 }

    function isInspectionScreen() {
        return typeof screenManager !== "undefined" && screenManager !== null
                && typeof screenManager.currentItemName === "function"
                && screenManager.currentItemName() === "Screens::InspectionScreen"
    }

    function groundCenter() {
        var ground = Utils3D.rayPlaneIntersec(position, viewVector)
        if (ground === undefined || ground === null) {
            console.log("# Camera ground intersection with plane not found!")
            return viewCenter
        }
        return ground
    }

    function resetCameraProperties() {
        lastPositionFullView = undefined
        lastUpVectorFullView = undefined
        lastViewCenterFullView = undefined
        lastViewType = undefined
        lastFollowCamViewMode = undefined
        position = _defaultPosition
        upVector = _defaultUpVector
        viewCenter = _defaultViewCenter
        viewType = Tavrin3d.CameraController.View2dTop
    }

    function rememberCameraFullViewState() {
        if (scheduler)
            scheduler.completeAll()
        if (scheduler && scheduler.isAnimationRunning()) {
            console.log("Remember camera properties should not take place while animation running")
            return
        }
        lastPositionFullView = CameraMath.copy(position)
        lastUpVectorFullView = CameraMath.copy(upVector)
        lastViewCenterFullView = Qt.vector3d(viewCenter.x, 0, viewCenter.z)
        lastViewType = viewType
        lastFollowCamViewMode = followAnimation ? followAnimation.viewMode : undefined
    }

    function setCameraOrientation(newPosition, center, up) {
        viewType = Tavrin3d.CameraController.View3d
        position = newPosition
        viewCenter = center
        upVector = up
    }

    function positionCameraOnRenderable(renderable) {
        if (!renderable)
            return
        var shift = renderable.position.minus(Qt.vector3d(viewCenter.x, 0, viewCenter.z))
        animatedTranslation(shift)
        if (lastPositionFullView !== undefined)
            lastPositionFullView = lastPositionFullView.plus(shift)
        if (lastViewCenterFullView !== undefined)
            lastViewCenterFullView = lastViewCenterFullView.plus(shift)
    }

    function animatedTranslation(translationVector, targetDist) {
        _translationDistance = targetDist
        _translationVector = translationVector
        _schedule(animations.translation)
    }

    function moveToPlanPosition() {
        _schedule(animations.reset)
    }

    function resetPosition() {
        if (viewType === Tavrin3d.CameraController.View3d) {
            _schedule(animations.reset)
            return
        }
        var state = getSafeTranslation(Qt.vector3d(0, 0, 0), -defaultViewVectorLength)
        position = state.position
        viewCenter = state.viewCenter
        upVector = state.upVector
    }

    function toggle2dTopView() {
        if (viewType === Tavrin3d.CameraController.View2dTop)
            _schedule(animations.view3d)
        else if (viewType === Tavrin3d.CameraController.View3d)
            _schedule(animations.top)
    }

    function set2dTopView() {
        if (viewType !== Tavrin3d.CameraController.View2dTop)
            _schedule(animations.top)
    }

    function set2dFrontView() {
        _schedule(animations.front)
    }

    function set3dView() {
        _schedule(animations.view3d)
    }

    function setDefaultCamera3dView() {
        set2dTopView()
        _schedule(animations.reset)
    }

    function returnToLastFullView() {
        _schedule(animations.returnToFullView)
    }

    function lockYAxisNav() {
        GlobalNav.axisX = true
        GlobalNav.axisZ = true
        GlobalNav.axisY = false
    }

    function unlockYAxisNav() {
        GlobalNav.axisX = true
        GlobalNav.axisY = true
        GlobalNav.axisZ = true
    }

    function stopDemoTimer() {
        demoTimer.stop()
    }

    function startDemoTimer() {
        demoTimer.start()
    }

    // The camera state reached by moving the view centre by translationVector and, with a target
    // distance, changing the distance to it: a positive target only brings the camera closer, a
    // negative one only takes it further away.
    function getSafeTranslation(translationVector, targetDistance) {
        if (translationVector === undefined && targetDistance === undefined)
            return undefined
        var ratio = 1
        if (targetDistance !== undefined && targetDistance !== null && targetDistance !== 0) {
            ratio = Math.abs(viewVectorLength / (targetDistance / viewVectorLenToFovScale))
            if ((targetDistance < 0 && ratio > 1) || (targetDistance >= 0 && ratio < 1)
                    || !isFinite(ratio) || ratio === 0)
                ratio = 1
        }
        var shift = translationVector !== undefined && translationVector !== null
                ? translationVector : Qt.vector3d(0, 0, 0)
        var targetCenter = viewCenter.plus(shift)
        var targetPosition = targetCenter.minus(viewVector.times(1 / ratio))
        var up
        if (viewType === Tavrin3d.CameraController.View2dFront) {
            up = Qt.vector3d(0, 1, 0)
        } else if (viewType === Tavrin3d.CameraController.View2dTop) {
            up = Qt.vector3d(0, 0, 1)
        } else {
            var d = targetCenter.minus(targetPosition)
            up = Qt.vector3d(d.x, (-d.x * d.x - d.z * d.z) / d.y, d.z)
            // Looking straight down: the view and up vectors give the screen's upward direction.
            if (!CameraMath.isFiniteVector(up) || up.length() < 0.00001) {
                var flat = viewVector.plus(upVector)
                up = Qt.vector3d(flat.x, 0, flat.z)
            }
            if (!CameraMath.isFiniteVector(up) || up.length() < 0.00001)
                up = upVector
        }
        return {
            position: targetPosition,
            viewCenter: targetCenter,
            upVector: up.normalized()
        }
    }

    function _schedule(animation) {
        if (scheduler)
            scheduler.scheduleAnimation(animation)
        else
            console.error(animation.name + " not in scheduler")
    }

    function _lerpState(start, target, t) {
        return {
            position: CameraMath.lerp(start.position, target.position, t),
            viewCenter: CameraMath.lerp(start.viewCenter, target.viewCenter, t),
            upVector: CameraMath.lerp(start.upVector, target.upVector, t).normalized()
        }
    }

    // Turns the camera about an axis through the new centre, the offset and the up vector by
    // the angle times t.
    function _turnedState(start, center, axis, degrees, t) {
        var offset = start.position.minus(start.viewCenter)
        return {
            position: center.plus(CameraMath.rotate(offset, axis, degrees * t)),
            viewCenter: CameraMath.lerp(start.viewCenter, center, t),
            upVector: CameraMath.rotate(start.upVector, axis, degrees * t).normalized()
        }
    }

    Tavrin3d.CameraController {
        id: controller
        camera: camera
        sceneWidth: camera._sceneWidth()
        sceneHeight: camera._sceneHeight()
        scene: camera.sceneItem ? camera.sceneItem : null
        maxDist: 500000
        minDist: 5
        mode: typeof window3d !== "undefined" && window3d ? window3d.mode3dType
                                                           : Tavrin3d.CameraController.Translate
        viewType: camera.viewType
        enabled: !camera.animationsRunning
    }

    Connections {
        target: camera.scheduler ? camera.scheduler : null
        function onAnimationsStarted() { camera.animationsRunning = true }
        function onAnimationsFinished() { camera.animationsRunning = false }
    }

    // The demonstration: a slow turn about the vertical axis through the view centre.
    Timer {
        id: demoTimer
        interval: 1000 / 24
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            var axis = Qt.vector3d(0, 1, 0)
            var offset = camera.position.minus(camera.viewCenter)
            camera.position = camera.viewCenter.plus(CameraMath.rotate(offset, axis, 0.08))
            camera.upVector = CameraMath.rotate(camera.upVector, axis, 0.08)
        }
    }

    QtObject {
        id: animations

        property alias translation: translationAnimation
        property alias top: topAnimation
        property alias front: frontAnimation
        property alias view3d: view3dAnimation
        property alias reset: resetAnimation
        property alias returnToFullView: returnAnimation
    }

    CameraAnimation {
        id: translationAnimation
        name: "cameraTranslation"
        camera: camera
        scheduler: camera.scheduler
        duration: 210
        easing.type: Easing.InOutQuad
        property var targetState
        prepare: function() {
            targetState = camera.getSafeTranslation(camera._translationVector,
                                                    camera._translationDistance)
            camera._translationDistance = undefined
            return targetState !== undefined
        }
        stateAt: function(t) { return camera._lerpState(startState, targetState, t) }
    }

    CameraAnimation {
        id: topAnimation
        name: "camera2dTop"
        camera: camera
        scheduler: camera.scheduler
        duration: 600
        easing.type: Easing.Linear
        property var targetState
        beginHook: function() {
            if (camera.viewType !== Tavrin3d.CameraController.View2dFront)
                camera.rememberedTilt = CameraMath.elevation(camera.viewVector)
        }
        prepare: function() {
            var view = CameraMath.copy(camera.viewVector)
            var up = CameraMath.copy(camera.upVector)
            var center = CameraMath.copy(camera.viewCenter)
            var flatUp = Qt.vector3d(view.x, 0, view.z).plus(Qt.vector3d(up.x, 0, up.z))
            if (flatUp.length() < 0.00001)
                flatUp = Qt.vector3d(0, 0, 1)
            targetState = {
                position: Qt.vector3d(center.x, camera.viewVectorLength, center.z),
                viewCenter: Qt.vector3d(center.x, 0, center.z),
                upVector: flatUp.normalized()
            }
            return true
        }
        stateAt: function(t) { return camera._lerpState(startState, targetState, t) }
        endHook: function() { camera.viewType = Tavrin3d.CameraController.View2dTop }
    }

    CameraAnimation {
        id: frontAnimation
        name: "camera2dFront"
        camera: camera
        scheduler: camera.scheduler
        duration: 600
        easing.type: Easing.Linear
        property var targetState
        property bool turning: false
        property vector3d axis
        beginHook: function() {
            if (camera.viewType !== Tavrin3d.CameraController.View2dTop)
                camera.rememberedTilt = CameraMath.elevation(camera.viewVector)
        }
        prepare: function() {
            turning = false
            var direction = camera.frontTargetDirection
            var object = camera.frontTargetObject
            if (direction !== undefined && object !== undefined) {
                targetState = {
                    position: Qt.vector3d(object.x - direction.x, object.y, object.z - direction.z),
                    viewCenter: object,
                    upVector: Qt.vector3d(0, 1, 0)
                }
            } else if (camera.viewType === Tavrin3d.CameraController.View2dTop) {
                // From above to the horizon, about the axis across the line of sight. View x up,
                // not up x view: turned by a positive angle about it the camera keeps its up
                // vector upward (the other way round the picture would stand on its head).
                axis = camera.viewVector.crossProduct(camera.upVector).normalized()
                turning = CameraMath.isFiniteVector(axis) && axis.length() > 0.5
                targetState = {
                    position: camera.viewCenter.plus(CameraMath.rotate(
                                  camera.position.minus(camera.viewCenter), axis, 90)),
                    viewCenter: CameraMath.copy(camera.viewCenter),
                    upVector: Qt.vector3d(0, 1, 0)
                }
            } else {
                targetState = {
                    position: Utils3D.camFrontPosition(camera.position, camera.viewCenter),
                    viewCenter: CameraMath.copy(camera.viewCenter),
                    upVector: Qt.vector3d(0, 1, 0)
                }
            }
            return true
        }
        stateAt: function(t) {
            if (turning && t < 1)
                return camera._turnedState(startState, startState.viewCenter, axis, 90, t)
            return camera._lerpState(startState, targetState, t)
        }
        endHook: function() {
            camera.viewType = Tavrin3d.CameraController.View2dFront
            camera.frontTargetDirection = undefined
            camera.frontTargetObject = undefined
        }
    }

    CameraAnimation {
        id: view3dAnimation
        name: "camera3d"
        camera: camera
        scheduler: camera.scheduler
        duration: 600
        easing.type: Easing.Linear
        property vector3d axis
        property vector3d center
        property real degrees: 0
        beginHook: function() {
            var from = camera.viewType
            var offset = camera.position.minus(camera.viewCenter)
            // View x up, as the front view's turn: the up vector stays upward.
            var across = camera.viewVector.crossProduct(camera.upVector).normalized()
            center = CameraMath.copy(camera.viewCenter)
            degrees = 0
            if (from === Tavrin3d.CameraController.View2dTop) {
                axis = across
                degrees = 90 - camera.rememberedTilt
            } else if (from === Tavrin3d.CameraController.View2dFront) {
                axis = across
                degrees = -camera.rememberedTilt
                center = Qt.vector3d(camera.viewCenter.x, 0, camera.viewCenter.z)
            }
            if (!CameraMath.isFiniteVector(axis) || axis.length() < 0.5 || offset.length() === 0)
                degrees = 0
            camera.viewType = Tavrin3d.CameraController.View3d
        }
        stateAt: function(t) {
            return camera._turnedState(startState, center, axis, degrees, t)
        }
    }

    CameraAnimation {
        id: resetAnimation
        name: "cameraReset"
        camera: camera
        scheduler: camera.scheduler
        duration: 600
        easing.type: Easing.Linear
        stateAt: function(t) {
            return camera._lerpState(startState, {
                                         position: camera._defaultPosition,
                                         viewCenter: camera._defaultViewCenter,
                                         upVector: camera._defaultUpVector
                                     }, t)
        }
        endHook: function() {
            camera.viewType = Tavrin3d.CameraController.View2dTop
            camera.cameraResetFinished()
        }
    }

    CameraAnimation {
        id: returnAnimation
        name: "cameraReturnToLastFullView"
        camera: camera
        scheduler: camera.scheduler
        duration: 600
        easing.type: Easing.Linear
        alwaysRunToEnd: true
        beginHook: function() {
            if (camera.lastViewType !== undefined)
                camera.viewType = camera.lastViewType
            if (camera.followAnimation && camera.lastFollowCamViewMode !== undefined)
                camera.followAnimation.viewMode = camera.lastFollowCamViewMode
        }
        stateAt: function(t) {
            return camera._lerpState(startState, {
                                         position: camera.lastPositionFullView !== undefined
                                                   ? camera.lastPositionFullView
                                                   : camera._defaultPosition,
                                         viewCenter: camera.lastViewCenterFullView !== undefined
                                                     ? camera.lastViewCenterFullView
                                                     : camera._defaultViewCenter,
                                         upVector: camera.lastUpVectorFullView !== undefined
                                                   ? camera.lastUpVectorFullView
                                                   : camera._defaultUpVector
                                     }, t)
        }
    }

    function completeSetup() {
        var width = _sceneWidth()
        var height = _sceneHeight()
        var aspect = height > 0 ? width / height : 1
        aspectRatio = aspect
        var half = Math.tan(fieldOfView * Math.PI / 360)
        left = -viewVectorLength * aspect * half
        right = viewVectorLength * aspect * half
        bottom = -viewVectorLength * half
        top = viewVectorLength * half
        defaultViewVectorLength = _defaultPosition.minus(_defaultViewCenter).length()
        initialized = true
    }

    Component.onCompleted: completeSetup()
}
