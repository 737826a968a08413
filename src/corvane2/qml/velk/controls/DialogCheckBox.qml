import QtQuick 2.15

// A check box of a dialog form with its caption; a tap anywhere on it toggles it (unless
// `autoToggleChecked` is off) and then reports the click.
FocusScope {
    id: box

    property bool checked: false
    property bool autoToggleChecked: true
    property string caption: ""
    property alias backgroundColor: captionLabel.backgroundColor
    readonly property bool pressed: touchArea.pressed

    signal clicked()

    height: design.controls.checkBox.height
    implicitWidth: checkImage.x + checkImage.width + captionLabel.implicitWidth
                   + design.controls.checkBox.textMargin

    Image {
        id: checkImage
        objectName: "checkBackground"
        x: 20
        height: parent.height
        fillMode: Image.PreserveAspectFit
        source: !box.enabled ? design.controls.checkBox.checkBackground.disabled
                             : box.pressed ? design.controls.checkBox.checkBackground.pressed
                                           : design.controls.checkBox.checkBackground.normal
    }
    Image {
        objectName: "checkmark"
        anchors.fill: checkImage
        fillMode: Image.PreserveAspectFit
        visible: box.checked
        source: !box.enabled ? design.controls.checkBox.checkmark.disabled
                             : box.pressed ? design.controls.checkBox.checkmark.pressed
                                           : design.controls.checkBox.checkmark.normal
    }
    DialogLabel {
        id: captionLabel
        objectName: "checkBoxCaption"
        anchors.left: checkImage.right
        anchors.leftMargin: design.controls.checkBox.textMargin
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: box.caption
        font.pointSize: design.controls.checkBox.fontSize
        textColor: !box.enabled ? design.controls.checkBox.textColor.disabled
                                : box.pressed ? design.controls.checkBox.textColor.pressed
                                              : box.activeFocus ? design.controls.checkBox.textColor.active
                                                                : design.controls.checkBox.textColor.normal
        backgroundColor: "transparent"
    }
    MouseArea {
        id: touchArea
        anchors.fill: parent
        onClicked: {
            if (box.autoToggleChecked)
                box.checked = !box.checked
            box.clicked()
        }
    }
}
