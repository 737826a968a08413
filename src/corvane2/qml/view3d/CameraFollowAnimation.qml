import QtQuick 2.15
import com.tavrin.view3d 1.0 as Tavrin3d

// Keeps the camera over the crawler: from behind and above in 3D, from straight above in the
// top view.
CameraAnimation {
    id: follow

    property var followedObject
    property bool active: false
    property int viewMode: Tavrin3d.CameraController.View3d
    property var targetState

    name: "cameraFollow"
    duration: 600
    easing.type: Easing.InOutQuad
    alwaysRunToEnd: true

    function _matrix() {
        if (!followedObject || !followedObject.transform)
            return undefined
        return followedObject.transform.matrix
    }

    function scheduleFollow() {
        if (scheduler && active)
            scheduler.scheduleDelayedAnimation(function() {
                if (!follow.scheduled)
                    scheduler.scheduleAnimation(follow)
            })
    }

    prepare: function() {
        var matrix = _matrix()
        if (!active || matrix === undefined || !camera)
            return false
        var scale = camera.viewVectorLenToFovScale > 0 ? camera.viewVectorLenToFovScale : 1
        var top = viewMode === Tavrin3d.CameraController.View2dTop
        var overhead = (top ? Qt.vector3d(0, 1, 0) : Qt.vector3d(0, 1, -1)).times(50 / scale)
        var up = top ? Qt.vector3d(0, 0, 1) : Qt.vector3d(0, 0.707106781, 0.707106781)
        var followed = followedObject.transform.translation
        var position = Utils3D.mapVector(matrix, overhead).plus(followed)
        var center = Utils3D.rayPlaneIntersec(position, followed.minus(position))
        targetState = {
            position: position,
            viewCenter: center === undefined || center === null ? followed : center,
            upVector: Utils3D.mapVector(matrix, up).normalized()
        }
        return true
    }
    stateAt: function(t) { return camera._lerpState(startState, targetState, t) }

    onStarted: {
        if (!active)
            complete()
    }
    onActiveChanged: {
        if (!active)
            return
        if (camera)
            camera.viewType = Tavrin3d.CameraController.ViewUndefined
        scheduleFollow()
    }
    onViewModeChanged: {
        if (viewMode === Tavrin3d.CameraController.View2dFront)
            return
        if (camera && active)
            camera.viewType = Tavrin3d.CameraController.ViewUndefined
        scheduleFollow()
    }
}
