import QtQuick 2.15

// The size of the grid's squares as a text and a ruler, in the 3D window's lower left corner.
Item {
    id: root

    property var parentScene
    // Ten times the window's grid limit; the window binds its own.
    property real scaleVisibilityLimit: 35000
    property int baseMargin: 10
    property int edgesHeight: 10
    property int lineWidth: 2
    property real gridSeaLevel: 0

    readonly property var camera: parentScene ? parentScene.camera : null
    readonly property real gridSize: parentScene && parentScene.sceneRoot
                                     ? parentScene.sceneRoot.gridSize : 0
    readonly property alias text: label.text
    readonly property alias barWidth: bar.width

    function feet() {
        return typeof formatHelper !== "undefined" && formatHelper !== null
                && formatHelper.distanceUnitString() === "ft"
    }

    // The grid's line spacing, a tenth of its square size.
    function scaleText(size) {
        var rounded = Math.round(size * 1000) / 1000
        var value
        var unit
        if (feet()) {
            // A tenth of the size in metres, in inches of 0.0254 m.
            if (rounded < 3.048) {
                value = rounded * 10 / 2.54
                unit = "inch"
            } else {
                value = rounded * 10 / 30.48
                unit = "ft"
            }
        } else if (rounded < 10.0) {
            value = rounded * 10
            unit = "cm"
        } else {
            value = rounded * 0.1
            unit = "m"
        }
        return Math.round(value) + " " + unit
    }

    function rulerWidth() {
        if (!camera)
            return 0
        var distance = camera.viewVectorLength * camera.viewVectorLenToFovScale
        return distance > 0 && isFinite(distance) ? 165 * gridSize / distance : 0
    }

    anchors.left: parent ? parent.left : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    visible: !!parentScene && !!camera && camera.viewVectorLength < scaleVisibilityLimit
    implicitHeight: 3 * baseMargin + bar.height + edgesHeight + label.height
    implicitWidth: 2 * baseMargin + Math.max(bar.width, label.implicitWidth)
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        anchors.fill: parent
        color: design.misc.floatingObject.backgroundColor
        opacity: design.misc.floatingObject.opacity
    }

    Text {
        id: label
        anchors.top: parent.top
        anchors.topMargin: root.baseMargin
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width - 2 * root.baseMargin)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: typeof font_Regular !== "undefined" ? font_Regular.name : "DejaVu Sans"
        font.pixelSize: design.misc.floatingObject.fontSize
        color: design.misc.floatingObject.textColor.normal
        text: root.scaleText(root.gridSize)
    }

    Rectangle {
        id: bar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.baseMargin
        anchors.horizontalCenter: parent.horizontalCenter
        height: root.lineWidth
        width: root.rulerWidth()
        color: design.misc.floatingObject.textColor.normal

        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            width: root.lineWidth
            height: root.edgesHeight
            color: parent.color
        }
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: root.lineWidth
            height: root.edgesHeight
            color: parent.color
        }
    }
}
