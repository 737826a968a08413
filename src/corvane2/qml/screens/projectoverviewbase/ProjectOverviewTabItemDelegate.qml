import QtQuick 2.15
import Tavrin.Database 1.0
import projectoverview 1.0

// A structure or inspection row of the overview's lists: inspections indented with the sub-item
// icon, structures with the arrow that folds their inspections; a pipe's row names its manholes
// under its name, which is all the list searches.
ProjectOverviewTabItemDelegateForm {
    id: row

    readonly property int objectType: model.modelData_ObjectType !== undefined
                                      ? model.modelData_ObjectType : 0
    readonly property bool isInspection: objectType === DatabaseManager.ObjectTypePipeInspection
                                         || objectType === DatabaseManager.ObjectTypeNodeInspection
    readonly property bool rowVisible: model.modelData_visible !== false
    readonly property bool isPipe: objectType === DatabaseManager.ObjectTypeSection
                                   || objectType === DatabaseManager.ObjectTypeLateral
    signal tapped()
    signal doubleTapped()

    function manholes(pipe) {
        if (!pipe || !pipe.valid)
            return ""
        var from = pipe.upstreamNode()
        var to = pipe.downstreamNode()
        if (!from.valid && !to.valid)
            return ""
        return (from.valid ? from.queryName() : "?") + " -> " + (to.valid ? to.queryName() : "?")
    }

    width: ListView.view ? ListView.view.width : 0
    height: rowVisible ? design.misc.structureListItem.height : 1
    visible: rowVisible
    clip: true
    indent: isInspection ? 40 : 0
    current: ListView.isCurrentItem
    text: model.modelData_ObjectName !== undefined ? model.modelData_ObjectName : ""
    subText: isPipe ? manholes(model.modelData_Object) : ""
    Behavior on height {
        enabled: row.isInspection
        NumberAnimation { duration: 150 }
    }

    mouseArea.onClicked: row.tapped()
    mouseArea.onDoubleClicked: row.doubleTapped()

    Image {
        objectName: "foldIcon"
        parent: row.rightContent
        visible: model.modelData_HasChildren === true
        width: 36
        height: 36
        fillMode: Image.PreserveAspectFit
        source: row.isInspection ? design.icons.subItemIcon.enabled : design.icons.arrowSubItemsIcon.enabled
        rotation: !row.isInspection && model.modelData_ChildrenVisible === true ? 90 : 0
        MouseArea {
            anchors.fill: parent
            enabled: !row.isInspection
            onClicked: model.modelData_ChildrenVisible = !model.modelData_ChildrenVisible
        }
    }
}
