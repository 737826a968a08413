import QtQuick 2.15
import "../../utils"

// Rows of names with an edit and a delete icon each. A tap on a name selects it (when selecting
// is on), a tap below the rows clears the selection.
Item {
    id: list

    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property bool isSelectingOn: true
    // Shown while the list has no rows, so that an empty list says what to do.
    property string emptyText: ""
    readonly property alias view: view

    signal editClicked(int value)
    signal deleteClicked(int value)
    signal newValueSelected(string value)

    Translator {
        id: tr
        translationClassName: "Tavrin.Merivane.App.LegendProfilesManager.EditSelectionList"
    }

    readonly property var _icons: typeof design !== "undefined" ? design.icons : null

    Rectangle { anchors.fill: parent; color: "white" }

    Item {
        id: header
        width: parent.width
        height: 64
        Text {
            x: 32
            width: parent.width - 2 * 64 - 4 * 32
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 22
            font.bold: true
            text: tr.txt("LabelName", "name")
        }
        Text {
            x: parent.width - 32 - 64 - 32 - 64
            width: 64
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 22
            font.bold: true
            text: tr.txt("LabelEditCommand", "edit")
        }
        Text {
            x: parent.width - 32 - 64
            width: 64
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 22
            font.bold: true
            text: tr.txt("LabelDeleteCommand", "delete")
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: "black" }
    }

    // Below the rows: a tap there clears the choice.
    MouseArea {
        objectName: "belowRows"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        onClicked: {
            view.currentIndex = -1
            list.newValueSelected("")
        }
    }

    Text {
        objectName: "emptyText"
        anchors { top: header.bottom; topMargin: 40; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 128
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: view.count === 0 && list.emptyText !== ""
        font.pixelSize: 22
        color: "#606060"
        text: list.emptyText
    }

    ListView {
        id: view
        objectName: "selectionList"
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        height: Math.min(contentHeight, parent.height - header.height)
        clip: true
        interactive: contentHeight > height
        currentIndex: -1
        highlightFollowsCurrentItem: true
        // The move takes its 200 ms whatever its length: the view's default speed limit would
        // make short moves quicker.
        highlightMoveDuration: 200
        highlightMoveVelocity: -1
        highlight: Rectangle {
            width: view.width
            height: 64
            color: typeof design !== "undefined" ? design.colors.markedListItemBackground : "#E5F4FF"
        }
        delegate: Item {
            id: row
            objectName: "row" + index
            width: view.width
            height: 64
            // A tap on a row beside its name and icons is no tap below the rows: it keeps the
            // choice.
            MouseArea { anchors.fill: parent }
            MouseArea {
                objectName: "nameArea"
                x: 0
                width: parent.width - 2 * 64 - 3 * 32
                height: parent.height
                onClicked: {
                    if (!list.isSelectingOn || view.currentIndex === index)
                        return
                    view.currentIndex = index
                    list.newValueSelected(model_label)
                }
                Text {
                    x: 32
                    width: parent.width - 32
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 22
                    color: "black"
                    text: model_label
                }
            }
            // The light icons on a dark ground of their own, readable on the white rows.
            Rectangle {
                objectName: "editIcon"
                x: parent.width - 32 - 64 - 32 - 64
                width: 64
                height: 64
                radius: 8
                color: "#3a3a3a"
                Image {
                    anchors.fill: parent
                    anchors.margins: 6
                    fillMode: Image.PreserveAspectFit
                    source: list._icons ? list._icons.editButton64.enabled : ""
                }
                MouseArea { anchors.fill: parent; onClicked: list.editClicked(index) }
            }
            Rectangle {
                objectName: "deleteIcon"
                x: parent.width - 32 - 64
                width: 64
                height: 64
                radius: 8
                color: "#3a3a3a"
                Image {
                    anchors.fill: parent
                    anchors.margins: 6
                    fillMode: Image.PreserveAspectFit
                    source: list._icons ? list._icons.deleteButton64.enabled : ""
                }
                MouseArea { anchors.fill: parent; onClicked: list.deleteClicked(index) }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "black" }
        }
    }
}
