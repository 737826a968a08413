import QtQuick 2.15
import utils 1.0

// The profile table of the camera and overlay profile screens: a tab row (the profiles tab and
// six empty ones), a header and one row per profile with its caption and the edit, duplicate and
// delete actions; read-only profiles offer neither edit nor delete. The screen decides what a
// tap does.
Item {
    id: tableItem

    // The rows: a profiles model (the profile as its display role) or a list of profiles.
    property var rows: null
    property string tabText: ""
    property alias currentIndex: list.currentIndex
    readonly property alias count: list.count
    readonly property alias list: list
    signal selected(int row, var profile)
    signal editRequested(int row, var profile)
    signal duplicateRequested(int row, var profile)
    signal removeRequested(int row, var profile)

    Translator { id: tableTr; translationClassName: "Tavrin.Merivane.App.OsdSettings.ProfilesTable" }

    // A cell with the action's icon, greyed out when the action is not offered.
    component IconCell: Rectangle {
        id: cell
        property var icon: null
        signal clicked()
        width: 100
        height: 56
        color: "#303030"
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            fillMode: Image.PreserveAspectFit
            source: cell.icon ? (cell.enabled ? cell.icon.enabled : cell.icon.disabled) : ""
            opacity: cell.enabled ? 1 : 0.35
        }
        MouseArea {
            anchors.fill: parent
            onClicked: cell.clicked()
        }
    }

    Row {
        id: tabs
        objectName: "tabs"
        spacing: 2
        Repeater {
            model: 7
            Rectangle {
                width: index === 0 ? 180 : 90
                height: 44
                color: index === 0 ? "#505050" : "#282828"
                Text {
                    anchors.centerIn: parent
                    visible: index === 0
                    color: "white"
                    font.pixelSize: 20
                    text: tableItem.tabText
                }
            }
        }
    }
    Row {
        id: header
        y: tabs.height + 10
        spacing: 20
        Text { width: 400; color: "white"; text: tableTr.txt("LabelName", "name") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelEditCommand", "edit") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelDuplicateCommand", "duplicate") }
        Text { width: 100; color: "white"; text: tableTr.txt("LabelDeleteCommand", "delete") }
    }
    ListView {
        id: list
        objectName: "profileTable"
        y: header.y + header.height + 10
        width: parent.width
        height: parent.height - y
        clip: true
        model: tableItem.rows
        delegate: Row {
            id: row
            objectName: "profileRow" + index
            spacing: 20
            height: 60
            readonly property var profile: typeof display !== "undefined" ? display : modelData
            Rectangle {
                width: 400
                height: 56
                color: row.ListView.isCurrentItem ? "#2060a0" : "#303030"
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    color: "white"
                    text: row.profile ? row.profile.caption : ""
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: tableItem.selected(index, row.profile)
                }
            }
            IconCell {
                objectName: "edit"
                icon: design.icons.editButton
                enabled: row.profile && !row.profile.readonly
                onClicked: tableItem.editRequested(index, row.profile)
            }
            IconCell {
                objectName: "duplicate"
                icon: design.icons.cameraCopy
                onClicked: tableItem.duplicateRequested(index, row.profile)
            }
            IconCell {
                objectName: "delete"
                icon: design.icons.deleteButton
                enabled: row.profile && !row.profile.readonly
                onClicked: tableItem.removeRequested(index, row.profile)
            }
        }
    }
}
