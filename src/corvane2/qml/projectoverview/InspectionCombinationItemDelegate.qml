import QtQuick 2.15

// One abandoned inspection: its date and direction; marked rows in the active colours.
ProjectOverviewTabItemDelegateForm {
    id: row

    property string dateText: ""
    property string nameText: ""
    property string directionText: ""
    property bool marked: false
    signal tapped()

    current: marked
    // An inspection without a date is named instead.
    text: dateText !== "" ? dateText : nameText
    subText: directionText
    mouseArea.onClicked: row.tapped()
}
