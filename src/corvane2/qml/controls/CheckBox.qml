import QtQuick 2.15

Item {
    id: root

    property bool autoToggleChecked: true
    property bool checked: false
    property string caption
    readonly property bool pressed: mouseArea.pressed
    signal clicked()

    readonly property QtObject _style: design.controls.checkBox

    height: _style.height
    implicitWidth: box.width + _style.textMargin + label.implicitWidth

    Image {
        id: box
        objectName: "checkBackground"
        // As wide as the drawing itself: it is shown at its own size, not blown up to the
        // control's height.
        height: parent.height
        width: sourceSize.width
        fillMode: Image.PreserveAspectFit
        source: !root.enabled ? root._style.checkBackground.disabled
                              : mouseArea.pressed ? root._style.checkBackground.pressed
                                                  : root._style.checkBackground.normal
    }
    Image {
        id: checkmark
        objectName: "checkmark"
        anchors.fill: box
        fillMode: Image.PreserveAspectFit
        visible: root.checked
        source: !root.enabled ? root._style.checkmark.disabled
                              : mouseArea.pressed ? root._style.checkmark.pressed
                                                  : root._style.checkmark.normal
    }
    Label {
        id: label
        objectName: "caption"
        anchors.left: box.right
        anchors.leftMargin: root._style.textMargin
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.caption
        font.pixelSize: root._style.fontSize
        color: !root.enabled ? root._style.textColor.disabled
                             : mouseArea.pressed ? root._style.textColor.pressed
                                                 : root.activeFocus ? root._style.textColor.active
                                                                    : root._style.textColor.normal
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: {
            if (root.autoToggleChecked)
                root.checked = !root.checked
            root.clicked()
        }
    }
}
