import QtQuick 2.15

// An on/off cell of the tables.
Rectangle {
    id: toggle
    property bool checked: false
    signal toggled(bool checked)
    width: 32
    height: 32
    radius: 4
    color: checked ? "#3a9a3a" : "#606060"
    MouseArea {
        anchors.fill: parent
        onClicked: toggle.toggled(!toggle.checked)
    }
}
