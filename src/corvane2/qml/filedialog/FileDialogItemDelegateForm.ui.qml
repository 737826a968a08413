import QtQuick 2.15
import controls 1.0 as ShellControls

// One row of the file list: icon, name, size, date and, for project folders being imported,
// a check box.
Rectangle {
    id: row

    property bool isCurrent: false
    property bool underlined: false
    property bool sizeColumnShown: true
    property bool detailsShown: false
    property alias icon: iconImage
    property alias nameLabel: nameLabelItem
    property alias sizeLabel: sizeLabelItem
    property alias dateLabel: dateLabelItem
    property alias checkBox: checkBoxItem
    property alias touchArea: touchAreaItem
    readonly property real sizeWidth: sizeColumnShown ? 160 : 0
    readonly property real dateWidth: 300

    height: 60
    // A checked project folder stays tinted, so the choice reads without the check mark.
    color: isCurrent ? design.colors.markedListItemBackground
                     : checkBoxItem.visible && checkBoxItem.checked ? design.colors.inactiveFocusListItemBackground
                                                                    : design.colors.unmarkedListItemBackground

    MouseArea {
        id: touchAreaItem
        anchors.fill: parent
    }
    ShellControls.CheckBox {
        id: checkBoxItem
        objectName: "rowCheckBox"
        anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
        width: visible ? height : 0
        height: 40
    }
    FileIcon {
        id: iconImage
        anchors { left: checkBoxItem.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
        width: 48
        height: 48
    }
    ShellControls.Label {
        id: nameLabelItem
        objectName: "rowName"
        anchors {
            left: iconImage.right; leftMargin: 12
            right: parent.right; rightMargin: row.sizeWidth + row.dateWidth
            verticalCenter: parent.verticalCenter
        }
        wrapMode: Text.NoWrap
        font.underline: row.underlined
        color: design.colors.unmarkedListItemText
    }
    ShellControls.Label {
        id: sizeLabelItem
        anchors { right: parent.right; rightMargin: row.dateWidth; verticalCenter: parent.verticalCenter }
        width: row.sizeWidth
        visible: row.detailsShown && row.sizeColumnShown
        wrapMode: Text.NoWrap
        leftPadding: 8
        color: design.colors.unmarkedListItemText
    }
    ShellControls.Label {
        id: dateLabelItem
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: row.dateWidth
        visible: row.detailsShown
        wrapMode: Text.NoWrap
        leftPadding: 8
        color: design.colors.unmarkedListItemText
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: design.colors.backgroundVeryClearGrey
    }
}
