import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15

// One building outline drawn on the map: a polygon from three corners on, a line before that,
// and the lengths of the two sides at the corner last added, moved or left after a deletion.
Item {
    id: building

    property var map: parent
    property var mapPoints: []
    property int labelIndex: 0
    property alias shape: polygon
    property alias helperShape: helper
    property alias removalEnabled: removalArea.enabled
    property alias firstLengthLabel: firstLabel
    property alias secondLengthLabel: secondLabel
    // Lines and labels as large on the screen when the map is enlarged past its last zoom level.
    readonly property real _unscale: map && map.overZoomScale ? 1 / map.overZoomScale : 1

    // Asks the map to take the building away: a tap in removal mode, or its last corner deleted.
    signal removalRequested(var building)

    function _indexOf(point) {
        for (var i = 0; i < mapPoints.length; ++i) {
            if (mapPoints[i] === point)
                return i
        }
        return -1
    }
    // Polygon and line follow the corners, the polygon from three corners on.
    function _showShapes() {
        var path = []
        for (var i = 0; i < mapPoints.length; ++i)
            path.push(mapPoints[i].coordinate)
        polygon.path = path
        helper.path = path
        polygon.visible = mapPoints.length >= 3
        helper.visible = mapPoints.length > 0 && mapPoints.length < 3
    }
    function addPoint(coordinate) {
        var point = pointComponent.createObject(building, { controlledObject: null })
        point.coordinate = coordinate
        point.controlledObject = building
        point.shape.visible = true
        map.addMapItem(point.shape)
        mapPoints = mapPoints.concat([point])
        _showShapes()
        showLabels(mapPoints.length - 1)
    }
    function pointMoved(point) {
        var i = _indexOf(point)
        if (i < 0)
            return
        _showShapes()
        showLabels(i)
    }
    function deletePoint(point) {
        var i = _indexOf(point)
        if (i < 0)
            return
        if (mapPoints.length === 1) {
            removalRequested(building)
            return
        }
        var left = mapPoints.slice()
        left.splice(i, 1)
        mapPoints = left
        map.removeMapItem(point.shape)
        point.destroy()
        _showShapes()
        showLabels(Math.max(0, i - 1))
    }
    function setPointsVisible(visible) {
        for (var i = 0; i < mapPoints.length; ++i)
            mapPoints[i].shape.visible = visible
    }
    function hideLabels() {
        firstLabel.visible = false
        secondLabel.visible = false
    }
    // The sides at point i: to the one before it and to the one after it, closing the ring.
    function showLabels(i) {
        labelIndex = i
        var count = mapPoints.length
        if (count < 2 || i < 0 || i >= count) {
            hideLabels()
            return
        }
        var here = mapPoints[i].coordinate
        var before = mapPoints[(i + count - 1) % count].coordinate
        _place(firstLabel, here, before)
        if (count === 2) {
            secondLabel.visible = false
            return
        }
        _place(secondLabel, here, mapPoints[(i + 1) % count].coordinate)
    }
    function _place(label, from, to) {
        label.coordinate = QtPositioning.coordinate((from.latitude + to.latitude) / 2,
                                                    (from.longitude + to.longitude) / 2)
        label.length.value = from.distanceTo(to)
        label.visible = true
    }
    function _removeFromMap() {
        if (!map)
            return
        for (var i = 0; i < mapPoints.length; ++i)
            map.removeMapItem(mapPoints[i].shape)
        map.removeMapItem(polygon)
        map.removeMapItem(helper)
        map.removeMapItem(firstLabel)
        map.removeMapItem(secondLabel)
    }

    Component.onCompleted: {
        map.addMapItem(polygon)
        map.addMapItem(helper)
        map.addMapItem(firstLabel)
        map.addMapItem(secondLabel)
    }
    Component.onDestruction: _removeFromMap()

    Component { id: pointComponent; MapPoint { } }

    MapPolygon {
        id: polygon
        objectName: "buildingShape"
        border.width: 2 * building._unscale
        border.color: "grey"
        color: "lightgrey"
        visible: false
        MouseArea {
            id: removalArea
            anchors.fill: parent
            enabled: false
            onClicked: building.removalRequested(building)
        }
    }
    MapPolyline {
        id: helper
        line.width: 2 * building._unscale
        line.color: "grey"
        visible: false
    }
    MapQuickItem {
        id: firstLabel
        property alias length: firstLength
        objectName: "buildingFirstLength"
        visible: false
        anchorPoint.x: firstLength.width / 2
        anchorPoint.y: firstLength.height / 2
        sourceItem: LengthLabel { id: firstLength; scale: building._unscale }
    }
    MapQuickItem {
        id: secondLabel
        property alias length: secondLength
        objectName: "buildingSecondLength"
        visible: false
        anchorPoint.x: secondLength.width / 2
        anchorPoint.y: secondLength.height / 2
        sourceItem: LengthLabel { id: secondLength; scale: building._unscale }
    }
}
