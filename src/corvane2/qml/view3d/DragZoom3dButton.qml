import QtQuick 2.15
import "CameraMath.js" as CameraMath

// Zooms the 3D view while it is dragged away from its corner: each pixel brings the camera 2 %
// closer (zoom in) or takes it 2 % further away (zoom out), about the selected object, the
// screen pointer or the view centre.
Item {
    id: button

    property bool zoomIn: true
    property var screenPointer
    property var icon
    property real maxDist: 500000
    property real minDist: 5
    readonly property var _window: typeof window3d !== "undefined" && window3d ? window3d : null
    readonly property var _scene: _window && _window.scene3d ? _window.scene3d : null
    readonly property var _camera: _scene ? _scene.camera : null
    property real _startLength: 0
    property var _zoomCenter
    property var _toCenterFromPosition
    property var _toCenterFromViewCenter
    property real _restX: 0
    property real _restY: 0

    width: 64
    height: 64

    function _onScreen(point) {
        return _scene && point.x >= 0 && point.y >= 0 && point.x <= _scene.width
                && point.y <= _scene.height
    }

    function begin() {
        if (!_camera)
            return false
        var center = _camera.viewCenter
        var root = _scene.sceneRoot
        var selected = root ? root.selectedRenderable : null
        if (selected && _onScreen(Utils3D.pointWorldToScreen(_camera, selected.position,
                                                             _scene.width, _scene.height))) {
            center = selected.position
        } else if (screenPointer && screenPointer.visible) {
            var pointerCenter = Qt.point(screenPointer.centerX, screenPointer.centerY)
            if (_onScreen(pointerCenter))
                center = screenPointer.position()
        }
        _zoomCenter = CameraMath.copy(center)
        _startLength = _camera.viewVectorLength
        _toCenterFromPosition = center.minus(_camera.position)
        _toCenterFromViewCenter = center.minus(_camera.viewCenter)
        return true
    }

    // The factor of the distance for a drag of that many pixels, kept within the limits.
    function zoomFactor(distance) {
        var zoom = Math.pow(zoomIn ? 1 - 0.02 : 1 + 0.02, distance)
        var length = _startLength * zoom
        if (length > maxDist)
            zoom /= length / maxDist
        else if (length < minDist)
            zoom /= length / minDist
        return zoom
    }

    function apply(distance) {
        if (!_camera || _zoomCenter === undefined)
            return
        var zoom = zoomFactor(distance)
        var newCenter = _zoomCenter.minus(_toCenterFromViewCenter.times(zoom))
        var newPosition = _zoomCenter.minus(_toCenterFromPosition.times(zoom))
        if (_camera.viewType !== 2) {
            var ground = Utils3D.rayPlaneIntersec(newPosition,
                                                  newCenter.minus(newPosition).normalized())
            if (ground !== undefined && ground !== null)
                newCenter = ground
        }
        _camera.position = newPosition
        _camera.viewCenter = newCenter
    }

    Image {
        id: face
        width: button.width
        height: button.height
        source: !button.icon ? "" : (dragArea.drag.active || dragArea.pressed ? button.icon.active
                                                                                : button.icon.enabled)
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: face
        drag.axis: Drag.XAndYAxis
        drag.smoothed: false
        drag.minimumX: button.zoomIn ? -button.x : -button.x
        drag.maximumX: 0
        drag.minimumY: button.zoomIn ? 0 : -button.y
        drag.maximumY: button.zoomIn && button.parent ? button.parent.height - button.height : 0
        onPressed: {
            button._restX = face.x
            button._restY = face.y
            button.begin()
        }
        onPositionChanged: {
            if (!pressed)
                return
            var dx = face.x - button._restX
            var dy = face.y - button._restY
            button.apply(Math.sqrt(dx * dx + dy * dy))
        }
        onReleased: {
            face.x = 0
            face.y = 0
            button._zoomCenter = undefined
        }
    }
}
