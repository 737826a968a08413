import QtQuick 2.15

// Tab bar over a list of strings or of objects with `text` and `visible`.
FocusScope {
    id: root

    property int currentIndex: -1
    property var model
    property real tabSpacing: design.controls.tabControl.buttonSpacing
    signal tabChanged()

    function _entryVisible(entry) {
        return typeof entry === "string" || entry.visible !== false
    }

    function getVisibleTabCount() {
        if (!model)
            return 0
        var count = 0
        for (var i = 0; i < model.length; ++i) {
            if (_entryVisible(model[i]))
                ++count
        }
        return count
    }

    height: design.controls.tabControl.height

    Rectangle {
        id: background
        anchors.fill: parent
        color: design.controls.tabControl.backgroundColor
        radius: design.controls.tabControl.cornerRadius
        border.color: design.controls.tabControl.border.color
        border.width: design.controls.tabControl.border.width

        Row {
            id: row
            anchors.fill: parent
            anchors.margins: background.border.width
            spacing: root.tabSpacing

            Repeater {
                id: repeater
                model: root.model
                TabControlButton {
                    readonly property var entry: modelData
                    readonly property int visibleCount: root.getVisibleTabCount()
                    objectName: "tab" + index
                    visible: root._entryVisible(entry)
                    height: row.height
                    width: visible && visibleCount > 0
                           ? (row.width - (visibleCount - 1) * root.tabSpacing) / visibleCount : 0
                    checked: index === root.currentIndex
                    text: typeof entry === "string" ? entry : entry.text
                    onClicked: {
                        if (index !== root.currentIndex) {
                            root.currentIndex = index
                            root.tabChanged()
                        }
                        forceActiveFocus()
                    }
                }
            }
        }
    }
}
