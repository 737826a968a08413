import QtQuick 2.15

// The floors of the 3D window's floor model in the front view, each at the sum of the heights up
// to it, as the floor navigation places the floor plans.
Item {
    id: set

    property var floorModel: []
    property var camera: typeof window3d !== "undefined" && window3d && window3d.scene3d
                         ? window3d.scene3d.camera : null
    // The camera's front 2D view.
    property bool frontView: camera !== null && camera.viewType === 2

    function heightOf(index) {
        var sum = 0
        for (var i = 0; i <= index && i < floorModel.length; ++i)
            sum += Number(floorModel[i])
        return sum
    }

    anchors.fill: parent

    Repeater {
        id: floors
        model: set.floorModel.length
        Floor2d {
            camera: set.camera
            frontView: set.frontView
            floorIndex: index
            floorHeight: set.heightOf(index)
        }
    }
    property alias floors: floors
}
