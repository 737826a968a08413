import QtQuick 2.15
import controls 1.0 as Controls

// The layout of the object creation and editing screens: a tab bar, the field lists of the
// object and its inspection, the hosts of the node tabs and of the parts and connections tabs,
// the box shown while a pipe names no node yet, and the waiting animation over everything.
Item {
    id: form

    property alias tabBar: tabBar
    property alias primaryList: primaryList
    property alias secondaryList: secondaryList
    property alias upstreamHost: upstreamHost
    property alias downstreamHost: downstreamHost
    property alias partsHost: partsHost
    property alias connectionsHost: connectionsHost
    property alias emptyNodeBox: emptyNodeBox
    property alias emptyNodeText: emptyNodeText.text
    property alias waiting: waiting
    property string currentKind: "primary"
    property bool showEmptyNodeBox: false

    Controls.TabControl {
        id: tabBar
        objectName: "objectTabs"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: getVisibleTabCount() > 1
    }
    Item {
        id: pages
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom
                  top: tabBar.visible ? tabBar.bottom : parent.top }

        ObjectContentListView {
            id: primaryList
            objectName: "primaryList"
            anchors.fill: parent
            visible: form.currentKind === "primary"
            showStatusDisplay: true
        }
        ObjectContentListView {
            id: secondaryList
            objectName: "secondaryList"
            anchors.fill: parent
            visible: form.currentKind === "secondary"
            showStatusDisplay: true
        }
        Item {
            id: upstreamHost
            anchors.fill: parent
            visible: form.currentKind === "upstream" && !form.showEmptyNodeBox
        }
        Item {
            id: downstreamHost
            anchors.fill: parent
            visible: form.currentKind === "downstream" && !form.showEmptyNodeBox
        }
        Item {
            id: partsHost
            anchors.fill: parent
            visible: form.currentKind === "parts"
        }
        Item {
            id: connectionsHost
            anchors.fill: parent
            visible: form.currentKind === "connections"
        }
        Rectangle {
            id: emptyNodeBox
            objectName: "emptyNodeBox"
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 640)
            height: 160
            radius: 8
            visible: form.showEmptyNodeBox
                     && (form.currentKind === "upstream" || form.currentKind === "downstream")
            color: design.colors.backgroundClearGrey
            Text {
                id: emptyNodeText
                anchors { fill: parent; margins: 20 }
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: design.colors.white
                font.pixelSize: design.misc.listItem.fontPixelSize * 0.7
            }
        }
    }
    Controls.WaitingAnimation {
        id: waiting
        anchors.centerIn: parent
        visible: false
        z: 5
    }
}
