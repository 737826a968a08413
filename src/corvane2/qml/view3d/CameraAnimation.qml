import QtQuick 2.15
import "CameraMath.js" as CameraMath

// One camera change run through the scene's animation scheduler: at its start it takes the
// camera's state and asks for its target, then moves between the two. `stateAt(t)` gives the
// camera's position, view centre and up vector at progress t (0 to 1).
NumberAnimation {
    id: animation

    property string name
    property var camera
    property var scheduler
    property bool scheduled: false
    property real progress: 0
    property var startState: null
    // Functions given by the owner; prepare() returns false to skip the move.
    property var prepare: function() { return true }
    property var stateAt: null
    property var beginHook: null
    property var endHook: null
    property bool _prepared: false

    target: animation
    property: "progress"
    from: 0
    to: 1

    function _take() {
        if (_prepared || !camera)
            return
        _prepared = true
        startState = {
            position: CameraMath.copy(camera.position),
            viewCenter: CameraMath.copy(camera.viewCenter),
            upVector: CameraMath.copy(camera.upVector)
        }
        if (beginHook)
            beginHook()
        if (!prepare())
            startState = null
    }

    onStarted: {
        if (!scheduled)
            console.error(name + " not in scheduler")
        _take()
    }
    onProgressChanged: {
        if (!running && progress === 0)
            return
        _take()
        if (!startState || !stateAt)
            return
        var state = stateAt(progress)
        camera.position = state.position
        camera.viewCenter = state.viewCenter
        camera.upVector = state.upVector
    }
    onStopped: {
        _take()
        if (endHook)
            endHook()
        _prepared = false
        startState = null
        progress = 0
        if (scheduler && scheduled)
            scheduler.onAnimationFinished(animation)
    }
}
