import QtQuick 2.15

// One row of an open combo box list; reads the index of the delegate that holds it.
Rectangle {
    id: root

    property string text
    property bool separatorVisible: false
    property bool mandatory: false
    // The row of the combo box's current index. Rows take no focus of their own, so that a
    // change of the index while typing leaves the focus in the caption input.
    property bool current: false
    signal clicked()

    readonly property QtObject _style: design.controls.comboBox
    readonly property int _index: typeof index === "number" ? index : 0

    height: _style.item.height
    color: mandatory ? _style.caption.backgroundColor.mandatory
                     : activeFocus ? _style.item.backgroundColor.active
                                   : current ? _style.item.backgroundColor.inactive
                                           : _index % 2 === 0 ? _style.item.backgroundColor.normal
                                                              : _style.item.backgroundColor.normal2

    Text {
        anchors.fill: parent
        anchors.leftMargin: 20
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: font_Regular.name
        font.pixelSize: root._style.item.fontSize
        color: root.activeFocus ? root._style.item.textColor.active
                                : root.current ? root._style.item.textColor.inactive
                                             : root._style.item.textColor.normal
        text: root.text
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: root._style.item.separator.height
        color: root._style.item.separator.color
        visible: root.separatorVisible
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
