import QtQuick 2.15

// One abandoned inspection: its date and direction; marked rows in the active colours.
ProjectOverviewTabItemDelegateForm {
    id: row

    property string dateText: ""
    property string directionText: ""
    property bool marked: false
    signal tapped()

    current: marked
    text: dateText
    subText: directionText
    mouseArea.onClicked: row.tapped()
}
