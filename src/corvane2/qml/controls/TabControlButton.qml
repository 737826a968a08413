import QtQuick 2.15

Rectangle {
    id: root

    property bool checked: false
    property string text
    readonly property bool pushed: mouseArea.pressed
    signal pressed()
    signal released()
    signal clicked()

    readonly property QtObject _style: design.controls.tabControl.button

    color: !enabled ? _style.backgroundColor.disabled
                    : activeFocus ? _style.backgroundColor.active
                                  : checked ? _style.backgroundColor.inactive
                                            : _style.backgroundColor.normal
    // Empty in this design; one set in the design would replace the colour.
    gradient: !enabled ? _style.backgroundGradient.disabled
                       : activeFocus ? _style.backgroundGradient.active
                                     : checked ? _style.backgroundGradient.inactive
                                               : _style.backgroundGradient.normal

    Text {
        anchors.fill: parent
        text: root.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font.family: font_Regular.name
        font.pixelSize: root._style.fontSize
        color: !root.enabled ? root._style.textColor.disabled
                             : root.activeFocus ? root._style.textColor.active
                                                : root.checked ? root._style.textColor.inactive
                                                               : root._style.textColor.normal
    }
    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: root.pressed()
        onReleased: root.released()
        onClicked: root.clicked()
    }
}
