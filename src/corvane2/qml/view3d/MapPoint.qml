import QtQuick 2.15
import QtLocation 5.15

// One corner of a building outline on the map: dragged to move the corner, double-tapped to
// delete it.
Item {
    id: point

    property alias shape: quickItem
    property alias coordinate: quickItem.coordinate
    // The building the corner belongs to.
    property var controlledObject: null

    MapQuickItem {
        id: quickItem
        objectName: "mapPoint"
        anchorPoint.x: 10
        anchorPoint.y: 10
        visible: false
        sourceItem: Rectangle {
            // As large on the screen when the map is enlarged past its last zoom level.
            scale: point.parent && point.parent.map && point.parent.map.overZoomScale
                   ? 1 / point.parent.map.overZoomScale : 1
            width: 20
            height: 20
            radius: 10
            color: "white"
            border.width: 2
            border.color: "grey"
        }
        onCoordinateChanged: {
            if (point.controlledObject)
                point.controlledObject.pointMoved(point)
        }
        MouseArea {
            anchors.fill: parent
            drag.target: quickItem
            onDoubleClicked: {
                if (point.controlledObject)
                    point.controlledObject.deletePoint(point)
            }
        }
    }
}
