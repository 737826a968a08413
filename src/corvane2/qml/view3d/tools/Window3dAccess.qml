import QtQuick 2.15

// What the tool screens use of the 3D window, its scene, scene root and camera, in one place.
// Every call tolerates a missing window: a unit without a 3D scene shows the screens empty.
QtObject {
    id: access

    // The main window's 3D window; tests hand in theirs.
    property var window: typeof window3d !== "undefined" ? window3d : null
    readonly property var scene3d: window && window.scene3d ? window.scene3d : null
    readonly property var sceneRoot: scene3d && scene3d.sceneRoot ? scene3d.sceneRoot : null
    readonly property var camera: scene3d && scene3d.camera ? scene3d.camera : null
    readonly property bool sceneExists: sceneRoot !== null
    readonly property real viewWidth: sceneRoot ? sceneRoot.sceneWidth : 0
    readonly property real viewHeight: sceneRoot ? sceneRoot.sceneHeight : 0

    // The saved camera states of this screen, newest last.
    property var _cameraStates: []
    property var _windowParent: null
    property bool _splitViewWas: false

    function _has(object, name) {
        return object !== null && object !== undefined && typeof object[name] === "function"
    }

    // A vector of its own: one read from a property follows the property.
    function copy(vector) {
        return Qt.vector3d(vector.x, vector.y, vector.z)
    }

    // The camera runs its view changes one after another: a tool's own ones (the switch to the
    // top view, the centring on a node) may still be under way when it closes, as a change asked
    // before it may be when it opens. Its state is taken and put back in that queue; taken or put
    // back at once, the change under way moved the camera on past it, and Cancel left it moved.
    // The steps touch nothing of this object, which goes with its screen before they run.
    function _inTurn(step) {
        var scheduler = camera ? camera.scheduler : null
        if (_has(scheduler, "scheduleDelayedAnimation"))
            scheduler.scheduleDelayedAnimation(step)
        else
            step()
    }
    function pushCamera() {
        var cam = camera
        if (!cam)
            return
        var state = {}
        _cameraStates.push(state)
        _inTurn(function() {
            state.position = Qt.vector3d(cam.position.x, cam.position.y, cam.position.z)
            state.viewCenter = Qt.vector3d(cam.viewCenter.x, cam.viewCenter.y, cam.viewCenter.z)
            state.upVector = Qt.vector3d(cam.upVector.x, cam.upVector.y, cam.upVector.z)
            state.viewType = cam.viewType
        })
    }
    // Restores the newest saved state; the orientation only when asked to, the place always.
    function popCamera(restoreOrientation) {
        var cam = camera
        if (!cam || _cameraStates.length === 0)
            return
        var state = _cameraStates.pop()
        _inTurn(function() {
            if (restoreOrientation === false) {
                var shift = state.viewCenter.minus(cam.viewCenter)
                cam.position = cam.position.plus(shift)
                cam.viewCenter = state.viewCenter
                return
            }
            cam.position = state.position
            cam.viewCenter = state.viewCenter
            cam.upVector = state.upVector
            if (state.viewType !== undefined)
                cam.viewType = state.viewType
        })
    }

    function cameraDistance() {
        return camera ? camera.position.minus(camera.viewCenter).length() : 0
    }
    // The distance that centring brings the camera to is 50 of a 20 degree lens, 50 /
    // viewVectorLenToFovScale; the camera's translation applies the lens scale to the distance it
    // is given itself, so the tools hand it 50. Handing it 50 / scale scaled twice: at the
    // window's 3 degrees that asked for 2267, beyond the start view's 1666, and centring never
    // came closer, leaving the nodes dots of a few pixels.
    function centringDistance() {
        return 50
    }

    // Looks straight down on the view centre.
    function set2dTopView() {
        if (_has(camera, "set2dTopView")) {
            camera.set2dTopView()
            return
        }
        if (!camera)
            return
        var centre = Qt.vector3d(camera.viewCenter.x, 0, camera.viewCenter.z)
        camera.viewCenter = centre
        camera.position = centre.plus(Qt.vector3d(0, Math.max(cameraDistance(), 1), 0))
        camera.upVector = Qt.vector3d(0, 0, 1)
    }
    // Looks horizontally at the point from the given side (the camera stands at point + side),
    // at the side's length or the given distance (a function: the distance when the view
    // changes).
    function setFrontView(side, point, distance) {
        if (!camera)
            return
        var level = Qt.vector3d(side.x, 0, side.z)
        var target = copy(point)
        var lengthNow = function() {
            return typeof distance === "function" ? distance()
                                                  : distance !== undefined ? distance
                                                                           : level.length()
        }
        // The program's camera runs its view changes one after another: set at once, the front
        // view was undone by the centring still under way and the tool stayed in the top view.
        if (_has(camera, "set2dFrontView") && camera.scheduler
                && _has(camera.scheduler, "scheduleDelayedAnimation")) {
            camera.scheduler.scheduleDelayedAnimation(function() {
                camera.frontTargetDirection = level.normalized().times(-lengthNow())
                camera.frontTargetObject = target
                camera.set2dFrontView()
            })
            return
        }
        camera.viewCenter = target
        camera.position = target.plus(level.normalized().times(lengthNow()))
        camera.upVector = Qt.vector3d(0, 1, 0)
    }
    // Moves the view centre above the position, at the centring distance, keeping the direction.
    function centreOn(position) {
        if (!camera)
            return
        var target = Qt.vector3d(position.x, 0, position.z)
        var translation = target.minus(camera.viewCenter)
        if (_has(camera, "animatedTranslation")) {
            camera.animatedTranslation(translation, centringDistance())
            return
        }
        var view = camera.viewCenter.minus(camera.position)
        camera.viewCenter = target
        camera.position = target.minus(view)
    }

    function groundPoint(x, y, normal) {
        if (!camera || typeof Utils3D === "undefined")
            return Qt.vector3d(0, 0, 0)
        return Utils3D.pointScreenToWorldGround(x, y, camera, viewWidth, viewHeight,
                                                normal !== undefined ? normal : Qt.vector3d(0, 1, 0))
    }
    function toScreen(point) {
        if (!camera || typeof Utils3D === "undefined")
            return Qt.point(0, 0)
        return Utils3D.pointWorldToScreen(camera, point, viewWidth, viewHeight)
    }

    // Shows the 3D window inside the screen's frame, with the split view off.
    function moveWindowInto(container) {
        if (!window || !container)
            return
        _splitViewWas = window.splitViewMode === true
        if (_splitViewWas) {
            if (_has(window, "beforeSplitViewModeChanged"))
                window.beforeSplitViewModeChanged()
            window.splitViewMode = false
        }
        _windowParent = window.parent
        window.parent = container
    }
    // A screen shown over the tool's parks the window while it hides the tool: back in front,
    // the tool takes it again.
    function keepWindowIn(container) {
        if (window && container && _windowParent && window.parent !== container)
            window.parent = container
    }
    function putWindowBack() {
        if (!window)
            return
        if (_windowParent)
            window.parent = _windowParent
        _windowParent = null
        if (_splitViewWas) {
            if (_has(window, "beforeSplitViewModeChanged"))
                window.beforeSplitViewModeChanged()
            window.splitViewMode = true
        }
        _splitViewWas = false
    }

    function selected() {
        return sceneRoot ? sceneRoot.selectedRenderable : null
    }
    function setCameraFollow(on) {
        if (typeof GlobalNav !== "undefined" && GlobalNav)
            GlobalNav.cameraFollow = on
    }
}
