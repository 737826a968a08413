import QtQuick 2.15

// The floor navigation of the 3D view: the plans of the floors and the current floor.
QtObject {
    property int current: 0
    property var plans: ({ 1: { planFullPath: "/tmp/plans/ground floor.pdf" } })
    signal floorSet()

    function hasFloorPlan(floor) { return plans[floor] !== undefined }
    function getFloorPlan(floor) { return hasFloorPlan(floor) ? plans[floor] : null }
}
