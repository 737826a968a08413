import QtQuick 2.15

// A plain slider, horizontal or vertical. `moved` follows the handle, `released` ends a drag.
Item {
    id: slider

    property real from: 0
    property real to: 1
    property real value: 0
    property real stepSize: 0
    property bool vertical: false
    property color trackColor: "#808080"
    readonly property bool pressed: area.pressed

    signal moved()
    signal released()

    readonly property real position: to > from ? (Math.max(from, Math.min(to, value)) - from)
                                                 / (to - from) : 0
    readonly property real length: vertical ? height - handle.height : width - handle.width

    // The value at a place along the track, in steps when a step size is set.
    function valueAt(place) {
        var share = length > 0 ? Math.max(0, Math.min(1, place / length)) : 0
        if (vertical)
            share = 1 - share
        var result = from + share * (to - from)
        if (stepSize > 0)
            result = from + Math.round((result - from) / stepSize) * stepSize
        return result
    }

    // Moves the handle as a drag would, then releases it.
    function slideTo(newValue) {
        value = Math.max(from, Math.min(to, newValue))
        moved()
        released()
    }

    implicitWidth: vertical ? 40 : 300
    implicitHeight: vertical ? 300 : 40

    Rectangle {
        anchors.centerIn: parent
        width: slider.vertical ? 6 : parent.width
        height: slider.vertical ? parent.height : 6
        radius: 3
        color: slider.trackColor
    }

    Rectangle {
        id: handle
        width: slider.vertical ? 40 : 24
        height: slider.vertical ? 24 : 40
        radius: 4
        color: "#d0d0d0"
        x: slider.vertical ? 0 : slider.position * slider.length
        y: slider.vertical ? (1 - slider.position) * slider.length : 0
    }

    MouseArea {
        id: area
        anchors.fill: parent
        function follow(mouse) {
            var place = slider.vertical ? mouse.y - handle.height / 2 : mouse.x - handle.width / 2
            slider.value = slider.valueAt(place)
            slider.moved()
        }
        onPressed: follow(mouse)
        onPositionChanged: follow(mouse)
        onReleased: slider.released()
    }
}
