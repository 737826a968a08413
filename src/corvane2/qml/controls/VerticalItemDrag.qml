import QtQuick 2.15

// Handle that slides a target between two x positions.
Rectangle {
    id: root

    property real minimumDragX: 0
    property real maximumDragX: 0
    property Item dragTarget: null

    readonly property QtObject _style: design.controls.verticalItemDrag

    // Where a released drag ends: strictly nearer the minimum hides, else shows.
    function _settle() {
        if (!dragTarget)
            return
        var x = dragTarget.x
        state = Math.abs(x - minimumDragX) < Math.abs(x - maximumDragX) ? "StateHidden"
                                                                      : "StateVisible"
    }

    width: _style.width
    color: !enabled ? _style.color.disabled : mouseArea.pressed ? _style.color.pressed
                                                                : _style.color.normal
    state: "StateHidden"

    Rectangle {
        anchors.centerIn: parent
        width: root._style.gripper.width
        height: root._style.gripper.height
        color: !root.enabled ? root._style.gripper.color.disabled
                             : mouseArea.pressed ? root._style.gripper.color.pressed
                                                 : root._style.gripper.color.normal
    }

    MouseArea {
        id: mouseArea
        property real _startX: 0
        property real _targetStartX: 0
        property bool _dragged: false
        anchors.fill: parent
        onPressed: {
            _dragged = false
            _startX = mapToItem(null, mouse.x, 0).x
            _targetStartX = root.dragTarget ? root.dragTarget.x : 0
        }
        onPositionChanged: {
            if (!root.dragTarget)
                return
            var delta = mapToItem(null, mouse.x, 0).x - _startX
            if (!_dragged && Math.abs(delta) < 1)
                return
            _dragged = true
            root.state = "StateDragging"
            var low = Math.min(root.minimumDragX, root.maximumDragX)
            var high = Math.max(root.minimumDragX, root.maximumDragX)
            root.dragTarget.x = Math.max(low, Math.min(high, _targetStartX + delta))
        }
        onReleased: {
            if (_dragged)
                root._settle()
            else
                root.state = root.state === "StateVisible" ? "StateHidden" : "StateVisible"
        }
    }

    states: [
        State {
            name: "StateHidden"
            PropertyChanges {
                target: root.dragTarget
                x: root.minimumDragX
                restoreEntryValues: false
                explicit: true
            }
        },
        State {
            name: "StateVisible"
            PropertyChanges {
                target: root.dragTarget
                x: root.maximumDragX
                restoreEntryValues: false
                explicit: true
            }
        },
        State { name: "StateDragging" }
    ]
    transitions: Transition {
        NumberAnimation {
            target: root.dragTarget
            property: "x"
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }
}
