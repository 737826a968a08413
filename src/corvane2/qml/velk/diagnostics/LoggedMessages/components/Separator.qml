import QtQuick 2.15

// A line along the bottom of its parent.
Rectangle {
    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    color: design.misc.listItem.separator.color
    height: design.misc.listItem.separator.height
}
