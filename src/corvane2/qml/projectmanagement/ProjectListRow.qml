import QtQuick 2.15
import "../controls"

// One project of the list: its tick, name, client, size and creation date. The size is
// computed in the background: a waiting animation stands in for it until it is known.
Rectangle {
    id: row

    property bool isCurrent: false
    property var columnWidths: [64, 300, 200, 150, 200]
    property bool ticked: false
    property string projectName: ""
    property string clientName: ""
    property string projectSize: ""
    property string creationDate: ""

    signal tickChanged(bool checked)
    signal tapped()
    signal doubleTapped()

    height: 56
    color: isCurrent ? "#4a6a9a" : (index % 2 === 0 ? "#303030" : "#383838")

    MouseArea {
        anchors.fill: parent
        onClicked: row.tapped()
        onDoubleClicked: row.doubleTapped()
    }

    Row {
        anchors.fill: parent
        Item {
            width: row.columnWidths[0]
            height: row.height
            CheckBox {
                objectName: "tick"
                anchors.centerIn: parent
                checked: row.ticked
                onClicked: {
                    row.tickChanged(checked)
                    // The model holds the tick: the box shows it again.
                    checked = Qt.binding(function() { return row.ticked })
                }
            }
        }
        Repeater {
            model: [row.projectName, row.clientName, row.projectSize, row.creationDate]
            Item {
                width: row.columnWidths[index + 1]
                height: row.height
                Text {
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    visible: index !== 2 || modelData !== ""
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: "white"
                    font.pixelSize: 20
                    text: modelData
                }
                WaitingAnimation {
                    anchors.centerIn: parent
                    visible: index === 2 && modelData === ""
                    width: 32
                    height: 32
                }
            }
        }
    }
}
