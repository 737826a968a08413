import QtQuick 2.15
import controls 1.0 as Controls
import utils 1.0

// The left list of the parts and connections tabs: a header, one row per item with its
// caption, the current row marked, and in reorder mode an up and a down button per row. Rows
// slide into their new places by their items' `reorderAnimationOffset`.
Rectangle {
    id: panel

    property string headerText: ""
    property string emptyText: ""
    property string fallbackCaption: ""
    property var items: []
    property int selectedIndex: -1
    property bool reorderMode: false
    property real headerHeight: 50
    property color columnSeparatorColor: "black"
    property real columnSeparatorWidth: 1
    property var captionOf: function(item) { return item.listCaption }
    signal itemSelected(int index)
    signal moveUp(int index)
    signal moveDown(int index)

    implicitWidth: 320
    color: design.colors.backgroundDark
    onItemsChanged: if (items.length < 2) reorderMode = false

    Text {
        id: header
        objectName: "listHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 12 }
        height: panel.headerHeight
        verticalAlignment: Text.AlignVCenter
        font.bold: true
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.8
        color: design.colors.white
        text: panel.headerText
    }
    Controls.ListView {
        id: list
        objectName: "itemList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        model: panel.items
        currentIndex: panel.selectedIndex
        delegate: ProjectOverviewTabItemDelegateForm {
            id: row
            objectName: "itemRow" + index
            readonly property var item: modelData
            readonly property real shift: item && item.reorderAnimationOffset !== undefined
                                          ? item.reorderAnimationOffset : 0
            width: list.width
            current: index === panel.selectedIndex
            text: {
                var caption = item ? panel.captionOf(item) : ""
                return caption !== "" ? caption : panel.fallbackCaption
            }
            transform: Translate {
                y: row.shift
                Behavior on y {
                    enabled: panel.reorderMode
                    NumberAnimation { duration: 220; easing.type: Easing.InOutQuad }
                }
            }
            mouseArea.onClicked: panel.itemSelected(index)
            ReorderButton {
                parent: row.rightContent
                objectName: "upButton"
                visible: panel.reorderMode
                up: true
                enabled: index > 0
                onClicked: panel.moveUp(index)
            }
            ReorderButton {
                parent: row.rightContent
                objectName: "downButton"
                visible: panel.reorderMode
                up: false
                enabled: index < panel.items.length - 1
                onClicked: panel.moveDown(index)
            }
        }
    }
    Text {
        anchors.centerIn: list
        visible: panel.items.length === 0 && panel.emptyText !== ""
        text: panel.emptyText
        color: design.colors.white
        font.pixelSize: design.misc.listItem.fontPixelSize * 0.6
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: panel.columnSeparatorWidth
        color: panel.columnSeparatorColor
    }
}
