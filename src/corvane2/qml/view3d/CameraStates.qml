import QtQuick 2.15
import "CameraMath.js" as CameraMath

// A stack of camera states (position, view centre, up vector, view type) that tool screens
// push on entry and restore on exit.
QtObject {
    id: states

    property var camera
    property var stack: []

    function push() {
        if (!camera)
            return
        stack.push({
                       position: CameraMath.copy(camera.position),
                       viewCenter: CameraMath.copy(camera.viewCenter),
                       upVector: CameraMath.copy(camera.upVector),
                       viewType: camera.viewType
                   })
    }

    function pop() {
        return stack.length > 0 ? stack.pop() : undefined
    }

    function popAndRestore() {
        var state = pop()
        if (state === undefined || !camera)
            return state
        camera.position = state.position
        camera.viewCenter = state.viewCenter
        camera.upVector = state.upVector
        camera.viewType = state.viewType
        return state
    }
}
